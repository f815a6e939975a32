#pragma once

#include <type_traits>
#include <utility>

#include "data/Database.h"
#include "data/SharedConnection.h"

// The one way windows and the command line reach the shared connection: `work` gets the open
// connection and its result is handed back; a DbError thrown there comes back to the caller, so a
// window's guards stay as they are.
//   const StatusView view = RunOnDatabase([&](const Database& db) { return BuildStatusView(db, s);
//   });
template <typename Work>
auto RunOnDatabase(Work&& work) -> std::invoke_result_t<Work, const Database&> {
  return std::forward<Work>(work)(SharedConnection::Get());
}
