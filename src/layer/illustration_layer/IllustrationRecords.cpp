/*
 * Turns the raw hero and line-up tables into typed records. readHeroes joins the catalogue rows
 * with ranks by hero id, sortData spreads those heroes over the groups of one sort mode, and
 * listedIds flattens the groups into one id list. The overloads without arguments fetch the tables
 * from gameData() and pass them to the overloads that do the work. Unusable cells are defaulted or
 * dropped, so one bad row does not stop the rest.
 */
#include "src/layer/illustration_layer/IllustrationRecords.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"

namespace json = engine::json;

namespace {

std::string modeColumn(int mode) {
  return "mode" + std::to_string(mode) + "class";
}

// A positive whole number from a cell; nothing for anything else.
std::optional<int> positiveId(const json::Value& cell) {
  auto n = json::toInteger<int>(cell);
  if (!n || *n <= 0) return std::nullopt;
  // The cell must also equal the integer when read as a plain number, so 3.5 gives nothing,
  // whatever toInteger made of it.
  if (auto d = json::toNumber(cell); !d || *d != *n) return std::nullopt;
  return n;
}

// A table that is no array becomes an empty one, so loops over it run zero times.
json::Value listOf(json::Value rows) {
  return rows.is_array() ? std::move(rows) : json::Value::array();
}

}  // namespace

namespace illustration {

std::vector<IllustrationHero> readHeroes() {
  return readHeroes(gameData().getDataFromCSV("Introduction"),
                    gameData().getDataFromCSV("HeroFoundationList"));
}

std::vector<IllustrationHero> readHeroes(const json::Value& introduction,
                                         const json::Value& foundation) {
  std::unordered_map<int, int> rankOf;
  for (const auto& row : listOf(foundation)) {
    if (auto id = positiveId(json::member(row, "heroid"))) {
      // emplace keeps the first entry: of two rows with the same heroid, the earlier sets the
      // rank.
      rankOf.emplace(*id, json::getInteger<int>(row, "rank", 0));
    }
  }
  std::vector<IllustrationHero> heroes;
  for (const auto& row : listOf(introduction)) {
    IllustrationHero hero;
    // Taken before push_back, so the first row gets 0. Rows without an id are kept too, or later
    // indexes would no longer match the table positions.
    hero.index = static_cast<int>(heroes.size());
    hero.id = json::getInteger<int>(row, "id", 0);
    hero.name = json::getString(row, "name");
    for (int mode = 1; mode <= kModes; ++mode) {
      hero.modeClass.push_back(json::getInteger<int>(row, modeColumn(mode), 0));
    }
    hero.shine = json::getInteger<int>(row, "shanbushan", 0) == 1;
    if (auto it = rankOf.find(hero.id); it != rankOf.end()) hero.rank = it->second;
    heroes.push_back(std::move(hero));
  }
  return heroes;
}

int modeCount(const json::Value& firstRow) {
  // Counting stops at the first gap: mode1class and mode3class without mode2class give 1.
  int count = 0;
  while (count < kModes && json::has(firstRow, modeColumn(count + 1))) ++count;
  return count;
}

IllustrationGroups sortData(const std::vector<IllustrationHero>& heroes, int mode) {
  IllustrationGroups groups;
  if (mode < 1 || mode > kModes) return groups;
  const int titles = kGroupsOfMode[mode - 1];
  for (const auto& hero : heroes) {
    // Needs at least `mode` entries in modeClass; readHeroes fills kModes of them. Group 4 is
    // refused in mode 1, which has 3 titles, but accepted in mode 3, which has 5.
    const int group = hero.modeClass[mode - 1];
    if (group < 1 || group > titles) {
      std::printf("IllustrationLayer: hero %d has no group %d in sort mode %d; not listed\n",
                  hero.id, group, mode);
      continue;
    }
    // Grows only to the largest group met: heroes in groups 1 and 3 alone give three elements, the
    // middle one empty.
    if (static_cast<int>(groups.size()) < group) groups.resize(group);
    groups[group - 1].push_back({.index = hero.index, .id = hero.id, .rank = hero.rank});
  }
  for (auto& group : groups) {
    // Rank 3 id 7, rank 5 id 2 and rank 3 id 4 come out as ids 2, 4, 7.
    std::stable_sort(group.begin(), group.end(), [](const auto& a, const auto& b) {
      return a.rank != b.rank ? a.rank > b.rank : a.id < b.id;
    });
  }
  return groups;
}

std::vector<int> listedIds(const std::vector<IllustrationHero>& heroes, int mode) {
  std::vector<int> ids;
  for (const auto& group : sortData(heroes, mode)) {
    for (const auto& entry : group) ids.push_back(entry.id);
  }
  return ids;
}

IllustrationHeroInfo readHeroInfo(int heroId) {
  const auto row = gameData().getRowByPrimaryKey("Introduction", std::to_string(heroId));
  IllustrationHeroInfo info;
  if (!row.is_object() || row.empty()) return info;
  info.id = heroId;
  info.name = json::getString(row, "name");
  info.autograph = json::getString(row, "autograph");
  info.feature = json::getString(row, "feature");
  info.description = json::getString(row, "description");
  // A missing column adds 0 instead of being skipped, so a score's position still tells its
  // column.
  for (const char* column : {"hppoint", "atpoint", "dfpoint", "matpoint", "mdfpoint", "astpoint"}) {
    info.scores.push_back(json::getNumber(row, column, 0));
  }
  return info;
}

}  // namespace illustration

namespace lineups {

std::vector<RecommendedLineup> readLineups() {
  return readLineups(gameData().getDataFromCSV("tuijian"));
}

std::vector<RecommendedLineup> readLineups(const json::Value& rows) {
  std::vector<RecommendedLineup> result;
  for (const auto& row : listOf(rows)) {
    RecommendedLineup lineup;
    lineup.nameid = json::getInteger<int>(row, "nameid", 0);
    lineup.name = json::getString(row, "name");
    lineup.description = json::getString(row, "description");
    const std::string ids = json::getString(row, "heroid");
    std::size_t from = 0;
    // The last part sets `from` to size + 1, which ends the loop. "12,,7" gives 12, an empty part
    // that is skipped, and 7.
    while (from <= ids.size()) {
      std::size_t to = ids.find(',', from);
      if (to == std::string::npos) to = ids.size();
      const std::string part = ids.substr(from, to - from);
      from = to + 1;
      if (part.empty()) continue;
      auto id = positiveId(json::Value(part));
      // Only accepted ids take one of the places; a refused part uses none, while a repeated id
      // takes one each time.
      if (!id) {
        std::printf("MatchingLayer: line-up %d names no hero by \"%s\"; left out\n",
                    lineup.nameid, part.c_str());
      } else if (static_cast<int>(lineup.heroIds.size()) == kPlaces) {
        std::printf("MatchingLayer: line-up %d has more than %d heroes; hero %d not shown\n",
                    lineup.nameid, kPlaces, *id);
      } else {
        lineup.heroIds.push_back(*id);
      }
    }
    result.push_back(std::move(lineup));
  }
  return result;
}

}  // namespace lineups
