// The battle's process-wide constants: facing, side and unit kinds, outcome and speed factors,
// unit statuses, the animation and frame-event names every skeleton uses, anger numbers, talent
// trigger codes, background kinds and the level gates of the battle controls. Texts are compared
// by value: an animation, frame-event or event name must match its skeleton or listener exactly.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Geometry.h"

// The way a unit faces; facing left is drawn as a negative horizontal scale.
enum class BATTLE_DIRECTION { LEFT, RIGHT };
// The side a unit fights on: left the player's team, right the enemy waves.
enum class BATTLE_SIDE { LEFT, RIGHT };
// The kind of unit data: a hero or a monster.
enum class ANIMAL_TYPE { PLAYER, MONSTER };

// "left" / "right": the texts the result record and the random record are keyed by.
std::string_view toText(BATTLE_DIRECTION d);
std::string_view toText(BATTLE_SIDE s);
// "player" / "monster".
std::string_view toText(ANIMAL_TYPE t);
// The other side.
inline BATTLE_SIDE opposite(BATTLE_SIDE s) {
  return s == BATTLE_SIDE::LEFT ? BATTLE_SIDE::RIGHT : BATTLE_SIDE::LEFT;
}

namespace BATTLE_RESULT {
inline constexpr int WIN = 1;
inline constexpr int FAIL = 0;
inline constexpr int TIMEOUT = 2;
}  // namespace BATTLE_RESULT

// Speed factors. X2 is what the player is offered as double speed, and it is 1.5.
namespace BATTLE_SPEED {
inline constexpr double X1 = 1;
inline constexpr double X2 = 1.5;
inline constexpr double X3 = 2;
inline constexpr double X4 = 2.5;
}  // namespace BATTLE_SPEED

// Walking distance in points per frame before the battle speed and the unit's own scale.
inline constexpr double MOVE_SPEED = 4.0;

// A unit's status; it follows the animation the unit is asked to play. ATKDONE, ADDICT and
// INVINCIBLE are never set by a unit or the scene.
enum class BATTLE_STATUS {
  IDLE,
  RUN,
  WALK,
  SUPER,
  DEAD,
  DEFENSE,
  ATTACK,
  ATK1,
  ATK2,
  ATK3,
  DIZZ,
  BIAN,
  ATKDONE,
  ADDICT,
  INVINCIBLE,
};
// "idle", "run", "walk", "super", "dead", "defense", "atk", "atk1" .. "atk3", "dizz", "yd_bian",
// "atkdone", "addict", "invincible".
std::string_view toText(BATTLE_STATUS s);

// The skeleton animation of each action; the "yd_" set is used while a unit is transformed.
namespace BATTLE_ANIMATION_ACTION {
inline constexpr std::string_view ATTACK = "atk";
inline constexpr std::string_view IDLE = "idle";
inline constexpr std::string_view RUN = "run";
inline constexpr std::string_view WALK = "walk";
inline constexpr std::string_view SUPER = "atk0";
inline constexpr std::string_view DEATH = "death";
inline constexpr std::string_view WIN = "win";
inline constexpr std::string_view DEFENSE = "atkd";
inline constexpr std::string_view ATK1 = "atk1";
inline constexpr std::string_view ATK2 = "atk2";
inline constexpr std::string_view ATK3 = "atk3";
inline constexpr std::string_view PAUSED = "paused";
inline constexpr std::string_view DIZZ = "vertigo";
inline constexpr std::string_view BIAN = "yd_bian";
inline constexpr std::string_view BIAN_SUPER = "yd_atk0";
inline constexpr std::string_view BIAN_DEATH = "yd_death";
inline constexpr std::string_view BIAN_IDLE = "yd_idle";
inline constexpr std::string_view BIAN_RUN = "yd_run";
inline constexpr std::string_view BIAN_DEFENSE = "yd_atkd";
inline constexpr std::string_view BIAN_DIZZ = "yd_vertigo";
}  // namespace BATTLE_ANIMATION_ACTION

// Frame events the skeleton animations fire at fixed frames; each value equals its name.
namespace BATTLE_ANIMATION_EVENT {
inline constexpr std::string_view dazhao = "dazhao";
inline constexpr std::string_view onAtkDone = "onAtkDone";
inline constexpr std::string_view onAtk0Begin = "onAtk0Begin";
inline constexpr std::string_view onAtk0Done = "onAtk0Done";
inline constexpr std::string_view onAtk0Done2 = "onAtk0Done2";
inline constexpr std::string_view onAtk1Done = "onAtk1Done";
inline constexpr std::string_view onAtk2Done = "onAtk2Done";
inline constexpr std::string_view onAtk3Done = "onAtk3Done";
inline constexpr std::string_view onAtk0Done_1 = "onAtk0Done_1";
}  // namespace BATTLE_ANIMATION_EVENT

// Anger (MP).
namespace BATTLE_MP {
inline constexpr double DEAD = 300;     // gained by the unit whose hit kills
inline constexpr double ATTACKER = 90;  // per cast that asks for it, split over its hits
inline constexpr double AUTO = 50;      // every 5 s while alive
inline constexpr double VICTIM = 50;    // not used by the units or the scene
inline constexpr double MAX = 1000;     // not used: a unit's maximum is its data's powermax
}  // namespace BATTLE_MP
// Cap of the MP a unit gains from one hit it takes.
inline constexpr double BATTLE_MAX_HURT_REMP = 200;
// After a hit that gave (or could have given) MP, further hits give none for TIME seconds; the
// timer carries TAG and runs on the unit's never-paused node.
namespace BATTLE_MP_VICTIMCTRL {
inline constexpr double TIME = 0.5;
inline constexpr int TAG = 1024;
}  // namespace BATTLE_MP_VICTIMCTRL
// The colour of everything a super dims.
inline constexpr engine::Color3B BATTLE_DIM_COLOR{100, 100, 100};

// The talent skill's `skilleffect`: which battle event fires the talent.
namespace BATTLE_TALENT_TYPE {
inline constexpr int TYPE_DOHURT = 100;
inline constexpr int TYPE_BEHURT = 101;
inline constexpr int TYPE_NORMAL_HIT_NUM = 102;
inline constexpr int TYPE_HP_LOW = 103;
inline constexpr int TYPE_DODGE = 104;
inline constexpr int TYPE_DODGE_AND_HIT = 105;
}  // namespace BATTLE_TALENT_TYPE

// Background kinds, the `bgType` of the battle parameters.
namespace BATTLE_GUIDEBG_TYPE {
inline constexpr int TYPE_NORMAL = 0;
inline constexpr int TYPE_BRIDGE = 1;
inline constexpr int TYPE_SHIP = 2;
}  // namespace BATTLE_GUIDEBG_TYPE

// Player levels from which the battle controls open.
inline constexpr int BATTLE_PAUSE_LIMIT = 11;
inline constexpr int BATTLE_SPPEDX2_LIMIT = 1;
inline constexpr int BATTLE_SPPEDX3_LIMIT = 10;
inline constexpr int BATTLE_AUTO_LIMIT = 10;

// The lookups from ids to the modules that fight or draw a battle. Every lookup is an exact match
// on the number; an id without an entry gives nothing.
namespace vx::battle {

// "src/battle/animals/" + the combat script of a hero or monster model id (801 and 10801 share
// one script).
std::optional<std::string_view> getAnimalPathByHeroId(long long heroId);
// 1 PoisonFog, 2 Lightning, 3 Thorn under "src/battle/worldBuffs/".
std::optional<std::string_view> getWorldBuffByTypeId(long long typeId);
// No kind or TYPE_NORMAL: BgNormal; TYPE_BRIDGE: BgBridge; TYPE_SHIP: BgShip (under
// "src/battle/backgrounds/").
std::optional<std::string_view> getBattleBgByTypeId(std::optional<long long> typeId);

}  // namespace vx::battle
