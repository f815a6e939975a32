#pragma once

#include "common/DatabaseTarget.h"

// The database a new demo network goes into.
// A SQLite file is built beside its final name and moved there only when complete, so that the
// name never holds half a network; an existing file is replaced only when forced. A PostgreSQL
// database must not hold the server's tables yet; when forced, they are dropped first.
// What to do with a file or tables already there: refuse them, or replace them (--force).
enum class InTheWay { Refuse, Replace };

class FreshTarget {
 public:
  // Throws ToolError when the target is in the way and not forced, DbError when it cannot be
  // opened.
  FreshTarget(const DatabaseTarget& target, InTheWay inTheWay);
  ~FreshTarget();
  FreshTarget(const FreshTarget&) = delete;
  FreshTarget& operator=(const FreshTarget&) = delete;

  const Database& Db() const { return db_; }
  // Closes the database and, for a file, puts it under its name.
  void Complete();

 private:
  DatabaseTarget target_;
  QString buildFile_;
  Database db_;
  bool complete_ = false;
};
