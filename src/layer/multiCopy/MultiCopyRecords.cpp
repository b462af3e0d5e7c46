/*
 * Turns loosely typed JSON into plain records. A table lookup can fail and yields an empty
 * optional, while the two conversions from pushed or passed data yield a record whatever fields
 * are absent. A room record builds its team by passing each usable entry to the member conversion.
 */
#include "src/layer/multiCopy/MultiCopyRecords.h"

#include <string>
#include <string_view>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"

namespace json = engine::json;
using Value = engine::json::Value;

std::optional<MultiCopyRow> MultiCopyRow::find(const Value& configID) {
  auto n = json::toNumber(configID);
  auto id = n ? json::toInteger<std::int64_t>(*n) : std::nullopt;
  // The comparison as doubles refuses fractions: for 12.5 no integer can equal the number, so
  // nothing is looked up.
  if (!id || *id <= 0 || static_cast<double>(*id) != *n) return std::nullopt;
  Value row = gameData().getRowByPrimaryKey("MultipleCopy", std::to_string(*id));
  if (!row.is_object() || row.empty()) return std::nullopt;
  MultiCopyRow r;
  // The id comes from the checked argument, not from the row.
  r.id = *id;
  r.limit = json::getInteger<int>(row, "limit");
  r.fbtype = json::getInteger<int>(row, "fbtype");
  r.nandu = json::getInteger<int>(row, "nandu");
  r.shuoming = json::getString(row, "shuoming");
  r.limitRank = json::getInteger<int>(row, "limitRank");
  r.time = json::getInteger<int>(row, "time");
  r.background = json::getInteger<int>(row, "background");
  r.bgm = json::getString(row, "bgm");
  return r;
}

namespace {

// A flag of the member list: true, or the number 1.
bool flagOf(const Value& record, std::string_view key) {
  // A boolean must be tested first; other kinds fall through to the numeric test, where 2 counts
  // as false.
  const Value& v = json::member(record, key);
  return v.is_boolean() ? v.get<bool>() : json::getInt(record, key) == 1;
}

}  // namespace

MultiCopyMember MultiCopyMember::fromJson(const Value& record) {
  MultiCopyMember m;
  m.roleID = json::getInt(record, "roleID");
  m.name = json::getString(record, "name");
  m.isCaptain = flagOf(record, "isCaptain");
  m.heroID = json::getInt(record, "heroID");
  m.fightVim = json::getInt(record, "fightVim");
  m.star = json::getInteger<int>(record, "star");
  m.didPrepare = flagOf(record, "didPrepare");
  return m;
}

MultiCopyRoomRecord MultiCopyRoomRecord::fromJson(const Value& record) {
  MultiCopyRoomRecord r;
  // Absent becomes -1, which stays in the "none chosen" range below 1.
  r.id = json::getInt(record, "id", -1);
  r.star = json::getInteger<int>(record, "star");
  r.creator = json::getInt(record, "_type") == 1;
  r.fristID = json::getInt(record, "fristID");
  const Value& team = json::member(record, "previouseTeam");
  if (team.is_array()) {
    for (const auto& m : team) {
      // Entries that are not objects are dropped, so the team can be shorter than the array.
      if (m.is_object()) r.previouseTeam.push_back(MultiCopyMember::fromJson(m));
    }
  }
  return r;
}
