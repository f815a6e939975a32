// Opens a database file as the program does, then reads it and posts a command on it, printing
// what happened, one line each. The file tests run it under an account of its own, since the
// permissions of a file mean nothing to the superuser the tests may run as.
#include <QCoreApplication>
#include <QTextStream>

#include "app/ConnectionDiagnosis.h"
#include "app/DatabaseCall.h"
#include "data/SharedConnection.h"
#include "status/TerminalRequest.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2) {
    out << "usage: open_probe FILE\n";
    return 2;
  }
  ConnectionSettings settings;
  settings.dbType = QStringLiteral("0");
  settings.dbFile = args[1];
  try {
    SharedConnection::Open(settings);
  } catch (const DbError& e) {
    out << "open failed: "
        << DiagnoseConnectionError(e.Number(), e.Description(), e.Cause())
               .replace(u"\r\n"_qs, u" | "_qs)
        << '\n';
    return 1;
  }
  out << "opened\n";
  try {
    const Rows rows = RunOnDatabase([](const Database& db) {
      return db.SelectRows(QStringLiteral("SELECT SyI_Serialnumber FROM Systems_Info"));
    });
    out << "read " << rows.Count() << '\n';
  } catch (const DbError& e) {
    out << "read failed: " << e.Description() << '\n';
  }
  const RequestClock clock{[] { return MakeMoment(2026, 1, 1); }, [](int) {}, [] { return false; }};
  const RequestOutcome outcome = RunTerminalRequest(
      &SharedConnection::Run, {QStringLiteral("S1"), RequestType::Relay, QStringLiteral("1234;1")},
      clock);
  if (outcome.failure)
    out << "command failed: " << outcome.failure->Description() << '\n';
  else
    out << "command posted\n";
  SharedConnection::Close();
  return 0;
}
