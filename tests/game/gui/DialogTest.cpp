/*
 * Puts dialogs and pop-ups over a plain push button, sends taps and back key presses, and checks
 * who receives the input and what closes. Callbacks add to counters in the fixture, and the tests
 * read these together with the shown or parent state. The dialogs get a higher z order than the
 * button so that they are offered a touch before it.
 */
#include <gtest/gtest.h>

#include "engine/event/EventListenerKeyboard.h"
#include "engine/ui/Sprite.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/VXPopLayer.h"
#include "src/gui/vx/VXDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/manager/BackKey.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TouchDriver.h"

namespace {

class DialogTest : public vxtest::EngineTest {
 protected:
  std::shared_ptr<VXPushButton> addButton() {
    // The sprite has no texture; its rectangle alone gives the button a size that can be tapped.
    auto b = VXPushButton::createWithParams(
        {.normalNode = engine::Sprite::createWithTexture(nullptr, {{0, 0}, {100, 40}}),
         .endCallback = [this](engine::Touch&) { ++under; },
         .pos = engine::Vec2{100, 100}});
    scene().addChild(b);
    return b;
  }
  std::shared_ptr<VXConfirmDialog> addConfirm(ConfirmDialogParams p) {
    // Both button callbacks are replaced here, so a test that needs its own must create the dialog
    // directly. Other fields, such as closeCallback, pass through unchanged.
    p.leftCallback = [this] { ++left; };
    p.rightCallback = [this] { ++right; };
    auto d = VXConfirmDialog::createWithParams(std::move(p));
    d->setHideCallback([this] { ++hides; });
    scene().addChild(d, 10);
    return d;
  }
  // A tap that gets through to the button behind a dialog raises under, so 0 there means that the
  // dialog blocked it.
  int under = 0, left = 0, right = 0, hides = 0;
};

TEST_F(DialogTest, AnInvisibleDialogStillBlocksTouches) {
  auto button = addButton();
  auto blocker = VXDialog::create(0);
  scene().addChild(blocker, 5);
  EXPECT_EQ(blocker->shade().getOpacity(), 0);
  tap(*button);
  EXPECT_EQ(under, 0);
  // Blocking comes from swallowing touches, not from the shade being visible: with swallowing off,
  // the same tap reaches the button.
  blocker->setSwallowTouches(false);
  tap(*button);
  EXPECT_EQ(under, 1);
}

TEST_F(DialogTest, ConfirmClosesAfterItsButtonUnlessAskedNotTo) {
  auto d = addConfirm({.msg = "确定要退出游戏吗？"});
  tap(*d->getRightButton());
  EXPECT_EQ(right, 1);
  EXPECT_FALSE(d->isShown());
  EXPECT_EQ(hides, 1);
  // Once the dialog is hidden its button takes no more taps, so the count stays at 1.
  tap(*d->getRightButton());
  EXPECT_EQ(right, 1);

  auto stay = addConfirm({.msg = "一键强化", .isHide = false});
  tap(*stay->getRightButton());
  tap(*stay->getRightButton());
  // The dialog stays open, so both taps count: 1 from the first dialog plus 2 makes 3.
  EXPECT_EQ(right, 3);
  EXPECT_TRUE(stay->isShown());
  stay->hide({.music = true});
  EXPECT_FALSE(stay->isShown());
}

TEST_F(DialogTest, BackdropTapClosesUnlessMadeNotClickable) {
  auto button = addButton();
  int closes = 0;
  auto d =
      VXConfirmDialog::createWithParams({.msg = "离开队伍", .closeCallback = [&] { ++closes; }});
  scene().addChild(d, 10);
  tap(*d->getContainer());  // the panel keeps its taps
  EXPECT_TRUE(d->isShown());
  tap(*button);  // outside the panel
  EXPECT_EQ(under, 0);
  // The tap that closes the dialog is used up by it and does not also press the button behind.
  EXPECT_FALSE(d->isShown());
  EXPECT_EQ(closes, 1);

  auto only = addConfirm({.msg = "你已被队长请离队伍", .leftVisible = false});
  // With the backdrop switched off and the left button hidden, the right button is the one control
  // here that still closes the dialog.
  only->getContainerLayer()->setClickable(false);
  tap(*button);
  EXPECT_TRUE(only->isShown());
  EXPECT_FALSE(only->getLeftButton()->isVisible());
  tap(*only->getLeftButton());
  EXPECT_EQ(left, 0);
  tap(*only->getRightButton());
  EXPECT_FALSE(only->isShown());
}

TEST_F(DialogTest, PopLayerPopsAndCloses) {
  auto button = addButton();
  auto pop = VXPopLayer::create({.opacityValue = 200});
  auto panel = engine::Sprite::createWithTexture(nullptr, {{0, 0}, {300, 200}});
  panel->setPosition(568, 320);
  pop->addContent(panel);
  scene().addChild(pop, 10);
  pop->show();
  // The opening animation grows the content from scale 0 and is over within 0.2 s, leaving the
  // content at the position it was given.
  EXPECT_EQ(panel->getScale(), 0);
  stepSeconds(0.2);
  EXPECT_FLOAT_EQ(panel->getScale(), 1);
  EXPECT_EQ(panel->getPosition(), (engine::Vec2{568, 320}));
  tap(*button);  // the backdrop is not clickable, but it blocks
  EXPECT_EQ(under, 0);
  EXPECT_TRUE(pop->getParent());
  pop->getContainerLayer()->setClickable(true);
  tap(*panel);
  EXPECT_TRUE(pop->getParent());
  tap(*button);
  // Closing takes the pop-up out of the scene, so its parent is what tells whether it is still
  // open.
  EXPECT_FALSE(pop->getParent());
}

// The back key closes the topmost pop-up first, one per press: a confirm dialog as its cancel
// (left) button does, or without one as its backdrop does (no choice, the close callback); a
// pop-up as its close does; what lies below stays.
TEST_F(DialogTest, TheBackKeyClosesTheTopmostPopUpFirst) {
  backKey::install();
  for (bool withLeft : {true, false}) {
    SCOPED_TRACE(withLeft ? "with a cancel button" : "without one");
    // The fixture's counters last through both passes of the loop and must start again at 0, while
    // closes is new in each pass.
    left = right = 0;
    int closes = 0;
    auto pop = VXPopLayer::create({});
    scene().addChild(pop, 5);
    pop->show(false);
    auto confirm = addConfirm(
        {.msg = "确定吗", .leftVisible = withLeft, .closeCallback = [&] { ++closes; }});
    events().keyReleased(engine::KeyCode::Back);
    EXPECT_FALSE(confirm->isShown());
    EXPECT_EQ(left, withLeft ? 1 : 0) << "the cancel button's choice";
    EXPECT_EQ(closes, withLeft ? 0 : 1);
    EXPECT_EQ(right, 0);
    EXPECT_TRUE(pop->getParent()) << "the pop-up below stays";
    events().keyReleased(engine::KeyCode::Back);
    EXPECT_FALSE(pop->getParent());
    // Still 1 in total, so the second press went to the pop-up and did not repeat the dialog's
    // answer.
    EXPECT_EQ(left + closes, 1);
    confirm->removeFromParent();
  }
  // Nothing left to close: the key changes nothing.
  auto button = addButton();
  events().keyReleased(engine::KeyCode::Back);
  EXPECT_TRUE(button->getParent());
}

}  // namespace
