#include "app/GeneralSettingsFrm.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/AppTexts.h"
#include "app/DialogButtons.h"
#include "app/MessageBoxes.h"
#include "app/ParametersTexts.h"

namespace T = ParametersTexts;

namespace {

QString Numbered(const char16_t* name, int index) {
  return QString::fromUtf16(name) + u'_' + QString::number(index);
}

}  // namespace

GeneralSettingsFrm::GeneralSettingsFrm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(AppTitle() + T::kDialogSubject);
  BuildControls();

  const ParameterValues stored = LoadParameters();
  ShowDatabaseFile(stored.dbFile);
  AppSetting[0]->setText(stored.dataSource);
  AppSetting[1]->setText(stored.serverIp);
  AppSetting[2]->setText(stored.serverPort);
  // Checking the option runs the handler, which sets what is enabled.
  Option1[static_cast<int>(stored.choice)]->setChecked(true);
}

void GeneralSettingsFrm::BuildControls() {
  const std::array<QString, 9> labelTexts = {
      T::kDataSourceLabel,   T::kServerIpLabel,       T::kServerPortLabel,
      T::kLocalServerHint,   T::kLocalServerHint,     T::kDatabaseKindLabel,
      T::kDatabaseFileLabel, T::kProtectionCodeLabel, T::kConfirmationLabel};
  for (int i = 0; i < 9; ++i) {
    Label1[i] = new QLabel(labelTexts[i], this);
    Label1[i]->setObjectName(Numbered(u"Label1", i));
  }

  auto* options = new QButtonGroup(this);
  const std::array<QString, 2> optionTexts = {T::kAccessOption, T::kOracleOption};
  for (int i = 0; i < 2; ++i) {
    Option1[i] = new QRadioButton(optionTexts[i], this);
    Option1[i]->setObjectName(Numbered(u"Option1", i));
    options->addButton(Option1[i], i);
    connect(Option1[i], &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) Option1Click();
    });
  }

  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setTextFormat(Qt::PlainText);
  Label2->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // A long path is cut at the edge instead of widening the dialog; its tooltip shows it whole.
  Label2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  Label2->setMinimumWidth(280);
  Command1 = new QPushButton(T::kBrowseButton, this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, &GeneralSettingsFrm::Command1Click);

  for (int i = 0; i < 5; ++i) {
    AppSetting[i] = new QLineEdit(this);
    AppSetting[i]->setObjectName(Numbered(u"AppSetting", i));
  }
  AppSetting[3]->setEchoMode(QLineEdit::Password);
  AppSetting[4]->setEchoMode(QLineEdit::Password);

  const OkCancelButtons okCancel = MakeOkCancelButtons(this);
  cmdOK = okCancel.ok;
  cmdCancel = okCancel.cancel;
  connect(cmdOK, &QPushButton::clicked, this, &GeneralSettingsFrm::CmdOKClick);

  auto* optionRow = new QHBoxLayout;
  optionRow->addWidget(Option1[0]);
  optionRow->addWidget(Option1[1]);
  optionRow->addStretch();
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(Label2, 1);
  fileRow->addWidget(Command1);

  auto* grid = new QGridLayout;
  int row = 0;
  grid->addWidget(Label1[5], row, 0);
  grid->addLayout(optionRow, row++, 1);
  grid->addWidget(Label1[6], row, 0);
  grid->addLayout(fileRow, row++, 1);
  grid->addWidget(Label1[0], row, 0);
  grid->addWidget(AppSetting[0], row++, 1);
  grid->addWidget(Label1[1], row, 0);
  grid->addWidget(AppSetting[1], row++, 1);
  grid->addWidget(Label1[3], row++, 0, 1, 2);
  grid->addWidget(Label1[2], row, 0);
  grid->addWidget(AppSetting[2], row++, 1);
  grid->addWidget(Label1[4], row++, 0, 1, 2);
  grid->addWidget(Label1[7], row, 0);
  grid->addWidget(AppSetting[3], row++, 1);
  grid->addWidget(Label1[8], row, 0);
  grid->addWidget(AppSetting[4], row++, 1);
  grid->setColumnStretch(1, 1);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  buttonRow->addWidget(cmdOK);
  buttonRow->addWidget(cmdCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(buttonRow);
}

QString GeneralSettingsFrm::SettingsConfirmed() const {
  return confirmed_ ? T::kConfirmed : T::kNotConfirmed;
}

ParameterValues GeneralSettingsFrm::Values() const {
  ParameterValues values;
  values.choice = Option1[0]->isChecked() ? DatabaseChoice::Access : DatabaseChoice::Oracle;
  values.dbFile = Label2->text();
  values.dataSource = AppSetting[0]->text();
  values.serverIp = AppSetting[1]->text();
  values.serverPort = AppSetting[2]->text();
  values.code = AppSetting[3]->text();
  values.confirmation = AppSetting[4]->text();
  return values;
}

void GeneralSettingsFrm::Option1Click() {
  const bool access = Option1[0]->isChecked();
  Label1[6]->setEnabled(access);
  Label2->setEnabled(access);
  Command1->setEnabled(access);
  for (int i = 0; i <= 4; ++i) Label1[i]->setEnabled(!access);
  for (int i = 0; i <= 2; ++i) AppSetting[i]->setEnabled(!access);
}

void GeneralSettingsFrm::Command1Click() {
  QFileDialog dialog(this, T::kDatabaseFileLabel);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters({T::kAccessFilter, T::kSqliteFilter});
  const QString initial = InitialDatabaseFile(QCoreApplication::applicationDirPath());
  if (!initial.isEmpty()) dialog.selectFile(initial);
  if (dialog.exec() != QDialog::Accepted) return;
  const QStringList picked = dialog.selectedFiles();
  if (!picked.isEmpty()) ShowDatabaseFile(QDir::toNativeSeparators(picked.first()));
}

void GeneralSettingsFrm::CmdOKClick() {
  const ParameterValues values = Values();
  if (const auto refusal = FirstFailingCheck(values)) {
    ShowMessage(this, QMessageBox::Warning, AppTitle(), *refusal);
    return;
  }
  // A save that did not reach the file would look done and be lost at the next start.
  if (const SettingsStore::WriteResult saved = SaveParameters(values); !saved.saved) {
    ShowMessage(this, QMessageBox::Critical, AppTitle(),
                SaveFailureText(SettingsStore::FilePath(), saved.reason));
    return;
  }
  confirmed_ = true;
  accept();
}

void GeneralSettingsFrm::ShowDatabaseFile(const QString& path) {
  Label2->setText(path);
  Label2->setToolTip(path);
}
