// The pieces the activity pages share: the claim button of a reward row (green with its looping
// highlight while the row can be claimed, red otherwise), the claimed stamp, the looping
// eight-frame light over a claimable reward, the pulse of a claimable reward box, and the
// recharge tabs' left column with the activity's dates and rules.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Node.h"

class VXPushButton;

namespace activityWidgets {

inline constexpr std::string_view kClaimedStamp = "res/vip/yilingqu.png";
inline constexpr std::string_view kHighlightSkeleton = "res/plugin/tasklayer/tyan";
inline constexpr std::string_view kLightFrames = "res/effect/logindaily_effect/";
inline constexpr const char* kHighlightName = "claimHighlight";

// A green button "领取" with the looping highlight (named kHighlightName) when `claimable`, else
// a red "未达成"; a tap runs `onTap`. `passTouches`: the list under it scrolls on a drag.
std::shared_ptr<VXPushButton> claimButton(bool claimable, std::function<void()> onTap,
                                          bool passTouches = true);
// The claimed stamp.
std::shared_ptr<engine::Node> claimedStamp();
// The eight frames of the light effect (`frames` + 1 to 8 + ".png"), 0.1 s each, repeated for ever.
std::shared_ptr<engine::Node> loopingLight(std::string_view frames = kLightFrames);

// A reward box's pulse (its action tagged `tag`): the box stops pulsing and rests at `restScale`;
// while `on` it swells to 1 and back to `restScale` for ever.
void pulseBox(engine::Node& box, bool on, int tag, float restScale);

// The left column of a recharge tab, `columnWidth` wide at the page's left, top down from `top`:
// the date caption over `dates`, the rules caption over `rules` wrapped to the column.
void addDatesAndRules(engine::Node& page, float columnWidth, float top, const std::string& dates,
                      const std::string& rules);

}  // namespace activityWidgets
