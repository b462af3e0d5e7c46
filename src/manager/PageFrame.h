// The page frame and pop-up helpers of vx: the standard page with its defaults, pop-ups, the close
// and back buttons, hero avatars, and the grow and shrink animations of pop-ups.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/platform/JsonFwd.h"
#include "src/gui/VXPopLayer.h"
#include "src/item/ItemNode.h"
#include "src/manager/BasePageLayer.h"

namespace engine {
class Sprite;
}
class VXPushButton;

namespace vx {

// The record of createBasePageLayer; a field left as it is takes its default, a field set to
// false stays false.
struct PageParams {
  std::string bg = "res/plugin/weaponshop/bg.jpg";
  bool isScale = true;  // stretch the background to the page, each axis separately
  bool isCreateBg = true;
  bool isOnlyBack = false;  // only a back button instead of the top bar
  engine::Vec2 difPos;      // the background's offset from the page centre
  // Replaces closing the page on back; it must then close the page itself.
  std::function<void()> callback;
  bool isShadow = false;  // a 43-point shadow strip along the top edge
  bool isNewBackBtn = true;
  int ZOrder = 1;  // of the top bar, the back button and the shadow strip
  bool showPlus = true;
  bool showGF = true;
};

inline constexpr float kPageShadowHeight = 43;
inline constexpr float kPageHeightWithoutTopBar = 40;
inline constexpr engine::Size kBackButtonTouchSize{150, 60};
inline constexpr double kPopActionTime = 0.15;
inline constexpr double kPopActionRate = 3;

std::shared_ptr<BasePageLayer> createBasePageLayer(const PageParams& params = {});
// The same frame built on a page made by a screen class of its own (already owned by a
// shared pointer).
void buildBasePage(BasePageLayer& page, const PageParams& params = {});
std::shared_ptr<VXPopLayer> createPopLayer(PopLayerOptions options = PopLayerOptions{});
std::shared_ptr<ItemNode> createItemNode(const ItemNodeParams& params);
// The red close button; a tap runs `callback` when one is given, and so does the back key while
// the button is the topmost one that can be tapped. The caller places and adds it.
std::shared_ptr<VXPushButton> createBtnClose(std::function<void()> callback = {});
// The standard back button at the window's top-right corner; the caller adds it.
std::shared_ptr<VXPushButton> createNewBackBtn(std::function<void()> endCall);
// A sprite of the avatar image of a record {_type, heroid}.
std::shared_ptr<engine::Sprite> createHeroAvatar(const engine::json::Value& record);
// Scale 0 growing to 1 in 0.15 s, easing out; and the reverse, easing in.
void runActionPop(engine::Node& node);
void runHidePop(engine::Node& node);

}  // namespace vx
