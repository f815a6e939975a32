#pragma once

#include <QFont>
#include <QMainWindow>
#include <functional>
#include <optional>
#include <vector>

#include "app/SystemList.h"
#include "data/Colours.h"
#include "data/DbError.h"

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QVBoxLayout;
class QBoxLayout;

// The four main windows, each reached by its own navigation button.
enum class WindowKind { Main, Records, Events, Messages };

// The event log offers "ΟΛΑ" in its selector; the other windows the systems alone.
SystemsOffered OfferedIn(WindowKind kind);

// What every main window shares: the frame "Πλοήγηση" with its buttons (the one naming the window
// itself disabled), the frame "Επιλογή συστήματος" with `SystemSelect`, the menu "Διαχείριση"
// ending with "Έξοδος", and the close rules.
// The main windows, their controls and grids are drawn in Arial, bold, 9.75 pt.
QFont MainWindowFont();

class MainWindowBase : public QMainWindow {
  Q_OBJECT
 public:
  // The window's font (MainWindowFont) is set before any control is made, so that every control
  // has it (a control with a style sheet of its own no longer follows a later change).
  // `serials` is the run's serial list, which every fill of the selector updates.
  MainWindowBase(WindowKind kind, SystemSerials& serials, const QString& captionSuffix,
                 const std::vector<WindowKind>& buttonOrder, QWidget* parent = nullptr);
  ~MainWindowBase() override;

  WindowKind Kind() const { return kind_; }
  QComboBox* SystemSelect() const { return systemSelect_; }
  QPushButton* NavigationButton(WindowKind target) const;

  // Rebuilds `SystemSelect` and the serial list from the systems in use, "ΟΛΑ" last when asked
  // for, and selects `preselected` (or the first entry), which runs the system-change handler.
  // A database failure is told to the operator and leaves the list empty.
  void FillSystemSelector(int preselected, SystemsOffered offered);
  // The serial of the selected entry, empty when nothing is selected.
  QString SelectedSerial() const;
  // The serials behind the selector filled last (of whichever window), by entry.
  const QStringList& Serials() const { return serials_.list; }

  void SetMessagesBackground(const Rgb& colour);

  // The colour of the messages button by the new messages and faults, asked when a window other
  // than the main window fills its selector (the main window colours it at every refresh).
  static void SetMessagesCheck(std::function<Rgb()> check);

  // Closes the window without any question: the program leaves it for another one.
  void CloseByProgram();

 protected:
  // The system-change handler; runs on every fill and every choice of the operator.
  virtual void SystemChanged(int index);
  // A fill of the selector that could not read the systems; by default told in a message box,
  // and the fill made again once the connection is back.
  virtual void SelectorReadFailed(const DbError& error, int preselected, SystemsOffered offered);
  void closeEvent(QCloseEvent* event) override;
  // The shared connection was lost and is open again (whichever window reopened it): a window
  // reads again what it could not read on the lost one. Runs once the reopening operation has
  // ended, never inside it.
  // By default the selector is filled again when its last fill failed.
  virtual void ConnectionRestored();
  // Fills the selector again when its last fill could not read the systems, a failure then left
  // for the next reopening; answers whether it filled.
  bool RefillFailedSelector();

  // What the window shows below its menu, inside the area that scrolls on a small screen.
  QWidget* Content() const { return content_; }
  // The column under the navigation and selector frames, and the area beside it.
  QVBoxLayout* SideColumn() const { return sideColumn_; }
  QBoxLayout* ContentArea() const { return contentArea_; }
  QMenu* ManagementMenu() const { return managementMenu_; }
  // Adds a menu entry to "Διαχείριση" before "Έξοδος", with `accessKey` marked in its text.
  QAction* AddManagementEntry(const QString& objectName, QStringView text, QChar accessKey);
  // The operator's guide, on F1; a window may also put it in a menu.
  QAction* GuideAction() const { return guideAction_; }
  // F5 runs `reread`, the window's own reading of its list.
  void AddRereadKey(std::function<void()> reread);

 private:
  static std::function<Rgb()>& MessagesCheck();

  WindowKind kind_;
  SystemSerials& serials_;
  QComboBox* systemSelect_;
  std::vector<std::pair<WindowKind, QPushButton*>> navButtons_;
  QWidget* content_;
  QVBoxLayout* sideColumn_;
  QBoxLayout* contentArea_;
  QMenu* managementMenu_;
  QAction* exitAction_;
  QAction* guideAction_;
  bool closingByProgram_ = false;
  int reopenListener_;
  struct Fill {
    int preselected;
    SystemsOffered offered;
  };
  std::optional<Fill> failedFill_;
  bool refilling_ = false;
};
