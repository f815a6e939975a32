#pragma once

#include <QString>
#include <optional>

class QCommandLineParser;
struct SystemSerials;

// The reports the program prints without any window, for a scheduled job: the current status of
// a system, the event log and the messages, into a PDF file or on a printer, over the connection
// of the settings.

// The program's description in its --help: the title, and the exit codes of a report.
QString CommandLineDescription();

// Adds the report options to the program's own option list, so that --help lists them.
void AddCommandLineReportOptions(QCommandLineParser& parser);

// When the command line asks for a report (any report option in it), prints it and answers the
// exit code: 0 when it came out, non-zero with a message on standard error for a bad option, an
// unknown system, a database error or a print that failed. Answers nothing otherwise, and the
// program goes on to its windows. Runs before any application object exists; it needs no display.
// `serials` is the run's serial list, filled as a window's selector would fill it.
std::optional<int> RunCommandLineReport(int argc, char* argv[], SystemSerials& serials);
