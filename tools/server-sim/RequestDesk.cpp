/*
 * Answers pending request rows in two stages. Poll collects them, remembers when each was first
 * seen and passes those whose delay is over to Complete. Complete parses the row, lets Judge
 * choose the reply, marks the row completed and has Apply make the change, all before one commit.
 * The bypass book and the log follow only after that commit. The first-seen times live in memory,
 * so a new RequestDesk starts each delay afresh.
 */
#include "server-sim/RequestDesk.h"

#include <set>

#include "common/EventForms.h"
#include "common/ToolLog.h"
#include "server-sim/LogWrites.h"
#include "server-sim/RequestParsing.h"
#include "status/OperatorCode.h"

namespace {

// The default is success; Judge returns it unchanged when no check objects. The reason is for the
// log alone, the client gets just the number.
struct Verdict {
  qint32 reply = kReplyDone;
  QString why;
};

struct SystemFacts {
  qint32 online = 0;
  QString model;
  QString softver;
  bool logsEvents = false;
};

// Absent if no system has this serial, which Judge answers as offline.
std::optional<SystemFacts> ReadSystem(const Database& db, const QString& serial) {
  const Rows rows = db.SelectRows(
      QStringLiteral("SELECT SyI_Serialnumber, SyI_Online, SyI_Softver, SyI_Model, "
                     "SyI_EventsTable_Pagebyteswritt, SyI_EventsTable_Lastpagesn FROM "
                     "Systems_Info WHERE SyI_Serialnumber=?"),
      {serial});
  if (rows.IsEmpty()) return std::nullopt;
  SystemFacts facts;
  facts.online = rows.Int(0, rows.Column(u"SyI_Online")).value_or(0);
  facts.model = rows.Text(0, rows.Column(u"SyI_Model"));
  facts.softver = rows.Text(0, rows.Column(u"SyI_Softver"));
  facts.logsEvents = rows.Int(0, rows.Column(u"SyI_EventsTable_Pagebyteswritt")).value_or(0) > 0 ||
                     rows.Int(0, rows.Column(u"SyI_EventsTable_Lastpagesn")).value_or(0) > 0;
  return facts;
}

bool PointMonitored(const Database& db, const QString& serial, int point) {
  return db.Exists(QStringLiteral("SELECT SeI_Used FROM Sensors_Info WHERE "
                                  "SeI_SyI_Serialnumber=? AND SeI_Sensornumber=? AND SeI_Used=1"),
                   {serial, point});
}

// The first check that fails decides, so the order is part of the behaviour: a wrong code on an
// offline system is answered as offline, and a wrong code for an unmonitored point as a wrong
// code. Past the first two checks, request and system are known to be present.
Verdict Judge(const Database& db, const QString& serial,
              const std::optional<ParsedRequest>& request, const std::optional<SystemFacts>& system,
              const ServerConfig& config) {
  if (!request) return {kReplyNotUnderstood, QStringLiteral("not understood")};
  if (!system) return {kReplyOffline, QStringLiteral("no such system")};
  if (system->online == 0) return {kReplyOffline, QStringLiteral("system offline")};
  if (system->online != 1)
    return {kReplyBeingProgrammed, QStringLiteral("system being programmed")};
  if (request->code != config.operatorCode) return {kReplyWrongCode, QStringLiteral("wrong code")};
  if (const auto* mode = std::get_if<ModeCommand>(&request->command)) {
    // Whether a delay must be given or must be missing depends on model and software version. The
    // delay is checked before the mode, so mode 2 on a system without automatic notification gets
    // "not available" only if a delay came with it, and "not understood" otherwise.
    const bool automatic = SupportsAutoNotification(system->model, system->softver);
    if (automatic && mode->delayHours)
      return {kReplyNotUnderstood, QStringLiteral("a delay for a system that takes none")};
    if (!automatic && !mode->delayHours)
      return {kReplyNotUnderstood, QStringLiteral("no delay for a system that needs one")};
    if (!automatic && mode->mode == 2)
      return {kReplyNotAvailable, QStringLiteral("no automatic mode on this model")};
  }
  if (const auto* bypass = std::get_if<BypassCommand>(&request->command)) {
    if (!PointMonitored(db, serial, bypass->point))
      return {kReplyPointNotMonitored, QStringLiteral("point %1 not monitored").arg(bypass->point)};
  }
  return {};
}

// Carries the command out; the change it made, for the log.
QString Apply(const Database& db, const QString& serial, const ParsedRequest& request,
              const SystemFacts& system, int bypassHours, const Moment& now) {
  if (const auto* mode = std::get_if<ModeCommand>(&request.command)) {
    db.Execute(QStringLiteral("UPDATE Systems_Current_Condition SET SyCC_Alarmcondition=? "
                              "WHERE SyCC_SyI_Serialnumber=?"),
               {mode->mode, serial});
    return QStringLiteral("notification mode %1").arg(mode->mode);
  }
  if (const auto* relay = std::get_if<RelayCommand>(&request.command)) {
    db.Execute(QStringLiteral("UPDATE Systems_Current_Condition SET SyCC_RelayBcondition=? "
                              "WHERE SyCC_SyI_Serialnumber=?"),
               {relay->state, serial});
    return QStringLiteral("relay %1").arg(relay->state);
  }
  // The only alternative left in the variant; a new command type needs its own branch above, or
  // std::get throws here.
  const auto& bypass = std::get<BypassCommand>(request.command);
  if (bypass.state == 1) {
    // A bypassed point is not in alarm.
    db.Execute(QStringLiteral("UPDATE Sensors_Current_Condition SET SeCC_Alarmcondition=0 WHERE "
                              "SeCC_SyI_Serialnumber=? AND SeCC_Sensornumber=?"),
               {serial, bypass.point});
    // AppendEvent also rewrites the counters from which logsEvents is read, so a system whose
    // counters are both 0 is left alone.
    if (system.logsEvents)
      AppendEvent(db, serial, now,
                  BypassEvent(BypassOrderedBy::Application, bypass.point, bypassHours));
  }
  return QStringLiteral("point %1 %2")
      .arg(bypass.point)
      .arg(bypass.state ? u"bypassed"_qs : u"monitored"_qs);
}

}  // namespace

RequestDesk::RequestDesk(const ServerConfig& config, BypassBook& bypasses)
    : config_(config), bypasses_(bypasses) {}

// A request is completed at the first poll after its delay, not at the exact moment: with 1500 ms
// and polls at 0, 1000 and 2000 ms, it is noted at 0, passed over at 1000 and answered at 2000.
// With a delay of 0 the poll that first sees it answers it.
int RequestDesk::Poll(const Database& db, const Moment& now) {
  // A set, so rows alike in serial, type and attributes become one entry. The block around the
  // query ends it before Complete starts to write.
  std::set<RowKey> pending;
  {
    Query q = db.Select(QStringLiteral(
        "SELECT TrmReq_SyI_Serialnumber, TrmReq_Requesttype, TrmReq_Attributes, "
        "TrmReq_Requestcompleted FROM Terminal_Requests WHERE TrmReq_Requestcompleted=0"));
    const int serialColumn = q.Column(u"TrmReq_SyI_Serialnumber");
    const int typeColumn = q.Column(u"TrmReq_Requesttype");
    const int attributesColumn = q.Column(u"TrmReq_Attributes");
    while (q.Next())
      pending.insert(
          {q.Text(serialColumn), q.Int(typeColumn).value_or(0), q.Text(attributesColumn)});
  }

  // Forget the rows that went (completed by now, or deleted by a client that gave up).
  for (auto it = firstSeen_.begin(); it != firstSeen_.end();)
    it = pending.count(it->first) ? std::next(it) : firstSeen_.erase(it);
  // emplace leaves an existing entry as it is, so a row seen before keeps its first time and its
  // delay is not restarted.
  for (const RowKey& row : pending) firstSeen_.emplace(row, now);
  if (config_.neverAnswer) return 0;

  int completed = 0;
  for (const RowKey& row : pending) {
    if (firstSeen_[row].msecsTo(now) < config_.replyDelayMs) continue;
    completed += Complete(db, row, now);
    // Erased whether or not a row was completed, so that a later request with the same content
    // waits its full delay again.
    firstSeen_.erase(row);
  }
  return completed;
}

int RequestDesk::Complete(const Database& db, const RowKey& row, const Moment& now) {
  const std::optional<ParsedRequest> request = ParseRequest(row.type, row.attributes);
  // Begun before the system is read, so that the facts judged, the reply and the change belong to
  // the same transaction.
  Transaction transaction(db, TransactionStart::Immediate);
  const std::optional<SystemFacts> system = ReadSystem(db, row.serial);
  Verdict verdict = config_.fixedReply ? Verdict{*config_.fixedReply, QStringLiteral("fixed reply")}
                                       : Judge(db, row.serial, request, system, config_);

  // In SQL a comparison with NULL by = is never true, so a NULL text needs IS NULL, and then no
  // value may be bound for it.
  const QString where = row.attributes.isNull() ? QStringLiteral("TrmReq_Attributes IS NULL")
                                                : QStringLiteral("TrmReq_Attributes=?");
  Values values{verdict.reply, row.serial, row.type};
  if (!row.attributes.isNull()) values << row.attributes;
  // Can be more than 1 when equal rows are pending: all get the reply, but the command is carried
  // out once.
  const qint64 rows =
      db.Execute(QStringLiteral("UPDATE Terminal_Requests SET TrmReq_Requestcompleted=1, "
                                "TrmReq_Requestreply=? WHERE TrmReq_SyI_Serialnumber=? AND "
                                "TrmReq_Requesttype=? AND ") +
                     where + QStringLiteral(" AND TrmReq_Requestcompleted=0"),
                 values);
  // The client gave up and deleted it meanwhile: nothing to do.
  if (rows == 0) return 0;

  QString change;
  // Also what makes the dereferences below valid: a done reply that came from Judge implies a
  // parsed request and a known system. A fixed reply of 1 promises neither, and changes nothing.
  const bool applies = !config_.fixedReply && verdict.reply == kReplyDone;
  if (applies) change = Apply(db, row.serial, *request, *system, config_.bypassHours, now);
  transaction.Commit();

  // The book lives in memory and would not be rolled back with the database, so it is changed only
  // once the commit is through. A bypass ordered at 10:00 with 8 hours ends at 18:00.
  if (applies) {
    if (const auto* bypass = std::get_if<BypassCommand>(&request->command)) {
      const PointKey key{row.serial, static_cast<qint16>(bypass->point)};
      if (bypass->state == 1)
        bypasses_.Bypass(key, now.addSecs(3600LL * config_.bypassHours));
      else
        bypasses_.Restore(key);
    }
  }
  // Shows the change if one was made and the verdict's reason otherwise.
  const QString text = QStringLiteral("request %1 type %2 %3: reply %4 (%5)")
                           .arg(row.serial)
                           .arg(row.type)
                           .arg(LoggableAttributes(row.attributes))
                           .arg(verdict.reply)
                           .arg(applies ? change : verdict.why);
  if (verdict.reply == kReplyNotUnderstood)
    LogWarning(text);
  else
    LogInfo(text);
  return static_cast<int>(rows);
}
