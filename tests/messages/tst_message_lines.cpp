#include <QLocale>
#include <QTest>

#include "MessageLinesFixture.h"
#include "data/CsvFile.h"
#include "messages/MessageList.h"
#include "messages/MessagesCsv.h"
#include "support/GoldenText.h"
#include "support/TestDatabases.h"

using namespace Qt::StringLiterals;

namespace {

QString GoldenPath(const QString& name) {
  return QStringLiteral(SENTARIX_GOLDEN_DIR "/") + name;
}

QString ViewName(MessageView view) {
  return view == MessageView::New ? u"new"_s : u"archive"_s;
}

}  // namespace

class TestMessageLines : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

  void record_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("view");
    for (Dialect engine : TestEngines())
      for (MessageView view : {MessageView::New, MessageView::Archive})
        QTest::addRow("%s/%s", qPrintable(EngineName(engine)), qPrintable(ViewName(view)))
            << int(engine) << int(view);
  }
  void record() {
    QFETCH(int, view);
    ScratchDatabase scratch(CurrentEngine());
    fixture::EveryKindOfLine(scratch.Db());
    const MessageListText list = BuildMessageList(scratch.Db(), MessageView(view));
    COMPARE_GOLDEN(list.text, GoldenPath(u"message-lines-%1.txt"_s.arg(ViewName(MessageView(view)))));
    QString csv;
    for (const MessageEntry& e : list.lines) csv += CsvLine(MessagesCsvFields(list, e)) + u"\r\n"_s;
    COMPARE_GOLDEN(csv, GoldenPath(u"message-lines-%1.csv"_s.arg(ViewName(MessageView(view)))));
  }
};

QTEST_GUILESS_MAIN(TestMessageLines)
#include "tst_message_lines.moc"
