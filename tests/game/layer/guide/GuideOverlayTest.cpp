/*
 * Tests the overlay layer by itself: where it puts the hand, the hole, the dark pieces and the
 * text bubble around a target button, and which touches it counts as a tap on that target. Each
 * test shows an overlay through the fixture, sends touches or lets time pass, and compares handler
 * runs and exact coordinates. The manager takes part only in the weak overlay test, where a tap
 * outside has to end a registered group. The bubble comes a moment after the rest, so time is
 * stepped before it is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/View.h"
#include "engine/ui/LayerColor.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/macro/Macro.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/GalleryPng.h"
#include "tests/support/TouchDriver.h"

namespace {

using engine::Vec2;

// A button of 170 x 76 centred on (300, 200): its area runs from (215, 162) to (385, 238).
class GuideOverlayTest : public vxtest::EngineTest {
 protected:
  // The button has two looks, a click sound and a counting handler, so a test can tell that a
  // strong overlay, which keeps the touch from the button, performs all of these in its place.
  void SetUp() override {
    EngineTest::SetUp();
    parent = addNode("screen");
    button = vx::createButton({.normalFile = "res/selecthero/ensure_up.png",
                               .selectedFile = "res/selecthero/ensure_down.png",
                               .musicFile = std::string("res/sound/click.mp3"),
                               .endCallback = [this](engine::Touch&) { ++handlerRuns; },
                               .pos = Vec2{300, 200}});
    parent->addChild(button);
  }

  // Adds the overlay above the button, so it hears touches first. The parent keeps the layer
  // alive, which is why several tests ignore the returned pointer.
  std::shared_ptr<Guide> show(GuideParams params) {
    auto guide = Guide::create(std::move(params));
    parent->addChild(guide, GuideMarg::kGuideZ);
    return guide;
  }

  // Sends one finger down at one point and up at another, for touches that begin and end in
  // different places.
  void touch(Vec2 down, Vec2 up) {
    events().touchBegan(1, down);
    events().touchMoved(1, up);
    events().touchEnded(1, up);
  }

  // Reads the effects from the recording audio backend, which lists the paths in the order played.
  std::vector<std::string> effects() {
    return engine::AudioEngine::getInstance().recorder()->effectPaths();
  }

  std::shared_ptr<engine::Node> parent;
  std::shared_ptr<VXPushButton> button;
  int handlerRuns = 0;
};

TEST_F(GuideOverlayTest, StrongOverlayRunsTheHandlerOnceUntilReset) {
  int extra = 0;
  auto guide = show({.target = button, .isMode = 1, .extraCall = [&] { ++extra; }});
  // The button is centred on (300, 200), so its corner lies at 300 - 85 = 215 and 200 - 38 = 162.
  EXPECT_EQ(guide->getTargetBox(), (engine::Rect{{215, 162}, {170, 76}}));

  vxtest::tapAt({300, 200});
  EXPECT_EQ(handlerRuns, 1);
  EXPECT_EQ(extra, 1);
  EXPECT_EQ(effects(), std::vector<std::string>{"res/sound/click.mp3"});
  vxtest::tapAt({300, 200});
  EXPECT_EQ(handlerRuns, 1) << "a second tap inside does nothing";
  // The overlay counts each tap inside, but only the first one runs the handler. Resetting the
  // counter is what lets the next tap run it again.
  EXPECT_EQ(guide->clickedTimes(), 2);

  guide->resetClickCounter();
  vxtest::tapAt({300, 200});
  EXPECT_EQ(handlerRuns, 2);
}

// The point of release decides whether a tap counts, not the point where the touch began.
// Everything else stops at the strong overlay, so the second button never hears its tap.
TEST_F(GuideOverlayTest, StrongOverlayCountsWhereATouchEndsAndSwallowsTheRest) {
  int belowRuns = 0;
  auto below = vx::createButton({.normalFile = "res/selecthero/ensure_up.png",
                                 .endCallback = [&](engine::Touch&) { ++belowRuns; },
                                 .pos = Vec2{800, 400}});
  parent->addChild(below);
  show({.target = button, .isMode = 1});

  vxtest::tapAt({800, 400});
  EXPECT_EQ(belowRuns, 0) << "a strong overlay swallows every touch";
  EXPECT_EQ(handlerRuns, 0);

  touch({600, 500}, {300, 200});  // begins outside, released inside
  EXPECT_EQ(handlerRuns, 1);
}

// The hand covers more than the target, so an area of 75 by 75 from the centre upwards and to the
// right counts too. From (300, 200) it reaches (375, 275): (370, 270) is inside although the
// button ends at y 238, and (380, 280) is not.
TEST_F(GuideOverlayTest, HandAreaAboveAndRightOfTheCentreCountsAsInside) {
  struct Case {
    Vec2 at;
    int runs;
  } cases[] = {
      {{370, 270}, 1},  // inside the 75 x 75 hand area, outside the target
      {{380, 280}, 0},  // beyond it
      {{210, 200}, 0},  // left of the target
  };
  for (const auto& c : cases) {
    handlerRuns = 0;
    auto guide = show({.target = button, .isMode = 1});
    vxtest::tapAt(c.at);
    EXPECT_EQ(handlerRuns, c.runs) << c.at.x << "," << c.at.y;
    guide->removeFromParent();
  }
}

TEST_F(GuideOverlayTest, WeakOverlayLetsTouchesThroughAndEndsTheGroupOnATapOutside) {
  auto& manager = GuideMarg::getInstance();
  // The tap outside ends the group of the manager's current position, so the position has to lie
  // in group 4, where the target is registered.
  manager.skipGuideOnGI(4, 2, false);
  manager.addGuide({.parent = parent, .target = button}, 4);
  int belowRuns = 0;
  auto below = vx::createButton({.normalFile = "res/selecthero/ensure_up.png",
                                 .endCallback = [&](engine::Touch&) { ++belowRuns; },
                                 .pos = Vec2{800, 400}});
  parent->addChild(below);
  auto guide = show({.target = button, .isMode = 0});

  vxtest::tapAt({300, 200});
  EXPECT_EQ(handlerRuns, 1) << "the target itself hears the tap";
  EXPECT_NE(guide->getParent(), nullptr);

  vxtest::tapAt({800, 400});
  EXPECT_EQ(belowRuns, 1) << "the widget under the tap reacts as well";
  EXPECT_EQ(manager.registration(4, 1), nullptr) << "the group was ended";

  // The first overlay would also hear the next tap outside and end the group, which would hide
  // what the second one does.
  guide->removeFromParent();
  auto quiet = show({.target = button, .isMode = 0, .LinerGuide = false});
  // The first half released this registration, so it is made again; it survives because LinerGuide
  // is false.
  manager.addGuide({.parent = parent, .target = button}, 4);
  vxtest::tapAt({800, 400});
  EXPECT_NE(manager.registration(4, 1), nullptr);
}

// The strong overlay keeps the touch from the button, so it has to switch the button's two looks
// itself: pressed while the finger is inside, normal once it leaves, and normal again after a
// cancel.
TEST_F(GuideOverlayTest, PressedLookFollowsTheTouchAndACancelRestoresIt) {
  show({.target = button, .isMode = 1});
  auto* normal = button->getStateNormal();
  auto* selected = button->getStateSelected();
  ASSERT_TRUE(normal && selected);

  events().touchBegan(1, {300, 200});
  EXPECT_TRUE(selected->isVisible());
  EXPECT_FALSE(normal->isVisible());
  events().touchMoved(1, {700, 500});
  EXPECT_TRUE(normal->isVisible());
  events().touchMoved(1, {300, 200});
  EXPECT_TRUE(selected->isVisible());
  events().touchCancelled(1, {300, 200});
  EXPECT_TRUE(normal->isVisible());
  EXPECT_FALSE(selected->isVisible());
  EXPECT_EQ(handlerRuns, 0) << "a cancelled touch runs nothing";
}

// Directions 1 to 4 turn the hand by 0, 180, -90 and 90 degrees, and an unlisted value such as 5
// leaves it at 0. The hand stays on the target's centre whichever way it points.
TEST_F(GuideOverlayTest, DirectionTurnsTheHand) {
  const std::pair<int, float> cases[] = {{1, 0}, {2, 180}, {3, -90}, {4, 90}, {5, 0}};
  for (auto [direction, rotation] : cases) {
    auto guide = show({.target = button, .isMode = 1, .direction = direction});
    EXPECT_EQ(guide->getHand()->getRotation(), rotation) << direction;
    EXPECT_EQ(guide->getHand()->getPosition(), (Vec2{300, 200})) << direction;
    guide->removeFromParent();
  }
}

// The bubble stands 190.5 to the side and 85 above or below the hand. It changes from right to
// left between x 300 and 316, and from above to below between y 104 and 105. At 105 the plain
// result would be 105 - 85 = 20, which is lifted to 80. A given offset with x 0 is ignored, while
// {10, 40} is added to the centre and changes the anchor.
TEST_F(GuideOverlayTest, BubbleSidesFollowTheRoomAroundTheHand) {
  struct Case {
    Vec2 centre;
    std::optional<Vec2> pos;
    Vec2 bubble;
    Vec2 anchor;
  } cases[] = {
      {{300, 300}, {}, {300 + 190.5f, 300 - 85}, {0.5f, 0.5f}},
      {{316, 300}, {}, {316 - 190.5f, 300 - 85}, {0.5f, 0.5f}},
      {{400, 104}, {}, {400 - 190.5f, 104 + 85}, {0.5f, 0.5f}},
      // Below the hand, lifted as far as the art below its board needs to stay on the screen.
      {{400, 105}, {}, {400 - 190.5f, 80}, {0.5f, 0.5f}},
      {{400, 300}, Vec2{0, 40}, {400 - 190.5f, 300 - 85}, {0.5f, 0.5f}},
      {{400, 300}, Vec2{10, 40}, {410, 340}, {0.5f, 0}},
  };
  for (const auto& c : cases) {
    button->setPosition(c.centre);
    auto guide = show({.target = button, .isMode = 1, .wordTips = "点这里", .pos = c.pos});
    EXPECT_EQ(guide->getWordDialog(), nullptr) << "the bubble follows the pieces";
    stepSeconds(0.25);
    ASSERT_NE(guide->getWordDialog(), nullptr);
    EXPECT_EQ(guide->getWordDialog()->getPosition(), c.bubble) << c.centre.x << "," << c.centre.y;
    EXPECT_EQ(guide->getWordDialog()->getAnchorPoint(), c.anchor);
    guide->removeFromParent();
  }
}

// Wherever the target stands, all the bubble draws (its art and its text) lies on the screen, and
// a bubble with room is not moved.
TEST_F(GuideOverlayTest, TheBubbleStaysOnTheScreen) {
  const engine::Size screen = engine::View::getInstance().getDesignSize();
  const engine::Rect onScreen{{0, 0}, screen};
  struct Case {
    const char* where;
    Vec2 centre;
    std::optional<Vec2> pos;
  } cases[] = {
      {"bottom edge", {400, 120}, {}},
      {"bottom left corner", {40, 40}, {}},
      {"right edge", {screen.width - 30, 300}, {}},
      {"top edge", {500, screen.height - 10}, {}},
      {"given offset past the top", {480, screen.height - 60}, Vec2{10, 40}},
  };
  for (const auto& c : cases) {
    button->setPosition(c.centre);
    auto guide = show({.target = button, .isMode = 1, .wordTips = "点击这里招募英雄", .pos = c.pos});
    stepSeconds(0.25);
    ASSERT_NE(guide->getWordDialog(), nullptr) << c.where;
    // Measures what the bubble and its children really draw, because the art and the text may
    // reach past the bubble's own box.
    const engine::Rect drawn = vxtest::drawnRect(*guide->getWordDialog());
    EXPECT_TRUE(vxtest::inside(drawn, onScreen))
        << c.where << ": from " << drawn.minX() << "," << drawn.minY() << " to " << drawn.maxX()
        << "," << drawn.maxY();
    guide->removeFromParent();
  }
  button->setPosition({400, 300});
  auto roomy = show({.target = button, .isMode = 1, .wordTips = "点击这里招募英雄"});
  stepSeconds(0.25);
  EXPECT_EQ(roomy->getWordDialog()->getPosition(), (Vec2{400 - 190.5f, 300 - 85}));
}

TEST_F(GuideOverlayTest, WordsReadingAsZeroShowNoBubbleAndPlayNoVoice) {
  // The case that plays a voice has to stay last: recorded effects are not cleared between the
  // cases, so any case after it would find the list filled. Sound 7 is given each time, so the
  // words alone decide whether it plays.
  const std::pair<const char*, bool> cases[] = {{"0", false}, {"", false}, {"快点", true}};
  for (auto [words, shown] : cases) {
    auto guide = show({.target = button, .isMode = 1, .wordTips = words, .sound = 7});
    stepSeconds(0.5);
    EXPECT_EQ(guide->getWordDialog() != nullptr, shown) << words;
    EXPECT_EQ(!effects().empty(), shown) << words;
    if (shown) {
      EXPECT_EQ(effects(), std::vector<std::string>{"res/sound/talk/7.mp3"});
      EXPECT_NE(vxtest::findByText(guide.get(), "快点"), nullptr);
    }
    guide->removeFromParent();
  }
}

TEST_F(GuideOverlayTest, DarkPiecesCoverAllButTheHole) {
  auto guide = show({.target = button, .isMode = 1});
  const float W = guide->getContentSize().width, H = guide->getContentSize().height;
  auto hole = guide->getHole()->getBoundingBox();
  // The hole is 160 by 160 around the centre (300, 200), larger than the button in height but
  // slightly narrower in width.
  EXPECT_EQ(hole, (engine::Rect{{220, 120}, {160, 160}}));
  // The pieces lie around the hole like a pinwheel: right, top, left and bottom, each running on
  // to a screen edge. They meet without overlapping, since an overlap of translucent pieces would
  // look darker.
  const engine::Rect expected[4] = {
      {{380, 120}, {W - 380, H - 120}},
      {{0, 280}, {380, H - 280}},
      {{0, 0}, {220, 280}},
      {{220, 0}, {W - 220, 120}},
  };
  for (int i = 1; i <= 4; ++i) {
    auto box = guide->getDarkPiece(i)->getBoundingBox();
    EXPECT_NEAR(box.minX(), expected[i - 1].minX(), 0.01) << i;
    EXPECT_NEAR(box.minY(), expected[i - 1].minY(), 0.01) << i;
    EXPECT_NEAR(box.maxX(), expected[i - 1].maxX(), 0.01) << i;
    EXPECT_NEAR(box.maxY(), expected[i - 1].maxY(), 0.01) << i;
  }
  guide->removeFromParent();

  // A hole that reaches past the right edge gets no right piece.
  button->setPosition(W - 40, 200);
  auto edge = show({.target = button, .isMode = 1});
  EXPECT_EQ(edge->getDarkPiece(1), nullptr);
  for (int i = 2; i <= 4; ++i) EXPECT_NE(edge->getDarkPiece(i), nullptr) << i;
}

TEST_F(GuideOverlayTest, LeavingTheSceneTakesThePiecesAndEnteringAgainLaysThem) {
  auto guide = show({.target = button, .isMode = 1});
  // The tap makes the counter nonzero, so the 0 read after leaving proves that it was cleared.
  vxtest::tapAt({300, 200});
  // The local pointer keeps the layer alive outside the tree, so the same object can be added
  // again below.
  guide->removeFromParent(false);
  EXPECT_EQ(guide->getDarkPiece(1), nullptr);
  EXPECT_EQ(guide->clickedTimes(), 0) << "leaving clears the tap counter";
  parent->addChild(guide, GuideMarg::kGuideZ);
  for (int i = 1; i <= 4; ++i) EXPECT_NE(guide->getDarkPiece(i), nullptr) << i;
  EXPECT_NE(guide->getHole(), nullptr);
}

// With delayRemoveTouch the completion waits while the overlay stops accepting taps at once, so a
// quick second tap cannot run the handler in between. At 0.45 seconds nothing has been reported,
// at 0.55 it has. Without a delay the callback runs inside doTouchedTarget.
TEST_F(GuideOverlayTest, DelayedCompletionEmptiesTheAreasAndHidesTheHand) {
  int completions = 0;
  auto guide = show({.target = button,
                     .isMode = 1,
                     .clickedCallBack = [&] { ++completions; },
                     .delayRemoveTouch = 0.5});
  guide->doTouchedTarget();
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(guide->getHand()->isVisible());
  vxtest::tapAt({300, 200});
  EXPECT_EQ(handlerRuns, 0) << "no tap counts as inside any more";
  stepSeconds(0.45);
  EXPECT_EQ(completions, 0);
  stepSeconds(0.1);
  EXPECT_EQ(completions, 1);

  auto now = show({.target = button, .isMode = 1, .clickedCallBack = [&] { ++completions; }});
  now->doTouchedTarget();
  EXPECT_EQ(completions, 2);
}

TEST_F(GuideOverlayTest, DelayedHandWaitsForItsPlace) {
  auto guide = show({.target = button, .isMode = 1, .delayHand = true, .wordTips = "这里"});
  EXPECT_FALSE(guide->getHand()->isVisible());
  EXPECT_EQ(guide->getHole(), nullptr);
  vxtest::tapAt({300, 200});
  EXPECT_EQ(handlerRuns, 0) << "a waiting overlay counts every tap as outside";

  // The given point is the lower left corner of the target, not its centre: (500, 300) puts the
  // hand at 500 + 85 = 585 and 300 + 38 = 338. The hole, the dark pieces and later the bubble
  // follow from there.
  guide->refreshHand({500, 300});
  EXPECT_TRUE(guide->getHand()->isVisible());
  EXPECT_EQ(guide->getTargetBox(), (engine::Rect{{500, 300}, {170, 76}}));
  EXPECT_EQ(guide->getHand()->getPosition(), (Vec2{585, 338}));
  ASSERT_NE(guide->getHole(), nullptr);
  EXPECT_NE(guide->getDarkPiece(1), nullptr);
  stepSeconds(0.25);
  EXPECT_NE(guide->getWordDialog(), nullptr);

  // A hand that was not waiting only reads the click sound again.
  auto placed = show({.target = button, .isMode = 1});
  placed->refreshHand({10, 10});
  EXPECT_EQ(placed->getTargetBox().origin, (Vec2{215, 162}));
  EXPECT_EQ(placed->getHand()->getPosition(), (Vec2{300, 200}));
  EXPECT_EQ(placed->getMusicFile(), "res/sound/click.mp3");
}

// An overlay made without parameters has no target, hand or pieces and serves only to block
// touches.
TEST_F(GuideOverlayTest, CoverSwallowsEveryTouchAndDrawsNothing) {
  auto cover = Guide::create();
  parent->addChild(cover, GuideMarg::kGuideZ);
  vxtest::tapAt({300, 200});
  EXPECT_EQ(handlerRuns, 0);
  EXPECT_TRUE(cover->getChildren().empty());
}

// The hand becomes a sibling of the widget, so it needs a parent to stand in. A widget outside any
// parent gets a null result, as the loose sprite shows.
TEST_F(GuideOverlayTest, FreeHandStandsOverTheWidgetInItsParent) {
  auto hand = Guide::addAHandToTarget(*button);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->getParent(), parent.get());
  EXPECT_EQ(hand->getLocalZOrder(), 1024);
  EXPECT_EQ(hand->getPosition(), (Vec2{300, 200}));
  auto loose = vx::createSprite();
  EXPECT_EQ(Guide::addAHandToTarget(*loose), nullptr);
}

}  // namespace

namespace {

TEST_F(GuideOverlayTest, OverlayRendersToAPng) {
  // Lies behind everything else in the scene, so the darkening and the hole have a coloured ground
  // to show against.
  auto backdrop = engine::LayerColor::create({40, 90, 60, 255}, 960, 640);
  scene().addChild(backdrop, -10);
  auto guide =
      show({.target = button, .isMode = 1, .direction = 2, .wordTips = "点击这里招募英雄"});
  // Gives the bubble time to appear before the picture is taken. The test checks only that a file
  // was written, not what it shows.
  stepSeconds(0.5);
  auto file = vxtest::saveOffscreenPng(scene(), guide->getContentSize(), "guide_overlay.png");
  EXPECT_FALSE(file.empty());
}

}  // namespace
