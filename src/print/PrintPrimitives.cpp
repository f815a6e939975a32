#include "print/PrintPrimitives.h"

#include <algorithm>

namespace {

constexpr float kPortraitFontPoints = 8;

// The bar's margin to the right edge of the drawing area, its height beyond the text's, and the
// text's distance from its top.
constexpr double kBarRightMarginMm = 10;
constexpr double kBarExtraHeightMm = 1;
constexpr double kBarTextOffsetMm = 0.5;

}  // namespace

float ReportFontSize(double paperWidthTwips) {
  return kPortraitFontPoints * float(paperWidthTwips) / float(kA4WidthTwips);
}

void PrepareReport(PageModel& model, Orientation orientation) {
  model.SetOrientation(orientation);
  model.SetPaperSize(kPaperA4);
  model.SetFontName(QStringLiteral("Arial"));
  model.SetFontBold(true);
  model.SetUnitMillimetres();
  model.EndDocument();
  model.SetOrientation(orientation);
  model.SetFontSize(ReportFontSize(model.PaperWidthTwips()));
}

void PrintTitleBar(PageModel& model, int x, int y, const QString& text) {
  const double height = model.TextHeight(text);
  const double width = model.TextWidth(text);
  const double printableWidth = model.PrintableWidth();
  const double top = model.PlaceBlock(y, height + kBarExtraHeightMm);
  model.DrawRectangle(x, top, printableWidth - kBarRightMarginMm, top + height + kBarExtraHeightMm);
  model.SetPosition(printableWidth / 2 - width / 2, top + kBarTextOffsetMm);
  model.Print(text);
  model.SetPosition(0, top + 2 * height + kBarExtraHeightMm);
}

int WrapText(const PageMeasure& measure, QString& text, double width) {
  int lines = 1;
  QString done;
  QString rest = text;
  for (;;) {
    // The shortest beginning that reaches the width. A beginning only widens as it grows, so it is
    // found by doubling the length, then halving the last step: the long rest of a text is not
    // measured whole unless it is that beginning.
    const qsizetype size = rest.size();
    const auto reaches = [&](qsizetype length) {
      return measure.TextWidth(QStringView(rest).left(length)) >= width;
    };
    qsizetype low = 1;
    qsizetype stop = 1;
    while (stop < size && !reaches(stop)) {
      low = stop + 1;
      stop = std::min(size, stop * 2);
    }
    if (stop == size && !(measure.TextWidth(rest) > width)) break;  // the rest fits
    while (low < stop) {
      const qsizetype middle = low + (stop - low) / 2;
      if (reaches(middle))
        stop = middle;
      else
        low = middle + 1;
    }
    // The last space at or before the end of that beginning.
    const qsizetype space = rest.lastIndexOf(u' ', stop - 1);
    if (space >= 0) {
      done += QStringView(rest).left(space);
      done += kPrintLineBreak;
      rest = rest.mid(space + 1);
    } else {
      // No space to break at: the word is broken after the characters that stay narrower than
      // the width, and at least one goes on each line so that the wrap always ends.
      const qsizetype keep = std::max<qsizetype>(1, stop - 1);
      // A single character wider than the width stays as it is: nothing narrower can be made.
      if (keep >= rest.size()) break;
      done += QStringView(rest).left(keep);
      done += kPrintLineBreak;
      rest = rest.mid(keep);
    }
    ++lines;
  }
  text = done + rest;
  return lines;
}

void PrintLines(PageModel& model, QStringView text, double x) {
  QStringView rest = text;
  for (;;) {
    const qsizetype cr = rest.indexOf(u'\r');
    model.SetX(x);
    if (cr < 0) {
      model.Print(rest);
      return;
    }
    model.Print(rest.left(cr));
    // The carriage return and the line feed after it.
    rest = rest.size() > cr + 2 ? rest.mid(cr + 2) : QStringView();
    if (rest.isEmpty()) return;
  }
}
