#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "xls/XlsFailure.h"

// A text to put into a cell of a worksheet, rows and columns counted from 0.
struct XlsCell {
  quint16 row = 0;
  quint16 column = 0;
  QString text;
};

// The workbook stream of an Excel 97-2003 file (BIFF8) with `cells` written as texts into its
// first worksheet. What stood in those cells goes, keeping its cell format; everything else of the
// workbook is kept as it was. The sheet's cell index (INDEX and DBCELL records, which hold stream
// offsets that the new cells would make wrong) is left out: readers rebuild it.
// A text of up to 255 characters is a cell of its own (LABEL); a longer one goes into the
// workbook's shared string table and its cell refers to it (LABELSST), whole up to the 32,767
// characters a cell holds and cut there. The table is then written anew with its index, and the
// positions of the sheets and of their cell indexes move with it.
XlsBytes FillFirstWorksheet(const QByteArray& workbook, const std::vector<XlsCell>& cells);
