// The slow line of the remote benchmarks on its own, for a run of the program by hand: relays
// loopback LISTEN_PORT to UPSTREAM_HOST:UPSTREAM_PORT, holding every chunk DELAY_MS each way,
// until SIGINT or SIGTERM; then prints the round trips it saw.
//   delay_relay LISTEN_PORT UPSTREAM_HOST UPSTREAM_PORT DELAY_MS
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "DelayProxy.h"

int main(int argc, char* argv[]) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: delay_relay LISTEN_PORT UPSTREAM_HOST UPSTREAM_PORT DELAY_MS\n");
    return 2;
  }
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  // Blocked before the relay's thread starts, so that only sigwait below receives them.
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  try {
    const DelayProxy relay(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[1]));
    std::printf("relaying 127.0.0.1:%d to %s:%s, %s ms each way\n", relay.Port(), argv[2], argv[3],
                argv[4]);
    std::fflush(stdout);
    int signalNumber = 0;
    sigwait(&stops, &signalNumber);
    std::printf("%lld round trips\n", static_cast<long long>(relay.RoundTrips()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "delay_relay: %s\n", e.what());
    return 1;
  }
  return 0;
}
