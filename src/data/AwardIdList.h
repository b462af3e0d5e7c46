// AwardIdList: the award cells `firstiawardid` and `iawardid` of the stage tables. A battle
// stage holds "#"-joined award ids; a treasure point (`bossid` 0 or below) holds reward triples
// (type, id and amount joined by "#") listed with ",".
#pragma once

#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "src/data/RewardEntry.h"

class AwardIdList {
 public:
  struct Reward {
    long long type = 0;
    long long id = 0;
    long long count = 0;
  };

  // The award ids of a battle stage's cell; parts that are no number above 0 are skipped.
  static std::vector<long long> awardIds(const engine::json::Value& cell);
  // The reward triples of a treasure point's cell, in order; a malformed entry is skipped.
  static std::vector<Reward> rewards(const engine::json::Value& cell);
  // The same triples as rewards to show and to pay ({rewardtype, id, num}).
  static RewardList rewardList(const engine::json::Value& cell);
  // True when the stage row is a treasure point, whose award cells hold triples.
  static bool holdsRewards(const engine::json::Value& stageRow);
};
