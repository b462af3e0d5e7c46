// ClaimGains: a claim's reward pop-up made from what its reply applies, for pages whose own
// figures may not match it: each player value the reply raises and each bag stack it grows. So
// the pop-up shows exactly what the player gets, never more.
#pragma once

#include <string_view>

#include "engine/platform/JsonFwd.h"
#include "src/data/RewardEntry.h"

namespace activity {

// The gains of a reply, read before it is applied: every `propertyKey` entry of a value with a
// reward type (gold, diamonds, jade, stamina ...) whose new value lies in its range
// (GameUser::propertyRange) and above the player's, then every `itemsKey` stack whose new count
// lies in range and above the stored one, summed by item id. Amounts are the differences; a value
// lowered or refused gains nothing.
RewardList claimGains(const engine::json::Value& reply, std::string_view propertyKey,
                      std::string_view itemsKey);

}  // namespace activity
