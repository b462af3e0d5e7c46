// A headless run of the tutorial: the login record and a stage clear drive a scripted screen
// through the real login screen, the screen stack and the loopback game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/login_layer/LoginLayer.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/macro/Macro.h"
#include "src/manager/LayerManager.h"
#include "tests/game/network/NetworkTestBase.h"
#include "tests/support/TableCheck.h"
#include "tests/support/TouchDriver.h"

namespace {

using engine::json::Value;

class GuideRunTest : public vxtest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    gameData().firstInit(vxtest::staticDataDir());
    GuideMarg::getInstance().useSteps(GuideTriggerMap::fromGameData());
    GuideMarg::linkPlayerRecord();
    GuideMarg::getInstance().links().gotoMaincity = [this] { ++cityReturns; };
    server.answer("/game/updateGuide", {});
  }
  void TearDown() override {
    gameUser().links().triggerGuide = nullptr;
    gameUser().links().handleSpecial = nullptr;
    GameData::reset();
    NetworkTest::TearDown();
  }

  void login(const std::string& record) {
    server.answer("/game/newLogin", {.body = record});
    LoginLayer::showOnNewScene({.server = server.baseUrl(), .token = "tok"});
    tap(*findByName("loginButton"));
    ASSERT_TRUE(
        stepUntil([] { return dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer()); }));
  }

  std::vector<std::string> savedGuides() {
    settle();
    std::vector<std::string> out;
    for (const auto& r : server.requests()) {
      if (r.path == "/game/updateGuide") out.push_back(r.params.find("guides")->second);
    }
    std::sort(out.begin(), out.end());  // independent requests: any order
    return out;
  }

  int cityReturns = 0;
};

TEST_F(GuideRunTest, StageClearShowsTheStepOverItsTargetAndSavesThePosition) {
  login(
      R"({"result":0,"id":1001,"name":"玩家","uuid":"u-1","level":1,"instancingid":5,"guide":""})");
  auto& guide = GuideMarg::getInstance();
  EXPECT_EQ(guide.getGuideSteps(), (GuidePosition{0, 1})) << "no group starts at stage 5";
  EXPECT_EQ(gameUser().getGuideID(), (Value{{"group", 0}, {"index", 1}}));
  EXPECT_TRUE(savedGuides().empty()) << "nothing is saved at login";

  // A cleared stage 6 starts group 1.
  gameUser().setInstancingId(6);
  EXPECT_EQ(guide.getGuideSteps(), (GuidePosition{1, 1}));

  // A scripted page with steps 1:1 (a back button) and 1:3 (a draw button that saves).
  auto page = engine::Node::create();
  page->setContentSize({960, 640});
  int backTaps = 0, drawTaps = 0;
  auto guided = [&](int& taps, engine::Vec2 pos) {
    return vx::createButton({.normalFile = "res/selecthero/ensure_up.png",
                             .endCallback =
                                 [&](engine::Touch&) {
                                   guide.guideTouchEnd();
                                   ++taps;
                                 },
                             .pos = pos});
  };
  auto back = guided(backTaps, {100, 560});
  auto draw = guided(drawTaps, {480, 200});
  page->addChild(back);
  page->addChild(draw);
  LayerManager::addLayout(page);
  guide.addGuide({.parent = page, .target = back, .needNext = false}, 1);
  guide.addGuide(
      {.parent = page, .target = draw, .index = 3, .needNext = false, .updateServer = true}, 1);
  guide.doNextGuide();

  auto* shown = page->getChildByName("_guideLayer");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getLocalZOrder(), 128);
  auto* overlay = dynamic_cast<Guide*>(shown);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->getCurrentElement(), back.get());
  EXPECT_EQ(overlay->getHand()->getPosition(), (engine::Vec2{100, 560})) << "over its target";
  stepSeconds(0.25);  // the bubble follows the darkness
  EXPECT_NE(vxtest::findByText(shown, "主公，藏宝阁已经开放了，先回主城看看吧！"), nullptr)
      << "the row's bubble";

  vxtest::tapAt({480, 200});  // outside the target: swallowed
  EXPECT_EQ(drawTaps, 0);
  tap(*back);
  tap(*back);
  EXPECT_EQ(backTaps, 1) << "the handler runs once";
  EXPECT_EQ(cityReturns, 1) << "row 1:1 returns to the city";
  EXPECT_EQ(guide.getGuideSteps(), (GuidePosition{1, 2}));

  // Step 3 comes next on this page; its registration saves the position after it.
  guide.skipGuideOnGI(1, 3, false);
  guide.doNextGuide();
  tap(*draw);
  EXPECT_EQ(drawTaps, 1);
  EXPECT_EQ(savedGuides(), (std::vector<std::string>{R"({"group":1,"index":1,"version":1})",
                                                     R"({"group":1,"index":4,"version":1})"}));

  // The same stage set again starts nothing; the return to the login screen empties the guide.
  gameUser().setInstancingId(6);
  EXPECT_EQ(guide.getGuideSteps(), (GuidePosition{1, 4}));
  LayerManager::backToLoginLayer();
  EXPECT_EQ(guide.getGuideSteps(), (GuidePosition{0, 1}));
  EXPECT_EQ(guide.registration(1, 3), nullptr);
}

TEST_F(GuideRunTest, SavedPositionResumesAtLogin) {
  login(R"({"result":0,"id":1001,"uuid":"u-1","level":1,"instancingid":7,)"
        R"("guide":{"group":1,"index":4,"version":1}})");
  // The saved 1:4 resumes at 1:6, which the city shows at once on the menu's adventure button.
  auto& guide = GuideMarg::getInstance();
  EXPECT_EQ(guide.getLastShownSteps(), (GuidePosition{1, 6}));
  EXPECT_EQ(guide.getGuideSteps(), (GuidePosition{1, 7}));
  auto* city = dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer());
  auto* shown = guide.getCurrentGuideLayer().first;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getParent(), city->getMenuLayer());
}

}  // namespace
