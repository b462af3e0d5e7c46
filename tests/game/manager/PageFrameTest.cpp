/*
 * Checks the common frame of a page: background, shadow, top bar or lone back button, close button
 * and the pop animations. Pages are built from options and then, where closing matters, opened on
 * the layer stack over a main city, since the default back button closes a page through that
 * stack. Taps and stepped time drive the rest.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/layer/topBarLayer/TopBarLayer.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PageFrame.h"
#include "src/manager/ReplySync.h"
#include "tests/support/EngineTest.h"

namespace {

class PageFrameTest : public vxtest::EngineTest {
 protected:
  // Opens the page on the stack above a main city.
  void open(const std::shared_ptr<BasePageLayer>& page) {
    // The base is pushed only once, so a test can open several pages over the same main city.
    if (!LayerManager::getBaseLayer()) LayerManager::pushModule(nullptr, true);
    LayerManager::addLayout(page);
  }
  bool onStack(engine::Node* page) {
    auto layouts = LayerManager::topModuleLayouts();
    return std::find(layouts.begin(), layouts.end(), page) != layouts.end();
  }
};

TEST_F(PageFrameTest, DefaultPageHasAStretchedBackgroundAndATopBarThatCloses) {
  auto page = vx::createBasePageLayer();
  auto* bg = page->getChildByName("BgSprite");
  ASSERT_NE(bg, nullptr);
  auto pageSize = page->getContentSize();
  auto bgSize = bg->getContentSize();
  // A background without a size would make the scale checks below meaningless, because any scale
  // times zero is zero.
  ASSERT_GT(bgSize.width, 0);
  // Size times scale must equal the page in each direction separately, so the image may be
  // stretched unevenly.
  EXPECT_FLOAT_EQ(bg->getScaleX() * bgSize.width, pageSize.width);
  EXPECT_FLOAT_EQ(bg->getScaleY() * bgSize.height, pageSize.height);
  auto* bar = dynamic_cast<TopBarLayer*>(page->getChildByName("TopBarLayer"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getLocalZOrder(), 1);
  EXPECT_EQ(page->topBarHeight, bar->getTopBarHeight());
  EXPECT_EQ(page->getChildByName("back_btn"), nullptr);

  open(page);
  auto* back = bar->getChildByName(TopBarLayer::kBackButtonName);
  ASSERT_NE(back, nullptr);
  tap(*back);
  EXPECT_FALSE(onStack(page.get()));
  EXPECT_EQ(page->getParent(), nullptr);
}

TEST_F(PageFrameTest, OnlyBackPageHasNoTopBarAndItsCallbackReplacesClosing) {
  int backs = 0;
  // With its own callback, the back button leaves closing to the caller: the tap is counted and
  // the page stays on the stack.
  auto page = vx::createBasePageLayer({.isOnlyBack = true, .callback = [&] { ++backs; }});
  EXPECT_EQ(page->getChildByName("TopBarLayer"), nullptr);
  EXPECT_EQ(page->topBarHeight, vx::kPageHeightWithoutTopBar);
  open(page);
  auto* back = page->getChildByName("back_btn");
  ASSERT_NE(back, nullptr);
  tap(*back);
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(onStack(page.get())) << "the callback closes the page itself";
}

TEST_F(PageFrameTest, ShadowWithoutBackgroundLiesAtTheGivenZOrder) {
  auto page = vx::createBasePageLayer({.isCreateBg = false, .isShadow = true, .ZOrder = 3});
  EXPECT_EQ(page->getChildByName("BgSprite"), nullptr);
  engine::Scale9Sprite* shadow = nullptr;
  // The shadow is looked up by its type among the children. If several matched, the last would be
  // taken.
  for (const auto& child : page->getChildren()) {
    if (auto* s = dynamic_cast<engine::Scale9Sprite*>(child.get())) shadow = s;
  }
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->getLocalZOrder(), 3);
  EXPECT_EQ(shadow->getContentSize().height, vx::kPageShadowHeight);
  EXPECT_EQ(shadow->getContentSize().width, page->getContentSize().width);
  // The given z-order applies to the top bar as well, in place of the default 1.
  EXPECT_EQ(page->getChildByName("TopBarLayer")->getLocalZOrder(), 3);
}

TEST_F(PageFrameTest, MissingBackgroundImageGivesAnUnscaledEmptySprite) {
  auto page = vx::createBasePageLayer({.bg = "res/nowhere/none.png", .isScale = true});
  auto* bg = page->getChildByName("BgSprite");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->getContentSize().width, 0);
  // A missing image has width 0, so a stretch factor can't be worked out from it and the scale
  // must stay at 1.
  EXPECT_EQ(bg->getScaleX(), 1);
}

TEST_F(PageFrameTest, TopBarFollowsThePlayerValuesAndClosingOnePageLeavesTheOtherListening) {
  auto a = vx::createBasePageLayer();
  auto b = vx::createBasePageLayer();
  open(a);
  open(b);
  auto* barB = dynamic_cast<TopBarLayer*>(b->getChildByName("TopBarLayer"));
  // The first page's bar is destroyed while the second one still listens. Its departure must not
  // take the other bar's listener away.
  LayerManager::removeLayout(a.get());
  a.reset();
  stepFrames(1);
  // Each entry is an id and a value joined by a comma, so "402,1500" must show up in the bar as
  // the text 1500.
  vx::updateProperty(engine::json::Value::parse(R"(["402,1500","403,20"])"));
  auto figures = barB->getFigureTexts();
  EXPECT_NE(std::find(figures.begin(), figures.end(), "1500"), figures.end());
  EXPECT_NE(std::find(figures.begin(), figures.end(), "20"), figures.end());
}

TEST_F(PageFrameTest, PopGrowsAndHideShrinksInAFraction) {
  auto node = addNode("panel");
  vx::runActionPop(*node);
  // The node shrinks to nothing at once, before the first frame, so it doesn't flash at full size.
  EXPECT_EQ(node->getScale(), 0);
  // The extra 0.02 seconds carries the clock past the end of the action, so the final scale is
  // reached.
  stepSeconds(vx::kPopActionTime + 0.02);
  EXPECT_FLOAT_EQ(node->getScale(), 1);
  vx::runHidePop(*node);
  stepSeconds(vx::kPopActionTime + 0.02);
  EXPECT_FLOAT_EQ(node->getScale(), 0);
  EXPECT_NE(node->getParent(), nullptr) << "the node stays in place";
}

TEST_F(PageFrameTest, CloseButtonRunsItsCallback) {
  int closes = 0;
  auto close = vx::createBtnClose([&] { ++closes; });
  close->setPosition(200, 200);
  scene().addChild(close);
  tap(*close);
  EXPECT_EQ(closes, 1);
  auto plain = vx::createBtnClose();
  plain->setPosition(400, 200);
  scene().addChild(plain);
  tap(*plain);  // no callback: nothing happens
  EXPECT_EQ(closes, 1);
}

}  // namespace
