#include "src/battle/UnitData.h"

#include "engine/platform/Json.h"

namespace json = engine::json;

namespace {

std::optional<double> optionalNumber(const json::Value& v, std::string_view key) {
  if (!json::has(v, key)) return std::nullopt;
  return json::toNumber(json::member(v, key));
}

std::optional<int> optionalInt(const json::Value& v, std::string_view key) {
  auto n = optionalNumber(v, key);
  if (!n) return std::nullopt;
  return json::getInteger<int>(v, key, 0);
}

}  // namespace

UnitData UnitData::parse(const json::Value& d) {
  UnitData u;
  u.heroid = json::getInt(d, "heroid", 0);
  u.monsterid = json::getInt(d, "monsterid", 0);
  u.level = json::getInteger<int>(d, "level", 0);
  u.star = json::getInteger<int>(d, "star", 0);
  u.advance = optionalInt(d, "advance");
  u.rank = optionalInt(d, "rank");
  u.powermax = optionalNumber(d, "powermax");
  u.attackrange = json::getNumber(d, "attackrange");
  u.charId = json::member(d, "charId");
  u.power = json::getNumber(d, "power");
  u.hp = optionalNumber(d, "hp");
  u.curHp = optionalNumber(d, "curHp");
  u.beginanger = json::getNumber(d, "beginanger");
  u.hprecover = optionalNumber(d, "hprecover");
  u.angerrecover = optionalNumber(d, "angerrecover");
  u.antiangercost = json::getNumber(d, "antiangercost");
  u.suckblood = json::getNumber(d, "suckblood");
  u.mark = json::getInteger<int>(d, "mark", 0);
  u.res = json::getInteger<int>(d, "res", 0);
  return u;
}
