/*
 * Prices a hero's next star and reads the growth figures for a given star. nextCost picks the item
 * from star and rank, then takes the amounts from the row; affordable compares that result with
 * what the player owns. growthLines works apart from them and passes each figure through
 * roundUpOneDecimal.
 */
#include "src/data/HeroStarUp.h"

#include <cmath>
#include <string>

#include "engine/platform/Json.h"
#include "src/data/ItemId.h"

namespace json = engine::json;

std::optional<StarUpCost> HeroStarUp::nextCost(const json::Value& starupRow, int heroId, int star,
                                               int rank) {
  if (star < 0) return std::nullopt;
  StarUpCost cost;
  cost.targetStar = star + 1;
  // Stars 0 to 4 ignore the rank. At star 5 a rank below 6 gives no cost, just as star 6 does.
  if (star < 5) {
    cost.itemId = static_cast<int>(ItemId::shardOfHero(heroId));
  } else if (star == 5 && rank >= kEvolutionRank) {
    cost.evolution = true;
    cost.itemId = static_cast<int>(ItemId::kEvolutionStone);
  } else {
    return std::nullopt;
  }
  // The target star names the columns: a hero at star 3 reads starcount4 and goldcost4star.
  std::string index = std::to_string(cost.targetStar);
  cost.itemCount = json::getNumber(starupRow, "starcount" + index);
  cost.jade = json::getNumber(starupRow, "goldcost" + index + "star");
  return cost;
}

bool HeroStarUp::affordable(const StarUpCost& cost, double ownedItems, double jade) {
  return ownedItems >= cost.itemCount && jade >= cost.jade;
}

std::array<double, 5> HeroStarUp::growthLines(const json::Value& heroGrowthRows, int star) {
  static constexpr const char* kColumns[] = {"hpgrow", "physicalattackgrow", "manaattackgrow",
                                             "physicaldefencegrow", "manadefencegrow"};
  std::array<double, 5> lines{};
  if (star < 1 || star > kTopStar || !heroGrowthRows.is_array() ||
      static_cast<std::size_t>(star) > heroGrowthRows.size()) {
    return lines;
  }
  const json::Value& row = heroGrowthRows[static_cast<std::size_t>(star - 1)];
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i] = roundUpOneDecimal(json::getNumber(row, kColumns[i]));
  }
  return lines;
}

// 0.30000000000000004 scales to just above 3, and taking off 1e-7 lets ceil stop at 3 instead of
// 4. A true excess below 0.00000001 in the value is dropped the same way.
double HeroStarUp::roundUpOneDecimal(double value) {
  // The small allowance keeps values such as 0.3, stored as 0.30000000000000004, at 0.3.
  return std::ceil(value * 10 - 1e-7) / 10;
}
