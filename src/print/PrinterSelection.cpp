#include "print/PrinterSelection.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "app/AppTexts.h"
#include "app/RememberedChoices.h"
#include "app/ScreenFit.h"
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
  const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
  const QString fileName = printer.outputFileName();
  QPrintDialog dialog(&printer, owner);
  KeepWithinScreen(&dialog);
  dialog.setWindowTitle(AppTitle());
  // Qt's dialog opens on an installed printer even when the last report went into a PDF file;
  // once it is shown (it adds the file entry, the last of its printer list, only then) the file
  // is chosen again, so that the choice is kept from one report to the next.
  // The first file of a run goes, as the dialog offers it, into the folder the last run's went.
  const QString pdfFolder =
      fileName.isEmpty() ? RememberedChoices::Folder(RememberedChoices::kPdfFolderKey) : QString();
  if (toFile || !pdfFolder.isEmpty()) {
    QTimer::singleShot(0, &dialog, [&dialog, toFile, fileName, pdfFolder] {
      auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
      if (toFile && printers && printers->count() > 0)
        printers->setCurrentIndex(printers->count() - 1);
      auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
      if (!file) return;
      if (!fileName.isEmpty())
        file->setText(fileName);
      else if (!pdfFolder.isEmpty())
        // The name the dialog offers, or none (the folder alone, as the dialog would show it).
        file->setText(QDir(pdfFolder).filePath(QFileInfo(file->text()).fileName()) +
                      (file->text().endsWith(u'/') ? QStringLiteral("/") : QString()));
    });
  }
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

  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    RememberedChoices::RememberFolder(RememberedChoices::kPdfFolderKey,
                                      QFileInfo(printer.outputFileName()).absolutePath());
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
