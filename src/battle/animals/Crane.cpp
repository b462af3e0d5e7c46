/*
 * Turns the frame events of one hero's animations into damage, marks and darts. doAnimationEvent
 * finds the event's skill row and hurtable targets once, then branches on the event name: some
 * names hurt the list on the spot, one only lays marks, one launches darts that carry the skill
 * row along. Nothing is remembered between events, so the gap between a mark and its damage is set
 * by the animation alone.
 */
#include "src/battle/animals/Crane.h"

#include "src/battle/animals/HeroScript.h"
#include "src/macro/Macro.h"

namespace animals::Crane {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kMark = "res/effect/007/atk1/atk1";
constexpr std::string_view kDart = "res/effect/007/biao.png";
constexpr double kDartSpeed = 1000;
constexpr double kMarkSeconds = 0.3333;

class Crane : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    if (!skillLearned(SkillSlot::skillid1)) return;
    preloadEffects({kMark});
    preloadSuperPortrait();
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) return;
    std::optional<UnitList> targets = hurtableTargets(f);
    if (!targets) return;
    SkillRow& skill = *f.skill;
    if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == E::onAtk0Done || f.name == E::onAtk2Done || f.name == "onAtk1_1Done") {
      hurt(skill, *targets);
    } else if (f.name == E::onAtk1Done) {
      for (Animal* target : *targets) mark(*target);
    } else if (f.name == E::onAtkDone) {
      for (Animal* target : *targets) throwDart(skill, *target);
    }
  }

 private:
  // Always drawn mirrored, whichever way the target faces.
  void mark(Animal& target) {
    auto effect = slotEffect(target, "root",
                             {.path = std::string(kMark),
                              .animation = "atk1",
                              .removeAfter = kMarkSeconds,
                              .zorder = 10});
    // The effect sits inside its target and takes on its scale, so the target's scale is divided
    // out: at -0.5 the effect gets 2, and 2 × -0.5 leaves -1. Zero is skipped because it cannot be
    // divided by.
    if (effect && target.getScaleX() != 0) effect->setScaleX(-1 / target.getScaleX());
  }

  // Never mirrored: only its rotation shows the direction.
  void throwDart(SkillRow& skill, Animal& target) {
    auto dart = vx::createSprite(kDart);
    dart->setScale(getScaleX(), getScaleY());
    // A hero facing left has a negative X scale; negating it again keeps the size and drops the
    // mirroring, so -0.8 becomes 0.8.
    if (getScaleX() < 0) dart->setScaleX(-dart->getScaleX());
    flyProjectile({.projectile = dart, .target = &target, .speed = kDartSpeed, .skill = &skill});
  }
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Crane>(params);
}

}  // namespace animals::Crane
