/*
 * Works the settings dialog while it is open modally. EditWatchSettings returns only when the
 * dialog has closed, so the tests that save or cancel first queue their steps with WhenShown;
 * these run inside the dialog's event loop, change widgets found by object name and close it.
 * Afterwards the returned settings and the stored ones are compared.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "app/AppTexts.h"
#include "support/MessageLog.h"
#include "support/ScratchSettings.h"
#include "watch/WatchSettingsDialog.h"
#include "watch/WatchTexts.h"

namespace {

// Runs `act` on the dialog once it is shown modally.
void WhenShown(std::function<void(WatchSettingsDialog*)> act) {
  // The timer fires when an event loop next runs, which is the dialog's own, so WhenShown must be
  // called before the dialog is opened. The lambda holds its own copy of the function.
  QTimer::singleShot(0, [act] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<WatchSettingsDialog*>(w); d && d->isVisible()) return act(d);
    qFatal("the settings dialog is not shown");
  });
}

template <class T>
T* Child(QWidget* d, const char* name) {
  // Searches children at any depth. A missing name ends the program, so callers use the result
  // without a null check.
  T* child = d->findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no %s", name);
  return child;
}

}  // namespace

class TestWatchSettingsDialog : public QObject {
  Q_OBJECT
 private slots:
  void savedAndReopened() {
    ScratchSettings scratch;
    MessageLog log;
    WhenShown([](WatchSettingsDialog* d) {
      // In this lambda a failed check returns from the lambda, not from the test.
      QCOMPARE(Child<QSpinBox>(d, "StaleMinutes")->value(), 5);
      Child<QCheckBox>(d, "NewFaults")->setChecked(false);
      Child<QCheckBox>(d, "AlarmSound")->setChecked(true);
      Child<QCheckBox>(d, "KeepInTray")->setChecked(true);
      Child<QSpinBox>(d, "StaleMinutes")->setValue(12);
      Child<QPushButton>(d, "cmdOK")->click();
    });
    const WatchSettings chosen = EditWatchSettings(nullptr);
    QVERIFY(!chosen.newFaults && chosen.alarmSound && chosen.keepInTray);
    QCOMPARE(chosen.staleMinutes, 12);
    QVERIFY(WatchSettings::Read() == chosen);
    QVERIFY(log.requests.empty());

    // Reopened, it shows what was saved.
    bool shown = false;
    // The flag shows that the steps really ran; without it, checks that were never reached would
    // pass unnoticed.
    WhenShown([&shown](WatchSettingsDialog* d) {
      shown = true;
      QVERIFY(!Child<QCheckBox>(d, "NewFaults")->isChecked());
      QVERIFY(Child<QCheckBox>(d, "NewAlarms")->isChecked());
      QVERIFY(Child<QCheckBox>(d, "AlarmSound")->isChecked());
      QVERIFY(Child<QCheckBox>(d, "KeepInTray")->isChecked());
      QCOMPARE(Child<QSpinBox>(d, "StaleMinutes")->value(), 12);
      d->reject();
    });
    QVERIFY(EditWatchSettings(nullptr) == chosen);
    QVERIFY(shown);
  }

  void cancelLeavesTheSettings_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("Άκυρο") << false;
  }
  void cancelLeavesTheSettings() {
    QFETCH(bool, escape);
    ScratchSettings scratch;
    WatchSettings stored;
    stored.staleMinutes = 9;
    // Nine is neither the default 5 nor the 40 typed below, so a wrong result tells which of them
    // got through.
    QVERIFY(stored.Write().saved);
    WhenShown([escape](WatchSettingsDialog* d) {
      QCOMPARE(Child<QPushButton>(d, "cmdCancel")->text(), QStringLiteral("Άκυρο"));
      Child<QCheckBox>(d, "NewAlarms")->setChecked(false);
      Child<QSpinBox>(d, "StaleMinutes")->setValue(40);
      if (escape)
        QTest::keyClick(d, Qt::Key_Escape);
      else
        Child<QPushButton>(d, "cmdCancel")->click();
    });
    QVERIFY(EditWatchSettings(nullptr) == stored);
    QVERIFY(WatchSettings::Read() == stored);
  }

  void captionAndChoicesInGreek() {
    // Built but never shown, so no queued steps are needed to close it.
    WatchSettingsDialog d(WatchSettings{});
    QCOMPARE(d.windowTitle(),
             AppTitle() + QStringLiteral(" / ") + WatchTexts::kSettingsCaption.toString());
    QCOMPARE(Child<QCheckBox>(&d, "NewAlarms")->text(), WatchTexts::kNewAlarmsChoice.toString());
    QCOMPARE(Child<QPushButton>(&d, "cmdOK")->text(), QStringLiteral("OK"));
    QVERIFY(Child<QPushButton>(&d, "cmdOK")->isDefault());
  }
};

// Widgets need a QApplication, which the guiless main does not make.
QTEST_MAIN(TestWatchSettingsDialog)
#include "tst_watch_settings_dialog.moc"
