/*
 * Turns the animation's frame events into damage and short-lived effects on the targets. After the
 * super's opening event is dropped, an event goes on only if the hurtable-target query gives a
 * list, and the event's name then picks the branch. Skills 1 and 2 hurt at one event and mark at
 * another, while the super does both at once.
 */
#include "src/battle/animals/Kangaroo.h"

#include "src/battle/animals/HeroScript.h"
#include "src/macro/Macro.h"

namespace animals::Kangaroo {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kSuperOther = "res/effect/041/atk0/atk0_1";
constexpr std::string_view kSuperHit = "res/effect/041/atk0/atk0_2";
constexpr std::string_view kAtk1 = "res/effect/041/atk1/atk1";
constexpr std::string_view kAtk2 = "res/effect/041/atk2/atk2";

class Kangaroo : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadEffects({kSuperOther, kSuperHit});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kAtk1});
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kAtk2});
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    // Leaves before the target query, so this event asks for no targets.
    if (f.name == E::onAtk0Begin) return;
    std::optional<UnitList> targets = hurtableTargets(f);
    if (!targets) return;
    SkillRow& skill = *f.skill;
    // The portrait sits behind the target check too: with no list it is not shown.
    if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == E::onAtkDone || f.name == E::onAtk1Done || f.name == E::onAtk2Done) {
      hurt(skill, *targets);
    } else if (f.name == "onAtk1Done2") {
      mark(*targets, kAtk1);
    } else if (f.name == "onAtk2Done2") {
      mark(*targets, kAtk2);
    } else if (f.name == E::onAtk0Done) {
      hurt(skill, *targets);
      mark(*targets, kSuperHit);
    }
  }

 private:
  void mark(const UnitList& targets, std::string_view path) {
    // Targets are marked one by one, so two targets get two separate effects.
    for (Animal* target : targets) {
      slotEffect(*target, "midPoint",
                 {.path = std::string(path), .animation = "animation", .removeAfter = 2,
                  .zorder = 10});
    }
  }
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Kangaroo>(params);
}

}  // namespace animals::Kangaroo
