// What the operator waits for when the parameters are saved (a hash) and when a change of
// parameters is asked for (a check). Prints milliseconds per operation.
#include <QElapsedTimer>
#include <cstdio>

#include "app/ProtectionCode.h"

int main() {
  constexpr int kRounds = 10;
  const QString code = QStringLiteral("1234");

  QElapsedTimer timer;
  timer.start();
  QString stored;
  for (int i = 0; i < kRounds; ++i) stored = ProtectionCodeHash(code);
  const double hashMs = double(timer.nsecsElapsed()) / 1e6 / kRounds;

  timer.restart();
  int accepted = 0;
  for (int i = 0; i < kRounds; ++i) accepted += ProtectionCodeAccepted(stored, code) ? 1 : 0;
  const double checkMs = double(timer.nsecsElapsed()) / 1e6 / kRounds;

  std::printf("protection code: hash %.1f ms, check %.1f ms (%d/%d accepted)\n", hashMs, checkMs,
              accepted, kRounds);
  return accepted == kRounds ? 0 : 1;
}
