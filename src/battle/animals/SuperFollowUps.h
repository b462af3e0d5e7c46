// The base of the scripts whose super goes on in follow-up animations started by the script: the
// frame events of a follow-up act with the super's skill on the targets the scene remembered for
// the super.
#pragma once

#include <initializer_list>
#include <string_view>

#include "src/battle/animals/HeroScript.h"

class SuperFollowUps : public HeroScript {
 public:
  using HeroScript::HeroScript;

 protected:
  // The frame event, read as the super's when the animation playing now is one of `followUps`.
  FrameEvent frameEventAsSuper(const engine::SkeletonEvent& event,
                               std::initializer_list<std::string_view> followUps) {
    FrameEvent f = frameEvent(event);
    for (std::string_view name : followUps) {
      if (f.animation != name) continue;
      f.animation = std::string(BATTLE_ANIMATION_ACTION::SUPER);
      f.skill = &getSkillByAction(f.animation);
      f.remembered = getSelectedTargets(f.animation);
      break;
    }
    return f;
  }
};
