// The battle events: how units, avatar buttons, backgrounds and world buffs ask and tell the
// battle scene without holding it. Every event is delivered synchronously on the event bus under
// its name (src/EventName.h); a query's listener writes its answer into the payload before the
// dispatch returns, and the asker reads it right after. Payloads are the typed records below,
// carried as the event's user value; listeners read them with `payloadOf`.
//
// What the scene must answer (and what it is told):
//  - EVENT_NAME_BATTLE_GET_RANDOM, RandomQuery: `random` = a whole number uniform in 0..max
//    (max 100 when absent), appended to the battle's random record under side and heroid.
//  - EVENT_NAME_BATTLE_GET_ALL_ALIVE_TARGETS, AliveTeamQuery: `team` = the current wave for
//    RIGHT, the player team otherwise; dead units stay in the list.
//  - EVENT_NAME_BATTLE_GET_ALL_ATTACKABLE_TARGETS, AttackableTargetsQuery: `targets` = the
//    target rules' choice for that unit and skill; left unset when either is missing.
//  - EVENT_NAME_BATTLE_PLAY_EFFECT, PlayEffect: add `node` to the unit layer at `zorder`
//    (default the node's own); a missing node is ignored.
//  - EVENT_NAME_BATTLE_DEAD, UnitEvent: set that unit's MP to 0; a player-side unit also greys
//    its avatar (EVENT_NAME_BATTLE_AVATAR_GRAY, AvatarGray).
//  - EVENT_NAME_BATTLE_DATA_HURT_RECORD, HurtRecord: add `hurt` to the attacker's report line.
//  - EVENT_NAME_BATTLE_FRESH_ZORDER (no payload): re-sort the draw order of both sides.
//  - EVENT_NAME_PLAY_SUPER_DIM_DISMISS, DimDismiss: lower every unit's dim count by one.
//  - EVENT_NAME_SHAKE_SCREEN, ShakeScreen or no payload (a unit's hit): shake the scene, with
//    the shake's defaults for what is absent.
//  - EVENT_NAME_BATTLE_GET_COSMETIC_RANDOM, CosmeticRandomQuery: from the scene's own cosmetic
//    generator, never from the recorder.
//  - EVENT_NAME_BATTLE_ANIMAL_CLICKED, AnimalClicked: animalClickedAnimation.
// Told to avatar buttons: EVENT_NAME_REFRESH_HERO_PERCENTAGE(heroId), HeroPercentage;
// EVENT_NAME_BATTLE_CLEAR_MP(heroId), ClearMp.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "src/EventName.h"
#include "src/battle/BattleConst.h"

class Animal;
struct SkillRow;

namespace BattleEvent {

// EVENT_NAME_BATTLE_PLAY_EFFECT and EVENT_NAME_BATTLE_PLAY_WORLD_EFFECT.
struct PlayEffect {
  std::shared_ptr<engine::Node> node;
  std::optional<int> zorder;
};

// EVENT_NAME_BATTLE_DEAD.
struct UnitEvent {
  Animal* animal = nullptr;
};

// EVENT_NAME_BATTLE_GET_ALL_ALIVE_TARGETS.
struct AliveTeamQuery {
  BATTLE_SIDE side = BATTLE_SIDE::LEFT;
  std::optional<std::vector<Animal*>> team;  // the answer
};

// EVENT_NAME_BATTLE_GET_ALL_ATTACKABLE_TARGETS.
struct AttackableTargetsQuery {
  Animal* animal = nullptr;
  const SkillRow* skill = nullptr;
  std::optional<std::vector<Animal*>> targets;  // the answer
};

// EVENT_NAME_BATTLE_GET_RANDOM: the asking unit's stand id, side and hero id.
struct RandomQuery {
  int standId = 0;
  BATTLE_SIDE side = BATTLE_SIDE::LEFT;
  long long heroid = 0;
  std::optional<int> max;     // 100 when absent
  std::optional<int> random;  // the answer
};

// EVENT_NAME_BATTLE_DATA_HURT_RECORD: one HP loss of more than 1 that names an attacker.
struct HurtRecord {
  Animal* animal = nullptr;  // the attacker
  double hurt = 0;           // positive
  const SkillRow* skill = nullptr;
  Animal* target = nullptr;
  engine::Vec2 targetPos;  // the hit unit's "midPoint" in scene space
};

// EVENT_NAME_REFRESH_HERO_PERCENTAGE(heroId): either the HP percent or an MP gain.
struct HeroPercentage {
  std::optional<double> hp;
  std::optional<double> mpadd;
  std::optional<int> standId;  // absent reaches every button of that hero
};

// EVENT_NAME_BATTLE_CLEAR_MP(heroId).
struct ClearMp {
  long long heroid = 0;
  std::optional<BATTLE_SIDE> side;
  int standId = 0;
};

// EVENT_NAME_BATTLE_AVATAR_GRAY(heroId).
struct AvatarGray {
  int standId = 0;
};

// EVENT_NAME_PLAY_SUPER_ACT: an avatar button asks the scene to start a super.
struct PlaySuperQuery {
  long long heroid = 0;
  BATTLE_SIDE side = BATTLE_SIDE::LEFT;
  int standId = 0;
  std::optional<bool> isPlaySuper;  // the answer
};

// EVENT_NAME_PLAY_SUPER_DIM_DISMISS.
struct DimDismiss {
  long long heroid = 0;
};

// EVENT_NAME_BATTLE_GET_COSMETIC_RANDOM: a whole number uniform in min..max for how something
// looks only; it never comes from, nor enters, the battle's random record. Unanswered when no
// battle scene runs.
struct CosmeticRandomQuery {
  int min = 0;
  int max = 0;
  std::optional<int> random;
};

// EVENT_NAME_BATTLE_ANIMAL_CLICKED: an arrow of `attacker` landed on `beAttacker` (alive or
// not) at `rotation` degrees, aimed `randValue` points off on both axes; `path` is its image.
struct AnimalClicked {
  float rotation = 0;
  int randValue = 0;
  std::string path;
  Animal* attacker = nullptr;
  Animal* beAttacker = nullptr;
};

// EVENT_NAME_SHAKE_SCREEN; absent values take the shake's defaults.
struct ShakeScreen {
  std::optional<double> delta;
  std::optional<double> time;
};

// EVENT_NAME_BATTLE_AUTO (absent counts as off).
struct AutoSwitch {
  std::optional<bool> autoOn;
};

// EVENT_NAME_BATTLE_ISAUTO, EVENT_NAME_BATTLE_ISREPLAY: the answer.
struct FlagQuery {
  std::optional<bool> answer;
};

// EVENT_NAME_BATTLE_GETGUIDESTATE: the battle's `isGuide`, -1 outside tutorial battles.
struct GuideStateQuery {
  std::optional<int> guideState;
};

// EVENT_NAME_BATTLE_AVATAR_BUTTON(heroId): the avatar button of that hero.
struct AvatarButtonQuery {
  engine::Node* button = nullptr;
};

// Delivers `name` with `payload` to every listener before returning.
template <class Payload>
void dispatch(std::string_view name, Payload& payload) {
  engine::EventCustom event{std::string(name)};
  event.userData() = &payload;
  engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(event);
}

// An event without payload.
void dispatch(std::string_view name);

// The payload of an event sent with `dispatch`; null when it carries another kind or none.
template <class Payload>
Payload* payloadOf(engine::EventCustom& event) {
  auto* p = std::any_cast<Payload*>(&event.userData());
  return p ? *p : nullptr;
}

}  // namespace BattleEvent
