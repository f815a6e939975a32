/*
 * Answers from the constructor's size and A4 constants alone, swapping the sides for landscape.
 */
#include "print/FixedPageDevice.h"

#include <cmath>

namespace {

constexpr double kFixedTwipsPerMm = 1440 / 25.4;

}  // namespace

SizeMm FixedPageDevice::PrintableSize(Orientation orientation) const {
  if (orientation == Orientation::Landscape) return {portrait_.height, portrait_.width};
  return portrait_;
}

double FixedPageDevice::PaperWidthTwips(Orientation orientation) const {
  const double widthMm = orientation == Orientation::Landscape ? kA4HeightMm : kA4WidthMm;
  // 210 mm gives 11905.5, rounded to 11906, which equals kA4WidthTwips, so portrait reports get
  // exactly 8 points.
  return std::round(widthMm * kFixedTwipsPerMm);
}
