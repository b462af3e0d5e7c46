/*
 * Runs a fight built around holding one enemy on a chain. Animation events drive it:
 * doAnimationEvent finds the targets, then hurts them, throws the hook or passes the super's
 * events to superEvent. Both the super and the hook take hold through _catchOne and let go through
 * _resetSkillTarget, with mSkilltarget as the one record of who is held. A held unit is marked
 * caught and unhurtable, so whatever ends the hold has to go through release, or the unit stays
 * stuck. Any status change of the hero drops the hold and the super's chain.
 */
#include "src/battle/animals/Ape.h"

#include <algorithm>

#include "engine/core/ActionInterval.h"
#include "src/battle/ChainNode.h"
#include "src/battle/animals/HeroScript.h"
#include "src/init/GlobalValues.h"

namespace animals::Ape {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;
namespace A = BATTLE_ANIMATION_ACTION;

constexpr std::string_view kSeize = "res/effect/034/atk0";
constexpr std::string_view kHook = "res/effect/034/atk1";
constexpr std::string_view kMark = "res/effect/034/atk2";

constexpr float kPortraitRaise = 20;
constexpr int kSuperHits = 5;
constexpr float kKnock = 150;
constexpr float kKnockBound = 200;
constexpr double kKnockSeconds = 0.02;
constexpr float kBeside = 100;
constexpr float kHookStop = 30;
constexpr double kMaxDrift = 40;
constexpr double kShake = 10;

float facing(const Animal& unit) {
  return unit.getFaceDirection() == BATTLE_DIRECTION::RIGHT ? 1.f : -1.f;
}

// Frees a held unit: not caught, hurtable, visible, back to its stun loop or idle, its
// cooldown clock restarted.
void release(Animal& unit) {
  // A dead unit is left as it is, so no idle or stun animation replaces its death.
  if (!unit.isAlive()) return;
  unit.setBeCatched(false);
  unit.setHurtable(true);
  unit.setVisible(true);
  if (unit.getStatus() == BATTLE_STATUS::DIZZ) {
    unit.playAnimation(unit.getYD_Bian() ? A::BIAN_DIZZ : A::DIZZ, true);
  } else {
    unit.changeToIdel();
  }
  unit.setLastAttackTime(0);
}

class Ape : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadEffects({kSeize, kHook});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kMark});
  }

  bool canDoSuper() override {
    // The chain is tested apart from the target, because the target is held weakly and may be gone
    // while the chain still hangs.
    return getStatus() != BATTLE_STATUS::ATK1 && !mSkilltarget.lock() && !_chainNode;
  }

  // Runs for whatever status comes in, even an unchanged one, so a stun or death in mid-super
  // cannot leave the victim caught.
  void setStatus(BATTLE_STATUS status) override {
    Animal::setStatus(status);
    _selfStopSkillTarget();
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    // Handled before the target lookup, so the portrait appears even when nobody can be hurt.
    if (f.animation == A::SUPER && f.name == E::dazhao) {
      showSuperPortrait(portraitRaise());
      return;
    }
    if (f.name == E::onAtk0Begin) return;
    std::optional<UnitList> targets = hurtableTargets(f);
    if (!targets || targets->empty()) return;
    SkillRow& skill = *f.skill;
    Animal* first = targets->front();
    if (f.animation == A::ATTACK && f.name == E::onAtkDone) {
      hurt(skill, *targets);
    } else if (f.animation == A::ATK1 && f.name == E::onAtk1Done) {
      throwHook(skill, *targets);
    } else if (f.animation == A::ATK2 && f.name == E::onAtk2Done) {
      hurt(skill, *targets);
      for (Animal* target : *targets) {
        // The hurt just above may have killed the target; the dead get no mark.
        if (!target->isAlive()) continue;
        slotEffect(*target, "midPoint",
                   {.path = std::string(kMark),
                    .animation = "atk0",
                    .removeAfter = 2,
                    .zorder = 10,
                    .flipped = true});
      }
    } else if (f.animation == A::SUPER) {
      superEvent(f.name, skill, *targets, *first);
    }
  }

 protected:
  virtual float portraitRaise() const { return kPortraitRaise; }

 private:
  // One super spreads over several events that share mSkilltarget and _atkCount0. If the seize
  // failed, or the hold was dropped since, `held` is null: the screen still shakes but the knock,
  // the hiding and the hits are skipped. The closing slam takes the first target instead, because
  // the fifth hit has already released the held one.
  void superEvent(const std::string& name, SkillRow& skill, const UnitList& targets,
                  Animal& first) {
    Animal* held = mSkilltarget.lock().get();
    if (name == "onAtk01Done") {
      seize(first);
    } else if (name == "chuxian") {
      shakeScreen(kShake);
      if (held) knockForward(*held);
    } else if (name == "xiaoshi") {
      shakeScreen(kShake);
      if (held) vanishBeside(*held);
      _resetChainNode();
    } else if (name == E::onAtk0Done) {
      shakeScreen(kShake);
      if (held) superHit(skill, targets, *held);
    } else if (name == E::onAtk0Done2) {
      liftingSlam(skill, first);
    }
  }

  // Asked at the super's seize and again when the hook arrives, since the target's state may
  // change during the flight. Null gives false.
  static bool _checkCanCatchOne(const Animal* unit) {
    return unit && unit->isAlive() && !unit->isWorldBoss() && unit->isTargetable() &&
           !unit->isBeCatched() && !unit->isHiding();
  }

  // Keeps only a weak reference, so a unit destroyed while held leaves nothing to release. Being
  // unhurtable also blocks the hero's own hits; superHit and the hook's end lift that before they
  // hurt.
  void _catchOne(Animal& unit) {
    unit.setBeCatched(true);
    unit.setHurtable(false);
    unit.changeToIdel();
    unit.setMove(false);
    mSkilltarget = holdWeakly(&unit);
  }

  // The field is emptied before the release, so a call that comes back here meanwhile finds nobody
  // held.
  void _resetSkillTarget() {
    std::shared_ptr<Animal> unit = mSkilltarget.lock();
    mSkilltarget.reset();
    if (unit) release(*unit);
  }

  void _resetChainNode() {
    // Moved out first, so the field is already empty while the node is being removed.
    if (auto chain = std::move(_chainNode)) chain->removeFromParent();
    _chainNode.reset();
    if (auto effect = _effectSkill0.lock()) effect->removeFromParent();
    _effectSkill0.reset();
  }

  void _selfStopSkillTarget() {
    _resetChainNode();
    _resetSkillTarget();
  }

  // The seized unit is cut short: the super ends with the hero idle.
  void giveUp(Animal& target) {
    if (target.isAlive()) showMissTip(&target);
    _removeSelfDim();
    playAnimation(A::IDLE, true);
    setLastAttackTime(0);
  }

  // 150 points along the hero's facing, stopping 200 points from the window's edge.
  void knockForward(Animal& unit) const {
    if (!canBeForced(unit, false)) return;
    float x = unit.getPositionX();
    // In a window 1000 wide, facing right, x 600 goes to 750, while 700 stops at 800 instead of
    // 850. Facing left, 300 stops at 200. A unit already beyond the bound is brought back to it.
    x = facing(*this) > 0 ? std::min(x + kKnock, winWidth - kKnockBound)
                          : std::max(x - kKnock, kKnockBound);
    unit.runAction(engine::MoveTo::create(kKnockSeconds, {x, unit.getPositionY()}));
  }

  void seize(Animal& target) {
    _atkCount0 = 0;
    // The old hold goes before the check; otherwise the same unit, still marked caught from last
    // time, would be refused.
    _selfStopSkillTarget();
    if (!_checkCanCatchOne(&target)) {
      giveUp(target);
      return;
    }
    _catchOne(target);
    auto chain = ChainNode::createOne();
    handToScene(chain, std::nullopt);
    // The ends are set once, from the hero's hand point to the target's middle, and do not follow
    // later movement.
    chain->setBeganPoint(getSlotPositionInWorld("firePoint"));
    chain->setMovedPoint(target.getSlotPositionInWorld("midPoint"));
    chain->updatePoint();
    _chainNode = chain;
    _effectSkill0 = slotEffect(target, "root",
                               {.path = std::string(kSeize),
                                .animation = "atk0",
                                .removeAfter = 3,
                                .zorder = 10,
                                .flipped = true});
  }

  void vanishBeside(Animal& unit) {
    engine::Vec2 root = getSlotPositionInWorld("root");
    // With the hero's root at 400 and facing left, the unit lands at 300, on the hero's ground
    // line and depth. It is hidden but still held, waiting for the hits.
    unit.setPosition(root.x + kBeside * facing(*this), root.y);
    unit.setDefualtRootY();
    unit.updateZorder(getLocalZOrder());
    unit.setVisible(false);
  }

  // Opens the held unit to damage for this one hurt call and closes it again after hits one to
  // four. The fifth hit ends the hold, and release leaves the unit hurtable and visible.
  void superHit(SkillRow& skill, const UnitList& targets, Animal& held) {
    held.setHurtable(true);
    hurt(skill, targets);
    ++_atkCount0;
    if (_atkCount0 < kSuperHits) {
      held.setHurtable(false);
    } else {
      _resetSkillTarget();
    }
  }

  void throwHook(SkillRow& skill, const UnitList& targets) {
    Animal& target = *targets.front();
    float d = facing(*this);
    engine::Vec2 start = getSlotPositionInWorld("firePoint");
    engine::Vec2 root = getSlotPositionInWorld("root");
    // The drag ends 30 points in front of the hero: root x 500 facing left gives 470.
    engine::Vec2 end{root.x + kHookStop * d, root.y};

    std::shared_ptr<BattleSkeleton> head = getEffectSpineFromCache(kHook);
    if (d < 0) head->setScaleY(-head->getScaleX());
    _resetChainNode();
    // This chain is not stored in _chainNode; the two callbacks below take it down themselves.
    auto chain = ChainNode::createOne(head);
    handToScene(chain, target.getLocalZOrder());
    chain->setVisible(true);

    // The callbacks run later, when the hero, the targets or the chain may be gone, so they hold
    // these weakly and lock them on each call. The skill row is a plain pointer, used only once
    // the caster has been locked.
    std::weak_ptr<Animal> caster = holdWeakly(this);
    std::weak_ptr<Animal> aimed = holdWeakly(&target);
    std::vector<std::weak_ptr<Animal>> struck;
    for (Animal* t : targets) struck.push_back(holdWeakly(t));
    std::weak_ptr<ChainNode> weakChain = chain;
    std::weak_ptr<BattleSkeleton> weakHead = head;
    // Shared by both callbacks: the first stores the hit roll here, and the second gives it to
    // hurt so that the damage follows the result already decided.
    auto roll = std::make_shared<std::optional<int>>();
    SkillRow* row = &skill;

    auto firstCall = [caster, aimed, weakChain, weakHead, roll, row](double drift) {
      auto self = caster.lock();
      auto unit = aimed.lock();
      auto chain = weakChain.lock();
      if (!self || !unit) {
        if (chain) chain->removeFromParent();
        return true;
      }
      auto& script = static_cast<Ape&>(*self);
      // A drift of exactly 40 still catches. The hit roll is made only for a target that is near
      // enough and can be caught.
      bool hit = drift <= kMaxDrift && _checkCanCatchOne(unit.get());
      if (hit) {
        auto [lands, number] = script.isSkillMingzhong(*row, unit.get());
        hit = lands;
        *roll = number;
      }
      if (!hit) {
        script.showMissTip(unit.get());
        script.playAnimation(A::IDLE, true);
        script.setLastAttackTime(0);
        if (chain) chain->removeFromParent();
        return true;
      }
      script._catchOne(*unit);
      if (auto h = weakHead.lock()) h->setAnimation(0, "animation5", false);
      shakeScreen(kShake);
      return false;
    };
    auto endCall = [caster, aimed, struck, weakChain, roll, row] {
      auto self = caster.lock();
      auto unit = aimed.lock();
      if (auto chain = weakChain.lock()) chain->removeFromParent();
      if (!self) {
        // With the hero gone, its own reset cannot run, so the unit is freed here.
        if (unit) {
          unit->setDefualtRootY();
          if (unit->isBeCatched()) release(*unit);
        }
        return;
      }
      auto& script = static_cast<Ape&>(*self);
      if (script.isAlive()) script.setAnimation(0, "atk1_1", false);
      shakeScreen(kShake);
      if (unit) {
        script.knockForward(*unit);
        unit->setDefualtRootY();
        unit->updateZorder(script.getLocalZOrder());
      }
      // The release comes before the damage, because a held unit is not hurtable.
      script._resetSkillTarget();
      UnitList hit;
      for (const auto& weak : struck) {
        if (auto t = weak.lock()) hit.push_back(t.get());
      }
      if (!script.isAlive() || hit.empty()) return;
      script.hurt(*row, hit, {.isMingzhong = *roll});
    };
    chain->catchOneNode({.target = &target,
                         .beginPos = start,
                         .endPos = end,
                         .firstCall = std::move(firstCall),
                         .endCall = std::move(endCall)});
  }

  std::weak_ptr<Animal> mSkilltarget;
  std::shared_ptr<ChainNode> _chainNode;
  // Weak, since the effect is also set to be removed after 3 seconds on its own.
  std::weak_ptr<BattleSkeleton> _effectSkill0;
  int _atkCount0 = 0;
};

class Ape1 : public Ape {
 public:
  using Ape::Ape;

 protected:
  float portraitRaise() const override { return 0; }
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Ape>(params);
}

std::shared_ptr<Animal> createSaint(const UnitParams& params) {
  return HeroScript::create<Ape1>(params);
}

}  // namespace animals::Ape
