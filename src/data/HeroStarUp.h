// HeroStarUp: what a hero's next star costs (shards and jade, or evolution stones and jade for
// star 6) and the growth lines the star-up panel shows, read from the hero's HeroStarupList row
// and its HeroGrowupList rows.
#pragma once

#include <array>
#include <optional>

#include "engine/platform/JsonFwd.h"

// The price of one star-up step.
struct StarUpCost {
  int targetStar = 0;
  bool evolution = false;  // star 5 to 6, paid in evolution stones
  int itemId = 0;          // the hero's shards (1000 + hero id) or the evolution stone
  double itemCount = 0;
  double jade = 0;
};

class HeroStarUp {
 public:
  static constexpr int kEvolutionRank = 6;  // advance rank a star-5 hero needs to evolve
  // The highest star: the table's cost columns end at starcount6 and goldcost6star.
  static constexpr int kTopStar = 6;

  // The next step of a hero at `star` whose record has the advance rank `rank`, priced by its
  // HeroStarupList row; nothing when the hero is at its top star.
  static std::optional<StarUpCost> nextCost(const engine::json::Value& starupRow, int heroId,
                                            int star, int rank);

  // Whether the owned items (of the cost's item) and jade pay for the step.
  static bool affordable(const StarUpCost& cost, double ownedItems, double jade);

  // The five growth lines at `star` (hp, physical attack, mana attack, physical defence, mana
  // defence), from the row at that position in the hero's growth rows, rounded up to one
  // decimal; 0 for a star without a row and above the top star.
  static std::array<double, 5> growthLines(const engine::json::Value& heroGrowthRows, int star);

  // Rounds up to one decimal place: 10.6624 reads 10.7, 148.5 stays 148.5.
  static double roundUpOneDecimal(double value);
};
