// The new player of the developer server through the first two chapters, as a person plays it
// by taps: the box points 1-9 and 2-9 (the balances after 1-9 are the reward pop-up's figures),
// the stages between, and the tutorial's steps wherever they point: each group the tutorial
// starts is followed to its last step, no guided tap opens a screen that is not built, and no
// step shows its mask over a story, a reward pop-up or a result.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "devserver/GameLoopReplies.h"
#include "devserver/HeroReplies.h"
#include "devserver/RecruitReplies.h"
#include "devserver/StandIn.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "src/battle/BattleLayer.h"
#include "src/battle/BattleResult.h"
#include "src/battle/StoryLayer.h"
#include "src/data/AwardIdList.h"
#include "src/data/GameUser.h"
#include "src/data/GuideTriggerMap.h"
#include "src/data/PropertyId.h"
#include "src/data/TableRows.h"
#include "src/db/CopiesData.h"
#include "src/db/DBTableEquipment.h"
#include "src/db/DBTableItem.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/VXTableView.h"
#include "src/init/GameConstants.h"
#include "src/layer/exchange_layer/ExGetNewHeroLayer.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/guide_layer/GuideSelectHeroLayer.h"
#include "src/layer/herolayer/HeroFunctionPanel.h"
#include "src/layer/herolayer/HeroInfoLayer.h"
#include "src/layer/login_layer/LoginLayer.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/layer/pub/ShowReward.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/layer/stageChapterLayer/ChapterClaims.h"
#include "src/layer/stageChapterLayer/StageBoxPopLayer.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/layer/stageChapterLayer/StageLayer.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpSession.h"
#include "tests/game/app/ClientShows.h"
#include "tests/game/app/StandInFixture.h"
#include "tests/game/app/TutorialRoad.h"
#include "tests/support/LoopbackSocketServer.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;

class NewPlayerStory : public StandInFixture<returning::Player::New> {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    // The server's clock runs as real time does, and jumps where the player comes back later.
    standIn.setClock(
        [this] { return devserver::returning::PlayerState::Clock::now() + away_.load(); });
    GuideMarg::getInstance().useSteps(GuideTriggerMap::fromGameData());
    GuideMarg::linkPlayerRecord();
    MainCitylayer::linkTutorialHome();
  }
  void TearDown() override {
    road.end();
    GuideMarg::getInstance().links().gotoMaincity = nullptr;
    gameUser().links().triggerGuide = nullptr;
    gameUser().links().handleSpecial = nullptr;
    StandInFixture::TearDown();
  }
  StageChapterLayer* map() { return topLayout<StageChapterLayer>(); }
  void noteTheTutorial() override { road.note(); }
  // The time the player stayed away, which the server's clock has run on by.
  std::atomic<devserver::returning::PlayerState::Clock::duration> away_{};
  TutorialRoad road;

  // Stories told, new heroes shown and tutorial steps shown, followed as the player does: a story
  // or a new hero is tapped on, a step's target tapped; a step that stays where it is after its
  // target's tap is left (the player goes on elsewhere). True when anything was followed.
  bool followWhatShows() {
    bool any = false;
    GuidePosition tapped{-1, -1};
    for (int i = 0; i < 16; ++i) {
      road.note();
      // A story the map tells (the win story, the stage-10 bonus's story 41): the player reads it
      // through; a step waits behind it. A story waiting hidden behind a pop-up is not read yet.
      engine::Node* told = nullptr;
      for (const char* name : {"winStory", "bonusStory"}) {
        auto* story = findByName(name);
        if (!told && story && story->isVisibleInTree()) told = story;
      }
      if (told) {
        press(told);
        any = true;
        continue;
      }
      // A new hero shown (the tutorial's free draw): the player looks and taps its OK.
      if (auto* hero = findByName(ExGetNewHeroLayer::kName)) {
        stepSeconds(0.5);
        press(vxtest::findByName(hero, "okBtn"));
        any = true;
        continue;
      }
      auto [step, story] = GuideMarg::getInstance().getCurrentGuideLayer();
      if (story) {
        press(story);
        any = true;
        continue;
      }
      if (auto* pop = findByName(ShowReward::kName)) {
        // A reward pop-up the map opened: the player closes it.
        press(vxtest::findByName(pop, ShowReward::kConfirmName));
        any = true;
        continue;
      }
      if (!step || !step->getCurrentElement()) return any;
      if (auto* pop = topLayout<StageLayer>()) {
        // The stage pop-up the result went back to hides the map the step stands on: the player
        // closes it first.
        press(vxtest::findByName(pop, "popClose"));
        any = true;
        continue;
      }
      const GuidePosition at = GuideMarg::getInstance().getGuideSteps();
      if (at == tapped) {
        std::printf("story: tutorial step %d:%d stays on %s\n", at.group, at.index,
                    step->getCurrentElement()->getName().c_str());
        return any;
      }
      tapped = at;
      const GuidePosition shown = GuideMarg::getInstance().getLastShownSteps();
      std::string layouts;
      for (auto* l : LayerManager::topModuleLayouts()) layouts += " " + l->getName();
      std::printf("story: tutorial step %d:%d on %s over%s\n", shown.group, shown.index,
                  step->getCurrentElement()->getName().c_str(), layouts.c_str());
      press(step->getCurrentElement());
      saveScreenShot(scene(), "new_player_after_step_" + std::to_string(shown.group) + "_" +
                                  std::to_string(shown.index));
      if (shown == GuidePosition{7, 4}) expectTheAdvanceFigures();
      any = true;
    }
    return any;
  }
  // The advance group ends on the tab that shows what the next advance gives and asks, under
  // its bubble on how much an advance raises the hero's attributes.
  void expectTheAdvanceFigures() {
    auto* details = topLayout<HeroInfoLayer>();
    ASSERT_NE(details, nullptr);
    auto* panel = details->currentFunctionLayer();
    ASSERT_NE(panel, nullptr);
    for (const char* figure : {"进阶等级: 1", "进阶消耗"}) {
      EXPECT_NE(vxtest::findByText(panel, figure), nullptr) << figure;
    }
  }
  // The map over whatever the tutorial left: the city's adventure button when it is not shown.
  StageChapterLayer* toTheMap() {
    followWhatShows();
    for (int round = 0; round < 6 && !map(); ++round) {
      followWhatShows();
      // A screen a step opened where the tutorial shows no more: the player goes back.
      if (LayerManager::moduleCount() > 1 && !map()) {
        auto layouts = LayerManager::topModuleLayouts();
        std::printf("story: back from %s\n", layouts.back()->getName().c_str());
        if (auto* back = backButtonOf(layouts.back())) press(back);
      }
      if (auto* pop = topLayout<StageLayer>()) press(vxtest::findByName(pop, "popClose"));
      auto* city = dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer());
      if (!map() && city && city->getMenuLayer() && LayerManager::topModuleLayouts().size() == 1)
        press(city->getMenuLayer()->getButton("menu_experice"));
    }
    return map();
  }
  // The map's normal stages on the page of stage `id` (nine to a chapter).
  void toThePageOf(int id) {
    auto* m = map();
    if (m->shownKind() != ChapterType::Normal) {
      // The elite steps left the map on the elite stages: the player turns back to the normal.
      press(m->getChildByName("normalBtn"));
      stepSeconds(1);
    }
    while (m->currentPage() < (id - 1) / 9 && m->getChildByName("rightArrow")) {
      press(m->getChildByName("rightArrow"));
    }
  }
  engine::Node* point(int id) { return pointOn(map(), id); }
  // Fights stage `id` from the map with every hero owned (five at most); true when won.
  bool fight(int id) {
    auto* m = toTheMap();
    if (!m) {
      ADD_FAILURE() << "no map for stage " << id;
      return false;
    }
    const double cleared = gameUser().getInstancingId();
    toThePageOf(id);
    auto* lineup = openTheLineup(point(id), id);
    if (!lineup) return false;
    followWhatShows();
    long owned = 0;  // the list's heroes, at most a team
    while (owned < 5) {
      auto* cell = lineup->tableView()->cellAtIndex(owned);
      if (!cell || !vxtest::findByName(cell, "portrait")) break;
      ++owned;
    }
    for (long i = 0; i < owned && lineup->_Spine_List.size() < std::size_t(owned); ++i) {
      auto* cell = lineup->tableView()->cellAtIndex(i);
      if (auto* portrait = vxtest::findByName(cell, "portrait")) {
        const auto placed = lineup->_Spine_List.size();
        tap(*portrait);
        stepSeconds(0.5);
        // It was placed: the tap took it off; tap until it stands again.
        for (int again = 0; again < 3 && lineup->_Spine_List.size() < placed; ++again) {
          tap(*portrait);
          stepSeconds(0.5);
        }
      }
    }
    const auto fighters = fightFromTheLineup(*lineup, id);
    if (!fighters) return false;
    const bool won = gameUser().getFightingBlockStatu() == 1;
    if (won) {
      EXPECT_GE(gameUser().getInstancingId(), std::max<double>(cleared, id));
    }
    std::printf("story: stage %d with %zu heroes (player level %d): %s\n", id, *fighters,
                static_cast<int>(gameUser().getLevel()), won ? "won" : "lost");
    return won;
  }

  // Stage `id` fought until won, each loss after one more win of the stage before it (which
  // pays the levels); true when won.
  bool winStage(int id) {
    bool won = fight(id);
    for (int replay = 0; !won && replay < 3 && !HasFatalFailure(); ++replay) {
      if (id > 1) fight(id - 1);
      won = fight(id);
    }
    return won;
  }
  // From the login screen: the login, the starter under the claw and its hero shown, the city.
  void logInAndPickTheStarter() {
    LoginLayer::showOnNewScene({.server = server.baseUrl(), .token = "dev"});
    tap(*findByName("loginButton"));
    GuideSelectHeroLayer* pick = nullptr;
    ASSERT_TRUE(until([&] {
      pick = childOf<GuideSelectHeroLayer>(&scene());
      return pick != nullptr;
    }));
    stepSeconds(GuideSelectHeroLayer::kClickableAt + 0.1);
    press(pick->getEnsureButton());
    engine::Node* shown = nullptr;
    ASSERT_TRUE(until([&] {
      shown = pick->getChildByName(ExGetNewHeroLayer::kName);
      return shown != nullptr;
    }));
    stepSeconds(0.5);
    press(vxtest::findByName(shown, "okBtn"));
    ASSERT_TRUE(until([] { return dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer()); }));
    stepSeconds(1);
    ASSERT_TRUE(standIn.player().owns(37)) << "the starter under the claw";
  }
  // The client closed and started again: the login screen, the login, the city.
  void logInAgain() {
    LayerManager::backToLoginLayer();
    stepFrames(2);
    ASSERT_EQ(LayerManager::getBaseLayer(), nullptr);
    LoginLayer::showOnNewScene({.server = server.baseUrl(), .token = "dev"});
    tap(*findByName("loginButton"));
    ASSERT_TRUE(until([] { return dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer()); }));
    stepSeconds(2);
  }

  // From the stage before it cleared, on the map or the city: the box point `id` (1-9, 2-9)
  // pays what its pop-up shows and opens the next chapter.
  void settleTheBox(int id) {
    auto* m = toTheMap();
    ASSERT_NE(m, nullptr);
    toThePageOf(id);
    ASSERT_EQ(m->targetStage(), id);
    press(point(id));
    followWhatShows();
    auto* box = topLayout<StageBoxPopLayer>();
    ASSERT_NE(box, nullptr);
    auto* settle = vxtest::findByName(box, StageBoxPopLayer::kSettleName);
    ASSERT_NE(settle, nullptr);
    const RewardList shown = chapterClaims::boxStageRewards(box->params().data);
    struct Held {
      RewardEntry reward;
      long long before;
    };
    auto held = [](const RewardEntry& r) -> long long {
      if (r.rewardtype == 3) return static_cast<long long>(gameUser().getIngot());
      long long count = 0;
      for (const auto& stack : table_rows::asList(
               DBTableItem::getData(gameUser().getUserId(), Value{{"itemid", r.id}})))
        count += json::getInt(stack, "count");
      return count;
    };
    std::vector<Held> before;
    for (const auto& r : shown) before.push_back({r, held(r)});
    press(settle);
    road.note();
    auto* pop = dynamic_cast<ShowReward*>(findByName(ShowReward::kName));
    ASSERT_NE(pop, nullptr) << "the reward pop-up";
    EXPECT_EQ(pop->rewardCount(), shown.size());
    for (const auto& b : before) {
      EXPECT_EQ(held(b.reward), b.before + static_cast<long long>(b.reward.num))
          << "type " << b.reward.rewardtype << " id " << b.reward.id;
    }
    EXPECT_EQ(standIn.player().balance(403), static_cast<long long>(gameUser().getIngot()))
        << "the server's balance is the client's";
    press(vxtest::findByName(pop, ShowReward::kConfirmName));
    EXPECT_EQ(gameUser().getInstancingId(), id);
    if (auto* pass = map() ? map()->getChildByName("chapterPassDialog") : nullptr) {
      stepSeconds(1);
      press(pass);
    }
    followWhatShows();
  }
  // From the box settled: chapter 2's page and its first stage, fought until won.
  void winStage21() {
    ASSERT_NE(toTheMap(), nullptr);
    while (map()->currentPage() < 1 && map()->getChildByName("rightArrow")) {
      press(map()->getChildByName("rightArrow"));
    }
    ASSERT_EQ(map()->currentPage(), 1) << "chapter 2's page";
    const auto diamonds = static_cast<long long>(gameUser().getIngot());
    bool won = false;
    for (int attempt = 0; attempt < 4 && !won && !HasFatalFailure(); ++attempt) won = fight(10);
    EXPECT_TRUE(won) << "stage 2-1 is never won";
    EXPECT_EQ(gameUser().getInstancingId(), 10);
    // The first win of 2-1 pays the diamonds the map's bonus shows: eight rewards of 125.
    long long bonus = 0;
    for (const auto& r : chapterClaims::stageBonus()) bonus += static_cast<long long>(r.num);
    EXPECT_EQ(static_cast<long long>(gameUser().getIngot()), diamonds + bonus);
    EXPECT_EQ(standIn.player().balance(403), static_cast<long long>(gameUser().getIngot()))
        << "the server's balance is the client's";
  }
};

// The player's earlier session against the same server: the starter 37 picked, stages 1-1 to
// 1-8 won with it, none lost (which raises the player to level 10), and the tutorial saved past
// the recruitment hall's group, as a client of its own sends them.
void playedBefore(LoopbackHttpServer& server) {
  httplib::Client client("127.0.0.1", server.port());
  ASSERT_TRUE(client.Post(gameloop::kStarterPickPath, httplib::Params{{"petId", "37"}}));
  ASSERT_TRUE(client.Post(gameloop::kGuideSavePath,
                          httplib::Params{{"guides", R"({"group":1,"index":7,"version":1})"}}));
  for (std::int64_t stage = 1; stage <= 8; ++stage) {
    BattleResult r{.battleType = BattleType::PVE,
                   .result = BATTLE_RESULT::WIN,
                   .star = 3,
                   .instancingid = stage};
    r.left.push_back({{.id = 37, .heroid = 37, .hp_begin = 900, .hp_end = 500, .standId = 1}});
    auto reply = client.Post(gameloop::kValidationPath,
                             httplib::Params{{"battleResult", r.toJson().dump()}});
    ASSERT_TRUE(reply && reply->status == 200);
    ASSERT_EQ(json::getInt(json::parse(reply->body).value_or(Value()), "fightResult", -1), 1)
        << stage << ": " << reply->body;
  }
}

// From 1-8 cleared: the box point 1-9 pays what its pop-up shows and opens chapter 2, whose
// first stage the player then fights and wins.
TEST_F(NewPlayerStory, SettlesTheBox19AfterStage18AndWinsStage21) {
  playedBefore(server);
  ASSERT_FALSE(HasFatalFailure());
  LoginLayer::showOnNewScene({.server = server.baseUrl(), .token = "dev"});
  tap(*findByName("loginButton"));
  ASSERT_TRUE(until([] { return dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer()); }));
  stepSeconds(2);
  ASSERT_EQ(gameUser().getInstancingId(), 8) << "the login carries the stages won";
  ASSERT_EQ(CopiesData::GetNormalStar(8), 3);
  settleTheBox(9);
  ASSERT_FALSE(HasFatalFailure());
  winStage21();
}

// A new player from the login, as a person plays it by taps against the developer server: the
// starter picked under the claw, the tutorial followed wherever it points (after 1-3 the
// equipment steps through the hero list into the hero details and back, after 1-6 the
// recruitment hall and its free draw, after the box 1-9 the star-up steps, after 2-1 the elite
// stages, after 2-3 the skill tab, after 2-6 the advance tab), stages 1-1 to 1-8 fought on the
// map, a lost stage fought again after one more win of the stage before it, the box 1-9, a
// login again at level 10, chapter 2's stages and its box 2-9.
TEST_F(NewPlayerStory, PlaysFromTheLoginThroughChapterOneAndChapterTwo) {
  road.begin();
  logInAndPickTheStarter();
  ASSERT_FALSE(HasFatalFailure());
  for (int id = 1; id <= 8 && !HasFatalFailure(); ++id) {
    ASSERT_TRUE(winStage(id)) << "stage 1-" << id << " is never won";
    if (id == 6) {
      // The tutorial's group of the recruitment hall: back to the city, the hall, the free draw
      // and the way back to the map.
      toTheMap();
      EXPECT_EQ(server.requestCount(recruit::kDrawPath), 1u) << "the guided free draw";
      EXPECT_FALSE(GuideMarg::getInstance().isGuiding());
    }
    if (id == 4) {
      // The tutorial's equipment steps after 1-3 put on the piece 1-3's first clear paid.
      bool worn = false;
      for (const auto& piece :
           table_rows::asList(DBTableEquipment::getData(gameUser().getUserId()))) {
        worn = worn ||
               (json::getInt(piece, "heroid") == 37 && json::getInt(piece, "itemid") == 140011);
      }
      EXPECT_TRUE(worn) << "the starter wears 1-3's sword";
      EXPECT_EQ(server.requestCount(hero::kOneKeyEquipPath), 1u);
    }
  }
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GE(gameUser().getLevel(), 10);
  EXPECT_TRUE(saveScreenShot(scene(), "new_player_map_after_18"));
  settleTheBox(9);
  ASSERT_FALSE(HasFatalFailure());
  toTheMap();
  // The player comes back later at level 10 (four hours later: the stamina chapter 1 spent
  // is back): the login starts no group (none starts at that level) and resumes where the
  // tutorial stood: no overlay over the city.
  ASSERT_EQ(gameUser().getLevel(), 10);
  const GuidePosition before = GuideMarg::getInstance().getGuideSteps();
  away_ = std::chrono::hours(4);
  logInAgain();
  EXPECT_EQ(gameUser().getTiliNow(), gameUser().getTiliMax()) << "the stamina back at its cap";
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(gameUser().getInstancingId(), 9) << "the login carries the box settled";
  EXPECT_EQ(GuideMarg::getInstance().getGuideSteps(), before);
  EXPECT_EQ(GuideMarg::getInstance().getCurrentGuideLayer().first, nullptr)
      << "no overlay over the city";
  EXPECT_TRUE(saveScreenShot(scene(), "new_player_city_at_level_10"));
  winStage21();
  EXPECT_TRUE(saveScreenShot(scene(), "new_player_map_after_21"));
  for (int id = 11; id <= 17 && !HasFatalFailure(); ++id) {
    ASSERT_TRUE(winStage(id)) << "stage 2-" << id - 9 << " is never won";
  }
  settleTheBox(18);
  ASSERT_FALSE(HasFatalFailure());
  toTheMap();
  EXPECT_TRUE(saveScreenShot(scene(), "new_player_map_after_29"));
  road.note();
  const std::string out = road.end();
  EXPECT_EQ(out.find(TutorialRoad::kNotBuilt), std::string::npos) << "a guided tap opened nothing";
  // The groups chapters 1 and 2 start, each followed to its end.
  for (int group : {1, 2, 5, 7, 8, 13}) EXPECT_TRUE(road.groups().count(group)) << group;
  road.expectEachGroupEnded();
  EXPECT_TRUE(road.showed({13, 4})) << "the star-up group's story";
}

// The new player from the login through 1-6 and the tutorial's free draw, whose new hero the
// tutorial then fields; the client closed and started again against the same server shows every
// figure, stack, hero and piece it showed before (the stamina the stages cost, the level-up
// wheel's spin of level 5, the drawn hero).
TEST_F(NewPlayerStory, ARestartAfterTheTutorialsDrawShowsWhatItShowedBefore) {
  logInAndPickTheStarter();
  ASSERT_FALSE(HasFatalFailure());
  for (int id = 1; id <= 6 && !HasFatalFailure(); ++id) {
    ASSERT_TRUE(winStage(id)) << "stage 1-" << id << " is never won";
  }
  toTheMap();
  ASSERT_EQ(server.requestCount(recruit::kDrawPath), 1u) << "the guided free draw";
  const ClientShows before = ClientShows::now();
  ASSERT_EQ(before.heroes.size(), 2u) << "the starter and the drawn hero";
  EXPECT_LT(before.figures.at("stamina"), 60) << "the stages cost stamina";
  EXPECT_EQ(before.figures.at("wheel"), 1) << "level 5 passed";
  EXPECT_EQ(standIn.player().balance(PropertyId::TILI), before.figures.at("stamina"));
  logInAgain();
  ASSERT_FALSE(HasFatalFailure());
  ClientShows::expectSame(before, ClientShows::now());
}

}  // namespace
}  // namespace vxtest
