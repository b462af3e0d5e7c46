// EscortTables: the escort caravans (`YunBiao`): a caravan's row, the defence-team conditions
// the line-up screen shows and checks (codes 1 stars, 2 levels, 3 advance grades, 4 a hero),
// and the caravan's rewards.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "src/data/RewardEntry.h"

namespace EscortTables {

struct Condition {
  int code = 0;                      // 1..4
  std::int64_t value = 0;            // codes 1 to 3: the sum to reach
  std::vector<std::int64_t> heroes;  // code 4: the hero ids named
  bool operator==(const Condition&) const = default;
};

// The conditions of a caravan whose value is not 0, in code order.
std::vector<Condition> conditions(const engine::json::Value& caravanRow);
// The four rewards (`reward1` to `reward4`, one entry each).
RewardList rewards(const engine::json::Value& caravanRow);

// From the table store: a caravan by id; an empty object when there is none.
engine::json::Value caravan(std::int64_t caravanId);

}  // namespace EscortTables
