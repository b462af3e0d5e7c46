/*
 * Drives the hero from its animation events: each one first asks the battle for targets, then
 * narrows the answer to those that can be hurt, and the event's name selects the action. Thrown
 * images carry weak handles to the targets and deal their damage on arrival, while skill 2 and the
 * super hurt directly at their hit events. A reach window, shared by the start hook and the event
 * handler, opens at one event of skill 2 and is closed by a later one or by the start hook when
 * the skill is cut short.
 */
#include "src/battle/animals/Mantis.h"

#include "src/battle/animals/HeroScript.h"
#include "src/battle/animals/ReachWindow.h"
#include "src/battle/animals/StraightFlight.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/macro/Macro.h"

namespace animals::Mantis {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;
namespace A = BATTLE_ANIMATION_ACTION;

constexpr std::string_view kSuperAtHero = "res/effect/029/atk0/029atk0";
constexpr std::string_view kSuperUnderTarget = "res/effect/029/atk0/029atk01";
constexpr std::string_view kSkill2 = "res/effect/029/atk2/029atk2";
constexpr std::string_view kBlade1 = "res/effect/029/biao1.png";
constexpr std::string_view kBlade2 = "res/effect/029/biao2.png";
constexpr std::string_view kMissile = "res/effect/029/atk1/atk1.png";
constexpr double kFlightSpeed = 1000;
constexpr double kEffectSeconds = 3;
constexpr int kFlightZOrder = 10;

class Mantis : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadEffects({kSuperUnderTarget});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kSkill2});
  }

  // Not a hook of the skill itself: it gives reach back whenever skill 2 is left.
  void doAnimationStart(const engine::SkeletonEvent& event) override {
    _reach.animationStarted(*this, event.animation);
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    SkillRow& skill = *f.skill;
    // The battle's targets now; every ask counts in the battle's record, used or not.
    std::optional<UnitList> asked = getNowSkillTarges(skill);
    // Stays below the ask: moving this return above it would drop this event from the battle's
    // record.
    if (f.name == E::onAtk0Begin) return;
    // Comes before the hurtable check, so the hero regains its reach even when no target is left.
    // Behind that check, an empty field would keep the window open until another animation starts.
    if (f.name == "chuxian") {
      _reach.close(*this);
      return;
    }
    // An ask with no answer is passed on as null, not as an empty list.
    std::optional<UnitList> targets = getHurtableTargets(asked ? &*asked : nullptr, skill);
    if (!targets) return;
    Animal& first = *targets->front();
    if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == E::onAtkDone || f.name == "onAtkDone2") {
      // Two events of one attack throw one blade each and differ only in the image. Neither leaves
      // a burst.
      auto blade = vx::createSprite(f.name == E::onAtkDone ? kBlade1 : kBlade2);
      blade->setScale(getScaleY());
      fly(std::move(blade), skill, *targets, false);
    } else if (f.name == E::onAtk1Done) {
      fly(vx::createSprite(kMissile), skill, *targets, true);
    } else if (f.name == E::onAtk2Done) {
      // The effect stays at the ground point read now and does not follow the target. No damage
      // goes with it; that waits for the skill's hit event.
      placedEffect(first.getSlotPositionInWorld("root"), {.path = std::string(kSkill2),
                                                          .animation = "atk2",
                                                          .removeAfter = kEffectSeconds,
                                                          .scale = 1.0f});
    } else if (f.name == "onAtk2Done2") {
      hurt(skill, *targets);
    } else if (f.name == "xiaoshi") {
      // Reached only with a hurtable target, so without one the hero stays within reach.
      _reach.open(*this);
    } else if (f.name == E::onAtk0Done) {
      auto effect = placedEffect(
          getSlotPositionInWorld("root"),
          {.path = std::string(kSuperAtHero), .animation = "atk0", .removeAfter = kEffectSeconds});
      // Copies the hero's horizontal scale, sign included, so the effect faces the way the hero
      // does.
      effect->setScaleX(getScaleX());
    } else if (f.name == "onAtk01Done") {
      placedEffect(first.getSlotPositionInWorld("root"), {.path = std::string(kSuperUnderTarget),
                                                          .animation = "atk0",
                                                          .removeAfter = kEffectSeconds});
    } else if (f.name == E::onAtk0Done2) {
      // Shakes for a unit of the player's type only; the damage below is dealt for either side.
      if (getType() == ANIMAL_TYPE::PLAYER) shakeScreen();
      hurt(skill, *targets);
    }
  }

 private:
  // To the first target, turned once; its arrival hurts every target of the event as the skill's
  // next hit. The missile also leaves its burst on the first target.
  void fly(std::shared_ptr<engine::Node> image, SkillRow& skill, const UnitList& targets,
           bool burst) {
    Animal& first = *targets.front();
    engine::Vec2 from = getSlotPositionInWorld("firePoint");
    // The end point is fixed at launch. A target that walks off is not followed, yet it is still
    // in the list handed to hurt on arrival.
    engine::Vec2 to = first.getSlotPositionInWorld("midPoint");
    turnAlongFlight(*image, from, to);
    std::vector<std::weak_ptr<Animal>> hit;
    // Weak handles, since a target may be destroyed during the flight.
    for (Animal* t : targets) hit.push_back(holdWeakly(t));
    // Flight time comes from the distance between the two points at 1000 per second, so a farther
    // target is hit later.
    flyStraight(*this, {.node = std::move(image),
                        .from = from,
                        .to = to,
                        .seconds = getDynamicTime(getDistance(from, to), kFlightSpeed),
                        .zorder = kFlightZOrder,
                        .arrive = [skill = &skill, hit, burst](Animal& caster) {
                          auto& self = static_cast<Mantis&>(caster);
                          // "Alive" means here that the object still exists; its health is not
                          // tested in this callback.
                          UnitList alive;
                          for (const auto& w : hit) {
                            if (auto t = w.lock()) alive.push_back(t.get());
                          }
                          // With nobody left, hurt is not called and the burst is skipped as well.
                          if (alive.empty()) return;
                          self.hurt(*skill, alive);
                          // The burst belongs to the first target alone. If that one is gone but a
                          // second remains, the second is hurt and no burst appears.
                          if (burst) self.burstOn(hit.front());
                        }});
  }

  void burstOn(const std::weak_ptr<Animal>& aimed) {
    auto target = aimed.lock();
    // The first target may have vanished, or its skeleton may have no such slot; either way there
    // is nothing to attach to.
    if (!target || !target->getNodeForSlot("midPoint")) return;
    auto frames = vx::createSpriteFrameSp({.file = "res/effect/029/atk1/atk11",
                                           .name = "100",
                                           .startIndex = 1,
                                           .endIndex = 12,
                                           .perUnit = 0.1,
                                           .isCircle = false});
    frames->setScale(getScaleY() * 2);
    target->addNodeForSlot({.node = frames, .slotName = "midPoint", .zorder = 10});
  }

  // Bound to skill 2's action, so the start hook can tell that skill's animation from the others.
  ReachWindow _reach{A::ATK2};
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Mantis>(params);
}

}  // namespace animals::Mantis
