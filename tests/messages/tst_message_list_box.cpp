#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "messages/MessageListBox.h"

using namespace Qt::StringLiterals;

namespace {

// The first pixel column, from the left, that differs from the box's background.
int FirstInkColumn(MessageListBox& box) {
  const QImage image = box.viewport()->grab().toImage();
  const QRgb background = image.pixel(1, 1);
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixel(x, y) != background) return x;
  return -1;
}

QString NumberedLines(int count) {
  QString text;
  for (int i = 0; i < count; ++i) text += u"ΓΡΑΜΜΗ %1\r\n"_s.arg(i);
  return text;
}

QStringList Shown(const MessageListBox& box) {
  QStringList shown;
  for (int i = 0; i < box.LineCount(); ++i) shown << box.Line(i);
  return shown;
}

// The middle of a line in the viewport.
QPoint LinePoint(const MessageListBox& box, int row, int x) {
  const QRect rect = box.visualRect(box.model()->index(row, 0));
  return QPoint(x, rect.center().y());
}

}  // namespace

class TestMessageListBox : public QObject {
  Q_OBJECT
 private slots:
  void lines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF, ending with a break")
        << u"Α\r\nΒ\r\n"_s << QStringList{u"Α"_s, u"Β"_s, u""_s};
    QTest::newRow("LF alone") << u"Α\nΒ"_s << QStringList{u"Α"_s, u"Β"_s};
    QTest::newRow("CR alone, empty line between")
        << u"Α\rΒ\r\n\r\nΓ"_s << QStringList{u"Α"_s, u"Β"_s, u""_s, u"Γ"_s};
    QTest::newRow("no text") << QString() << QStringList{QString()};
    QTest::newRow("six breaks") << u"Χ\r\n\r\n\r\n\r\n\r\n\r\n"_s
                                << QStringList{u"Χ"_s, {}, {}, {}, {}, {}, {}};
  }
  void lines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    MessageListBox box;
    QAbstractItemModelTester tester(box.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    box.SetText(text, TextAlignment::Left);
    QCOMPARE(box.Text(), text);
    QCOMPARE(Shown(box), lines);
    // The view reads the same lines through the model.
    for (int i = 0; i < box.LineCount(); ++i)
      QCOMPARE(box.model()->index(i, 0).data().toString(), lines[i]);
  }

  // The model is checked across the changes the window makes: a long list, an empty one, a
  // one-line error, and a font change that lays the lines out again.
  void modelUnderTester() {
    MessageListBox box;
    box.resize(400, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QAbstractItemModelTester tester(box.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    box.SetText(NumberedLines(300), TextAlignment::Left);
    box.SetText(u"ΤΟ ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ ΕΙΝΑΙ ΚΕΝΟ"_s, TextAlignment::Centre);
    box.SetText(QString(), TextAlignment::Left);
    QFont bigger = box.font();
    bigger.setPointSizeF(bigger.pointSizeF() * 2);
    box.setFont(bigger);
    QCOMPARE(box.LineCount(), 1);
    const QModelIndex line = box.model()->index(0, 0);
    // Read-only lines: selectable, never edited.
    QVERIFY(line.flags() & Qt::ItemIsSelectable);
    QVERIFY(!(line.flags() & Qt::ItemIsEditable));
    QCOMPARE(box.editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(box.uniformItemSizes());
  }

  // A long list is laid out over a few turns of the event loop; a jump to its end before that
  // is over still lands on the last line, and the scroll bar then spans the whole list.
  void longListReachesItsEndAtOnce() {
    MessageListBox box;
    box.resize(400, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    constexpr int kLines = 120000;
    box.SetText(NumberedLines(kLines), TextAlignment::Left);
    QVERIFY(!box.visualRect(box.model()->index(0, 0)).isEmpty());
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    QScrollBar* v = box.verticalScrollBar();
    const int visible = box.VisibleLines();
    QCOMPARE(box.currentIndex().row(), kLines);
    QCOMPARE(v->maximum(), kLines + 1 - visible);
    QCOMPARE(box.TopLine(), v->maximum());
    QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(box.TopLine(), 0);

    // Left alone, the layout comes to the end by itself.
    box.SetText(NumberedLines(kLines), TextAlignment::Left);
    QTRY_COMPARE(v->maximum(), kLines + 1 - visible);
    QCOMPARE(box.TopLine(), 0);
  }

  void scrollsByLinesAndPages() {
    MessageListBox box;
    box.resize(400, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    box.SetText(NumberedLines(1000), TextAlignment::Left);
    QScrollBar* v = box.verticalScrollBar();
    QCOMPARE(box.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const int visible = box.VisibleLines();
    QVERIFY(visible > 3 && visible < 20);
    QCOMPARE(v->maximum(), 1001 - visible);
    QCOMPARE(v->pageStep(), visible);
    QCOMPARE(box.TopLine(), 0);
    // Lines are as tight as the font's line spacing.
    QCOMPARE(box.visualRect(box.model()->index(1, 0)).top() -
                 box.visualRect(box.model()->index(0, 0)).top(),
             QFontMetrics(box.font()).lineSpacing());

    // The keys move through the lines, and the box keeps the current line in view.
    QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(box.currentIndex().row(), 0);
    QTest::keyClick(&box, Qt::Key_PageDown);
    QTest::keyClick(&box, Qt::Key_PageDown);
    const int current = box.currentIndex().row();
    QVERIFY2(current >= 2 * (visible - 1) && current <= 2 * visible,
             qPrintable(QString::number(current)));
    QVERIFY(box.TopLine() > 0);
    QVERIFY(current >= box.TopLine() && current < box.TopLine() + visible);
    const int top = box.TopLine();
    const int toLastInView = top + visible - 1 - current;
    for (int i = 0; i <= toLastInView; ++i) QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.TopLine(), top + 1);
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(box.currentIndex().row(), 1000);
    QCOMPARE(box.TopLine(), v->maximum());
    QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(box.TopLine(), 0);
    // The scroll bar moves the list by whole lines.
    v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(box.TopLine(), 1);
    v->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(box.TopLine(), 1 + visible);

    // A new text starts at its top again.
    box.SetText(NumberedLines(50), TextAlignment::Left);
    QCOMPARE(box.TopLine(), 0);
    QCOMPARE(v->maximum(), 51 - visible);
    QVERIFY(!box.selectionModel()->hasSelection());
  }

  // Lines are measured by the longest texts when set, and a wider line that is drawn widens the
  // range, so that no line is ever out of reach.
  void horizontalRangeCoversEveryLine() {
    MessageListBox box;
    box.resize(300, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.SetText(u"ΣΥΝΤΟΜΗ\r\nΑΚΟΜΗ ΜΙΑ"_s, TextAlignment::Left);
    QCoreApplication::processEvents();
    QCOMPARE(box.horizontalScrollBar()->maximum(), 0);

    QString text;
    for (int i = 0; i < 300; ++i) text += QString(60, u'i') + u"\r\n"_s;
    const QString wide(50, u'W');
    text += wide;
    box.SetText(text, TextAlignment::Left);
    QCoreApplication::processEvents();
    const QFontMetrics metrics(box.font());
    QVERIFY(metrics.horizontalAdvance(wide) > metrics.horizontalAdvance(QString(60, u'i')));
    // Not among the longest by characters: unmeasured until it is in view.
    QVERIFY(box.horizontalScrollBar()->maximum() + box.viewport()->width() <
            metrics.horizontalAdvance(wide));
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    box.viewport()->repaint();
    QTRY_VERIFY2(box.horizontalScrollBar()->maximum() + box.viewport()->width() >=
                     metrics.horizontalAdvance(wide),
                 qPrintable(QString::number(box.horizontalScrollBar()->maximum() +
                                            box.viewport()->width())));
  }

  void selectAllAndCopy() {
    MessageListBox box;
    box.SetText(u"ΠΡΩΤΗ\r\nΔΕΥΤΕΡΗ\r\n"_s, TextAlignment::Left);
    QCOMPARE(box.SelectedText(), QString());
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    // The lines with the breaks of the list: the whole text again.
    QCOMPARE(box.SelectedText(), u"ΠΡΩΤΗ\r\nΔΕΥΤΕΡΗ\r\n"_s);
    QApplication::clipboard()->clear();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), u"ΠΡΩΤΗ\r\nΔΕΥΤΕΡΗ\r\n"_s);
    // A new text has no selection, and copying nothing leaves the clipboard alone.
    box.SetText(u"ΑΛΛΟ"_s, TextAlignment::Left);
    QCOMPARE(box.SelectedText(), QString());
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), u"ΠΡΩΤΗ\r\nΔΕΥΤΕΡΗ\r\n"_s);
  }

  void selectWithTheMouseAndKeys() {
    MessageListBox box;
    box.resize(400, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.SetText(u"ΠΡΩΤΗ ΓΡΑΜΜΗ\r\nΔΕΥΤΕΡΗ\r\nΤΡΙΤΗ\r\nΤΕΤΑΡΤΗ"_s, TextAlignment::Left);
    QWidget* viewport = box.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, LinePoint(box, 0, 5));
    QTest::mouseMove(viewport, LinePoint(box, 1, viewport->width() - 2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, LinePoint(box, 1, viewport->width() - 2));
    QCOMPARE(box.SelectedText(), u"ΠΡΩΤΗ ΓΡΑΜΜΗ\r\nΔΕΥΤΕΡΗ"_s);

    // Ctrl+click adds a line; the copy keeps the order of the text.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, LinePoint(box, 3, 5));
    QCOMPARE(box.SelectedText(), u"ΠΡΩΤΗ ΓΡΑΜΜΗ\r\nΔΕΥΤΕΡΗ\r\nΤΕΤΑΡΤΗ"_s);

    // Shift with the arrows selects from the line clicked.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, LinePoint(box, 1, 5));
    QTest::keyClick(&box, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(box.SelectedText(), u"ΔΕΥΤΕΡΗ\r\nΤΡΙΤΗ"_s);
  }

  void alignment() {
    MessageListBox box;
    box.resize(600, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.SetText(u"ΤΟ ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ ΕΙΝΑΙ ΚΕΝΟ"_s, TextAlignment::Centre);
    QCOMPARE(box.Alignment(), TextAlignment::Centre);
    const QModelIndex line = box.model()->index(0, 0);
    QCOMPARE(line.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    const int textWidth = QFontMetrics(box.font()).horizontalAdvance(box.Text());
    const int centred = FirstInkColumn(box);
    QVERIFY2(std::abs(centred - (box.viewport()->width() - textWidth) / 2) <= 3,
             qPrintable(QString::number(centred)));
    box.SetText(box.Text(), TextAlignment::Left);
    QCOMPARE(box.model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                 Qt::AlignHorizontal_Mask,
             Qt::AlignLeft);
    const int left = FirstInkColumn(box);
    QVERIFY2(left >= 0 && left <= 8, qPrintable(QString::number(left)));
  }

  // Assistive technology reaches every line as a child of the list, with its text, and the
  // current line as the focused child.
  void linesReachAssistiveTechnology() {
    MessageListBox box;
    box.setAccessibleName(u"Νέα Μηνύματα"_s);
    box.resize(400, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QString text = u"ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ΑΠΟΘΗΚΗ [1] (S-1)\r\n\r\n* ΕΚΤΟΣ ΟΡΙΩΝ: 12,5"_s;
    box.SetText(text, TextAlignment::Left);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), u"Νέα Μηνύματα"_s);
    QCOMPARE(list->childCount(), 3);
    QStringList read;
    for (int i = 0; i < list->childCount(); ++i) {
      QAccessibleInterface* child = list->child(i);
      QVERIFY(child);
      QCOMPARE(child->role(), QAccessible::ListItem);
      read << child->text(QAccessible::Name);
    }
    QCOMPARE(read, Shown(box));
    QCOMPARE(read.join(u"\r\n"_s), text);
    // A read-only list: no line offers to be edited.
    QVERIFY(!list->child(0)->state().editable);

    // A new text is read anew, far lines included.
    box.SetText(NumberedLines(1000), TextAlignment::Left);
    QCOMPARE(list->childCount(), 1001);
    QCOMPARE(list->child(999)->text(QAccessible::Name), u"ΓΡΑΜΜΗ 999"_s);

    box.setFocus();
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    QAccessibleInterface* focused = list->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->text(QAccessible::Name), box.Line(1000));
    QVERIFY(list->child(1000)->state().focused);
    QTest::keyClick(&box, Qt::Key_Up);
    focused = list->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->text(QAccessible::Name), u"ΓΡΑΜΜΗ 999"_s);
    QVERIFY(focused->state().focused);
    QVERIFY(focused->state().selected);
  }
};

QTEST_MAIN(TestMessageListBox)
#include "tst_message_list_box.moc"
