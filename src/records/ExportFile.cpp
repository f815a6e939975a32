/*
 * Asks for a file to export to and answers its path and format. The dialog starts from the folder
 * and the format remembered from the last export, and an accepted choice is remembered in turn. A
 * cancelled dialog returns an empty path before anything is remembered.
 */
#include "records/ExportFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "app/ListSaving.h"
#include "app/RememberedChoices.h"
#include "records/RecordsTexts.h"

namespace {

const QString kXlsSuffix = QStringLiteral("xls");
const QString kCsvSuffix = QStringLiteral("csv");

}  // namespace

ExportChoice ChooseExportFile(QWidget* parent, const QString& defaultName) {
  using namespace RecordsTexts;
  const QString excel = kExcelFilter.toString();
  const QString csv = kCsvFilter.toString();
  // The kind of file and the folder of the last export are where the next one starts.
  const bool csvFirst = RememberedChoices::Choice(RememberedChoices::kExportFormatKey,
                                                  {kXlsSuffix, kCsvSuffix}) == kCsvSuffix;
  const QString folder = ExportStartFolder();
  QFileDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("CommonDialog1"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({excel, csv});
  dialog.selectNameFilter(csvFirst ? csv : excel);
  dialog.setDefaultSuffix(csvFirst ? kCsvSuffix : kXlsSuffix);
  // The default suffix has to follow the filter: "list" typed after a switch to CSV becomes
  // list.csv.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    dialog.setDefaultSuffix(filter == csv ? kCsvSuffix : kXlsSuffix);
  });
  dialog.setDirectory(folder);
  dialog.selectFile(QDir(folder).filePath(defaultName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  ExportChoice choice;
  choice.path = dialog.selectedFiles().constFirst();
  // A typed ending counts as well as the filter, in upper or lower case: list.CSV under the Excel
  // filter gives Csv.
  const bool csvChosen =
      dialog.selectedNameFilter() == csv ||
      QFileInfo(choice.path).suffix().compare(kCsvSuffix, Qt::CaseInsensitive) == 0;
  choice.format = csvChosen ? ExportFormat::Csv : ExportFormat::Xls;
  RememberExportFolderOf(choice.path);
  RememberedChoices::RememberChoice(RememberedChoices::kExportFormatKey,
                                    csvChosen ? kCsvSuffix : kXlsSuffix);
  return choice;
}
