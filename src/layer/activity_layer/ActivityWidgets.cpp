#include "src/layer/activity_layer/ActivityWidgets.h"

#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/Animate.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Sprite.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/NodeHelper.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"

namespace activityWidgets {

namespace {
constexpr engine::Size kClaimButtonSize{120, 50};
}

std::shared_ptr<VXPushButton> claimButton(bool claimable, std::function<void()> onTap,
                                          bool passTouches) {
  auto button = vx::createCommonButton(
      {.text = std::string(claimable ? LANGUAGE_BTN_KEY.getReward : LANGUAGE_BTN_KEY.noAchieve),
       .needSwallow = !passTouches,
       .endCallback = [onTap = std::move(onTap)](engine::Touch&) {
         if (onTap) onTap();
       },
       .btnColor = std::string(claimable ? "green" : "red"),
       .btnSize = kClaimButtonSize});
  if (claimable) {
    const std::string path(kHighlightSkeleton);
    auto glow = engine::SkeletonAnimation::create(path + ".json", path + ".atlas", 1);
    glow->setAnimation(0, "animation", true);
    glow->setPosition(kClaimButtonSize.width / 2, kClaimButtonSize.height / 2);
    button->addChild(glow, 5, kHighlightName);
  }
  return button;
}

std::shared_ptr<engine::Node> claimedStamp() {
  return vx::createSprite(kClaimedStamp, {0.5f, 0.5f});
}

std::shared_ptr<engine::Node> loopingLight(std::string_view frames) {
  auto light = vx::createSprite(std::string(frames) + "1.png", {0.5f, 0.5f});
  // A glow over an icon: the icon shows through.
  light->setOpacity(150);
  if (auto animation = getAnimation(std::string(frames), 1, 8, 0.1)) {
    light->runAction(engine::RepeatForever::create(animation));
  }
  return light;
}

}  // namespace activityWidgets
