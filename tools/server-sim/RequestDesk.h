#pragma once

#include <QString>
#include <map>
#include <tuple>

#include "data/Database.h"
#include "server-sim/BypassBook.h"
#include "server-sim/ServerConfig.h"

// The server's side of the command requests in `Terminal_Requests`: a pending row (completed 0)
// is completed, after the reply delay, with a reply and the change it asks for, in one
// transaction. Rows are never deleted: the client that wrote one deletes it.
class RequestDesk {
 public:
  RequestDesk(const ServerConfig& config, BypassBook& bypasses);

  // One look at the table: notes the rows seen for the first time and completes those whose
  // delay has passed. The number of rows completed.
  int Poll(const Database& db, const Moment& now);

 private:
  // A request row has no key of its own; rows alike in all three are handled as one.
  struct RowKey {
    QString serial;
    qint32 type = 0;
    QString attributes;  // null: NULL
    friend bool operator<(const RowKey& a, const RowKey& b) {
      return std::make_tuple(a.serial, a.type, a.attributes.isNull(), a.attributes) <
             std::make_tuple(b.serial, b.type, b.attributes.isNull(), b.attributes);
    }
  };

  int Complete(const Database& db, const RowKey& row, const Moment& now);

  const ServerConfig& config_;
  BypassBook& bypasses_;
  std::map<RowKey, Moment> firstSeen_;
};
