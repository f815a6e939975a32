/*
 * Switches between the main windows and ends the program, with one State for the whole process
 * behind it. NavigateTo finds or makes the target, puts it where the window left was and hands on
 * the selected entry by index; BringForward builds on it and then picks a system by serial.
 * CommandWait counts the waits: above 0, navigation and the exit question are refused, and
 * EndProgram leaves its last step to the destructor that brings the count back to 0.
 */
#include "app/Navigator.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>

#include "app/AppTexts.h"
#include "app/MessageBoxes.h"
#include "app/ShellTexts.h"
#include "data/SharedConnection.h"

namespace {

struct State {
  // Turns null by itself when the window is destroyed, so it never dangles.
  QPointer<MainWindowBase> main;
  std::map<WindowKind, Navigator::Factory> factories;
  bool ending = false;
  int exitCode = 0;
  int waits = 0;
  std::function<bool()> keepRunning;
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

void Navigator::SetMainWindow(MainWindowBase* main) {
  Shared().main = main;
}

void Navigator::RegisterWindow(WindowKind kind, Factory factory) {
  Shared().factories[kind] = std::move(factory);
}

void Navigator::NavigateTo(MainWindowBase* from, WindowKind target) {
  State& s = Shared();
  if (s.waits > 0) return;
  const SystemsOffered offered = OfferedIn(target);
  // An index can stand for a system because "ΟΛΑ" comes last: with three systems in use, entries 0
  // to 2 mean the same in every window, and 3 exists only where "ΟΛΑ" is offered.
  const int index = from->SystemSelect()->currentIndex();
  MainWindowBase* to = nullptr;
  if (target == WindowKind::Main) {
    to = s.main;
  } else {
    auto it = s.factories.find(target);
    if (it == s.factories.end()) return;
    to = it->second();
    to->setAttribute(Qt::WA_DeleteOnClose);
  }
  if (!to || to == from) return;
  // The window shown takes the place of the one left, so that the screen does not jump about.
  to->move(from->pos());
  if (from == s.main) {
    // The main window stays loaded and keeps refreshing while hidden.
    from->hide();
    to->show();
    to->FillSystemSelector(index, offered);
    return;
  }
  // The main window is filled while still hidden, so that it appears with the new selection and
  // not the one it was left with.
  if (target != WindowKind::Main) to->show();
  to->FillSystemSelector(index, offered);
  if (target == WindowKind::Main) to->show();
  // Closed last, when the other window is already on screen and `from` is no longer needed: its
  // close may delete it.
  from->CloseByProgram();
}

MainWindowBase* Navigator::Shown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<MainWindowBase*>(w); m && m->isVisible()) return m;
  return Shared().main;
}

void Navigator::BringForward(WindowKind target, const QString& serial) {
  State& s = Shared();
  if (s.ending || !s.main) return;
  MainWindowBase* from = Shown();
  if (!Waiting()) {
    if (from->Kind() != target) NavigateTo(from, target);
    if (target == WindowKind::Main && !serial.isEmpty()) {
      // The serial list is the main window's own once it is the window shown.
      MainWindowBase* main = s.main;
      // Answers -1 for an unknown serial, and also for one whose place in the list has no entry in
      // the selector.
      const auto indexOf = [main, &serial] {
        const int index = static_cast<int>(main->Serials().indexOf(serial));
        return index < main->SystemSelect()->count() ? index : -1;
      };
      // A system that came into use after the selector was filled: fill it again.
      if (indexOf() < 0)
        main->FillSystemSelector(main->SystemSelect()->currentIndex(), SystemsOffered::Each);
      if (const int index = indexOf(); index >= 0) main->SystemSelect()->setCurrentIndex(index);
    }
  }
  // Asked again, since NavigateTo may have put another window in the place of `from`.
  MainWindowBase* shown = Shown();
  shown->show();
  // Clears the minimized flag alone, so a maximized window comes back maximized.
  shown->setWindowState(shown->windowState() & ~Qt::WindowMinimized);
  shown->raise();
  shown->activateWindow();
}

void Navigator::SetKeepRunningOnClose(std::function<bool()> keep) {
  Shared().keepRunning = std::move(keep);
}

bool Navigator::KeepsRunningOnClose() {
  const auto& keep = Shared().keepRunning;
  return keep && keep();
}

bool Navigator::AskExit(QWidget* parent) {
  if (Waiting()) return false;
  const QString text = ShellTexts::kExitQuestionStart.toString() + AppTitle() +
                       ShellTexts::kExitQuestionEnd.toString();
  return ShowMessage(parent, QMessageBox::NoIcon, AppTitle(), text, MessageButtons::YesNo) ==
         MessageAnswer::Yes;
}

namespace {

// exit() only tells the event loop to return; the code after this call still runs.
void FinishEnd() {
  SharedConnection::Close();
  QCoreApplication::exit(Shared().exitCode);
}

}  // namespace

void Navigator::EndProgram(int exitCode) {
  State& s = Shared();
  // The first end decides the code: after EndProgram(2), an EndProgram(0) leaves it at 2.
  if (!s.ending) s.exitCode = exitCode;
  s.ending = true;
  for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
  if (s.waits == 0) FinishEnd();
}

bool Navigator::Ending() {
  return Shared().ending;
}

Navigator::CommandWait::CommandWait() {
  ++Shared().waits;
}

Navigator::CommandWait::~CommandWait() {
  State& s = Shared();
  // With two waits held, the end of one leaves 1 and finishes nothing; the end of the other
  // reaches 0 and completes an end asked for meanwhile.
  if (--s.waits == 0 && s.ending) FinishEnd();
}

bool Navigator::Waiting() {
  return Shared().waits > 0;
}
