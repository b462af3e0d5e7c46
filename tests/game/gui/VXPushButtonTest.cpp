/*
 * Covers how a push button turns a touch into a click and how its state picks the look it shows.
 * The fixture's addButton fills in what a test leaves out, with a callback that counts clicks.
 * Tests then send a whole tap, a path of moves or single touch events, and read the counter, the
 * current look or the scale.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/ui/Sprite.h"
#include "src/gui/vx/VXImage.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/manager/MusicManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TouchDriver.h"

namespace {

using engine::Vec2;

// Gives a node of a known size without loading an image, so the hit areas in these tests can be
// worked out from the numbers.
std::shared_ptr<engine::Node> area(float w, float h) {
  return engine::Sprite::createWithTexture(nullptr, engine::Rect{{0, 0}, {w, h}});
}

class VXPushButtonTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The music manager is shared between tests, so it is reset before each one.
    MusicManager::reset();
  }
  std::shared_ptr<VXPushButton> addButton(vx::ButtonParams p) {
    if (!p.normalNode) p.normalNode = area(100, 40);
    // An empty callback is filled in here, so a test that wants a button without one must clear it
    // after creation.
    if (!p.endCallback) p.endCallback = [this](engine::Touch&) { ++clicks; };
    if (!p.pos) p.pos = Vec2{300, 300};
    auto button = VXPushButton::createWithParams(p);
    scene().addChild(button);
    return button;
  }
  // Down at the centre, through the given points, up at the last one.
  void touchPath(const engine::Node& node, std::initializer_list<Vec2> moves) {
    const Vec2 start = vxtest::worldCentre(node);
    Vec2 at = start;
    // Began, moved and ended must carry the same touch id to count as one touch.
    events().touchBegan(77, start);
    // Each point is an offset from the centre, not from the previous point, so {200, 0} then {0,
    // 0} goes out and comes back.
    for (Vec2 m : moves) events().touchMoved(77, at = start + m);
    events().touchEnded(77, at);
  }
  int clicks = 0;
};

TEST_F(VXPushButtonTest, ATapClicksOnceAndPlaysTheClickSound) {
  auto button = addButton({.musicFile = "res/sound/battleStart.mp3"});
  tap(*button);
  EXPECT_EQ(clicks, 1);
  auto* rec = engine::AudioEngine::getInstance().recorder();
  ASSERT_TRUE(rec);
  // The list holds exactly one path, which shows that the sound was played once and not on both
  // press and release.
  EXPECT_EQ(rec->effectPaths(), std::vector<std::string>{"res/sound/battleStart.mp3"});
  EXPECT_EQ(button->getMusicFile(), "res/sound/battleStart.mp3");
}

TEST_F(VXPushButtonTest, DragAndReleaseRules) {
  struct Case {
    const char* what;
    bool cancelOnMove, completeOutside;
    std::initializer_list<Vec2> path;
    int clicks;
  };
  // The button is 100 wide, so a move of 200 from its centre is well outside. The wobble of {4, 3}
  // is 5 units long, too short to count as a drag. In the last row both options are on, and
  // cancelling wins.
  const Case cases[] = {
      {"drag away and back, default", false, false, {{200, 0}, {0, 0}}, 1},
      {"drag away and back, a drag cancels", true, false, {{200, 0}, {0, 0}}, 0},
      {"a small wobble with a drag cancelling", true, false, {{4, 3}}, 1},
      {"release outside, default", false, false, {{200, 0}}, 0},
      {"release outside completes", false, true, {{200, 0}}, 1},
      {"release outside completes, but a drag cancels", true, true, {{200, 0}}, 0},
  };
  for (const auto& c : cases) {
    clicks = 0;
    auto button =
        addButton({.needEnableWhenMoving = c.cancelOnMove, .needEnableWhenOut = c.completeOutside});
    touchPath(*button, c.path);
    EXPECT_EQ(clicks, c.clicks) << c.what;
    // The next button is placed at the same spot, so this one must be gone before it is touched.
    button->removeFromParent();
  }
}

TEST_F(VXPushButtonTest, DisabledWinsOverSelectedAndTakesNoClick) {
  auto button = addButton({.selectedNode = area(100, 40)});
  button->setSelected(true);
  EXPECT_EQ(button->currentLook(), VXPushButton::Look::Selected);
  EXPECT_TRUE(button->getStateSelected()->isVisible());
  // Disabling hides the selected look but does not forget it: after enabling, the button is
  // Selected again without another call.
  button->setEnable(false);
  EXPECT_EQ(button->currentLook(), VXPushButton::Look::Disabled);
  EXPECT_FALSE(button->getStateSelected()->isVisible());
  // Without a disabled node the normal look shows greyed.
  EXPECT_TRUE(button->getStateNormal()->isVisible());
  // The grey comes from a shader state set on the normal node, which must be taken off again when
  // the button is enabled.
  EXPECT_TRUE(button->getStateNormal()->getGLProgramState());
  tap(*button);
  EXPECT_EQ(clicks, 0);
  button->setEnable(true);
  EXPECT_EQ(button->currentLook(), VXPushButton::Look::Selected);
  EXPECT_FALSE(button->getStateNormal()->getGLProgramState());
  tap(*button);
  EXPECT_EQ(clicks, 1);
}

TEST_F(VXPushButtonTest, PressedLookAndScaleLastWhileTheFingerIsDown) {
  auto button = addButton({.selectedNode = area(100, 40), .touchScale = 0.95f});
  const Vec2 c = vxtest::worldCentre(*button);
  events().touchBegan(5, c);
  // A press borrows the selected look without selecting the button, so it is Normal again after
  // release.
  EXPECT_EQ(button->currentLook(), VXPushButton::Look::Selected);
  EXPECT_FLOAT_EQ(button->getScale(), 0.95f);
  events().touchEnded(5, c);
  EXPECT_EQ(button->currentLook(), VXPushButton::Look::Normal);
  EXPECT_FLOAT_EQ(button->getScale(), 1);
}

TEST_F(VXPushButtonTest, ARedDotWithoutCallbackLetsTheButtonTakeTheTap) {
  auto button = addButton({});
  auto dot = VXImage::create("");
  dot->setContentSize({30, 30});
  // These are the button's own coordinates, half of 100 by 40.
  dot->setPosition(50, 20);  // over the button's centre
  button->addChild(dot, 5);
  tap(*dot);
  EXPECT_EQ(clicks, 1);
  // A swallowing image in front keeps the tap from it.
  dot->setSwallowTouches(true);
  int dotTaps = 0;
  dot->setTouchEndedCallback([&](engine::Touch&) { ++dotTaps; });
  tap(*dot);
  EXPECT_EQ(dotTaps, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(VXPushButtonTest, AnInvisibleAncestorBlocksTouches) {
  auto holder = addNode("holder");
  auto button = VXPushButton::createWithParams({.normalNode = area(100, 40),
                                                .endCallback = [this](engine::Touch&) { ++clicks; },
                                                .pos = Vec2{200, 200}});
  holder->addChild(button);
  // The button's own visible flag stays set, so the touch check has to walk up through its
  // parents.
  holder->setVisible(false);
  tap(*button);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(VXTouch::isAllParentsVisible(*button));
  holder->setVisible(true);
  tap(*button);
  EXPECT_EQ(clicks, 1);
}

TEST_F(VXPushButtonTest, WithoutReleaseCallbackItStillTakesTheTouch) {
  int behind = 0;
  auto back = VXPushButton::createWithParams({.normalNode = area(100, 40),
                                              .endCallback = [&](engine::Touch&) { ++behind; },
                                              .pos = Vec2{300, 300}});
  scene().addChild(back);
  auto button = addButton({});
  // Removes the counting callback that addButton put in.
  button->setTouchEndedCallback(nullptr);
  tap(*button);
  EXPECT_EQ(clicks, 0);
  // The front button keeps the touch though it has nothing to call, so the one behind it at the
  // same spot gets none.
  EXPECT_EQ(behind, 0);
}

TEST_F(VXPushButtonTest, TouchAreaAndNotClickable) {
  // The area reaches 10 units each way from the centre: a tap 40 to the side is still on the
  // image, which reaches 50, but misses, while {5, 5} hits.
  auto button = addButton({.touchSize = {20, 20}});
  const Vec2 c = vxtest::worldCentre(*button);
  vxtest::tapAt(c + Vec2{40, 0});  // inside the image, outside the touch area
  EXPECT_EQ(clicks, 0);
  vxtest::tapAt(c + Vec2{5, 5});
  EXPECT_EQ(clicks, 1);
  button->setClickable(false);
  vxtest::tapAt(c);
  EXPECT_EQ(clicks, 1);
}

TEST_F(VXPushButtonTest, CaptionFromText) {
  auto button = addButton({.text = "确定", .fontColor = engine::Color3B{10, 20, 30}});
  auto* label = dynamic_cast<engine::Label*>(button->getLabel());
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getString(), "确定");
  EXPECT_FLOAT_EQ(label->getFontSize(), VXPushButton::kDefaultFontSize);
  EXPECT_EQ(label->getColor(), (engine::Color3B{10, 20, 30}));
  button->setText("取消");
  // The label fetched earlier shows the new text, so setText changes it in place.
  EXPECT_EQ(label->getString(), "取消");
}

}  // namespace
