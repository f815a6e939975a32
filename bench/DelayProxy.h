#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

// A TCP relay on loopback that holds every chunk of bytes for `delayMs` before passing it on, in
// both directions, as a slow line to a remote server would. It also counts the round trips: each
// time a connection's client speaks again after the server has answered.
class DelayProxy {
 public:
  // Listens on `listenPort` of loopback, or on a free port when it is 0.
  DelayProxy(std::string upstreamHost, int upstreamPort, int delayMs, int listenPort = 0);
  ~DelayProxy();
  DelayProxy(const DelayProxy&) = delete;
  DelayProxy& operator=(const DelayProxy&) = delete;

  int Port() const { return port_; }
  std::int64_t RoundTrips() const { return roundTrips_.load(); }

 private:
  void Run();

  std::string upstreamHost_;
  int upstreamPort_;
  int delayMs_;
  int listener_ = -1;
  int port_ = 0;
  int wake_[2] = {-1, -1};
  std::atomic<bool> stop_{false};
  std::atomic<std::int64_t> roundTrips_{0};
  std::thread thread_;
};
