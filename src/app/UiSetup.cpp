#include "app/UiSetup.h"

#include <QApplication>
#include <QFont>

#include "app/AppTexts.h"

void SetUpApplication(QApplication& app) {
  QApplication::setApplicationName(AppTitle());
  // Arial, as the windows are drawn; on Linux Liberation Sans answers to it with the same metrics.
  QFont font(QStringLiteral("Arial"), 9);
  app.setFont(font);
}
