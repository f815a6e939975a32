/*
 * Drives the parameters dialog, the code-entry dialog, the message boxes and ChangeParameters the
 * way an operator would, then checks what is shown and what the settings store holds. Tests that
 * need starting values write them to the scratch store before they construct a dialog, because the
 * dialog's controls are compared with those values straight after construction. Where a call
 * blocks on a modal window, a ModalScript is set up first to answer it, and its AllPlayed and
 * unexpected results are checked after the call returns. Where message boxes are not the subject,
 * a MessageLog gathers the requests for them instead. "Nothing was saved" is proved by comparing a
 * StoreContents snapshot from before the action with one from after it.
 */
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "app/AccessKeys.h"
#include "app/AppTexts.h"
#include "app/ChangeParameters.h"
#include "app/GeneralSettingsFrm.h"
#include "app/MessageBoxes.h"
#include "app/ParametersTexts.h"
#include "app/Passwordfrm.h"
#include "app/ProtectionCode.h"
#include "app/SettingsStore.h"
#include "app/ShellTexts.h"
#include "app/StoredSettings.h"
#include "data/ConnectionSettings.h"
#include "support/FakeKeychain.h"
#include "support/MessageLog.h"
#include "support/ModalScript.h"
#include "support/ScratchSettings.h"

using namespace Qt::StringLiterals;
namespace K = SettingsKeys;
namespace T = ParametersTexts;

namespace {

// Flattens the whole settings file into one map, with the group as part of each key. Comparing two
// snapshots therefore catches an added, removed or changed key anywhere, including keys a test
// does not mention.
QMap<QString, QString> StoreContents() {
  const QSettings ini(SettingsStore::FilePath(), QSettings::IniFormat);
  QMap<QString, QString> contents;
  for (const QString& key : ini.allKeys()) contents.insert(key, ini.value(key).toString());
  return contents;
}

// Leaves an Oracle setup for "1" and an Access one for "0", with the file and the server fields
// filled either way. The code goes in as clear text, not as a hash. DBDriver and Init are not
// written; tests that depend on them add them afterwards.
void StoreSettings(const QString& dbType) {
  SettingsStore::Write(K::Sps, K::SP1, u"1234"_s);
  SettingsStore::Write(K::AppSettings, K::DBType, dbType);
  SettingsStore::Write(K::AppSettings, K::DBFile, u"/srv/sentarix/sxdb.mdb"_s);
  SettingsStore::Write(K::AppSettings, K::DBDataSource, u"SXDB"_s);
  SettingsStore::Write(K::AppSettings, K::DBServerIP, u"10.0.0.5"_s);
  SettingsStore::Write(K::AppSettings, K::DBServerPORT, u"1521"_s);
}

// Types a code into the code-entry dialog and answers it.
// How the operator leaves a dialog.
enum class Leave { Ok, Cancel };

// The step copies its arguments, so the code may be a temporary. The two optional pointers are
// copied as pointers: what they point to has to live until the step has run, and a null one is
// skipped.
ModalScript::Step EnterCode(const QString& code, Leave leave, QString* caption = nullptr,
                            QString* prompt = nullptr) {
  return [=](QWidget* modal) {
    auto* dialog = qobject_cast<Passwordfrm*>(modal);
    // A modal of another type is closed rather than left open, since the call that opened it would
    // otherwise never return and the test would hang. The ", void()" drops the bool from close()
    // so that the lambda returns nothing.
    if (!dialog) return modal->close(), void();
    if (caption) *caption = dialog->windowTitle();
    if (prompt) *prompt = dialog->Label1->text();
    QTest::keyClicks(dialog->txtPassword, code);
    (leave == Leave::Ok ? dialog->cmdOK : dialog->cmdCancel)->click();
  };
}

// Fills the parameters dialog's codes and answers it.
ModalScript::Step AnswerSettings(const QString& code, Leave leave) {
  // Puts the same code in both fields, so the confirmation matches and OK is not refused for that
  // reason. The other fields keep what the dialog loaded, so the stored settings must be
  // acceptable as they stand.
  return [=](QWidget* modal) {
    auto* dialog = qobject_cast<GeneralSettingsFrm*>(modal);
    if (!dialog) return modal->close(), void();
    dialog->CodeField()->setText(code);
    dialog->ConfirmationField()->setText(code);
    (leave == Leave::Ok ? dialog->cmdOK : dialog->cmdCancel)->click();
  };
}

}  // namespace

// Qt Test runs the private slots as tests, except init, which it calls before each of them, and
// the slots ending in _data, which supply the rows for the slot of the same name.
class TestParametersUi : public QObject {
  Q_OBJECT

  std::unique_ptr<ScratchSettings> settings_;

 private slots:
  // Runs again for each data row too, so rows do not see each other's settings. The new scratch is
  // built before the assignment destroys the previous one; whatever its constructor and destructor
  // both touch has to allow for that order.
  void init() { settings_ = std::make_unique<ScratchSettings>(); }

  // The dialog is not shown here: everything checked has to be in place once the constructor
  // returns. Many controls are looked up by object name, which makes those names part of what is
  // tested; a renamed control makes findChild return null.
  void controlsAsLoaded() {
    StoreSettings(u"1"_s);
    GeneralSettingsFrm dialog;
    QCOMPARE(dialog.windowTitle(), AppTitle() + u" / Παράμετροι εφαρμογής"_s);
    // The outcome is a string, "True" or "False", and it reads "False" until an OK has gone
    // through. Later tests use it to tell a save from a refusal or a cancel.
    QCOMPARE(dialog.SettingsConfirmed(), u"False"_s);
    QCOMPARE(dialog.findChild<QRadioButton*>(u"Option1_0"_s)->text(), u"Access"_s);
    QCOMPARE(dialog.findChild<QRadioButton*>(u"Option1_1"_s)->text(), u"Oracle"_s);
    QVERIFY(dialog.OracleOption()->isChecked());
    // Label1_0 to Label1_8 must all exist; a gap in the numbering fails here.
    for (int i = 0; i < 9; ++i) QVERIFY(dialog.findChild<QLabel*>(u"Label1_%1"_s.arg(i)));
    QCOMPARE(dialog.KindLabel()->text(), T::kDatabaseKindLabel.toString());
    QCOMPARE(dialog.ServerIpHint()->text(), T::kLocalServerHint.toString());
    QCOMPARE(dialog.ServerPortHint()->text(), T::kLocalServerHint.toString());
    QCOMPARE(dialog.findChild<QLabel*>(u"Label2"_s)->text(), u"/srv/sentarix/sxdb.mdb"_s);
    QCOMPARE(dialog.Label2->toolTip(), u"/srv/sentarix/sxdb.mdb"_s);
    QCOMPARE(WithoutAccessKey(dialog.findChild<QPushButton*>(u"Command1"_s)->text()),
             u"Αναζήτηση"_s);
    QCOMPARE(dialog.findChild<QLineEdit*>(u"AppSetting_0"_s)->text(), u"SXDB"_s);
    QCOMPARE(dialog.ServerIpField()->text(), u"10.0.0.5"_s);
    QCOMPARE(dialog.ServerPortField()->text(), u"1521"_s);
    // The stored code is never shown.
    QVERIFY(dialog.findChild<QLineEdit*>(u"AppSetting_3"_s)->text().isEmpty());
    QVERIFY(dialog.ConfirmationField()->text().isEmpty());
    QCOMPARE(dialog.CodeField()->echoMode(), QLineEdit::Password);
    QCOMPARE(dialog.ConfirmationField()->echoMode(), QLineEdit::Password);
    QCOMPARE(dialog.DataSourceField()->echoMode(), QLineEdit::Normal);
    QVERIFY(dialog.findChild<QPushButton*>(u"cmdOK"_s)->isDefault());
    QCOMPARE(dialog.cmdOK->text(), u"OK"_s);
    QCOMPARE(dialog.findChild<QPushButton*>(u"cmdCancel"_s)->text(), u"Άκυρο"_s);
  }

  // The empty kind expects the same state as "1": anything but the Access value must not enable
  // the file controls. The last two rows start from the opposite kind, so a click that did nothing
  // would fail.
  void optionEnablesTheFieldsOfItsKind_data() {
    QTest::addColumn<QString>("dbType");
    QTest::addColumn<int>("click");  // the option clicked after the load, -1 none
    QTest::addColumn<bool>("access");
    QTest::newRow("loaded as Access") << u"0"_s << -1 << true;
    QTest::newRow("loaded as Oracle") << u"1"_s << -1 << false;
    QTest::newRow("loaded with an empty kind") << u""_s << -1 << false;
    QTest::newRow("Oracle clicked") << u"0"_s << 1 << false;
    QTest::newRow("Access clicked") << u"1"_s << 0 << true;
  }
  void optionEnablesTheFieldsOfItsKind() {
    QFETCH(QString, dbType);
    QFETCH(int, click);
    QFETCH(bool, access);
    StoreSettings(dbType);
    GeneralSettingsFrm dialog;
    dialog.show();
    // With -1 the state checked below is the one the load produced. Otherwise 0 clicks Access and
    // 1 clicks Oracle.
    if (click >= 0)
      QTest::mouseClick(click == 0 ? dialog.AccessOption() : dialog.OracleOption(), Qt::LeftButton);
    QCOMPARE(dialog.AccessOption()->isChecked(), access);
    QCOMPARE(dialog.OracleOption()->isChecked(), !access);
    QCOMPARE(dialog.FileLabel()->isEnabled(), access);
    QCOMPARE(dialog.Label2->isEnabled(), access);
    QCOMPARE(dialog.Command1->isEnabled(), access);
    // The list type is spelled out because labels and line edits are different pointer types, from
    // which a plain braced list could not deduce one.
    for (QWidget* server : std::initializer_list<QWidget*>{
             dialog.DataSourceLabel(), dialog.ServerIpLabel(), dialog.ServerIpHint(),
             dialog.ServerPortLabel(), dialog.ServerPortHint(), dialog.DataSourceField(),
             dialog.ServerIpField(), dialog.ServerPortField()})
      QCOMPARE(server->isEnabled(), !access);
    // The kind label, the code fields with their labels and the option buttons must stay enabled
    // for both kinds, or the operator could not switch back or enter a code.
    for (QLabel* label : {dialog.KindLabel(), dialog.CodeLabel(), dialog.ConfirmationLabel()})
      QVERIFY(label->isEnabled());
    QVERIFY(dialog.CodeField()->isEnabled() && dialog.ConfirmationField()->isEnabled());
    QVERIFY(dialog.AccessOption()->isEnabled() && dialog.OracleOption()->isEnabled());
  }

  // The two older kinds show no PostgreSQL fields; choosing PostgreSQL shows them and leaves the
  // file and the Oracle fields disabled.
  void postgresFieldsOnlyWhenChosen_data() {
    // The Oracle and PostgreSQL rows both store kind "1"; only the driver tells them apart. The
    // choice column is the number of the option button expected to be checked, so 2 means
    // Option1_2.
    QTest::addColumn<QString>("dbType");
    QTest::addColumn<QString>("dbDriver");
    QTest::addColumn<int>("choice");
    QTest::newRow("Access") << u"0"_s << QString() << 0;
    QTest::newRow("Oracle") << u"1"_s << QString() << 1;
    QTest::newRow("PostgreSQL") << u"1"_s << u"QPSQL"_s << 2;
  }
  void postgresFieldsOnlyWhenChosen() {
    QFETCH(QString, dbType);
    QFETCH(QString, dbDriver);
    QFETCH(int, choice);
    StoreSettings(dbType);
    // A null driver leaves the key out of the store altogether, which is how the two older kinds
    // are stored here. Testing isNull rather than isEmpty keeps that apart from writing an empty
    // value.
    if (!dbDriver.isNull()) SettingsStore::Write(K::AppSettings, K::DBDriver, dbDriver);
    GeneralSettingsFrm dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.findChild<QRadioButton*>(u"Option1_2"_s)->text(), u"PostgreSQL"_s);
    QVERIFY(dialog.findChild<QRadioButton*>(u"Option1_%1"_s.arg(choice))->isChecked());
    // isVisible is true only when the parents are shown as well, so this check needs the dialog on
    // screen.
    QCOMPARE(dialog.findChild<QGroupBox*>(u"PostgresFrame"_s)->isVisible(), choice == 2);
    QCOMPARE(dialog.Command1->isEnabled(), choice == 0);
    QCOMPARE(dialog.DataSourceField()->isEnabled(), choice == 1);
    QCOMPARE(dialog.ServerIpHint()->isEnabled(), choice == 1);
    // The reference for the size checks below. For choice 2 it already includes the PostgreSQL
    // frame, which is why those checks leave that row out.
    const int loadedHeight = dialog.height();

    // Moving between the kinds shows and hides the frame again, and the dialog takes its size
    // back.
    QTest::mouseClick(dialog.PostgresOption(), Qt::LeftButton);
    QVERIFY(dialog.PostgresFrame()->isVisible());
    QVERIFY(!dialog.Command1->isEnabled() && !dialog.ServerPortField()->isEnabled());
    if (choice != 2) QVERIFY(dialog.height() > loadedHeight);
    QTest::mouseClick(dialog.OracleOption(), Qt::LeftButton);
    QVERIFY(!dialog.PostgresFrame()->isVisible());
    // The height must come back exactly, not just shrink. For the row loaded as Access this also
    // means that Access and Oracle give the dialog the same height.
    if (choice != 2) QCOMPARE(dialog.height(), loadedHeight);
    QVERIFY(dialog.ServerPortField()->isEnabled() && !dialog.Command1->isEnabled());
    QTest::mouseClick(dialog.AccessOption(), Qt::LeftButton);
    QVERIFY(!dialog.PostgresFrame()->isVisible());
    QVERIFY(dialog.Command1->isEnabled() && !dialog.ServerPortField()->isEnabled());
  }

  // Saved through the dialog, the PostgreSQL server is what the program then opens, with the
  // password from the keychain; reopened, the dialog shows it again without the password.
  void postgresSavedAndReopened() {
    // Starting from Access gives the store a database file path, which the save as PostgreSQL must
    // leave alone.
    StoreSettings(u"0"_s);
    // Declared outside the block so that one keychain serves the first save, the read-back and the
    // second save, and its write count covers them all.
    FakeKeychain keychain;
    MessageLog log;
    {
      // The inner block destroys this dialog before the next one is built, so the reopened dialog
      // can only show what was stored.
      GeneralSettingsFrm dialog;
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QTest::mouseClick(dialog.PostgresOption(), Qt::LeftButton);
      dialog.PostgresHostField()->setText(u"db.example.gr"_s);
      dialog.PostgresPortField()->setText(u"5433"_s);
      dialog.PostgresDatabaseField()->setText(u"sxdb"_s);
      dialog.PostgresUserField()->setText(u"operator"_s);
      QTest::keyClicks(dialog.PostgresPasswordField(), u"pg-secret"_s);
      QCOMPARE(dialog.PostgresPasswordField()->echoMode(), QLineEdit::Password);
      dialog.CodeField()->setText(u"4321"_s);
      dialog.ConfirmationField()->setText(u"4321"_s);
      dialog.cmdOK->click();
      QVERIFY(log.requests.empty());
      QCOMPARE(dialog.SettingsConfirmed(), u"True"_s);
    }
    QCOMPARE(keychain.stored, std::optional<QString>(u"pg-secret"_s));
    // The password is nowhere in the settings file.
    for (const QString& value : StoreContents()) QVERIFY(!value.contains(u"pg-secret"_s));
    // The file is kept for a later choice of Access.
    QCOMPARE(SettingsStore::Read(K::AppSettings, K::DBFile), u"/srv/sentarix/sxdb.mdb"_s);

    // The password is handed in separately from the keychain, since the settings file does not
    // hold it.
    const ConnectionSettings read = ReadConnectionSettings(PasswordVault::DatabasePassword());
    QCOMPARE(read.dbPassword, u"pg-secret"_s);
    // The file kind is given as Missing although a file path is still stored: for PostgreSQL a
    // missing database file must not turn into a failure.
    const ConnectionForm form = BuildConnectionForm(read, DatabaseFileKind::Missing);
    QVERIFY(!form.failure);
    QCOMPARE(form.driver, u"QPSQL"_s);
    QCOMPARE(form.hostName, u"db.example.gr"_s);
    QCOMPARE(form.port, 5433);
    QCOMPARE(form.databaseName, u"sxdb"_s);
    QCOMPARE(form.userName, u"operator"_s);

    // This dialog is never shown; click() on its OK button works on a hidden window too.
    GeneralSettingsFrm reopened;
    QVERIFY(reopened.PostgresOption()->isChecked());
    QCOMPARE(reopened.PostgresHostField()->text(), u"db.example.gr"_s);
    QCOMPARE(reopened.PostgresPortField()->text(), u"5433"_s);
    QCOMPARE(reopened.PostgresDatabaseField()->text(), u"sxdb"_s);
    QCOMPARE(reopened.PostgresUserField()->text(), u"operator"_s);
    QVERIFY(reopened.PostgresPasswordField()->text().isEmpty());
    // Saved again without a password: the stored one stays.
    reopened.CodeField()->setText(u"4321"_s);
    reopened.ConfirmationField()->setText(u"4321"_s);
    reopened.cmdOK->click();
    QCOMPARE(reopened.SettingsConfirmed(), u"True"_s);
    // Still the one write made by the first dialog. An empty password field must not reach the
    // keychain, or it would overwrite the stored password.
    QCOMPARE(keychain.writes, 1);
    QCOMPARE(keychain.stored, std::optional<QString>(u"pg-secret"_s));
  }

  // A keychain that refuses the password: said so, and nothing is saved.
  void postgresPasswordRefusedSavesNothing() {
    StoreSettings(u"1"_s);
    const auto before = StoreContents();
    FakeKeychain keychain;
    // A refusal text makes the fake turn the password down; the same text must then appear at the
    // end of the message.
    keychain.refusal = ShellTexts::kKeychainUnavailable.toString();
    MessageLog log;
    GeneralSettingsFrm dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.PostgresOption(), Qt::LeftButton);
    dialog.PostgresDatabaseField()->setText(u"sxdb"_s);
    dialog.PostgresUserField()->setText(u"operator"_s);
    dialog.PostgresPasswordField()->setText(u"pg-secret"_s);
    dialog.CodeField()->setText(u"4321"_s);
    dialog.ConfirmationField()->setText(u"4321"_s);
    dialog.cmdOK->click();
    QCOMPARE(log.requests.size(), size_t{1});
    QCOMPARE(log.requests[0].icon, QMessageBox::Critical);
    QCOMPARE(log.requests[0].text, ShellTexts::kPasswordNotStored.toString() + keychain.refusal);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.SettingsConfirmed(), u"False"_s);
    // The kind, the user and the code were all changed in the dialog, so equal snapshots mean that
    // none of them was written when the password failed.
    QCOMPARE(StoreContents(), before);
  }

  // Enter in a field answers OK; the refusal leaves the dialog open with what was typed.
  void refusedOkKeepsTheDialogAsTyped() {
    StoreSettings(u"1"_s);
    const auto before = StoreContents();
    MessageLog log;
    GeneralSettingsFrm dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The blank inside makes this no number, while the code and its confirmation are valid, so the
    // port is the only reason to refuse.
    dialog.ServerPortField()->setText(u"15 21"_s);
    dialog.CodeField()->setText(u"4321"_s);
    dialog.ConfirmationField()->setText(u"4321"_s);
    dialog.ConfirmationField()->setFocus();
    QTest::keyClick(dialog.ConfirmationField(), Qt::Key_Return);

    QCOMPARE(log.requests.size(), size_t{1});
    QCOMPARE(log.requests[0].icon, QMessageBox::Warning);
    QCOMPARE(log.requests[0].title, AppTitle());
    QCOMPARE(log.requests[0].text,
             u"To πεδίo 'Port διακομιστή (server Port)' πρέπει να είναι αριθμός."_s);
    QCOMPARE(log.requests[0].buttons, MessageButtons::Ok);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.SettingsConfirmed(), u"False"_s);
    QCOMPARE(dialog.ServerPortField()->text(), u"15 21"_s);
    QCOMPARE(dialog.CodeField()->text(), u"4321"_s);
    QCOMPARE(StoreContents(), before);

    // Mended, the same OK saves and closes.
    dialog.ServerPortField()->setText(u"1521"_s);
    dialog.cmdOK->click();
    // The count stays at the one earlier refusal: a successful save shows no message of its own.
    QCOMPARE(log.requests.size(), size_t{1});
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.SettingsConfirmed(), u"True"_s);
    QCOMPARE(SettingsStore::Read(K::AppSettings, K::DBType), u"1"_s);
    // The stored code is checked through ProtectionCodeAccepted, not by comparing text, because
    // what is stored need not be what was typed.
    QVERIFY(ProtectionCodeAccepted(SettingsStore::Read(K::Sps, K::SP1), u"4321"_s));
  }

  // A settings folder that cannot be written (a folder stands where the file would be made, which
  // stops the superuser too): OK says so, naming the file, and the dialog stays as typed.
  void failedSaveSaysSoAndKeepsTheDialog() {
    // StoreSettings is left out on purpose: it would create the file, and the folder needs that
    // very path. The fields are therefore filled by hand below.
    QVERIFY(QDir().mkpath(SettingsStore::FilePath()));
    MessageLog log;
    GeneralSettingsFrm dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.AccessOption()->setChecked(true);
    // The label itself holds the chosen file: its text is what the save writes, as the last check
    // of this test shows.
    dialog.Label2->setText(u"/srv/sxdb.db"_s);
    dialog.CodeField()->setText(u"4321"_s);
    dialog.ConfirmationField()->setText(u"4321"_s);
    dialog.cmdOK->click();

    QCOMPARE(log.requests.size(), size_t{1});
    QCOMPARE(log.requests[0].icon, QMessageBox::Critical);
    QCOMPARE(log.requests[0].title, AppTitle());
    QCOMPARE(log.requests[0].buttons, MessageButtons::Ok);
    const QStringList lines = log.requests[0].text.split(u"\r\n"_s);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], T::kSaveFailed + SettingsStore::FilePath());
    QVERIFY(lines[1].startsWith(T::kSaveFailureReason));
    // The second line must be longer than its fixed beginning, so that an actual reason follows
    // it.
    QVERIFY(lines[1].size() > T::kSaveFailureReason.size());
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.SettingsConfirmed(), u"False"_s);
    QCOMPARE(dialog.CodeField()->text(), u"4321"_s);

    // Once the folder can be written, the same OK saves and closes.
    QVERIFY(QDir().rmdir(SettingsStore::FilePath()));
    // rmdir removes only an empty folder, so its success above also shows that the failed save
    // left nothing inside.
    dialog.cmdOK->click();
    QCOMPARE(log.requests.size(), size_t{1});
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.SettingsConfirmed(), u"True"_s);
    QCOMPARE(SettingsStore::Read(K::AppSettings, K::DBFile), u"/srv/sxdb.db"_s);
  }

  void cancelWritesNothing_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Άκυρο") << false;
    QTest::newRow("Escape") << true;
  }
  void cancelWritesNothing() {
    QFETCH(bool, escape);
    StoreSettings(u"1"_s);
    const auto before = StoreContents();
    MessageLog log;
    GeneralSettingsFrm dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.AccessOption(), Qt::LeftButton);
    // Choosing Access disables this field, but setText still works on it. With the kind and the
    // code changed as well, a stray write would show up in the snapshot.
    dialog.DataSourceField()->setText(u"OTHER"_s);
    dialog.CodeField()->setText(u"9999"_s);
    dialog.ConfirmationField()->setText(u"9999"_s);
    if (escape)
      QTest::keyClick(&dialog, Qt::Key_Escape);
    else
      dialog.cmdCancel->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.SettingsConfirmed(), u"False"_s);
    QCOMPARE(StoreContents(), before);
    QVERIFY(log.requests.empty());
  }

  void browseShowsThePickedFile_data() {
    QTest::addColumn<bool>("pick");
    QTest::newRow("picked") << true;
    QTest::newRow("cancelled") << false;
  }
  void browseShowsThePickedFile() {
    QFETCH(bool, pick);
    StoreSettings(u"0"_s);
    // The file is really created, so that there is something to pick, and its name has a blank
    // that must survive into the label.
    const QString picked = settings_->dir.filePath(u"demo network.db"_s);
    QFile file(picked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    GeneralSettingsFrm dialog;
    dialog.show();
    QStringList filters;
    // The script has to exist before the click, because the click does not return until the file
    // dialog has been closed.
    ModalScript script({[&](QWidget* modal) {
      auto* files = qobject_cast<QFileDialog*>(modal);
      if (!files) return modal->close(), void();
      filters = files->nameFilters();
      if (!pick) return files->reject();
      files->selectFile(picked);
      // accept is protected in QFileDialog, so it is called by name through the meta-object.
      QMetaObject::invokeMethod(files, "accept");
    }});
    dialog.Command1->click();
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QCOMPARE(filters, (QStringList{u"Access Database Files (*.mdb)"_s,
                                   u"SQLite Database Files (*.db *.sqlite *.sqlite3)"_s}));
    // A picked path is shown with the platform's separators; after a cancel the stored path must
    // still be there, in the label and in its tooltip.
    const QString shown = pick ? QDir::toNativeSeparators(picked) : u"/srv/sentarix/sxdb.mdb"_s;
    QCOMPARE(dialog.Label2->text(), shown);
    QCOMPARE(dialog.Label2->toolTip(), shown);
  }

  // Browsing starts in the folder of the file shown, with that file selected.
  void browseStartsBesideTheFileShown() {
    StoreSettings(u"0"_s);
    // A subfolder is used so that the start folder can be told from the scratch folder itself.
    QVERIFY(QDir(settings_->dir.path()).mkpath(u"network"_s));
    const QString current = settings_->dir.filePath(u"network/sxdb.db"_s);
    QFile file(current);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    SettingsStore::Write(K::AppSettings, K::DBFile, current);

    GeneralSettingsFrm dialog;
    dialog.show();
    QString folder;
    QStringList selected;
    ModalScript script({[&](QWidget* modal) {
      auto* files = qobject_cast<QFileDialog*>(modal);
      if (!files) return modal->close(), void();
      // Folder and selection are copied out while the file dialog is open; rejecting it then must
      // leave the label as it was.
      folder = files->directory().absolutePath();
      selected = files->selectedFiles();
      files->reject();
    }});
    dialog.Command1->click();
    QVERIFY(script.AllPlayed());
    QCOMPARE(folder, settings_->dir.filePath(u"network"_s));
    QCOMPARE(selected, QStringList{current});
    QCOMPARE(dialog.Label2->text(), current);
  }

  // The result column holds the numeric dialog result: 1 for OK and 2 for cancel, closing the
  // window included. In both cancel rows the text already typed must be dropped.
  void codeEntryDialog_data() {
    QTest::addColumn<int>("answer");  // 0 OK, 1 Άκυρο, 2 the title bar's close
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("value");
    QTest::newRow("OK") << 0 << 1 << u"12 ab"_s;
    QTest::newRow("Άκυρο") << 1 << 2 << QString();
    QTest::newRow("closed") << 2 << 2 << QString();
  }
  void codeEntryDialog() {
    QFETCH(int, answer);
    QFETCH(int, result);
    QFETCH(QString, value);
    Passwordfrm dialog;
    QCOMPARE(dialog.windowTitle(), u"Εισαγωγή κωδικού"_s);
    QCOMPARE(dialog.txtPassword->echoMode(), QLineEdit::Password);
    QVERIFY(dialog.cmdOK->isDefault());
    QCOMPARE(dialog.cmdOK->text(), u"OK"_s);
    QCOMPARE(dialog.cmdCancel->text(), u"Άκυρο"_s);
    // Before exec the result already reads as cancel, so a way out that sets nothing still counts
    // as one.
    QCOMPARE(dialog.Results().DialogResult, DialogResults::kCancel);
    // The step uses the dialog the test owns, so the modal passed in is ignored. The typed "12 ab"
    // must come back with its blank, not trimmed.
    ModalScript script({[&](QWidget*) {
      QTest::keyClicks(dialog.txtPassword, u"12 ab"_s);
      if (answer == 0) QTest::keyClick(dialog.txtPassword, Qt::Key_Return);
      if (answer == 1) dialog.cmdCancel->click();
      if (answer == 2) dialog.close();
    }});
    dialog.exec();
    QVERIFY(script.AllPlayed());
    QCOMPARE(int(dialog.Results().DialogResult), result);
    QCOMPARE(dialog.Results().DialogValue, value);
  }

  // The boxes themselves, as the operator sees them: Greek buttons, and closing them is the
  // negative answer.
  void messageBoxButtons_data() {
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<MessageAnswer>("answer");
    const QStringList ok{u"OK"_s}, okCancel{u"OK"_s, u"Άκυρο"_s}, yesNo{u"Ναι"_s, u"Όχι"_s};
    QTest::newRow("OK") << MessageButtons::Ok << ok << false << MessageAnswer::Ok;
    // A box with a single button has no negative answer, so Escape gives Ok here too.
    QTest::newRow("OK, escaped") << MessageButtons::Ok << ok << true << MessageAnswer::Ok;
    QTest::newRow("OK/Άκυρο, OK") << MessageButtons::OkCancel << okCancel << false
                                  << MessageAnswer::Ok;
    QTest::newRow("OK/Άκυρο, escaped")
        << MessageButtons::OkCancel << okCancel << true << MessageAnswer::Cancel;
    QTest::newRow("Ναι/Όχι, Ναι") << MessageButtons::YesNo << yesNo << false << MessageAnswer::Yes;
    QTest::newRow("Ναι/Όχι, escaped")
        << MessageButtons::YesNo << yesNo << true << MessageAnswer::No;
  }
  void messageBoxButtons() {
    QFETCH(MessageButtons, buttons);
    QFETCH(QStringList, texts);
    QFETCH(bool, escape);
    QFETCH(MessageAnswer, answer);
    QStringList seen;
    QString text, title;
    // Starts as something other than the expected Critical, so a step that never looked at a box
    // cannot pass the icon check.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalScript script({[&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) return modal->close(), void();
      for (QAbstractButton* button : box->buttons()) seen << button->text();
      text = box->text();
      title = box->windowTitle();
      icon = box->icon();
      if (escape)
        QTest::keyClick(box, Qt::Key_Escape);
      else
        QTest::keyClick(box, Qt::Key_Return);  // the default button
    }});
    // There is no MessageLog in this test, so a real box opens and the call blocks until the
    // script has answered it.
    const MessageAnswer got = ShowMessage(nullptr, QMessageBox::Critical, u"Τίτλος"_s,
                                          u"Πρώτη γραμμή\r\nΔεύτερη"_s, buttons);
    QVERIFY(script.AllPlayed());
    QCOMPARE(got, answer);
    // The order of the buttons depends on the platform, so both lists are sorted and only the set
    // of texts is compared.
    seen.sort();
    texts.sort();
    QCOMPARE(seen, texts);
    QCOMPARE(title, u"Τίτλος"_s);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(text, u"Πρώτη γραμμή\r\nΔεύτερη"_s);
  }

  void closingAYesNoBoxAnswersNo() {
    // Closes the window directly instead of pressing Escape, the other way to leave without
    // choosing a button.
    ModalScript script({[](QWidget* modal) { modal->close(); }});
    QCOMPARE(ShowMessage(nullptr, QMessageBox::NoIcon, AppTitle(), u";"_s, MessageButtons::YesNo),
             MessageAnswer::No);
    QVERIFY(script.AllPlayed());
  }

  // The rows cover two swapped digits against a hash, a clear-text code that differs only in case,
  // and a store without a code, where even "1234" must not open the dialog.
  void changeWithAWrongCode_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("entered");
    QTest::newRow("hashed code") << ProtectionCodeHash(u"1234"_s) << u"1243"_s;
    QTest::newRow("clear-text code, other case") << u"Abcd"_s << u"abcd"_s;
    QTest::newRow("no code stored") << QString() << u"1234"_s;
  }
  void changeWithAWrongCode() {
    QFETCH(QString, stored);
    QFETCH(QString, entered);
    StoreSettings(u"1"_s);
    // Replaces the "1234" from StoreSettings, so it has to come after it and before the snapshot.
    SettingsStore::Write(K::Sps, K::SP1, stored);
    const auto before = StoreContents();
    MessageLog log;
    QString caption, prompt;
    ModalScript script({EnterCode(entered, Leave::Ok, &caption, &prompt)});
    QVERIFY(!ChangeParameters(nullptr));
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);  // the parameters dialog was not shown
    QCOMPARE(caption, AppTitle() + u" / Αλλαγή παραμέτρων εφαρμογής"_s);
    QCOMPARE(prompt, u"Παρακαλώ εισάγετε τον κωδικό προστασίας παραμέτρων"_s);
    QCOMPARE(log.requests.size(), size_t{1});
    QCOMPARE(log.requests[0].icon, QMessageBox::Critical);
    QCOMPARE(log.requests[0].title, AppTitle() + u" / Αλλαγή παραμέτρων εφαρμογής"_s);
    QCOMPARE(log.requests[0].text, u"Λάθος κωδικός !"_s);
    QCOMPARE(StoreContents(), before);
  }

  // Neither row counts as a wrong code, so no message may appear. The second types the right code
  // to show that cancelling outweighs it.
  void changeWithoutACode_data() {
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("ok");
    QTest::newRow("empty code") << QString() << true;
    QTest::newRow("cancelled with the right code typed") << u"1234"_s << false;
  }
  void changeWithoutACode() {
    QFETCH(QString, entered);
    QFETCH(bool, ok);
    StoreSettings(u"1"_s);
    const auto before = StoreContents();
    MessageLog log;
    ModalScript script({EnterCode(entered, ok ? Leave::Ok : Leave::Cancel)});
    QVERIFY(!ChangeParameters(nullptr));
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QVERIFY(log.requests.empty());
    QCOMPARE(StoreContents(), before);
  }

  void changeCancelledInTheDialog() {
    StoreSettings(u"1"_s);
    // A save sets Init to "1", as changeSaved checks. Starting from "0" makes such a write visible
    // in the snapshot comparison.
    SettingsStore::Write(K::AppSettings, K::Init, u"0"_s);
    const auto before = StoreContents();
    MessageLog log;
    // The steps play in order, one for each modal: first the code that opens the parameters
    // dialog, then the new code, which is cancelled.
    ModalScript script({EnterCode(u"1234"_s, Leave::Ok), AnswerSettings(u"5678"_s, Leave::Cancel)});
    QVERIFY(!ChangeParameters(nullptr));
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QVERIFY(log.requests.empty());
    QCOMPARE(StoreContents(), before);
  }

  // A clear-text code of an earlier version opens the dialog, and the save replaces it.
  void changeSaved() {
    // Access with a stored file path can be saved as loaded, so the script only has to supply the
    // new code.
    StoreSettings(u"0"_s);
    SettingsStore::Write(K::AppSettings, K::Init, u"0"_s);
    MessageLog log;
    ModalScript script({EnterCode(u"1234"_s, Leave::Ok), AnswerSettings(u"5678"_s, Leave::Ok)});
    QVERIFY(ChangeParameters(nullptr));
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    // Went from "0" to "1" with the save.
    QCOMPARE(SettingsStore::Read(K::AppSettings, K::Init), u"1"_s);
    const QString stored = SettingsStore::Read(K::Sps, K::SP1);
    // The stored "1234" was clear text; after the save a hash stands in its place that accepts
    // "5678" and no longer accepts "1234".
    QVERIFY(IsProtectionCodeHash(stored));
    QVERIFY(ProtectionCodeAccepted(stored, u"5678"_s));
    QVERIFY(!ProtectionCodeAccepted(stored, u"1234"_s));
    QCOMPARE(log.requests.size(), size_t{1});
    QCOMPARE(log.requests[0].icon, QMessageBox::Information);
    QCOMPARE(log.requests[0].title, AppTitle() + u" / Αλλαγή παραμέτρων εφαρμογής"_s);
    QCOMPARE(log.requests[0].text,
             u"Πατήστε 'ΟΚ' για να τερματίσετε την εφαρμογή.\r\nΟι αλλαγές θα ισχύσουν απο την "
             u"επόμενη φορά που θα εκτελεστεί η εφαρμογή SENTARIX Zozodov plus RV"_s);
    QCOMPARE(log.requests[0].buttons, MessageButtons::Ok);
  }
};

// Supplies main with a QApplication, which the widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestParametersUi)
#include "tst_parameters_ui.moc"
