#pragma once

#include <functional>

#include "data/Database.h"

// Runs a piece of database work where its connection lives, and waits for it; what the work
// throws comes back. Core operations that wait between their queries (a command polling for the
// server's reply) take one instead of a Database, so that the waits come between two pieces of
// work, not inside one: the shared connection's runner is SharedConnection::Run.
using DatabaseRunner = std::function<void(const std::function<void(const Database&)>&)>;

// The runner of a connection of the calling thread's own.
inline DatabaseRunner Directly(const Database& db) {
  return [&db](const std::function<void(const Database&)>& work) { work(db); };
}
