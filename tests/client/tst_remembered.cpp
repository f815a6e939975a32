#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/RememberedChoices.h"
#include "client/ApplicationState.h"
#include "client/MainWindows.h"
#include "client/ShellFixture.h"
#include "data/SharedConnection.h"
#include "events/Eventsfrm.h"
#include "messages/Msgsfrm.h"
#include "print/PrinterSelection.h"
#include "records/ExportFile.h"
#include "records/RecordsTexts.h"
#include "records/Recordsfrm.h"
#include "status/Mainfrm.h"
#include "support/ModalScript.h"
#include "support/TestDatabases.h"

using namespace Qt::StringLiterals;

// The places of the windows and the operator's choices, kept from one run to the next.
namespace {

// The main windows, made as the program makes them.
struct Windows {
  ApplicationState state;
  std::unique_ptr<Mainfrm> main;

  MainWindowBase* Make(const QString& name, std::unique_ptr<MainWindowBase>& owned) {
    if (name == u"Mainfrm") {
      if (!main) main.reset(CreateMainWindows(state));
      return main.get();
    }
    if (name == u"Recordsfrm") owned = std::make_unique<Recordsfrm>(state.serials, state.records);
    if (name == u"Eventsfrm") owned = std::make_unique<Eventsfrm>(state.serials);
    if (name == u"Msgsfrm") owned = std::make_unique<Msgsfrm>(state.serials);
    return owned.get();
  }
};

// Shows a window afresh (made for the purpose) and answers where it opened.
QRect OpenedPlace(const QString& name) {
  Windows windows;
  std::unique_ptr<MainWindowBase> owned;
  MainWindowBase* window = windows.Make(name, owned);
  window->show();
  if (!QTest::qWaitForWindowExposed(window)) return {};
  QApplication::processEvents();
  const QRect place = window->geometry();
  window->hide();
  return place;
}

QRect FreeArea() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

QStringList SectionsOfTheFile() {
  return QSettings(SettingsStore::FilePath(), QSettings::IniFormat).childGroups();
}

// Chooses `filter` and the file `path` in the export's save dialog, after noting where the dialog
// started; cancels it when `path` is empty.
struct ExportDialogSeen {
  QString folder;
  QString filter;
};
ModalScript::Step SaveExportAs(const QString& path, const QString& filter, ExportDialogSeen& seen) {
  return [path, filter, &seen](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    seen.folder = dialog->directory().absolutePath();
    seen.filter = dialog->selectedNameFilter();
    if (path.isEmpty()) {
      QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
      return;
    }
    dialog->selectNameFilter(filter);
    dialog->selectFile(path);
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  };
}

// The file the printer dialog offers; then the file `path` is chosen and the dialog accepted.
ModalScript::Step PrintIntoFile(const QString& path, QString& offered) {
  return [path, &offered](QWidget* modal) {
    QVERIFY(qobject_cast<QPrintDialog*>(modal));
    // The file entry, whatever printers the spooler offers first.
    auto* printers = modal->findChild<QComboBox*>(u"printers"_s);
    QVERIFY(printers);
    printers->setCurrentIndex(printers->count() - 1);
    QApplication::processEvents();
    auto* file = modal->findChild<QLineEdit*>(u"filename"_s);
    QVERIFY(file);
    offered = file->text();
    file->setText(path);
    QMetaObject::invokeMethod(modal, "accept", Qt::QueuedConnection);
  };
}

}  // namespace

class TestRemembered : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    RememberedChoices::SetEnabled(true);
    scratch_ = std::make_unique<ScratchDatabase>(Dialect::Sqlite);
    AddSystem(scratch_->Db(), u"S1"_s, u"ΑΠΟΘΗΚΗ"_s, 1);
    SharedConnection::OpenForm(scratch_->Form(), scratch_->Password());
  }
  void cleanupTestCase() {
    SharedConnection::Close();
    scratch_.reset();
    RememberedChoices::SetEnabled(false);
  }

  // Moved and resized, hidden, made again: it opens where it was left, as large as it was left.
  void placeKept_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("main window") << u"Mainfrm"_s;
    QTest::newRow("records") << u"Recordsfrm"_s;
    QTest::newRow("event log") << u"Eventsfrm"_s;
    QTest::newRow("messages") << u"Msgsfrm"_s;
  }

  void placeKept() {
    QFETCH(QString, name);
    ScratchSettings settings;
    const QRect left(FreeArea().topLeft() + QPoint(130, 90), QSize(720, 510));
    {
      Windows windows;
      std::unique_ptr<MainWindowBase> owned;
      MainWindowBase* window = windows.Make(name, owned);
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(window));
      window->setGeometry(left);
      QApplication::processEvents();
      QCOMPARE(window->geometry(), left);
      window->hide();
    }
    QCOMPARE(OpenedPlace(name), left);
    // Kept apart from the program's own settings.
    QCOMPARE(SectionsOfTheFile(), QStringList{RememberedChoices::kWindowsSection});
  }

  // A place on a screen that is not there (any more) comes back on the screen, whole.
  void placeOffTheScreenComesOnIt_data() {
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QSize>("size");
    QTest::newRow("far left") << u"-5000 100 700 500"_s << QSize(700, 500);
    QTest::newRow("far below") << u"100 9000 700 500"_s << QSize(700, 500);
    QTest::newRow("half off the right edge") << u"%1 100 700 500"_s << QSize(700, 500);
    QTest::newRow("larger than the screen") << u"0 0 9000 9000"_s << QSize();
  }
  void placeOffTheScreenComesOnIt() {
    QFETCH(QString, kept);
    QFETCH(QSize, size);
    ScratchSettings settings;
    if (kept.contains(u"%1"_s)) kept = kept.arg(FreeArea().right() - 300);
    SettingsStore::Write(RememberedChoices::kWindowsSection, u"Recordsfrm"_s, kept);
    Windows windows;
    std::unique_ptr<MainWindowBase> owned;
    MainWindowBase* window = windows.Make(u"Recordsfrm"_s, owned);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QApplication::processEvents();
    QVERIFY2(FreeArea().contains(window->frameGeometry()),
             qPrintable(u"%1,%2 %3x%4"_s.arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())));
    if (size.isValid()) QCOMPARE(window->size(), size);
  }

  // A kept value that makes no sense is as if nothing were kept.
  void badPlaceIgnored_data() {
    QTest::addColumn<QString>("kept");
    QTest::newRow("words") << u"left top"_s;
    QTest::newRow("three numbers") << u"10 10 700"_s;
    QTest::newRow("five numbers") << u"10 10 700 500 3"_s;
    QTest::newRow("no width") << u"10 10 0 500"_s;
    QTest::newRow("negative height") << u"10 10 700 -500"_s;
    QTest::newRow("beyond any screen") << u"99999999999 10 700 500"_s;
    QTest::newRow("commas") << u"10,10,700,500"_s;
  }
  void badPlaceIgnored() {
    QFETCH(QString, kept);
    ScratchSettings settings;
    const QRect unplaced = OpenedPlace(u"Eventsfrm"_s);
    ScratchSettings again;
    SettingsStore::Write(RememberedChoices::kWindowsSection, u"Eventsfrm"_s, kept);
    QCOMPARE(OpenedPlace(u"Eventsfrm"_s), unplaced);
  }

  // Going to another main window and back: each takes the place of the one left, at its own size.
  void navigationKeepsOnePlace() {
    ScratchSettings settings;
    SettingsStore::Write(RememberedChoices::kWindowsSection, u"Recordsfrm"_s, u"600 400 700 500"_s);
    Windows windows;
    std::unique_ptr<MainWindowBase> unused;
    MainWindowBase* main = windows.Make(u"Mainfrm"_s, unused);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    main->setGeometry(QRect(FreeArea().topLeft() + QPoint(80, 60), QSize(1000, 650)));
    QApplication::processEvents();
    const QPoint mainPlace = main->pos();

    main->NavigationButton(WindowKind::Records)->click();
    QApplication::processEvents();
    Recordsfrm* records = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* r = qobject_cast<Recordsfrm*>(top); r && r->isVisible()) records = r;
    QVERIFY(records);
    QVERIFY(!main->isVisible());
    QCOMPARE(records->pos(), mainPlace);
    QCOMPARE(records->size(), QSize(700, 500));

    const QPoint recordsPlace = FreeArea().topLeft() + QPoint(150, 120);
    records->move(recordsPlace);
    QApplication::processEvents();
    records->NavigationButton(WindowKind::Main)->click();
    QApplication::processEvents();
    QVERIFY(main->isVisible());
    QCOMPARE(main->pos(), recordsPlace);
    QCOMPARE(main->size(), QSize(1000, 650));
  }

  // The export starts in the folder and with the kind of file of the one before.
  void exportChoiceKept_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("spreadsheet") << RecordsTexts::kExcelFilter.toString() << u"xls"_s;
    QTest::newRow("comma-separated") << RecordsTexts::kCsvFilter.toString() << u"csv"_s;
  }
  void exportChoiceKept() {
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    ScratchSettings settings;
    QTemporaryDir first;
    QTemporaryDir second;
    QWidget owner;
    const QString name = RecordsTexts::kExportDefaultName.toString();
    ExportDialogSeen seen;
    {
      ModalScript script(
          {SaveExportAs(QDir(first.path()).filePath(u"a."_s + suffix), filter, seen)});
      const ExportChoice choice = ChooseExportFile(&owner, name);
      QVERIFY(script.AllPlayed());
      QCOMPARE(choice.path, QDir(first.path()).filePath(u"a."_s + suffix));
    }
    // The first export of all starts on the spreadsheet.
    QCOMPARE(seen.filter, RecordsTexts::kExcelFilter.toString());
    {
      ModalScript script(
          {SaveExportAs(QDir(second.path()).filePath(u"b."_s + suffix), filter, seen)});
      ChooseExportFile(&owner, name);
      QVERIFY(script.AllPlayed());
    }
    QCOMPARE(seen.folder, QDir(first.path()).absolutePath());
    QCOMPARE(seen.filter, filter);
    QCOMPARE(LastExportFolder(), QDir(second.path()).absolutePath());
    QCOMPARE(SectionsOfTheFile(), QStringList{RememberedChoices::kChoicesSection});
  }

  // A folder gone since, or a kind of file not offered, leaves the dialog as it would start.
  void badExportChoiceIgnored_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("format");
    QTest::newRow("folder gone") << u"/nonexistent/folder"_s << u"CSV"_s;
    QTest::newRow("relative folder") << u"tmp"_s << u"xls"_s;
    QTest::newRow("unknown kind") << QString() << u"pdf"_s;
  }
  void badExportChoiceIgnored() {
    QFETCH(QString, folder);
    QFETCH(QString, format);
    QWidget owner;
    const QString name = RecordsTexts::kExportDefaultName.toString();
    // Where the dialog starts with nothing kept (both dialogs cancelled, so that the second starts
    // where the first did).
    ExportDialogSeen plain;
    {
      ScratchSettings settings;
      ModalScript script({SaveExportAs(QString(), QString(), plain)});
      QVERIFY(ChooseExportFile(&owner, name).path.isEmpty());
      QVERIFY(script.AllPlayed());
    }
    ScratchSettings settings;
    if (!folder.isEmpty())
      SettingsStore::Write(RememberedChoices::kChoicesSection, RememberedChoices::kExportFolderKey,
                           folder);
    SettingsStore::Write(RememberedChoices::kChoicesSection, RememberedChoices::kExportFormatKey,
                         format);
    QCOMPARE(LastExportFolder(), QString());
    ExportDialogSeen seen;
    ModalScript script({SaveExportAs(QString(), QString(), seen)});
    QVERIFY(ChooseExportFile(&owner, name).path.isEmpty());
    QVERIFY(script.AllPlayed());
    QCOMPARE(seen.folder, plain.folder);
    QCOMPARE(seen.filter, RecordsTexts::kExcelFilter.toString());
  }

  // The first file of a run is offered in the folder the last run printed into.
  void pdfFolderKept() {
    ScratchSettings settings;
    QTemporaryDir folder;
    QPrinter& printer = ReportPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    QString offered;
    const QString path = QDir(folder.path()).filePath(u"report.pdf"_s);
    {
      ModalScript script({PrintIntoFile(path, offered)});
      QVERIFY(SelectPrinter(nullptr, 0));
      QVERIFY(script.AllPlayed());
    }
    QCOMPARE(printer.outputFileName(), path);
    QVERIFY(!offered.startsWith(folder.path()));

    // The next run: nothing chosen yet.
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::PdfFormat);
    {
      ModalScript script({PrintIntoFile(path, offered)});
      QVERIFY(SelectPrinter(nullptr, 0));
      QVERIFY(script.AllPlayed());
    }
    QVERIFY2(offered.startsWith(QDir(folder.path()).absolutePath() + u'/'), qPrintable(offered));
    QCOMPARE(SectionsOfTheFile(), QStringList{RememberedChoices::kChoicesSection});
  }

 private:
  std::unique_ptr<ScratchDatabase> scratch_;
};

QTEST_MAIN(TestRemembered)
#include "tst_remembered.moc"
