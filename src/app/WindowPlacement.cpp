#include "app/WindowPlacement.h"

#include <algorithm>

QRect FittedGeometry(const QRect& window, const QMargins& frame, const QRect& available) {
  const QRect room = available.marginsRemoved(frame);
  const QSize size = window.size().boundedTo(room.size().expandedTo(QSize(0, 0)));
  // The far edge first, then the near one: a window that must move keeps its title bar in reach.
  const int x = std::max(room.left(), std::min(window.left(), room.right() + 1 - size.width()));
  const int y = std::max(room.top(), std::min(window.top(), room.bottom() + 1 - size.height()));
  return QRect(QPoint(x, y), size);
}
