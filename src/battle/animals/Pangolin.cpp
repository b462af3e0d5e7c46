#include "src/battle/animals/Pangolin.h"

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/animals/HeroScript.h"
#include "src/battle/animals/ReachWindow.h"
#include "src/helper/NodeHelper.h"
#include "src/init/GlobalValues.h"
#include "src/macro/Macro.h"

namespace animals::Pangolin {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;
namespace A = BATTLE_ANIMATION_ACTION;

constexpr std::string_view kSkill1 = "res/effect/022/atk1";
constexpr std::string_view kClod = "res/effect/022/tu";
constexpr std::string_view kClodHit = "res/effect/022/atk2";
constexpr std::string_view kClodImage = "res/effect/022/tu.png";
constexpr std::string_view kHitFrames = "res/tmpbattle/effect/hiteffect004/";
constexpr double kClodSpeed = 1000;
constexpr double kHurlSeconds = 0.3;
constexpr double kHopStep = 0.1;
constexpr int kEffectZOrder = 10;

class Pangolin : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadImages({kClodImage});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kSkill1});
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kClod, kClodHit});
  }

  // Leaving the super by any way gives reach back.
  void doAnimationStart(const engine::SkeletonEvent& event) override {
    _reach.animationStarted(*this, event.animation);
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) return;
    // Back in reach whatever became of the targets meanwhile.
    if (f.name == "chuxian") {
      _reach.close(*this);
      return;
    }
    std::optional<UnitList> found = hurtableTargets(f);
    if (!found || found->empty()) return;
    const UnitList& targets = *found;
    SkillRow& skill = *f.skill;
    Animal& first = *targets.front();
    if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == "xiaoshi") {
      _reach.open(*this);
    } else if (f.name == E::onAtk0Done) {
      surface(first);
    } else if (f.name == "onAtk0Done1") {
      hurt(skill, targets);
      if (canBeForced(first)) {
        shakeScreen(30, 0.5);
        hurl(first);
      }
    } else if (f.name == E::onAtkDone) {
      hurt(skill, targets);
    } else if (f.name == E::onAtk1Done) {
      for (Animal* target : targets) {
        placedEffect(target->getSlotPositionInWorld("root"), {.path = std::string(kSkill1),
                                                              .animation = "atk1",
                                                              .removeAfter = 1.1,
                                                              .flipped = facesLeft()});
      }
      shakeScreen(10);
      hurt(skill, targets);
    } else if (f.name == E::onAtk2Done) {
      throwClod(skill, first);
    }
  }

 protected:
  void ctor(const UnitParams& params) override {
    _resourceId = params.resourceId.value_or(getHeroId());
  }

 private:
  bool facesLeft() const { return getFaceDirection() == BATTLE_DIRECTION::LEFT; }

  // A copy of the hero's own body comes up under the target; the hero is back in reach when
  // the copy goes, unless "chuxian" came first.
  void surface(Animal& target) {
    std::optional<std::string> stem = skeletonStem(_resourceId);
    if (!stem) return;
    auto copy = getEffectSpineFromCache(*stem, 1.0f);
    copy->setScale(getScaleY());
    if (facesLeft()) copy->setScaleX(-copy->getScaleX());
    copy->setPosition(target.getSlotPositionInWorld("root"));
    handToScene(copy, std::nullopt);
    copy->setAnimation(0, "atk0_1", false);
    std::weak_ptr<Animal> caster = holdWeakly(this);
    copy->runAction(engine::Sequence::create({engine::DelayTime::create(kCopySeconds),
                                              engine::CallFunc::create([caster] {
                                                if (auto self = caster.lock())
                                                  static_cast<Pangolin&>(*self)._reach.close(*self);
                                              }),
                                              engine::RemoveSelf::create()}));
  }

  // To 50 points from the window edge the hero faces in 0.3 s, hopping 150 points on the way;
  // the landing shows a hit on the unit and leaves it on the ground line it stood on, also when
  // a wave's rest took a new line from it in mid-air or it died in the air before.
  void hurl(Animal& target) {
    float x = target.getPositionX();
    int ground = target.getDefualtRootY();
    float dx = facesLeft() ? kHurlEdge - x : (static_cast<float>(winWidth) - kHurlEdge) - x;
    bool flipHit = getScaleX() < 0;
    std::weak_ptr<Animal> hurled = holdWeakly(&target);
    target.runAction(engine::MoveBy::create(kHurlSeconds, {dx, 0}));
    target.runAction(engine::Sequence::create(
        {engine::MoveBy::create(kHopStep, {0, kHurlHop}), engine::DelayTime::create(kHopStep),
         engine::ActionEase::create(engine::EaseKind::ExponentialOut,
                                    engine::MoveBy::create(kHopStep, {0, -kHurlHop})),
         engine::CallFunc::create([hurled, flipHit, ground] {
           auto unit = hurled.lock();
           if (!unit) return;
           // A dead unit is on its way down already: its death's return and the hop add up to
           // its ground line.
           if (unit->isAlive() && !unit->isBeCatched()) {
             unit->setDefualtRootY(ground);
             backToGroundLine(*unit);
           }
           if (!unit->getNodeForSlot("midPoint")) return;
           std::string frames(kHitFrames);
           auto hit = vx::createSprite(frames + "1.png");
           unit->addNodeForSlot({.node = hit, .slotName = "midPoint", .zorder = kEffectZOrder});
           if (flipHit) hit->setScaleX(-hit->getScaleX());
           hit->runAction(engine::Sequence::create(
               {getAnimation(frames, 1, 3, 0.02), engine::RemoveSelf::create()}));
         })}));
  }

  // A clod over the horizontal gap, never turned; on arrival a burst on the target and one hit
  // of that target alone.
  void throwClod(SkillRow& skill, Animal& target) {
    auto clod = getEffectSpineFromCache(kClod);
    if (facesLeft()) clod->setScaleX(-clod->getScaleX());
    clod->setAnimation(0, "atk2", true);
    flyProjectile({.projectile = clod,
                   .target = &target,
                   .speed = kClodSpeed,
                   .horizontalGap = true,
                   .turn = false,
                   .onArrival =
                       [row = &skill](HeroScript& caster, Animal* aimed) {
                         if (!aimed) return;
                         auto& self = static_cast<Pangolin&>(caster);
                         self.slotEffect(*aimed, "midPoint",
                                         {.path = std::string(kClodHit),
                                          .animation = "atk1",
                                          .removeAfter = 0.4,
                                          .zorder = kEffectZOrder});
                         self.hurt(*row, {aimed});
                       },
                   .skill = &skill});
  }

  long long _resourceId = 0;
  ReachWindow _reach{A::SUPER};
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Pangolin>(params);
}

}  // namespace animals::Pangolin
