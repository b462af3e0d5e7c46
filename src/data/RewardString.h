// RewardString: the decoders of the reward and cost cells of the static tables, in the forms
// F1 to F8 (one text cell, a type column with a parameter cell, or numbered column families),
// and the F7 cells that pay ranking ranges. Malformed pieces give no entry; nothing throws.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "src/data/RankRange.h"
#include "src/data/RewardEntry.h"

namespace RewardString {

// "3#0#500,4#2008#10": entries by ",", type#id#amount (a fourth field is no part of it).
RewardList decodeF1(const engine::json::Value& cell);
// "3,0,600#4,2251,50": entries by "#", type,id,amount.
RewardList decodeF3(const engine::json::Value& cell);
// "2008,20#2251,15": items, entries by "#", id,amount.
RewardList decodeF4(const engine::json::Value& cell);
// "2210#5,1004#2": items, entries by ",", id#amount.
RewardList decodeF5(const engine::json::Value& cell);
// "2020_30#10001_2": items, entries by "#", id_amount.
RewardList decodeF6(const engine::json::Value& cell);

// One F2 pair: the type cell and the parameter "id#amount" (id kept for type 4 only). Type 1
// is experience: "a#b" gives a + b * lordExperience / 100, unrounded, lordExperience being the
// HeroExpList `lordexperience` of the player's level (0 without a row). With bare amounts a
// parameter without "#" is the amount itself.
std::optional<RewardEntry> decodeF2(const engine::json::Value& typeCell,
                                    const engine::json::Value& paramCell, double lordExperience = 0,
                                    bool bareAmounts = false);

// The `lordexperience` of the HeroExpList row of a player level; 0 without a row.
double lordExperienceAt(int playerLevel);

// One F8 member from its three cells; an absent id cell is 0, an absent type cell the item.
std::optional<RewardEntry> decodeF8(const engine::json::Value& typeCell,
                                    const engine::json::Value& idCell,
                                    const engine::json::Value& numCell);

// How a numbered family is read from member 1 upward.
enum class Stop {
  AtAbsentType,     // end at the first member whose type cell is absent
  AtMissingAmount,  // end at the first member whose amount is absent or below 1
  AtLowAmount,      // end only at an amount that is present and below 1
  SkipAbsentType,   // every member; one without a type cell is skipped
};

// Column names of a family, "%" standing for the member number. An empty name is a column the
// family lacks (F8b: no id; F8c: no type, the item implied). `firstUnnumbered`: member 1's
// names carry no number.
struct Family {
  std::string_view type;
  std::string_view id;
  std::string_view num;
  int members = 1;
  bool firstUnnumbered = false;
};

struct PairFamily {
  std::string_view type;
  std::string_view param;
  int members = 1;
};

RewardList readF8(const engine::json::Value& row, const Family& family,
                  Stop stop = Stop::SkipAbsentType);
RewardList readF2(const engine::json::Value& row, const PairFamily& family,
                  Stop stop = Stop::SkipAbsentType, double lordExperience = 0,
                  bool bareAmounts = false);
// The same by member: entry k - 1 is member k, empty where the member gives no reward (so a
// view can leave its slot free); the list ends where the reading stops.
std::vector<std::optional<RewardEntry>> readF2Slots(const engine::json::Value& row,
                                                    const PairFamily& family,
                                                    Stop stop = Stop::SkipAbsentType,
                                                    double lordExperience = 0,
                                                    bool bareAmounts = false);

// The column name of member `n` of a family pattern.
std::string memberColumn(std::string_view pattern, int n, bool firstUnnumbered = false);

// One F7 entry: "1-10|4#2301#500".
struct RankedReward {
  RankRange range;
  RewardEntry reward;
};
// The entries of an F7 cell in cell order; the last range may be a bare, open-ended place.
std::vector<RankedReward> decodeF7(const engine::json::Value& cell);
// Every reward of an F7 cell whose range holds the place.
RewardList rewardsForPlace(const engine::json::Value& cell, int place);

}  // namespace RewardString
