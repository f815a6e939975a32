#pragma once

#include <QDialog>
#include <array>

#include "app/ParameterChecks.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The parameters dialog: which database the program opens, and the code that protects this
// choice. Every construction loads the stored settings afresh; a valid OK saves them all and
// closes the dialog with SettingsConfirmed() "True", Cancel closes it with "False" and nothing
// written.
class GeneralSettingsFrm : public QDialog {
  Q_OBJECT

 public:
  explicit GeneralSettingsFrm(QWidget* parent = nullptr);

  QString SettingsConfirmed() const;

  // What the controls hold now.
  ParameterValues Values() const;

  std::array<QRadioButton*, 2> Option1{};  // 0 "Access", 1 "Oracle"
  // 5 the kind, 6 the file, 0 data source, 1 IP, 3 the hint under it, 2 port, 4 the hint under
  // it, 7 code, 8 confirmation.
  std::array<QLabel*, 9> Label1{};
  QLabel* Label2 = nullptr;  // the database file
  QPushButton* Command1 = nullptr;
  // 0 data source, 1 IP, 2 port, 3 code, 4 confirmation.
  std::array<QLineEdit*, 5> AppSetting{};
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 private slots:
  void Option1Click();
  void Command1Click();
  void CmdOKClick();

 private:
  void BuildControls();
  void ShowDatabaseFile(const QString& path);

  bool confirmed_ = false;
};
