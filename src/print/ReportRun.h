#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "print/PageModel.h"

class QPrinter;
class QWidget;

// The body of a report: it lays its pages out on the model, from the report set-up
// (PrepareReport, unless it is a picture print that needs none) to the end of its document.
using ReportBody = std::function<void(PageModel&)>;

// Lays a report out for `printer` (its page layout and font metrics) and answers its finished
// jobs.
std::vector<PageDocument> LayOutReport(QPrinter& printer, Orientation orientation,
                                       const ReportBody& body);

// A report from a window: the orientation set, the printer dialog over `owner` (cancel: nothing
// printed, no message), the report laid out, then either printed or shown in the preview, from
// which it can still be printed. A print that does not come out is told in a message box naming
// the printer or the file and the reason. A database error inside the body goes on to the
// caller's guard, before anything is printed.
void RunReport(QWidget* owner, Orientation orientation, const QString& jobTitle,
               const ReportBody& body);

// The same without any window or dialog, for reports from the command line: into a PDF file, or
// as a job for a printer named as the spooler knows it. Throws PrintError when the print does
// not come out (and DbError from the body).
void PrintReportToPdf(const QString& path, Orientation orientation, const QString& jobTitle,
                      const ReportBody& body);
void PrintReportOnPrinter(const QString& printerName, Orientation orientation,
                          const QString& jobTitle, const ReportBody& body);

// The message of a print that did not come out, for a message box or a command-line error.
class PrintError;
QString PrintErrorText(const PrintError& error);
