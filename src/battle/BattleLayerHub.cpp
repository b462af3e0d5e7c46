// The battle scene's answers to the battle events. Every listener is registered with the scene
// as its owner and removed by owner, so one battle's clean-up never silences another; an ended
// battle answers nothing but the replay.
#include <algorithm>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/action/ActionTip.h"
#include "src/battle/Animal.h"
#include "src/battle/BattleConst.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/BattleLayer.h"
#include "src/battle/backgrounds/BattleBackground.h"
#include "src/battle/hud/BattleUIGoldCopyLayer.h"
#include "src/framework/NodeTimers.h"
#include "src/helper/NodeHelper.h"
#include "src/macro/Macro.h"
#include "src/manager/MusicManager.h"
#include "src/vx/EventBus.h"

using namespace BattleEvent;

void BattleLayer::_addEventListener() {
  auto on = [this](std::string_view name, std::function<void(engine::EventCustom&)> cb,
                   bool afterEnd = false) {
    vx::addEventListener({.name = name,
                          .callback =
                              [this, cb = std::move(cb), afterEnd](engine::EventCustom& e) {
                                // The end is tested when an event arrives, not when the listener
                                // is added, so one registered during the battle falls silent once
                                // _end is set.
                                if (_end && !afterEnd) return;
                                cb(e);
                              },
                          .owner = this});
  };
  on(EVENT_NAME_PLAY_SUPER_ACT, [this](engine::EventCustom& e) {
    auto* q = payloadOf<PlaySuperQuery>(e);
    if (!q) return;
    // The answer travels back in the payload the sender passed. It takes over _doSuper's third
    // value too, the empty one while the scene is switching.
    q->isPlaySuper = _doSuper({.heroid = q->heroid, .side = q->side, .standId = q->standId});
  });
  on(EVENT_NAME_BATTLE_FRESH_ZORDER, [this](engine::EventCustom&) {
    _freshSideZorder(BATTLE_SIDE::RIGHT);
    _freshSideZorder(BATTLE_SIDE::LEFT);
  });
  on(EVENT_NAME_PLAY_SUPER_DIM_DISMISS, [this](engine::EventCustom&) { onDimDismiss(); });
  on(EVENT_NAME_SHAKE_SCREEN, [this](engine::EventCustom& e) {
    vx::action::ShakeParams shake{.shakeNode = this};
    if (auto* s = payloadOf<ShakeScreen>(e)) {
      shake.delta = s->delta;
      shake.time = s->time;
    }
    vx::action::runActionShake(shake);
  });
  // The layer pointer is taken when the listeners are added, so both layers have to exist by then;
  // with a null layer the event is dropped. Without a zorder in the payload the node keeps its
  // own.
  auto effectInto = [](engine::Node* layer) {
    return [layer](engine::EventCustom& e) {
      auto* p = payloadOf<PlayEffect>(e);
      if (!p || !p->node || !layer) return;
      layer->addChild(p->node, p->zorder.value_or(p->node->getLocalZOrder()));
    };
  };
  on(EVENT_NAME_BATTLE_PLAY_EFFECT, effectInto(_animalLayer.get()));
  on(EVENT_NAME_BATTLE_PLAY_WORLD_EFFECT, effectInto(_worldEffLayer.get()));
  on(EVENT_NAME_BATTLE_DEAD, [](engine::EventCustom& e) {
    auto* p = payloadOf<UnitEvent>(e);
    if (!p || !p->animal) return;
    p->animal->setMp(0);
    if (p->animal->getSide() == BATTLE_SIDE::LEFT) {
      AvatarGray grey{.standId = p->animal->getStandId()};
      dispatch(EVENT_NAME_BATTLE_AVATAR_GRAY(p->animal->getHeroId()), grey);
    }
  });
  on(EVENT_NAME_BATTLE_GET_ALL_ALIVE_TARGETS, [this](engine::EventCustom& e) {
    if (auto* q = payloadOf<AliveTeamQuery>(e)) q->team = getAliveTeam(q->side);
  });
  BattleRecorder::listen(_recorder, this);
  on(EVENT_NAME_BATTLE_GET_COSMETIC_RANDOM, [this](engine::EventCustom& e) {
    auto* q = payloadOf<CosmeticRandomQuery>(e);
    // The number comes from _cosmeticRandom and not from the recorder, so it cannot shift the
    // draws a replay depends on. uniform_int_distribution requires min not above max and includes
    // both ends: 3 to 3 gives 3.
    if (!q || q->max < q->min) return;
    q->random = std::uniform_int_distribution<int>(q->min, q->max)(_cosmeticRandom);
  });
  on(EVENT_NAME_BATTLE_ANIMAL_CLICKED, [this](engine::EventCustom& e) {
    if (auto* c = payloadOf<AnimalClicked>(e)) animalClickedAnimation(*c);
  });
  on(
      EVENT_NAME_BATTLE_REPLAY,
      [this](engine::EventCustom& e) {
        // The callback is overwritten even without a payload, so one left in the restored data
        // does not run again. The copy is captured by value because the delayed call outlives this
        // handler.
        BattleParams params = _restoredBattleData;
        auto* p = payloadOf<BattleReplayRequest>(e);
        params.replayEndCallback = p ? p->replayEndCallback : nullptr;
        // The replay rebuilds the scene, so it runs once this delivery is over.
        framework::performWithDelay(this, [this, params] { replay(params); }, 0);
      },
      true);
  // Sent around a story and the pause dialog: what they hold is no part of the battle's time.
  on(EVENT_NAME_BATTLE_RESUME, [this](engine::EventCustom&) { letGoOfBattle(); });
  on(EVENT_NAME_BATTLE_PAUSE, [this](engine::EventCustom&) { holdBattle(); });
  on(EVENT_NAME_BATTLE_ISAUTO, [this](engine::EventCustom& e) {
    if (auto* q = payloadOf<FlagQuery>(e)) q->answer = isAuto();
  });
  on(EVENT_NAME_BATTLE_ISREPLAY, [this](engine::EventCustom& e) {
    auto* q = payloadOf<FlagQuery>(e);
    // With no replay running and no flag given, the answer is left as the asker set it.
    if (q && (_isReplaying || _replayFlagGiven)) q->answer = _isReplaying;
  });
  on(EVENT_NAME_BATTLE_GETGUIDESTATE, [this](engine::EventCustom& e) {
    if (auto* q = payloadOf<GuideStateQuery>(e)) q->guideState = _isGuide;
  });
  on(EVENT_NAME_BATTLE_MUSIC_PLAY, [this](engine::EventCustom&) {
    if (_bgm && !_bgm->empty()) musicManager().playMusic(*_bgm, true);
  });
  on(EVENT_NAME_BATTLE_AUTO, [this](engine::EventCustom& e) {
    auto* p = payloadOf<AutoSwitch>(e);
    // A missing payload or an unset autoOn switches auto off.
    _isAuto = p && p->autoOn.value_or(false);
    if (_isAuto) dispatch(EVENT_NAME_BATTLE_AUTO_SUPER);
  });
  on(EVENT_NAME_BATTLE_DATA_HURT_RECORD, [this](engine::EventCustom& e) {
    if (auto* r = payloadOf<HurtRecord>(e)) onDamageRecord(*r);
  });
  on(EVENT_NAME_BATTLE_GET_ALL_ATTACKABLE_TARGETS, [this](engine::EventCustom& e) {
    auto* q = payloadOf<AttackableTargetsQuery>(e);
    if (!q || !q->animal || !q->skill) return;
    // When nothing can be hit, q->targets keeps what the asker put there.
    if (auto targets = _getAttackableTargets(*q->animal, *q->skill)) q->targets = *targets;
  });
}

void BattleLayer::_removeEventListener() { vx::removeEventListenersOfOwner(this); }

void BattleLayer::onDamageRecord(const HurtRecord& rec) {
  if (!rec.animal) return;
  Animal& attacker = *rec.animal;
  if (auto* line = lineOf(attacker)) line->hurt += rec.hurt;
  // Damage a unit does to itself is added to its line but raises no gold event.
  if (attacker.getSide() == BATTLE_SIDE::LEFT && rec.target != rec.animal) {
    GoldCopyGoldNum hit{.hurt_num = rec.hurt, .target = rec.targetPos};
    dispatch(BattleUIGoldCopyLayer::kGoldEvent, hit);
  }
}

// Takes back one dimForSuper. Every unit loses one hold, and the floor at 0 covers those that had
// none, such as the caster. A unit at 0 is released at once, while the background and the battle
// wait until nobody is held: with counts 2 and 1 the second unit resumes now and the rest after
// the next dismissal.
void BattleLayer::onDimDismiss() {
  bool stillDimmed = false;
  for (auto* team : {&_leftAnimals, &_rightTeam}) {
    for (const auto& unit : *team) {
      unit->setDimCount(std::max(0, unit->getDimCount() - 1));
      if (unit->getDimCount() < 1) {
        unit->showDim(false);
        unit->resumeSelf();
      } else {
        stillDimmed = true;
      }
    }
  }
  if (stillDimmed) return;
  if (_bg) _bg->setAllColor({255, 255, 255});
  resumeBattle(true);
  resumeEffects();
}

void BattleLayer::resumeEffects() {
  // Nothing to do when no node was paused or added since the last walk that resumed them all.
  if (_effectsResumedAt == engine::Node::pausesAndAdoptions()) return;
  forUnitLayerNodes([](engine::Node& n) {
    // Units are left out because their own dim count decides when resumeSelf runs.
    if (!Animal::ofNode(&n)) n.resume();
  });
  // Storing the counter after the walk means that any later pause or added node makes the next
  // call walk again.
  _effectsResumedAt = engine::Node::pausesAndAdoptions();
}

void BattleLayer::animalClickedAnimation(const AnimalClicked& clicked) {
  if (!clicked.beAttacker || !_animalLayer) return;
  constexpr double kShownSeconds = 0.3;
  auto stuck = vx::createSprite(clicked.path, {1, 0.5f});
  engine::Vec2 at = clicked.beAttacker->getSlotPositionInWorld("midPoint");
  auto offset = static_cast<float>(clicked.randValue);
  // One random value shifts both axes, so the sprite strays along a diagonal.
  stuck->setPosition(at.x + offset, at.y + offset);
  stuck->setRotation(clicked.rotation);
  if (clicked.attacker) stuck->setScale(clicked.attacker->getScaleY());
  _animalLayer->addChild(stuck, clicked.beAttacker->getLocalZOrder() + 1);
  // The sprite removes itself, so nothing has to keep track of it. As a non-unit child of the unit
  // layer it is paused by dimForSuper, and its 0.3 seconds then run on after the dimming.
  stuck->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kShownSeconds), engine::RemoveSelf::create()}));
}
