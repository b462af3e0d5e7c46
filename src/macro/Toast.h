// Toasts and banners: short messages on top of the running scene that vanish by themselves: the
// plain toast (VXTOAST), a queued series of attribute-change toasts, the fight-power banner that
// counts from the old to the new power, and a list of plain toasts started apart.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/platform/JsonFwd.h"

namespace vx {

// Timings and places, in seconds and points.
inline constexpr double kToastRiseTime = 0.264;
inline constexpr double kToastHoldTime = 1.760;
inline constexpr double kToastFadeTime = 0.176;
inline constexpr float kToastLongWidth = 360;
inline constexpr int kToastZOrder = 100000;
inline constexpr std::string_view kToastName = "VXToast";
inline constexpr std::string_view kToastBg = "res/common/toast_bg.png";
inline constexpr std::string_view kToastBgLong = "res/common/toast_bg_long.png";
inline constexpr double kAttrToastGap = 0.3;
inline constexpr std::string_view kAttrToastName = "AttrToast";
inline constexpr std::string_view kFightBannerName = "fightBgSprite";
inline constexpr std::string_view kFightLabelName = "fightLabel";
inline constexpr double kFightCountDelay = 0.7;
inline constexpr double kFightCountFrames = 45;

// One attribute change: the signed change, the text before it, optionally its property code.
struct AttrChange {
  double num = 0;
  std::string attr;
  std::optional<int> propertyKey;
};

struct FightLabelToastParams {
  std::optional<double> oldFightValue;
  std::optional<double> newFightValue;
};

// The background of a plain toast for its label's width: the long one beyond 360.
std::string_view toastBackground(float labelWidth);
// The plain toast on the running scene; null when there is no scene or no text.
engine::Node* _createToast(std::string_view text);
// Queues one attribute-change toast; a change of 0 shows nothing.
void createAttrToast(double num, std::string_view attr, std::optional<engine::Vec2> pos = {},
                     std::optional<int> propertyKey = {});
// Clears every attribute toast, then queues one per entry in order.
void createAttrToastByTable(const std::vector<AttrChange>& changes,
                            std::optional<engine::Vec2> pos = {});
// Attribute toasts for what differs between two records of one hero.
void createHeroBasePropertyToast(const engine::json::Value& oldHero,
                                 const engine::json::Value& newHero,
                                 std::optional<engine::Vec2> pos = {});
// The fight-power banner; equal values show nothing.
void _createFightLabelToast(const FightLabelToastParams& params);
// The per-frame step of the banner's count for a difference.
double fightCountStep(double diff);
// Plain toasts one after another, `interval` seconds apart.
void createToastList(std::vector<std::string> texts, double interval = 0.4);
// The attribute toasts not yet started, and those still on the scene.
std::size_t attrToastQueueSize();
std::size_t attrToastSpriteCount();
// Back to no attribute toasts (a new process).
void resetToasts();

}  // namespace vx

// The plain toast every screen reports with.
void VXTOAST(std::string_view text);
// The older name two pages use.
void VXToast(std::string_view text);
