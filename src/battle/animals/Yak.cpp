/*
 * Hurts happen directly at skeleton events, without projectiles, and what surrounds them differs
 * by attack: a screen shake, a push, or the big form. The form is switched on by growFor and off
 * by setBigToNormal, which a timer on the particle's slot node calls when the buff's time is over.
 */
#include "src/battle/animals/Yak.h"

#include <algorithm>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/ui/ParticleSystem.h"
#include "src/battle/animals/HeroScript.h"
#include "src/init/GlobalValues.h"
#include "src/macro/Macro.h"

namespace animals::Yak {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kParticle = "res/effect/013/niuniu.plist";
constexpr std::string_view kParticleSlot = "gua";
constexpr float kKnockBack = 80;
constexpr float kScreenMargin = 100;

class Yak : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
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
    } else if (f.name == E::onAtkDone || f.name == E::onAtk1Done) {
      // The normal attack and skill 1 share this branch; the skill row alone tells their damage
      // apart.
      hurt(skill, *targets);
      shakeScreen(10);
    } else if (f.name == E::onAtk0Done) {
      // The form is switched on before the hurt, so it already shows while the hits are dealt.
      growFor(skill);
      hurt(skill, *targets);
    } else if (f.name == E::onAtk2Done) {
      hurt(skill, *targets);
      shakeScreen(10);
      for (Animal* target : *targets) knockBack(*target);
    }
  }

  // Leaves a delay still pending on the "gua" node running.
  void setBigToNormal() override {
    setAttachment(_bigSlotsName, "");
    if (engine::Node* gua = getNodeForSlot(kParticleSlot)) gua->removeAllChildren();
  }

 private:
  // The growth of this hero, which takes the skill: the big form for the duration of the
  // skill's first buff; nothing without that buff row.
  void growFor(const SkillRow& skill) {
    // The entry is optional and its duration sets the timer, so without it there is no time to
    // show the form for.
    const std::optional<BuffRow>& buff = skill._buffData[0];
    if (!buff) return;
    setAttachment(_bigSlotsName, _bigSlotsName);
    engine::Node* gua = getNodeForSlot(kParticleSlot);
    if (!gua) return;
    auto particle = engine::ParticleSystem::create(kParticle);
    particle->setPosition(0, 0);
    gua->addChild(particle);
    gua->setLocalZOrder(-1);
    // The row's duration is in milliseconds and the delay in seconds: 5000 becomes 5. The timer
    // runs on the slot's node, not on the particle, so it does not depend on the child it will
    // remove.
    gua->runAction(engine::Sequence::create(
        {engine::DelayTime::create(buff->duration / 1000),
         engine::CallFunc::create([unit = holdWeakly(this)] {
           if (auto self = unit.lock()) static_cast<Yak&>(*self).setBigToNormal();
         })}));
  }

  // 80 points the way the Yak faces, kept 100 points inside the screen.
  void knockBack(Animal& target) {
    engine::Vec2 at = target.getPosition();
    // In a window 1136 wide the right limit is 1036: a target at 900 goes to 980, one at 1000
    // stops at 1036. Facing left, 150 would become 70 and is held at 100.
    float x = getFaceDirection() == BATTLE_DIRECTION::RIGHT
                  ? std::min(at.x + kKnockBack, winWidth - kScreenMargin)
                  : std::max(at.x - kKnockBack, kScreenMargin);
    // Some units may not be moved by force; they keep their place although the hurt has already
    // reached them.
    if (!canBeForced(target)) return;
    target.runAction(engine::MoveTo::create(0.05, {x, at.y}));
  }

  // Serves as both the slot's name and the attachment's name.
  std::string _bigSlotsName = "funiu_da";
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Yak>(params);
}

}  // namespace animals::Yak
