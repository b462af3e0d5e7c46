// The in-battle developer panel of vxbattle: slow motion, an engine pause, leaving the scene and
// a replay, shown after five taps on the unlock area, and the kill-all of the current wave.
// installBattleDevPanel makes every battle scene of the process build it.
#pragma once

#include <memory>

#include "engine/core/Node.h"

class BattleLayer;

namespace harness {

inline constexpr std::string_view kSlowCaption = "减速3倍";
inline constexpr std::string_view kNormalSpeedCaption = "恢复正常";
inline constexpr std::string_view kPauseCaption = "暂停";
inline constexpr std::string_view kGoOnCaption = "继续";
inline constexpr std::string_view kBackCaption = "返回";
inline constexpr std::string_view kReplayCaption = "重播";
inline constexpr int kUnlockTaps = 5;

std::shared_ptr<engine::Node> createBattleDevPanel(BattleLayer& battle);
void installBattleDevPanel();

}  // namespace harness
