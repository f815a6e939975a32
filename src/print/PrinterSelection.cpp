#include "print/PrinterSelection.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <memory>

#include "app/AppTexts.h"
#include "print/PrintTexts.h"
#include "print/PrinterMatch.h"

QPrinter& ReportPrinter() {
  // Made on first use (it needs the application object) and kept to the end of the run.
  static std::unique_ptr<QPrinter> printer = [] {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setPageSize(QPageSize(QPageSize::A4));
    p->setFullPage(false);
    return p;
  }();
  return *printer;
}

bool SelectPrinter(QWidget* owner, int, PrintChoice* choice) {
  QPrinter& printer = ReportPrinter();
  const QString previousName = printer.printerName();
  QPrintDialog dialog(&printer, owner);
  dialog.setWindowTitle(AppTitle());
  bool preview = false;
  // The preview is one more way out of the dialog: it takes the dialog's settings as OK does.
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
    QPushButton* previewButton =
        buttons->addButton(kPreviewButtonText.toString(), QDialogButtonBox::ActionRole);
    previewButton->setObjectName(QStringLiteral("PreviewButton"));
    QObject::connect(previewButton, &QPushButton::clicked, &dialog, [&] {
      preview = true;
      dialog.accept();
    });
  }
  if (dialog.exec() != QDialog::Accepted) return false;

  if (printer.outputFormat() == QPrinter::NativeFormat) {
    // The chosen name made current among the installed printers; when none agrees, the printer
    // that was current stays.
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    if (const auto match = MatchPrinterName(printer.printerName(), installed))
      printer.setPrinterName(installed[*match]);
    else if (!previousName.isEmpty())
      printer.setPrinterName(previousName);
  }
  if (choice) *choice = preview ? PrintChoice::Preview : PrintChoice::Print;
  return true;
}
