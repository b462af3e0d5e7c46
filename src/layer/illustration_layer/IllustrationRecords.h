// The typed rows of the hero catalogue and the recommended line-ups: the `Introduction` rows
// with each hero's quality, the grouping of one sort mode, and the `tuijian` line-ups. Every
// row is read once, when its page is made; the pages work on these records only.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"

// One `Introduction` row, in file order.
struct IllustrationHero {
  int index = 0;  // position in the table, from 0: also the number of the hero's cell
  int id = 0;
  std::string name;
  std::vector<int> modeClass;  // the group of each sort mode, mode 1 first (0: none)
  bool shine = false;          // `shanbushan` 1: the cell plays its looping effect
  int rank = 0;                // the hero's quality (1 to 6) from `HeroFoundationList`
};

// One cell of a group.
struct IllustrationEntry {
  int index = 0;
  int id = 0;
  int rank = 0;
  bool operator==(const IllustrationEntry&) const = default;
};

// The groups of one sort mode: element 0 is group 1, up to the mode's largest group number.
using IllustrationGroups = std::vector<std::vector<IllustrationEntry>>;

// What the hero page shows of one `Introduction` row.
struct IllustrationHeroInfo {
  int id = 0;
  std::string name;
  std::string autograph;
  std::string feature;
  std::string description;
  // `hppoint`, `atpoint`, `dfpoint`, `matpoint`, `mdfpoint`, `astpoint`, in that order.
  std::vector<double> scores;
};

namespace illustration {

// The sort modes that have a caption and group titles, and the titles of each.
inline constexpr int kModes = 3;
inline constexpr int kGroupsOfMode[kModes] = {3, 3, 5};

// The `Introduction` rows, each given its hero's rank (0 when the hero has no row).
std::vector<IllustrationHero> readHeroes();
std::vector<IllustrationHero> readHeroes(const engine::json::Value& introduction,
                                         const engine::json::Value& foundation);
// The number of sort modes: the consecutive columns `mode1class`, `mode2class`, ... of the
// first row, no more than the modes with titles; 0 for an empty table.
int modeCount(const engine::json::Value& firstRow);
// The groups of `mode` (1 upward): each row joins the group its column names, in file order,
// and each group is ordered by rank, higher first, equal ranks by ascending id. A row whose
// value names no group of the mode (no number, below 1, beyond the mode's titles) is left out
// with a developer line.
IllustrationGroups sortData(const std::vector<IllustrationHero>& heroes, int mode);
// The heroes of `mode` as the catalogue lists them: group after group.
std::vector<int> listedIds(const std::vector<IllustrationHero>& heroes, int mode);
// The hero page's record of a hero; an empty record (id 0) when the table has no row for it.
IllustrationHeroInfo readHeroInfo(int heroId);

}  // namespace illustration

// One `tuijian` line-up.
struct RecommendedLineup {
  int nameid = 0;
  std::string name;
  std::vector<int> heroIds;  // the first five usable ids of `heroid`
  std::string description;
};

namespace lineups {

inline constexpr int kPlaces = 5;

// The rows of `tuijian`, in file order. Ids that are no whole number above 0 are left out and
// ids after the fifth are not shown; each is reported in a developer line.
std::vector<RecommendedLineup> readLineups();
std::vector<RecommendedLineup> readLineups(const engine::json::Value& rows);

}  // namespace lineups
