// The operator's guide: F1 in every main window and the entry of "Διάφορα" open it, and every
// link of the page leads to a place in it.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <memory>

#include "app/AccessKeys.h"
#include "app/AppTexts.h"
#include "app/OperatorGuide.h"
#include "app/ShellTexts.h"
#include "client/WindowsFixture.h"
#include "support/MessageLog.h"

using namespace Qt::StringLiterals;

namespace {

QWidget* GuideWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == u"HelpWindow" && w->isVisible()) return w;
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

class TestOperatorGuide : public QObject {
  Q_OBJECT
  std::unique_ptr<OneSystemWindows> windows_;

 private slots:
  void init() { windows_ = std::make_unique<OneSystemWindows>(); }
  void cleanup() { windows_.reset(); }

  void f1InEveryMainWindow_data() { AddMainWindowRows(); }
  void f1InEveryMainWindow() {
    QFETCH(WindowKind, kind);
    MessageLog log;
    MainWindowBase* window = windows_->Show(kind);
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
    Mainfrm* main = windows_->Main();
    QMenu* various = nullptr;
    for (QAction* menu : main->menuBar()->actions())
      if (WithoutAccessKey(menu->text()) == ShellTexts::kVariousMenu) various = menu->menu();
    QVERIFY(various);
    const QList<QAction*> entries = various->actions();
    QStringList names;
    for (const QAction* entry : entries) names << entry->objectName();
    QCOMPARE(names, (QStringList{u"ShowSoftInfo"_s, u"ChangeAppSettings"_s, u"ShowGuide"_s,
                                 u"NetworkOverview"_s, u"WatchSettings"_s}));
    QCOMPARE(WithoutAccessKey(entries[2]->text()), u"Οδηγός χρήσης"_s);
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
