#pragma once

#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

#include "data/Colours.h"
#include "print/PageModel.h"

// The graph picture: the graph as the window shows it, its value axis, plot, time axis and a
// small legend, scaled onto one landscape page with its proportions kept. No title bar, no page
// number.

// One of the window's surfaces: its picture and its place in the window, in the window's own
// unit.
struct GraphPrintSurface {
  std::shared_ptr<const PagePicture> picture;
  QRectF geometry;
};

struct GraphPrintout {
  GraphPrintSurface unit;     // Unitpic
  GraphPrintSurface time;     // Timepic
  GraphPrintSurface plot;     // GraphPict
  GraphPrintSurface details;  // PrintedGraphDetails, the legend
};

// A label of the window as the legend takes it: its text and its text colour.
struct GraphLegendLabel {
  QString text;
  Rgb colour{0, 0, 0};
};

// What the legend is composed of: the window's caption, and the unit and limit label pairs, each
// caption label with its text colour.
struct GraphLegendSource {
  QString caption;
  GraphLegendLabel unitCaption;  // Label8 element 0, with element 1's text
  QString unitText;
  GraphLegendLabel maxCaption;  // Label1 element 0, with Label6 element 0's text
  QString maxText;
  GraphLegendLabel minCaption;  // Label1 element 1, with Label6 element 1's text
  QString minText;
};

// The legend's lines in order, each in its colour: the caption in black, an empty line, then the
// unit, upper-limit and lower-limit lines in the colours of their caption labels.
std::vector<GraphLegendLabel> GraphLegendLines(const GraphLegendSource& source);

// The printed area (from the top left of the value axis to the right edge of the time axis and
// the bottom of the legend) and the scale that fits it onto a page of `printable` size.
QRectF GraphPrintedArea(const GraphPrintout& printout);
double GraphPrintScale(const GraphPrintout& printout, SizeMm printable);

// Prints the four surfaces, value axis, time axis, plot and legend in this order, each scaled into
// its place, on one landscape page, and ends the document.
void PrintGraphReport(PageModel& page, const GraphPrintout& printout);

inline constexpr Orientation kGraphPictureOrientation = Orientation::Landscape;
