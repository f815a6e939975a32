#include "watch/LookChanges.h"

#include <QSet>
#include <algorithm>

#include "events/EventTexts.h"
#include "messages/MessagesTexts.h"
#include "status/StatusTexts.h"
#include "watch/WatchTexts.h"

namespace {

using namespace WatchTexts;

constexpr qint32 kSensorFaultType = 1;

// A notice with what it stands for, so that many can be counted when they are folded.
struct Change {
  enum class Kind { Message, Offline, Fault };
  Kind kind;
  QString serial;
  DesktopNotice notice;
};

QString FaultText(const LookFault& fault) {
  if (fault.type == kSensorFaultType)
    return MessagesTexts::kSensorFault.toString() + QString::number(fault.info);
  if (fault.info >= 0 && fault.info < static_cast<qint32>(EventTexts::kSystemFaultCodes.size()))
    return EventTexts::kSystemFaultCodes[fault.info].toString();
  return QString();
}

QString MessageKey(const QString& serial, const LookMessage& m) {
  return serial + u'\x1f' + (m.source == LookMessage::Source::Point ? u'S' : u'P') +
         QString::number(m.eventNumber);
}

DesktopNotice LiveStatusNotice(QStringView summary, const SystemLook& s, const QString& body) {
  return {
      summary.toString().arg(SystemLookText(s)), body, {NoticeTarget::Kind::LiveStatus, s.serial}};
}

std::vector<DesktopNotice> Fold(std::vector<Change> changes, QStringView summaryText) {
  std::vector<DesktopNotice> notices;
  if (static_cast<int>(changes.size()) <= kMostNoticesAtOnce) {
    for (Change& c : changes) notices.push_back(std::move(c.notice));
    return notices;
  }
  QSet<QString> systems;
  int messages = 0, faults = 0, offline = 0;
  for (const Change& c : changes) {
    systems.insert(c.serial);
    messages += c.kind == Change::Kind::Message;
    faults += c.kind == Change::Kind::Fault;
    offline += c.kind == Change::Kind::Offline;
  }
  notices.push_back({summaryText.toString().arg(changes.size()).arg(systems.size()),
                     kBreakdownBody.toString().arg(messages).arg(faults).arg(offline),
                     {NoticeTarget::Kind::Messages, QString()}});
  return notices;
}

}  // namespace

using namespace WatchTexts;

std::vector<DesktopNotice> NoticesBetween(const NetworkLook& previous, const NetworkLook& current) {
  QSet<QString> messagesBefore, faultsBefore, reachableBefore;
  for (const SystemLook& s : previous) {
    for (const LookMessage& m : s.messages) messagesBefore.insert(MessageKey(s.serial, m));
    for (const LookFault& f : s.faults)
      faultsBefore.insert(s.serial + u'\x1f' + QString::number(f.type) + u':' +
                          QString::number(f.info));
    if (s.online.value_or(0) != 0) reachableBefore.insert(s.serial);
  }
  std::vector<Change> changes;
  for (const SystemLook& s : current) {
    if (s.online.value_or(0) == 0 && reachableBefore.contains(s.serial))
      changes.push_back({Change::Kind::Offline, s.serial,
                         LiveStatusNotice(kOfflineSummary, s, kNotConnectedText.toString())});
    for (const LookFault& f : s.faults)
      if (!faultsBefore.contains(s.serial + u'\x1f' + QString::number(f.type) + u':' +
                                 QString::number(f.info)))
        changes.push_back(
            {Change::Kind::Fault, s.serial, LiveStatusNotice(kNewFaultSummary, s, FaultText(f))});
    for (const LookMessage& m : s.messages)
      if (!messagesBefore.contains(MessageKey(s.serial, m)))
        changes.push_back({Change::Kind::Message,
                           s.serial,
                           {kNewMessageSummary.toString().arg(SystemLookText(s)),
                            m.text,
                            {NoticeTarget::Kind::Messages, QString()}}});
  }
  return Fold(std::move(changes), kManySummary);
}

std::vector<DesktopNotice> StartNotices(const NetworkLook& first) {
  int systems = 0, messages = 0, faults = 0, offline = 0;
  for (const SystemLook& s : first) {
    const bool listed = !s.messages.empty() || !s.faults.empty() || s.online.value_or(0) == 0;
    systems += listed;
    messages += static_cast<int>(s.messages.size());
    faults += static_cast<int>(s.faults.size());
    offline += s.online.value_or(0) == 0;
  }
  if (systems == 0) return {};
  return {{kStartSummary.toString().arg(messages).arg(systems),
           kBreakdownBody.toString().arg(messages).arg(faults).arg(offline),
           {NoticeTarget::Kind::Messages, QString()}}};
}

DesktopNotice DatabaseLostNotice() {
  return {kDatabaseLostSummary.toString(),
          kDatabaseLostBody.toString(),
          {NoticeTarget::Kind::Messages, QString()}};
}

DesktopNotice DatabaseBackNotice() {
  return {kDatabaseBackSummary.toString(),
          kDatabaseBackBody.toString(),
          {NoticeTarget::Kind::Messages, QString()}};
}

NetworkState NetworkStateOf(const NetworkLook* look, const std::vector<QString>& staleSerials) {
  if (!look) return NetworkState::Unreachable;
  if (!staleSerials.empty()) return NetworkState::Stale;
  const bool attention = std::any_of(look->begin(), look->end(), [](const SystemLook& s) {
    return !s.messages.empty() || !s.faults.empty() || !s.Connected();
  });
  return attention ? NetworkState::Attention : NetworkState::Quiet;
}
