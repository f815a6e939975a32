#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QString>
#include <QStyledItemDelegate>
#include <vector>

#include "messages/MessageList.h"

// The lines of a message list, one row each: an archive runs to millions of lines, so a line's
// string is made only when it is drawn or read. The alignment of the list is every line's
// alignment.
class MessageLineModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit MessageLineModel(QObject* parent = nullptr);

  // Lines separated by CR LF (a lone LF or CR also ends a line); text after the last break is a
  // line of its own, empty when the text ends with a break.
  void SetText(const QString& text, TextAlignment alignment);
  void SetList(const MessageList& list);
  const MessageList& List() const { return list_; }
  QString Text() const { return list_.Text(); }
  TextAlignment Alignment() const { return list_.Alignment(); }
  QString Line(int row) const { return list_.Line(row); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  MessageList list_;
};

// Draws a line as plain text: no focus frame around the current line, and every line as high as
// the font and as wide as the widest line known, so that the view can take one size for all.
class MessageLineDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void SetTextWidth(int width) { textWidth_ = width; }
  int TextWidth() const { return textWidth_; }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  int textWidth_ = 0;
};

// The read-only multi-line text box of the message lists, as a list of its lines: assistive
// technology reads every line through the view's accessible children. The vertical scroll bar is
// always there, the horizontal one when a line is wider than the box. The arrow and page keys move
// through the lines; whole lines are selected with the mouse, Shift and Ctrl+A, and Ctrl+C copies
// them.
class MessageListBox : public QListView {
  Q_OBJECT
 public:
  explicit MessageListBox(QWidget* parent = nullptr);

  // The whole text or list at once; the box shows it from its first line, with no selection.
  void SetText(const QString& text, TextAlignment alignment);
  void SetList(const MessageList& list);
  QString Text() const { return lines_->Text(); }
  TextAlignment Alignment() const { return lines_->Alignment(); }
  const MessageLineModel* Lines() const { return lines_; }

  int LineCount() const { return lines_->rowCount(); }
  QString Line(int index) const { return lines_->Line(index); }
  // The first line in view.
  int TopLine() const;
  // How many whole lines the box shows at its present height.
  int VisibleLines() const;

  // The selected lines in text order joined with CR LF; empty without a selection.
  QString SelectedText() const;
  void Copy() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  // A line not laid out yet (a jump to the end just after a long list came) lays out the rest
  // first, so that the view can go there.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

 private:
  // The width of the widest of the longest lines; a wider line widens it when it is drawn.
  void MeasureLines();
  // Lays out at once the lines the batches have not reached yet.
  void LayOutTheRest();

  MessageLineModel* lines_;
  MessageLineDelegate* delegate_;
};
