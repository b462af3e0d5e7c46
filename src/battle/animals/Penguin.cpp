#include "src/battle/animals/Penguin.h"

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/animals/HeroScript.h"

namespace animals::Penguin {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kSuper = "res/effect/021/atk0/atk0";
constexpr std::string_view kSkill2 = "res/effect/021/atk2/atk2";
constexpr float kBounce = 90;

class Penguin : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadEffects({kSuper});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kSkill2});
  }

  // The targets are chosen anew at every event, even one that then does nothing: the choice may
  // draw a recorded random number.
  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    SkillRow& skill = *f.skill;
    std::optional<UnitList> targets = getNowSkillTarges(skill);
    if (f.name == E::dazhao) {
      showSuperPortrait();
      return;
    }
    if (f.name == E::onAtk0Begin || !targets || targets->empty()) return;
    if (f.name == E::onAtk0Done) {
      hurt(skill, *targets);
      for (Animal* target : *targets) {
        underEffect(*target, kSuper);
        shakeScreen(15, 0.2);
        bounce(*target);
      }
      if (getType() == ANIMAL_TYPE::PLAYER) shakeScreen();
    } else if (f.name == E::onAtkDone || f.name == E::onAtk1Done) {
      hurt(skill, *targets);
    } else if (f.name == E::onAtk2Done) {
      hurt(skill, *targets);
      for (Animal* target : *targets) underEffect(*target, kSkill2);
    }
  }

 private:
  void underEffect(Animal& target, std::string_view path) {
    placedEffect(target.getPosition(), {.path = std::string(path),
                                        .animation = "animation",
                                        .removeAfter = 1.0,
                                        .flipped = getScaleX() < 0});
  }

  // Up and down again, back on its ground line however the bounce was disturbed.
  static void bounce(Animal& target) {
    if (!canBeForced(target, false)) return;
    std::weak_ptr<Animal> bounced = holdWeakly(&target);
    target.runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.05, {0, kBounce}), engine::DelayTime::create(0.25),
         engine::MoveBy::create(0.2, {0, -kBounce}), engine::CallFunc::create([bounced] {
           if (auto unit = bounced.lock()) backToGroundLine(*unit);
         })}));
  }
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Penguin>(params);
}

}  // namespace animals::Penguin
