/*
 * Assembles the standard page and the small widgets around it. buildBasePage adds the optional
 * background and shadow, then either a lone back button or the whole top bar, and gives the page
 * and that control the same back action. With no handler from the caller, that action closes the
 * page through LayerManager. The animation helpers change only a node's scale.
 */
#include "src/manager/PageFrame.h"

#include "engine/core/ActionEase.h"
#include "engine/core/ActionInterval.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/layer/topBarLayer/TopBarLayer.h"
#include "src/macro/Macro.h"
#include "src/manager/LayerManager.h"
#include "src/resource/Resource.h"

namespace vx {

std::shared_ptr<BasePageLayer> createBasePageLayer(const PageParams& params) {
  auto page = BasePageLayer::create();
  buildBasePage(*page, params);
  return page;
}

// The page must already be owned by a shared pointer, because shared_from_this is called on it
// below.
void buildBasePage(BasePageLayer& layer, const PageParams& params) {
  auto* page = &layer;
  const engine::Size size = page->getContentSize();

  if (params.isCreateBg) {
    auto bg = createSprite(params.bg);
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(size.width / 2 + params.difPos.x, size.height / 2 + params.difPos.y);
    bg->setName("BgSprite");
    const engine::Size own = bg->getContentSize();
    // An image without a size would divide by zero, so it keeps its scale. A 500 by 400 image on a
    // 1000 by 600 page gets 2 across and 1.5 down.
    if (params.isScale && own.width > 0 && own.height > 0) {
      bg->setScale(size.width / own.width, size.height / own.height);
    }
    page->addChild(bg);
  }

  if (params.isShadow) {
    auto shadow = engine::Scale9Sprite::create("res/plugin/stageChapter/chapter_top_bg.png");
    shadow->setPreferredSize({size.width, kPageShadowHeight});
    shadow->setAnchorPoint({0.5f, 1});
    shadow->setPosition(size.width / 2, size.height);
    page->addChild(shadow, params.ZOrder);
  }

  // Back: the caller's handler, or closing the page through the stack.
  std::weak_ptr<BasePageLayer> weak =
      std::static_pointer_cast<BasePageLayer>(page->shared_from_this());
  auto callback = params.callback;
  // The page stores this action itself, so a strong pointer here would keep the page alive
  // forever. The callback is copied because params may be gone by the time of a tap.
  auto back = [weak, callback] {
    if (callback) return callback();
    if (auto self = weak.lock()) LayerManager::removeLayout(self.get());
  };

  layer.backAction = back;
  if (params.isOnlyBack) {
    auto button = createNewBackBtn(back);
    page->addChild(button, params.ZOrder, "back_btn");
  } else {
    auto bar = TopBarLayer::create(params.isNewBackBtn, params.showPlus, params.showGF);
    bar->setBackCallFunc(back);
    page->topBarHeight = bar->getTopBarHeight();
    page->addChild(bar, params.ZOrder, "TopBarLayer");
  }
  // A lone back button sets no height, so a page still at zero gets the fixed one and content laid
  // out by topBarHeight keeps clear of the top.
  if (page->topBarHeight <= 0) page->topBarHeight = kPageHeightWithoutTopBar;
}

std::shared_ptr<VXPopLayer> createPopLayer(PopLayerOptions options) {
  return VXPopLayer::create(options);
}

std::shared_ptr<ItemNode> createItemNode(const ItemNodeParams& params) {
  return ItemNode::createWithParams(params);
}

std::shared_ptr<VXPushButton> createBtnClose(std::function<void()> callback) {
  auto button = createButton({
      .normalFile = "res/common/btn/btn_red_close_normal.png",
      .selectedFile = "res/common/btn/btn_red_close_selected.png",
      .needSwallow = true,
      .enable = true,
      .endCallback =
          [callback](engine::Touch&) {
            if (callback) callback();
          },
  });
  button->setClosesOnBackKey(true);
  return button;
}

std::shared_ptr<VXPushButton> createNewBackBtn(std::function<void()> endCall) {
  const engine::Size screen = resource.visibleSize();
  return createButton({
      .normalFile = "res/common/btn/btn_back_normal.png",
      .selectedFile = "res/common/btn/btn_back_selected.png",
      .musicFile = std::string(resource.music.effect_btn_commonclose),
      .endCallback =
          [endCall](engine::Touch&) {
            if (endCall) endCall();
          },
      .touchSize = kBackButtonTouchSize,
      .anchor = {1, 1},
      .pos = engine::Vec2{screen.width, screen.height},
  });
}

std::shared_ptr<engine::Sprite> createHeroAvatar(const engine::json::Value& record) {
  return createSprite(resource.getHeroAvatarImgPath(record));
}

void runActionPop(engine::Node& node) {
  // Starts from nothing whatever scale the node had, so a node designed at another scale still
  // ends at 1.
  node.setScale(0);
  node.runAction(engine::ActionEase::create(
      engine::EaseKind::Out, engine::ScaleTo::create(kPopActionTime, 1), kPopActionRate));
}

// Shrinks from the current scale and leaves the node on its parent; removing it is up to the
// caller.
void runHidePop(engine::Node& node) {
  node.runAction(engine::ActionEase::create(
      engine::EaseKind::In, engine::ScaleTo::create(kPopActionTime, 0), kPopActionRate));
}

}  // namespace vx
