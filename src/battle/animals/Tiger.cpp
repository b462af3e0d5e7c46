#include "src/battle/animals/Tiger.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/animals/HeroScript.h"

namespace animals::Tiger {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;
namespace A = BATTLE_ANIMATION_ACTION;

constexpr std::string_view kLift = "res/effect/006/atk0";
constexpr std::string_view kNormal = "res/effect/006/atk";
constexpr std::string_view kLeap = "res/effect/006/atk1";
constexpr std::string_view kSkill2 = "res/effect/006/atk2";

constexpr std::string_view kLeapLoop = "atk_2";
constexpr std::string_view kStrikes = "atk_3";
constexpr double kSuperShake = 20;
constexpr double kSuperShakeSeconds = 0.3;
constexpr float kReach = 160;
constexpr double kLeapSpeed = 3000;   // points per second of the base time
constexpr double kLeapStretch = 1.1;  // the move lasts this times the base time
constexpr double kLeapEffectFrom = 200;
constexpr int kEffectZOrder = 10;

class Tiger : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    _catchTb.clear();
    preloadEffects({kLift, kNormal});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kLeap});
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kSkill2});
  }

  // Every status change ends the holds.
  void setStatus(BATTLE_STATUS status) override {
    storeStatus(status);
    _selfStopSkillTarget();
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    // The strikes after the leap come in an animation of their own, on skill 1's targets.
    if (f.name == "onAtk1Done2" || f.name == "onAtk1Done3") {
      f.animation = A::ATK1;
      f.skill = &getSkillByAction(A::ATK1);
      f.remembered = getSelectedTargets(A::ATK1);
    }
    if (f.name == E::onAtk0Begin) return;
    std::optional<UnitList> found = hurtableTargets(f);
    if (!found || found->empty()) return;
    const UnitList& targets = *found;
    SkillRow& skill = *f.skill;
    Animal& first = *targets.front();
    if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == "up") {
      shakeScreen(kSuperShake, kSuperShakeSeconds);
      _catchTargets(targets);
      hurt(skill, targets, {.addMingzhongMp = true});
    } else if (f.name == E::onAtk0Done) {
      shakeScreen(kSuperShake, kSuperShakeSeconds);
      for (Animal* target : targets) {
        if (target->isAlive()) target->playAnimation(A::DEFENSE);
      }
      hurt(skill, targets);
    } else if (f.name == "down") {
      shakeScreen(kSuperShake, kSuperShakeSeconds);
      _selfStopSkillTarget(true);
      hurt(skill, targets);
    } else if (f.name == E::onAtk1Done) {
      leap(first);
    } else if (f.name == "onAtk1Done2" || f.name == "onAtk1Done3") {
      if (!first.isAlive()) return;
      slotEffect(first, "midPoint",
                 {.path = std::string(kLeap),
                  .animation = f.name == "onAtk1Done2" ? "atk1_1" : "atk1_2_2",
                  .removeAfter = 0.4666,
                  .zorder = kEffectZOrder,
                  .flipped = true});
      hurt(skill, targets);
    } else if (f.name == "onAtk2Done2") {
      if (!first.isAlive()) return;
      slotEffect(first, "midPoint",
                 {.path = std::string(kSkill2),
                  .animation = "atk2",
                  .removeAfter = 1.8333,
                  .zorder = kEffectZOrder,
                  .flipped = true});
    } else if (f.name == E::onAtk2Done) {
      hurt(skill, targets);
    } else if (f.name == E::onAtkDone) {
      if (!first.isAlive()) return;
      slotEffect(first, "midPoint",
                 {.path = std::string(kNormal),
                  .animation = "atk",
                  .removeAfter = 0.1666,
                  .zorder = kEffectZOrder});
      hurt(skill, targets);
    }
  }

 private:
  // One seized unit: its hit effect and, when it was lifted, the effect at its feet; each
  // effect goes by its own timer.
  struct Hold {
    std::weak_ptr<Animal> tar;
    std::weak_ptr<BattleSkeleton> _hurt;
    std::weak_ptr<BattleSkeleton> _eff;
    bool lifted = false;
  };

  static void removeIfPresent(const std::weak_ptr<BattleSkeleton>& effect) {
    if (auto node = effect.lock(); node && node->getParent()) node->removeFromParent();
  }

  // Every living unit gets the hit effect; all but the world boss are raised 180 to 200 points
  // at once and held there, caught but targetable and hurtable, idle and undimmed.
  void _catchTargets(const UnitList& targets) {
    _catchTb.clear();
    for (Animal* unit : targets) {
      if (!unit->isAlive()) continue;
      Hold hold{.tar = holdWeakly(unit)};
      hold._hurt = slotEffect(*unit, "midPoint",
                              {.path = std::string(kLift),
                               .animation = "atk0_1",
                               .removeAfter = 1.8333,
                               .zorder = kEffectZOrder});
      if (!unit->isWorldBoss()) {
        int height = cosmeticDraw(kLiftMin, kLiftMax);
        unit->setPositionY(unit->getPositionY() + static_cast<float>(height));
        unit->setBeCatched(true);
        unit->setTargetable(true);
        unit->setHurtable(true);
        unit->_removeSelfDim();
        unit->changeToIdel();
        hold._eff =
            placedEffect(unit->getSlotPositionInWorld("root"), {.path = std::string(kLift),
                                                                .animation = "atk0",
                                                                .removeAfter = 2.5,
                                                                .zorder = unit->getLocalZOrder()});
        hold.lifted = true;
      }
      _catchTb.push_back(std::move(hold));
    }
  }

  // Every living held unit loses its hit effect (and, unless the super ended as it should, its
  // ground effect) and is put back on its ground line, no longer caught. A held unit that died
  // is left to its own death handling, which lowers it.
  void _selfStopSkillTarget(bool isNormalOver = false) {
    std::vector<Hold> holds = std::move(_catchTb);
    _catchTb.clear();
    for (const Hold& hold : holds) {
      std::shared_ptr<Animal> unit = hold.tar.lock();
      if (!unit || !unit->isAlive()) continue;
      removeIfPresent(hold._hurt);
      if (!isNormalOver) removeIfPresent(hold._eff);
      if (!hold.lifted) continue;
      unit->setBeCatched(false);
      if (std::fabs(unit->getSlotPositionInWorld("root").y - unit->getDefualtRootY()) > 0) {
        backToGroundLine(*unit);
      }
    }
  }

  // To just in front of the target (a unit already within reach stays), looping "atk_2" on
  // the way, then the strikes of "atk_3" unless another animation was started meanwhile.
  void leap(Animal& target) {
    engine::Vec2 from = getSlotPositionInWorld("root");
    engine::Vec2 to = target.getSlotPositionInWorld("root");
    auto effect = getEffectSpineFromCache(kLeap);
    effect->setAnimation(0, "atk1", false);
    effect->setPosition(from);
    if (getScaleX() > 1) effect->setScaleX(-effect->getScaleX());

    float reach = kReach + getBox().size.width / 2 + target.getBox().size.width / 2;
    float x = from.x;
    if (from.x > to.x) {
      if (from.x > to.x + reach) x = to.x + reach;
    } else if (from.x < to.x - reach) {
      x = to.x - reach;
    }
    double distance = std::fabs(x - from.x);
    double base = distance / kLeapSpeed;
    if (distance > kLeapEffectFrom) {
      handToScene(effect, getLocalZOrder() - 1);
      effect->runAction(
          engine::Sequence::create({engine::DelayTime::create(0.4), engine::RemoveSelf::create()}));
    }

    playAnimation(kLeapLoop, true);
    engine::Vec2 end{getPositionX() + (x - from.x), getPositionY()};
    auto move = engine::Sequence::create(
        {engine::EaseIn(engine::MoveTo::create(kLeapStretch * base, end), base),
         engine::CallFunc::create([this] {
           if (getAnimationName() == kLeapLoop) playAnimation(kStrikes);
         })});
    move->setTag(kLeapTag);
    runAction(move);
  }

  std::vector<Hold> _catchTb;
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Tiger>(params);
}

}  // namespace animals::Tiger
