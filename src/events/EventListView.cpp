#include "events/EventListView.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include "print/RowHeights.h"

namespace {

// Room around a cell's text, beyond the font's own height.
constexpr int kRowPadding = 4;

// Widths in the grid's font. A description that clearly fits its column is told apart by the sum
// of its characters' advances, each measured once: shaping every description seen would cost more
// than drawing it. Near the column's width, and for characters outside the Latin and Greek blocks,
// the text is measured whole, so the rule always sees the real width where it decides anything.
// Kerning only narrows these scripts, so the sum never says "fits" of a text that does not.
class GridMeasure : public PageMeasure {
 public:
  GridMeasure(const QFont& font, double columnWidth)
      : metrics_(font), sureFit_(columnWidth * kSureFitShare), advances_(kCachedChars, -1.0) {}
  double TextWidth(QStringView text) const override {
    double sum = 0;
    for (const QChar c : text) {
      const char16_t u = c.unicode();
      if (u >= kCachedChars) return metrics_.horizontalAdvance(text.toString());
      double& advance = advances_[u];
      if (advance < 0) advance = metrics_.horizontalAdvance(c);
      sum += advance;
      if (sum >= sureFit_) return metrics_.horizontalAdvance(text.toString());
    }
    return sum;
  }
  double TextHeight(QStringView) const override { return metrics_.lineSpacing(); }

 private:
  static constexpr double kSureFitShare = 0.9;
  static constexpr char16_t kCachedChars = 0x0400;  // Latin, Greek and the signs between
  QFontMetricsF metrics_;
  double sureFit_;
  mutable std::vector<double> advances_;
};

}  // namespace

EventListView::EventListView(int wrappedColumn, QWidget* parent)
    : QTableView(parent), wrappedColumn_(wrappedColumn) {
  // The scroll bar counts rows: its extent then depends on the last rows' heights alone, never on
  // rows nobody has looked at.
  setVerticalScrollMode(ScrollPerItem);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical) {
    if (logical == wrappedColumn_) ForgetHeights();
  });
}

EventListView::~EventListView() = default;

void EventListView::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  if (model == nullptr) return;
  connect(model, &QAbstractItemModel::modelReset, this, &EventListView::ForgetHeights);
  connect(model, &QAbstractItemModel::rowsInserted, this, &EventListView::ForgetHeights);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &EventListView::ForgetHeights);
  connect(model, &QAbstractItemModel::layoutChanged, this, &EventListView::ForgetHeights);
  ForgetHeights();
}

void EventListView::ForgetHeights() {
  QHeaderView* rows = verticalHeader();
  const int count = model() ? model()->rowCount(rootIndex()) : 0;
  // A header may keep its sizes over a reset of the same length.
  for (const int r : tall_)
    if (r < rows->count()) rows->resizeSection(r, rows->defaultSectionSize());
  tall_.clear();
  sized_.assign(size_t(count), false);
  measure_.reset();
  if (count == 0) return;
  // The first and the last screen are measured now: what is seen first and what the scroll bar's
  // range is made of.
  const int height = viewport()->height();
  SizeRun(std::max(0, rowAt(0)), 1, height);
  SizeRun(count - 1, -1, height);
}

double EventListView::TextWidth() const {
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  return columnWidth(wrappedColumn_) - 2 * margin;
}

void EventListView::SizeRow(int row) {
  if (row < 0 || size_t(row) >= sized_.size() || sized_[size_t(row)]) return;
  sized_[size_t(row)] = true;
  const double width = TextWidth();
  if (!measure_) measure_ = std::make_unique<GridMeasure>(font(), width);
  const QString text = model()->index(row, wrappedColumn_, rootIndex()).data().toString();
  if (const std::optional<int> height = LabelRowHeight(*measure_, text, width)) {
    verticalHeader()->resizeSection(row, *height + kRowPadding);
    tall_.push_back(row);
  }
}

void EventListView::SizeRun(int row, int step, int height) {
  QHeaderView* rows = verticalHeader();
  // Resized while the header does not draw: each resize then costs nothing beyond itself.
  const bool drawing = rows->updatesEnabled();
  rows->setUpdatesEnabled(false);
  const int count = int(sized_.size());
  // At least one row, so that a view not yet laid out still measures the row it shows first.
  for (int filled = 0, r = row; r >= 0 && r < count && (filled < height || r == row); r += step) {
    SizeRow(r);
    filled += rows->sectionSize(r);
  }
  rows->setUpdatesEnabled(drawing);
}

void EventListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // Wherever the row is to go, the rows of a screen on either side of it may come into view.
  if (index.isValid()) {
    const int height = viewport()->height();
    SizeRun(index.row(), -1, height);
    SizeRun(index.row(), 1, height);
  }
  QTableView::scrollTo(index, hint);
}

void EventListView::paintEvent(QPaintEvent* event) {
  const int top = rowAt(0);
  if (top >= 0) SizeRun(top, 1, viewport()->height());
  QTableView::paintEvent(event);
}

void EventListView::updateGeometries() {
  if (!sized_.empty()) SizeRun(int(sized_.size()) - 1, -1, viewport()->height());
  QTableView::updateGeometries();
}

QModelIndex EventListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  // A page up or down is counted in the heights of the rows it passes.
  const QModelIndex current = currentIndex();
  if (current.isValid() && (cursorAction == MovePageDown || cursorAction == MovePageUp))
    SizeRun(current.row(), cursorAction == MovePageDown ? 1 : -1,
            2 * viewport()->height() + rowHeight(current.row()));
  return QTableView::moveCursor(cursorAction, modifiers);
}

void EventListView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) ForgetHeights();
}
