/*
 * Turns the report options of a command line into one printed report and an exit code.
 * RunCommandLineReport looks for a report option first, and without one returns before it has
 * changed anything. Otherwise it builds an off-screen application, parses the arguments and hands
 * them to Run, which checks the options, opens the shared connection and calls the function of the
 * report asked for. That function reads the database and passes a page-drawing body to Print.
 * Failures travel as exceptions up to RunCommandLineReport, which writes the message, closes the
 * connection and picks the code.
 */
#include "client/CommandLineReports.h"

#include <QCommandLineParser>
#include <QDate>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/AppTexts.h"
#include "app/ConnectionDiagnosis.h"
#include "app/DatabaseCall.h"
#include "app/ErrorReporting.h"
#include "app/PasswordVault.h"
#include "app/ProgramLocale.h"
#include "app/SettingsStore.h"
#include "app/StoredSettings.h"
#include "app/SystemList.h"
#include "client/QuietToolkit.h"
#include "data/DbError.h"
#include "data/Moment.h"
#include "data/SharedConnection.h"
#include "events/EventDecoder.h"
#include "events/EventList.h"
#include "events/EventSources.h"
#include "events/EventsReport.h"
#include "events/EventsReportJob.h"
#include "messages/MessageList.h"
#include "messages/MessagesReport.h"
#include "print/PrintError.h"
#include "print/ReportRun.h"
#include "status/StatusReport.h"

namespace {

// The exit codes of a report from the command line.
enum ExitCode : int {
  // These numbers are what a scheduled job tests, and CommandLineDescription prints them in the
  // help text. A new code needs a place in that text too.
  kReportPrinted = 0,
  kDatabaseFailed = 1,
  kBadOption = 2,
  kUnknownSystem = 3,
  kPrintFailed = 4,
};

// One instance defines the options for the parser and serves to look their values up again. The
// parser finds an option by its name, so two instances are interchangeable. An option without a
// value name, such as `--all-systems`, is a plain switch, and RefuseRepeatedOrEmpty relies on that
// to tell the two sorts apart.
struct ReportOptions {
  QCommandLineOption report{QStringLiteral("report"),
                            QStringLiteral("Print REPORT without any window: status, events or "
                                           "messages."),
                            QStringLiteral("REPORT")};
  QCommandLineOption serial{QStringLiteral("serial"),
                            QStringLiteral("The system's serial number (status, events)."),
                            QStringLiteral("SERIAL")};
  QCommandLineOption allSystems{QStringLiteral("all-systems"),
                                QStringLiteral("The events of all systems (events).")};
  QCommandLineOption month{QStringLiteral("month"),
                           QStringLiteral("The month: 1 to 12, \"last\" or \"current\" (events; "
                                          "default: current)."),
                           QStringLiteral("MONTH")};
  QCommandLineOption wholeYear{QStringLiteral("whole-year"),
                               QStringLiteral("The whole year instead of one month (events).")};
  QCommandLineOption year{QStringLiteral("year"),
                          QStringLiteral("The year, 2000 to 2255 (events; default: the year of "
                                         "the month)."),
                          QStringLiteral("YEAR")};
  QCommandLineOption events{QStringLiteral("events"),
                            QStringLiteral("new (unread) or all events (events; default: all)."),
                            QStringLiteral("new|all")};
  QCommandLineOption source{
      QStringLiteral("source"),
      QStringLiteral("The event source: all, points, a point 1 to 20, power, sensor-faults, "
                     "system-faults, deliveries or bypasses (events; default: all)."),
      QStringLiteral("SOURCE")};
  QCommandLineOption kind{QStringLiteral("kind"),
                          QStringLiteral("alarms, restorations or all (events of points and "
                                         "power; default: all)."),
                          QStringLiteral("KIND")};
  QCommandLineOption messages{QStringLiteral("messages"),
                              QStringLiteral("The new messages or the archive (messages; "
                                             "default: new)."),
                              QStringLiteral("new|archive")};
  QCommandLineOption output{QStringLiteral("output"),
                            QStringLiteral("Write the report into the PDF file FILE."),
                            QStringLiteral("FILE")};
  QCommandLineOption printer{QStringLiteral("printer"),
                             QStringLiteral("Print the report on the printer NAME."),
                             QStringLiteral("NAME")};

  // The list that registers the options, recognises a report request and drives the check for
  // empty values: an option left out here would be unknown to the parser. The pointers lead into
  // this object, which must outlive the list.
  std::vector<const QCommandLineOption*> All() const {
    return {&report, &serial, &allSystems, &month,    &wholeYear, &year,
            &events, &source, &kind,       &messages, &output,    &printer};
  }
};

// A failure that ends the run with `code` and `message` on standard error.
struct Refusal {
  int code;
  QString message;
};

// Being `[[noreturn]]`, it lets functions such as SourceCode and Kind end without a return value,
// and lets a `case` end without a `break`.
[[noreturn]] void Refuse(int code, const QString& message) {
  throw Refusal{code, message};
}

// Where the report goes.
struct Target {
  // Exactly one of the two is filled: Run refuses both together and neither, and
  // RefuseRepeatedOrEmpty has already refused an empty value.
  QString file;
  QString printer;
};

void Print(const Target& target, Orientation orientation, const ReportBody& body) {
  // A non-empty file name decides for the PDF; otherwise the printer name is known to be set.
  if (!target.file.isEmpty())
    PrintReportToPdf(target.file, orientation, AppTitle(), body);
  else
    PrintReportOnPrinter(target.printer, orientation, AppTitle(), body);
}

[[noreturn]] void UnknownSerial(const QString& serial) {
  Refuse(kUnknownSystem, QStringLiteral("no system with the serial \"%1\" is in use").arg(serial));
}

// Names are compared exactly, capitals included, before the text is tried as a point number.
// "power" gives the code of that source, "7" gives 7, while "0", "21" and "Power" end in the
// refusal.
qint16 SourceCode(const QString& text) {
  static const std::vector<std::pair<QString, qint16>> kNamed = {
      {QStringLiteral("all"), kAllSourcesCode},
      {QStringLiteral("points"), kAllPointsCode},
      {QStringLiteral("power"), qint16(EventSource::kPower)},
      {QStringLiteral("sensor-faults"), qint16(EventSource::kSensorFaults)},
      {QStringLiteral("system-faults"), qint16(EventSource::kSystemFaults)},
      {QStringLiteral("deliveries"), qint16(EventSource::kDelivery)},
      {QStringLiteral("bypasses"), qint16(EventSource::kBypass)},
  };
  for (const auto& [name, code] : kNamed)
    if (text == name) return code;
  bool ok = false;
  const int point = text.toInt(&ok);
  if (ok && point >= 1 && point <= 20) return qint16(point);
  Refuse(kBadOption, QStringLiteral("unknown event source \"%1\"").arg(text));
}

EventTypeFilter Kind(const QString& text) {
  if (text == u"alarms") return EventTypeFilter::Alarms;
  if (text == u"restorations") return EventTypeFilter::Restorations;
  if (text == u"all") return EventTypeFilter::All;
  Refuse(kBadOption, QStringLiteral("unknown kind of events \"%1\"").arg(text));
}

// The month index (0 to 11, or kWholeYearIndex) and the year.
std::pair<int, int> Period(const QCommandLineParser& parser, const ReportOptions& o) {
  // The clock is read once, so month and year belong to the same day even when the run passes
  // midnight at the end of a month. Both stand as defaults until an option replaces them.
  const QDate today = CurrentMoment().date();
  int month = today.month();
  int year = today.year();
  if (parser.isSet(o.month) && parser.isSet(o.wholeYear))
    Refuse(kBadOption, QStringLiteral("--month and --whole-year exclude each other"));
  if (parser.isSet(o.month)) {
    const QString text = parser.value(o.month);
    bool ok = false;
    const int number = text.toInt(&ok);
    // The two words are tested before the number. "current" has an empty branch because the
    // defaults already hold today's month; without that branch it would fall into the refusal
    // below.
    if (text == u"last") {
      // The year has to follow the month back over New Year: on 15 January 2024 "last" gives month
      // 12 of 2023. A day the shorter month lacks does no harm, since addMonths then takes that
      // month's last day.
      const QDate last = today.addMonths(-1);
      month = last.month();
      year = last.year();
    } else if (text == u"current") {
    } else if (ok && number >= 1 && number <= 12) {
      month = number;
    } else {
      Refuse(kBadOption,
             QStringLiteral("unknown month \"%1\": 1 to 12, last or current").arg(text));
    }
  }
  // An explicit year replaces the one worked out above, also for "last": in January 2024, `--month
  // last --year 2020` means December 2020.
  if (parser.isSet(o.year)) {
    bool ok = false;
    year = parser.value(o.year).toInt(&ok);
    if (!ok || year < kFirstYear || year >= kFirstYear + kYearCount)
      Refuse(kBadOption, QStringLiteral("unknown year \"%1\": %2 to %3")
                             .arg(parser.value(o.year))
                             .arg(kFirstYear)
                             .arg(kFirstYear + kYearCount - 1));
  }
  // A year given by option has passed this test already. It is repeated for the year that came
  // from the clock, which may lie outside the range that can be listed.
  if (year < kFirstYear || year >= kFirstYear + kYearCount)
    Refuse(kBadOption, QStringLiteral("the year %1 cannot be listed").arg(year));
  // Months count from 1 up to here and from 0 in the result: March leaves as 2. With
  // `--whole-year` the month is dropped and its place taken by the special index.
  return {parser.isSet(o.wholeYear) ? kWholeYearIndex : month - 1, year};
}

void StatusReport(const QCommandLineParser& parser, const ReportOptions& o, const Target& target) {
  if (parser.isSet(o.allSystems) || !parser.isSet(o.serial))
    Refuse(kBadOption, QStringLiteral("the status report is of one system: give --serial"));
  const QString serial = parser.value(o.serial);
  // The serial is checked before Print is called, so an unknown system is refused before any
  // printing starts.
  if (!RunOnDatabase([&](const Database& db) { return SystemInUse(db, serial); }))
    UnknownSerial(serial);
  // Taken once outside the body, so that the whole report speaks of a single moment.
  const Moment now = CurrentMoment();
  // The status is read while the page is being drawn, in a database call of its own, unlike the
  // other two reports, which have their data in hand before they print.
  Print(target, kStatusReportOrientation, [&](PageModel& page) {
    RunOnDatabase([&](const Database& db) { PrintStatusReport(page, db, serial, now); });
  });
}

void EventsReport(const QCommandLineParser& parser, const ReportOptions& o, const Target& target,
                  SystemSerials& serials) {
  // Equal answers mean both options or neither, and both cases are refused: the report needs
  // exactly one of them.
  if (parser.isSet(o.allSystems) == parser.isSet(o.serial))
    Refuse(kBadOption, QStringLiteral("the events report needs --serial or --all-systems"));
  EventsReportOrder order;
  // An option that was not given is replaced by "all" here, so the default runs through the same
  // check as a typed value.
  order.code = SourceCode(parser.isSet(o.source) ? parser.value(o.source) : QStringLiteral("all"));
  order.type = Kind(parser.isSet(o.kind) ? parser.value(o.kind) : QStringLiteral("all"));
  const QString listedText =
      parser.isSet(o.events) ? parser.value(o.events) : QStringLiteral("all");
  if (listedText != u"new" && listedText != u"all")
    Refuse(kBadOption, QStringLiteral("unknown --events \"%1\": new or all").arg(listedText));
  order.listed = listedText == u"new" ? ListedEvents::NewOnly : ListedEvents::All;
  std::tie(order.monthIndex, order.year) = Period(parser, o);
  // With `--all-systems` the serial is left unset, and ReadEventsReport gets no single system to
  // look for.
  if (parser.isSet(o.serial)) order.serial = parser.value(o.serial);

  // By now each option of the order has been checked, so a mistyped value is refused before any
  // events are read. The job holds the choices and rows, and the printing below works from those
  // without the database.
  const EventsReportJob job =
      RunOnDatabase([&](const Database& db) { return ReadEventsReport(db, order, serials); });
  // Cases other than Ready end in a call that never returns, which is why they have no `break`. A
  // new case that does return would need one.
  switch (job.found) {
    case EventsReportFound::Ready:
      break;
    case EventsReportFound::NoSystemInUse:
      Refuse(kUnknownSystem, QStringLiteral("no system is in use"));
    case EventsReportFound::UnknownSystem:
      // Reads the serial out of the order without testing it, so this answer presupposes that
      // `--serial` was given.
      UnknownSerial(*order.serial);
    case EventsReportFound::SourceNotStored:
      if (job.serial == kAllSystemsSerial)
        Refuse(kUnknownSystem, QStringLiteral("no system has events of the source \"%1\"")
                                   .arg(parser.value(o.source)));
      Refuse(kUnknownSystem, QStringLiteral("the system \"%1\" has no events of the source \"%2\"")
                                 .arg(job.serial, parser.value(o.source)));
  }
  Print(target, kEventsReportOrientation,
        [&](PageModel& page) { PrintEventsReport(page, job.choices, job.rows); });
}

// The messages report of `view`: the list the messages window shows, read now. An empty list is
// printed too (its text says so), so that a scheduled job always gets its file.
void MessagesReport(MessageView view, const Target& target) {
  // The messages are read in full before printing starts, so a database error here comes before
  // any output is begun.
  const MessagesReportReading reading = RunOnDatabase([&](const Database& db) {
    return ReadMessagesReport(db, view, WhenNothingToPrint::PrintAnyway);
  });
  Print(target, kMessagesReportOrientation,
        [&](PageModel& page) { PrintMessagesReport(page, reading.job, CurrentMoment()); });
}

// An option given twice would leave one of its values silently unused, and an empty value would
// stand for a default the job never asked for (an empty folder is the current one).
void RefuseRepeatedOrEmpty(const QCommandLineParser& parser,
                           const std::vector<const QCommandLineOption*>& options) {
  // optionNames lists an option once for each time it was given, so a second sighting of a name is
  // a repetition. Names are compared as typed, which suffices because the report options have one
  // name each; an option with two names could be repeated under the other one.
  QStringList seen;
  for (const QString& name : parser.optionNames()) {
    if (seen.contains(name))
      Refuse(kBadOption, QStringLiteral("--%1 is given more than once").arg(name));
    seen << name;
  }
  // Switches have no value name and are passed over, as their value is always empty. `--output=`
  // is caught here: it counts as set, but with an empty value, which Print would take for a
  // printer job.
  for (const QCommandLineOption* option : options)
    if (!option->valueName().isEmpty() && parser.isSet(*option) && parser.value(*option).isEmpty())
      Refuse(kBadOption, QStringLiteral("--%1 needs a value").arg(option->names().constFirst()));
}

// Checks run from the general to the particular, and the first failure ends the run. The values of
// the events options are the exception: EventsReport checks them after the connection has been
// opened, so a connection error can be reported ahead of a bad `--source`.
int Run(const QCommandLineParser& parser, const ReportOptions& o, SystemSerials& serials) {
  const QString report = parser.value(o.report);
  // An unset option yields an empty value, so this test has to come before the one for unknown
  // reports to give the more helpful message.
  if (!parser.isSet(o.report))
    Refuse(kBadOption, QStringLiteral("--report is missing: status, events or messages"));
  if (report != u"status" && report != u"events" && report != u"messages")
    Refuse(kBadOption,
           QStringLiteral("unknown report \"%1\": status, events or messages").arg(report));
  if (!parser.positionalArguments().isEmpty())
    Refuse(kBadOption, QStringLiteral("unexpected argument \"%1\"")
                           .arg(parser.positionalArguments().constFirst()));
  // Equal answers mean that both targets or neither were given.
  if (parser.isSet(o.output) == parser.isSet(o.printer))
    Refuse(kBadOption, QStringLiteral("give either --output FILE or --printer NAME"));
  const Target target{parser.value(o.output), parser.value(o.printer)};

  // Options of another report are refused rather than silently ignored.
  const auto refuseFor = [&](const QCommandLineOption& option, const QString& onlyFor) {
    // `onlyFor` holds report names parted by `|`. For "status|events" and the report "messages"
    // the split list lacks the name, so a `--serial` given there is refused.
    if (parser.isSet(option) && !onlyFor.split(u'|').contains(report))
      Refuse(kBadOption, QStringLiteral("--%1 does not apply to the %2 report")
                             .arg(option.names().constFirst(), report));
  };
  refuseFor(o.serial, QStringLiteral("status|events"));
  refuseFor(o.allSystems, QStringLiteral("events"));
  for (const QCommandLineOption* option :
       {&o.month, &o.wholeYear, &o.year, &o.events, &o.source, &o.kind})
    refuseFor(*option, QStringLiteral("events"));
  refuseFor(o.messages, QStringLiteral("messages"));

  // Settled before the connection is opened, so a mistyped value costs no database work. Without
  // the option the new messages are printed.
  MessageView view = MessageView::New;
  if (parser.isSet(o.messages)) {
    const QString text = parser.value(o.messages);
    if (text == u"archive")
      view = MessageView::Archive;
    else if (text != u"new")
      Refuse(kBadOption, QStringLiteral("unknown --messages \"%1\": new or archive").arg(text));
  }

  // A missing entry reads as "0", the same as a stored "0", and both stop the run before a
  // connection is tried. This counts as a database failure, not as a bad option.
  if (SettingsStore::Read(SettingsKeys::AppSettings, SettingsKeys::Init, QStringLiteral("0")) ==
      u"0")
    Refuse(kDatabaseFailed,
           QStringLiteral("the program has no connection settings in \"%1\": start it once with "
                          "its windows")
               .arg(SettingsStore::Folder()));
  SharedConnection::Open(ReadConnectionSettings(PasswordVault::DatabasePassword()));
  // The report name was checked at the top, so exactly one of these three calls runs. Each leaves
  // by an exception when it fails, so the return below is reached only after the print went
  // through.
  if (report == u"status") StatusReport(parser, o, target);
  if (report == u"events") EventsReport(parser, o, target, serials);
  if (report == u"messages") MessagesReport(view, target);
  return kReportPrinted;
}

}  // namespace

QString CommandLineDescription() {
  // `arg` binds tighter than `+`, so the numbers go into the literal before the title is joined
  // on, and a percent sign in the title could not be taken for a place marker.
  return AppTitle() + QStringLiteral(
                          "\n\nExit codes of a report (--report): %1 printed, %2 database error, "
                          "%3 bad option, %4 unknown system, %5 print failed.")
                          .arg(kReportPrinted)
                          .arg(kDatabaseFailed)
                          .arg(kBadOption)
                          .arg(kUnknownSystem)
                          .arg(kPrintFailed);
}

void AddCommandLineReportOptions(QCommandLineParser& parser) {
  // The parser keeps copies of the options, so this object may end with the function.
  const ReportOptions options;
  for (const QCommandLineOption* option : options.All()) parser.addOption(*option);
}

std::optional<int> RunCommandLineReport(int argc, char* argv[], SystemSerials& serials) {
  QStringList arguments;
  // The arguments are copied before the application object exists, because its constructor takes
  // the options Qt knows out of `argv`.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const ReportOptions options;
  // A plain search does this, since the answer is needed before an application object is made.
  // `--month` and `--month=3` count as a request, `--monthly` does not. Any report option will do:
  // `--serial` alone leads to the message that `--report` is missing instead of opening the
  // windows.
  bool asked = false;
  for (const QString& argument : arguments.mid(1))
    for (const QCommandLineOption* option : options.All())
      for (const QString& name : option->names())
        if (argument == QStringLiteral("--") + name ||
            argument.startsWith(QStringLiteral("--") + name + u'='))
          asked = true;
  // Leaves before the environment is touched or an application object is made, so the caller is
  // free to create its own.
  if (!asked) return std::nullopt;

  KeepToolkitQuiet();
  // Reports are laid out with the fonts and page layouts of Qt's PDF writer, which needs a
  // platform: the one that draws off screen, so that no display is ever needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The platform is chosen in this constructor, so the variable must be set before it. The object
  // lives until the function returns and so outlasts the printing.
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(AppTitle());
  UseProgramLocale();

  QCommandLineParser parser;
  parser.setApplicationDescription(CommandLineDescription());
  parser.addHelpOption();
  // Kept out of ReportOptions because it does not ask for a report: given alone, it must leave the
  // program to its windows.
  const QCommandLineOption configDir(QStringLiteral("config-dir"),
                                     QStringLiteral("Keep the settings in DIR."),
                                     QStringLiteral("DIR"));
  parser.addOption(configDir);
  AddCommandLineReportOptions(parser);
  try {
    // `parse` reports a failure to the caller, where `process` would end the program itself with a
    // code outside the list above.
    if (!parser.parse(arguments)) Refuse(kBadOption, parser.errorText());
    // Help comes before the remaining checks, so `--report status --help` prints the options and
    // returns 0 without opening a connection.
    if (parser.isSet(QStringLiteral("help"))) {
      std::fputs(qPrintable(parser.helpText()), stdout);
      return kReportPrinted;
    }
    // The settings folder joins the check for empty values, though it is no report option.
    std::vector<const QCommandLineOption*> all = options.All();
    all.push_back(&configDir);
    RefuseRepeatedOrEmpty(parser, all);
    // Must come before Run, which reads the connection settings from this folder.
    if (parser.isSet(configDir)) SettingsStore::SetFolder(parser.value(configDir));
    const int code = Run(parser, options, serials);
    SharedConnection::Close();
    return code;
  } catch (const Refusal& refusal) {
    // Refusals raised before the connection was opened arrive here too, so Close has to cope with
    // there being none.
    std::fprintf(stderr, "%s\n", qPrintable(refusal.message));
    SharedConnection::Close();
    return refusal.code;
  } catch (const DbError& error) {
    // A cause the data layer recognised is explained as the window's diagnosis explains it: the
    // engine's own text ("attempt to write a readonly database") would mislead.
    QString line = DatabaseErrorDetails(error).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // The explanation is added to the details, not put in their place, and nothing is added when
    // the cause has no text of its own.
    if (const QString known = KnownCauseText(error.Cause()); !known.isEmpty()) line += u' ' + known;
    std::fprintf(stderr, "database error: %s\n", qPrintable(line));
    SharedConnection::Close();
    return kDatabaseFailed;
  } catch (const PrintError& error) {
    // Line breaks become spaces, as for database errors, so that a failure takes one line in a
    // job's log.
    std::fprintf(
        stderr, "%s\n",
        qPrintable(PrintErrorText(error).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
    SharedConnection::Close();
    return kPrintFailed;
  }
}
