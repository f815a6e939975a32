/*
 * Turns a DbError into the text an operator reads, two lines inside a message box or one line for
 * a window, and shows no box once the program is ending.
 */
#include "app/ErrorReporting.h"

#include "app/DiagnosisTexts.h"
#include "app/MessageBoxes.h"
#include "app/Navigator.h"
#include "app/ShellTexts.h"
#include "data/DbError.h"

void ShowDatabaseError(QWidget* parent, const QString& title, const DbError& error) {
  // On the way out the calls under way are cancelled on purpose: nothing to tell.
  if (Navigator::Ending()) return;
  ShowMessage(parent, QMessageBox::Critical, title,
              ShellTexts::kDatabaseFailure.toString() + QStringLiteral("\r\n") +
                  DatabaseErrorDetails(error),
              MessageButtons::Ok);
}

QString DatabaseErrorDetails(const DbError& error) {
  return DiagnosisTexts::kErrorNumberLabel.toString() + QString::number(error.Number()) +
         QStringLiteral("\r\n") + DiagnosisTexts::kErrorDescriptionLabel.toString() +
         error.Description();
}

QString DatabaseErrorLine(const DbError& error) {
  // The description goes in last, so a "%1" inside the engine's own text is not taken for a place
  // to fill.
  return ShellTexts::kDatabaseNotAnswering.toString().arg(error.Number()).arg(error.Description());
}
