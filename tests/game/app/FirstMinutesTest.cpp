// A new player's first minutes against the loopback game server: the login of a player without
// heroes leads to the starter hero pick; the granted hero is stored with its skill levels, the
// main city comes back in tutorial mode with the chapter map over it, the map points at the
// first stage, the client fights that stage to its end, the validation stores its progress, and
// the map tells the stage's win story once; back in the city, the first chapter's pointer leads
// to the map again. Every file asked for on the way is shipped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/battle/Animal.h"
#include "src/battle/BattleLayer.h"
#include "src/battle/StoryLayer.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/CopiesData.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableHeroSkill.h"
#include "src/init/GlobalValues.h"
#include "src/layer/exchange_layer/ExGetNewHeroLayer.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/guide_layer/GuideSelectHeroLayer.h"
#include "src/layer/login_layer/LoadingLayer.h"
#include "src/layer/login_layer/LoginLayer.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/layer/stageChapterLayer/StageLayer.h"
#include "src/manager/LayerManager.h"
#include "devserver/GameLoopReplies.h"
#include "tests/game/app/GameLoopFixture.h"
#include "tests/game/battle/CastLog.h"
#include "tests/support/GalleryPng.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/ShippedAssets.h"

namespace vxtest {
namespace {

using engine::json::Value;

// The story the first stage tells in this run's table (the shipped first stage tells none).
constexpr int kFirstMinutesStory = 7;

StageChapterLayer* firstMinutesMap() {
  for (auto* layout : LayerManager::topModuleLayouts()) {
    if (auto* map = dynamic_cast<StageChapterLayer*>(layout)) return map;
  }
  return nullptr;
}

std::size_t firstMinutesStories(engine::Node* map) {
  std::size_t n = 0;
  for (auto* node : findAllByName(map, "winStory")) n += dynamic_cast<StoryLayer*>(node) ? 1 : 0;
  return n;
}

class FirstMinutes : public GameLoopFixture {
 protected:
  void SetUp() override {
    GameLoopFixture::SetUp();
    GuideMarg::getInstance().useSteps(GuideTriggerMap::fromGameData());
    GuideMarg::linkPlayerRecord();
    Value stages = gameData().getDataFromCSV("StageInfoList");
    ASSERT_TRUE(stages.is_array());
    stages[0]["winstoryID"] = kFirstMinutesStory;
    gameData().setTable("StageInfoList", stages);
    using namespace gameloop;
    server.answer(kLoginPath, {.body = kLoginReply});
    server.answer(kStarterPickPath, {.body = kStarterPickReply});
    server.answer(kGuideSavePath, {.body = kGuideSaveReply});
    server.answer(kStageStartPath, {.body = kStageStartReply});
    server.answer(kValidationPath, {.body = kStageWonReply});
  }
  void TearDown() override {
    gameUser().links().triggerGuide = nullptr;
    gameUser().links().handleSpecial = nullptr;
    GameLoopFixture::TearDown();
  }
};

// After the login the new player's lead-in is a black screen with its one line: no loading tip
// stands under it while the line fades in and out, and beside the line, at its full opacity,
// the screen is black.
TEST_F(FirstMinutes, TheLeadInShowsOnlyItsLineOnItsBlackScreen) {
  const int chosen = std::exchange(EsotericaIndex, 2);  // as the start-up draws it
  ASSERT_FALSE(LoadingLayer::chosenTip().empty());
  LoginLayer::showOnNewScene({.server = server.baseUrl(), .token = "tok"});
  tap(*findByName("loginButton"));
  ASSERT_TRUE(stepUntil([] { return findOnScreenByText("请选择一位前往的英雄") != nullptr; }));
  double now = 0;
  for (double at : {0.1, 1.6, 4.0, 5.5}) {  // seconds into the lead-in
    stepSeconds(at - now);
    now = at;
    EXPECT_EQ(findOnScreenByName("loadingTip"), nullptr) << at << " s: a loading tip";
    EXPECT_EQ(findOnScreenByText(LoadingLayer::chosenTip()), nullptr) << at << " s";
    if (at != 4.0) continue;
    auto* line = findOnScreenByText("请选择一位前往的英雄");
    ASSERT_NE(line, nullptr);
    EXPECT_GE(line->getDisplayedOpacity(), 240);
    auto shot = saveScreenShot(scene(), "first_minutes_lead_in");
    ASSERT_TRUE(shot);
    const engine::Rect lineBox = worldRect(*line);
    std::size_t lit = 0;
    for (float y = 4; y < winHeight; y += 8) {
      if (y >= lineBox.minY() && y <= lineBox.maxY()) continue;
      for (float x = 4; x < winWidth; x += 8) {
        auto p = shot->pixel(x, y);
        if (p && (p->r > 16 || p->g > 16 || p->b > 16)) ++lit;
      }
    }
    EXPECT_EQ(lit, 0u) << "something drawn beside the lead-in's line";
  }
  EsotericaIndex = chosen;
}

TEST_F(FirstMinutes, NewPlayerFromLoginToFirstStageStory) {
  LoginLayer::showOnNewScene({.server = server.baseUrl(), .token = "tok"});
  tap(*findByName("loginButton"));
  ASSERT_TRUE(stepUntil([] { return findOnScreenByText("请选择一位前往的英雄") != nullptr; }));
  EXPECT_EQ(LayerManager::getBaseLayer(), nullptr) << "no city before the starter hero";
  EXPECT_EQ(GuideMarg::getInstance().getGuideSteps(), (GuidePosition{0, 1}));

  // The lead-in text, then the claw: the player takes the middle hero.
  GuideSelectHeroLayer* pick = nullptr;
  ASSERT_TRUE(stepUntil([&] {
    pick = childOf<GuideSelectHeroLayer>(&scene());
    return pick != nullptr;
  }));
  stepSeconds(GuideSelectHeroLayer::kClickableAt + 0.1);
  tap(*pick->getEnsureButton());
  ASSERT_TRUE(stepUntil([&] { return server.requestCount(gameloop::kStarterPickPath) == 1; }));
  for (const auto& r : server.requests()) {
    if (r.path != gameloop::kStarterPickPath) continue;
    auto petId = r.params.find("petId");
    ASSERT_NE(petId, r.params.end());
    EXPECT_EQ(petId->second, "37") << "the middle hero, under the claw";
  }

  // The new-hero show presents the granted hero; the player closes it.
  engine::Node* shown = nullptr;
  ASSERT_TRUE(stepUntil([&] {
    shown = pick->getChildByName(ExGetNewHeroLayer::kName);
    return shown != nullptr;
  }));
  stepSeconds(0.5);
  tap(*vxtest::findByName(shown, "okBtn"));

  // The granted hero is the player's; the city is back in tutorial mode, the map over it.
  ASSERT_TRUE(stepUntil([] { return dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer()); }));
  EXPECT_TRUE(dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer())->isGuideMark());
  ASSERT_EQ(DBTableHero::getData(1001).size(), 1u);
  EXPECT_EQ(DBTableHero::getDataByID(37)["heroid"], 37);
  stepSeconds(1);
  auto* map = firstMinutesMap();
  ASSERT_NE(map, nullptr);

  // The map points at the first stage; the player taps what it points at.
  auto* cell = map->pageStrip()->cellAtIndex(map->currentPage());
  ASSERT_NE(cell, nullptr);
  auto* first = vxtest::findByName(cell, "stage_1");
  ASSERT_NE(first, nullptr);
  Guide* pointer = nullptr;
  for (const auto& c : map->getChildren()) {
    if (auto* g = dynamic_cast<Guide*>(c.get()); g && c->getLocalZOrder() == GuideMarg::kChapter1Z)
      pointer = g;
  }
  ASSERT_NE(pointer, nullptr) << "a pointer over the first stage";
  EXPECT_EQ(pointer->getCurrentElement(), first);
  tap(*first);
  stepFrames(2);
  auto* pop = topLayout<StageLayer>();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->params().data["instancingid"], 1);
  EXPECT_EQ(gameUser().getFightingBlockStatu(), -1);

  // The stage's line-up with the one hero the player owns, and the fight.
  tap(*vxtest::findByName(pop, "stageFight"));
  stepSeconds(1);
  auto* lineup = topLayout<SelectHeroNewLayer>();
  ASSERT_NE(lineup, nullptr);
  auto* heroCell = lineup->tableView()->cellAtIndex(0);
  ASSERT_NE(heroCell, nullptr);
  if (lineup->_Spine_List.empty()) tap(*vxtest::findByName(heroCell, "portrait"));
  stepSeconds(0.5);
  ASSERT_EQ(lineup->_Spine_List.size(), 1u);
  auto* root = lineup->getParent();
  ASSERT_NE(root, nullptr);
  tap(*lineup->startButton());
  ASSERT_TRUE(stepUntil([&] { return childOf<BattleLayer>(root) != nullptr; }));
  ASSERT_EQ(childOf<BattleLayer>(root)->leftAnimals().size(), 1u);
  // The pick's skill levels are the starter's: its three skills learned, so it keeps its whole
  // attack process "#01231023", casts each of them and wins the stage with HP to spare.
  EXPECT_EQ(DBTableHeroSkill::getData(1001, Value{{"heroid", 37}})["skillid3lv"], 1);
  std::weak_ptr<Animal> starter = childOf<BattleLayer>(root)->leftAnimals()[0];
  double starterHp = 0;
  CastLog casts;
  casts.watch(*childOf<BattleLayer>(root));
  EXPECT_EQ(casts.processes[37], "01231023");
  ASSERT_TRUE(stepUntil(
      [&] {
        casts.step();
        if (auto unit = starter.lock()) starterHp = unit->getHpNow() / unit->getHpTotal();
        return server.requestCount(gameloop::kValidationPath) > 0;
      },
      60 * 400));
  for (char skill : {'1', '2', '3'}) EXPECT_TRUE(casts.casted(37, skill)) << casts.summary();
  EXPECT_GT(starterHp, 0.4);
  for (const auto& r : server.requests()) {
    if (r.path != gameloop::kValidationPath) continue;
    auto sent = r.params.find("battleResult");
    ASSERT_NE(sent, r.params.end());
    auto record = engine::json::parse(sent->second);
    ASSERT_TRUE(record);
    EXPECT_EQ(engine::json::getInt(*record, "instancingid"), 1);
    EXPECT_EQ(engine::json::getInt(*record, "result"), 1);
  }

  // The validation's progress, the result screen, and back to the map: the story, once.
  settle();
  EXPECT_EQ(CopiesData::GetNormalStar(1), 2);
  EXPECT_EQ(gameUser().getInstancingId(), 1);
  EXPECT_EQ(gameUser().getFightingBlockStatu(), 1);
  stepSeconds(2.1);
  auto* result = dynamic_cast<GameResultLayer*>(vxtest::findByName(root, GameResultLayer::kName));
  ASSERT_NE(result, nullptr);
  tap(*vxtest::findByName(result, GameResultLayer::kBackName));
  stepSeconds(0.2);
  map = firstMinutesMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(map->isRunning());
  // The stage pop-up stands over the map until the player closes it; then the story shows (it
  // does not tell its lines under the pop-up).
  if (auto* stagePop = topLayout<StageLayer>()) {
    EXPECT_EQ(firstMinutesStories(map), 0u) << "a story told on the hidden map";
    tap(*vxtest::findByName(stagePop, "popClose"));
    stepSeconds(0.5);
  }
  EXPECT_EQ(firstMinutesStories(map), 1u);
  EXPECT_EQ(gameUser().field("_storyDisplayedID"), 1);
  EXPECT_EQ(topLayout<StageChapterLayer>(), map);
  EXPECT_TRUE(map->isVisible());
  EXPECT_FALSE(saveOffscreenPng(scene(), kDesignSize, "first_minutes_story.png").empty());

  // The map entered again tells it no more.
  auto keep = map->shared_from_this();
  auto* parent = map->getParent();
  parent->removeChild(map, false);
  for (auto* story : findAllByName(map, "winStory")) story->removeFromParent();
  parent->addChild(keep);
  stepSeconds(0.2);
  EXPECT_EQ(firstMinutesStories(map), 0u);

  // The map, redrawn after the win, points at the next stage; the player follows it, then
  // closes the stage's pop-up.
  cell = map->pageStrip()->cellAtIndex(map->currentPage());
  ASSERT_NE(cell, nullptr);
  auto* second = vxtest::findByName(cell, "stage_2");
  ASSERT_NE(second, nullptr);
  Guide* next = nullptr;
  for (const auto& c : map->getChildren()) {
    if (auto* g = dynamic_cast<Guide*>(c.get()); g && c->getLocalZOrder() == GuideMarg::kChapter1Z)
      next = g;
  }
  ASSERT_NE(next, nullptr) << "a pointer over the next stage";
  EXPECT_EQ(next->getCurrentElement(), second);
  tap(*second);
  stepFrames(2);
  auto* secondPop = topLayout<StageLayer>();
  ASSERT_NE(secondPop, nullptr);
  EXPECT_EQ(secondPop->params().data["instancingid"], 2);
  tap(*vxtest::findByName(secondPop, "popClose"));
  stepSeconds(0.5);

  // Back in the city, still in the first chapter: a strong pointer on the adventure button
  // takes the player's taps until the button is tapped, which opens the map again.
  tap(*vxtest::findByName(map, "topBarBackBtn"));
  stepSeconds(0.5);
  EXPECT_EQ(firstMinutesMap(), nullptr);
  auto* city = dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer());
  ASSERT_NE(city, nullptr);
  auto* hud = city->getMenuLayer();
  ASSERT_NE(hud, nullptr);
  Guide* cityPointer = nullptr;
  for (const auto& child : hud->getChildren()) {
    auto* g = dynamic_cast<Guide*>(child.get());
    if (g && g->getLocalZOrder() == GuideMarg::kChapter1Z) cityPointer = g;
  }
  ASSERT_NE(cityPointer, nullptr) << "the first-chapter pointer on the head-up display";
  auto* adventure = hud->getButton("menu_experice");
  ASSERT_NE(adventure, nullptr);
  EXPECT_EQ(cityPointer->getCurrentElement(), adventure);
  tap(*hud->getButton("menu_hero"));
  stepSeconds(0.2);
  EXPECT_EQ(LayerManager::topModuleLayouts().size(), 1u) << "nothing but the city opened";
  tap(*adventure);
  stepSeconds(0.5);
  EXPECT_NE(firstMinutesMap(), nullptr);
  // Every file the new player's city, pick, map, line-up and first battle asked for is shipped.
  EXPECT_EQ(unshippedAssets(), "");
}

}  // namespace
}  // namespace vxtest

