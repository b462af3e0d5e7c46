/*
 * Small builders and tree operations on nodes. The image and label functions create their nodes
 * through the vx factories and hand them back for the caller to place. The four label functions
 * differ only in font and share one path from value to text to label, with the white one able to
 * shorten large numbers. The tint works on a label already shown and is tracked by its action tag.
 */
#include "src/helper/NodeHelper.h"

#include <cmath>
#include <vector>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "src/helper/Helper.h"
#include "src/language/LangArg.h"
#include "src/macro/Macro.h"
#include "src/resource/Resource.h"

std::shared_ptr<engine::Animate> getAnimation(const std::string& prefix, int first, int last,
                                              double delay) {
  return engine::Animate::create(engine::Animation::fromFiles(prefix, first, last, delay));
}

std::shared_ptr<engine::Animate> getAnimationBySpriteFrame(const std::string& prefix, int first,
                                                           int last, double delay) {
  return engine::Animate::create(engine::Animation::fromSpriteFrames(prefix, first, last, delay));
}

void setAllChildrenCascadeOpacityEnabled(engine::Node* node) {
  // The callback only sets a flag, which keeps doFuncForAllChild's rule that the tree must not
  // change during the walk.
  doFuncForAllChild(node, [](engine::Node* n) { n->setCascadeOpacityEnabled(true); });
}

float getDistance(engine::Vec2 a, engine::Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

engine::Node* getCompositeNodeWithNode(engine::Node* background,
                                       const std::shared_ptr<engine::Node>& node) {
  // With either one missing nothing is added, and the background comes back as it was, possibly
  // null.
  if (!background || !node) return background;
  engine::Size size = background->getContentSize();
  // This places the node's anchor point, so the node looks centred only if its anchor is its
  // middle.
  node->setPosition(size.width / 2, size.height / 2);
  background->addChild(node);
  return background;
}

std::shared_ptr<engine::Sprite> getCompositeNodeWithImg(std::string_view background,
                                                        std::string_view foreground) {
  auto face = vx::createSprite(background);
  auto mark = vx::createSprite(foreground);
  // Sets the middle anchor that the centring in getCompositeNodeWithNode relies on.
  mark->setAnchorPoint({0.5f, 0.5f});
  getCompositeNodeWithNode(face.get(), mark);
  return face;
}

std::shared_ptr<engine::Node> getScale9SpriteWithImg(std::string_view file, engine::Size size) {
  return vx::getScaleNode(file, size);
}

namespace {
std::shared_ptr<engine::Label> numberLabel(std::string_view font, const std::string& text) {
  return vx::createBMFontLabel({.fnt = std::string(font), .text = text});
}
}  // namespace

std::string commonNumberText(const engine::json::Value& value) {
  // Empty values are caught first, so LangArg only formats a value that is there.
  return engine::json::isEmpty(value) ? "0" : LangArg(value).text();
}

std::shared_ptr<engine::Label> getCommonWhiteBMFontLabel(const engine::json::Value& value,
                                                         std::optional<double> limit) {
  // The two paths differ for text that is no number: with a limit it shows as "0", without one it
  // goes through LangArg.
  return numberLabel(kCommonWhiteFont,
                     limit ? getHugeNumberWithLongNumber(value, *limit) : commonNumberText(value));
}
std::shared_ptr<engine::Label> getCommonYellowBMFontLabel(const engine::json::Value& value) {
  return numberLabel(kCommonYellowFont, commonNumberText(value));
}
std::shared_ptr<engine::Label> getCommonGreenBMFontLabel(const engine::json::Value& value) {
  return numberLabel(kCommonGreenFont, commonNumberText(value));
}
std::shared_ptr<engine::Label> getCommonRedBMFontLabel(const engine::json::Value& value) {
  return numberLabel(kCommonRedFont, commonNumberText(value));
}

void letTheLableTint(engine::Node* label, bool rose) {
  if (!label) return;
  // Without this, quick repeated changes would leave several tints running on one label, each
  // setting its colour.
  label->stopActionByTag(kLabelTintTag);
  const engine::Color3B tint = rose ? vx::resource.color.green_desc : vx::resource.color.red_desc;
  // Two steps of 0.15 s each. The second aims at fixed white rather than the colour found at the
  // start, so a label interrupted halfway through a tint still ends white.
  auto action = engine::Sequence::create({engine::TintTo::create(kLabelTintTime, tint),
                                          engine::TintTo::create(kLabelTintTime, {255, 255, 255})});
  // The tag is what lets the next call find and stop this action.
  action->setTag(kLabelTintTag);
  label->runAction(action);
}
