#include "app/WindowMemory.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/RememberedChoices.h"
#include "app/WindowPlacement.h"

namespace {

qint64 Area(const QRect& r) {
  return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

class PlaceKeeper : public QObject {
 public:
  PlaceKeeper(QWidget* window, const QString& name) : QObject(window), name_(name) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && !shown_) {
      shown_ = true;
      Restore(window);
    } else if (event->type() == QEvent::Hide) {
      // A place that cannot be kept is not worth a message: the window opens where the desktop
      // puts it next time.
      RememberedChoices::RememberWindowPlace(name_, window->normalGeometry());
    }
    return false;
  }

 private:
  // At the first show, once the window has taken its designed size. A window the program has
  // already placed (beside the one it replaces) keeps that place and takes its own size.
  void Restore(QWidget* window) const {
    const auto place = RememberedChoices::WindowPlace(name_);
    if (!place) return;
    QRect wanted = *place;
    if (window->testAttribute(Qt::WA_Moved)) wanted.moveTopLeft(window->geometry().topLeft());
    window->setGeometry(PlaceOnAScreen(wanted));
  }

  QString name_;
  bool shown_ = false;
};

}  // namespace

QRect PlaceOnAScreen(const QRect& place) {
  const QScreen* best = nullptr;
  qint64 bestArea = 0;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const qint64 area = Area(place & screen->geometry());
    if (area > bestArea) {
      best = screen;
      bestArea = area;
    }
  }
  if (!best) best = QGuiApplication::primaryScreen();
  if (!best) return place;
  return FittedGeometry(place, QMargins(), best->availableGeometry());
}

void RememberPlace(QWidget* window, const QString& name) {
  new PlaceKeeper(window, name);
}
