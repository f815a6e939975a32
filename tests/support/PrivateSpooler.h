#pragma once

#include <QTest>

// The start of a test that needs printers of the private spooler (scripts/cups-scratch): skipped
// where no spooler is named, failed where the run requires one (SENTARIX_REQUIRE_CUPS).
#define REQUIRE_PRIVATE_SPOOLER()                                      \
  do {                                                                 \
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) {                  \
      if (qEnvironmentVariableIsSet("SENTARIX_REQUIRE_CUPS"))          \
        QFAIL("SENTARIX_REQUIRE_CUPS is set but no spooler is named"); \
      QSKIP("no private print spooler (scripts/cups-scratch)");        \
    }                                                                  \
  } while (false)
