#include <QLocale>
#include <QTest>
#include <algorithm>

#include "MessageLinesFixture.h"
#include "data/CsvFile.h"
#include "messages/MessageList.h"
#include "messages/MessagesCsv.h"
#include "messages/MessagesReport.h"
#include "print/FixedPageDevice.h"
#include "support/TestDatabases.h"

using namespace Qt::StringLiterals;

// The lines of both lists, made one by one when asked, against the texts the lists gave when they
// were built as one text: golden/message-lines-VIEW.txt is that text for the network of
// MessageLinesFixture.h, golden/message-lines-VIEW.csv the saved file's lines.
namespace {

QString ViewName(MessageView view) {
  return view == MessageView::New ? u"new"_s : u"archive"_s;
}

QString Golden(const QString& name) {
  QFile file(QStringLiteral(SENTARIX_GOLDEN_DIR "/") + name);
  if (!file.open(QIODevice::ReadOnly)) qFatal("no golden file %s", qPrintable(name));
  return QString::fromUtf8(file.readAll());
}

// The lines of a text as a text box shows them: ended by CR LF, a lone LF or a lone CR.
QStringList LinesOf(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines << text.sliced(start, i - start);
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  lines << text.sliced(start);
  return lines;
}

const Moment kNow = MakeMoment(2024, 4, 2, 9, 15);

}  // namespace

class TestMessageLines : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

  void lines_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("filled");
    for (Dialect engine : TestEngines())
      for (MessageView view : {MessageView::New, MessageView::Archive})
        for (bool filled : {true, false})
          QTest::addRow("%s/%s/%s", qPrintable(EngineName(engine)), qPrintable(ViewName(view)),
                        filled ? "every kind of line" : "nothing listed")
              << int(engine) << int(view) << filled;
  }
  void lines() {
    QFETCH(int, view);
    QFETCH(bool, filled);
    const MessageView shown = MessageView(view);
    ScratchDatabase scratch(CurrentEngine());
    if (filled) fixture::EveryKindOfLine(scratch.Db());
    const QString expected = filled ? Golden(u"message-lines-%1.txt"_s.arg(ViewName(shown)))
                                    : RulesOf(shown).emptyText.toString();
    const MessageList list = ReadMessageList(scratch.Db(), shown);

    // Line by line, and again as one text.
    const QStringList expectedLines = LinesOf(expected);
    QCOMPARE(list.LineCount(), expectedLines.size());
    for (qsizetype i = 0; i < list.LineCount(); ++i) QCOMPARE(list.Line(i), expectedLines[i]);
    QCOMPARE(list.Line(list.LineCount()), QString());
    QCOMPARE(list.Text(), expected);
    QCOMPARE(list.Whole().text, expected);
    QCOMPARE(list.Alignment(), filled ? TextAlignment::Left : TextAlignment::Centre);
    QCOMPARE(list.AnyListed(), filled);
    QVERIFY(!list.IsEmpty());

    // The saved file's lines.
    QString csv;
    for (qsizetype i = 0; i < list.PieceCount(); ++i)
      csv += CsvLine(MessagesCsvFields(list.Pieces(i))) + u"\r\n"_s;
    QCOMPARE(csv, filled ? Golden(u"message-lines-%1.csv"_s.arg(ViewName(shown))) : QString());

    // The report prints the list as it printed the whole text.
    const FixedPageDevice device;
    PageModel fromDatabase(device);
    QCOMPARE(PrintMessagesReport(fromDatabase, scratch.Db(), shown, kNow),
             filled ? MessagesReportOutcome::Printed : MessagesReportOutcome::NothingToPrint);
    if (filled) {
      PageModel fromText(device);
      PrintMessagesReport(fromText, expected, shown, kNow);
      QCOMPARE(fromDatabase.FinishedDocuments().at(0).Texts(),
               fromText.FinishedDocuments().at(0).Texts());
    }
  }

  // The longest lines are found from what makes them, as long as the lines once made are.
  void longestLines_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("count");
    for (MessageView view : {MessageView::New, MessageView::Archive})
      for (int count : {1, 7, 40, 100000})
        QTest::addRow("%s/%d", qPrintable(ViewName(view)), count) << int(view) << count;
  }
  void longestLines() {
    QFETCH(int, view);
    QFETCH(int, count);
    ScratchDatabase scratch(Dialect::Sqlite);
    fixture::EveryKindOfLine(scratch.Db());
    const MessageList list = ReadMessageList(scratch.Db(), MessageView(view));
    std::vector<qsizetype> lengths;
    for (qsizetype i = 0; i < list.LineCount(); ++i) lengths.push_back(list.Line(i).size());
    std::vector<qsizetype> sorted = lengths;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    sorted.resize(std::min(sorted.size(), size_t(count)));

    const std::vector<qsizetype> rows = list.LongestLines(size_t(count));
    std::vector<qsizetype> found;
    for (qsizetype row : rows) found.push_back(lengths[size_t(row)]);
    QCOMPARE(found, sorted);
    std::vector<qsizetype> distinct = rows;
    std::sort(distinct.begin(), distinct.end());
    QVERIFY(std::adjacent_find(distinct.begin(), distinct.end()) == distinct.end());
  }

  // A text given whole keeps its own breaks; nothing at all is one empty line.
  void givenText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << QString();
    QTest::newRow("one line") << u"ΤΟ ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ ΕΙΝΑΙ ΚΕΝΟ"_s;
    QTest::newRow("every break") << u"Α\r\nΒ\nΓ\rΔ\r\r\n\n\rΕ\r\n"_s;
  }
  void givenText() {
    QFETCH(QString, text);
    const MessageList list = MessageList::FromText(text, TextAlignment::Centre);
    const QStringList lines = LinesOf(text);
    QCOMPARE(list.LineCount(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) QCOMPARE(list.Line(i), lines[i]);
    QCOMPARE(list.Text(), text);
    QCOMPARE(list.IsEmpty(), text.isEmpty());
    QCOMPARE(list.PieceCount(), qsizetype(0));
    QVERIFY(MessageList().IsEmpty());
  }
};

QTEST_GUILESS_MAIN(TestMessageLines)
#include "tst_message_lines.moc"
