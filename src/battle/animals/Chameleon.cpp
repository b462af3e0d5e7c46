/*
 * Fights with darts, placed effects and a super that jumps behind its target and comes back. The
 * super is a chain of three animations: its opening event stores where the hero stands and faces,
 * the next one jumps past the target and starts the second animation, and a later one restores the
 * stored place and starts the third. The stored values must therefore be written before the jump.
 * _reach is opened at the jump and closed at the return, and it also hears of each animation
 * start. Damage comes from events, plus one strike per dart on landing.
 */
#include "src/battle/animals/Chameleon.h"

#include <cmath>

#include "src/battle/animals/ReachWindow.h"
#include "src/battle/animals/StraightFlight.h"
#include "src/battle/animals/SuperFollowUps.h"
#include "src/helper/Helper.h"
#include "src/macro/Macro.h"

namespace animals::Chameleon {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;
namespace A = BATTLE_ANIMATION_ACTION;

constexpr std::string_view kDart = "res/effect/037/atk/atk";
constexpr std::string_view kSkills = "res/effect/037/atk1/atk1";
constexpr std::string_view kSkill2 = "res/effect/037/atk2/atk2";
constexpr std::string_view kJump = "atk0_2";
constexpr std::string_view kBack = "atk0_3";
constexpr float kPast = 100;
constexpr double kDartSpeed = 1200;
constexpr double kMarkSeconds = 3;
// The skill-2 effect's own length: it goes when it has played.
constexpr double kSelfEffectSeconds = 1;

class Chameleon : public SuperFollowUps {
 public:
  using SuperFollowUps::SuperFollowUps;

  void _initCache() override {
    preloadEffects({kDart});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kSkills});
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kSkill2});
  }

  void doAnimationStart(const engine::SkeletonEvent& event) override {
    const std::string& name = event.animation;
    // Any attack ends hiding. The jump and return animations are not listed, so starting them
    // leaves the hiding state alone.
    if (name == A::SUPER || name == A::ATTACK || name == A::ATK1 || name == A::ATK2 ||
        name == A::ATK3) {
      setHiding(false);
    }
    _reach.animationStarted(*this, name);
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    // The jump and return animations carry on the super, so their events are read as the super's.
    FrameEvent f = frameEventAsSuper(event, {kJump, kBack});
    // This and the next two events are handled before the target lookup, so the hero still gets
    // back to its place when its targets have died in the meantime.
    if (f.name == E::onAtk0Begin) {
      // The height comes from the default root and not from the current position, so a momentary
      // offset is not stored as the place to return to.
      _temp_hide_pos = {getPositionX(), static_cast<float>(getDefualtRootY())};
      _temp_face = getFaceDirection();
      return;
    }
    if (f.name == "onAtk0_1Done") {
      jumpPast(f);
      return;
    }
    if (f.name == E::onAtk0Done_1) {
      // Reach is closed and the old place and facing are restored before the return animation
      // starts, so that it plays from the original spot.
      _reach.close(*this);
      setPosition(_temp_hide_pos);
      setFaceDirection(_temp_face);
      setAnimation(0, kBack, false);
      return;
    }
    std::optional<UnitList> targets = hurtableTargets(f);
    if (!targets) return;
    SkillRow& skill = *f.skill;
    Animal& first = *targets->front();
    if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == E::onAtk0Done) {
      if (getType() == ANIMAL_TYPE::PLAYER) shakeScreen(10);
      hurt(skill, *targets);
    } else if (f.name == E::onAtkDone) {
      // The whole list is hurt at the launch, and each dart hurts its own target again when it
      // lands.
      for (Animal* target : *targets) sendDart(skill, *target);
      hurt(skill, *targets);
    } else if (f.name == E::onAtk1Done) {
      // Only the first target gets the effect on the ground, though the whole list is hurt.
      placedEffect(first.getSlotPositionInWorld("root"), {.path = std::string(kSkills),
                                                          .animation = "atk1",
                                                          .removeAfter = kMarkSeconds,
                                                          .scale = 1.0f,
                                                          .zorder = -1,
                                                          .flipped = getScaleX() < 0});
      hurt(skill, *targets);
    } else if (f.name == E::onAtk2Done) {
      slotEffect(*this, "root",
                 {.path = std::string(kSkills),
                  .animation = "atk2",
                  .removeAfter = kSelfEffectSeconds,
                  .zorder = 10});
      hurt(skill, *targets);
    }
  }

 private:
  // Out of reach, and 100 points past the first chosen target on the far side, facing it.
  void jumpPast(const FrameEvent& f) {
    // Done before the target is looked at: without a remembered target the hero plays the jump
    // where it stands, and the later events still run and close the reach.
    _reach.open(*this);
    setAnimation(0, kJump, false);
    if (!f.remembered || f.remembered->empty() || !f.remembered->front()) return;
    Animal& t = *f.remembered->front();
    // A hero at 600 with its target at 400 lands at 300 and turns right if it had been facing
    // left. From 200 it lands at 500 and turns left if it had been facing right. Equal positions
    // take the second branch.
    if (getPositionX() > t.getPositionX()) {
      if (_temp_face == BATTLE_DIRECTION::LEFT) setFaceDirection(BATTLE_DIRECTION::RIGHT);
      setPosition(t.getPositionX() - kPast, t.getPositionY());
    } else {
      if (_temp_face == BATTLE_DIRECTION::RIGHT) setFaceDirection(BATTLE_DIRECTION::LEFT);
      setPosition(t.getPositionX() + kPast, t.getPositionY());
    }
  }

  // Flies level with its mirroring, in a time of the horizontal gap alone, and strikes its own
  // target as the cast's first hit.
  void sendDart(SkillRow& skill, Animal& target) {
    auto dart = getEffectSpineFromCache(kDart);
    // A mirrored hero has a negative X scale, and the dart is flipped to match.
    if (getScaleX() < 0) dart->setScaleX(-dart->getScaleX());
    dart->setAnimation(0, "atk1", true);
    engine::Vec2 from = getSlotPositionInWorld("firePoint");
    engine::Vec2 to = target.getSlotPositionInWorld("midPoint");
    flyStraight(*this, {.node = dart,
                        .from = from,
                        .to = to,
                        .seconds = getDynamicTime(std::fabs(to.x - from.x), kDartSpeed),
                        .zorder = target.getLocalZOrder(),
                        .arrive = [skill = &skill, aimed = holdWeakly(&target)](Animal& caster) {
                          // The target is held weakly during the flight; if it is gone on arrival,
                          // the dart strikes nobody.
                          auto victim = aimed.lock();
                          if (!victim) return;
                          static_cast<Chameleon&>(caster).hurt(*skill, {victim.get()},
                                                               {.count = 1});
                        }});
  }

  // The place and facing stored at the super's start; jumpPast reads the facing and the return
  // event reads both.
  engine::Vec2 _temp_hide_pos;
  BATTLE_DIRECTION _temp_face = BATTLE_DIRECTION::RIGHT;
  ReachWindow _reach{A::SUPER, kJump, kBack};
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Chameleon>(params);
}

}  // namespace animals::Chameleon
