#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <utility>
#include <vector>

#include "messages/MessageList.h"

class QTextLayout;

// The read-only multi-line text box of the message lists. An archive runs to hundreds of
// thousands of lines, which a text document takes seconds to take in; this box keeps the text as
// it is given, finds its line starts once and lays out only the lines in view. The vertical
// scroll bar is always there, the horizontal one when a line is wider than the box. The operator
// can select with the mouse or select all (Ctrl+A) and copy (Ctrl+C).
class MessageTextBox : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit MessageTextBox(QWidget* parent = nullptr);

  // The whole text at once, lines separated by CR LF (a lone LF or CR also ends a line); the box
  // shows it from its first line, with no selection.
  void SetText(const QString& text, TextAlignment alignment);
  const QString& Text() const { return text_; }
  TextAlignment Alignment() const { return alignment_; }

  int LineCount() const { return static_cast<int>(lines_.size()); }
  QString Line(int index) const;
  // The first line in view.
  int TopLine() const;
  // How many whole lines the box shows at its present height.
  int VisibleLines() const;

  void SelectAll();
  // The selection, lines separated by LF, as the clipboard takes it; empty without a selection.
  QString SelectedText() const;
  void Copy() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  struct Span {
    qsizetype start;
    qsizetype length;
  };
  struct Position {
    int line = 0;
    int column = 0;
    friend bool operator==(const Position&, const Position&) = default;
  };

  QStringView LineView(int index) const;
  int LineHeight() const;
  // Where a line of this width starts in the viewport, by the alignment and the scroll.
  int LineX(qreal width) const;
  void LayOut(QTextLayout& layout, int index) const;
  // Widens the horizontal range when a line wider than any seen so far comes into view.
  void NoteWidth(qreal width);
  void UpdateScrollBars();
  Position PositionAt(const QPoint& point) const;
  bool HasSelection() const { return !(anchor_ == cursor_); }
  // The selection's ends, the earlier first.
  std::pair<Position, Position> Selection() const;

  QString text_;
  TextAlignment alignment_ = TextAlignment::Left;
  std::vector<Span> lines_;
  qreal contentWidth_ = 0;
  Position anchor_;
  Position cursor_;
  bool selecting_ = false;
};
