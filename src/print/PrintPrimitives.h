#pragma once

#include <QString>
#include <QStringView>

#include "print/PageModel.h"

// The text operations and the set-up every report shares, written against the page model.

// The font size of a report on paper `paperWidthTwips` wide, in single precision as it has always
// been computed: 8 points on A4 portrait, proportionally larger on wider paper or in landscape.
float ReportFontSize(double paperWidthTwips);

// The fixed set-up every report runs before its first line, around the printer selection:
// orientation, A4, "Arial" bold, millimetres (origin at the left edge), a fresh job, the
// orientation again and the font size by the paper width. The printer selection itself (a dialog,
// or a printer named without one) comes before this and is the window side's business.
void PrepareReport(PageModel& model, Orientation orientation);

// A framed bar from (x, y) to (printable width - 10, y + text height + 1) with `text` centred on
// the page, half a millimetre below the bar's top; the position then moves to x = 0 and one empty
// line's height below the bar. A bar that would reach below the page stays on the page where the
// text above it ends when the empty lines there leave room, and starts a new page otherwise.
void PrintTitleBar(PageModel& model, int x, int y, const QString& text);

// Breaks `text` with CR LF so that each line fits into `width` in the measured font, and answers
// the number of lines. A line breaks at the last space before the point where it reaches the
// width, the space itself dropped; a text as wide as the width fits, while a beginning exactly as
// wide already forces the break. A word wider than the width on its own is broken inside the word,
// after as many characters as stay narrower than the width (at least one), so that no line runs
// past the margin.
int WrapText(const PageMeasure& measure, QString& text, double width);

// Prints each line of `text` (lines separated by CR LF) starting at x, one below the other. A
// final CR LF adds no empty line; an empty text prints one empty line.
void PrintLines(PageModel& model, QStringView text, double x);
