// The static tables as the developer game server answers from them: the rows the client ships
// (res/staticdata), read once per process through the client's own table store and kept as the
// server's copy, so that a test changing the client's tables, or the client's store being reset
// between tests, leaves what the server pays unchanged. Read-only after it is built, so the
// server's thread may read it while the client runs.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "devserver/Namespace.h"
#include "engine/platform/Json.h"

namespace devserver {

class ServerTables {
 public:
  // The tables the server answers from, read from `staticDataDir` on the first call.
  static const ServerTables& get();

  // A table's rows in file order (an empty list for a table the server does not keep).
  const engine::json::Value& rows(std::string_view table) const;
  // The first row whose `column` holds `value`; an empty object when none does.
  engine::json::Value rowWhere(std::string_view table, std::string_view column,
                               long long value) const;

 private:
  ServerTables();
  std::map<std::string, engine::json::Value, std::less<>> tables_;
};

}  // namespace devserver
