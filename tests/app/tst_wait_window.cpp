#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTest>

#include "app/Waitfrm.h"

// The wait window while a window is busy: readable, and over the window it stands for.
class TestWaitWindow : public QObject {
  Q_OBJECT

  static Waitfrm* ShownWaitWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* wait = qobject_cast<Waitfrm*>(w); wait && wait->isVisible()) return wait;
    return nullptr;
  }

 private slots:
  void standsReadableOverItsWindow_data() {
    QTest::addColumn<QPoint>("place");
    QTest::newRow("near the corner") << QPoint(40, 40);
    QTest::newRow("away from it") << QPoint(700, 300);
  }
  void standsReadableOverItsWindow() {
    QFETCH(QPoint, place);
    QMainWindow window;
    window.resize(800, 600);
    window.move(place);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    {
      const BusyScope busy(&window, QStringLiteral("Ανάγνωση…"));
      QVERIFY(!window.isEnabled());
      Waitfrm* wait = ShownWaitWindow();
      QVERIFY(wait);
      // Its window is disabled, it is not: no text of it is greyed out.
      QVERIFY(wait->isEnabled());
      const QList<QLabel*> labels = wait->findChildren<QLabel*>();
      QVERIFY(!labels.isEmpty());
      for (const QLabel* label : labels) QVERIFY(label->isEnabled());
      // Centred over the window.
      const QPoint offset = wait->frameGeometry().center() - window.frameGeometry().center();
      QVERIFY2(
          offset.manhattanLength() <= 4,
          qPrintable(
              QStringLiteral("%1,%2 off the window's centre").arg(offset.x()).arg(offset.y())));
    }
    QVERIFY(window.isEnabled());
    QVERIFY(!ShownWaitWindow());
  }
};

QTEST_MAIN(TestWaitWindow)
#include "tst_wait_window.moc"
