/*
 * Keeps the last line-ups as JSON records in the team table, one row for slot "pve" and one for
 * "pvp". Saving runs each team through normalizeTeam and then saveSlot, and loading goes through
 * loadSlot. No method here chooses a player: they use the database already open.
 */
#include "src/db/DBUserTeamData.h"

#include <string>

#include "engine/platform/Json.h"
#include "src/db/LocalStore.h"

namespace json = engine::json;
using Value = engine::json::Value;

Value DBUserTeamData::normalizeTeam(const Value& team, int teamId) {
  Value out = Value::object();
  for (int i = 1; i <= 5; ++i) {
    std::string key = "heroid" + std::to_string(i);
    out[key] = LocalStore::numberValue(json::member(team, key));
  }
  // Copying stops at the first gap: of itemid1, itemid2 and itemid4, only the first two are kept.
  for (int i = 1;; ++i) {
    std::string key = "itemid" + std::to_string(i);
    if (!json::has(team, key)) break;
    out[key] = LocalStore::numberValue(team[key]);
  }
  out["teamid"] = teamId;
  return out;
}

namespace {

bool saveSlot(const char* slot, const Value& data) {
  auto& store = LocalStore::getInstance();
  if (store.currentUser().empty()) return false;
  return store.exec("INSERT OR REPLACE INTO team (slot, data) VALUES (?, ?)",
                    {std::string(slot), data.dump()});
}

Value loadSlot(const char* slot) {
  auto found = LocalStore::getInstance().queryRecords("SELECT data FROM team WHERE slot = ?",
                                                      {std::string(slot)});
  return found.empty() ? Value() : found.front();
}

}  // namespace

bool DBUserTeamData::UpdatePVETeamData(const Value& team) {
  return saveSlot("pve", normalizeTeam(team, 1));
}

bool DBUserTeamData::UpdatePVPTeamData(const Value& teams) {
  if (!teams.is_array()) return false;
  Value list = Value::array();
  for (std::size_t i = 0; i < teams.size(); ++i) {
    // The teamid is the position counted from 1, whatever teamid the given team carries.
    list.push_back(normalizeTeam(teams[i], static_cast<int>(i + 1)));
  }
  // Stored as a record so the store's record reader can hand it back.
  return saveSlot("pvp", Value{{"teams", list}});
}

Value DBUserTeamData::getPVETeamData() {
  Value v = loadSlot("pve");
  return v.is_object() ? v : Value::object();
}

Value DBUserTeamData::getPVPTeamData() {
  Value v = loadSlot("pvp");
  const Value& teams = json::member(v, "teams");
  // The list is copied out here, as teams only refers into the local v.
  return teams.is_array() ? teams : Value::array();
}
