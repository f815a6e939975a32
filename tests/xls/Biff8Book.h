#pragma once

#include <QByteArray>
#include <QString>

#include "xls/Biff8Records.h"
#include "xls/Biff8SharedStrings.h"

// A small workbook stream made record by record, with one sheet, and the faults a template may
// have: another version, a password, a sheet of another kind, a missing cell table, a sheet where
// the globals do not point.
struct Biff8Book {
  quint16 version = 0x0600;
  bool password = false;
  quint8 sheetKind = 0;  // 0 a worksheet, 2 a chart
  QByteArray sst;        // the data of an SST record, none when empty
  bool dimensions = true;
  QByteArray cells;    // the records of the cell table
  int sheetShift = 0;  // added to the sheet's position in its BOUNDSHEET record

  static QByteArray Bof(quint16 version, quint16 kind) {
    QByteArray data;
    Biff8::PutU16(data, version);
    Biff8::PutU16(data, kind);
    data.append(12, '\0');
    return data;
  }

  QByteArray Stream() const {
    using namespace Biff8;
    QByteArray globals;
    AppendRecord(globals, kBof, Bof(version, 0x0005));
    if (password) AppendRecord(globals, kFilePass, QByteArray(6, '\0'));
    const qsizetype boundSheet = globals.size() + 4;
    QByteArray sheetRecord;
    PutU32(sheetRecord, 0);
    PutU8(sheetRecord, 0);  // visible
    PutU8(sheetRecord, sheetKind);
    PutU8(sheetRecord, 1);
    AppendUnicodeChars(sheetRecord, QStringLiteral("S"));
    AppendRecord(globals, kBoundSheet, sheetRecord);
    if (!sst.isEmpty()) AppendRecord(globals, kSst, sst);
    AppendRecord(globals, kEof, {});

    const quint32 position = quint32(globals.size() + sheetShift);
    for (int b = 0; b < 4; ++b) globals[boundSheet + b] = char((position >> (8 * b)) & 0xFF);
    QByteArray stream = globals;
    AppendRecord(stream, kBof, Bof(version, 0x0010));
    if (dimensions) AppendRecord(stream, kDimensions, QByteArray(14, '\0'));
    stream.append(cells);
    AppendRecord(stream, kEof, {});
    return stream;
  }
};
