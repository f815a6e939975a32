/*
 * Changes the visible window of a graph and its markers in answer to the mouse and the scroll
 * bars, and finds the record to read out. A button release zooms the view and leaves flags in the
 * view and the pointer state, which the click after it reads to decide whether to mark. Setting up
 * the scroll bars stores their factors and the last horizontal value in the view; the scroll
 * functions turn later bar values back into positions with these, so the bars must be set up first
 * and again after a zoom.
 */
#include "graph/GraphInteraction.h"

#include <algorithm>
#include <cmath>

#include "data/DateTexts.h"
#include "data/Units.h"
#include "graph/GraphRender.h"
#include "graph/GraphTexts.h"

namespace {

// The largest position of a scroll bar as the graph sets it: 16 bits.
constexpr double kMaxBarPosition = 32767.0;

Moment PlusMinutes(const Moment& moment, qint64 minutes) {
  return moment.addSecs(minutes * 60);
}

int BarInteger(double value) {
  return static_cast<int>(RoundHalfEven(value));
}

// The window's start held within the full extent, for its span.
void KeepWithinFullExtent(GraphView& view) {
  // The start is tested last, so a window longer than the full extent ends up at the full start.
  const Moment latest = PlusMinutes(view.fullEnd, -static_cast<qint64>(view.viewSpan));
  if (MinutesBetween(view.viewStart, latest) < 0) view.viewStart = latest;
  if (MinutesBetween(view.fullStart, view.viewStart) < 0) view.viewStart = view.fullStart;
}

}  // namespace

Moment CursorMoment(const Moment& viewStart, double x) {
  return PlusMinutes(viewStart, RoundHalfEven(x));
}

std::optional<qint32> NearestRecord(const std::vector<RecordSample>& rows, qint32 first,
                                    qint32 last, const Moment& t) {
  if (first < 0 || last < first || static_cast<std::size_t>(last) >= rows.size())
    return std::nullopt;
  const auto d = [&](qint32 i) {
    return MinutesBetween(t, rows[static_cast<std::size_t>(i)].moment);
  };
  // Newest first, so d falls from first to last: the first record at or before t by halving.
  qint32 lo = first, hi = last + 1;
  // Ends with lo at the newest record at or before t, or at last + 1 when all are later.
  while (lo < hi) {
    const qint32 mid = lo + (hi - lo) / 2;
    if (d(mid) <= 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  // A record without a finite value is not on the curve, so it is not read out either: the
  // nearest records with a value on either side of t stand in for lo and lo - 1.
  const auto hasValue = [&](qint32 i) {
    return std::isfinite(rows[static_cast<std::size_t>(i)].value);
  };
  qint32 older = lo;
  while (older <= last && !hasValue(older)) ++older;
  // Nothing at or before t has a value, and a later record alone is not read out.
  if (older > last) return std::nullopt;
  const qint64 here = d(older);
  if (here == 0) return older;
  qint32 newer = lo - 1;
  while (newer >= first && !hasValue(newer)) --newer;
  // With the older record 3 minutes before t (here is -3), a newer one 2 minutes after wins, but
  // one 3 minutes after loses the tie.
  if (newer >= first && d(newer) < -here) return newer;
  return older;
}

ReadOut ReadOutOf(const RecordSample& record) {
  return ReadOut{ListMomentText(record.moment),
                 GeneralNumberText(record.value) + UnitText(record.sampleType)};
}

// The edges count as inside.
bool InsidePlot(const GraphView& view, double x, double y) {
  return x >= 0.0 && x <= view.viewSpan && y >= view.viewBottom && y <= view.viewTop;
}

ViewChange ZoomIn(GraphView& view, double pressX, double pressY, double dragX, double dragY) {
  // Both ends are offsets from the old start, so they are worked out before viewStart is
  // overwritten. A press at 90 and a drag back to 30 give the same window as the reverse.
  const Moment newStart = PlusMinutes(view.viewStart, RoundHalfEven(std::min(pressX, dragX)));
  const Moment newEnd = PlusMinutes(view.viewStart, RoundHalfEven(std::max(pressX, dragX)));
  const qint64 span = MinutesBetween(newStart, newEnd);
  if (span <= 0) return ViewChange::None;
  view.viewStart = newStart;
  // Whole units: a drag from 2.3 to 5.7 gives a window from 2 to 6.
  double newTop = std::trunc(std::max(pressY, dragY)) + 1.0;
  double newBottom = std::trunc(std::min(pressY, dragY));
  // A drag up to a full top of 6 gives 7, so the window moves down by one; if that takes the
  // bottom below the full extent, only the bottom goes back up.
  if (newTop > view.fullTop) {
    newTop -= 1.0;
    newBottom -= 1.0;
    if (newBottom < view.fullBottom) newBottom += 1.0;
  }
  view.viewBottom = static_cast<float>(newBottom);
  view.viewTop = static_cast<float>(newTop);
  view.viewSpan = static_cast<qint32>(span);
  return ViewChange::Changed;
}

ViewChange ZoomOut(GraphView& view) {
  // Half a span earlier, then two spans long: a 60-minute window starts 30 minutes sooner and
  // lasts 120. When the start is held at the full start, the end is counted from there, so the
  // width still doubles if there is room.
  Moment newStart = PlusMinutes(view.viewStart, -RoundHalfEven(view.viewSpan / 2.0));
  if (MinutesBetween(view.fullStart, newStart) < 0) newStart = view.fullStart;
  Moment newEnd = PlusMinutes(newStart, 2LL * view.viewSpan);
  if (MinutesBetween(newEnd, view.fullEnd) < 0) newEnd = view.fullEnd;
  const double r = static_cast<double>(view.viewTop) - view.viewBottom;
  // A window from 2 to 6 becomes 0 to 8 before the limits apply; the top is counted from the
  // bottom already limited.
  const double newBottom = std::max<double>(std::floor(view.viewBottom - r / 2.0), view.fullBottom);
  const double newTop = std::min<double>(newBottom + 2.0 * r, view.fullTop);
  view.viewStart = newStart;
  view.viewBottom = static_cast<float>(newBottom);
  view.viewTop = static_cast<float>(newTop);
  view.viewSpan = static_cast<qint32>(MinutesBetween(newStart, newEnd));
  return ViewChange::Changed;
}

ViewChange ReleaseButton(GraphView& view, PointerState& pointer, MouseButton button) {
  pointer.buttonDown = false;
  ViewChange change = ViewChange::None;
  if (button == MouseButton::Left && pointer.dragX != 0.0f) {
    // Set even when the drag proves too short to zoom, and the click ending such a drag is
    // suppressed too.
    view.zoomedOnce = true;
    change = ZoomIn(view, pointer.pressX, pointer.pressY, pointer.dragX, pointer.dragY);
    pointer.dragX = 0.0f;
    view.suppressClick = true;
  } else if (button == MouseButton::Right) {
    if (view.zoomedOnce) {
      change = ZoomOut(view);
      view.suppressClick = true;
    }
    pointer.dragX = 0.0f;
  } else {
    // A plain left release clears the flag of an earlier zoom, so that its click can mark.
    view.suppressClick = false;
    pointer.dragX = 0.0f;
  }
  pointer.lastButton = button;
  return change;
}

ScrollBarSettings ConfigureScrollBars(GraphView& view, const Moment& fullStart,
                                      const Moment& fullEnd, const Moment& viewStart,
                                      const Moment& viewEnd, double fullBottom, double fullTop,
                                      double viewBottom, double viewTop) {
  ScrollBarSettings bars;
  const qint64 s =
      std::max<qint64>(MinutesBetween(fullStart, fullEnd) - MinutesBetween(viewStart, viewEnd), 0);
  // The minutes outside the window set the range: 65534 of them give a factor of 0.5 and a maximum
  // of 32767.
  view.hScrollFactor = s > kMaxBarPosition ? kMaxBarPosition / static_cast<double>(s) : 1.0;
  bars.hMaximum = BarInteger(static_cast<double>(s) * view.hScrollFactor);
  // Equal ends mean that s is 0, so this test also prevents a division by zero.
  if (bars.hMaximum != bars.hMinimum) {
    const double offset = static_cast<double>(MinutesBetween(view.fullStart, viewStart));
    bars.hValue =
        std::clamp(BarInteger(offset / static_cast<double>(s) * bars.hMaximum), 0, bars.hMaximum);
  }
  // The base for the next horizontal change; the maximum of 32767 keeps it within 16 bits.
  view.lastHValue = static_cast<qint16>(bars.hValue);
  bars.hLargeChange = std::max(BarInteger(bars.hMaximum / 10.0), 1);

  const double vRange = std::max((fullTop - fullBottom) - (viewTop - viewBottom), 0.0);
  view.vScrollFactor = vRange > kMaxBarPosition ? kMaxBarPosition / vRange : 1.0;
  bars.vMaximum = BarInteger(vRange * view.vScrollFactor);
  if (bars.vMaximum != bars.vMinimum)
    bars.vValue =
        std::clamp(BarInteger((viewBottom - fullBottom) * view.vScrollFactor), 0, bars.vMaximum);
  bars.vLargeChange = std::max(BarInteger(bars.vMaximum / 10.0), 1);
  return bars;
}

ScrollBarSettings ConfigureScrollBars(GraphView& view) {
  const Moment viewEnd = PlusMinutes(view.viewStart, view.viewSpan);
  return ConfigureScrollBars(view, view.fullStart, view.fullEnd, view.viewStart, viewEnd,
                             view.fullBottom, view.fullTop, view.viewBottom, view.viewTop);
}

ViewChange ScrollHorizontally(GraphView& view, int value) {
  if (view.scrollSync) return ViewChange::None;
  const int d = value - view.lastHValue;
  // A change of one is taken as one minute whatever the factor; at a factor of 0.5 a change of 10
  // moves 20 minutes.
  const qint64 minutes =
      (d == 1 || d == -1) ? d : RoundHalfEven(static_cast<double>(d) / view.hScrollFactor);
  view.viewStart = PlusMinutes(view.viewStart, minutes);
  KeepWithinFullExtent(view);
  // Kept even when the window was held at an end, since the next change is counted from the bar's
  // position.
  view.lastHValue = static_cast<qint16>(value);
  return ViewChange::Changed;
}

ViewChange ScrollVertically(GraphView& view, int value) {
  if (view.scrollSync) return ViewChange::None;
  const double r = static_cast<double>(view.viewTop) - view.viewBottom;
  const double factor = view.vScrollFactor > 0.0 ? view.vScrollFactor : 1.0;
  // Unlike the horizontal bar, the value gives the position outright: 5 at factor 1 over a full
  // bottom of -10 puts the bottom at -5.
  double bottom = value / factor + view.fullBottom;
  // The inner maximum keeps the upper limit from falling below the lower one when the window is
  // taller than the full extent, as std::clamp requires.
  bottom = std::clamp<double>(bottom, view.fullBottom,
                              std::max<double>(view.fullBottom, view.fullTop - r));
  view.viewBottom = static_cast<float>(bottom);
  view.viewTop = static_cast<float>(bottom + r);
  return ViewChange::Changed;
}

QString MarkerLogEntry(int number, const QString& timeText, const QString& valueText) {
  const QString n = QString::number(number);
  QString entry;
  entry += GraphTexts::kLogTimePrefix;
  entry += n;
  entry += GraphTexts::kLogNumberSuffix;
  entry += timeText;
  entry += GraphTexts::kLineBreak;
  entry += GraphTexts::kLogValuePrefix;
  entry += n;
  entry += GraphTexts::kLogNumberSuffix;
  entry += valueText;
  entry += GraphTexts::kLineBreak;
  entry += GraphTexts::kLineBreak;
  return entry;
}

ClickOutcome ClickPlot(const GraphView& view, PointerState& pointer,
                       std::vector<RecordSample>& markerList, QString& log, const QString& timeText,
                       const QString& valueText) {
  if (pointer.dragX != 0.0f || view.suppressClick || pointer.lastButton != MouseButton::Left)
    return ClickOutcome::Ignored;
  // Stopping at 255 also keeps the count within its 8 bits.
  if (pointer.markerCount >= kMaxMarkers) return ClickOutcome::LimitReached;
  // Before the first read-out there is no record under the cursor to mark.
  if (!pointer.pointed) return ClickOutcome::Ignored;
  const int n = pointer.markerCount + 1;
  log.prepend(MarkerLogEntry(n, timeText, valueText));
  // Element 0 is a placeholder, so marker n lands at index n: for the third marker the list is
  // brought to 3 elements and the record becomes element 3.
  markerList.resize(static_cast<std::size_t>(n));
  markerList.push_back(pointer.pointedRecord);
  pointer.markerCount = static_cast<quint8>(n);
  pointer.nextColour = static_cast<quint8>((pointer.nextColour + 1) % 7);
  return ClickOutcome::Marked;
}

void DeleteMarkers(PointerState& pointer, std::vector<RecordSample>& markerList, QString& log) {
  log.clear();
  pointer.markerCount = 0;
  pointer.nextColour = 0;
  // One empty record stays at index 0, so that numbering starts at 1 again.
  markerList.assign(1, RecordSample{});
}
