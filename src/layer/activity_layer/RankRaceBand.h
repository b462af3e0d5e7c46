// The race header both rank-race tabs show above their content: the settlement countdown at
// the left ("活动结算时间:"), the race's description in the middle and the player's place at the
// right ("我的排名:"). The countdown runs under its name in the tab's countdown runner; at its
// end, or at once for a settled race, the band reads that the race is over.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "src/layer/activity_layer/RankRaceRecords.h"

class GlobalScheduler;

namespace rankRace {

inline constexpr const char* kCountdownLabel = "raceCountdown";

// Reads the race reply of a rank-race tab into `race`. A reply without race data toasts its msg
// and gives null; otherwise the page's countdown runner, owned by the page.
std::shared_ptr<GlobalScheduler> openRace(engine::Node& page, const engine::json::Value& reply,
                                          Race& race);

// The band along y in the page, as wide as `width`.
void addBand(engine::Node& page, const Race& race, GlobalScheduler& scheduler,
             const std::string& countdownName, float y, float width);

// The rules picture of the race's kind ("raceRules"), anchored at `anchor` and set at `pos`;
// nothing for a race kind the client does not know.
void addRulesPicture(engine::Node& page, int sign, engine::Vec2 anchor, engine::Vec2 pos);

}  // namespace rankRace
