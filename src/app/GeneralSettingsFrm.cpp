/*
 * Builds the parameters dialog, fills it from the stored settings and writes them back on OK. The
 * constructor creates the controls first, then loads the values and checks one option, whose
 * handler enables or hides the fields of each database kind. On OK, Values() takes one snapshot of
 * the controls, and that snapshot is checked, its password goes to the vault and the rest to the
 * settings. Each of these steps can refuse with a message box that leaves the dialog open, and
 * only after the last one does the dialog count as confirmed.
 */
#include "app/GeneralSettingsFrm.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/AccessKeys.h"
#include "app/AppTexts.h"
#include "app/DialogButtons.h"
#include "app/MaskedField.h"
#include "app/MessageBoxes.h"
#include "app/ParametersTexts.h"
#include "app/PasswordVault.h"
#include "app/ScreenFit.h"
#include "app/ShellTexts.h"

namespace T = ParametersTexts;

namespace {

QString Numbered(const char16_t* name, int index) {
  return QString::fromUtf16(name) + u'_' + QString::number(index);
}

}  // namespace

GeneralSettingsFrm::GeneralSettingsFrm(QWidget* parent) : QDialog(parent) {
  KeepWithinScreen(this);
  setWindowTitle(AppTitle() + T::kDialogSubject.toString());
  BuildControls();

  // The protection code, its confirmation and the PostgreSQL password are not filled in: those
  // three fields start empty each time the dialog is built.
  const ParameterValues stored = LoadParameters();
  ShowDatabaseFile(stored.dbFile);
  DataSourceField()->setText(stored.dataSource);
  ServerIpField()->setText(stored.serverIp);
  ServerPortField()->setText(stored.serverPort);
  PostgresHostField()->setText(stored.postgres.host);
  PostgresPortField()->setText(stored.postgres.port);
  PostgresDatabaseField()->setText(stored.postgres.database);
  PostgresUserField()->setText(stored.postgres.user);
  // Checking the option runs the handler, which sets what is enabled.
  option1_[static_cast<int>(stored.choice)]->setChecked(true);
}

void GeneralSettingsFrm::BuildControls() {
  // The position in this list is the index the Label1 accessors use, so a text moved here lands
  // beside another field. The same hint stands at 3 and 4, once for the server address and once
  // for the port.
  const std::array<QString, 9> labelTexts = {
      T::kDataSourceLabel.toString(),   T::kServerIpLabel.toString(),
      T::kServerPortLabel.toString(),   T::kLocalServerHint.toString(),
      T::kLocalServerHint.toString(),   T::kDatabaseKindLabel.toString(),
      T::kDatabaseFileLabel.toString(), T::kProtectionCodeLabel.toString(),
      T::kConfirmationLabel.toString()};
  for (int i = 0; i < 9; ++i) {
    label1_[i] = new QLabel(labelTexts[i], this);
    label1_[i]->setObjectName(Numbered(u"Label1", i));
  }

  auto* options = new QButtonGroup(this);
  const std::array<QString, 3> optionTexts = {
      T::kAccessOption.toString(), T::kOracleOption.toString(), T::kPostgresOption.toString()};
  // The index i is also the number the constructor gets by casting the stored choice, so Access 0,
  // Oracle 1 and PostgreSQL 2 must keep the order of DatabaseChoice.
  for (int i = 0; i < 3; ++i) {
    option1_[i] = new QRadioButton(optionTexts[i], this);
    option1_[i]->setObjectName(Numbered(u"Option1", i));
    options->addButton(option1_[i], i);
    // Changing the option toggles two buttons, the one left and the one chosen. The test lets the
    // handler run once, for the chosen one.
    connect(option1_[i], &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) Option1Click();
    });
  }

  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  // A path is shown literally: in the label's automatic format, one that looks like markup would
  // be drawn as rich text.
  Label2->setTextFormat(Qt::PlainText);
  Label2->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // A long path is cut at the edge instead of widening the dialog; its tooltip shows it whole.
  Label2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The ignored width policy above also drops the label's own minimum, so without this the layout
  // could squeeze the path to nothing.
  Label2->setMinimumWidth(280);
  Command1 = new QPushButton(WithAccessKey(T::kBrowseButton, u'Ζ'), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then open the
  // file dialog.
  Command1->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, &GeneralSettingsFrm::Command1Click);

  for (int i = 0; i < 5; ++i) {
    appSetting_[i] = new QLineEdit(this);
    appSetting_[i]->setObjectName(Numbered(u"AppSetting", i));
  }
  // Must follow the loop above: until it has run, these accessors return null.
  ShowStarsForCharacters(CodeField());
  ShowStarsForCharacters(ConfirmationField());

  const OkCancelButtons okCancel = MakeOkCancelButtons(this);
  cmdOK = okCancel.ok;
  cmdCancel = okCancel.cancel;
  connect(cmdOK, &QPushButton::clicked, this, &GeneralSettingsFrm::CmdOKClick);

  auto* optionRow = new QHBoxLayout;
  optionRow->addWidget(AccessOption());
  optionRow->addWidget(OracleOption());
  optionRow->addWidget(PostgresOption());
  optionRow->addStretch();
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(Label2, 1);
  fileRow->addWidget(Command1);

  auto* grid = new QGridLayout;
  // The row advances with the last item placed in it. The server address label and field share row
  // 3, its hint fills both columns of row 4, and the port begins at row 5.
  int row = 0;
  grid->addWidget(KindLabel(), row, 0);
  grid->addLayout(optionRow, row++, 1);
  grid->addWidget(FileLabel(), row, 0);
  grid->addLayout(fileRow, row++, 1);
  grid->addWidget(DataSourceLabel(), row, 0);
  grid->addWidget(DataSourceField(), row++, 1);
  grid->addWidget(ServerIpLabel(), row, 0);
  grid->addWidget(ServerIpField(), row++, 1);
  grid->addWidget(ServerIpHint(), row++, 0, 1, 2);
  grid->addWidget(ServerPortLabel(), row, 0);
  grid->addWidget(ServerPortField(), row++, 1);
  grid->addWidget(ServerPortHint(), row++, 0, 1, 2);
  grid->addWidget(BuildPostgresFrame(), row++, 0, 1, 2);
  grid->addWidget(CodeLabel(), row, 0);
  grid->addWidget(CodeField(), row++, 1);
  grid->addWidget(ConfirmationLabel(), row, 0);
  grid->addWidget(ConfirmationField(), row++, 1);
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

// Must run before any option is checked, because Option1Click() uses postgresFrame_ without a null
// test. BuildControls() places the returned frame in the grid.
QGroupBox* GeneralSettingsFrm::BuildPostgresFrame() {
  postgresFrame_ = new QGroupBox(T::kPostgresFrame.toString(), this);
  postgresFrame_->setObjectName(QStringLiteral("PostgresFrame"));
  const std::array<const char16_t*, 5> names = {
      u"PostgresHost", u"PostgresPort", u"PostgresDatabase", u"PostgresUser", u"PostgresPassword"};
  const std::array<QStringView, 5> labels = {T::kPostgresHostLabel, T::kPostgresPortLabel,
                                             T::kPostgresDatabaseLabel, T::kPostgresUserLabel,
                                             T::kPostgresPasswordLabel};
  auto* form = new QFormLayout(postgresFrame_);
  // One index ties together the object name, the label and the accessor: 0 host, 1 port, 2
  // database, 3 user, 4 password. A change of order has to be made in all three.
  for (int i = 0; i < 5; ++i) {
    postgres_[i] = new QLineEdit(postgresFrame_);
    postgres_[i]->setObjectName(QString::fromUtf16(names[i]));
    form->addRow(labels[i].toString(), postgres_[i]);
    // Only the host gets the local server hint, in a row of its own just below it.
    if (i == 0) form->addRow(new QLabel(T::kLocalServerHint.toString(), postgresFrame_));
  }
  ShowStarsForCharacters(PostgresPasswordField());
  form->addRow(new QLabel(T::kPostgresPasswordHint.toString(), postgresFrame_));
  return postgresFrame_;
}

QString GeneralSettingsFrm::SettingsConfirmed() const {
  return confirmed_ ? T::kConfirmed.toString() : T::kNotConfirmed.toString();
}

ParameterValues GeneralSettingsFrm::Values() const {
  ParameterValues values;
  // Oracle is what remains when neither of the other two is checked, so it would also be the
  // answer if no option were checked at all.
  values.choice = AccessOption()->isChecked()     ? DatabaseChoice::Access
                  : PostgresOption()->isChecked() ? DatabaseChoice::Postgres
                                                  : DatabaseChoice::Oracle;
  // The label cuts a long path only when drawing it, so text() still gives the whole path.
  values.dbFile = Label2->text();
  values.dataSource = DataSourceField()->text();
  values.serverIp = ServerIpField()->text();
  values.serverPort = ServerPortField()->text();
  values.code = CodeField()->text();
  values.confirmation = ConfirmationField()->text();
  values.postgres.host = PostgresHostField()->text();
  values.postgres.port = PostgresPortField()->text();
  values.postgres.database = PostgresDatabaseField()->text();
  values.postgres.user = PostgresUserField()->text();
  values.postgres.password = PostgresPasswordField()->text();
  return values;
}

// Only the state of the controls changes here, never their contents. Values() reads the disabled
// and hidden fields too, so trying another option and coming back loses nothing that was typed.
void GeneralSettingsFrm::Option1Click() {
  const bool access = AccessOption()->isChecked();
  const bool oracle = OracleOption()->isChecked();
  FileLabel()->setEnabled(access);
  Label2->setEnabled(access);
  Command1->setEnabled(access);
  for (QWidget* server : std::initializer_list<QWidget*>{
           DataSourceLabel(), ServerIpLabel(), ServerIpHint(), ServerPortLabel(), ServerPortHint(),
           DataSourceField(), ServerIpField(), ServerPortField()})
    server->setEnabled(oracle);
  // Hidden unless chosen, so that the other two kinds look as they always have.
  const bool postgres = PostgresOption()->isChecked();
  // Asks whether the frame would show once the dialog does, since isVisible() is false for
  // everything while the constructor runs. A new frame counts as shown: with Access stored, true
  // differs from false and it is hidden; with PostgreSQL stored, nothing needs doing.
  if (postgresFrame_->isVisibleTo(this) != postgres) {
    postgresFrame_->setVisible(postgres);
    if (isVisible()) {
      // The layout learns of the hidden frame only at its next activation: the size would
      // otherwise stay that of the larger dialog.
      layout()->activate();
      adjustSize();
    }
  }
}

void GeneralSettingsFrm::Command1Click() {
  QFileDialog dialog(this, T::kDatabaseFileLabel.toString());
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters({T::kAccessFilter.toString(), T::kSqliteFilter.toString()});
  // Browsing starts from the file shown now, with the program's folder passed along as the other
  // input. An empty folder or file in the result leaves the file dialog's own default.
  const BrowseStart start = BrowseStartFor(Label2->text(), QCoreApplication::applicationDirPath());
  if (!start.folder.isEmpty()) dialog.setDirectory(start.folder);
  if (!start.file.isEmpty()) dialog.selectFile(start.file);
  if (dialog.exec() != QDialog::Accepted) return;
  const QStringList picked = dialog.selectedFiles();
  // Qt returns paths with forward slashes. On Windows "C:/data/a.mdb" is shown and later saved as
  // "C:\data\a.mdb"; on other systems the path stays as it is.
  if (!picked.isEmpty()) ShowDatabaseFile(QDir::toNativeSeparators(picked.first()));
}

void GeneralSettingsFrm::CmdOKClick() {
  const ParameterValues values = Values();
  // Nothing has been written at this point, so a refused value costs the operator only the message
  // and the dialog keeps what was typed.
  if (const auto refusal = FirstFailingCheck(values)) {
    ShowMessage(this, QMessageBox::Warning, AppTitle(), *refusal);
    return;
  }
  // The password first: a keychain that refuses it leaves the settings as they were.
  if (values.choice == DatabaseChoice::Postgres && !values.postgres.password.isEmpty()) {
    // Reached only with PostgreSQL chosen and a password typed. As the field always starts empty,
    // leaving it so skips this write, and a password already in the vault stays.
    if (QString reason; !PasswordVault::Write(values.postgres.password, &reason)) {
      ShowMessage(this, QMessageBox::Critical, AppTitle(),
                  ShellTexts::kPasswordNotStored.toString() + reason);
      return;
    }
  }
  // A save that did not reach the file would look done and be lost at the next start.
  if (const SettingsStore::WriteResult saved = SaveParameters(values); !saved.saved) {
    ShowMessage(this, QMessageBox::Critical, AppTitle(),
                SaveFailureText(SettingsStore::FilePath(), saved.reason));
    return;
  }
  // Set before accept(), whose signals may lead a slot to ask SettingsConfirmed() at once.
  confirmed_ = true;
  accept();
}

// The path is always set through here, so that the tooltip cannot fall behind the label.
void GeneralSettingsFrm::ShowDatabaseFile(const QString& path) {
  Label2->setText(path);
  Label2->setToolTip(path);
}
