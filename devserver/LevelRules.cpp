/*
 * Works out level-ups and hero attributes from the server's tables, keeping no state of its own.
 * The experience lookups have the shape gain() takes as its `needOf`, with topLevel() or heroCap()
 * fitting as its cap. heroAttributes() is separate: it computes the values afresh from hero, star,
 * level and advance, so nothing accumulates between calls.
 */
#include "devserver/LevelRules.h"

#include <algorithm>
#include <cmath>

#include "devserver/ServerTables.h"
#include "engine/platform/Json.h"
#include "src/data/AttributeColumns.h"

namespace devserver::levels {

namespace json = engine::json;

namespace {

long long need(const char* column, int level) {
  return json::getInt(ServerTables::get().rowWhere("HeroExpList", "level", level), column);
}

// HeroGrowupList's growth column of each base attribute.
constexpr std::pair<int, const char*> kGrowth[] = {
    {200, "hpgrow"},
    {201, "physicalattackgrow"},
    {202, "physicaldefencegrow"},
    {203, "manaattackgrow"},
    {204, "manadefencegrow"},
};

}  // namespace

Progress gain(Progress from, long long gained, int cap, const Need& needOf) {
  Progress p = from;
  const long long full = needOf(p.level);
  if (full <= 0) return p;
  p.exp += std::max(0LL, gained);
  // The figure is looked up again after each rise, as each level has its own. With needs of 100
  // and 150 at levels 1 and 2, 300 gained from level 1 leaves level 3 with 50, if the cap allows.
  for (long long n = needOf(p.level); p.level < cap && n > 0 && p.exp >= n; n = needOf(p.level)) {
    p.exp -= n;
    ++p.level;
  }
  const long long top = needOf(p.level);
  // With the cap at 2 in that example, the 200 left over is cut to 150. Landing on a level without
  // a figure drops the remainder to 0.
  if (p.level >= cap || top <= 0) p.exp = std::min(p.exp, std::max(0LL, top));
  return p;
}

long long playerNeed(int level) { return need("lordexperience", level); }
long long heroNeed(int level) { return need("heroexperience", level); }

int topLevel() {
  long long top = 0;
  // Takes the maximum over all rows, so their order doesn't matter; an empty table gives 0.
  for (const auto& row : ServerTables::get().rows("HeroExpList")) {
    top = std::max<long long>(top, json::getInt(row, "level"));
  }
  return static_cast<int>(top);
}

int heroCap(int playerLevel) {
  const auto row = ServerTables::get().rowWhere("PlayerInfoList", "level", playerLevel);
  if (row.empty()) return 1;
  return static_cast<int>(std::clamp<long long>(json::getInt(row, "maxlevel"), 1, topLevel()));
}

std::vector<std::pair<int, long long>> heroAttributes(long long heroId, int star, int level,
                                                      int advance) {
  const auto& tables = ServerTables::get();
  const auto base = tables.rowWhere("HeroFoundationList", "heroid", heroId);
  if (base.empty()) return {};
  json::Value growth = json::Value::object(), bonus = json::Value::object();
  for (const auto& row : tables.rows("HeroGrowupList")) {
    if (json::getInt(row, "heroid") == heroId && json::getInt(row, "star") == star) growth = row;
  }
  for (const auto& row : tables.rows("HeroAdvancePlusList")) {
    if (json::getInt(row, "heroid") == heroId && json::getInt(row, "advanceid") == advance) {
      bonus = row;
    }
  }
  std::vector<std::pair<int, long long>> out;
  for (const auto& [code, column] : kGrowth) {
    const auto attribute = AttributeColumns::columnOf(code);
    // Growth stays fractional until the sum is rounded: base 100 and growth 12.5 at level 4 make
    // 137.5, sent as 138.
    const double value = json::getNumber(base, attribute) +
                         json::getNumber(growth, column) * std::max(0, level - 1) +
                         json::getNumber(bonus, attribute);
    out.emplace_back(code, std::llround(value));
  }
  return out;
}

}  // namespace devserver::levels
