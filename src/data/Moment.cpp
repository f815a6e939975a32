#include "data/Moment.h"

#include <cmath>

namespace {

qint64 FloorDiv(qint64 a, qint64 b) {
  qint64 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

char16_t Unit(QChar c) {
  return c.unicode();
}
char16_t Unit(char c) {
  return static_cast<unsigned char>(c);
}

// Digits at text[pos .. pos+count), or -1 when any is not a digit.
template <typename View>
int Digits(View text, qsizetype pos, int count) {
  if (pos + count > text.size()) return -1;
  int v = 0;
  for (int i = 0; i < count; ++i) {
    const char16_t c = Unit(text[pos + i]);
    if (c < u'0' || c > u'9') return -1;
    v = v * 10 + (c - u'0');
  }
  return v;
}

bool IsAsciiSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// One reading, trimmed, for the text of the driver and the bytes the engines send: a moment read
// either way is the same moment.
template <typename View>
std::optional<Moment> ParseMomentOf(View text) {
  const auto at = [&](qsizetype i) { return Unit(text[i]); };
  const int year = Digits(text, 0, 4);
  if (year < 0 || text.size() < 10 || at(4) != u'-' || at(7) != u'-') return std::nullopt;
  const int month = Digits(text, 5, 2);
  const int day = Digits(text, 8, 2);
  int hour = 0, minute = 0, second = 0;
  if (text.size() > 10) {
    if ((at(10) != u' ' && at(10) != u'T') || text.size() < 16 || at(13) != u':')
      return std::nullopt;
    hour = Digits(text, 11, 2);
    minute = Digits(text, 14, 2);
    if (text.size() >= 19 && at(16) == u':') second = Digits(text, 17, 2);
    if (hour < 0 || minute < 0 || second < 0) return std::nullopt;
  }
  const Moment m = MakeMoment(year, month, day, hour, minute, second);
  if (!m.isValid()) return std::nullopt;
  return m;
}

}  // namespace

Moment MakeMoment(int year, int month, int day, int hour, int minute, int second) {
  const QDate date(year, month, day);
  const QTime time(hour, minute, second);
  if (!date.isValid() || !time.isValid()) return Moment();
  return Moment(date, time, Qt::UTC);
}

Moment NaiveMoment(const QDateTime& any) {
  if (!any.isValid()) return Moment();
  if (any.timeSpec() == Qt::UTC) return any;
  return Moment(any.date(), any.time(), Qt::UTC);
}

Moment CurrentMoment() {
  return NaiveMoment(QDateTime::currentDateTime());
}

QString MomentSqlText(const Moment& moment) {
  const QDate d = moment.date();
  const QTime t = moment.time();
  return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(),
                           t.minute(), t.second());
}

std::optional<Moment> ParseMomentText(QStringView text) {
  return ParseMomentOf(text.trimmed());
}

std::optional<Moment> ParseMomentBytes(QByteArrayView text) {
  while (!text.isEmpty() && IsAsciiSpace(text.front())) text = text.sliced(1);
  while (!text.isEmpty() && IsAsciiSpace(text.back())) text.chop(1);
  return ParseMomentOf(text);
}

qint64 MinutesBetween(const Moment& from, const Moment& to) {
  return FloorDiv(to.toSecsSinceEpoch(), 60) - FloorDiv(from.toSecsSinceEpoch(), 60);
}

qint64 SecondsBetween(const Moment& from, const Moment& to) {
  return FloorDiv(to.toMSecsSinceEpoch(), 1000) - FloorDiv(from.toMSecsSinceEpoch(), 1000);
}

qint64 RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double diff = value - floor;
  auto result = static_cast<qint64>(floor);
  if (diff > 0.5 || (diff == 0.5 && (result % 2 != 0))) ++result;
  return result;
}
