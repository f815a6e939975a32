#include "app/ErrorReporting.h"

#include "app/DiagnosisTexts.h"
#include "app/MessageBoxes.h"
#include "data/DbError.h"

void ShowDatabaseError(QWidget* parent, const QString& title, const DbError& error) {
  ShowMessage(parent, QMessageBox::Critical, title,
              QStringLiteral("Σφάλμα βάσης δεδομένων.\r\n") + DatabaseErrorDetails(error),
              MessageButtons::Ok);
}

QString DatabaseErrorDetails(const DbError& error) {
  return DiagnosisTexts::kErrorNumberLabel.toString() + QString::number(error.Number()) +
         QStringLiteral("\r\n") + DiagnosisTexts::kErrorDescriptionLabel.toString() +
         error.Description();
}

QString DatabaseErrorLine(const DbError& error) {
  return QStringLiteral(
             "Η βάση δεδομένων δεν απαντά: η κατάσταση του συστήματος δεν είναι γνωστή. "
             "Νέα προσπάθεια σε 10 δευτερόλεπτα. (%1: %2)")
      .arg(error.Number())
      .arg(error.Description());
}
