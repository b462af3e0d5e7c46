// What the client shows of the player after a login: the balances and counters of the player
// record and the local store's stacks, heroes and worn pieces, so that a story can log in again
// to the same server and compare the two, figure by figure.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/data/TableRows.h"
#include "src/db/CopiesData.h"
#include "src/db/DBTableEquipment.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableItem.h"

namespace vxtest {

struct ClientShows {
  // Figures of the player record by name: balances, level, experience, stamina, wheel count,
  // cleared stages.
  std::map<std::string, long long> figures;
  std::map<long long, std::tuple<long long, long long>> stacks;  // dbid -> item, count
  // heroid -> star, power, level, advance and attributes by name
  std::map<long long, std::map<std::string, long long>> heroes;
  // heroid, slot -> dbid, item, strength level
  std::map<std::tuple<long long, long long>, std::tuple<long long, long long, long long>> worn;

  static ClientShows now() {
    namespace json = engine::json;
    auto& user = gameUser();
    auto whole = [](double v) { return static_cast<long long>(v); };
    ClientShows shown;
    shown.figures = {{"gold", whole(user.getGold())},
                     {"diamonds", whole(user.getIngot())},
                     {"jade", whole(user.getFeicui())},
                     {"stamina", whole(user.getTiliNow())},
                     {"energy", whole(user.getEnergy())},
                     {"level", whole(user.getLevel())},
                     {"experience", whole(user.getExpNow())},
                     {"wheel", whole(user.getZhuanpanCount())},
                     {"cleared", whole(user.getInstancingId())},
                     {"elite cleared", whole(user.getEliteInstancingId())}};
    const auto id = user.getUserId();
    for (const auto& s : table_rows::asList(DBTableItem::getData(id))) {
      shown.stacks[json::getInt(s, "dbid")] = {json::getInt(s, "itemid"), json::getInt(s, "count")};
    }
    for (const auto& h : table_rows::asList(DBTableHero::getData(id))) {
      auto& hero = shown.heroes[json::getInt(h, "heroid")];
      for (const char* key : {"star", "power", "level", "advance", "hp", "physicalattack",
                              "physicaldefence", "manaattack", "manadefence"}) {
        hero[key] = json::getInt(h, key);
      }
    }
    for (const auto& p : table_rows::asList(DBTableEquipment::getData(id))) {
      shown.worn[{json::getInt(p, "heroid"), json::getInt(p, "bagindex")}] = {
          json::getInt(p, "dbid"), json::getInt(p, "itemid"), json::getInt(p, "strengLevel")};
    }
    return shown;
  }

  // Each figure, stack, hero and piece shown now is the one shown `before`.
  static void expectSame(const ClientShows& before, const ClientShows& after) {
    EXPECT_EQ(after.figures, before.figures);
    EXPECT_EQ(after.stacks, before.stacks);
    EXPECT_EQ(after.heroes, before.heroes);
    EXPECT_EQ(after.worn, before.worn);
  }
};

}  // namespace vxtest
