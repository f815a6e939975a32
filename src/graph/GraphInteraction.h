#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/Moment.h"
#include "graph/GraphState.h"
#include "records/RecordsState.h"

// The operator's work on an open graph, as plain functions over the graph's state: the read-out
// under the cursor, zoom in and out, the scroll bars and the markers. The window calls them and
// copies the results onto its controls.

// The moment under the cursor at plot x (minutes from the window's start, a half to even).
Moment CursorMoment(const Moment& viewStart, double x);

// The index of the plotted record nearest to `t` among those of rows[first..last] (newest first)
// that have a finite value, as the curve draws them: the newest record in t's minute, or of the
// two around t the nearer one, a tie going to the older. Absent when every such record lies
// after t.
std::optional<qint32> NearestRecord(const std::vector<RecordSample>& rows, qint32 first,
                                    qint32 last, const Moment& t);

// The read-out of a record: its time and its value with the unit.
struct ReadOut {
  QString time;
  QString value;
};
ReadOut ReadOutOf(const RecordSample& record);

// Whether plot coordinates lie on the visible window.
bool InsidePlot(const GraphView& view, double x, double y);

enum class MouseButton : std::uint8_t { None = 0, Left = 1, Right = 2, Middle = 4 };

// What the window keeps between the mouse events of one opening.
struct PointerState {
  quint8 markerCount = 0;
  quint8 nextColour = 0;
  RecordSample pointedRecord;
  bool pointed = false;  // a record has been read out since the window opened
  float pressX = 0.0f;
  float pressY = 0.0f;
  float dragX = 0.0f;  // 0: no drag pending
  float dragY = 0.0f;
  bool buttonDown = false;
  MouseButton lastButton = MouseButton::None;
};

// Whether the visible window changed, so that the graph is drawn again and the bars follow.
enum class ViewChange { None, Changed };

// A left drag released: zoom into its rectangle when it spans at least one clock minute.
ViewChange ZoomIn(GraphView& view, double pressX, double pressY, double dragX, double dragY);

// Twice the width and height around the window, never beyond the full extent.
ViewChange ZoomOut(GraphView& view);

// The release of a mouse button over the plot: zoom in after a drag, zoom out on the right button
// once a drag has been made in this run, and the flags that decide whether the click that follows
// marks.
ViewChange ReleaseButton(GraphView& view, PointerState& pointer, MouseButton button);

// The settings of both scroll bars. The vertical bar has its highest window at the top: its
// values run from 0 (the bottom of the full extent) to `vMaximum`.
struct ScrollBarSettings {
  int hMinimum = 0;
  int hMaximum = 0;
  int hValue = 0;
  int hLargeChange = 1;
  int vMinimum = 0;
  int vMaximum = 0;
  int vValue = 0;
  int vLargeChange = 1;
};

// The bars for the full extent and the visible window; sets the view's scroll factors and its
// last horizontal value. Either range beyond a 16-bit bar position is scaled into 0 to 32767.
ScrollBarSettings ConfigureScrollBars(GraphView& view, const Moment& fullStart,
                                      const Moment& fullEnd, const Moment& viewStart,
                                      const Moment& viewEnd, double fullBottom, double fullTop,
                                      double viewBottom, double viewTop);

// The same, for the view as it stands.
ScrollBarSettings ConfigureScrollBars(GraphView& view);

// A new value of the horizontal bar: an arrow step moves the window by one minute, any other
// change by the change over the bar's factor. The window stays within the full extent.
ViewChange ScrollHorizontally(GraphView& view, int value);

// A new value of the vertical bar: the window keeps its height.
ViewChange ScrollVertically(GraphView& view, int value);

inline constexpr int kMaxMarkers = 255;

// What a click on the plot did.
enum class ClickOutcome { Ignored, LimitReached, Marked };

// A click on the plot: marks the record last read out, unless the click ends a drag or a zoom,
// when the 255 markers are all set (LimitReached: tell the operator), or when nothing has been
// read out yet. `log` gets the new entry first, from the read-out texts of the marked record.
ClickOutcome ClickPlot(const GraphView& view, PointerState& pointer,
                       std::vector<RecordSample>& markerList, QString& log, const QString& timeText,
                       const QString& valueText);

// The entry of the marked-points log for marker `number`.
QString MarkerLogEntry(int number, const QString& timeText, const QString& valueText);

// Deletes every marker: the log, the counters and the list back to its placeholder.
void DeleteMarkers(PointerState& pointer, std::vector<RecordSample>& markerList, QString& log);
