#pragma once

#include <QDialog>
#include <QImage>
#include <QPointF>
#include <functional>
#include <vector>

#include "graph/GraphInteraction.h"
#include "graph/GraphRender.h"
#include "graph/GraphReport.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;
struct GraphState;
struct RecordsState;

// One of the axis surfaces: shows its persistent image.
class GraphImageSurface : public QWidget {
  Q_OBJECT
 public:
  explicit GraphImageSurface(QWidget* parent);
  void SetImage(QImage image);
  const QImage& Image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};

// The plot: its persistent image, with the cursor line or the zoom rectangle drawn over it, and
// the mouse reported in plot coordinates.
class GraphPlotSurface : public GraphImageSurface {
  Q_OBJECT
 public:
  struct Handlers {
    std::function<void(MouseButton, QPointF)> press;
    std::function<void(QPointF)> move;
    std::function<void(MouseButton)> release;
    std::function<void()> click;
  };
  GraphPlotSurface(QWidget* parent, Handlers handlers);
  void SetMapping(const PlotMapping& mapping, double pixelRatio);
  // The transient figures, in plot coordinates; drawing one erases the other.
  void ShowCursorLine(double x, double bottom, double top);
  void ShowZoomRectangle(QPointF corner, QPointF other);
  void ClearTransient();
  // A plot point in the widget's coordinates, and back.
  QPointF ToWidget(QPointF plot) const;
  QPointF ToPlot(QPointF widget) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Transient { None, CursorLine, ZoomRectangle };
  Handlers handlers_;
  PlotMapping mapping_;
  double pixelRatio_ = 1.0;
  Transient transient_ = Transient::None;
  QPointF from_;
  QPointF to_;
};

// The graph window, opened modally over the records window once a selection has passed its
// checks and the graph's state has been set for it. Its load empties the marked records.
class GraphFrm : public QDialog {
  Q_OBJECT
 public:
  GraphFrm(const RecordsState& records, GraphState& graph, QWidget* parent = nullptr);

  // Draws the visible window again and sets the scroll bars after it.
  void Redraw();

  const PointerState& Pointer() const { return pointer_; }
  const QString& MarkedPointsLog() const { return log_; }
  GraphPlotSurface* Plot() const { return graphPict_; }
  const GraphPicture& Picture() const { return picture_; }

  // The system's and the point's entry texts the graph was built from, for the marked-points
  // report's header.
  void SetReportTexts(const QString& systemText, const QString& pointText) {
    systemText_ = systemText;
    pointText_ = pointText;
  }
  // The print of `Command1`: the graph picture with `Option1`, the marked points otherwise.
  void PrintChosen();
  // The four surfaces as the graph picture prints them, the legend composed afresh.
  GraphPrintout Printout();
  GraphImageSurface* PrintedGraphDetails() const { return printedGraphDetails_; }

 private:
  GraphSurfaces Surfaces() const;
  GraphLegendSource LegendSource() const;
  void PrintGraph();
  void PrintMarkedPoints();
  void PressPlot(MouseButton button, QPointF at);
  void MovePlot(QPointF at);
  void ReleasePlot(MouseButton button);
  void ClickPlotSurface();
  void DeleteAllMarkers();
  void HorizontalChanged(int value);
  void VerticalChanged(int value);
  void ClearMarkerControls();
  void ShowMarker(int number, const Rgb& colour, double devicePixelX);

  const RecordsState& records_;
  GraphState& graph_;
  PointerState pointer_;
  QString log_;
  GraphPicture picture_;
  double pixelRatio_ = 1.0;

  GraphImageSurface* unitpic_;
  GraphImageSurface* timepic_;
  GraphPlotSurface* graphPict_;
  QScrollBar* hScroll1_;
  QScrollBar* vScroll1_;
  std::vector<QLabel*> label7_;
  std::vector<QWidget*> line2_;
  QLabel* label4_;
  QLabel* label5_;
  QLabel* label8Unit_;
  QLabel* label6Max_;
  QLabel* label6Min_;
  QPlainTextEdit* text1_;
  QPushButton* command2_;
  QRadioButton* option1_;
  QRadioButton* option2_;
  QPushButton* command1_;
  GraphImageSurface* printedGraphDetails_;
  QString systemText_;
  QString pointText_;
};
