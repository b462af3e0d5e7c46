/*
 * Drives a melee hero whose super throws its targets about. doAnimationEvent handles the portrait
 * first, needs at least one hurtable target for everything else, and treats any event name it does
 * not single out as a plain hit. The toss is a tagged action run on the target itself; the tag is
 * what stops a second toss from starting on a unit already in the air.
 */
#include "src/battle/animals/Elephant.h"

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/animals/HeroScript.h"

namespace animals::Elephant {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kToss = "res/effect/031/atk0/atk0";
constexpr std::string_view kSkill1 = "res/effect/031/atk1/atk1";
constexpr std::string_view kGround1 = "res/effect/031/atk2_1/atk21";
constexpr std::string_view kGround2 = "res/effect/031/atk2_2/atk22";

class Elephant : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadEffects({kToss});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kSkill1});
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kGround1, kGround2});
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    // Handled before the target lookup, so the portrait appears even when nobody can be hurt.
    if (f.name == E::dazhao) {
      showSuperPortrait();
      return;
    }
    if (f.name == E::onAtk0Begin) return;
    std::optional<UnitList> targets = hurtableTargets(f);
    // The slam below takes the front of the list, so an empty list must stop here.
    if (!targets || targets->empty()) return;
    SkillRow& skill = *f.skill;
    if (f.name == E::onAtk0Done) {
      shakeScreen(30, 0.3);
      hurt(skill, *targets);
    } else if (f.name == E::onAtk0Done_1) {
      for (Animal* target : *targets) toss(*target);
    } else if (f.name == E::onAtk0Done2) {
      liftingSlam(skill, *targets->front());
    } else if (f.name == E::onAtk2Done) {
      hurt(skill, *targets);
      groundEffect(kGround1, "atk2");
      groundEffect(kGround2, "atk1");
      shakeScreen(20, 0.2);
    } else {
      // The normal attack and skill 1 end up here, as does any event name added to the animations
      // later.
      hurt(skill, *targets);
    }
  }

 private:
  void groundEffect(std::string_view path, const char* animation) {
    // One step below the hero's own z order, so the effect is drawn behind it.
    placedEffect(getSlotPositionInWorld("root"), {.path = std::string(path),
                                                  .animation = animation,
                                                  .removeAfter = 2,
                                                  .zorder = getLocalZOrder() - 1,
                                                  .flipped = getScaleX() < 0});
  }

  // Up, a pause, higher still, then down to where it began: 1.65 s in all.
  void toss(Animal& target) {
    placedEffect(target.getSlotPositionInWorld("root"),
                 {.path = std::string(kToss), .animation = "atk0_01", .removeAfter = 2});
    // Read now and captured by value, so the delayed shake does not need the hero to be still
    // there.
    bool player = getType() == ANIMAL_TYPE::PLAYER;
    if (player) shakeScreen(10);
    // The ground effect and first shake have already happened for units that are not lifted. The
    // moves are relative, so a second toss running beside the first would add its offsets to it.
    if (target.isWorldBoss() || target.getActionByTag(kTossTag)) return;
    std::weak_ptr<Animal> tossed = holdWeakly(&target);
    // The shake and the rise start together, and the pair lasts as long as its longer part, 0.4 s.
    auto rise =
        engine::Spawn::create({engine::CallFunc::create([player] {
                                 if (player) shakeScreen(30, 0.3);
                               }),
                               engine::ActionEase::create(engine::EaseKind::ExponentialOut,
                                                          engine::MoveBy::create(0.4, {0, 100}))});
    // The heights cancel out: 50 + 100 - 150 = 0. The times are 0.08 + 0.67 + 0.4 + 0.5 = 1.65 s.
    // A step changed on its own breaks the landing height or the total time.
    auto sequence = engine::Sequence::create(
        {engine::MoveBy::create(0.08, {0, 50}), engine::DelayTime::create(0.55 + 0.12), rise,
         engine::ActionEase::create(engine::EaseKind::ExponentialIn,
                                    engine::MoveBy::create(0.5, {0, -150})),
         engine::CallFunc::create([tossed] {
           // Puts the unit on its ground line at the end, whatever else moved it meanwhile. The
           // weak hold keeps an action owned by the unit from owning the unit in turn.
           if (auto unit = tossed.lock()) backToGroundLine(*unit);
         })});
    sequence->setTag(kTossTag);
    target.runAction(sequence);
  }
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Elephant>(params);
}

}  // namespace animals::Elephant
