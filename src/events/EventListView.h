#pragma once

#include <QTableView>
#include <memory>
#include <vector>

class PageMeasure;

// The grid of the event list. A description wider than its column is given as many lines as it
// needs (LabelRowHeight), but a row is measured only when it is about to be seen: when it is drawn,
// when the cursor or a scroll brings it near, and for the last screen of the list, which the scroll
// bar's extent is made of (it counts rows, not pixels). Measuring a year of descriptions up front
// would take longer than reading them.
class EventListView : public QTableView {
  Q_OBJECT
 public:
  // `wrappedColumn` is the column whose text sets a row's height.
  explicit EventListView(int wrappedColumn, QWidget* parent = nullptr);
  ~EventListView() override;

  void setModel(QAbstractItemModel* model) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void updateGeometries() override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void changeEvent(QEvent* event) override;

 private:
  // Every row measured afresh: a new list, another font or column width.
  void ForgetHeights();
  // Measures the rows from `row` on, one `step` (+1 or -1) at a time, until they fill `height`
  // pixels or the list ends.
  void SizeRun(int row, int step, int height);
  void SizeRow(int row);
  double TextWidth() const;

  int wrappedColumn_;
  std::vector<bool> sized_;
  // The rows given more than the default height, to be put back when every row is measured again.
  std::vector<int> tall_;
  std::unique_ptr<PageMeasure> measure_;
};
