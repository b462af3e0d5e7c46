/*
 * Builds widgets by completing a parameter record with defaults and handing it to the widget's own
 * factory. A missing image is printed and replaced by an empty node, so sprites and scaled nodes
 * can be used without a null check. The button makers differ in the click sound and the skin:
 * createCommonButton fills in the skin and ends in createButton, while the others go straight to
 * VXPushButton. Results come back without a parent, except that createFightBtn attaches its two
 * nodes when it is given one.
 */
#include "src/macro/Macro.h"

#include <cstdio>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Animate.h"
#include "engine/platform/SpriteFrameCache.h"
#include "src/framework/NodeTimers.h"
#include "src/language/LanguageZh.h"
#include "src/resource/AssetPaths.h"
#include "src/resource/Resource.h"

namespace vx {

namespace {
// A string_view need not end in a zero byte, so each one is printed by its length.
void printMissing(std::string_view what, std::string_view path) {
  std::printf("%.*s not found: %.*s\n", static_cast<int>(what.size()), what.data(),
              static_cast<int>(path.size()), path.data());
}
}  // namespace

std::shared_ptr<engine::Sprite> createSprite(std::string_view path) {
  if (!path.empty()) {
    // An empty path skips this and its message: it is a plain request for an empty sprite.
    if (auto sprite = engine::Sprite::create(path)) return sprite;
    printMissing("image", path);
  }
  return engine::Sprite::create();
}

std::shared_ptr<engine::Sprite> createSprite(std::string_view path, engine::Vec2 anchor) {
  auto sprite = createSprite(path);
  sprite->setAnchorPoint(anchor);
  return sprite;
}

std::shared_ptr<engine::Sprite> createSpriteFrameSp(const SpriteFrameSpParams& p) {
  // The sheet goes into the shared frame cache before the animation refers to its frames by name.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(p.file + ".plist",
                                                                  p.file + ".png");
  auto sprite = engine::Sprite::create();
  auto animation = engine::Animation::fromSpriteFrames(p.name, p.startIndex, p.endIndex,
                                                       p.perUnit.value_or(kDefaultFramePerUnit));
  engine::Sprite* target = sprite.get();  // the action dies with the sprite
  auto animate = engine::Animate::create(
      std::move(animation),
      [target](const std::string& name, engine::FrameSource) { target->setSpriteFrame(name); });
  // Played once, the sprite takes itself off its parent at the end, so a caller that keeps a
  // pointer must expect it to leave the tree.
  if (p.isCircle.value_or(true))
    sprite->runAction(engine::RepeatForever::create(animate));
  else
    sprite->runAction(engine::Sequence::create({animate, engine::RemoveSelf::create(true)}));
  return sprite;
}

std::shared_ptr<engine::Label> createLabel(const LabelParams& params) {
  return VXLabel::createWithParams(params);
}

std::shared_ptr<VXRichLabelTTF> createRichLabel(const RichLabelParams& p) {
  return VXRichLabelTTF::createWithParams(
      {.fontSize = p.fontSize, .anchor = p.anchor, .pos = p.pos, .clickable = p.clickable});
}

std::shared_ptr<engine::Label> createBMFontLabel(const BMFontLabelParams& p) {
  return VXLabel::createWithParams({.text = p.text,
                                    .fnt = p.fnt.value_or(std::string(kDefaultBMFont)),
                                    .kerning = p.kerning.value_or(kDefaultBMFontKerning)});
}

std::shared_ptr<engine::Layer> createLayer() {
  return engine::Layer::create();
}

std::shared_ptr<VXDialog> createDialog() {
  return VXDialog::create();
}

// Both outcomes have the asked size, so a layout built on the node holds even when the image is
// missing.
std::shared_ptr<engine::Node> getScaleNode(std::string_view file, engine::Size size) {
  if (auto nine = engine::Scale9Sprite::create(file)) {
    nine->setPreferredSize(size);
    return nine;
  }
  printMissing("image", file);
  auto empty = engine::Node::create();
  empty->setContentSize(size);
  return empty;
}

std::shared_ptr<VXPushButton> createButton(ButtonParams params) {
  // Only an absent sound gets the common click; a caller's own choice, even an empty string, is
  // kept.
  if (!params.musicFile) params.musicFile = std::string(resource.music.effect_btn_common);
  return VXPushButton::createWithParams(params);
}

std::shared_ptr<VXPushButton> createCommonButton(ButtonParams p) {
  const std::string colour = p.btnColor.value_or("green");
  const engine::Size size = p.btnSize.value_or(kCommonButtonSize);
  // The skin first; whatever the caller gave wins over it.
  if (!p.normalNode) p.normalNode = getScaleNode(AssetPaths::commonButton(colour, false), size);
  if (!p.selectedNode) p.selectedNode = getScaleNode(AssetPaths::commonButton(colour, true), size);
  if (!p.fontColor) p.fontColor = resource.btntextcolor.of(colour);
  if (!p.fontSize) p.fontSize = kCommonButtonFontSize;
  if (!p.isEnableShadow) p.isEnableShadow = true;
  // Both have been spent on the skin above, so the record passed on no longer carries them.
  p.btnColor.reset();
  p.btnSize.reset();
  // Size, colour and the shadow flag were filled above, so they can be read without a check. A
  // caller's own label is left as it is, and without text no caption is made.
  if (*p.isEnableShadow && !p.text.empty() && !p.label) {
    auto caption = VXLabel::create(p.text, *p.fontSize);
    caption->setColor(*p.fontColor);
    const engine::Color3B c = *p.fontColor;
    // The shadow has the caption's own colour and an offset of only 0.4, which makes the strokes
    // look heavier.
    caption->enableShadow({c.r, c.g, c.b, 255}, {0.4f, -0.4f}, 0);
    p.label = caption;
  }
  return createButton(std::move(p));
}

std::shared_ptr<VXPushButton> getBtnFrame(std::string_view normalFile, std::string_view pressedFile,
                                          engine::Size size, bool needEnableWhenMoving) {
  // The click sound is set here because this path does not pass through createButton.
  return VXPushButton::createWithParams({.normalNode = getScaleNode(normalFile, size),
                                         .selectedNode = getScaleNode(pressedFile, size),
                                         .musicFile = std::string(resource.music.effect_btn_common),
                                         .needSwallow = false,
                                         .needEnableWhenMoving = needEnableWhenMoving});
}

std::string_view soundOfKind(int kind) {
  switch (kind) {
    case kSound_closeCommon:
      return resource.music.effect_btn_commonclose;
    case kSound_closePop:
      return resource.music.effect_close_pop;
    default:
      return resource.music.effect_btn_common;
  }
}

std::shared_ptr<VXPushButton> createPushButtonWithSound(ButtonParams params, int kind) {
  // Overwrites a sound the caller put in the record; createButton would keep it.
  params.musicFile = std::string(soundOfKind(kind));
  return VXPushButton::createWithParams(params);
}

std::shared_ptr<VXPushButton> createPushButtonWithSound(int kind) {
  return createPushButtonWithSound(ButtonParams{}, kind);
}

std::pair<std::shared_ptr<VXPushButton>, std::shared_ptr<engine::SkeletonAnimation>> createFightBtn(
    const FightBtnParams& p) {
  auto button = VXPushButton::createWithParams({.text = std::string(LANGUAGE_KEY_DOFIGHT),
                                                .fontSize = 26,
                                                .musicFile = "res/sound/battleStart.mp3",
                                                .touchSize = {100, 100},
                                                .pos = p.pos});
  button->setContentSize({100, 100});
  // The caption stands in the middle of the button; the effect rings it without covering it.
  if (auto* caption = button->getLabel()) caption->setPosition(50, 50);
  const auto files = AssetPaths::effect("select_hero", "tz");
  auto effect = engine::SkeletonAnimation::create(files.json, files.atlas, 1.0f);
  // The effect is a sibling of the button at the same spot, so moving the button later leaves the
  // effect behind.
  effect->setPosition(p.pos);
  // Animation "1" plays once as the opening; at 0.67 seconds "2" takes over and loops.
  effect->setAnimation(0, "1", false);
  engine::SkeletonAnimation* fx = effect.get();  // the delayed call dies with the effect
  framework::performWithDelay(
      effect.get(), [fx] { fx->setAnimation(0, "2", true); }, 0.67);
  // Without a parent the two come back loose, and the returned pair is what keeps them alive.
  if (p.par) {
    p.par->addChild(button, p.zorder1);
    p.par->addChild(effect, p.zorder2);
  }
  return {button, effect};
}

std::optional<std::string_view> getHeaderIconPath(int code) {
  return resource.getResourcePath(code);
}

std::shared_ptr<engine::Sprite> createHeaderIcon(int code) {
  const auto path = getHeaderIconPath(code);
  // A code without an icon turns into the empty path, for which createSprite prints nothing.
  return createSprite(path ? *path : "");
}

}  // namespace vx
