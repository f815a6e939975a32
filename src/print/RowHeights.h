#pragma once

#include <QString>
#include <optional>

#include "print/PageModel.h"

// How a grid's labels are wrapped, as the windows lay out their rows. The measure is the one the
// pages are laid out with, answered by the window from the font the grid draws with; any unit will
// do as long as widths, heights and the column width share it.

// The number of text lines a label of width `textWidth` is given in a column of width
// `columnWidth`: 1 when it is narrower than the column; otherwise the whole columns it fills
// (both widths taken to whole numbers first) plus one more line, unless rounding the width up
// already filled the last one. A label exactly as wide as the column gets two lines, 2.5 columns
// three. A column without a positive width gives 1.
int LabelLineCount(double textWidth, double columnWidth);

// The height of a grid row that shows `label` in column 0: the label's line count times the
// height of its text, taken to the nearest whole number (a half to even); empty when the label fits
// the column, meaning the grid's default row height.
std::optional<int> LabelRowHeight(const PageMeasure& measure, const QString& label,
                                  double columnWidth);
