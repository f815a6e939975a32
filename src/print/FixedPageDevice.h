#pragma once

#include "print/PageModel.h"

// A device with fixed figures, for the tests and for laying a report out without a printer: a
// character is a quarter of the point size wide in millimetres and a line half the point size high
// (8 pt: 2 mm a character, 4 mm a line), on an A4 drawing area of the given portrait size (its
// sides swapped in landscape).
class FixedPageDevice : public PageDevice {
 public:
  static constexpr double kA4WidthMm = 210;
  static constexpr double kA4HeightMm = 297;

  explicit FixedPageDevice(SizeMm portraitPrintable = {kA4WidthMm, kA4HeightMm})
      : portrait_(portraitPrintable) {}

  SizeMm PrintableSize(Orientation orientation) const override;
  double PaperWidthTwips(Orientation orientation) const override;
  double LineHeight(const FontSpec& font) const override { return font.pointSize / 2; }
  double LineWidth(const FontSpec& font, QStringView line) const override {
    return double(line.size()) * font.pointSize / 4;
  }

 private:
  SizeMm portrait_;
};
