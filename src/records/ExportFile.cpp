#include "records/ExportFile.h"

#include <QFileDialog>
#include <QFileInfo>

#include "app/ListSaving.h"
#include "records/RecordsTexts.h"

ExportChoice ChooseExportFile(QWidget* parent, const QString& defaultName) {
  using namespace RecordsTexts;
  const QString excel = kExcelFilter.toString();
  const QString csv = kCsvFilter.toString();
  QFileDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("CommonDialog1"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({excel, csv});
  dialog.selectNameFilter(excel);
  dialog.setDefaultSuffix(QStringLiteral("xls"));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    dialog.setDefaultSuffix(filter == csv ? QStringLiteral("csv") : QStringLiteral("xls"));
  });
  dialog.setDirectory(ExportStartFolder());
  dialog.selectFile(defaultName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  ExportChoice choice;
  choice.path = dialog.selectedFiles().constFirst();
  const bool csvChosen = dialog.selectedNameFilter() == csv ||
                         QFileInfo(choice.path).suffix().compare(u"csv", Qt::CaseInsensitive) == 0;
  choice.format = csvChosen ? ExportFormat::Csv : ExportFormat::Xls;
  return choice;
}
