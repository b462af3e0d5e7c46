/*
 * Runs a super in two animations: the first ends in a jump beside a target, which starts the
 * strike animation, and the strike's events are read as the super's own, so they find its skill
 * and targets. A reach window, told of each animation start, is opened and closed by frame events
 * around this. The other attacks only show an effect or hurt.
 */
#include "src/battle/animals/SnowMonster.h"

#include "src/battle/animals/ReachWindow.h"
#include "src/battle/animals/SuperFollowUps.h"
#include "src/macro/Macro.h"

namespace animals::SnowMonster {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;
namespace A = BATTLE_ANIMATION_ACTION;

constexpr std::string_view kStrike = "atk0_1";
constexpr std::string_view kImpact = "res/effect/042/atk0";
constexpr std::string_view kSkill1 = "res/effect/042/atk1";
constexpr std::string_view kSkill2 = "res/effect/042/atk2";
constexpr float kBeside = 220;
constexpr int kBossZOrder = 10;

class SnowMonster : public SuperFollowUps {
 public:
  using SuperFollowUps::SuperFollowUps;

  void _initCache() override {
    // The impact belongs to the super and is loaded regardless; the other two effects only matter
    // once their skills are learned.
    preloadEffects({kImpact});
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kSkill1});
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kSkill2});
  }

  // Not a hook of the move itself: it gives reach back whenever the super is left.
  void doAnimationStart(const engine::SkeletonEvent& event) override {
    _reach.animationStarted(*this, event.animation);
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    // Without this mapping, events of the strike would be looked up under the strike's own
    // animation name instead of the super's.
    FrameEvent f = frameEventAsSuper(event, {kStrike});
    // Opening and closing the reach window come before the target lookup, so they happen even when
    // no target is left.
    if (f.name == E::onAtk0Begin) {
      _reach.open(*this);
      return;
    }
    if (f.name == "onAtk0Done_2") {
      _reach.close(*this);
      return;
    }
    std::optional<UnitList> targets = hurtableTargets(f);
    if (!targets) return;
    SkillRow& skill = *f.skill;
    if (f.name == E::onAtk0Done) {
      jumpBeside(*targets);
    } else if (f.name == E::onAtk0Done_1) {
      shakeScreen(40, 0.3);
      // The impact appears at the hero's own feet, where the jump has brought it, but takes the
      // first target's z-order.
      placedEffect(getSlotPositionInWorld("root"), {.path = std::string(kImpact),
                                                    .animation = "atk0_1",
                                                    .removeAfter = 1,
                                                    .zorder = targets->front()->getLocalZOrder()});
      hurt(skill, *targets);
    } else if (f.name == E::onAtk1Done) {
      shakeScreen(20);
      slotEffect(
          *this, "root",
          {.path = std::string(kSkill1), .animation = "atk1", .removeAfter = 1, .zorder = 10});
      hurt(skill, *targets);
    } else if (f.name == E::onAtk2Done) {
      slotEffect(
          *this, "root",
          {.path = std::string(kSkill2), .animation = "atk2", .removeAfter = 2, .zorder = 10});
      hurt(skill, *targets);
    } else if (f.name == E::onAtkDone) {
      hurt(skill, *targets);
    }
  }

 private:
  // Beside the first living target (the last of the list when none lives), on its ground line,
  // and on into the strike, which still counts as the super.
  void jumpBeside(const UnitList& targets) {
    // The last of the list is only the fallback; the loop replaces it with the first living unit
    // and stops there.
    Animal* t = targets.back();
    for (Animal* unit : targets) {
      if (unit->isAlive()) {
        t = unit;
        break;
      }
    }
    int z = t->isWorldBoss() ? kBossZOrder : t->getLocalZOrder();
    // The hero stops short of the target on the side it faces from: with the target at 800, it
    // lands at 580 facing right and at 1020 facing left.
    float x = getFaceDirection() == BATTLE_DIRECTION::RIGHT ? t->getPositionX() - kBeside
                                                            : t->getPositionX() + kBeside;
    setPosition(x, static_cast<float>(t->getDefualtRootY()));
    setDefualtRootY();
    updateZorder(z);
    playAnimation(kStrike);
  }

  // Built with the names of both animations of the super, the first one and the strike.
  ReachWindow _reach{A::SUPER, kStrike};
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<SnowMonster>(params);
}

}  // namespace animals::SnowMonster
