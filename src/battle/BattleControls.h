// The battle HUD helpers the scene builds its controls with: the starting auto state of a
// battle type, the speed toggle and the auto toggle, and the walking-speed factor of every
// battle. Their level gates are the player's level against the battle's limits.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/battle/BattleConst.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/GameConstants.h"

// The walking-speed factor of every battle; starts at double speed (1.5) and is not reset when a
// battle ends.
inline double BATTLE_TIME_SCALE = BATTLE_SPEED::X2;

namespace battleControls {
// The speeds the toggle offers, slowest first.
inline constexpr double kSpeeds[] = {BATTLE_SPEED::X1, BATTLE_SPEED::X2, BATTLE_SPEED::X3};

// How many speeds the toggle offers at a level (1, 2 or 3).
int speedsOffered(double level);
}  // namespace battleControls

// The auto state a battle of this type starts with: on for the player-against-player fights,
// off for the stages and copies a player leads.
bool getAutoState(BattleType type);

// The speed toggle: each tap moves to the next speed the player's level offers (the engine's
// time scale), back to the first after the last; below the first gate it toasts the speed tip.
// `onTap` runs after every tap.
std::shared_ptr<VXPushButton> createSpeedButton(BattleType type, std::function<void()> onTap);

// The auto toggle: a tap asks the battle whether auto is on and sends the opposite
// (EVENT_NAME_BATTLE_AUTO {auto}); below the auto gate it toasts the auto tip instead.
std::shared_ptr<VXPushButton> createAutoButton(BattleType type);
// The captions of the auto toggle.
inline constexpr std::string_view kAutoOffCaption = "自动";
inline constexpr std::string_view kAutoOnCaption = "取消自动";
void showAutoState(VXPushButton& autoButton, bool on);
