/*
 * Sets up the application object, prints the title and version on standard error and returns 1.
 */
#include <QApplication>
#include <cstdio>

#include "app/AppTexts.h"
#include "app/UiSetup.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  SetUpApplication(app);
  std::fprintf(stderr, "%s V%d.%d%d: the windows are not built yet.\n", qPrintable(AppTitle()),
               kVersionMajor, kVersionMinor, kVersionRevision);
  return 1;
}
