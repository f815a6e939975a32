/*
 * Shows notices through the desktop's notification service over D-Bus and reports back which one
 * the operator activated. Tell filters the notices by the settings and Send posts an asynchronous
 * Notify call for each that remains. The number in the service's answer is stored in open_ with
 * the notice's target, and the two signal handlers use that number to find the target or drop it.
 */
#include "watch/DesktopNotifier.h"

#include <QApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "app/AppTexts.h"
#include "watch/WatchTexts.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");
// The name of the program's icon and desktop entry, as installed.
const QString kIconName = QStringLiteral("sentarix-client");
// The service keeps a notice as long as its own rules say.
constexpr int kServiceTimeout = -1;

// Urgency 2 is critical and 1 is normal in the notification specification. The switch names the
// kinds without a default, so that a compiler can warn when a new kind is not placed.
uchar UrgencyOf(NoticeKind kind) {
  switch (kind) {
    case NoticeKind::NewAlarms:
    case NoticeKind::DatabaseLost:
      return 2;
    case NoticeKind::SystemsUnavailable:
    case NoticeKind::NewFaults:
    case NoticeKind::DatabaseBack:
      break;
  }
  return 1;
}

}  // namespace

DesktopNotifier::DesktopNotifier(QObject* parent)
    : DesktopNotifier(
          QDBusConnection::sessionBus(), [] { QApplication::beep(); }, parent) {}

DesktopNotifier::DesktopNotifier(const QDBusConnection& bus, Sound sound, QObject* parent)
    : QObject(parent), bus_(bus), sound_(std::move(sound)) {
  // Without a bus there is nothing to subscribe to; Tell makes the same test before sending.
  if (!bus_.isConnected()) return;
  bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
               SLOT(OnActionInvoked(uint, QString)));
  bus_.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
               SLOT(OnNotificationClosed(uint, uint)));
}

void DesktopNotifier::Tell(const std::vector<DesktopNotice>& notices) {
  // The sound comes before the bus test, so new alarms can be heard even where no notice can be
  // shown.
  if (SoundsFor(notices, settings_) && sound_) sound_();
  if (!bus_.isConnected()) return;
  for (const DesktopNotice& notice : NoticesToTell(notices, settings_)) Send(notice);
}

void DesktopNotifier::Send(const DesktopNotice& notice) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  const QVariantMap hints{
      {QStringLiteral("desktop-entry"), kIconName},
      {QStringLiteral("urgency"), QVariant::fromValue(UrgencyOf(notice.kind))},
  };
  // The order and types are those of Notify's signature. The 0 replaces no earlier notice, and the
  // urgency hint has to travel as a byte, which is why UrgencyOf returns uchar.
  call << AppTitle() << uint(0) << kIconName << notice.summary << notice.body
       << QStringList{kDefaultAction, WatchTexts::kOpenAction.toString()} << hints
       << kServiceTimeout;
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  ++pending_;
  // The target is copied into the lambda because the notice need not outlive this call. With this
  // as context, the lambda does not run once the notifier is destroyed.
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, target = notice.target](QDBusPendingCallWatcher* w) {
            --pending_;
            // No service, or one that refused: the notice is simply not shown.
            const QDBusPendingReply<uint> reply = *w;
            if (!reply.isError()) open_[reply.value()] = target;
            w->deleteLater();
          });
}

void DesktopNotifier::OnActionInvoked(uint id, const QString& action) {
  const auto it = open_.find(id);
  // A number not in the map belongs to another program's notice, or to one already closed.
  if (it == open_.end()) return;
  // Services that offer no default action pass the only action the notice has.
  if (action == kDefaultAction) emit Activated(it->second);
}

void DesktopNotifier::OnNotificationClosed(uint id, uint) {
  // Erasing a number that is not in the map does nothing, so other programs' closes need no test.
  open_.erase(id);
}
