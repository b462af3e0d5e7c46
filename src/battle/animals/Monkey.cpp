/*
 * Strikes in melee, with damage dealt in the frame event itself and no projectiles. Most events
 * work on the targets remembered for the skill, but the super's two hit events replace them with a
 * fresh pick before the common hurtable check. After that check the event's name chooses among the
 * dash, the portrait, effects, screen shakes and damage. The super is thus spread over several
 * events, and its dash runs as an action on the hero beside them.
 */
#include "src/battle/animals/Monkey.h"

#include <cmath>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/animals/HeroScript.h"
#include "src/init/GlobalValues.h"
#include "src/macro/Macro.h"

namespace animals::Monkey {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kSuperHit = "res/effect/003/atk0/atk0";
constexpr std::string_view kSkill1 = "res/effect/003/atk1/atk1";
constexpr std::string_view kSkill2 = "res/effect/003/atk2/atk2";
constexpr std::string_view kSuperScreen = "res/effect/003/1003_atk0";
constexpr std::string_view kSuperBlow = "res/effect/003/1003_atkd";
constexpr double kDashRate = 0.6;

class Monkey : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadEffects({kSuperHit});
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kSkill1});
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kSkill2});
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    SkillRow& skill = *f.skill;
    // The hit events strike whom the battle picks now; each ask counts in the battle's record.
    std::optional<UnitList> asked;
    if (f.name == E::onAtk0Done || f.name == "onAtk0Done_2") {
      asked = getNowSkillTarges(skill);
      // A pick with no answer clears the remembered list to null, so the old targets are not
      // passed on in its place.
      f.remembered = asked ? &*asked : nullptr;
    }
    std::optional<UnitList> targets = hurtableTargets(f);
    if (!targets) return;
    Animal& first = *targets->front();
    if (f.name == E::onAtk0Begin) {
      // Needs a target to give the direction; without one the hero does not dash.
      dashToward(first, skill);
    } else if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == E::onAtk0Done) {
      for (Animal* t : *targets) {
        slotEffect(*t, "midPoint",
                   {.path = std::string(kSuperHit),
                    .animation = "atk0",
                    .removeAfter = 0.2,
                    .zorder = 10});
      }
      shakeScreen(20, 0.2);
      hurt(skill, *targets);
    } else if (f.name == E::onAtk1Done || f.name == E::onAtkDone) {
      // The normal attack and skill 1 share this branch; the skill row from the event tells them
      // apart.
      hurt(skill, *targets);
    } else if (f.name == E::onAtk2Done) {
      // One effect on the ground under the first target, drawn at that target's depth and flipped
      // when the hero faces left, while the damage below goes to the whole list.
      placedEffect(first.getSlotPositionInWorld("root"),
                   {.path = std::string(kSkill2),
                    .animation = "atk2",
                    .removeAfter = 0.9666,
                    .zorder = first.getLocalZOrder(),
                    .flipped = getFaceDirection() == BATTLE_DIRECTION::LEFT});
      shakeScreen(20, 0.3);
      hurt(skill, *targets);
    } else if (f.name == E::onAtk0Done_1) {
      // Centred on the window, not on a unit. This event shows and shakes but deals no damage.
      placedEffect({winWidth * 0.5f, winHeight * 0.5f}, {.path = std::string(kSuperScreen),
                                                         .animation = "atk0",
                                                         .removeAfter = 1.6333,
                                                         .scale = 1.0f,
                                                         .zorder = 10});
      shakeScreen(30, 0.3);
    } else if (f.name == "onAtk0Done_2") {
      // The second blow has its own pick, so its targets can differ from those of the first.
      for (Animal* t : *targets) {
        slotEffect(*t, "midPoint",
                   {.path = std::string(kSuperBlow),
                    .animation = "atk0",
                    .removeAfter = 0.4333,
                    .scale = 1.0f,
                    .zorder = 10});
      }
      hurt(skill, *targets);
      shakeScreen(20, 0.2);
    }
  }

 private:
  // Out by the super's splash radius toward the target and back, as one sequence on the hero:
  // stopping the hero's actions ends it where it is.
  void dashToward(const Animal& target, const SkillRow& skill) {
    // The absolute value keeps the length positive, so the sign set below alone decides the
    // direction.
    float d = static_cast<float>(std::fabs(getSkillHurtRangeBySkill(skill)));
    // With the hero at x 500, the target at 300 and a range of 120, d is -120: out to 380, then
    // back by +120 to 500. Equal x counts as the target being on the left.
    if (getPositionX() >= target.getPositionX()) d = -d;
    // Both moves are relative, and the second undoes the first. If something else shifts the hero
    // meanwhile, that shift stays after the return.
    runAction(engine::Sequence::create(
        {engine::ActionEase::create(engine::EaseKind::In, engine::MoveBy::create(kDashOut, {d, 0}),
                                    kDashRate),
         engine::DelayTime::create(kDashWait),
         engine::ActionEase::create(engine::EaseKind::Out,
                                    engine::MoveBy::create(kDashBack, {-d, 0}), kDashRate)}));
  }
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Monkey>(params);
}

}  // namespace animals::Monkey
