/*
 * Builds small nodes for reward pages and hands them back unplaced, so the caller positions and
 * adds them. Two helpers work on a node passed in instead: one restarts a box's pulse, the other
 * fills a column with date and rule labels. Nothing is kept between calls.
 */
#include "src/layer/activity_layer/ActivityWidgets.h"

#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Animate.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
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
         // The tap runs in both states, so a caller whose red button must do nothing passes an
         // empty function or checks the state itself.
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
  // Without an animation the first frame stays as a still light. With one, eight frames of 0.1 s
  // make a loop of 0.8 s.
  if (auto animation = getAnimation(std::string(frames), 1, 8, 0.1)) {
    light->runAction(engine::RepeatForever::create(animation));
  }
  return light;
}

void pulseBox(engine::Node& box, bool on, int tag, float restScale) {
  // Stopping by tag first keeps repeated calls from stacking pulses and leaves actions with other
  // tags running. The scale is then reset, because a pulse stopped midway leaves the box between
  // restScale and 1.
  box.stopAllActionsByTag(tag);
  box.setScale(restScale);
  if (on) {
    auto pulse = engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.5, 1.0f), engine::ScaleTo::create(0.8, restScale)}));
    pulse->setTag(tag);
    box.runAction(pulse);
  }
}

void addDatesAndRules(engine::Node& page, float columnWidth, float top, const std::string& dates,
                      const std::string& rules) {
  const float cx = columnWidth / 2;
  auto caption = vx::createLabel({.text = LANGUAGE_TOTALRECHARGE_TEXT[1] + "：", .fontSize = 22,
                                  .color = {255, 220, 120}});
  caption->setPosition(cx, top - 24);
  page.addChild(caption, 1, "dateCaption");
  auto dateLabel = vx::createLabel({.text = dates, .fontSize = 18});
  dateLabel->setPosition(cx, top - 54);
  page.addChild(dateLabel, 1, "dates");
  auto rulesCaption = vx::createLabel({.text = LANGUAGE_ACTIVITY_PRIVILEGEAWARD[1], .fontSize = 22,
                                       .color = {255, 220, 120}});
  rulesCaption->setPosition(cx, top - 96);
  page.addChild(rulesCaption, 1, "rulesCaption");
  // Anchored at its top edge, so longer rules grow downwards and never into the caption. With top
  // 400 the captions and dates stand at 376, 346 and 304 and the rules begin at 284; a column of
  // 200 wraps them at 176.
  auto rulesLabel = vx::createLabel({.text = rules, .fontSize = 18, .anchor = {0.5f, 1}});
  rulesLabel->setWidth(columnWidth - 24);
  rulesLabel->setPosition(cx, top - 116);
  page.addChild(rulesLabel, 1, "rules");
}

}  // namespace activityWidgets
