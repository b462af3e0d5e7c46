/*
 * Runs a super in two animations: the hero vanishes during the first and strikes beside a target
 * in the second. vanish() opens the reach window, stores the targets weakly and installs a
 * completion listener; when the super completes, reappear() uses up that list, moves the hero and
 * starts the strike, whose events are handled with the super's. The stored list is the link
 * between the two halves, so it must be filled before the super completes and emptied when another
 * animation cuts in.
 */
#include "src/battle/animals/Fox.h"

#include <algorithm>
#include <vector>

#include "src/battle/AssetName.h"
#include "src/battle/animals/ReachWindow.h"
#include "src/battle/animals/SuperFollowUps.h"
#include "src/init/GlobalValues.h"
#include "src/macro/Macro.h"
#include "src/manager/MusicManager.h"

namespace animals::Fox {

namespace {
constexpr float kAhead = 150;
constexpr float kMargin = 20;
}  // namespace

float reappearX(BATTLE_DIRECTION facing, const engine::Rect& box, float width) {
  float x = facing == BATTLE_DIRECTION::RIGHT ? box.minX() - kAhead : box.maxX() + kAhead;
  // Facing right with the box starting at 500 gives 350; starting at 100 gives -50, which is
  // raised to 20. The inner max keeps the upper bound from falling below the lower one in a window
  // under 40 wide, as std::clamp requires.
  return std::clamp(x, kMargin, std::max(kMargin, width - kMargin));
}

namespace {

namespace E = BATTLE_ANIMATION_EVENT;
namespace A = BATTLE_ANIMATION_ACTION;

constexpr std::string_view kStrike = "atk0_1";
constexpr std::string_view kImpact = "res/effect/012/atk0";
constexpr std::string_view kSuperSound = "res/sound/skill/sound_effect_12_atk0.mp3";
constexpr double kImpactSeconds = 4;
constexpr int kBossZOrder = 10;
constexpr int kSoundedHits = 7;

class Fox : public SuperFollowUps {
 public:
  using SuperFollowUps::SuperFollowUps;

  void _initCache() override {
    preloadEffects({kImpact});
    preloadSuperPortrait();
  }

  void doAnimationStart(const engine::SkeletonEvent& event) override {
    const std::string& name = event.animation;
    if (name == A::SUPER) MusicManager::getInstance().playEffect(kSuperSound);
    // Any animation but the super's own ends the vanish it may have begun: a cut super neither
    // leaves the hero out of reach nor lets a later super reappear by this one's list.
    if (name != A::SUPER && name != kStrike) _vanishedWith.clear();
    _reach.animationStarted(*this, name);
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    // The strike is a separate animation, so its events are read as the super's to get the super's
    // skill row and targets.
    FrameEvent f = frameEventAsSuper(event, {kStrike});
    SkillRow& skill = *f.skill;
    if (f.name == E::onAtk0Begin) {
      playSkillSound(skill);
      std::optional<UnitList> targets = hurtableTargets(f);
      if (targets && targets->front()->isAlive()) turnTo(*targets->front());
      return;
    }
    if (f.name == "chuxian") {
      // Comes before the target lookup, so the hero returns into reach even when nobody is left to
      // hurt.
      _reach.close(*this);
      return;
    }
    std::optional<UnitList> targets = hurtableTargets(f);
    if (!targets) return;
    if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == "xiaoshi") {
      vanish(*targets);
    } else if (f.name == E::onAtk0Done) {
      if (getType() == ANIMAL_TYPE::PLAYER) shakeScreen(10);
      hurt(skill, *targets);
    } else if (f.name == E::onAtkDone) {
      hurt(skill, *targets);
    } else if (f.name == E::onAtk1Done) {
      // Counts 0 to 6 pass, which makes seven sounds; later hits still hurt, silently. The count
      // is read before this hit is dealt.
      if (getSkillAtkCount(skill) < kSoundedHits) playSkillSound(skill);
      hurt(skill, *targets);
    }
  }

 private:
  static void playSkillSound(const SkillRow& skill) {
    if (skill.sound.empty()) return;
    if (auto path = AssetName::path("res/sound/skill/", skill.sound, ".mp3", "skill sound")) {
      MusicManager::getInstance().playEffect(*path);
    }
  }

  void turnTo(const Animal& target) {
    BATTLE_DIRECTION facing = getFaceDirection();
    // With equal x positions neither branch applies and the facing stays as it is.
    if (facing == BATTLE_DIRECTION::LEFT && getPositionX() < target.getPositionX()) {
      setFaceDirection(BATTLE_DIRECTION::RIGHT);
    } else if (facing == BATTLE_DIRECTION::RIGHT && getPositionX() > target.getPositionX()) {
      setFaceDirection(BATTLE_DIRECTION::LEFT);
    }
  }

  // Out of reach; the end of this super's animation brings the hero back beside the list.
  void vanish(const UnitList& targets) {
    _reach.open(*this);
    _vanishedWith.clear();
    for (Animal* t : targets) _vanishedWith.push_back(holdWeakly(t));
    // The listener stays for the life of the unit, so later vanishes only refill the list.
    if (_handlerInstalled) return;
    _handlerInstalled = true;
    setCompleteListener([this](const engine::SkeletonEvent& e) {
      // Taking over the completion here keeps the usual ending from replacing the strike that
      // reappear() has just started. Everything else, the strike's own completion included, goes
      // through the two usual steps below.
      if (e.animation == A::SUPER && reappear()) return;
      if (doOtherAnimationCompleteCheck(e)) return;
      _doAnimationComplete(e);
    });
  }

  // False when the super vanished with nobody still in the battle: it then ends as any other.
  bool reappear() {
    std::vector<std::weak_ptr<Animal>> list;
    // Emptying the member first means a second completion finds nothing and ends normally.
    list.swap(_vanishedWith);  // once per vanish
    std::shared_ptr<Animal> t;
    for (const auto& w : list) {
      auto unit = w.lock();
      if (unit && unit->isAlive()) {
        t = unit;
        break;
      }
    }
    if (!t) {
      // With nobody alive, the last listed unit that still exists is used: for dead A, departed B
      // and dead C, that is C. The hero then still finishes its strike.
      for (auto it = list.rbegin(); it != list.rend() && !t; ++it) t = it->lock();
    }
    if (!t) return false;
    int z = t->isWorldBoss() ? kBossZOrder : t->getLocalZOrder();
    // The side depends on the facing, so the hero must already be turned; that happens when the
    // super begins.
    setPosition(reappearX(getFaceDirection(), t->getBox(), winWidth),
                static_cast<float>(t->getDefualtRootY()));
    setDefualtRootY();
    updateZorder(z);
    setAnimation(0, kStrike, false);
    placedEffect(t->getSlotPositionInWorld("midPoint"),
                 {.path = std::string(kImpact),
                  .animation = "atk0",
                  .removeAfter = kImpactSeconds,
                  .zorder = 10,
                  .flipped = getFaceDirection() == BATTLE_DIRECTION::LEFT});
    return true;
  }

  std::vector<std::weak_ptr<Animal>> _vanishedWith;
  bool _handlerInstalled = false;
  ReachWindow _reach{A::SUPER, kStrike};
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Fox>(params);
}

}  // namespace animals::Fox
