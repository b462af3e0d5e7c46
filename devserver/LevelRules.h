// How the developer game server raises levels: the experience a won stage pays moves the player
// and each hero that fought up HeroExpList, one level for each full level's experience
// (`lordexperience` for the player, `heroexperience` for a hero), up to the level the tables
// allow (the table's last level for the player; PlayerInfoList `maxlevel` of the player's level
// for a hero). A hero's attributes at a level are its HeroFoundationList values plus its
// HeroGrowupList growth at its star for each level above 1, plus the HeroAdvancePlusList bonus
// of its advance level (the bonus at that level, 0 at advance 1).
#pragma once

#include "devserver/Namespace.h"

#include <functional>
#include <utility>
#include <vector>

namespace devserver::levels {

// The power a level adds to a hero (as the returning player's heroes count it).
inline constexpr long long kPowerPerLevel = 90;

// A level and the experience gathered in it.
struct Progress {
  int level = 1;
  long long exp = 0;
  bool operator==(const Progress&) const = default;
};

// The experience a full level takes; 0 for a level the table gives no figure.
using Need = std::function<long long(int level)>;

// `from` with `gained` experience more: while the level is below `cap` and the experience reaches
// the full level's, that much is taken and the level rises by one. At the cap the experience
// stops at the full level's figure (it counts again once the cap rises); a level without a
// figure gathers nothing.
Progress gain(Progress from, long long gained, int cap, const Need& need);

// HeroExpList: the player's and a hero's full level; the highest level it lists.
long long playerNeed(int level);
long long heroNeed(int level);
int topLevel();
// The highest level a hero may reach at `playerLevel`: PlayerInfoList `maxlevel` within the
// table's top level; 1 for a player level without a row.
int heroCap(int playerLevel);

// A hero's attributes at `level`, `star` and `advance` as (PropertyId, value) pairs, 200 to 204,
// rounded to whole numbers; nothing for a hero the tables do not know.
std::vector<std::pair<int, long long>> heroAttributes(long long heroId, int star, int level,
                                                      int advance);

}  // namespace devserver::levels
