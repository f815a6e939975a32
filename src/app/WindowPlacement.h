#pragma once

#include <QMargins>
#include <QRect>

// Where a window goes so that it lies, frame included, within the free area of its screen: its
// own size where that fits, no larger than the area where it does not, and moved only as far as
// needed to come inside. `window` and the result are without the frame.
QRect FittedGeometry(const QRect& window, const QMargins& frame, const QRect& available);
