#pragma once

#include <QString>
#include <map>
#include <tuple>

#include "data/Moment.h"

// A point of a system.
struct PointKey {
  QString serial;
  qint16 point = 0;
  friend bool operator<(const PointKey& a, const PointKey& b) {
    return std::tie(a.serial, a.point) < std::tie(b.serial, b.point);
  }
};

// The points put into bypass through requests, until when. The database has no place for it: a
// bypassed point raises no alarm, no message and no event, and the stand-in forgets its bypasses
// when it stops, as a controller's bypass would run out.
class BypassBook {
 public:
  void Bypass(const PointKey& key, const Moment& until) { until_[key] = until; }
  void Restore(const PointKey& key) { until_.erase(key); }
  bool IsBypassed(const PointKey& key, const Moment& now) const {
    const auto it = until_.find(key);
    return it != until_.end() && now < it->second;
  }

 private:
  std::map<PointKey, Moment> until_;
};
