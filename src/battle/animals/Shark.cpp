#include "src/battle/animals/Shark.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/animals/HeroScript.h"
#include "src/battle/animals/Sweep.h"
#include "src/init/GlobalValues.h"
#include "src/macro/Macro.h"

namespace animals::Shark {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kSuperHit = "res/effect/024/atk0";
constexpr std::string_view kGrowthLoop = "res/effect/024/atk0_1";
constexpr std::string_view kSkill3 = "res/effect/024/atk3";
constexpr double kSuperHitSeconds = 3.1;
constexpr double kShrinkSeconds = 0.08;
// The shrink runs under this tag, so that a new growth can stop one still running.
constexpr int kShrinkTag = 2401;
constexpr std::string_view kWaveSlot = "yidong";
constexpr double kWaveSeconds = 2;
constexpr float kWavePush = 30;
constexpr double kWavePushSeconds = 0.2;
constexpr float kFlingEdge = 50;
constexpr double kFlingSeconds = 0.02;
constexpr float kDashGap = 230;
constexpr double kDashWait = 0.1;
constexpr double kDashSeconds = 0.66;

// Scales a unit to `size` on both axes over the duration, its x scale signed by the unit's
// facing at every step: a unit that turns while it shrinks still looks the way it faces.
class ShrinkTo : public engine::ActionInterval {
 public:
  static std::shared_ptr<ShrinkTo> create(double duration, float size) {
    return std::shared_ptr<ShrinkTo>(new ShrinkTo(duration, size));
  }
  void startWithTarget(engine::Node* target) override {
    ActionInterval::startWithTarget(target);
    _from = std::fabs(target->getScaleY());
  }
  void update(double t) override {
    auto* unit = static_cast<Animal*>(_target);
    if (!unit) return;
    float size = _from + (_to - _from) * static_cast<float>(t);
    float sign = unit->getFaceDirection() == BATTLE_DIRECTION::RIGHT ? 1.0f : -1.0f;
    unit->setScale(sign * size, size);
  }

 private:
  ShrinkTo(double duration, float size) : ActionInterval(duration), _to(size) {}
  float _from = 1;
  float _to;
};

class Shark : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadEffects({kSuperHit, kGrowthLoop});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid3)) preloadEffects({kSkill3});
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) return;
    std::optional<UnitList> targets = hurtableTargets(f);
    if (!targets) return;
    SkillRow& skill = *f.skill;
    if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == E::onAtkDone || f.name == E::onAtk3Done) {
      hurt(skill, *targets);
    } else if (f.name == E::onAtk0Done) {
      slotEffect(*this, "root",
                 {.path = std::string(kSuperHit), .animation = "atk0",
                  .removeAfter = kSuperHitSeconds, .zorder = 10});
    } else if (f.name == "onAtk0Done1") {
      grow(skill, *targets);
    } else if (f.name == E::onAtk1Done) {
      sendWave(skill, std::move(*targets));
    } else if (f.name == E::onAtk2Done) {
      hurt(skill, *targets);
      shakeScreen(10);
    } else if (f.name == "fei") {
      fling(*targets->front());
    } else if (f.name == "up") {
      dashTo(*targets->front());
    }
  }

  // At once to 1.5 times the base size, the facing kept, with the nine extra attachments.
  void setNormalToBig() override {
    stopAllActionsByTag(kShrinkTag);
    float size = _scale * _skill0Scale;
    setScale(facingSign() * size, size);
    for (int slot : _bigSkillNodes) setAttachment(slot, std::to_string(slot));
  }

  // Back to the base size over 0.08 s; the looping effect and the nine attachments go at once.
  void setBigToNormal() override { setBigToNormal(false); }

  void setStatus(BATTLE_STATUS status) override {
    storeStatus(status);
    if (status == BATTLE_STATUS::DIZZ || status == BATTLE_STATUS::DEFENSE) {
      stopDash();
    } else if (status == BATTLE_STATUS::DEAD) {
      stopDash();
      setBigToNormal(false);
    }
  }

 protected:
  void ctor(const UnitParams&) override {
    _scale = std::fabs(getScaleY());
    setBigToNormal(true);
  }

 private:
  float facingSign() const { return getFaceDirection() == BATTLE_DIRECTION::RIGHT ? 1.0f : -1.0f; }

  // `haveNoAni`: the base size at once instead of the shrink.
  void setBigToNormal(bool haveNoAni) {
    if (haveNoAni) {
      stopAllActionsByTag(kShrinkTag);
      setScale(facingSign() * _scale, _scale);
    } else {
      auto shrink = ShrinkTo::create(kShrinkSeconds, _scale);
      shrink->setTag(kShrinkTag);
      runAction(shrink);
    }
    dropGrowthLoop();
    for (int slot : _bigSkillNodes) setAttachment(slot, "");
  }

  // Removes the looping effect, and the pending end of its growth with it.
  void dropGrowthLoop() {
    if (auto loop = _effect0Sp.lock()) loop->removeFromParent();
    _effect0Sp.reset();
  }

  // The growth at a hit of the super: a later one replaces an earlier one and runs its full
  // duration from now. Without the skill's first buff row the hit only hurts and shakes.
  void grow(SkillRow& skill, const UnitList& targets) {
    const std::optional<BuffRow>& buff = skill._buffData[0];
    engine::Node* middle = getNodeForSlot("midPoint");
    if (!buff || !middle) {
      std::printf("battle: hero 24 has no %s; it does not grow\n",
                  buff ? "slot \"midPoint\"" : "first buff row for its super");
      hurt(skill, targets);
      shakeScreen(10);
      return;
    }
    dropGrowthLoop();
    auto loop = getEffectSpineFromCache(kGrowthLoop);
    addNodeForSlot({.node = loop, .slotName = "midPoint", .zorder = 10});
    loop->setAnimation(0, "atk0", true);
    _effect0Sp = loop;
    hurt(skill, targets);
    setNormalToBig();
    loop->runAction(engine::Sequence::create(
        {engine::DelayTime::create(buff->duration / 1000),
         engine::CallFunc::create([unit = holdWeakly(this)] {
           if (auto self = unit.lock()) static_cast<Shark&>(*self).setBigToNormal(false);
         })}));
    shakeScreen(10);
  }

  // Skill 1's wave: while "atk1" plays, within 2 s, each target is struck once as the slot
  // "yidong" passes through its box (both edges included), as the skill's first hit, and
  // pushed 30 points the way the unit faced.
  void sendWave(SkillRow& skill, UnitList targets) {
    engine::Node* wave = getNodeForSlot(kWaveSlot);
    if (!wave) {
      std::printf("battle: hero 24 has no slot \"yidong\"; its wave strikes nobody\n");
      return;
    }
    float push = getFaceDirection() == BATTLE_DIRECTION::LEFT ? -kWavePush : kWavePush;
    auto sweep = engine::Node::create();
    addChild(sweep);
    sweep->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kWaveSeconds), engine::RemoveSelf::create()}));
    // The sweep node is the unit's child: it never outlives the unit.
    startSweep({.effect = sweep,
                .targets = std::move(targets),
                .passed =
                    [this](Animal& target) {
                      if (getNowAniName() != BATTLE_ANIMATION_ACTION::ATK1) return false;
                      float x = getSlotPositionInWorld(kWaveSlot).x;
                      engine::Rect box = target.getBox();
                      return x >= box.minX() && x <= box.maxX();
                    },
                .strike =
                    [this, skill = &skill, push](Animal& target) {
                      hurt(*skill, {&target}, {.count = 1});
                      shakeScreen(10);
                      if (!canBeForced(target)) return;
                      target.runAction(engine::ActionEase::create(
                          engine::EaseKind::ExponentialOut,
                          engine::MoveBy::create(kWavePushSeconds, {push, 0})));
                    }});
  }

  // The first target to 50 points inside the screen edge the unit faces, at once.
  void fling(Animal& target) {
    if (!target.isAlive() || !canBeForced(target)) return;
    float x = target.getPositionX();
    float to = getFaceDirection() == BATTLE_DIRECTION::RIGHT ? winWidth - kFlingEdge : kFlingEdge;
    target.runAction(engine::MoveBy::create(kFlingSeconds, {to - x, 0}));
  }

  // Up to 230 points (the world boss: none) plus half a box short of the first target's near
  // edge, only when that lies ahead.
  void dashTo(Animal& target) {
    if (!target.isAlive()) return;
    engine::Rect box = target.getBox();
    float edge = target.getFaceDirection() == BATTLE_DIRECTION::RIGHT ? box.maxX() : box.minX();
    float offset = box.size.width / 2 + (target.isWorldBoss() ? 0 : kDashGap);
    bool right = getFaceDirection() == BATTLE_DIRECTION::RIGHT;
    float to = right ? edge - offset : edge + offset;
    float x = getPositionX();
    if (right ? to <= x : to >= x) return;
    // One dash at a time, so that the one a stun stops is the one that runs.
    stopDash();
    auto dash = engine::Sequence::create(
        {engine::DelayTime::create(kDashWait), engine::MoveBy::create(kDashSeconds, {to - x, 0}),
         engine::CallFunc::create([this] { _atk2MoveAction.reset(); })});
    _atk2MoveAction = dash;
    runAction(dash);
  }

  // Stops a running dash where the unit stands.
  void stopDash() {
    if (auto dash = _atk2MoveAction.lock()) stopAction(dash.get());
    _atk2MoveAction.reset();
  }

  float _skill0Scale = 1.5f;
  std::array<int, 9> _bigSkillNodes = {7, 12, 14, 18, 20, 30, 32, 35, 37};
  std::weak_ptr<BattleSkeleton> _effect0Sp;
  std::weak_ptr<engine::Action> _atk2MoveAction;
  // The base size: the hero row's scale.
  float _scale = 1;
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Shark>(params);
}

}  // namespace animals::Shark
