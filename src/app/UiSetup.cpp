#include "app/UiSetup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QTranslator>

#include "app/AppTexts.h"
#include "app/ProgramLocale.h"

void SetUpApplication(QApplication& app) {
  QApplication::setApplicationName(AppTitle());
  UseProgramLocale();
  QApplication::setApplicationVersion(VersionNumber());
  // The icon and the desktop entry that are installed with the program, so that the desktop
  // shows the windows as the entry that started them.
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/sentarix-client.svg")));
  QGuiApplication::setDesktopFileName(QStringLiteral("sentarix-client"));
  // Arial, as the windows are drawn; on Linux Liberation Sans answers to it with the same metrics.
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(9.0);
  app.setFont(font);
  auto* translator = new QTranslator(&app);
  if (translator->load(QStringLiteral(":/i18n/sentarix_el.qm"))) app.installTranslator(translator);
}
