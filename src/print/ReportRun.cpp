/*
 * Turns a report body into finished documents and sends them to a printer or a PDF file, after a
 * dialog or with no window at all. Each route settles the printer and its paper first;
 * LayOutReport then runs the body on a PageModel that measures with that same printer, and
 * OutputAll hands on the documents in order. A PrintError during output becomes a message box in
 * RunReport, while the two windowless functions let it pass to the caller.
 */
#include "print/ReportRun.h"

#include <QMessageBox>
#include <QPrinter>

#include "app/AppTexts.h"
#include "app/StatusNotes.h"
#include "print/PrintError.h"
#include "print/PrintPreviewFrm.h"
#include "print/PrintTexts.h"
#include "print/PrinterDevice.h"
#include "print/PrinterSelection.h"

namespace {

void OutputAll(const std::vector<PageDocument>& documents, QPrinter& printer,
               const QString& jobTitle) {
  // A PrintError ends the loop, so the documents after the failed one are not sent.
  for (const PageDocument& document : documents) OutputDocument(document, printer, jobTitle);
}

void PrepareHeadless(QPrinter& printer, Orientation orientation) {
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setFullPage(false);
  printer.setPageOrientation(QtOrientation(orientation));
}

}  // namespace

QString PrintErrorText(const PrintError& error) {
  const QString head = error.GetTarget() == PrintError::Target::File
                           ? kFileFailedText.arg(error.Name())
                           : kPrinterFailedText.arg(error.Name());
  return head + QStringLiteral("\r\n") + error.Reason();
}

std::vector<PageDocument> LayOutReport(QPrinter& printer, Orientation orientation,
                                       const ReportBody& body) {
  // Set before the device is made, since the device measures this page layout. After the dialog it
  // also puts back the report's own orientation if the operator changed it there.
  printer.setPageOrientation(QtOrientation(orientation));
  const PrinterPageDevice device(printer);
  PageModel model(device);
  body(model);
  // A job the body left open is finished as it stands, never lost.
  model.EndDocument();
  return model.TakeFinishedDocuments();
}

void RunReport(QWidget* owner, Orientation orientation, const QString& jobTitle,
               const ReportBody& body) {
  QPrinter& printer = ReportPrinter();
  printer.setPageOrientation(QtOrientation(orientation));
  PrintChoice choice = PrintChoice::Print;
  if (!SelectPrinter(owner, 0, &choice)) return;
  // Every report is laid out on A4, whatever paper the dialog showed; a printer without A4 keeps
  // its own, and the report is laid out on that.
  printer.setPageSize(QPageSize(QPageSize::A4));
  const std::vector<PageDocument> documents = LayOutReport(printer, orientation, body);
  if (choice == PrintChoice::Preview) {
    // Accepting the preview goes on to the output below with these same documents; the body is not
    // run again.
    PrintPreviewFrm preview(printer, documents, owner);
    if (preview.exec() != QDialog::Accepted) return;
  }
  try {
    OutputAll(documents, printer, jobTitle);
    // A print into a file says where it went; one on paper shows for itself.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
      TellFileWritten(owner, printer.outputFileName());
  } catch (const PrintError& error) {
    QMessageBox box(QMessageBox::Critical, AppTitle(), PrintErrorText(error), QMessageBox::Ok,
                    owner);
    box.exec();
  }
}

void PrintReportToPdf(const QString& path, Orientation orientation, const QString& jobTitle,
                      const ReportBody& body) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  PrepareHeadless(printer, orientation);
  OutputAll(LayOutReport(printer, orientation, body), printer, jobTitle);
}

void PrintReportOnPrinter(const QString& printerName, Orientation orientation,
                          const QString& jobTitle, const ReportBody& body) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::NativeFormat);
  // Qt keeps the former printer when it does not know the name, and an empty name switches to PDF
  // output, so both are read back before anything is laid out.
  printer.setPrinterName(printerName);
  if (printer.printerName() != printerName || printer.outputFormat() != QPrinter::NativeFormat)
    throw PrintError(PrintError::Target::Printer, printerName, kUnknownPrinterReason.toString());
  PrepareHeadless(printer, orientation);
  OutputAll(LayOutReport(printer, orientation, body), printer, jobTitle);
}
