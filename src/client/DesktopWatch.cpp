/*
 * Joins the network watch, the desktop notices and the tray icon to the program's windows. Follow
 * routes what the watch finds to the notifier and the tray, and their signals come back as calls
 * to Navigator. The settings held here steer both the notice filter and whether closing a window
 * ends the program.
 */
#include "client/DesktopWatch.h"

#include <QApplication>

#include "app/Navigator.h"
#include "status/Mainfrm.h"
#include "watch/DesktopNotifier.h"
#include "watch/NetworkWatch.h"
#include "watch/WatchSettingsDialog.h"
#include "watch/WatchTray.h"

namespace {

void BringForward(const NoticeTarget& target) {
  if (target.kind == NoticeTarget::Kind::Messages)
    Navigator::BringForward(WindowKind::Messages);
  else
    Navigator::BringForward(WindowKind::Main, target.serial);
}

}  // namespace

DesktopWatch::DesktopWatch(Mainfrm* main, std::unique_ptr<DesktopNotifier> notifier,
                           QObject* parent)
    : QObject(parent),
      notifier_(notifier ? notifier.release() : new DesktopNotifier),
      tray_(new WatchTray(this)) {
  // The pointer was released from its `unique_ptr`, so the parent now owns it.
  notifier_->setParent(this);
  ApplySettings(WatchSettings::Read());
  connect(notifier_, &DesktopNotifier::Activated, this, &BringForward);
  connect(tray_, &WatchTray::MainWindowRequested, this,
          [] { Navigator::BringForward(WindowKind::Main); });
  connect(tray_, &WatchTray::MessagesRequested, this,
          [] { Navigator::BringForward(WindowKind::Messages); });
  connect(tray_, &WatchTray::OverviewRequested, this, &DesktopWatch::OverviewRequested);
  connect(tray_, &WatchTray::ExitRequested, this, [] {
    if (Navigator::AskExit(Navigator::Shown())) Navigator::EndProgram();
  });
  connect(main, &Mainfrm::WatchSettingsRequested, this,
          [this, main] { ApplySettings(EditWatchSettings(main)); });
  // Asked at the time of closing, so later changes to the settings or the tray count without
  // registering again.
  Navigator::SetKeepRunningOnClose([this] { return trayInUse_ && settings_.keepInTray; });
}

DesktopWatch::~DesktopWatch() {
  // Both callbacks hold `this` and must be withdrawn before it goes. The watch may have gone
  // first, which `watch_` then shows as null.
  Navigator::SetKeepRunningOnClose(nullptr);
  if (watch_) watch_->SetNoticeFilter({});
}

void DesktopWatch::Start() {
  trayInUse_ = tray_->ShowWhereAvailable();
  // Hidden in the tray, the program ends only through its exit, never because its last window
  // closed.
  if (trayInUse_) QApplication::setQuitOnLastWindowClosed(false);
}

void DesktopWatch::Follow(NetworkWatch* watch) {
  watch_ = watch;
  connect(watch, &NetworkWatch::NoticesReady, this, &DesktopWatch::Tell);
  connect(watch, &NetworkWatch::NetworkStateChanged, this, &DesktopWatch::SetState);
  watch->SetNoticeFilter([this](NoticeKind kind) { return settings_.Tells(kind); });
  // The signal tells of changes only, so the present state is fetched once.
  SetState(watch->State());
}

void DesktopWatch::ApplySettings(const WatchSettings& settings) {
  settings_ = settings;
  notifier_->SetSettings(settings);
}

void DesktopWatch::Tell(const std::vector<DesktopNotice>& notices) {
  notifier_->Tell(notices);
}

void DesktopWatch::SetState(NetworkState state) {
  tray_->SetState(state);
}
