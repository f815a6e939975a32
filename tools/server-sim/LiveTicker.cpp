/*
 * Advances the network by one tick: readings drift, points leave and re-enter their limits, power
 * inputs fail and return, and the matching rows, events, messages and records are written. Tick
 * opens a transaction, reads a snapshot of all systems and lets a Step work through those in use
 * and online, then deliver messages that have waited long enough. What must last between ticks
 * lives in a Memory; the Step changes a copy, which replaces the original only after the commit,
 * so a failed tick leaves no half-made state.
 */
#include "server-sim/LiveTicker.h"

#include <cmath>
#include <set>

#include "common/EventForms.h"
#include "common/MomentSteps.h"
#include "common/ValueModel.h"
#include "server-sim/LogWrites.h"
#include "server-sim/NetworkSnapshot.h"

namespace {

// The step of the first tick, when no earlier one tells how much time went by.
constexpr double kFirstStepSeconds = 3;
// After a long pause (the program stopped, the connection lost) the readings move as after this.
constexpr double kLongestStepSeconds = 600;
constexpr int kDefaultRecordMinutes = 10;
// A point out of limits is back only this many swings of its reading inside them.
constexpr double kBackInside = 0.25;

// The chance that something that happens once in `meanSeconds` on average happens within
// `seconds`.
double ChanceWithin(double seconds, double meanSeconds) {
  // With a mean of 3600 s, a 3 s tick gives about 0.0008 and a 600 s tick about 0.15, so the
  // average rate does not depend on the tick length. A mean of 0 or less makes it certain.
  return meanSeconds <= 0 ? 1.0 : 1.0 - std::exp(-seconds / meanSeconds);
}

}  // namespace

// The work of a single tick. It holds references to the database, the ticker and the Memory copy,
// so it must not outlive the Tick call that made it.
class LiveTicker::Step {
 public:
  Step(LiveTicker& ticker, const Database& db, Memory& memory, const Moment& now, double seconds)
      : t_(ticker),
        db_(db),
        memory_(memory),
        now_(now),
        seconds_(seconds),
        // Prepared once per tick: on a server every statement prepared anew costs round trips.
        clock_(db, QStringLiteral("UPDATE Systems_Current_Condition SET SyCC_Rtc=? WHERE "
                                  "SyCC_SyI_Serialnumber=?")),
        reading_(db, QStringLiteral("UPDATE Sensors_Current_Condition SET SeCC_Currvalue=?, "
                                    "SeCC_Outofbounds=?, SeCC_Alarmcondition=? WHERE "
                                    "SeCC_SyI_Serialnumber=? AND SeCC_Sensornumber=?")) {}

  void System(const LiveSystem& s) {
    ++summary_.systems;
    clock_.Run({now_, s.serial});
    for (const LivePoint& p : s.points)
      if (p.used && p.hasCondition && !p.notPowered) Point(s, p);
    Powers(s);
  }

  // Runs after the systems. Notices raised in this tick have an age of 0, so they wait for a later
  // tick unless the configured delay is 0.
  void Notify(const std::vector<LiveSystem>& systems) {
    std::set<QString> delivered;
    auto& notices = memory_.notices;
    for (auto it = notices.begin(); it != notices.end();) {
      if (it->raisedAt.secsTo(now_) < t_.config_.notifyAfterSeconds) {
        ++it;
        continue;
      }
      if (MarkNotified(db_, it->power, it->serial, it->number)) {
        ++summary_.notified;
        delivered.insert(it->serial);
      }
      // Dropped whether or not MarkNotified found something to mark, so each notice is tried once.
      it = notices.erase(it);
    }
    // One call delivers all of a system's messages.
    for (const LiveSystem& s : systems)
      if (delivered.count(s.serial) && s.logsEvents)
        Event(s, DeliveryEvent(1, OtherRecipients::StillCalled));
  }

  const TickSummary& Summary() const { return summary_; }

 private:
  // Moves one reading and derives its state. A point already out needs to come back by a margin:
  // with a swing of 4 it must be 1 inside the limit, which keeps a reading hovering at the limit
  // from raising message after message.
  void Point(const LiveSystem& s, const LivePoint& p) {
    ++summary_.points;
    const PointKey key{s.serial, p.number};
    const ReadingWalk walk(p.type, p.limits, t_.config_.settleSeconds);
    const double value = walk.Step(p.value, seconds_, t_.random_);
    const bool out = p.out ? StaysOutOfLimits(p.limits, value, kBackInside * walk.Swing())
                           : IsOutOfLimits(p.limits, value);
    const bool bypassed = t_.bypasses_.IsBypassed(key, now_);
    // A bypass silences only the event and the message; the new value and its out-of-bounds flag
    // are still written below.
    if (out != p.out && !bypassed) {
      if (s.logsEvents)
        Event(s, PointReadingEvent(p.number, p.type,
                                   out ? AgainstLimits::Outside : AgainstLimits::Within, value));
      Message(false, s.serial, RaisePointMessage(db_, s.serial, p.number, out, value, now_));
    }
    bool alarm = false;
    if (!out || bypassed) {
      // Coming back inside or being bypassed restarts the alarm delay from nothing.
      memory_.outSince.erase(key);
    } else {
      // try_emplace keeps the moment already stored, so the delay counts from when the point was
      // first seen out. With a delay of 60 s, out at 12:00:00 means alarm from 12:01:00. A point
      // already in alarm keeps it without waiting.
      const auto since = memory_.outSince.try_emplace(key, now_).first->second;
      alarm = p.alarm || since.secsTo(now_) >= t_.config_.alarmAfterSeconds;
    }
    reading_.Run({value, out ? 1 : 0, alarm ? 1 : 0, s.serial, p.number});
    if (p.logsRecords) Record(s, p, key, value);
  }

  // Adds at most one record per tick. With a last record at 12:00 and a 10 minute interval, a tick
  // at 12:13 writes 12:10; a tick at 12:47 is more than an interval late and writes 12:40.
  void Record(const LiveSystem& s, const LivePoint& p, const PointKey& key, double value) {
    RecordCursor& cursor = Cursor(key);
    const Moment due = cursor.lastAt.addSecs(60LL * cursor.minutes);
    if (now_ < due) return;
    // After a pause, the next record is taken now rather than every one that was missed.
    const Moment at =
        due.secsTo(now_) >= 60LL * cursor.minutes ? FloorToMinutes(now_, cursor.minutes) : due;
    AppendRecord(db_, s.serial, p.number, ++cursor.lastSequence, at, value, p.type);
    cursor.lastAt = at;
    ++summary_.records;
  }

  // Where the point's records stand, read once: its last record and the interval between its
  // last two.
  RecordCursor& Cursor(const PointKey& key) {
    // The queries below run once per point, then the cursor is kept in step by Record.
    const auto known = memory_.cursors.find(key);
    if (known != memory_.cursors.end()) return known->second;
    RecordCursor cursor;
    cursor.minutes = kDefaultRecordMinutes;
    // For a point without records this makes the first one due at once: at 12:47 the last counts
    // as 12:30, so 12:40 is written.
    cursor.lastAt = FloorToMinutes(now_, cursor.minutes).addSecs(-60LL * cursor.minutes);
    Query last = db_.Select(QStringLiteral("SELECT MAX(Rec_SensRecSN) AS Last FROM Records WHERE "
                                           "Rec_SyI_Serialnumber=? AND Rec_SeI_Sensornumber=?"),
                            {key.serial, key.point});
    const int lastColumn = last.Column(u"Last");
    if (last.Next() && last.Int(lastColumn)) {
      cursor.lastSequence = *last.Int(lastColumn);
      // Asks for the last two sequence numbers. Records at 12:00 and 12:05 give an interval of 5
      // minutes; a missing predecessor or a gap below one minute leaves the default.
      Query tail = db_.Select(QStringLiteral("SELECT Rec_SensRecSN, Rec_Datetime FROM Records "
                                             "WHERE Rec_SyI_Serialnumber=? AND "
                                             "Rec_SeI_Sensornumber=? AND Rec_SensRecSN>=?"),
                              {key.serial, key.point, cursor.lastSequence - 1});
      const int sequence = tail.Column(u"Rec_SensRecSN"), at = tail.Column(u"Rec_Datetime");
      std::optional<Moment> lastAt, previousAt;
      while (tail.Next()) {
        (tail.Int(sequence) == cursor.lastSequence ? lastAt : previousAt) = tail.DateTime(at);
      }
      if (lastAt) cursor.lastAt = *lastAt;
      if (lastAt && previousAt && MinutesBetween(*previousAt, *lastAt) > 0)
        cursor.minutes = static_cast<int>(MinutesBetween(*previousAt, *lastAt));
    }
    return memory_.cursors.emplace(key, cursor).first->second;
  }

  // Lets inputs fail or return at random, then reports the changes. The state of all inputs is
  // gathered first because a message carries the whole condition, not just the input that changed.
  void Powers(const LiveSystem& s) {
    bool supply = false;
    quint8 further = 0;
    std::vector<qint16> changed;
    for (const LivePower& p : s.powers) {
      bool interrupted = p.interrupted;
      if (p.used && p.hasCondition) {
        const double mean =
            interrupted ? t_.config_.powerReturnMeanSeconds : t_.config_.powerFailMeanSeconds;
        if (t_.random_.Chance(ChanceWithin(seconds_, mean))) {
          interrupted = !interrupted;
          changed.push_back(p.number);
          db_.Execute(QStringLiteral("UPDATE Powermonitoring_Current_Condit SET "
                                     "PmCC_Powerfault=?, PmCC_Powercondition=? WHERE "
                                     "PmCC_SyI_Serialnumber=? AND PmCC_Powernumber=?"),
                      {interrupted ? 1 : 0, interrupted ? 1 : 0, s.serial, p.number});
        }
      }
      if (p.number == 1) supply = interrupted;
      // Inputs 2 to 4 map to bits 0 to 2: with 2 and 4 interrupted, `further` is 5.
      if (p.number >= 2 && p.number <= 4 && interrupted)
        further |= static_cast<quint8>(1u << (p.number - 2));
    }
    const qint32 word = PowerConditionWord(supply ? Supply::Interrupted : Supply::Restored,
                                           ReportedFurtherInputs(s), further);
    // Two inputs changing in one tick raise two messages with the same word.
    for (qint16 number : changed) {
      if (s.logsEvents)
        Event(s, number == 1 ? SupplyEvent(supply ? Supply::Interrupted : Supply::Restored)
                             : PowerInputsEvent(word));
      Message(true, s.serial, RaisePowerMessage(db_, s.serial, word, now_));
    }
  }

  void Event(const LiveSystem& s, const EventForm& form) {
    AppendEvent(db_, s.serial, now_, form);
    ++summary_.events;
  }

  // Queues the message for Notify, which measures its delay from this tick's moment.
  void Message(bool power, const QString& serial, qint32 number) {
    memory_.notices.push_back({power, serial, number, now_});
    ++summary_.messages;
  }

  LiveTicker& t_;
  const Database& db_;
  Memory& memory_;
  Moment now_;
  double seconds_;
  Statement clock_;
  Statement reading_;
  TickSummary summary_;
};

LiveTicker::LiveTicker(const ServerConfig& config, const BypassBook& bypasses, quint64 seed)
    : config_(config), bypasses_(bypasses), random_(seed) {}

TickSummary LiveTicker::Tick(const Database& db, const Moment& now) {
  Memory next = memory_;
  // A clock set back gives 0 rather than a negative step, and a three hour pause counts as 600 s.
  const double seconds =
      next.lastTick ? qBound(0.0, next.lastTick->msecsTo(now) / 1000.0, kLongestStepSeconds)
                    : kFirstStepSeconds;
  try {
    Transaction transaction(db, TransactionStart::Immediate);
    // Read inside the transaction that also holds the writes, so both belong to the same state of
    // the database.
    const std::vector<LiveSystem> systems = ReadNetworkSnapshot(db);
    Step step(*this, db, next, now, seconds);
    for (const LiveSystem& s : systems)
      if (s.used && s.online == 1) step.System(s);
    step.Notify(systems);
    // Must come before the memory is replaced: if the commit throws, `memory_` still has its
    // earlier notices and alarm delays. The random generator is not rolled back.
    transaction.Commit();
    next.lastTick = now;
    memory_ = std::move(next);
    return step.Summary();
  } catch (...) {
    // The records may have moved on without us (the database replaced, another writer): read
    // where they stand again next time.
    memory_.cursors.clear();
    throw;
  }
}
