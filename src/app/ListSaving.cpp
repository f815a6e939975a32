/*
 * Asks for a .csv file, writes the rows to it and tells the operator how it went. The folder of
 * the chosen file is remembered and becomes the start folder of the next save dialog.
 */
#include "app/ListSaving.h"

#include <QDir>
#include <QFileDialog>

#include "app/MessageBoxes.h"
#include "app/RememberedChoices.h"
#include "app/ShellTexts.h"
#include "app/StatusNotes.h"
#include "app/Waitfrm.h"
#include "data/CommonTexts.h"
#include "data/CsvFile.h"
#include "data/FileTexts.h"

QString ExportStartFolder() {
  const QString last = LastExportFolder();
  return last.isEmpty() ? QDir::currentPath() : last;
}

QString ChooseCsvFile(QWidget* parent, const QString& defaultName) {
  QFileDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("CommonDialog1"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({CommonTexts::kCsvFilter.toString()});
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.setDirectory(ExportStartFolder());
  dialog.selectFile(defaultName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  QString path = dialog.selectedFiles().constFirst();
  // Remembered before anything is written, so the folder is kept even if the write then fails.
  RememberExportFolderOf(path);
  return path;
}

bool SaveListAsCsv(QWidget* window, const QString& title, const QString& defaultName,
                   qsizetype rowCount, const std::function<QStringList(qsizetype row)>& row) {
  const QString path = ChooseCsvFile(window, defaultName);
  if (path.isEmpty()) return false;
  // Declared outside the block so that the busy state ends before a message is shown.
  std::optional<QString> failure;
  {
    const BusyScope busy(window, ShellTexts::kSavingFile.toString());
    failure = WriteCsvFile(path, rowCount, row);
  }
  if (failure) {
    // Both values go in with one arg() call: a path such as "50%2.csv" would otherwise have its
    // "%2" replaced by the reason.
    ShowMessage(window, QMessageBox::Critical, title,
                FileTexts::kNotSaved.toString().arg(QDir::toNativeSeparators(path), *failure));
    return false;
  }
  TellFileWritten(window, path);
  return true;
}
