// The tutorial gives way to stories, reward pop-ups and battle results: a step asked for while one
// is up waits for its close, a step already shown is hidden (and takes no tap) until then, and
// the stories and pop-ups take their turns so that none is drawn over another one's reader and
// no tap reaches a story hidden under a pop-up.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/platform/Json.h"
#include "src/battle/StoryLayer.h"
#include "src/data/GameData.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideHold.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/pub/ShowReward.h"
#include "src/macro/Macro.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/TouchDriver.h"

namespace {

using engine::Vec2;
using engine::json::Value;

// One pointing step (group 4, step 1) with a bubble.
Value pointingStep() {
  return Value::array({{{"group", 4},
                        {"steps", 1},
                        {"trigger", 0},
                        {"condition", 0},
                        {"pic", 0},
                        {"stroyid", 0},
                        {"touch", 2},
                        {"characters", "点这里"},
                        {"sound", 0},
                        {"icon", 0},
                        {"final", 1},
                        {"func", 0},
                        {"parameter", 0}}});
}

class GuideHoldTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Two stories of two lines each.
    auto story = [](int id) {
      return Value{{"iplotid", id},
                   {"tips", "剧情"},
                   {"words1", "青璃|12|1|-30|1.5|idle|1|第一句。"},
                   {"words2", "青璃|12|1|-30|1.5|idle|1|第二句。"}};
    };
    gameData().setTable("StageStroyList", Value::array({story(41), story(42)}));
    gameData().analyseDataByPrimaryKey();
    guide().useSteps(GuideTriggerMap(pointingStep()));
    screen = addNode("screen");
    button = vx::createButton({.normalFile = "res/selecthero/ensure_up.png",
                               .endCallback =
                                   [this](engine::Touch&) {
                                     ++taps;
                                     guide().guideTouchEnd();
                                   },
                               .pos = Vec2{200, 560}});  // beside the pop-up's panel
    screen->addChild(button);
    guide().addGuide({.parent = screen, .target = button, .needNext = false}, 4);
    guide().skipGuideOnGI(4, 1, false);
  }
  void TearDown() override {
    EngineTest::TearDown();
    GameData::reset();
  }

  GuideMarg& guide() { return GuideMarg::getInstance(); }
  Guide* overlay() { return guide().getCurrentGuideLayer().first; }
  std::shared_ptr<StoryLayer> story(int id, int z = 10) {
    auto layer = StoryLayer::create({.storyId = std::to_string(id)});
    scene().addChild(layer, z);
    return layer;
  }
  static std::shared_ptr<ShowReward> rewards() {
    return ShowReward::create(Value::array({{{"rewardtype", 3}, {"num", 125}}}));
  }
  // The holders as the game opens them, each with the tap that closes it.
  struct Holder {
    const char* what;
    std::function<std::shared_ptr<engine::Node>(GuideHoldTest&)> open;
    std::function<void(GuideHoldTest&, engine::Node&)> close;
  };
  static std::vector<Holder> holders() {
    return {
        {"story", [](GuideHoldTest& t) { return t.story(41); },
         [](GuideHoldTest&, engine::Node& layer) {
           vxtest::tapAt({300, 300});
           if (layer.getParent()) vxtest::tapAt({300, 300});
         }},
        {"reward pop-up", [](GuideHoldTest&) { return rewards(); },
         [](GuideHoldTest&, engine::Node& layer) {
           vxtest::tap(*vxtest::findByName(&layer, ShowReward::kConfirmName));
         }},
        {"battle result",
         [](GuideHoldTest& t) {
           auto result = GameResultPVELayer::create({Value{{"fightResult", 1}, {"star", 3}}, {}, 1});
           t.scene().addChild(result, 100);
           return std::static_pointer_cast<engine::Node>(result);
         },
         [](GuideHoldTest&, engine::Node& layer) {
           vxtest::tap(*vxtest::findByName(&layer, GameResultLayer::kBackName));
         }},
    };
  }

  std::shared_ptr<engine::Node> screen;
  std::shared_ptr<VXPushButton> button;
  int taps = 0;
};

TEST_F(GuideHoldTest, AStepAskedForUnderAStoryAPopUpOrAResultWaitsForItsClose) {
  for (const auto& h : holders()) {
    SCOPED_TRACE(h.what);
    guide().releaseGuideLayer();
    guide().skipGuideOnGI(4, 1, false);
    auto layer = h.open(*this);
    stepFrames(2);
    guide().doNextGuide();
    EXPECT_EQ(overlay(), nullptr) << "a step over it";
    EXPECT_TRUE(guide().isWaitingForHold());
    EXPECT_EQ(guide().getGuideSteps(), (GuidePosition{4, 1})) << "the position waits as well";
    stepSeconds(0.3);
    h.close(*this, *layer);
    EXPECT_EQ(layer->getParent(), nullptr) << "closed by its tap";
    EXPECT_EQ(taps, 0) << "the tap on it reached the step's target";
    stepFrames(2);
    ASSERT_NE(overlay(), nullptr) << "the step once it is closed";
    EXPECT_TRUE(overlay()->isVisibleInTree());
    EXPECT_FALSE(guide().isWaitingForHold());
  }
}

TEST_F(GuideHoldTest, AShownStepHidesUnderAPopUpAndTakesNoTapUntilItCloses) {
  guide().doNextGuide();
  auto* step = overlay();
  ASSERT_NE(step, nullptr);
  stepSeconds(0.3);
  ASSERT_NE(step->getWordDialog(), nullptr);

  // The box's reward opens after its tap has shown the next step.
  auto pop = rewards();
  stepSeconds(0.3);  // popped in
  EXPECT_FALSE(step->isVisibleInTree()) << "the mask and the bubble over the pop-up";
  EXPECT_TRUE(pop->isVisibleInTree());
  auto shot = vxtest::saveScreenShot(scene(), "guide_hold_reward_over_step");
  EXPECT_TRUE(shot);
  // The close corner, where the bubble's text stood over it before.
  auto* close = vxtest::findByName(pop.get(), ShowReward::kCloseName);
  ASSERT_NE(close, nullptr);
  vxtest::tap(*button);
  EXPECT_EQ(taps, 0) << "a tap through the pop-up reached the hidden step's target";
  vxtest::tap(*close);
  EXPECT_EQ(pop->getParent(), nullptr);
  stepFrames(2);
  EXPECT_TRUE(step->isVisibleInTree()) << "the step comes back";
  EXPECT_EQ(overlay(), step);
  vxtest::tapAt({200, 560});
  EXPECT_EQ(taps, 1) << "and is tapped as before";
}

TEST_F(GuideHoldTest, StoriesAndPopUpsTakeTurnsAndATapReachesOnlyTheShownOne) {
  auto first = story(41);
  stepFrames(2);
  // A pop-up opened while the player reads a story waits for it.
  auto pop = rewards();
  stepFrames(2);
  EXPECT_TRUE(first->isVisibleInTree());
  EXPECT_FALSE(pop->isVisibleInTree());
  vxtest::tapAt({300, 300});
  vxtest::tapAt({300, 300});
  EXPECT_EQ(first->getParent(), nullptr) << "two lines, two taps";
  EXPECT_TRUE(pop->isVisibleInTree()) << "its turn";
  stepSeconds(0.3);

  // A story opened under the pop-up waits hidden, its lines paused.
  auto second = story(42);
  stepSeconds(StoryLayer::kLineTime + 1);
  EXPECT_FALSE(second->isVisibleInTree());
  EXPECT_EQ(second->shownLine(), 0u);
  // The pop-up's close corner: the story behind it hears nothing.
  vxtest::tap(*vxtest::findByName(pop.get(), ShowReward::kCloseName));
  EXPECT_EQ(pop->getParent(), nullptr);
  EXPECT_EQ(second->shownLine(), 0u) << "the tap advanced the story under the pop-up";
  EXPECT_TRUE(second->isVisibleInTree());
  EXPECT_NE(second->getParent(), nullptr);
  vxtest::tapAt({300, 300});
  EXPECT_EQ(second->shownLine(), 1u);
}

}  // namespace
