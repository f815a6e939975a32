// The operator's guide: F1 in every main window and the entry of "Διάφορα" open it, and every
// link of the page leads to a place in it.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "app/AppTexts.h"
#include "app/OperatorGuide.h"
#include "app/ShellTexts.h"
#include "client/ApplicationState.h"
#include "client/MainWindows.h"
#include "client/ShellFixture.h"
#include "data/SharedConnection.h"
#include "status/Mainfrm.h"
#include "support/MessageLog.h"
#include "support/TestDatabases.h"

using namespace Qt::StringLiterals;

namespace {

QWidget* GuideWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == u"HelpWindow" && w->isVisible()) return w;
  return nullptr;
}

MainWindowBase* VisibleMainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<MainWindowBase*>(w); m && m->isVisible()) return m;
  return nullptr;
}

QString GuideHtml() {
  QFile page(u":/help/guide.html"_s);
  if (!page.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(page.readAll());
}

// The places a link can lead to in the page as the browser shows it.
QStringList AnchorsShown(const QTextDocument& document) {
  QStringList anchors;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      anchors += it.fragment().charFormat().anchorNames();
  return anchors;
}

}  // namespace

Q_DECLARE_METATYPE(WindowKind)

class TestOperatorGuide : public QObject {
  Q_OBJECT
  ApplicationState state_;
  std::unique_ptr<ScratchDatabase> db_;

 private slots:
  void init() {
    db_ = std::make_unique<ScratchDatabase>(Dialect::Sqlite);
    AddSystem(db_->Db(), u"S-1"_s, u"ΑΠΟΘΗΚΗ"_s, 1);
    SharedConnection::OpenForm(db_->Form(), db_->Password());
  }
  void cleanup() {
    SharedConnection::Close();
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!w->parentWidget()) windows << w;
    for (const QPointer<QWidget>& w : windows) delete w.data();
    db_.reset();
  }

  void f1InEveryMainWindow_data() {
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("Τρέχουσα κατάσταση") << WindowKind::Main;
    QTest::newRow("Αρχείο καταγραφών") << WindowKind::Records;
    QTest::newRow("Αρχείο συμβάντων") << WindowKind::Events;
    QTest::newRow("Μηνύματα") << WindowKind::Messages;
  }
  void f1InEveryMainWindow() {
    QFETCH(WindowKind, kind);
    MessageLog log;
    Mainfrm* main = CreateMainWindows(state_);
    main->FillSystemSelector(-1, SystemsOffered::Each);
    main->show();
    if (kind != WindowKind::Main) main->NavigationButton(kind)->click();
    MainWindowBase* window = VisibleMainWindow();
    QVERIFY(window);
    QCOMPARE(window->Kind(), kind);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(!GuideWindow());

    QTest::keyClick(window, Qt::Key_F1);
    QWidget* guide = GuideWindow();
    QVERIFY(guide);
    QCOMPARE(guide->windowTitle(), AppTitle() + u" / Οδηγός χρήσης"_s);
    auto* browser = guide->findChild<QTextBrowser*>(u"HelpText"_s);
    QVERIFY(browser);
    QCOMPARE(browser->source(), QUrl(QString::fromLatin1(kOperatorGuideUrl)));
    QVERIFY(browser->toPlainText().contains(u"οδηγός χρήσης"_s));
    // A second F1 brings the same window forward, not another one.
    QTest::keyClick(window, Qt::Key_F1);
    QCOMPARE(GuideWindow(), guide);
    QVERIFY(log.requests.empty());
  }

  // The main window offers it in "Διάφορα" too, after the entries that were there.
  void entryOfVarious() {
    Mainfrm* main = CreateMainWindows(state_);
    QMenu* various = nullptr;
    for (QAction* menu : main->menuBar()->actions())
      if (menu->text() == ShellTexts::kVariousMenu) various = menu->menu();
    QVERIFY(various);
    const QList<QAction*> entries = various->actions();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0]->objectName(), u"ShowSoftInfo"_s);
    QCOMPARE(entries[1]->objectName(), u"ChangeAppSettings"_s);
    QCOMPARE(entries[2]->objectName(), u"ShowGuide"_s);
    QCOMPARE(entries[2]->text(), u"Οδηγός χρήσης"_s);
    QCOMPARE(entries[2]->shortcut(), QKeySequence(Qt::Key_F1));
    entries[2]->trigger();
    QVERIFY(GuideWindow());
  }

  // Every link of the page leads to a place the page has; every topic is reached from its
  // contents.
  void linksResolve() {
    const QString html = GuideHtml();
    QVERIFY(!html.isEmpty());
    QTextBrowser browser;
    browser.setSource(QUrl(QString::fromLatin1(kOperatorGuideUrl)));
    const QStringList shown = AnchorsShown(*browser.document());

    QStringList linked;
    const QRegularExpression href(u"href=\"([^\"]*)\""_s);
    for (auto it = href.globalMatch(html); it.hasNext();) {
      const QString target = it.next().captured(1);
      QVERIFY2(target.startsWith(u'#'), qPrintable(target));
      const QString anchor = target.mid(1);
      QVERIFY2(shown.contains(anchor), qPrintable(anchor));
      QVERIFY2(html.contains(u"id=\"%1\""_s.arg(anchor)), qPrintable(anchor));
      linked << anchor;
    }
    QVERIFY(!linked.isEmpty());
    const QRegularExpression heading(u"<h[23] id=\"([^\"]*)\""_s);
    for (auto it = heading.globalMatch(html); it.hasNext();) {
      const QString topic = it.next().captured(1);
      QVERIFY2(linked.contains(topic), qPrintable(topic));
    }
  }
};

QTEST_MAIN(TestOperatorGuide)
#include "tst_operator_guide.moc"
