#include "messages/MessageListBox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

// The lines measured when a text is set: the longest by characters. A wider line among the rest
// widens the box when it is drawn.
constexpr size_t kMeasuredLines = MessageList::kLongestKept;
constexpr QStringView kLineBreak = u"\r\n";
// Lines laid out at a time: an archive of hundreds of thousands of lines is laid out in a few
// turns of the event loop, its first lines shown at once, instead of holding the window for the
// whole list.
constexpr int kLaidOutAtOnce = 50000;

// The space the style leaves on either side of an item's text.
int TextMargin(const QWidget* widget) {
  const QStyle* style = widget ? widget->style() : QApplication::style();
  return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

}  // namespace

MessageLineModel::MessageLineModel(QObject* parent) : QAbstractListModel(parent) {}

void MessageLineModel::SetText(const QString& text, TextAlignment alignment) {
  SetList(MessageList::FromText(text, alignment));
}

void MessageLineModel::SetList(const MessageList& list) {
  beginResetModel();
  list_ = list;
  endResetModel();
}

int MessageLineModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(list_.LineCount());
}

QVariant MessageLineModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return Line(index.row());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(
          (list_.Alignment() == TextAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
          Qt::AlignVCenter));
    default:
      return {};
  }
}

Qt::ItemFlags MessageLineModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QSize MessageLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(textWidth_ + 2 * TextMargin(option.widget),
               std::max(1, option.fontMetrics.lineSpacing()));
}

void MessageLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  QStyleOptionViewItem plain(option);
  // The current line shows by its highlight alone, as in a text box.
  plain.state &= ~QStyle::State_HasFocus;
  QStyledItemDelegate::paint(painter, plain, index);

  const int width =
      int(std::ceil(option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString())));
  if (width > textWidth_) {
    auto* self = const_cast<MessageLineDelegate*>(this);
    self->textWidth_ = width;
    emit self->sizeHintChanged(index);
  }
}

MessageListBox::MessageListBox(QWidget* parent)
    : QListView(parent),
      lines_(new MessageLineModel(this)),
      delegate_(new MessageLineDelegate(this)) {
  setItemDelegate(delegate_);
  setModel(lines_);
  setUniformItemSizes(true);
  setLayoutMode(QListView::Batched);
  setBatchSize(kLaidOutAtOnce);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setTextElideMode(Qt::ElideNone);
  setWordWrap(false);
  setDragEnabled(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  MeasureLines();
}

void MessageListBox::SetText(const QString& text, TextAlignment alignment) {
  SetList(MessageList::FromText(text, alignment));
}

void MessageListBox::SetList(const MessageList& list) {
  lines_->SetList(list);
  MeasureLines();
  doItemsLayout();
  // The first line is current, unselected, so that the keys move from the top as in a text box.
  selectionModel()->setCurrentIndex(lines_->index(0, 0), QItemSelectionModel::NoUpdate);
  scrollToTop();
  horizontalScrollBar()->setValue(0);
}

void MessageListBox::MeasureLines() {
  const QFontMetrics metrics(font());
  int widest = 0;
  for (qsizetype row : lines_->List().LongestLines(kMeasuredLines))
    widest = std::max(widest, metrics.horizontalAdvance(lines_->List().Line(row)));
  delegate_->SetTextWidth(widest);
}

int MessageListBox::TopLine() const {
  return verticalScrollBar()->value();
}

int MessageListBox::VisibleLines() const {
  const int height = std::max(1, QFontMetrics(font()).lineSpacing());
  return std::max(1, viewport()->height() / height);
}

QString MessageListBox::SelectedText() const {
  std::vector<int> rows;
  for (const QItemSelectionRange& range : selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  QString text;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) text += kLineBreak;
    text += lines_->Line(rows[i]);
  }
  return text;
}

void MessageListBox::Copy() const {
  if (!selectionModel()->hasSelection()) return;
  QApplication::clipboard()->setText(SelectedText());
}

void MessageListBox::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Copy) {
    Copy();
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}

void MessageListBox::LayOutTheRest() {
  const int rows = lines_->rowCount();
  if (rows == 0 || !visualRect(lines_->index(rows - 1, 0)).isEmpty()) return;
  setLayoutMode(QListView::SinglePass);
  doItemsLayout();
  setLayoutMode(QListView::Batched);
}

void MessageListBox::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (index.isValid() && visualRect(index).isEmpty()) LayOutTheRest();
  QListView::scrollTo(index, hint);
}

QModelIndex MessageListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // The view's end is the last line laid out.
  if (action == MoveEnd || action == MovePageDown || action == MoveDown) LayOutTheRest();
  return QListView::moveCursor(action, modifiers);
}

void MessageListBox::changeEvent(QEvent* event) {
  QListView::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    MeasureLines();
    doItemsLayout();
  }
}
