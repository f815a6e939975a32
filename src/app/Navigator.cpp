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
  QPointer<MainWindowBase> main;
  std::map<WindowKind, Navigator::Factory> factories;
  bool ending = false;
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

void Navigator::SetMainWindow(MainWindowBase* main) {
  Shared().main = main;
}

MainWindowBase* Navigator::MainWindow() {
  return Shared().main;
}

void Navigator::RegisterWindow(WindowKind kind, Factory factory) {
  Shared().factories[kind] = std::move(factory);
}

void Navigator::NavigateTo(MainWindowBase* from, WindowKind target, bool addAll) {
  State& s = Shared();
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
  if (from == s.main) {
    // The main window stays loaded and keeps refreshing while hidden.
    from->hide();
    to->show();
    to->FillSystemSelector(index, addAll);
    return;
  }
  if (target != WindowKind::Main) to->show();
  to->FillSystemSelector(index, addAll);
  if (target == WindowKind::Main) to->show();
  from->CloseByProgram();
}

bool Navigator::AskExit(QWidget* parent) {
  const QString text = ShellTexts::kExitQuestionStart.toString() + AppTitle() +
                       ShellTexts::kExitQuestionEnd.toString();
  return ShowMessage(parent, QMessageBox::NoIcon, AppTitle(), text, MessageButtons::YesNo) ==
         MessageAnswer::Yes;
}

void Navigator::EndProgram(int exitCode) {
  Shared().ending = true;
  SharedConnection::Close();
  for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
  QCoreApplication::exit(exitCode);
}

bool Navigator::Ending() {
  return Shared().ending;
}
