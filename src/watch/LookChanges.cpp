/*
 * Compares two looks at the network and words the differences as desktop notices, or sums up a
 * single look at the start of a run. NoticesBetween pairs the systems by serial, gathers Change
 * records and hands them to Fold, which drops unwanted kinds and either passes the notices on or
 * replaces them with one summary. StartNotices counts directly and does not go through Fold.
 * NetworkStateOf reduces a look to one state for the tray. No state is kept between calls.
 */
#include "watch/LookChanges.h"

#include <QHash>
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
  NoticeKind kind;
  QString serial;
  DesktopNotice notice;
};

// A sensor fault shows its info as a number after the text; for other types the info is an index
// into the table of system fault texts. An index outside the table gives an empty text instead of
// reading past its end.
QString FaultText(const LookFault& fault) {
  if (fault.type == kSensorFaultType)
    return MessagesTexts::kSensorFault.toString() + QString::number(fault.info);
  if (fault.info >= 0 && fault.info < static_cast<qint32>(EventTexts::kSystemFaultCodes.size()))
    return EventTexts::kSystemFaultCodes[fault.info].toString();
  return QString();
}

// A message row's key within its system.
bool SameRow(const LookMessage& a, const LookMessage& b) {
  // The text takes no part, so a message already held is not told again when its wording changes,
  // for example after its point was renamed.
  return a.source == b.source && a.eventNumber == b.eventNumber;
}

bool Holds(const std::vector<LookMessage>& rows, const LookMessage& m) {
  return std::any_of(rows.begin(), rows.end(), [&](const LookMessage& r) { return SameRow(r, m); });
}

bool Holds(const std::vector<LookFault>& faults, const LookFault& f) {
  // Faults have no row key here and are compared by value: a second fault equal to one already
  // held does not count as new.
  return std::find(faults.begin(), faults.end(), f) != faults.end();
}

DesktopNotice LiveStatusNotice(QStringView summary, const SystemLook& s, const QString& body,
                               NoticeKind kind) {
  // The summary must hold a placeholder for the system's text. The serial goes into the target, so
  // that activating the notice can lead to this system.
  return {summary.toString().arg(SystemLookText(s)),
          body,
          {NoticeTarget::Kind::LiveStatus, s.serial},
          kind};
}

// A notice that counts several kinds is of the first kind it holds, new alarms first.
NoticeKind CountedKind(int messages, int faults) {
  // Two faults and one unavailable system give NewFaults. With neither messages nor faults the
  // result is SystemsUnavailable, so callers must have counted something first.
  return messages > 0 ? NoticeKind::NewAlarms
         : faults > 0 ? NoticeKind::NewFaults
                      : NoticeKind::SystemsUnavailable;
}

std::vector<DesktopNotice> Fold(std::vector<Change> changes, QStringView summaryText,
                                const NoticeKindFilter& told) {
  if (told)
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [&](const Change& c) { return !told(c.kind); }),
                  changes.end());
  std::vector<DesktopNotice> notices;
  // Five changes are told one by one; the sixth turns them all into a single summary. Since
  // refused kinds are already gone, eight changes of which four are refused still give four
  // separate notices.
  if (static_cast<int>(changes.size()) <= kMostNoticesAtOnce) {
    for (Change& c : changes) notices.push_back(std::move(c.notice));
    return notices;
  }
  // A set, because one system can bring several changes but counts once in the summary.
  QSet<QString> systems;
  int messages = 0, faults = 0, offline = 0;
  for (const Change& c : changes) {
    systems.insert(c.serial);
    // Each comparison adds 1 or 0, so a change raises just the counter of its kind.
    messages += c.kind == NoticeKind::NewAlarms;
    faults += c.kind == NoticeKind::NewFaults;
    offline += c.kind == NoticeKind::SystemsUnavailable;
  }
  // Four alarms, one fault and one lost connection at two systems give 6 and 2 in the summary, 4,
  // 1 and 1 in the body, and the kind NewAlarms.
  notices.push_back({summaryText.toString().arg(changes.size()).arg(systems.size()),
                     kBreakdownBody.toString().arg(messages).arg(faults).arg(offline),
                     {NoticeTarget::Kind::Messages, QString()},
                     CountedKind(messages, faults)});
  return notices;
}

}  // namespace

using namespace WatchTexts;

std::vector<DesktopNotice> NoticesBetween(const NetworkLook& previous, const NetworkLook& current,
                                          const NoticeKindFilter& told) {
  // Holds pointers into `previous`, which must stay unchanged while the comparison runs.
  QHash<QString, const SystemLook*> before;
  before.reserve(static_cast<qsizetype>(previous.size()));
  for (const SystemLook& s : previous) before.insert(s.serial, &s);
  // Stands in for a system that `previous` lacks. It has no faults or messages, so everything the
  // system brings is new, and its address tells the connection test below that there is no earlier
  // state.
  const SystemLook kNew;
  std::vector<Change> changes;
  // The notices follow the order of `current`, and within a system the lost connection comes
  // before faults and messages. A missing online value counts as 0: going from 1 or 2 to 0 or to
  // no value is told, going from 1 to 2 is not.
  for (const SystemLook& s : current) {
    const SystemLook* was = before.value(s.serial, &kNew);
    // A system new to the look was not reachable before: only its rows are new.
    if (s.online.value_or(0) == 0 && was != &kNew && was->online.value_or(0) != 0)
      changes.push_back({NoticeKind::SystemsUnavailable, s.serial,
                         LiveStatusNotice(kOfflineSummary, s, kNotConnectedText.toString(),
                                          NoticeKind::SystemsUnavailable)});
    for (const LookFault& f : s.faults)
      if (!Holds(was->faults, f))
        changes.push_back(
            {NoticeKind::NewFaults, s.serial,
             LiveStatusNotice(kNewFaultSummary, s, FaultText(f), NoticeKind::NewFaults)});
    for (const LookMessage& m : s.messages)
      if (!Holds(was->messages, m))
        changes.push_back({NoticeKind::NewAlarms,
                           s.serial,
                           {kNewMessageSummary.toString().arg(SystemLookText(s)),
                            m.text,
                            {NoticeTarget::Kind::Messages, QString()},
                            NoticeKind::NewAlarms}});
  }
  return Fold(std::move(changes), kManySummary, told);
}

std::vector<DesktopNotice> StartNotices(const NetworkLook& first) {
  int systems = 0, messages = 0, faults = 0, offline = 0;
  for (const SystemLook& s : first) {
    // A system counts once however many reasons it has. With two messages at an unconnected
    // system, one fault at a connected one and a third system quiet, the counts are 2 systems, 2
    // messages, 1 fault and 1 offline.
    const bool listed = !s.messages.empty() || !s.faults.empty() || s.online.value_or(0) == 0;
    systems += listed;
    messages += static_cast<int>(s.messages.size());
    faults += static_cast<int>(s.faults.size());
    offline += s.online.value_or(0) == 0;
  }
  // This also covers an empty look, and it guarantees CountedKind below something to name.
  if (systems == 0) return {};
  return {{kStartSummary.toString().arg(messages).arg(systems),
           kBreakdownBody.toString().arg(messages).arg(faults).arg(offline),
           {NoticeTarget::Kind::Messages, QString()},
           CountedKind(messages, faults)}};
}

DesktopNotice DatabaseLostNotice() {
  return {kDatabaseLostSummary.toString(),
          kDatabaseLostBody.toString(),
          {NoticeTarget::Kind::Messages, QString()},
          NoticeKind::DatabaseLost};
}

DesktopNotice DatabaseBackNotice() {
  return {kDatabaseBackSummary.toString(),
          kDatabaseBackBody.toString(),
          {NoticeTarget::Kind::Messages, QString()},
          NoticeKind::DatabaseBack};
}

NetworkState NetworkStateOf(const NetworkLook* look, const std::vector<QString>& staleSerials) {
  // The order of the tests is the order of precedence: without a look the stale list is not
  // consulted, and stale data hides whether something awaits attention. An empty look with no
  // stale serials is Quiet.
  if (!look) return NetworkState::Unreachable;
  if (!staleSerials.empty()) return NetworkState::Stale;
  const bool attention = std::any_of(look->begin(), look->end(), [](const SystemLook& s) {
    return !s.messages.empty() || !s.faults.empty() || !s.Connected();
  });
  return attention ? NetworkState::Attention : NetworkState::Quiet;
}
