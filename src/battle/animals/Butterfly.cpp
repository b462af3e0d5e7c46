/*
 * Turns animation events into darts, marks and damage, and runs a wave that strikes by position
 * instead of by event. The wave begins with the atk1 animation itself: startWave fixes its
 * targets, and a check scheduled on the wave's own node compares its front with them about sixty
 * times a second. Other damage is dealt at an event or handed to a dart along with its skill row.
 * Both heroes' classes sit here, and the second adds nothing to the first.
 */
#include "src/battle/animals/Butterfly.h"

#include <cstdio>
#include <set>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include "src/battle/VXArrow.h"
#include "src/battle/animals/Butterfly1.h"
#include "src/battle/animals/HeroScript.h"
#include "src/macro/Macro.h"

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kDart = "res/effect/027/zidan.png";
constexpr std::string_view kWings = "res/effect/027/atk0/atk0";
constexpr std::string_view kSuperExtra = "res/effect/027/atk0/atk0_1";
constexpr std::string_view kBurst = "res/effect/027/atk1/atk1";
constexpr std::string_view kWave = "res/effect/027/atk1/atk1_1";
constexpr std::string_view kMark = "res/effect/027/atk2/atk2";
constexpr std::string_view kMarkExtra = "res/effect/027/atk2/atk2_1";
constexpr double kDartSpeed = 1200;
// Limits the wave's reach as well as its look: a target the front has not passed by then is not
// struck.
constexpr double kWaveSeconds = 4;
// A burst plays once and is then taken away.
constexpr double kBurstSeconds = 1;
constexpr std::string_view kWaveCheck = "butterfly.wave";

class Butterfly : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadImages({kDart});
    preloadEffects({kWings, kSuperExtra});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kBurst, kWave});
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kMark, kMarkExtra});
  }

  void doAnimationStart(const engine::SkeletonEvent& event) override {
    if (event.animation == "atk1") startWave();
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    std::optional<UnitList> found = hurtableTargets(f);
    // No lookup result drops the event whole, the portrait included. An empty list goes on, and
    // the loops below then do nothing.
    if (!found) return;
    const UnitList& targets = *found;
    SkillRow& skill = *f.skill;
    // The super and skill 2 deal their damage here; the wings and the skill-2 marks further down
    // are visual only.
    if (f.name == E::onAtk0Begin || f.name == "onAtk2_1Done") {
      hurt(skill, targets);
    } else if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == E::onAtk0Done) {
      slotEffect(*this, "root",
                 {.path = std::string(kWings), .animation = "animation", .removeAfter = 5,
                  .zorder = -10});
    } else if (f.name == E::onAtkDone) {
      // Nobody is hurt at the throw; the skill row travels with the dart.
      for (Animal* target : targets) throwDart(skill, *target);
    } else if (f.name == E::onAtk2Done) {
      for (Animal* target : targets) {
        if (!target->isAlive()) continue;
        slotEffect(*target, "midPoint",
                   {.path = std::string(kMark), .animation = "animation",
                    .removeAfter = 0.9666, .zorder = 10});
      }
    }
  }

 private:
  // Self-turning, so not turned at launch; drawn at its target's depth.
  void throwDart(SkillRow& skill, Animal& target) {
    auto dart = VXArrow::createWithParams({.fileName = std::string(kDart), .autoRotate = true});
    // The Y scale is used because the X scale turns negative when the hero is mirrored.
    dart->setScale(getScaleY());
    flyProjectile({.projectile = dart,
                   .target = &target,
                   .speed = kDartSpeed,
                   .horizontalGap = true,
                   .turn = false,
                   .zorder = target.getLocalZOrder(),
                   .skill = &skill});
  }

  // The wave's targets and the caster's facing are taken now; each is struck once, when the
  // wave's "sbox" point has passed its "midPoint" in the facing direction.
  void startWave() {
    SkillRow& skill = getSkillByAction("atk1");
    // Without targets the wave still plays, with nobody to strike.
    UnitList targets = getHurtableTargets(getSelectedTargets("atk1"), skill).value_or(UnitList{});
    bool facingLeft = getFaceDirection() == BATTLE_DIRECTION::LEFT;
    auto wave = placedEffect(getSlotPositionInWorld("root"),
                             {.path = std::string(kWave),
                              .animation = "atk1",
                              .removeAfter = kWaveSeconds});
    if (getScaleX() < 0) wave->setScaleX(-wave->getScaleX());

    // The stand ids already struck. It outlives the single check, so a target that stays behind
    // the front is not hurt again on the next one.
    auto struck = std::make_shared<std::set<int>>();
    // The check is stored in the wave's own schedule, so a strong reference to the wave would keep
    // it alive through itself.
    std::weak_ptr<BattleSkeleton> weakWave = wave;
    wave->schedule(
        [weakWave, struck, facingLeft, row = &skill, caster = holdWeakly(this),
         held = holdWeakly(targets)](float) {
          auto self = caster.lock();
          auto node = weakWave.lock();
          if (!self || !node) return;
          engine::Node* sbox = node->getNodeForSlot("sbox");
          if (!sbox) {
            std::printf("battle: the wave has no slot \"sbox\"; it strikes nobody\n");
            node->unschedule(kWaveCheck);
            return;
          }
          // The front is brought into the running scene's space before it is compared with the
          // targets' positions.
          engine::Vec2 front = sbox->convertToWorldSpace({0, 0});
          if (auto* scene = engine::Director::getInstance()->getRunningScene()) {
            front = scene->convertToNodeSpace(front);
          }
          auto& script = static_cast<Butterfly&>(*self);
          for (Animal* target : stillHeld(held)) {
            if (!target->isAlive() || struck->contains(target->getStandId())) continue;
            float x = target->getSlotPositionInWorld("midPoint").x;
            // Facing right with the front at 500, a target at 480 is struck, while one at 500 or
            // 520 waits. Facing left the comparison turns round. A target that starts behind the
            // front is struck at the first check.
            bool passed = facingLeft ? x > front.x : x < front.x;
            if (!passed) continue;
            struck->insert(target->getStandId());
            script.strike(*row, *target);
          }
        },
        {.interval = 1.0 / 60, .tag = std::string(kWaveCheck)});
  }

  // Each target gets a hurt call of its own with count 1, because the wave reaches them at
  // different moments.
  void strike(SkillRow& skill, Animal& target) {
    hurt(skill, {&target}, {.count = 1});
    placedEffect(target.getSlotPositionInWorld("midPoint"),
                 {.path = std::string(kBurst), .animation = "animation",
                  .removeAfter = kBurstSeconds});
  }
};

// Hero 52: hero 27's fight under its own name.
class Butterfly1 final : public Butterfly {
 public:
  using Butterfly::Butterfly;
};

}  // namespace

namespace animals::Butterfly {
std::shared_ptr<Animal> create(const UnitParams& params) {
  // The leading :: is needed: inside this namespace the plain name means the namespace, not the
  // class.
  return HeroScript::create<::Butterfly>(params);
}
}  // namespace animals::Butterfly

namespace animals::Butterfly1 {
std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<::Butterfly1>(params);
}
}  // namespace animals::Butterfly1
