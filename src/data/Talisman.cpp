/*
 * Works out a talisman's bonus from its row's base and step, and finds the attribute it raises by
 * scanning the row's columns for a 1.
 */
#include "src/data/Talisman.h"

#include <algorithm>

#include "engine/platform/Json.h"

namespace json = engine::json;

namespace talisman {

namespace {
constexpr const char* kIdentityColumns[] = {"id",      "name",    "rank",    "discribe",
                                            "limitlv", "numtype", "basenum", "addnum"};
}

double valueAtLevel(const json::Value& row, int level) {
  if (level < 1) return 0;
  auto limit = json::getInt(row, "limitlv", 10);
  // A limit below 1 sets no cap. With basenum 5, addnum 2 and limitlv 10, level 12 counts as 10
  // and gives 5 + 2 * 9 = 23.
  if (limit >= 1) level = static_cast<int>(std::min<std::int64_t>(level, limit));
  return json::getNumber(row, "basenum") + json::getNumber(row, "addnum") * (level - 1);
}

std::string raisedAttribute(const json::Value& row) {
  if (!row.is_object()) return "";
  for (auto it = row.begin(); it != row.end(); ++it) {
    const std::string& column = it.key();
    // Identity columns are passed over because their own value may be 1, as in the row with id 1,
    // and would be taken for the mark.
    bool identity = std::any_of(std::begin(kIdentityColumns), std::end(kIdentityColumns),
                                [&](const char* c) { return column == c; });
    if (!identity && json::toNumber(it.value()) == 1.0) return column;
  }
  return "";
}

}  // namespace talisman
