/*
 * Acts on the targets remembered for the animation, without filtering them for hurtability first.
 * The super is spread over several frame events: a dash out and back, the portrait, a large effect
 * in mid-window, then marks on the hero's own side and separate hits on the targets. The remaining
 * attacks hurt the whole list at once.
 */
#include "src/battle/animals/Toad.h"

#include <cmath>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/animals/HeroScript.h"
#include "src/init/GlobalValues.h"
#include "src/macro/Macro.h"

namespace animals::Toad {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kHit = "res/effect/036/atk/atk";
constexpr std::string_view kSuper = "res/effect/036/atk0/atk0";
constexpr std::string_view kMark = "res/effect/036/atk0/atk0_1";
constexpr std::string_view kSuperHit = "res/effect/036/atk0/atk0_2";
constexpr std::string_view kAtk2Hit = "res/effect/036/atk2/atk2_1";
constexpr std::string_view kAtk2Other = "res/effect/036/atk2/atk2_2";
constexpr double kDashSeconds = 0.75;

class Toad : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadEffects({kHit, kSuper, kMark, kSuperHit});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kAtk2Hit, kAtk2Other});
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    // This guard covers every event, so even the portrait and the mid-window effect need a
    // remembered target.
    if (!f.remembered || f.remembered->empty()) return;
    SkillRow& skill = *f.skill;
    const UnitList& remembered = *f.remembered;
    Animal* first = remembered.front();
    if (f.name == E::onAtk0Begin) {
      if (first) dash(skill, *first);
    } else if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == E::onAtk0Done) {
      placedEffect({winWidth / 2, winHeight / 2},
                   {.path = std::string(kSuper), .animation = "atk0", .removeAfter = 2.6666,
                    .scale = 1.0f, .zorder = -1, .flipped = facesLeft()});
    } else if (f.name == "onAtk0_1Done") {
      marksAndHits(skill, remembered);
    } else if (f.name == E::onAtk1Done) {
      hurt(skill, remembered);
    } else if (f.name == E::onAtk2Done || f.name == E::onAtkDone) {
      // Both attacks share one path: skill 2 shows its effect at the first target's feet for
      // 1.4666 seconds, the normal attack at its middle for 0.6333. Only the first target gets the
      // effect, while the hurt takes the full list.
      bool atk2 = f.name == E::onAtk2Done;
      if (first) {
        slotEffect(*first, atk2 ? "root" : "midPoint",
                   {.path = std::string(atk2 ? kAtk2Hit : kHit), .animation = "atk0_1",
                    .removeAfter = atk2 ? 1.4666 : 0.6333, .zorder = 10, .flipped = true});
      }
      hurt(skill, remembered);
    }
  }

 private:
  bool facesLeft() const { return getScaleX() < 0; }

  // Toward the first target by the super's splash radius along x and back, in two equal moves.
  void dash(const SkillRow& skill, const Animal& first) {
    // A negative range counts by its size. With a range of 300, the hero at 200 and the target at
    // 700, it runs to 500 and returns to 200, 1.5 seconds in all. At equal x it goes left first.
    float d = static_cast<float>(std::fabs(skill.attackrange));
    float by = getPositionX() < first.getPositionX() ? d : -d;
    runAction(engine::Sequence::create({engine::MoveBy::create(kDashSeconds, {by, 0}),
                                        engine::MoveBy::create(kDashSeconds, {-by, 0})}));
  }

  // A mark on every living unit of Toad's side, then each living target's own effect and hurt,
  // one hit of the super after another in list order.
  void marksAndHits(SkillRow& skill, const UnitList& remembered) {
    // The event's handler fills in the team; if nobody answers, the list is empty and no marks are
    // shown.
    BattleEvent::AliveTeamQuery query{.side = getSide()};
    BattleEvent::dispatch(EVENT_NAME_BATTLE_GET_ALL_ALIVE_TARGETS, query);
    for (Animal* member : query.team.value_or(UnitList{})) {
      if (member && member->isAlive()) atFeet(*member, kMark, 2.1333);
    }
    for (Animal* target : remembered) {
      // Checked as each one's turn comes, since the list was remembered earlier and may hold units
      // that have died.
      if (!target || !target->isAlive()) continue;
      atFeet(*target, kSuperHit, 2.2666);
      hurt(skill, {target});
    }
  }

  // An effect at the unit's feet and z-order, sized as the unit and facing Toad's way.
  void atFeet(Animal& unit, std::string_view path, double seconds) {
    auto effect = placedEffect(unit.getSlotPositionInWorld("root"),
                               {.path = std::string(path), .animation = "atk0_1",
                                .removeAfter = seconds, .zorder = unit.getLocalZOrder()});
    // The unit's own mirroring is dropped by taking the size of its x scale: a unit at -0.8 gives
    // 0.8 when Toad faces right and -0.8 when it faces left. This must follow placedEffect, which
    // creates the node.
    effect->setScaleX((facesLeft() ? -1 : 1) * std::fabs(unit.getScaleX()));
    effect->setScaleY(unit.getScaleY());
  }
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Toad>(params);
}

}  // namespace animals::Toad
