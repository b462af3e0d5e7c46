// The widget factories of vx: sprites that never fail, frame-animation sprites, labels, rich and
// bitmap-font labels, layers, dialogs, push buttons in their standard forms, the start-battle
// button and the reward-type icons. Each fills its defaults and hands a record to a widget.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layer.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "src/gui/vx/VXDialog.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/gui/vx/VXRichLabelTTF.h"

namespace vx {

// Click-sound kinds of createPushButtonWithSound; any other value plays the common click.
enum SoundEnum { kSound_closeCommon = 1, kSound_closePop = 2, kSound_common = 3 };

struct SpriteFrameSpParams {
  std::string file;  // frame sheet: file + ".plist" and file + ".png"
  std::string name;  // frame name prefix: name + index + ".png"
  int startIndex = 1;
  int endIndex = 1;
  std::optional<double> perUnit;  // seconds per frame, 0.2
  std::optional<bool> isCircle;   // absent or true: forever; false: once, then removed
};

struct BMFontLabelParams {
  std::optional<std::string> fnt;  // "res/fonts/baisezi.fnt"
  std::string text;
  std::optional<float> kerning;  // -2
};

struct RichLabelParams {
  std::optional<float> fontSize;
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 pos;
  bool clickable = false;
};

struct FightBtnParams {
  engine::Node* par = nullptr;
  engine::Vec2 pos;
  int zorder1 = 0;
  int zorder2 = 1;
};

inline constexpr std::string_view kDefaultBMFont = "res/fonts/baisezi.fnt";
inline constexpr float kDefaultBMFontKerning = -2;
inline constexpr double kDefaultFramePerUnit = 0.2;
inline constexpr engine::Size kCommonButtonSize{102, 46};
inline constexpr float kCommonButtonFontSize = 22;

// A sprite of the image; with no path or an image that cannot be had, the empty sprite (the
// path is printed). Never null.
std::shared_ptr<engine::Sprite> createSprite(std::string_view path = "");
// The same, anchored at `anchor` (sprites anchor at their bottom-left corner otherwise).
std::shared_ptr<engine::Sprite> createSprite(std::string_view path, engine::Vec2 anchor);
std::shared_ptr<engine::Sprite> createSpriteFrameSp(const SpriteFrameSpParams& params);
std::shared_ptr<engine::Label> createLabel(const LabelParams& params);
std::shared_ptr<VXRichLabelTTF> createRichLabel(const RichLabelParams& params);
std::shared_ptr<engine::Label> createBMFontLabel(const BMFontLabelParams& params);
std::shared_ptr<engine::Layer> createLayer();
std::shared_ptr<VXDialog> createDialog();
// A nine-slice image stretched to a size; an image that cannot be had gives an empty node of
// that size.
std::shared_ptr<engine::Node> getScaleNode(std::string_view file, engine::Size size);

std::shared_ptr<VXPushButton> createButton(ButtonParams params = {});
// The standard skin: "res/common/btn/btn_" + btnColor + "_up.png" / "_down.png" stretched to
// btnSize, caption 22 points in the colour's caption colour, thickened by a shadow.
std::shared_ptr<VXPushButton> createCommonButton(ButtonParams params = {});
std::shared_ptr<VXPushButton> getBtnFrame(std::string_view normalFile, std::string_view pressedFile,
                                          engine::Size size, bool needEnableWhenMoving = false);
std::shared_ptr<VXPushButton> createPushButtonWithSound(ButtonParams params, int kind);
std::shared_ptr<VXPushButton> createPushButtonWithSound(int kind);
// The sound path of a click-sound kind.
std::string_view soundOfKind(int kind);
// The start-battle button and its effect, both added to `par` when given.
std::pair<std::shared_ptr<VXPushButton>, std::shared_ptr<engine::SkeletonAnimation>> createFightBtn(
    const FightBtnParams& params);

// Icon of a reward-type code; nothing for the codes without one.
std::optional<std::string_view> getHeaderIconPath(int code);
// A sprite of that icon; the empty sprite for a code without one.
std::shared_ptr<engine::Sprite> createHeaderIcon(int code);

}  // namespace vx
