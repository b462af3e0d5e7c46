// The battle series after the hero draft, against the loopback game and socket servers: a draft
// played to its end over the socket hands both teams to three battles in one pushed module, each
// validated and followed by its tip, then the series result screen; the units of each start
// reply stand by attack range; a failed start, validation or series request leaves no player
// stranded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/battle/Animal.h"
#include "src/battle/BattleConst.h"
#include "src/battle/BattleLayer.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/layer/arena_layer/ArenaBattleSeries.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/gameresult_layer/GameResultNVN.h"
#include "tests/game/layer/arena_layer/ArenaDraftFixture.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

constexpr const char* kSeriesStartPath = "/game/startChallenge";
constexpr const char* kSeriesValidationPath = "/game/fightValidation";
constexpr const char* kSeriesResultPath = "/game/asuraBattleResult";
constexpr const char* kSeriesStartReply =
    R"({"result":0,"myTeams":[{"petId":1,"level":20,"attackrange":300},)"
    R"({"petId":3,"level":20,"attackrange":100},{"petId":7,"level":20,"attackrange":200}],)"
    R"("hero":[{"petId":21,"level":40,"attackrange":150},{"petId":22,"level":40}]})";
constexpr const char* kSeriesRefusal = R"({"result":1,"msg":"开始失败"})";

class ArenaBattleSeriesTest : public ArenaDraftFixture {
 protected:
  // A series started straight from a draft screen (its intro still running).
  std::shared_ptr<ArenaBattleSeries> startSeries() {
    draft = openDraft(1);
    stepFrames(1);
    return ArenaBattleSeries::start(*draft->getParent(), {1, 2, 3, 4, 5},
                                    {{21, 40, 4, 2}, {22, 40, 4, 2}}, draft->rivalData(), draft);
  }
  bool untilRequests(const char* path, std::size_t n) {
    return stepDraftUntil([&] { return http.requestCount(path) >= n; });
  }
  // Lets replies in for a while.
  void settleSeries() {
    stepDraftUntil([] { return HttpSession::getInstance().inFlight() == 0; });
    stepFrames(3);
  }
  // A parameter of the last request to the path.
  std::string seriesParam(const std::string& path, const std::string& key) {
    std::string value = "<none>";
    for (const auto& r : http.requests()) {
      auto it = r.params.find(key);
      if (r.path == path && it != r.params.end()) value = it->second;
    }
    return value;
  }
  // The network-failure notice still shown.
  engine::Node* failTip() {
    for (const auto& child : scene().getChildren()) {
      if (child->getName() == "battleFailTip" && child->isVisible()) return child.get();
    }
    return nullptr;
  }

  std::shared_ptr<ArenaSelectHeroLayer> draft;
};

TEST_F(ArenaBattleSeriesTest, UnitsStandByAttackRangeAndAMissingRangeCountsAsZero) {
  auto records = engine::json::parse(
      R"([{"petId":1,"level":5,"attackrange":300},{"petId":"2","level":6},)"
      R"({"petId":3,"attackrange":"far"},{"petId":4,"attackrange":100},"broken",)"
      R"({"petId":5,"attackrange":100}])");
  ASSERT_TRUE(records);
  Value tips;
  auto units = ArenaBattleSeries::unitsOf(*records, ANIMAL_TYPE::PLAYER, tips);
  std::vector<long long> order;
  for (const auto& u : units) order.push_back(u.id);
  EXPECT_EQ(order, (std::vector<long long>{2, 3, 4, 5, 1}));
  EXPECT_EQ(units[0].data->value("level", 0), 6);
  // The tip lists the units in reply order.
  EXPECT_EQ(tips.dump(), R"([{"level":5,"petId":1},{"level":6,"petId":2},{"level":null,"petId":3},)"
                         R"({"level":null,"petId":4},{"level":null,"petId":5}])");
}

TEST_F(ArenaBattleSeriesTest, ScriptedDraftRunsThreeBattlesToTheSeriesResult) {
  // The draft, the rival's client played through the socket.
  draft = openDraft(1);
  finishDraftIntro();
  const std::vector<std::vector<int>> turns = {{3}, {1, 2}, {5, 4}};
  const std::vector<std::vector<int>> rivalLists = {{21, 22, 23}, {21, 22, 23, 24, 25}};
  for (std::size_t t = 0; t < turns.size(); ++t) {
    for (int id : turns[t]) tapDraftHero(*draft, id);
    tap(*draft->confirmButton());
    stepSeconds(0.5);
    ASSERT_EQ(sentChoices(1).size(), 1u);
    if (t < rivalLists.size()) rivalSends(rivalLists[t]);
  }
  ASSERT_EQ(draft->state(), ArenaSelectHeroLayer::State::Countdown);

  http.answer(kSeriesStartPath, {.body = kSeriesStartReply, .delayMs = 300});
  http.answer(kSeriesValidationPath, {.body = R"({"result":0})"});
  http.answer(kSeriesResultPath,
              {.body = R"({"result":0,"fightResult":1,"reward":[{"rewardtype":2,"num":500}]})"});
  engine::Node* draftModule = draft->getParent();
  const std::size_t modules = LayerManager::moduleCount();
  stepSeconds(3.05);
  auto* holder = dynamic_cast<ArenaBattleSeries*>(findByName(ArenaBattleSeries::kName));
  ASSERT_NE(holder, nullptr);
  std::weak_ptr<engine::Node> series = holder->weak_from_this();
  EXPECT_EQ(holder->getParent(), draftModule);
  // The countdown has ended, but the draft goes only with the first start reply.
  EXPECT_NE(draft->getParent(), nullptr);
  ASSERT_TRUE(stepDraftUntil([&] { return holder->battle() != nullptr; }));
  EXPECT_EQ(draft->getParent(), nullptr);
  EXPECT_EQ(LayerManager::moduleCount(), modules + 1);
  EXPECT_EQ(holder->battleNumber(), 1);
  EXPECT_EQ(holder->hudRecord()["winInfo"].dump(), "[-1,-1,-1]");
  EXPECT_EQ(holder->hudRecord()["playerList"].dump(), "[3,1,2,5,4]");
  EXPECT_EQ(seriesParam(kSeriesStartPath, "battleType"), "12");
  // The player's units stand by range: 3 (100), 7 (200), 1 (300).
  std::vector<long long> left;
  for (const auto& u : holder->battle()->leftAnimals()) left.push_back(u->getHeroId());
  EXPECT_EQ(left, (std::vector<long long>{3, 7, 1}));
  EXPECT_NE(findByText("第1场"), nullptr);

  // Battle 1 plays itself to its end.
  ASSERT_TRUE(
      stepDraftUntil([&] { return http.requestCount(kSeriesValidationPath) >= 1; }, 60 * 200));
  const int first = holder->results()[0];
  EXPECT_NE(first, -1);
  settleSeries();
  auto* tip = dynamic_cast<OneFightTips*>(findByName(OneFightTips::kName));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->leftCount(), 3u);
  EXPECT_EQ(tip->rightCount(), 2u);
  EXPECT_FALSE(holder->battle()->unitLayer()->isVisible());
  auto shot = saveScreenShot(scene(), "arena_series_battle_tip");
  ASSERT_TRUE(shot);
  BattleLayer* firstBattle = holder->battle();
  ASSERT_TRUE(untilRequests(kSeriesStartPath, 2));
  ASSERT_TRUE(stepDraftUntil([&] { return holder->battleNumber() == 2; }));
  EXPECT_EQ(findByName(OneFightTips::kName), nullptr);
  EXPECT_NE(holder->battle(), firstBattle);
  EXPECT_EQ(holder->battle()->getParent(), holder->battleScene());
  EXPECT_EQ(holder->hudRecord()["winInfo"].dump(), "[" + std::to_string(first) + ",-1,-1]");
  EXPECT_EQ(LayerManager::moduleCount(), modules + 1);  // the same battle module

  // Battle 2 is won, battle 3 ends by time-out; three are played whoever has won.
  holder->battle()->_showResult(BATTLE_RESULT::WIN);
  ASSERT_TRUE(untilRequests(kSeriesStartPath, 3));
  ASSERT_TRUE(stepDraftUntil([&] { return holder->battleNumber() == 3; }));
  EXPECT_EQ(holder->hudRecord()["winInfo"].dump(), "[" + std::to_string(first) + ",1,-1]");
  EXPECT_NE(findByText("第3场"), nullptr);
  holder->battle()->_showResult(BATTLE_RESULT::TIMEOUT);
  ASSERT_TRUE(untilRequests(kSeriesValidationPath, 3));
  EXPECT_EQ(holder->results()[2], BATTLE_RESULT::TIMEOUT);
  auto sent = engine::json::parse(seriesParam(kSeriesValidationPath, "battleResult"));
  ASSERT_TRUE(sent);
  EXPECT_EQ(engine::json::getInt(*sent, "result"), BATTLE_RESULT::TIMEOUT);

  // After the third tip: the series result, and no fourth battle.
  BattleLayer* last = holder->battle();
  ASSERT_TRUE(untilRequests(kSeriesResultPath, 1));
  settleSeries();
  EXPECT_EQ(http.requestCount(kSeriesStartPath), 3u);
  auto* result = dynamic_cast<GameResultLayer*>(findByName(GameResultLayer::kName));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getParent(), last);
  EXPECT_EQ(result->outcome(), BATTLE_RESULT::WIN);
  EXPECT_EQ(result->rewardCount(), 1u);
  stepFrames(2);
  EXPECT_TRUE(series.expired());  // the holder is gone with the final reply
  auto final = saveScreenShot(scene(), "arena_series_result");
  ASSERT_TRUE(final);

  // Its way back (once the tap shield of the last tip has expired) leaves the battle module for
  // the one that held the draft.
  stepSeconds(LayerManager::kDefaultShieldSeconds);
  tap(*result->backButton());
  stepFrames(2);
  EXPECT_EQ(LayerManager::moduleCount(), modules);
  EXPECT_EQ(draftModule->getParent(), &scene());
}

TEST_F(ArenaBattleSeriesTest, FailedStartLeavesTheDraftOrTheBattleModule) {
  struct SeriesStartFailure {
    const char* when;
    std::vector<ScriptedReply> replies;
  };
  const SeriesStartFailure cases[] = {
      {"first battle", {{.body = kSeriesRefusal}}},
      {"second battle", {{.body = kSeriesStartReply}, {.body = kSeriesRefusal}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    http.answerInTurn(kSeriesStartPath, c.replies);
    http.answer(kSeriesValidationPath, {.body = R"({"result":0})"});
    const std::size_t modules = LayerManager::moduleCount();
    const std::size_t before = http.requestCount(kSeriesStartPath);
    std::weak_ptr<ArenaBattleSeries> series = startSeries();
    ASSERT_TRUE(untilRequests(kSeriesStartPath, before + 1));
    if (c.replies.size() > 1) {
      ASSERT_TRUE(stepDraftUntil([&] { return series.lock() && series.lock()->battle(); }));
      series.lock()->battle()->_showResult(BATTLE_RESULT::FAIL);
      ASSERT_TRUE(untilRequests(kSeriesStartPath, before + 2));
    }
    settleSeries();
    ASSERT_NE(failTip(), nullptr);
    EXPECT_TRUE(series.expired());
    EXPECT_EQ(draft->getParent(), nullptr);
    // The notice's button leaves: nothing stays pushed.
    stepSeconds(LayerManager::kDefaultShieldSeconds);
    auto* dialog = dynamic_cast<VXConfirmDialog*>(failTip());
    ASSERT_NE(dialog, nullptr);
    tap(*dialog->getRightButton());
    stepFrames(3);
    EXPECT_EQ(LayerManager::moduleCount(), modules);
    EXPECT_EQ(failTip(), nullptr);
  }
}

TEST_F(ArenaBattleSeriesTest, FailedValidationOrSeriesRequestEndsTheSeriesWithTheNotice) {
  struct SeriesLaterFailure {
    const char* when;
    std::string validation;
    std::string series;
    std::size_t starts;
  };
  const SeriesLaterFailure cases[] = {
      {"validation", kSeriesRefusal, R"({"result":0})", 1},
      {"series result", R"({"result":0})", kSeriesRefusal, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    http.answer(kSeriesStartPath, {.body = kSeriesStartReply});
    http.answer(kSeriesValidationPath, {.body = c.validation});
    http.answer(kSeriesResultPath, {.body = c.series});
    const std::size_t modules = LayerManager::moduleCount();
    const std::size_t before = http.requestCount(kSeriesStartPath);
    std::weak_ptr<ArenaBattleSeries> series = startSeries();
    for (std::size_t n = 1; n <= c.starts; ++n) {
      ASSERT_TRUE(stepDraftUntil([&] {
        auto s = series.lock();
        return s && s->battleNumber() == static_cast<int>(n) && s->battle();
      }));
      series.lock()->battle()->_showResult(BATTLE_RESULT::WIN);
      stepDraftUntil(
          [&] { return failTip() != nullptr || http.requestCount(kSeriesStartPath) > before + n; });
    }
    settleSeries();
    ASSERT_NE(failTip(), nullptr);
    EXPECT_TRUE(series.expired());
    EXPECT_EQ(http.requestCount(kSeriesStartPath), before + c.starts);
    EXPECT_EQ(findByName(GameResultLayer::kName), nullptr);
    stepSeconds(LayerManager::kDefaultShieldSeconds);
    tap(*dynamic_cast<VXConfirmDialog*>(failTip())->getRightButton());
    stepFrames(3);
    EXPECT_EQ(LayerManager::moduleCount(), modules);
  }
}

}  // namespace
}  // namespace vxtest
