#pragma once

#include <QDialog>
#include <array>

#include "app/ParameterChecks.h"

class QGroupBox;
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

  // The option group `Option1` ("Option1_0", "Option1_1", "Option1_2").
  QRadioButton* AccessOption() const { return option1_[0]; }
  QRadioButton* OracleOption() const { return option1_[1]; }
  QRadioButton* PostgresOption() const { return option1_[2]; }
  // The labels `Label1` ("Label1_<index>").
  QLabel* KindLabel() const { return label1_[5]; }
  QLabel* FileLabel() const { return label1_[6]; }
  QLabel* DataSourceLabel() const { return label1_[0]; }
  QLabel* ServerIpLabel() const { return label1_[1]; }
  QLabel* ServerIpHint() const { return label1_[3]; }
  QLabel* ServerPortLabel() const { return label1_[2]; }
  QLabel* ServerPortHint() const { return label1_[4]; }
  QLabel* CodeLabel() const { return label1_[7]; }
  QLabel* ConfirmationLabel() const { return label1_[8]; }
  // The text boxes `AppSetting` ("AppSetting_<index>").
  QLineEdit* DataSourceField() const { return appSetting_[0]; }
  QLineEdit* ServerIpField() const { return appSetting_[1]; }
  QLineEdit* ServerPortField() const { return appSetting_[2]; }
  QLineEdit* CodeField() const { return appSetting_[3]; }
  QLineEdit* ConfirmationField() const { return appSetting_[4]; }

  // The PostgreSQL server's fields, in their frame "PostgresFrame", shown only while it is chosen.
  QGroupBox* PostgresFrame() const { return postgresFrame_; }
  QLineEdit* PostgresHostField() const { return postgres_[0]; }
  QLineEdit* PostgresPortField() const { return postgres_[1]; }
  QLineEdit* PostgresDatabaseField() const { return postgres_[2]; }
  QLineEdit* PostgresUserField() const { return postgres_[3]; }
  QLineEdit* PostgresPasswordField() const { return postgres_[4]; }

  QLabel* Label2 = nullptr;  // the database file
  QPushButton* Command1 = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 private slots:
  void Option1Click();
  void Command1Click();
  void CmdOKClick();

 private:
  void BuildControls();
  QGroupBox* BuildPostgresFrame();
  void ShowDatabaseFile(const QString& path);

  // By the indexes of their control arrays.
  std::array<QRadioButton*, 3> option1_{};
  std::array<QLabel*, 9> label1_{};
  std::array<QLineEdit*, 5> appSetting_{};
  QGroupBox* postgresFrame_ = nullptr;
  std::array<QLineEdit*, 5> postgres_{};
  bool confirmed_ = false;
};
