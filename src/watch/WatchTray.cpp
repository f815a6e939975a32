/*
 * Keeps a tray icon whose picture and tooltip follow the network's state, and turns clicks and
 * menu entries into signals, leaving the windows and the exit to whoever connects to them.
 * SetState takes both picture and tooltip from TrayLookOf, so the two agree. The picture comes
 * from an icon engine that paints on request instead of from a stored pixmap. The constructor ends
 * by setting the quiet state, so the icon has a picture before ShowWhereAvailable can show it.
 */
#include "watch/WatchTray.h"

#include <QIconEngine>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSystemTrayIcon>
#include <algorithm>

#include "app/ShellTexts.h"
#include "app/WidgetColours.h"
#include "watch/TrayLook.h"
#include "watch/WatchTexts.h"

namespace {

// Draws the icon at whatever size the tray asks for: a tray may ask for 16 px or 64 px.
class TrayIconEngine : public QIconEngine {
 public:
  explicit TrayIconEngine(const TrayLook& look) : look_(look) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Square in the middle of whatever slot the tray gives, which may be tall or wide.
    const int side = std::min(rect.width(), rect.height());
    // A slot of 40 by 24 gives a side of 24, moved 8 px to the right and 0 down.
    const QRect square(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2,
                       side, side);
    // A pen 1 px wide straddles its path, so the half-pixel inset keeps the outline inside the
    // slot and on whole pixels: at 16 px it runs from 0.5 to 15.5.
    const QRectF r = QRectF(square).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(QColor(64, 64, 64), 1));
    painter->setBrush(ToQColor(look_.background));
    painter->drawRoundedRect(r, r.width() * 0.15, r.height() * 0.15);
    if (look_.warningMark) {
      // A yellow triangle with a black exclamation mark, in the lower right half.
      const QRectF m(r.left() + r.width() * 0.35, r.top() + r.height() * 0.35, r.width() * 0.65,
                     r.height() * 0.65);
      QPainterPath triangle;
      triangle.moveTo(m.center().x(), m.top());
      triangle.lineTo(m.right(), m.bottom());
      triangle.lineTo(m.left(), m.bottom());
      triangle.closeSubpath();
      painter->setPen(QPen(Qt::black, std::max(1.0, r.width() / 32)));
      painter->setBrush(QColor(255, 214, 0));
      painter->drawPath(triangle);
      const qreal x = m.center().x();
      const qreal w = std::max(1.0, m.width() * 0.12);
      painter->setPen(Qt::NoPen);
      painter->setBrush(Qt::black);
      // The stroke covers 35% to 70% of the triangle's height and the dot 78% to 90%, which leaves
      // a gap between them.
      painter->drawRect(QRectF(x - w / 2, m.top() + m.height() * 0.35, w, m.height() * 0.35));
      painter->drawRect(QRectF(x - w / 2, m.top() + m.height() * 0.78, w, m.height() * 0.12));
    }
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    // A new pixmap's content is undefined, and paint leaves the rounded corners and any margins
    // untouched.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }

  QIconEngine* clone() const override { return new TrayIconEngine(look_); }

 private:
  TrayLook look_;
};

}  // namespace

WatchTray::WatchTray(QObject* parent)
    : QObject(parent), icon_(new QSystemTrayIcon(this)), menu_(new QMenu) {
  const auto add = [this](const QString& name, QStringView text, void (WatchTray::*signal)()) {
    QAction* action = menu_->addAction(text.toString());
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, signal);
  };
  add(QStringLiteral("TrayMainWindow"), ShellTexts::kCurrentStatus,
      &WatchTray::MainWindowRequested);
  add(QStringLiteral("TrayMessages"), ShellTexts::kMessages, &WatchTray::MessagesRequested);
  add(QStringLiteral("TrayOverview"), WatchTexts::kOverviewMenuEntry,
      &WatchTray::OverviewRequested);
  menu_->addSeparator();
  add(QStringLiteral("TrayExit"), ShellTexts::kExitEntry, &WatchTray::ExitRequested);
  icon_->setContextMenu(menu_);
  // A click on the icon itself opens the main window, as its first menu entry does.
  connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
    // Other reasons, such as the right click that brings up the menu, are left alone here. A
    // desktop may report a double click as both of these, so receivers should bear the signal
    // twice in a row.
    if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick)
      emit MainWindowRequested();
  });
  SetState(NetworkState::Quiet);
}

WatchTray::~WatchTray() {
  // A QMenu accepts only a widget as parent and setContextMenu takes no ownership, so the menu is
  // deleted by hand; the icon is a child and goes with this object.
  delete menu_;
}

QIcon WatchTray::IconOf(NetworkState state) {
  return QIcon(new TrayIconEngine(TrayLookOf(state)));
}

void WatchTray::SetState(NetworkState state) {
  state_ = state;
  icon_->setIcon(IconOf(state));
  icon_->setToolTip(TrayLookOf(state).tooltip);
}

bool WatchTray::ShowWhereAvailable() {
  // Without a tray the icon is not shown, and one that appears later needs another call.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
  icon_->show();
  return true;
}

bool WatchTray::Shown() const {
  return icon_->isVisible();
}
