/*
 * Turns the outcome of a battle into JSON and back, and works out its stars and the time it took.
 * BattleResult::toJson builds the report from the unit tables and the recorded lists; the super
 * starts are added only by toJsonWithSuperStarts. Reading takes the same path backwards, through
 * tableFrom and UnitReport::fromJson.
 */
#include "src/battle/BattleResult.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Json.h"

namespace json = engine::json;

// A whole value becomes an integer, so 12.0 is written as 12 while 12.5 stays a double. Below
// 9.0e15 a double holds whole numbers exactly, so the conversion loses nothing.
json::Value jsonNumber(double n) {
  if (std::isfinite(n) && std::floor(n) == n && std::fabs(n) < 9.0e15)
    return static_cast<std::int64_t>(n);
  return n;
}

json::Value UnitReport::toJson() const {
  json::Value v = json::Value::object();
  v["type"] = type;
  v["id"] = id;
  v["heroid"] = heroid;
  v["hp_begin"] = jsonNumber(hp_begin);
  v["sp_begin"] = jsonNumber(sp_begin);
  v["hp_end"] = jsonNumber(hp_end);
  v["sp_end"] = jsonNumber(sp_end);
  v["hurt"] = jsonNumber(hurt);
  v["standId"] = standId;
  if (charId) v["charId"] = *charId;
  return v;
}

UnitReport UnitReport::fromJson(const json::Value& v) {
  UnitReport r;
  r.type = json::getString(v, "type", "player");
  r.id = json::getInt(v, "id");
  r.heroid = json::getInt(v, "heroid");
  r.hp_begin = json::getNumber(v, "hp_begin");
  r.sp_begin = json::getNumber(v, "sp_begin");
  r.hp_end = json::getNumber(v, "hp_end");
  r.sp_end = json::getNumber(v, "sp_end");
  r.hurt = json::getNumber(v, "hurt");
  r.standId = json::getInteger<int>(v, "standId");
  if (json::has(v, "charId")) r.charId = json::getInt(v, "charId");
  return r;
}

UnitReport UnitReport::pending(std::string type, std::int64_t id, double startHp, double startSp,
                               int k) {
  UnitReport r;
  r.type = std::move(type);
  r.id = id;
  r.heroid = id;
  r.hp_begin = startHp;
  r.sp_begin = startSp;
  r.standId = k + 100;
  return r;
}

namespace {

json::Value tableJson(const ReportTable& table) {
  json::Value out = json::Value::array();
  for (const auto& team : table) {
    json::Value lines = json::Value::array();
    for (const auto& line : team) lines.push_back(line.toJson());
    out.push_back(std::move(lines));
  }
  return out;
}

ReportTable tableFrom(const json::Value& v) {
  ReportTable out;
  if (!v.is_array()) return out;
  for (const auto& team : v) {
    // The team is added before its type is checked, so an entry that is no list stays as an empty
    // team and the later teams keep their index.
    auto& lines = out.emplace_back();
    if (!team.is_array()) continue;
    for (const auto& line : team) lines.push_back(UnitReport::fromJson(line));
  }
  return out;
}

}  // namespace

json::Value BattleResult::toJson() const {
  json::Value v = json::Value::object();
  v["battleType"] = static_cast<int>(battleType);
  v["result"] = result;
  v["star"] = star;
  if (instancingid) v["instancingid"] = *instancingid;
  v["left"] = tableJson(left);
  v["right"] = tableJson(right);
  v["wave"] = wave;
  v["battleCostTime"] = jsonNumber(battleCostTime);
  v["randomList"] = randomList.toJson();
  v["superList"] = superList.toJson();
  return v;
}

json::Value BattleResult::toJsonWithSuperStarts() const {
  json::Value v = toJson();
  v["superStarts"] = superStarts.toJson();
  return v;
}

std::optional<BattleResult> BattleResult::fromJson(const json::Value& v,
                                                   std::string* superSkipped) {
  if (!v.is_object()) return std::nullopt;
  BattleResult r;
  r.battleType = static_cast<BattleType>(json::getInt(v, "battleType"));
  r.result = json::getInteger<int>(v, "result");
  r.star = json::getInteger<int>(v, "star", 3);
  if (json::has(v, "instancingid")) r.instancingid = json::getInt(v, "instancingid");
  r.left = tableFrom(json::member(v, "left"));
  r.right = tableFrom(json::member(v, "right"));
  r.wave = json::getInteger<int>(v, "wave", 1);
  r.battleCostTime = json::getNumber(v, "battleCostTime");
  r.randomList = RandomList::fromJson(json::member(v, "randomList"));
  auto readSupers = [&]<class Lists>(Lists& out, std::string_view key) {
    // Each list reports into its own text, and the caller's is filled only while empty. A skipped
    // part of superList, which is read first, therefore hides one of superStarts; the key in front
    // tells them apart.
    std::string skipped;
    out = Lists::fromJson(json::member(v, key), &skipped);
    if (!skipped.empty() && superSkipped && superSkipped->empty())
      *superSkipped = std::string(key) + ": " + skipped;
  };
  readSupers(r.superList, "superList");
  readSupers(r.superStarts, "superStarts");
  return r;
}

// No dead unit gives 3 stars, one gives 2, two or more give 1; a negative count is taken as none.
int battleStars(int deadPlayerUnits) { return std::max(1, 3 - std::max(0, deadPlayerUnits)); }

double battleCostTime(double totalTime, double secondsLeft) {
  // With 90 seconds in total and 30 left the result is 60. The inner max keeps the upper bound
  // from falling below 0, since std::clamp is undefined when its bounds are reversed.
  return std::clamp(totalTime - secondsLeft, 0.0, std::max(0.0, totalTime));
}
