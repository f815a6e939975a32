#include "app/UiSetup.h"

#include <QApplication>
#include <QFont>
#include <QTranslator>

#include "app/AppTexts.h"
#include "app/ProgramLocale.h"

void SetUpApplication(QApplication& app) {
  QApplication::setApplicationName(AppTitle());
  UseProgramLocale();
  // Arial, as the windows are drawn; on Linux Liberation Sans answers to it with the same metrics.
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(9.0);
  app.setFont(font);
  auto* translator = new QTranslator(&app);
  if (translator->load(QStringLiteral(":/i18n/sentarix_el.qm"))) app.installTranslator(translator);
}
