#pragma once

#include <functional>

#include "data/ConnectionSettings.h"
#include "data/Database.h"

// The one database connection of the program, open from start-up to exit; every window's query
// runs on it. It lives on the database thread (DatabaseThread): opening, reopening and closing
// may be asked from any thread and run there; its queries run there through Run.
class SharedConnection {
 public:
  // Opens the connection the settings describe. A failure throws DbError with the engine's
  // number and text, to be explained to the operator.
  static void Open(const ConnectionSettings& settings);
  // Opens a connection of a given form: for the tools and the tests.
  static void OpenForm(const ConnectionForm& form, const QString& password);
  // Opens again what was opened last, after the connection was lost.
  static void Reopen();

  // Runs `work` on the open connection, on its thread, and waits for it (DatabaseThread::Call);
  // what it throws comes back here. For the windows and the command line: RunOnDatabase.
  static void Run(const std::function<void(const Database&)>& work);

  // Told after every reopening that succeeded (a lost connection opened again, another file
  // followed at the path), so that what failed on the lost one can be read again; told on the
  // thread that asked for the work which reopened it, once that work has ended. Adding a
  // listener answers its id, with which it is removed before it goes away.
  static int AddReopenListener(std::function<void()> listener);
  static void RemoveReopenListener(int id);

  static bool IsOpen();
  // The open connection, on the database thread only; a DbError when there is none, or when asked
  // from another thread.
  static const Database& Get();
  // Closes the connection, ignoring any error. A call under way is cancelled first.
  static void Close() noexcept;

  static constexpr auto kConnectionName = "SharedConnection";
};
