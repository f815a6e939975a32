#include <signal.h>
#include <unistd.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/Navigator.h"
#include "app/Passwordfrm.h"
#include "app/StopSignal.h"
#include "app/SystemList.h"
#include "data/SharedConnection.h"
#include "status/Mainfrm.h"
#include "status/RequestFixture.h"
#include "support/MessageLog.h"
#include "support/ModalScript.h"
#include "support/TestDatabases.h"

using namespace fixture;

// The program ended from outside (SIGTERM, as a service manager or `kill` sends it) while a
// command waits for a server that does not answer. The program ends at once, without a question,
// but only after its own request row is gone: nothing is left for the server to carry out later.
// One case per run: the end of the program is for good.
class TestEndDuringCommand : public QObject {
  Q_OBJECT
  SystemSerials serials_;
 private slots:
  void signalDuringTheWaitDeletesTheRequestRow() {
    ScratchDatabase scratch(Dialect::Sqlite);
    const QString serial = QStringLiteral("S-1");
    AddSystem(scratch.Db(), serial);
    SharedConnection::OpenForm(scratch.Form(), scratch.Password());
    auto* main = new Mainfrm(serials_);
    Navigator::SetMainWindow(main);
    main->FillSystemSelector(-1, SystemsOffered::Each);
    main->show();
    // As the program wires it.
    StopSignal stop;
    connect(&stop, &StopSignal::Raised, [] { Navigator::EndProgram(); });
    MessageLog log;

    // Once the request row is in the table, the signal comes; the server never answers.
    size_t rowsAtTheSignal = 0;
    bool signalled = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
      if (signalled || RequestRows(scratch.Db()).empty()) return;
      signalled = true;
      rowsAtTheSignal = RequestRows(scratch.Db()).size();
      ::kill(::getpid(), SIGTERM);
    });
    watch.start(20);
    ModalScript script({[](QWidget* w) {
      auto* dialog = qobject_cast<Passwordfrm*>(w);
      QVERIFY(dialog);
      dialog->txtPassword->setText(QStringLiteral("1234"));
      dialog->cmdOK->click();
    }});
    QElapsedTimer elapsed;
    elapsed.start();
    main->Command5()->click();

    QVERIFY(script.AllPlayed());
    QVERIFY(signalled);
    QCOMPARE(rowsAtTheSignal, size_t(1));
    // Ended within a poll or two, not after the 60 s of the time-out.
    QVERIFY(elapsed.elapsed() < 5000);
    QVERIFY(Navigator::Ending());
    QVERIFY(!SharedConnection::IsOpen());
    QVERIFY(RequestRows(scratch.Db()).empty());
    QVERIFY(!main->isVisible());
    // No question and no message on the way out.
    QVERIFY(log.requests.empty());
    delete main;
  }
};

QTEST_MAIN(TestEndDuringCommand)
#include "tst_end_during_command.moc"
