#include "app/ScreenFit.h"

#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include "app/WindowPlacement.h"

namespace {

// The frame the window manager draws is known only once it has framed a window (at once on the
// offscreen platform, after mapping on X11). Until then the largest frame seen so far stands in
// for it, and before any the style's title bar and border.
QMargins& LargestFrameSeen() {
  static QMargins frame;
  return frame;
}

QMargins KnownFrame(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

QMargins LikelyFrame(const QWidget* window) {
  const QMargins known = KnownFrame(window);
  QMargins& largest = LargestFrameSeen();
  if (!known.isNull()) {
    largest = QMargins(std::max(largest.left(), known.left()), std::max(largest.top(), known.top()),
                       std::max(largest.right(), known.right()),
                       std::max(largest.bottom(), known.bottom()));
    return known;
  }
  if (!largest.isNull()) return largest;
  const int border =
      window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
  const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
  return QMargins(border, title + border, border, border);
}

void FitToScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) return;
  const QMargins frame = LikelyFrame(window);
  const QRect fitted = FittedGeometry(window->geometry(), frame, screen->availableGeometry());
  if (fitted.size() != window->size()) window->resize(fitted.size());
  // A window the desktop has not placed yet is left to it, once its size fits.
  if (fitted.topLeft() != window->geometry().topLeft() &&
      (window->isVisible() || window->testAttribute(Qt::WA_Moved)))
    window->move(fitted.topLeft() - QPoint(frame.left(), frame.top()));
}

// Fits the window before it first shows, and again when the desktop has framed it, which tells
// the real frame; after that the operator may place it at will.
class ScreenFitter : public QObject {
 public:
  explicit ScreenFitter(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || fitting_) return false;
    switch (event->type()) {
      case QEvent::Show:
        framed_ = !KnownFrame(window_).isNull();
        Fit();
        break;
      case QEvent::Move:
      case QEvent::Resize:
        if (window_->isVisible() && !framed_ && !KnownFrame(window_).isNull()) {
          framed_ = true;
          Fit();
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Fit() {
    fitting_ = true;
    FitToScreen(window_);
    fitting_ = false;
  }

  QWidget* window_;
  bool fitting_ = false;
  bool framed_ = false;
};

class FittingScrollArea : public QScrollArea {
 public:
  explicit FittingScrollArea(QWidget* parent) : QScrollArea(parent) {}
  QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
  }
};

}  // namespace

void KeepWithinScreen(QWidget* window) {
  new ScreenFitter(window);
}

QScrollArea* ScrollingArea(QWidget* content, QWidget* parent) {
  auto* area = new FittingScrollArea(parent);
  area->setObjectName(QStringLiteral("ScrollingArea"));
  area->setFrameShape(QFrame::NoFrame);
  // Only a frame around the controls: Tab goes from the last control back to the first.
  area->setFocusPolicy(Qt::NoFocus);
  area->setWidgetResizable(true);
  area->setWidget(content);
  return area;
}
