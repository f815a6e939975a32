#pragma once

#include <functional>

#include "data/ConnectionSettings.h"
#include "data/Database.h"

// The one database connection of the program, open from start-up to exit; every window's query
// runs on it.
class SharedConnection {
 public:
  // Opens the connection the settings describe. A failure throws DbError with the engine's
  // number and text, to be explained to the operator.
  static void Open(const ConnectionSettings& settings);
  // Opens a connection of a given form: for the tools and the tests.
  static void OpenForm(const ConnectionForm& form, const QString& password);
  // Opens again what was opened last, after the connection was lost.
  static void Reopen();

  // Told after every reopening that succeeded (a lost connection opened again, another file
  // followed at the path), so that what failed on the lost one can be read again. Adding a
  // listener answers its id, with which it is removed before it goes away.
  static int AddReopenListener(std::function<void()> listener);
  static void RemoveReopenListener(int id);

  static bool IsOpen();
  // The open connection; a DbError when there is none.
  static const Database& Get();
  // Closes the connection, ignoring any error.
  static void Close() noexcept;

  static constexpr auto kConnectionName = "SharedConnection";
};
