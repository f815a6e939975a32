/*
 * Shows a graph of records in a modal dialog where the operator can point, zoom, scroll, mark and
 * print. Redraw is the centre: it renders graph_.view into picture_, paints the three visible
 * surfaces from it, and rebuilds the marker widgets and the scroll bars. GraphPlotSurface turns
 * mouse positions into plot coordinates and hands them to the dialog; when that changes the view,
 * Redraw runs again. The constructor draws nothing, so the view has to be filled and Redraw run
 * before there is a picture to work on.
 */
#include "graph/GraphFrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/AccessKeys.h"
#include "app/AppTexts.h"
#include "app/ErrorReporting.h"
#include "app/MessageBoxes.h"
#include "app/ScreenFit.h"
#include "app/WidgetColours.h"
#include "graph/GraphPainting.h"
#include "graph/GraphReport.h"
#include "graph/GraphState.h"
#include "graph/GraphTexts.h"
#include "graph/MarkedPointsReport.h"
#include "print/PrinterDevice.h"
#include "print/ReportRun.h"
#include "records/RecordsState.h"

namespace {

// The layout of the drawing surfaces, in pixels of the window. The value axis reaches below the
// plot and the time axis beyond its right end, so that the labels at the ends are not cut.
constexpr int kPlotWidth = 1000;
constexpr int kPlotHeight = 480;
constexpr int kUnitWidth = 64;
constexpr int kUnitExtraHeight = 20;
// Wider than kBarThickness (24 against 16), so the vertical bar to the right of the plot still
// fits inside the canvas.
constexpr int kTimeExtraWidth = 24;
constexpr int kTimeHeight = 150;
constexpr int kBarThickness = 16;
constexpr int kTop = 8;
// The legend surface of the graph picture, below the time axis, never shown.
constexpr int kLegendHeight = 110;
constexpr int kMarkerLabelWidth = 26;
constexpr int kMarkerLabelHeight = 16;

MouseButton ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return MouseButton::None;
  }
}

QLabel* NamedLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

// Turns a widget size into device pixels, so that the images are rendered at the screen's own
// resolution: 1000 by 480 at a ratio of 1.5 gives 1500 by 720.
QSize DeviceSize(QSize logical, double ratio) {
  return QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

// Text that reads well on every marker colour: all seven are dark.
constexpr Rgb kMarkerTextColour{255, 255, 255};

}  // namespace

// The attribute tells Qt not to clear the widget before painting, so paintEvent has to cover every
// pixel itself; its white fill does so even while there is no image.
GraphImageSurface::GraphImageSurface(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphImageSurface::SetImage(QImage image) {
  image_ = std::move(image);
  update();
}

void GraphImageSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!image_.isNull()) painter.drawImage(QPointF(0, 0), image_);
}

GraphPlotSurface::GraphPlotSurface(QWidget* parent, Handlers handlers)
    : GraphImageSurface(parent), handlers_(std::move(handlers)) {
  // Without tracking, Qt reports moves only while a button is held, and the read-out and cursor
  // line would not follow a free pointer.
  setMouseTracking(true);
  // A click on the plot takes the focus from the buttons, so that Enter never reaches them.
  setFocusPolicy(Qt::ClickFocus);
}

// Has to be called with each new picture, since both conversions below rest on it. A ratio of zero
// or less becomes 1.0, because ToWidget divides by it.
void GraphPlotSurface::SetMapping(const PlotMapping& mapping, double pixelRatio) {
  mapping_ = mapping;
  pixelRatio_ = pixelRatio > 0 ? pixelRatio : 1.0;
}

// The mapping works in device pixels, the painter and the mouse events in logical ones. A point
// the mapping puts at pixel 300 is therefore at 200 in the widget when the ratio is 1.5.
QPointF GraphPlotSurface::ToWidget(QPointF plot) const {
  return QPointF(mapping_.ToPixelX(plot.x()) / pixelRatio_,
                 mapping_.ToPixelY(plot.y()) / pixelRatio_);
}

QPointF GraphPlotSurface::ToPlot(QPointF widget) const {
  return QPointF(mapping_.ToPlotX(widget.x() * pixelRatio_),
                 mapping_.ToPlotY(widget.y() * pixelRatio_));
}

// The ends are kept in plot coordinates and converted when painting. The surface holds one
// transient at a time, so a cursor line replaces a zoom rectangle and the other way round.
void GraphPlotSurface::ShowCursorLine(double x, double bottom, double top) {
  transient_ = Transient::CursorLine;
  from_ = QPointF(x, bottom);
  to_ = QPointF(x, top);
  update();
}

void GraphPlotSurface::ShowZoomRectangle(QPointF corner, QPointF other) {
  transient_ = Transient::ZoomRectangle;
  from_ = corner;
  to_ = other;
  update();
}

void GraphPlotSurface::ClearTransient() {
  transient_ = Transient::None;
  update();
}

void GraphPlotSurface::paintEvent(QPaintEvent* event) {
  // The finished image goes down first and the transient over it, so following the cursor needs no
  // new rendering of the graph.
  GraphImageSurface::paintEvent(event);
  if (transient_ == Transient::None) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(ToQColor(kGraphForeground), 0));
  if (transient_ == Transient::CursorLine) {
    painter.drawLine(ToWidget(from_), ToWidget(to_));
  } else {
    painter.setBrush(Qt::NoBrush);
    // A drag to the left or upwards gives a negative width or height, which normalized() turns
    // round.
    painter.drawRect(QRectF(ToWidget(from_), ToWidget(to_)).normalized());
  }
}

void GraphPlotSurface::mousePressEvent(QMouseEvent* event) {
  if (handlers_.press) handlers_.press(ButtonOf(event->button()), ToPlot(event->position()));
}

void GraphPlotSurface::mouseMoveEvent(QMouseEvent* event) {
  if (handlers_.move) handlers_.move(ToPlot(event->position()));
}

void GraphPlotSurface::mouseReleaseEvent(QMouseEvent* event) {
  const MouseButton button = ButtonOf(event->button());
  // The release handler runs before the click handler, so ClickPlotSurface meets the pointer state
  // as ReleaseButton has left it, and a view that may just have been redrawn.
  if (handlers_.release) handlers_.release(button);
  // The click follows the release of a left press over the plot.
  if (button == MouseButton::Left && rect().contains(event->position().toPoint()) &&
      handlers_.click)
    handlers_.click();
}

GraphFrm::GraphFrm(const RecordsState& records, GraphState& graph, QWidget* parent)
    : QDialog(parent), records_(records), graph_(graph) {
  setObjectName(QStringLiteral("GraphFrm"));
  setModal(true);
  // Read once, so that the image sizes and the coordinate conversions agree on one value.
  pixelRatio_ = devicePixelRatioF();

  auto* canvas = new QWidget(this);
  canvas->setFixedSize(kUnitWidth + kPlotWidth + kTimeExtraWidth,
                       kTop + kPlotHeight + kBarThickness + kTimeHeight);
  unitpic_ = new GraphImageSurface(canvas);
  unitpic_->setObjectName(QStringLiteral("Unitpic"));
  unitpic_->setGeometry(0, kTop, kUnitWidth, kPlotHeight + kUnitExtraHeight);
  graphPict_ = new GraphPlotSurface(
      canvas, {[this](MouseButton b, QPointF at) { PressPlot(b, at); },
               [this](QPointF at) { MovePlot(at); }, [this](MouseButton b) { ReleasePlot(b); },
               [this]() { ClickPlotSurface(); }});
  graphPict_->setObjectName(QStringLiteral("GraphPict"));
  graphPict_->setGeometry(kUnitWidth, kTop, kPlotWidth, kPlotHeight);
  vScroll1_ = new QScrollBar(Qt::Vertical, canvas);
  vScroll1_->setObjectName(QStringLiteral("VScroll1"));
  vScroll1_->setGeometry(kUnitWidth + kPlotWidth, kTop, kBarThickness, kPlotHeight);
  // The highest window at the top of the bar.
  vScroll1_->setInvertedAppearance(true);
  vScroll1_->setInvertedControls(false);
  hScroll1_ = new QScrollBar(Qt::Horizontal, canvas);
  hScroll1_->setObjectName(QStringLiteral("HScroll1"));
  hScroll1_->setGeometry(kUnitWidth, kTop + kPlotHeight, kPlotWidth, kBarThickness);
  // Only a settled value moves the window, not every step of a dragged thumb.
  hScroll1_->setTracking(false);
  vScroll1_->setTracking(false);
  timepic_ = new GraphImageSurface(canvas);
  timepic_->setObjectName(QStringLiteral("Timepic"));
  timepic_->setGeometry(kUnitWidth, kTop + kPlotHeight + kBarThickness,
                        kPlotWidth + kTimeExtraWidth, kTimeHeight);
  unitpic_->lower();

  // Marker element 0 exists from the start, hidden.
  label7_.push_back(NamedLabel(QStringLiteral("Label7_0"), QString(), graphPict_));
  // label7_ and line2_ grow and shrink in step: the same index holds the label and the line of one
  // marker.
  line2_.push_back(new QWidget(graphPict_));
  line2_[0]->setObjectName(QStringLiteral("Line2_0"));
  label7_[0]->hide();
  line2_[0]->hide();

  auto* side = new QWidget(this);
  auto* sideLayout = new QVBoxLayout(side);
  // Adds a caption with a sunken value field below it and returns the value label. The caption
  // goes into no member, so its object name serves to find it again: the limit colours below and
  // LegendSource depend on these names.
  const auto pair = [&](const QString& name, QStringView caption, const QString& valueName) {
    sideLayout->addWidget(NamedLabel(name, caption.toString(), side));
    QLabel* value = NamedLabel(valueName, QString(), side);
    value->setFrameShape(QFrame::Panel);
    value->setFrameShadow(QFrame::Sunken);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sideLayout->addWidget(value);
    return value;
  };
  label4_ =
      pair(QStringLiteral("Label2"), GraphTexts::kPointTimeCaption, QStringLiteral("Label4_0"));
  label5_ =
      pair(QStringLiteral("Label3"), GraphTexts::kPointValueCaption, QStringLiteral("Label5_0"));
  label8Unit_ =
      pair(QStringLiteral("Label8_0"), GraphTexts::kUnitCaption, QStringLiteral("Label8_1"));
  label6Max_ =
      pair(QStringLiteral("Label1_0"), GraphTexts::kMaxLimitCaption, QStringLiteral("Label6_0"));
  label6Min_ =
      pair(QStringLiteral("Label1_1"), GraphTexts::kMinLimitCaption, QStringLiteral("Label6_1"));
  text1_ = new QPlainTextEdit(side);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setReadOnly(true);
  sideLayout->addWidget(text1_, 1);
  command2_ = new QPushButton(WithAccessKey(GraphTexts::kDeleteMarkersCaption, u'Δ'), side);
  command2_->setObjectName(QStringLiteral("Command2"));
  sideLayout->addWidget(command2_);
  auto* printFrame = new QGroupBox(side);
  auto* printLayout = new QVBoxLayout(printFrame);
  option1_ = new QRadioButton(WithAccessKey(GraphTexts::kGraphOptionCaption, u'Γ'), printFrame);
  option1_->setObjectName(QStringLiteral("Option1"));
  option1_->setChecked(true);
  option2_ = new QRadioButton(WithAccessKey(GraphTexts::kMarkedOptionCaption, u'Μ'), printFrame);
  option2_->setObjectName(QStringLiteral("Option2"));
  command1_ = new QPushButton(WithAccessKey(GraphTexts::kPrintCaption, u'Ε'), printFrame);
  command1_->setObjectName(QStringLiteral("Command1"));
  printLayout->addWidget(option1_);
  printLayout->addWidget(option2_);
  printLayout->addWidget(command1_);
  // The buttons are pressed with the mouse while the operator works on the plot; they neither
  // take the focus from it nor answer Enter as the dialog's default: one Enter too many after a
  // message would delete every marker or start a print.
  for (QPushButton* button : {command2_, command1_}) {
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoDefault(false);
  }
  sideLayout->addWidget(printFrame);
  // The key prints what the options choose, as the button does; Escape closes the dialog.
  auto* printKey = new QShortcut(QKeySequence::Print, this);
  printKey->setObjectName(QStringLiteral("PrintKey"));
  connect(printKey, &QShortcut::activated, command1_, &QPushButton::click);
  // The surface the legend of the graph picture is composed on, below the time axis; never
  // shown, it keeps the legend last composed as its picture.
  printedGraphDetails_ = new GraphImageSurface(canvas);
  printedGraphDetails_->setObjectName(QStringLiteral("PrintedGraphDetails"));
  // The top is 8 + 480 + 16 + 150 = 654, exactly the height of the canvas. The geometry matters
  // although the widget stays hidden: Printout sizes the legend image by it and passes the
  // rectangle on to the report.
  printedGraphDetails_->setGeometry(0, kTop + kPlotHeight + kBarThickness + kTimeHeight,
                                    kUnitWidth + kPlotWidth + kTimeExtraWidth, kLegendHeight);
  printedGraphDetails_->hide();
  // The limit captions in the colours of their lines, as the legend of the picture prints them.
  SetTextColour(findChild<QLabel*>(QStringLiteral("Label1_0")), kMaxLimitColour);
  SetTextColour(findChild<QLabel*>(QStringLiteral("Label1_1")), kMinLimitColour);
  side->setFixedWidth(300);

  // The plot keeps its size: on a small screen the window scrolls over it.
  auto* content = new QWidget;
  auto* layout = new QHBoxLayout(content);
  layout->addWidget(canvas);
  layout->addWidget(side);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(ScrollingArea(content, this));
  // The whole plot where the screen has room for it (a window left to size itself takes at most
  // two thirds of the screen).
  resize(sizeHint());
  KeepWithinScreen(this);

  connect(command2_, &QPushButton::clicked, this, &GraphFrm::DeleteAllMarkers);
  connect(command1_, &QPushButton::clicked, this, &GraphFrm::PrintChosen);
  connect(hScroll1_, &QScrollBar::valueChanged, this, &GraphFrm::HorizontalChanged);
  connect(vScroll1_, &QScrollBar::valueChanged, this, &GraphFrm::VerticalChanged);

  // The load: no markers yet.
  graph_.markerList.assign(1, RecordSample{});
  // Reset together with the marker list, since clicks and deletions work on both. The list starts
  // with one default entry, so a list that is not empty does not mean there are markers;
  // PrintMarkedPoints asks HasMarkedPoints instead.
  pointer_ = PointerState{};
}

// The radio buttons share a parent and so exclude each other, and the first is checked at the
// start, so the else can only mean the marked points.
void GraphFrm::PrintChosen() {
  if (option1_->isChecked())
    PrintGraph();
  else
    PrintMarkedPoints();
}

// Reads the texts and colours from the widgets themselves, so the printed legend follows what the
// window shows. A name that finds no label gives an empty entry instead of a null access.
GraphLegendSource GraphFrm::LegendSource() const {
  const auto label = [this](const char* name) {
    const QLabel* found = findChild<QLabel*>(QString::fromLatin1(name));
    if (!found) return GraphLegendLabel{};
    const QColor colour = found->palette().color(found->foregroundRole());
    return GraphLegendLabel{found->text(), Rgb{colour.red(), colour.green(), colour.blue()}};
  };
  GraphLegendSource source;
  source.caption = windowTitle();
  source.unitCaption = label("Label8_0");
  source.unitText = label8Unit_->text();
  source.maxCaption = label("Label1_0");
  source.maxText = label6Max_->text();
  source.minCaption = label("Label1_1");
  source.minText = label6Min_->text();
  return source;
}

// Composes the legend first, because the lambda below takes the image each surface holds at that
// moment. It takes the stored images, not the look of the widgets, so the cursor line and zoom
// rectangle that paintEvent adds stay out of the print. The images are in device pixels, the
// rectangles in logical pixels of the canvas.
GraphPrintout GraphFrm::Printout() {
  printedGraphDetails_->SetImage(
      PaintLegendImage(DeviceSize(printedGraphDetails_->size(), pixelRatio_), pixelRatio_,
                       GraphLegendLines(LegendSource())));
  const auto surface = [](const GraphImageSurface* widget) {
    return GraphPrintSurface{std::make_shared<ImagePicture>(widget->objectName(), widget->Image()),
                             QRectF(widget->geometry())};
  };
  return GraphPrintout{surface(unitpic_), surface(timepic_), surface(graphPict_),
                       surface(printedGraphDetails_)};
}

void GraphFrm::PrintGraph() {
  // Taken once before the report runs, so that its pages come from one fixed set of pictures. The
  // lambdas hold it by reference, so it has to outlive RunReport.
  const GraphPrintout printout = Printout();
  GuardOperatorAction(this, AppTitle(), [&] {
    RunReport(this, kGraphPictureOrientation, AppTitle(),
              [&](PageModel& page) { PrintGraphReport(page, printout); });
  });
}

void GraphFrm::PrintMarkedPoints() {
  // Asked before the report starts, so that an operator without marks gets a message and not an
  // empty report.
  if (!HasMarkedPoints(graph_.markerList)) {
    ShowMessage(this, QMessageBox::Information, AppTitle(),
                GraphTexts::kNoMarkedPointsText.toString());
    return;
  }
  GuardOperatorAction(this, AppTitle(), [&] {
    RunReport(this, kMarkedPointsOrientation, AppTitle(), [&](PageModel& page) {
      PrintMarkedPointsReport(page, systemText_, pointText_, graph_.markerList);
    });
  });
}

// Redraw uses these sizes both for rendering and for painting; with different ones the mapping
// would not fit the images.
GraphSurfaces GraphFrm::Surfaces() const {
  GraphSurfaces surfaces;
  surfaces.pixelRatio = pixelRatio_;
  surfaces.plot = DeviceSize(graphPict_->size(), pixelRatio_);
  surfaces.unit = DeviceSize(unitpic_->size(), pixelRatio_);
  surfaces.time = DeviceSize(timepic_->size(), pixelRatio_);
  return surfaces;
}

// The mapping is replaced in the same pass as the image, since a mouse position read through an
// old mapping would point at the wrong moment and value.
void GraphFrm::Redraw() {
  const GraphSurfaces surfaces = Surfaces();
  picture_ = RenderGraph(graph_.view, records_.recordRows, records_.minLimitText,
                         records_.maxLimitText, graph_.markerList, surfaces);
  label8Unit_->setText(picture_.unitText);
  // The read-out belonged to the cursor's place in the old picture, and the next move fills it
  // again. pointer_.pointedRecord stays, so a click before that still has its record.
  label4_->clear();
  label5_->clear();
  // A limit for which the picture has no label leaves the text already in its field.
  if (picture_.maxLimitLabel) label6Max_->setText(*picture_.maxLimitLabel);
  if (picture_.minLimitLabel) label6Min_->setText(*picture_.minLimitLabel);

  graphPict_->SetMapping(picture_.mapping, pixelRatio_);
  // A line or rectangle kept in plot coordinates would otherwise reappear through the new mapping
  // at another place.
  graphPict_->ClearTransient();
  graphPict_->SetImage(PaintSurfaceImage(surfaces.plot, pixelRatio_, picture_.plot, &picture_.curve,
                                         picture_.curveColour));
  unitpic_->SetImage(PaintSurfaceImage(surfaces.unit, pixelRatio_, picture_.unit));
  timepic_->SetImage(PaintSurfaceImage(surfaces.time, pixelRatio_, picture_.time));

  // The marker widgets are built anew, because their pixel positions depend on the visible window;
  // picture_.markers says which are shown and where.
  ClearMarkerControls();
  for (const MarkerPlacement& marker : picture_.markers)
    ShowMarker(marker.number, marker.colour, marker.x);

  // setRange and setValue can emit valueChanged at once, which runs HorizontalChanged or
  // VerticalChanged inside this Redraw. The flag marks that time in the view both handlers pass
  // on, and has to come down again before the operator scrolls.
  graph_.view.scrollSync = true;
  const ScrollBarSettings bars = ConfigureScrollBars(graph_.view);
  // The range goes before the value, because Qt clamps a value to the range in force; set first, a
  // new value could be cut to the old range.
  hScroll1_->setRange(bars.hMinimum, bars.hMaximum);
  hScroll1_->setSingleStep(1);
  hScroll1_->setPageStep(bars.hLargeChange);
  hScroll1_->setValue(bars.hValue);
  vScroll1_->setRange(bars.vMinimum, bars.vMaximum);
  vScroll1_->setSingleStep(1);
  vScroll1_->setPageStep(bars.vLargeChange);
  vScroll1_->setValue(bars.vValue);
  graph_.view.scrollSync = false;
}

// Leaves the pair at index 0 alive but hidden, which is the state ShowMarker takes for "no marker
// yet". Deleting a child widget also removes it from graphPict_, so it is not deleted a second
// time.
void GraphFrm::ClearMarkerControls() {
  for (std::size_t i = 1; i < label7_.size(); ++i) {
    delete label7_[i];
    delete line2_[i];
  }
  label7_.resize(1);
  line2_.resize(1);
  label7_[0]->hide();
  line2_[0]->hide();
}

// The first marker shown takes the pair at index 0 and each further one appends a pair, so the
// second is named Label7_1. The index is thus not the marker's number, which is only the label's
// text.
void GraphFrm::ShowMarker(int number, const Rgb& colour, double devicePixelX) {
  // isHidden() and not isVisible(): children of a dialog not yet on screen are never visible, so
  // with isVisible() every marker drawn before the first show would take index 0 again.
  if (!label7_[0]->isHidden()) {
    const QString index = QString::number(label7_.size());
    label7_.push_back(NamedLabel(QStringLiteral("Label7_") + index, QString(), graphPict_));
    line2_.push_back(new QWidget(graphPict_));
    line2_.back()->setObjectName(QStringLiteral("Line2_") + index);
  }
  QLabel* label = label7_.back();
  QWidget* line = line2_.back();
  // Back from device to logical pixels: 750 at a ratio of 1.5 gives 500.
  const int x = qRound(devicePixelX / pixelRatio_);
  line->setGeometry(x, 0, 1, graphPict_->height());
  SetBackground(line, colour);
  line->show();
  label->setText(QString::number(number));
  label->setAlignment(Qt::AlignCenter);
  SetBackground(label, colour);
  SetTextColour(label, kMarkerTextColour);
  label->setGeometry(x, 0, kMarkerLabelWidth, kMarkerLabelHeight);
  label->show();
  // Label and line share their left edge, so the label is raised to lie over the line. A marker
  // shown later covers this one where they overlap.
  label->raise();
}

// The button is not looked at here; ReleasePlot passes it on when it comes up. The point is kept
// in plot coordinates: minutes from viewStart across, the value upwards.
void GraphFrm::PressPlot(MouseButton, QPointF at) {
  pointer_.buttonDown = true;
  pointer_.pressX = static_cast<float>(at.x());
  pointer_.pressY = static_cast<float>(at.y());
}

void GraphFrm::MovePlot(QPointF at) {
  const GraphView& view = graph_.view;
  // Qt goes on sending moves from outside the widget while a button is held. They are dropped
  // here, so a drag keeps its last position inside the plot.
  if (!InsidePlot(view, at.x(), at.y())) return;
  graphPict_->ShowCursorLine(at.x(), view.viewBottom, view.viewTop);
  const Moment t = CursorMoment(view.viewStart, at.x());
  // Searches only the plotted index range. When nothing is found, the record pointed at before and
  // its read-out stay. The record is copied, so a later click does not depend on the index.
  if (const auto index = NearestRecord(records_.recordRows, view.firstIndex, view.lastIndex, t)) {
    pointer_.pointedRecord = records_.recordRows[static_cast<std::size_t>(*index)];
    pointer_.pointed = true;
    const ReadOut readOut = ReadOutOf(pointer_.pointedRecord);
    label4_->setText(readOut.time);
    label5_->setText(readOut.value);
  }
  // Replaces the cursor line set above for as long as a button is down.
  if (pointer_.buttonDown) {
    pointer_.dragX = static_cast<float>(at.x());
    pointer_.dragY = static_cast<float>(at.y());
    graphPict_->ShowZoomRectangle(QPointF(pointer_.pressX, pointer_.pressY), at);
  }
}

// ReleaseButton works out the new window from the stored press and drag points; an unchanged view
// costs no redraw.
void GraphFrm::ReleasePlot(MouseButton button) {
  if (ReleaseButton(graph_.view, pointer_, button) == ViewChange::Changed) Redraw();
}

// Marks the record last pointed at, not the exact place of the cursor. ClickPlot updates the
// marker list and the log, and the new marker is then added alone, without a Redraw, so the
// read-out and the other markers stay as they are.
void GraphFrm::ClickPlotSurface() {
  // The log tells the marked record's own read-out, also when a redraw has emptied the labels
  // since the cursor last moved.
  const ReadOut readOut = ReadOutOf(pointer_.pointedRecord);
  const ClickOutcome outcome =
      ClickPlot(graph_.view, pointer_, graph_.markerList, log_, readOut.time, readOut.value);
  if (outcome == ClickOutcome::LimitReached) {
    ShowMessage(this, QMessageBox::NoIcon, GraphTexts::kMarkerLimitTitle.toString(),
                GraphTexts::kMarkerLimitText.toString());
    return;
  }
  if (outcome != ClickOutcome::Marked) return;
  // Works on a copy, so log_ itself keeps its CR LF line ends and only the text shown has plain
  // line feeds.
  text1_->setPlainText(QString(log_).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  const int n = pointer_.markerCount;
  // Plot x counts minutes from viewStart, so a record 90 minutes into the window lies at x = 90.
  // ToPixelX makes device pixels of that, which is what ShowMarker expects.
  const qint64 minutes = MinutesBetween(graph_.view.viewStart, pointer_.pointedRecord.moment);
  ShowMarker(n, MarkerColour(n), picture_.mapping.ToPixelX(static_cast<double>(minutes)));
}

// The list has to be cleared along with the widgets, or the next Redraw would bring the markers
// back. Nothing is rendered again, since the marker widgets lie over the image.
void GraphFrm::DeleteAllMarkers() {
  DeleteMarkers(pointer_, graph_.markerList, log_);
  text1_->clear();
  ClearMarkerControls();
}

// Runs for the operator's scrolling and also when Redraw sets the bars. Redrawing only on a
// changed view is what keeps Redraw and this handler from calling each other without end.
void GraphFrm::HorizontalChanged(int value) {
  if (ScrollHorizontally(graph_.view, value) == ViewChange::Changed) Redraw();
}

void GraphFrm::VerticalChanged(int value) {
  if (ScrollVertically(graph_.view, value) == ViewChange::Changed) Redraw();
}
