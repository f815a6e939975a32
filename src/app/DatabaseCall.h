#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "data/Database.h"
#include "data/DatabaseThread.h"
#include "data/SharedConnection.h"

// The one way windows and the command line reach the shared connection: `work` runs on the
// database thread with the open connection, and its result is handed back; a DbError thrown there
// comes back to the caller, so a window's guards stay as they are. Meanwhile the caller waits in a
// loop that keeps the windows painted but takes no operator input; timers still fire in it (see
// DatabaseCallInFlight). `work` does database work only: no widget may be touched there.
//   const StatusView view = RunOnDatabase([&](const Database& db) { return BuildStatusView(db, s);
//   });
template <typename Work>
auto RunOnDatabase(Work&& work) -> std::invoke_result_t<Work, const Database&> {
  using Result = std::invoke_result_t<Work, const Database&>;
  if constexpr (std::is_void_v<Result>) {
    SharedConnection::Run([&](const Database& db) { std::forward<Work>(work)(db); });
  } else {
    std::optional<Result> result;
    SharedConnection::Run(
        [&](const Database& db) { result.emplace(std::forward<Work>(work)(db)); });
    return std::move(*result);
  }
}

// Opens the shared connection again, on its thread (after a failure left it in doubt).
inline void ReopenDatabase() {
  SharedConnection::Reopen();
}

// Whether a call waits for the database now. Work a timer starts while a call waits (the periodic
// refresh) would run in the middle of the operation that made the call: it waits for
// DatabaseThread::Idle instead.
inline bool DatabaseCallInFlight() {
  return DatabaseThread::Shared().InFlight();
}

// Long work of the processor alone that would hold the window (laying out a long report): run on
// the database thread, after the calls before it, while the window keeps painting. Like a
// database call's work, it touches no widget.
template <typename Work>
void RunAwayFromTheWindow(Work&& work) {
  DatabaseThread::Shared().Call(std::forward<Work>(work));
}
