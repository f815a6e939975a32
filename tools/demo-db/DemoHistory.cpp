/*
 * Makes up the event log of one system between two moments. EventHistory lets a HistoryBuilder
 * collect limit excursions, power cuts, faults, bypasses and the events behind open faults and
 * stored messages, without regard to their order in time; Take then sorts them and draws the read
 * marks. The draws share one random stream, so reordering the calls or adding a draw changes the
 * later events for the same seed.
 */
#include "demo-db/DemoHistory.h"

#include <algorithm>

#include "common/ValueModel.h"
#include "data/Units.h"

namespace {

constexpr qint64 kDaySeconds = 24 * 3600;

// An empty or reversed span counts as one second, which the cast cuts down to 0, so from itself is
// returned.
Moment RandomMoment(const Moment& from, const Moment& to, DemoRandom& random) {
  const qint64 span = from.secsTo(to);
  return from.addSecs(
      static_cast<qint64>(random.Uniform() * static_cast<double>(std::max<qint64>(span, 1))));
}

std::vector<int> UsedPoints(const DemoSystem& s) {
  std::vector<int> points;
  for (const DemoPoint& p : s.points)
    if (p.used) points.push_back(p.number);
  return points;
}

EventForm Delivery(DemoRandom& random) {
  if (random.Chance(0.1)) return IncomingCallDeliveryEvent();
  return DeliveryEvent(random.Int(1, 3), random.Chance(0.15) ? OtherRecipients::Cancelled
                                                             : OtherRecipients::StillCalled);
}

class HistoryBuilder {
 public:
  HistoryBuilder(const DemoSystem& s, const Moment& from, const Moment& to, DemoRandom& random)
      : s_(s), from_(from), to_(to), random_(random) {}

  // Adds 13 to 26 pairs of leaving and returning, whatever the length of the window; a point
  // without limits has nothing to leave and gets none.
  void Excursions(const DemoPoint& p) {
    const Limits limits = LimitsOf(p);
    if (!limits.min && !limits.max) return;
    const ReadingWalk walk(p.type, limits, 3600);
    const int count = 13 + random_.Int(0, 13);
    for (int i = 0; i < count; ++i) {
      // The last four hours are left out because the return follows up to 240 minutes later, and
      // Add would drop it past the end. PowerCuts does the same with 180 minutes.
      const Moment out = RandomMoment(from_, to_.addSecs(-4 * 3600), random_);
      const Moment back = out.addSecs(60 * random_.Int(5, 240));
      double outValue = 1.0, backValue = 0.0;
      if (p.type != DigitalSensorType) {
        // With one limit set this picks that side, so the limit dereferenced below is there; with
        // both, chance decides.
        const bool high = limits.max && (!limits.min || random_.Chance(0.5));
        // With limits 2 and 8 the walk has home 5 and swing 1.2; a Gauss draw of 1 gives 1.2 * 0.7
        // = 0.84 beyond, so a high reading of 8.8.
        const double beyond = walk.Swing() * (0.1 + 0.6 * std::abs(random_.Gauss()));
        outValue = RoundReading(high ? *limits.max + beyond : *limits.min - beyond);
        backValue = RoundReading(walk.Home() + walk.Swing() * 0.4 * random_.Gauss());
        if (IsOutOfLimits(limits, backValue)) backValue = RoundReading(walk.Home());
      }
      Add(out, PointReadingEvent(p.number, p.type, AgainstLimits::Outside, outValue));
      Add(back, PointReadingEvent(p.number, p.type, AgainstLimits::Within, backValue));
      if (random_.Chance(0.8)) Add(out.addSecs(60 * random_.Int(1, 10)), Delivery(random_));
    }
  }

  void PowerCuts(const DemoPower& power) {
    const int k = FurtherInputs(s_);
    const int count = random_.Int(3, 8);
    for (int i = 0; i < count; ++i) {
      const Moment cut = RandomMoment(from_, to_.addSecs(-3 * 3600), random_);
      const Moment back = cut.addSecs(60 * random_.Int(1, 180));
      if (power.number == 1) {
        Add(cut, SupplyEvent(Supply::Interrupted));
        Add(back, SupplyEvent(Supply::Restored));
      } else {
        // Power input 2 is bit 0 here. For input 3 of a system with k = 2 the bit value is 2, so
        // the cut is written as 32 | 4 = 36 and the return as 32.
        const auto bit = static_cast<quint8>(1u << (power.number - 2));
        Add(cut, PowerInputsEvent(PowerConditionWord(Supply::Restored, k, bit)));
        Add(back, PowerInputsEvent(PowerConditionWord(Supply::Restored, k, 0)));
      }
    }
  }

  // Needs at least one point: with none, Int(0, -1) yields 0 and would index an empty vector.
  // Bypasses has the same need, and EventHistory checks it for both.
  void Faults(const std::vector<int>& points) {
    for (int i = random_.Int(2, 4); i > 0; --i) {
      QList<int> faulty{points[static_cast<size_t>(random_.Int(0, int(points.size()) - 1))]};
      if (points.size() > 1 && random_.Chance(0.4)) {
        const int other = points[static_cast<size_t>(random_.Int(0, int(points.size()) - 1))];
        if (other != faulty.front()) faulty << other;
      }
      Add(RandomMoment(from_, to_, random_), SensorFaultEvent(faulty));
    }
    for (int i = random_.Int(2, 4); i > 0; --i) {
      QList<int> codes{random_.Int(0, 8)};
      if (random_.Chance(0.3)) codes << random_.Int(0, 8);
      Add(RandomMoment(from_, to_, random_), SystemFaultEvent(codes));
    }
  }

  void Bypasses(const std::vector<int>& points) {
    for (int i = random_.Int(3, 8); i > 0; --i) {
      const int point = points[static_cast<size_t>(random_.Int(0, int(points.size()) - 1))];
      Add(RandomMoment(from_, to_, random_),
          BypassEvent(static_cast<BypassOrderedBy>(random_.Int(0, 2)), point, random_.Int(1, 12)));
    }
  }

  // The events that opened the faults still open.
  void OpenFaults() {
    QList<int> sensors, codes;
    for (const DemoFault& f : s_.faults) (f.type == 1 ? sensors : codes) << f.info;
    // Open faults of one kind share a single event, placed 2 to 48 hours before the end.
    const Moment at = to_.addSecs(-3600 * random_.Int(2, 48));
    if (!sensors.isEmpty()) Add(at, SensorFaultEvent(sensors));
    if (!codes.isEmpty()) Add(at.addSecs(random_.Int(1, 600)), SystemFaultEvent(codes));
  }

  void Messages(const Moment& now) {
    const int k = FurtherInputs(s_);
    for (const DemoPointMessage& m : s_.pointMessages) {
      const auto point = std::find_if(s_.points.begin(), s_.points.end(),
                                      [&](const DemoPoint& p) { return p.number == m.point; });
      if (point == s_.points.end()) continue;
      const Moment at = MessageMoment(now, m.minutesAgo, m.ageSeconds);
      // The log ends at to_, so a message newer than that gets neither its event nor a delivery.
      if (at > to_) continue;
      Add(at, PointReadingEvent(m.point, point->type,
                                m.outOfLimits ? AgainstLimits::Outside : AgainstLimits::Within,
                                m.value));
      // Handled messages were delivered.
      if (m.recipients == 0 && m.outOfLimits)
        Add(at.addSecs(120), DeliveryEvent(1, OtherRecipients::StillCalled));
    }
    for (const DemoPowerMessage& m : s_.powerMessages) {
      const Moment at = MessageMoment(now, m.minutesAgo, m.ageSeconds);
      if (at > to_) continue;
      // The plain supply form serves an interrupted own supply and systems without further inputs;
      // otherwise the word carries the further inputs, with the own supply as restored.
      if (m.supplyInterrupted || k == 0)
        Add(at, SupplyEvent(m.supplyInterrupted ? Supply::Interrupted : Supply::Restored));
      else
        Add(at, PowerInputsEvent(PowerConditionWord(Supply::Restored, k, m.furtherInterrupted)));
    }
  }

  std::vector<HistoryEvent> Take(const Moment& now) {
    // Stable, so that events of the same moment keep the order in which they were added.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const HistoryEvent& a, const HistoryEvent& b) { return a.at < b.at; });
    for (HistoryEvent& e : events_)
      e.read = random_.Chance(e.at.secsTo(now) > 30 * kDaySeconds ? 0.95 : 0.3);
    // Empties the builder, so this has to be the last call on it.
    return std::move(events_);
  }

 private:
  void Add(const Moment& at, EventForm form) {
    // Both ends count as inside. Dropping here lets callers add follow-up events without checking
    // the end themselves.
    if (at < from_ || at > to_) return;
    events_.push_back({at, std::move(form), false});
  }

  const DemoSystem& s_;
  Moment from_, to_;
  DemoRandom& random_;
  std::vector<HistoryEvent> events_;
};

}  // namespace

Moment MessageMoment(const Moment& now, std::optional<int> minutesAgo, qint32 ageSeconds) {
  // minutesAgo wins when set, even at 0: a 5 gives now minus 300 seconds, whatever ageSeconds
  // holds.
  return minutesAgo ? now.addSecs(-60LL * *minutesAgo) : now.addSecs(-ageSeconds);
}

std::vector<HistoryEvent> EventHistory(const DemoSystem& system, const Moment& from,
                                       const Moment& to, const Moment& now, DemoRandom& random) {
  HistoryBuilder history(system, from, to, random);
  const std::vector<int> points = UsedPoints(system);
  for (const DemoPoint& p : system.points)
    if (p.used) history.Excursions(p);
  for (const DemoPower& p : system.powers)
    if (p.used) history.PowerCuts(p);
  if (!points.empty()) {
    history.Faults(points);
    history.Bypasses(points);
  }
  history.OpenFaults();
  history.Messages(now);
  return history.Take(now);
}
