// The new player of the developer server at the end of the first chapter, as a person plays it
// by taps: the box point 1-9 (the balances after it are the reward pop-up's figures), the
// tutorial's steps wherever they point, and stage 2-1.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "src/battle/BattleLayer.h"
#include "src/battle/BattleResult.h"
#include "src/battle/StoryLayer.h"
#include "src/data/AwardIdList.h"
#include "src/data/GameUser.h"
#include "src/data/GuideTriggerMap.h"
#include "src/data/TableRows.h"
#include "src/db/CopiesData.h"
#include "src/db/DBTableItem.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/VXTableView.h"
#include "src/layer/exchange_layer/ExGetNewHeroLayer.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/guide_layer/GuideSelectHeroLayer.h"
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
#include "devserver/GameLoopReplies.h"
#include "devserver/RecruitReplies.h"
#include "devserver/StandIn.h"
#include "tests/game/app/StandInFixture.h"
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
    GuideMarg::getInstance().useSteps(GuideTriggerMap::fromGameData());
    GuideMarg::linkPlayerRecord();
  }
  void TearDown() override {
    gameUser().links().triggerGuide = nullptr;
    gameUser().links().handleSpecial = nullptr;
    StandInFixture::TearDown();
  }
  StageChapterLayer* map() { return topLayout<StageChapterLayer>(); }

  // Stories told and tutorial steps shown, followed as the player does: a story is tapped on,
  // a step's target tapped; a step that stays where it is after its target's tap is left (the
  // player goes on elsewhere). True when anything was followed.
  bool followWhatShows() {
    bool any = false;
    GuidePosition tapped{-1, -1};
    for (int i = 0; i < 12; ++i) {
      if (auto* story = findByName("winStory")) {
        press(story);
        any = true;
        continue;
      }
      auto [step, story] = GuideMarg::getInstance().getCurrentGuideLayer();
      if (story) {
        press(story);
        any = true;
        continue;
      }
      if (!step || !step->getCurrentElement()) return any;
      const GuidePosition at = GuideMarg::getInstance().getGuideSteps();
      if (at == tapped) {
        std::printf("story: tutorial step %d:%d stays on %s\n", at.group, at.index,
                    step->getCurrentElement()->getName().c_str());
        return any;
      }
      tapped = at;
      const GuidePosition shown = GuideMarg::getInstance().getLastShownSteps();
      std::printf("story: tutorial step %d:%d on %s\n", shown.group, shown.index,
                  step->getCurrentElement()->getName().c_str());
      press(step->getCurrentElement());
      saveScreenShot(scene(), "new_player_after_step_" + std::to_string(shown.group) + "_" +
                                  std::to_string(shown.index));
      any = true;
    }
    return any;
  }
  // The map over whatever the tutorial left: the city's adventure button when it is not shown.
  StageChapterLayer* toTheMap() {
    followWhatShows();
    for (int round = 0; round < 3 && !map(); ++round) {
      followWhatShows();
      // A screen a step opened where the tutorial shows no more: the player goes back.
      if (LayerManager::moduleCount() > 1 && !map()) {
        auto layouts = LayerManager::topModuleLayouts();
        engine::Node* back = nullptr;
        for (const char* name : {"topBarBackBtn", "back_btn"}) {
          if (!back) back = vxtest::findByName(layouts.back(), name);
        }
        if (back) press(back);
      }
      if (auto* pop = topLayout<StageLayer>()) press(vxtest::findByName(pop, "popClose"));
      auto* city = dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer());
      if (!map() && city && city->getMenuLayer() && LayerManager::topModuleLayouts().size() == 1)
        press(city->getMenuLayer()->getButton("menu_experice"));
    }
    return map();
  }
  engine::Node* point(int id) {
    auto* m = map();
    if (!m) return nullptr;
    auto* cell = m->pageStrip()->cellAtIndex(m->currentPage());
    return cell ? vxtest::findByName(cell, "stage_" + std::to_string(id)) : nullptr;
  }
  // Fights stage `id` from the map with every hero owned (five at most); true when won.
  bool fight(int id) {
    auto* m = toTheMap();
    if (!m) {
      ADD_FAILURE() << "no map for stage " << id;
      return false;
    }
    const double cleared = gameUser().getInstancingId();
    engine::Node* p = point(id);
    if (!p) {
      ADD_FAILURE() << "stage " << id << " is not on the page shown";
      return false;
    }
    press(p);
    auto* pop = topLayout<StageLayer>();
    if (!pop) {
      ADD_FAILURE() << "stage " << id << " opened no pop-up";
      return false;
    }
    press(vxtest::findByName(pop, "stageFight"));
    auto* lineup = topLayout<SelectHeroNewLayer>();
    if (!lineup) {
      ADD_FAILURE() << "stage " << id << " opened no line-up";
      return false;
    }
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
    auto* root = lineup->getParent();
    const auto validations = server.requestCount(gameloop::kValidationPath);
    tap(*lineup->startButton());
    stepFrames(2);
    if (auto* ask = dynamic_cast<VXConfirmDialog*>(vxtest::findByName(lineup, "start_tip_dialog")))
      tap(*ask->getRightButton());
    if (!until([&] { return childOf<BattleLayer>(root) != nullptr; })) {
      ADD_FAILURE() << "stage " << id << ": no battle";
      return false;
    }
    const std::size_t fighters = childOf<BattleLayer>(root)->leftAnimals().size();
    if (!until([&] { return server.requestCount(gameloop::kValidationPath) > validations; },
               60 * 400)) {
      ADD_FAILURE() << "stage " << id << ": no validation";
      return false;
    }
    letItShow(30, 2.2);
    auto* result = dynamic_cast<GameResultLayer*>(vxtest::findByName(root, GameResultLayer::kName));
    if (!result) {
      ADD_FAILURE() << "stage " << id << ": no result";
      return false;
    }
    press(vxtest::findByName(result, GameResultLayer::kBackName));
    if (auto* again = topLayout<StageLayer>()) press(vxtest::findByName(again, "popClose"));
    const bool won = gameUser().getFightingBlockStatu() == 1;
    if (won) {
      EXPECT_GE(gameUser().getInstancingId(), std::max<double>(cleared, id));
    }
    std::printf("story: stage %d with %zu heroes (player level %d): %s\n", id, fighters,
                static_cast<int>(gameUser().getLevel()), won ? "won" : "lost");
    return won;
  }

  // From 1-8 cleared, on the map or the city: the box point 1-9 pays what its pop-up shows and
  // opens chapter 2.
  void settleTheBox19() {
    auto* m = toTheMap();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->targetStage(), 9);
    press(point(9));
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
    EXPECT_EQ(gameUser().getInstancingId(), 9);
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
// the steps of level 10's hero catalogue, as a client of its own sends them.
void playedBefore(LoopbackHttpServer& server) {
  httplib::Client client("127.0.0.1", server.port());
  ASSERT_TRUE(client.Post(gameloop::kStarterPickPath, httplib::Params{{"petId", "37"}}));
  ASSERT_TRUE(client.Post(gameloop::kGuideSavePath,
                          httplib::Params{{"guides", R"({"group":17,"index":3,"version":1})"}}));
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
  settleTheBox19();
  ASSERT_FALSE(HasFatalFailure());
  winStage21();
}

// A new player from the login, as a person plays it by taps against the developer server: the
// starter picked under the claw, the tutorial followed wherever it points (back to the city
// after 1-6, the recruitment hall and its free draw, the hero catalogue at level 10, the city
// after the box), stages 1-1 to 1-8 fought on the map, a lost stage fought again after one more
// win of the stage before it, then the box 1-9 and stage 2-1.
TEST_F(NewPlayerStory, PlaysFromTheLoginThroughChapterOneIntoChapterTwo) {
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

  for (int id = 1; id <= 8 && !HasFatalFailure(); ++id) {
    bool won = fight(id);
    for (int replay = 0; !won && replay < 3 && !HasFatalFailure(); ++replay) {
      if (id > 1) fight(id - 1);  // one more win pays the levels
      won = fight(id);
    }
    ASSERT_TRUE(won) << "stage 1-" << id << " is never won";
    if (id == 6) {
      // The tutorial's group of the recruitment hall: back to the city, the hall, the free draw
      // and the way back to the map.
      toTheMap();
      EXPECT_EQ(server.requestCount(recruit::kDrawPath), 1u) << "the guided free draw";
      EXPECT_FALSE(GuideMarg::getInstance().isGuiding());
    }
  }
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GE(gameUser().getLevel(), 10);
  EXPECT_TRUE(saveScreenShot(scene(), "new_player_map_after_18"));
  settleTheBox19();
  ASSERT_FALSE(HasFatalFailure());
  // The player comes back later at level 10: the login starts the hero catalogue's group, whose
  // step waits while the catalogue button is hidden (it opens at level 28): no overlay.
  ASSERT_EQ(gameUser().getLevel(), 10);
  LayerManager::backToLoginLayer();
  stepFrames(2);
  ASSERT_EQ(LayerManager::getBaseLayer(), nullptr);
  LoginLayer::showOnNewScene({.server = server.baseUrl(), .token = "dev"});
  tap(*findByName("loginButton"));
  ASSERT_TRUE(until([] { return dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer()); }));
  stepSeconds(2);
  EXPECT_EQ(gameUser().getInstancingId(), 9) << "the login carries the box settled";
  EXPECT_EQ(GuideMarg::getInstance().getGuideSteps(), (GuidePosition{17, 2}));
  EXPECT_EQ(GuideMarg::getInstance().getCurrentGuideLayer().first, nullptr)
      << "no overlay over the city";
  EXPECT_TRUE(saveScreenShot(scene(), "new_player_city_at_level_10"));
  winStage21();
  EXPECT_TRUE(saveScreenShot(scene(), "new_player_map_after_21"));
}

}  // namespace
}  // namespace vxtest
