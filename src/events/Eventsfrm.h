#pragma once

#include <functional>

#include "app/MainWindowBase.h"
#include "events/EventList.h"
#include "events/EventListView.h"
#include "events/EventSources.h"
#include "events/EventsReportJob.h"

class EventListModel;
class QAction;
class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTableView;

// The event log window: the events of one or all systems by period, source and type, each as a
// Greek sentence, and the read marks.
class Eventsfrm : public MainWindowBase {
  Q_OBJECT
 public:
  explicit Eventsfrm(SystemSerials& serials, QWidget* parent = nullptr);

  // Rebuilds the grid from the current choices; a database failure is told and leaves only the
  // header, with marking and printing disabled.
  void RefreshEventList();
  // Writes the read mark of the rows from the current row to the end of the selection, all in
  // one transaction, then rebuilds the list. A database failure is told, nothing being marked.
  void MarkListedEvents();
  // The double-click on the grid: selects every row while marking is possible.
  void SelectAllRows();
  // Saves the whole list into a .csv file the operator chooses.
  void SaveEvents();

  // The choices the controls make now, for the list and its report; empty when the source list
  // is.
  std::optional<EventsReportRequest> CurrentRequest() const;

  QComboBox* SensorSelect() const { return sensorSelect_; }
  QComboBox* MonthSelect() const { return monthSelect_; }
  QComboBox* YearSelect() const { return yearSelect_; }
  QRadioButton* Option1(int index) const;
  QRadioButton* Option2(int index) const;
  QPushButton* EventsMarkCmd() const { return eventsMarkCmd_; }
  QAction* Printrecords() const { return printrecords_; }
  QAction* Saveevents() const { return saveevents_; }
  QTableView* Grid() const { return msFlexGrid1_; }
  const EventListModel* Model() const { return model_; }
  const SourceChoices& Choices() const { return sourceChoices_; }

 protected:
  void SystemChanged(int index) override;
  void ConnectionRestored() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SourceChanged();
  void ListedChanged();
  void ShowRows(EventList rows);
  void SetChoiceControlsEnabled(bool enabled);
  QString Title() const;
  // Runs one read of the window's lists; a failure is told in a box, except in a read again after
  // a reopening, which nobody asked for: that one leaves the list empty for the next try.
  bool GuardedRead(const std::function<void()>& read);

  // What the last read could not read, to be read again once the connection is back.
  enum class Unread { Nothing, Sources, List };

  QButtonGroup* option1_;
  QButtonGroup* option2_;
  QPushButton* eventsMarkCmd_;
  QComboBox* monthSelect_;
  QComboBox* yearSelect_;
  QComboBox* sensorSelect_;
  EventListView* msFlexGrid1_;
  EventListModel* model_;
  QAction* printrecords_;
  QAction* saveevents_;
  SourceChoices sourceChoices_;
  bool loading_ = false;
  Unread unread_ = Unread::Nothing;
  bool readingAgain_ = false;
};
