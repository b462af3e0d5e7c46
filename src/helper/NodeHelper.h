// The utility globals that work on nodes: frame animations from numbered images, opacity
// passed down a whole tree, a call on every node of a tree, a node centred on another, composite
// and nine-slice images, the common bitmap-font number labels with their rise-and-fall tint, and
// the distance of two points.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Animate.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/platform/JsonFwd.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

// Shows prefix + index + ".png" for index first..last, `delay` seconds each.
std::shared_ptr<engine::Animate> getAnimation(const std::string& prefix, int first, int last,
                                              double delay);
// The same over sprite frames already in the frame cache.
std::shared_ptr<engine::Animate> getAnimationBySpriteFrame(const std::string& prefix, int first,
                                                           int last, double delay);

// Makes the node and every descendant pass its opacity on, so that fading the node fades all.
void setAllChildrenCascadeOpacityEnabled(engine::Node* node);

// Calls `fn` on the node and on every descendant, parents before children, over the live
// child lists: `fn` adds, removes and reorders no node (engine::Node::forSelfAndDescendants
// is the walk for one that does).
template <class Fn>
void doFuncForAllChild(engine::Node* node, Fn&& fn) {
  if (node) node->forSelfAndDescendantsInPlace([&fn](engine::Node& n) { fn(&n); });
}

float getDistance(engine::Vec2 a, engine::Vec2 b);

// Adds `node` to `background` at the centre of its content; gives the background.
engine::Node* getCompositeNodeWithNode(engine::Node* background,
                                       const std::shared_ptr<engine::Node>& node);

// One sprite of the background image with the foreground image centred on it.
std::shared_ptr<engine::Sprite> getCompositeNodeWithImg(std::string_view background,
                                                        std::string_view foreground);
// A nine-slice sprite of the image stretched to the size.
std::shared_ptr<engine::Node> getScale9SpriteWithImg(std::string_view file, engine::Size size);

// A number as the number labels show it: its shortest form; nothing shows 0.
std::string commonNumberText(const engine::json::Value& value);

inline constexpr std::string_view kCommonWhiteFont = "res/fonts/baisezi.fnt";
inline constexpr std::string_view kCommonYellowFont = "res/fonts/yellowwordforcamp.fnt";
inline constexpr std::string_view kCommonGreenFont = "res/fonts/jiaxue.fnt";
inline constexpr std::string_view kCommonRedFont = "res/fonts/hongsezi.fnt";

// Bitmap-font labels of a number (or numeric text) in its shortest form: white; yellow for a
// fight power, green for its gain, red for its loss. With `limit`, the white label shortens a
// number above it as getHugeNumberWithLongNumber does.
std::shared_ptr<engine::Label> getCommonWhiteBMFontLabel(const engine::json::Value& value,
                                                         std::optional<double> limit = {});
std::shared_ptr<engine::Label> getCommonYellowBMFontLabel(const engine::json::Value& value);
std::shared_ptr<engine::Label> getCommonGreenBMFontLabel(const engine::json::Value& value);
std::shared_ptr<engine::Label> getCommonRedBMFontLabel(const engine::json::Value& value);

inline constexpr int kLabelTintTag = 2105;
inline constexpr double kLabelTintTime = 0.15;
// Tints the label green (its value rose) or red (it fell) and back to white within 0.3 s; a
// tint still running is replaced.
void letTheLableTint(engine::Node* label, bool rose);
