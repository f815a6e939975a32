#pragma once

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "client/ApplicationState.h"
#include "client/MainWindows.h"
#include "client/ShellFixture.h"
#include "data/SharedConnection.h"
#include "status/Mainfrm.h"
#include "support/TestDatabases.h"

Q_DECLARE_METATYPE(WindowKind)

// The main window shown now (the others are hidden or closed), or nullptr.
inline MainWindowBase* VisibleMainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<MainWindowBase*>(w); m && m->isVisible()) return m;
  return nullptr;
}

// A data column "kind" with a row for each of the four main windows.
inline void AddMainWindowRows() {
  QTest::addColumn<WindowKind>("kind");
  QTest::newRow("Τρέχουσα κατάσταση") << WindowKind::Main;
  QTest::newRow("Αρχείο καταγραφών") << WindowKind::Records;
  QTest::newRow("Αρχείο συμβάντων") << WindowKind::Events;
  QTest::newRow("Μηνύματα") << WindowKind::Messages;
}

// The program's main windows over a SQLite database with one system, open as the shared
// connection for as long as it lives; every window made meanwhile is deleted at its end.
class OneSystemWindows {
 public:
  OneSystemWindows() : db_(Dialect::Sqlite) {
    AddSystem(db_.Db(), QStringLiteral("S-1"), QStringLiteral("ΑΠΟΘΗΚΗ"), 1);
    SharedConnection::OpenForm(db_.Form(), db_.Password());
    main_ = CreateMainWindows(state_);
  }
  ~OneSystemWindows() {
    SharedConnection::Close();
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!w->parentWidget()) windows << w;
    for (const QPointer<QWidget>& w : windows) delete w.data();
  }
  OneSystemWindows(const OneSystemWindows&) = delete;
  OneSystemWindows& operator=(const OneSystemWindows&) = delete;

  Mainfrm* Main() const { return main_; }
  // Shows the main window as start-up does, then `kind` through its navigation button; the
  // window shown.
  MainWindowBase* Show(WindowKind kind) {
    main_->FillSystemSelector(-1, SystemsOffered::Each);
    main_->show();
    if (kind != WindowKind::Main) main_->NavigationButton(kind)->click();
    return VisibleMainWindow();
  }

 private:
  ApplicationState state_;
  ScratchDatabase db_;
  Mainfrm* main_ = nullptr;
};
