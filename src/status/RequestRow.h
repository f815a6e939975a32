#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "data/Database.h"

struct TerminalRequest;

// How a client finds its own row of Terminal_Requests again. The table has no key of its own, and
// another row of the same system may be pending at the same time (another workstation, or a row
// left by a client that was stopped), so the row is always matched on every value it was written
// with (serial, type, attributes) and, where the engine offers one, on a row key as well.
enum class RowIdentity {
  ReturnedKey,  // a stable key handed back by the insert itself (SQLite rowid)
  FoundKey,     // a stable key found after the insert, among the pending rows of the same values
                // that were not there before it (Oracle ROWID)
  Version,      // a key of the row's present version only, changed by every update, so by the
                // server's completion (PostgreSQL ctid)
  ValuesOnly,   // no key at all (Jet): rows of the same values cannot be told apart
};

struct RowIdentityForm {
  RowIdentity identity = RowIdentity::ValuesOnly;
  QString keyColumn;  // empty for ValuesOnly
};

RowIdentityForm RowIdentityOf(Dialect dialect);

// The two columns the server sets on completion.
struct RowState {
  qint32 completed = 0;  // TrmReq_Requestcompleted; non-zero once the server is done
  qint32 reply = 0;      // TrmReq_Requestreply; meaningful only once completed
};

// The client's own request row, from its insert to its delete. Every method may throw DbError.
class OwnRequestRow {
 public:
  virtual ~OwnRequestRow() = default;
  // Writes the row: completed 0, reply 0.
  virtual void Post() = 0;
  // The row's present state; empty when the row is no longer in the table.
  virtual std::optional<RowState> Read() = 0;
  // Deletes this one row; false when it was already gone.
  virtual bool Delete() = 0;
};

std::unique_ptr<OwnRequestRow> MakeOwnRequestRow(const Database& db, const TerminalRequest& request,
                                                 const RowIdentityForm& form);
