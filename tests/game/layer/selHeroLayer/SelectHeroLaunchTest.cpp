// The battle launch of the general line-up screen against the loopback game server: the start
// requests per battle type, the battle built from the reply, the validation of its record, the
// stage progress and the result screen; and the team saving of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "devserver/GameLoopReplies.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "src/EventName.h"
#include "src/battle/Animal.h"
#include "src/battle/BattleLayer.h"
#include "src/battle/hud/BattleUIExploreLayer.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/CopiesData.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableItem.h"
#include "src/db/DBUserTeamData.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/init/CustomEvent.h"
#include "src/init/ModuleList.h"
#include "src/item/HeroNode.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/pub/SourceLackPop.h"
#include "src/layer/selHeroLayer/SelectHeroLaunch.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpRequest.h"
#include "src/network/http/HttpSession.h"
#include "src/resource/Resource.h"
#include "src/vx/EventBus.h"
#include "tests/game/data/PlayerStateTest.h"
#include "tests/game/layer/selHeroLayer/BattleLaunchTestBase.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/TableCheck.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
using Layer = SelectHeroNewLayer;
namespace json = engine::json;

// The fixture sets up the player under this id. The reply test that stores hero 8 by hand passes
// the same id to saveHeroes, so that the hero belongs to the player whose records are read back
// afterwards.
constexpr int kUser = 1001;

// A stage's start data: its monsters' waves, its aid heroes.
Value stageData(Value monsters, Value aids = Value::array());

// The fixture gives two ways into a launch. A test can open a real screen and press start against
// the loopback server, or fill a bare layer with figure() and team() and call the lineupLaunch
// functions directly. The second way needs no frames and no request, so it suits tests of
// parameters and texts.
class LaunchTest : public BattleLaunchTestBase {
 protected:
  // Later expectations lean on these numbers: when a validation reply is not applied, the player
  // is still found at level 30 and heroes 1 and 3 at level 10. Changing them here means changing
  // those expectations too.
  void SetUp() override { setUpLaunch(kUser, 30, 10); }
  // lineupLaunch holds state outside the screens, such as the draw function that one test installs
  // with setDraw. It is reset first, while everything the base class set up still stands, and so
  // that no test hands its settings to the next.
  void TearDown() override {
    lineupLaunch::reset();
    BattleLaunchTestBase::TearDown();
  }

  // Builds a line-up entry by hand so that a test can fill _Spine_List without tapping portraits;
  // the second member stays null. A null aid makes it one of the player's own heroes, while a
  // record makes it the stage's aid hero.
  static Layer::Figure figure(long long id, double range, Value aid = nullptr) {
    return {id, nullptr, range, std::move(aid)};
  }
  // The range is 400 minus the id, so a higher id means a shorter range: hero 3 gets 397 and hero
  // 1 gets 399. A team written as {1, 3} is therefore out of range order, and a sort by range has
  // to turn it into 3, 1.
  static LineupTeam team(std::vector<long long> ids) {
    LineupTeam t;
    for (auto id : ids) t.heroes.push_back({.heroid = id, .attackrange = double(400 - id)});
    return t;
  }
  // Logs the bus events of these names as "name" or "name:<data>".
  void listen(std::initializer_list<std::string_view> names) {
    for (auto name : names) {
      // The callback runs long after this loop has ended, so it captures its own string instead of
      // a view that belongs to the loop.
      std::string tag(name);
      vx::addEventListener({name, [this, tag](engine::EventCustom& e) {
                              // Data is appended as JSON text, so an event carrying the number 3
                              // is logged as "name:3" and one without data as the bare name. Tests
                              // compare these strings exactly or by prefix.
                              heard.push_back(e.data().is_null() ? tag : tag + ":" + e.data().dump());
                            }});
    }
  }

  // A stage whose aid (hero 3) stands beside hero 1, tapped into the line-up.
  std::shared_ptr<Layer> openStageWithHero1AndAid() {
    // The aid is in the line-up as soon as the screen opens, so a single tap is enough to make a
    // team of two. The cell at index 1 is hero 1's, which the id check below confirms.
    auto s = openLaunchScreen(
        Layer::createForPve(BattleType::PVE, 1,
                            stageData(Value::array({Value::array({launchMonster(1)})}),
                                      Value::array({Value{{"heroid", 3}, {"monsterid", 2}}}))));
    tap(*vxtest::findByName(s->tableView()->cellAtIndex(1), "portrait"));
    stepSeconds(1);
    std::vector<long long> ids;
    for (const auto& f : s->_Spine_List) ids.push_back(f.heroid);
    // GoogleTest's ASSERT macros only work in functions that return void, and this helper returns
    // the screen. A wrong line-up is therefore reported here, but the calling test still runs on.
    EXPECT_EQ(ids, (std::vector<long long>{3, 1}));
    return s;
  }

  // Events in the order they arrived. Tests that open several screens clear it just before the
  // action under test, so that events from opening a screen or from an earlier case are not
  // counted.
  std::vector<std::string> heard;
};

// The aids end up one level deeper than they are passed: a list [A] is stored as "helps": [[A]].
// Without aids the key is left out altogether rather than sent as an empty list.
Value stageData(Value monsters, Value aids) {
  Value data{{"tili", 42}, {"monsters", std::move(monsters)}, {"effects", "0#0#0"}};
  if (!aids.empty()) data["helps"] = Value::array({aids});
  return data;
}

// --- The stage battle from the start button to the result screen ---

TEST_F(LaunchTest, StageBattleRunsFromTheStartButtonToTheResultScreen) {
  // The hero id 3 and the monster id 2 differ on purpose for the record check further down:
  // whichever of the two turns up there shows whether the aid was reported as a hero or as a
  // monster.
  const Value aids = Value::array(
      {Value{{"heroid", 3}, {"monsterid", 2}, {"attackrange", 50}, {"isHelp", true}}});
  auto s = openLaunchScreen(
      Layer::createForPve(BattleType::PVE, 1,
                          stageData(Value::array({Value::array({launchMonster(1)}), Value::array(),
                                                  Value::array({launchMonster(2)})}),
                                    aids)));
  auto* cell = s->tableView()->cellAtIndex(1);
  ASSERT_NE(cell, nullptr);
  tap(*vxtest::findByName(cell, "portrait"));
  stepSeconds(1);
  ASSERT_EQ(s->_Spine_List.size(), 2u);
  // The module has to be fetched now. Once the battle starts, the line-up screen has no parent any
  // more, and the battle, its HUD and the result screen are all looked up through this pointer.
  auto* root = s->getParent();
  ASSERT_NE(root, nullptr);

  // The answer is scripted before the tap because the tap is what sends the request.
  server.answer(gameloop::kStageStartPath, {.body = gameloop::kStageStartReply});
  tap(*s->startButton());
  ASSERT_TRUE(stepUntil([&] { return battleIn(root) != nullptr; }));
  EXPECT_EQ(param("/game/ectypeBattleBegin", "myTeam"), "[3,1]");  // the aid stands first
  // The stage named, so that the server can judge its stamina.
  EXPECT_EQ(param("/game/ectypeBattleBegin", "instancingid"), "1");
  EXPECT_EQ(param("/game/ectypeBattleBegin", "battleType"),
            std::to_string(static_cast<int>(BattleType::PVE)));
  EXPECT_EQ(s->getParent(), nullptr);
  // The stamina changes only with an accepted start. The test of failing starts uses stage data
  // with the same 42, sets the player to 7 beforehand and finds 7 unchanged.
  EXPECT_EQ(gameUser().getTiliNow(), 42);
  BattleLayer& battle = *battleIn(root);
  EXPECT_EQ(battle.getWaveCount(), 3);  // the empty second wave keeps its place
  // Two units stand on the left: aid hero 3, who was there from the start, and hero 1, who was
  // tapped in.
  ASSERT_EQ(battle.leftAnimals().size(), 2u);
  bool hud = false;
  for (const auto& c : root->getChildren()) hud = hud || dynamic_cast<BattleUIExploreLayer*>(c.get());
  EXPECT_TRUE(hud);

  server.answer(gameloop::kValidationPath, {.body = gameloop::kStageWonReply});
  // The fight is really played out between the scripted start and the validation request, so this
  // wait gets its own limit of 60 * 200 = 12,000. The wait for the battle layer above gets by with
  // the default limit.
  ASSERT_TRUE(stepUntil([&] { return server.requestCount("/game/fightValidation") > 0; },
                        60 * 200));
  // The record travels as JSON text inside a single request parameter, so it has to be parsed. The
  // assertion after it guards the dereferences that follow.
  auto record = json::parse(param("/game/fightValidation", "battleResult"));
  ASSERT_TRUE(record);
  EXPECT_EQ(json::getInt(*record, "instancingid"), 1);
  // One entry per wave the server sent, the empty one too.
  ASSERT_EQ((*record)["right"].size(), 3u);
  EXPECT_TRUE((*record)["right"][1].empty());
  // The aid hero is reported as the monster it stands for.
  bool aidAsMonster = false;
  // Entry 0 of "left" is the player's only team. Hero id 3 must not occur in it under any type,
  // while a line with type "monster" and id 2 has to be there.
  for (const auto& line : (*record)["left"][0]) {
    if (line["type"] == "monster" && line["id"] == 2) aidAsMonster = true;
    EXPECT_NE(line["id"], 3);
  }
  EXPECT_TRUE(aidAsMonster);

  settle();
  EXPECT_EQ(CopiesData::GetNormalStar(1), 2);  // the server's stars, not the record's
  EXPECT_EQ(vxtest::findByName(root, GameResultLayer::kName), nullptr);
  // The stars are stored as soon as the reply is handled, but the result screen opens after a
  // delay. The lookup before this step must find nothing and the one after 2.1 seconds must find
  // the screen, so the order of the two checks matters.
  stepSeconds(2.1);
  auto* result = dynamic_cast<GameResultLayer*>(vxtest::findByName(root, GameResultLayer::kName));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getParent(), root);  // over the battle, on the module
  EXPECT_EQ(result->outcome(), 1);
  EXPECT_EQ(result->stars(), 2);
  EXPECT_EQ(result->rewardCount(), 1u);
  // The fighters are hidden once the result is up, although the battle layer itself still exists
  // underneath.
  EXPECT_FALSE(battle.unitLayer()->isVisible());
  auto shot = saveScreenShot(scene(), "game_result_pve_win");
  ASSERT_TRUE(shot);

  // The count is taken before the button is pressed, because leaving the result removes exactly
  // one module, the one that the battle and the result stand on.
  std::size_t modules = LayerManager::moduleCount();
  tap(*result->backButton());
  stepFrames(2);
  EXPECT_EQ(LayerManager::moduleCount(), modules - 1);
}

// What the validation reply decides: progress only for a won stage, the result screen either way,
// the failure pop-up when it fails.
TEST_F(LaunchTest, ValidationReplyStoresWonStagesOnlyAndFailureLeavesThroughThePopUp) {
  // The result screen and the failure pop-up exclude each other, so one flag describes both.
  // foughtFlag starts at -1 in each case: a reply that the client accepts turns it into 0, even
  // for a loss, while a failed one leaves the -1 standing.
  struct Case {
    const char* name;
    ScriptedReply reply;
    bool stored;
    bool screen;
    int foughtFlag;  // the fought-stage flag the chapter map reads afterwards
  };
  const Case cases[] = {
      {"lost", {.body = R"({"result":0,"fightResult":0,"star":0})"}, false, true, 0},
      // No verdict: nothing is recorded, so the result screen shows no victory.
      {"no fightResult", {.body = R"({"result":0,"star":3})"}, false, true, 0},
      {"refused", {.body = R"({"result":3,"msg":"bad"})"}, false, false, -1},
      {"unreachable", {.dropConnection = true}, false, false, -1},
      {"success record under status 500",
       {.status = 500, .body = R"({"result":0,"fightResult":1,"star":3})"}, false, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = openLaunchScreen(
        Layer::createForPve(BattleType::PVE, 1,
                            stageData(Value::array({Value::array({launchMonster(1)})}),
                                      Value::array({Value{{"heroid", 3}, {"monsterid", 2}}}))));
    auto* root = s->getParent();
    // A default reply counts as an accepted start. It names no heroes, so the battle takes its
    // team from the figures on the screen and its enemies from the stage data the layer was
    // created with.
    server.answer("/game/ectypeBattleBegin", {});
    server.answer("/game/fightValidation", c.reply);
    // The wait below is satisfied by any validation request, so the one made by the previous case
    // has to be forgotten first.
    server.clearRequests();
    gameUser().setFightingBlockStatu(-1);  // as the stage pop-up leaves it
    // Nobody is tapped into the line-up here, so aid hero 3 fights alone. The start button's work
    // is called directly, with the stage id as its argument.
    lineupLaunch::BattleClickCallback(*s, 1);
    ASSERT_TRUE(stepUntil([&] { return battleIn(root) != nullptr; }));
    ASSERT_TRUE(stepUntil([&] { return server.requestCount("/game/fightValidation") > 0; },
                          60 * 200));
    settle();
    stepSeconds(2.1);
    // None of these rows may store stars, including the two whose replies carry "star":3, one
    // without a verdict and one under status 500. The winning counterpart is covered by the test
    // above.
    EXPECT_EQ(CopiesData::GetNormalStar(1).has_value(), c.stored);
    EXPECT_EQ(gameUser().getFightingBlockStatu(), c.foughtFlag);
    EXPECT_EQ(vxtest::findByName(root, GameResultLayer::kName) != nullptr, c.screen);
    // The pop-up is searched from the scene, not from the battle's module, where the result screen
    // is looked up.
    auto* tip = vxtest::findByName(&scene(), "battleFailTip");
    EXPECT_EQ(tip != nullptr, !c.screen);
    if (c.screen) {
      auto* result = dynamic_cast<GameResultLayer*>(vxtest::findByName(root, GameResultLayer::kName));
      // The stars shown follow the verdict. The row without fightResult sends 3 stars and must
      // still show 0.
      EXPECT_EQ(result->stars(), 0);
      EXPECT_NE(result->outcome(), BATTLE_RESULT::WIN);
      if (std::string(c.name) == "lost") {
        ASSERT_TRUE(saveScreenShot(scene(), "game_result_pve_loss"));
      }
      result->back();
    } else {
      auto* dialog = dynamic_cast<VXConfirmDialog*>(tip);
      ASSERT_NE(dialog, nullptr);
      tap(*dialog->getRightButton());
    }
    stepSeconds(1);
    // Both ways out, the result's back call and the pop-up's right button, must end at a single
    // module. Each case starts from there, so a battle left behind would already show here.
    EXPECT_EQ(LayerManager::moduleCount(), 1u);
  }
}

// The chapter map's stage bonus is shown after the win that pays it, the first win of normal
// stage 10, and after no other stage battle: not after a replay of 10 by a player who cleared it
// before, another stage, an elite 10 or a loss, whatever an earlier battle left.
TEST_F(LaunchTest, OnlyTheWinThatPaysTheStageBonusRaisesTheMapsFlag) {
  // The two cleared numbers say how far the player had come before the battle. Normal stage 10
  // with 9 cleared is a first win; with 10 cleared it is a replay and pays nothing.
  struct Case {
    const char* name;
    BattleType type;
    int stage;
    int normalCleared, eliteCleared;
    const char* reply;
    int flag;
  } cases[] = {
      {"first win of 10", BattleType::PVE, 10, 9, 0, gameloop::kStageWonReply, 1},
      {"10 won again", BattleType::PVE, 10, 10, 0, gameloop::kStageWonReply, 0},
      {"a replay of 3", BattleType::PVE, 3, 10, 0, gameloop::kStageWonReply, 0},
      {"elite 10 won", BattleType::ELITE_PVE, 10, 10, 9, gameloop::kStageWonReply, 0},
      {"10 lost", BattleType::PVE, 10, 9, 0, gameloop::kStageLostReply, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gameUser().setInstancingId(c.normalCleared, true);
    // The elite row wins elite stage 10 with 9 elite stages cleared, so it is a first win as well.
    // Its expected flag of 0 shows that elite progress does not count towards the bonus.
    gameUser().setEliteInstancingId(c.eliteCleared);
    // Starting from 1 gives the four rows that expect 0 their meaning: the battle has to write the
    // flag back, since merely leaving it alone would keep the old 1.
    vx::resource.PVE11GiveIngot = 1;  // as an earlier process or battle may have left it
    auto s = openLaunchScreen(Layer::createForPve(
        c.type, c.stage,
        stageData(Value::array({Value::array({launchMonster(1)})}),
                  Value::array({Value{{"heroid", 3}, {"monsterid", 2}}}))));
    server.answer("/game/ectypeBattleBegin", {});
    server.answer("/game/fightValidation", {.body = c.reply});
    server.clearRequests();
    lineupLaunch::BattleClickCallback(*s, c.stage);
    ASSERT_TRUE(stepUntil([&] { return server.requestCount("/game/fightValidation") > 0; },
                          60 * 200));
    settle();
    // The flag is read once the reply has been handled and before the result screen is due, so it
    // is settled by the validation and not by closing the result.
    EXPECT_EQ(vx::resource.PVE11GiveIngot, c.flag);
    stepSeconds(2.1);
    if (auto* result = dynamic_cast<GameResultLayer*>(
            vxtest::findByName(&scene(), GameResultLayer::kName))) {
      result->back();
    }
    stepSeconds(1);
  }
}

// A stage's validation reply carries the balances the stage paid: they reach the player (and
// the bar) as the reply arrives.
TEST_F(LaunchTest, TheBalancesAValidationPaysReachThePlayer) {
  auto s = openLaunchScreen(
      Layer::createForPve(BattleType::PVE, 1,
                          stageData(Value::array({Value::array({launchMonster(1)})}),
                                    Value::array({Value{{"heroid", 3}, {"monsterid", 2}}}))));
  // The reply below names "402,1500" and also a reward of 1000. The expected gold is 1500: the
  // property entry replaces the balance of 500 instead of being added to it (that would give
  // 2000), and the reward entry is not paid on top.
  gameUser().setGold(Value(500));
  server.answer("/game/ectypeBattleBegin", {});
  server.answer("/game/fightValidation",
                {.body = R"({"result":0,"fightResult":1,"star":3,"surplusCount":4,)"
                         R"("property":["402,1500"],"reward":[{"rewardtype":2,"num":1000}]})"});
  int refreshes = 0;
  // Only the address of this variable is used. It identifies the listener as this test's own, so
  // that removeEventListener can take out just this one.
  const int owner = 0;
  vx::addEventListener({.name = CUSTOM_EVENT::REFRESH_TOP_INFO,
                        .callback = [&](engine::EventCustom&) { ++refreshes; },
                        .owner = &owner});
  lineupLaunch::BattleClickCallback(*s, 1);
  ASSERT_TRUE(stepUntil([&] { return server.requestCount("/game/fightValidation") > 0; },
                        60 * 200));
  settle();
  EXPECT_EQ(json::toNumber(gameUser().getGold()), 1500);
  EXPECT_GT(refreshes, 0) << "the bar re-reads the balances";
  // The callback writes to a local counter through a reference, so the listener has to go before
  // the test returns. Left on the bus, it would write to a variable that no longer exists at the
  // next refresh.
  vx::removeEventListener(CUSTOM_EVENT::REFRESH_TOP_INFO, &owner);
}

// A won stage's validation reply carries the levels it paid: the player's level and experience
// (`property`) reach the player record, each fighting hero's (`petProperties`) its stored record,
// which the next battle's units read; the stage's aid hero is none of the player's.
TEST_F(LaunchTest, TheLevelsAValidationPaysReachThePlayerAndTheHeroes) {
  struct Case {
    const char* what;
    std::string heroes;  // the reply's petProperties
    long long level1, hp1, exp1, level3;
  };
  // Each property is a "code,value" pair. Of hero 1's pairs, 400 is checked as level 12, 200 as hp
  // 2400 and 413 as current experience 40. Hero 3 is not named in the reply and has to stay at
  // level 10.
  const Case cases[] = {
      {"raised", R"([{"petId":1,"petProperty":["400,12","200,2400","407,900","414,3400","413,40"]}])",
       12, 2400, 40, 10},
  };
  for (const auto& c : cases) {
    // Each row gets a fresh player and fresh records. GoogleTest has already called SetUp once,
    // hence TearDown comes first; the SetUp of the last row is matched by the framework's own
    // TearDown at the end.
    TearDown();
    SetUp();
    auto s = openStageWithHero1AndAid();
    server.answer("/game/ectypeBattleBegin", {});
    server.answer("/game/fightValidation",
                  {.body = R"({"result":0,"fightResult":1,"star":3,"surplusCount":4,)"
                           R"("property":["402,1500","400,31","414,4000","413,120"],)"
                           R"("petProperties":)" + c.heroes + "}"});
    // The wait compares with a count taken beforehand instead of with zero, so it holds whether or
    // not earlier validation requests are still in the server's list.
    const auto sent = server.requestCount("/game/fightValidation");
    lineupLaunch::BattleClickCallback(*s, 1);
    ASSERT_TRUE(stepUntil([&] { return server.requestCount("/game/fightValidation") > sent; },
                          60 * 200)) << c.what;
    settle();
    EXPECT_EQ(json::toNumber(gameUser().getLevel()), 31) << c.what;
    EXPECT_EQ(json::toNumber(gameUser().getExpNow()), 120) << c.what;
    EXPECT_EQ(json::toNumber(gameUser().getExpMax()), 4000) << c.what;
    const Value one = DBTableHero::getDataByID(1), three = DBTableHero::getDataByID(3);
    EXPECT_EQ(json::getInt(one, "level"), c.level1) << c.what;
    // The default of -1 makes a missing field fail the check visibly, since none of the expected
    // values is negative.
    EXPECT_EQ(json::getInt(one, "hp", -1), c.hp1) << c.what;
    EXPECT_EQ(json::getInt(one, "curexp", -1), c.exp1) << c.what;
    EXPECT_EQ(json::getInt(three, "level"), c.level3) << c.what;
  }
}

// What a won stage dropped (`bagItems`, the stacks as they are now) reaches the bag at once, so
// a piece it paid can be worn before the next login.
TEST_F(LaunchTest, TheStacksAValidationPaysReachTheBag) {
  auto s = openStageWithHero1AndAid();
  server.answer("/game/ectypeBattleBegin", {});
  // The two stacks come in different shapes: the first carries a property object, the second only
  // its ids and a count. Both have to be taken over.
  server.answer(
      "/game/fightValidation",
      {.body = R"({"result":0,"fightResult":1,"star":3,"surplusCount":4,)"
               R"("reward":[{"rewardtype":4,"id":140011,"num":1}],)"
               R"("bagItems":[{"dbId":90001,"itemId":140011,"count":1,"property":)"
               R"({"baseProperty":"","strengLevel":0,"phaseProperty":"","phaseLevel":0}},)"
               R"({"dbId":90002,"itemId":2007,"count":3}]})"});
  // The piece must be absent beforehand, otherwise the 1 expected at the end would prove nothing.
  ASSERT_EQ(DBTableItem::unitsOf(140011), 0);
  const auto sent = server.requestCount("/game/fightValidation");
  lineupLaunch::BattleClickCallback(*s, 1);
  ASSERT_TRUE(
      stepUntil([&] { return server.requestCount("/game/fightValidation") > sent; }, 60 * 200));
  settle();
  EXPECT_EQ(DBTableItem::unitsOf(140011), 1);
  // Item 2007 is listed under bagItems but not under reward, so this count shows that the bag is
  // filled from bagItems and not from the rewards that the result screen counts.
  EXPECT_EQ(DBTableItem::unitsOf(2007), 3);
}

// A validation reply is applied whole or not at all, and only to the heroes that fought: one
// the client cannot take as sent (no verdict, more heroes than a team, a list past its bound or
// of another shape, a hero that did not fight or without a whole id, a value no hero or player
// can have) pays no gold, no level, no hero value and records no won stage, under the toast
// that says so, and its result screen shows neither a victory nor the reply's rewards.
TEST_F(LaunchTest, AValidationReplyIsAppliedWholeOrNotAtAll) {
  // Joins n copies with commas and puts none in front of the first, so that the result can be set
  // between brackets as a valid JSON list: repeated(3, "x") gives "x,x,x".
  auto repeated = [](int n, const std::string& entry) {
    std::string list;
    for (int i = 0; i < n; ++i) list += (i ? "," : "") + entry;
    return list;
  };
  const std::string goodHeroes = R"([{"petId":1,"petProperty":["400,12","413,40"]}])";
  // These strings are pieces of JSON that are pasted into the reply as they stand. That lets a row
  // send a wrong type, an oversized list or a missing key that a typed builder would make awkward
  // to write.
  struct Case {
    const char* what;
    std::string head;    // the reply's verdict and stars
    std::string property;
    std::string heroes;  // petProperties
    std::string toast;
    bool applied;
  };
  const std::string won = R"("fightResult":1,"star":3,"surplusCount":4)";
  const std::string paid = R"(["402,1500","400,31"])";
  // The toast depends on what is wrong. A missing or unusable fightResult ends in the network
  // error text, while a reply with a usable verdict but a bad value elsewhere gets the text held
  // in tooLong.
  const std::string tooLong(LANGUAGE_TIPS_REPLY_TOO_LONG), network(LANGUAGE_TIPS_WEBERROR);
  // Each refused row spoils one part and keeps the others good, so anything that still changes
  // reveals a partly applied reply. The last row is the sharpest: "402,1500" stands before the bad
  // level 5000, so a client applying entries as it reads them would already have paid the gold.
  std::vector<Case> cases = {
      {"whole", won, paid, goodHeroes, "", true},
      {"no fightResult", R"("star":3)", paid, goodHeroes, network, false},
      {"fightResult abc", R"("fightResult":"abc","star":3)", paid, goodHeroes, network, false},
      {"fightResult true", R"("fightResult":true,"star":3)", paid, goodHeroes, network, false},
      {"stars true", R"("fightResult":1,"star":true,"surplusCount":4)", paid, goodHeroes, tooLong,
       false},
      {"stars no win has", R"("fightResult":1,"star":7,"surplusCount":4)", paid, goodHeroes,
       tooLong, false},
      {"attempts true", R"("fightResult":1,"star":3,"surplusCount":true)", paid, goodHeroes,
       tooLong, false},
      {"six heroes", won, paid, "[" + repeated(6, R"({"petId":1,"petProperty":["400,20"]})") + "]",
       tooLong, false},
      {"83 player values", won, "[" + repeated(83, R"("402,1500")") + "]", goodHeroes, tooLong,
       false},
      {"the stage's aid hero", won, paid,
       R"([{"petId":1,"petProperty":["400,12"]},{"petId":3,"petProperty":["400,11"]}])", tooLong,
       false},
      {"a hero that did not fight", won, paid,
       R"([{"petId":1,"petProperty":["400,12"]},{"petId":8,"petProperty":["400,77","407,1"]}])",
       tooLong, false},
      {"hero 1.5", won, paid, R"([{"petId":1.5,"petProperty":["400,12"]}])", tooLong, false},
      {"a hero twice", won, paid,
       R"([{"petId":1,"petProperty":["400,12"]},{"petId":1,"petProperty":["400,13"]}])", tooLong,
       false},
      {"a level no hero has", won, paid, R"([{"petId":1,"petProperty":["413,7","400,5000"]}])",
       tooLong, false},
      {"a dodge no hero has", won, paid, R"([{"petId":1,"petProperty":["400,12","301,1e300"]}])",
       tooLong, false},
      {"a player level out of range", won, R"(["402,1500","400,5000"])", goodHeroes, tooLong,
       false},
  };
  // Further replies of the wrong shape come from a shared list. They all arrive with a valid
  // winning verdict, so what gets them refused is the player's or the heroes' list.
  for (const auto& m : misshapenValidations()) {
    cases.push_back({m.what, won, m.property, m.heroes, tooLong, false});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    gameUser().setGold(Value(500));
    auto s = openStageWithHero1AndAid();
    // Hero 8 is owned, but not in the line-up.
    ASSERT_TRUE(DBTableHero::saveHeroes(
        kUser, Value::array({Value{{"id", 8}, {"starLevel", 3}, {"level", 30}, {"power", 4220}}})));
    auto* root = s->getParent();
    server.answer("/game/ectypeBattleBegin", {});
    // The reply says "result":0 in every row, so the server always reports success and the refusal
    // has to come from the client's own checks. The reward is always present too, which is why the
    // count of shown rewards can tell the rows apart.
    server.answer("/game/fightValidation", {.body = R"({"result":0,)" + c.head + R"(,"property":)" +
                                                    c.property + R"(,"petProperties":)" + c.heroes +
                                                    R"(,"reward":[{"rewardtype":2,"num":1000}]})"});
    const auto sent = server.requestCount("/game/fightValidation");
    lineupLaunch::BattleClickCallback(*s, 1);
    ASSERT_TRUE(stepUntil([&] { return server.requestCount("/game/fightValidation") > sent; },
                          60 * 200));
    settle();
    // The good row has an empty toast text, and there is nothing to look up for it.
    if (!c.toast.empty()) {
      EXPECT_NE(vxtest::findByText(&scene(), c.toast), nullptr);
    }
    EXPECT_EQ(json::toNumber(gameUser().getGold()), c.applied ? 1500 : 500);
    EXPECT_EQ(json::toNumber(gameUser().getLevel()), c.applied ? 31 : 30);
    EXPECT_EQ(json::getInt(DBTableHero::getDataByID(1), "level"), c.applied ? 12 : 10);
    // Hero 3 stays at 10 in every row, including the one that names him with level 11: he fought
    // as the stage's aid, not as one of the player's heroes.
    EXPECT_EQ(json::getInt(DBTableHero::getDataByID(3), "level"), 10);
    // Hero 8 is owned but sat out the fight. The row that sends level 77 for him must leave his
    // stored record alone, and hero 1's good entry in that same reply must not get through either.
    EXPECT_EQ(json::getInt(DBTableHero::getDataByID(8), "level"), 30);
    EXPECT_EQ(json::getInt(DBTableHero::getDataByID(8), "power"), 4220);
    EXPECT_EQ(CopiesData::GetNormalStar(1).has_value(), c.applied);
    stepSeconds(2.1);
    auto* result = dynamic_cast<GameResultLayer*>(vxtest::findByName(root, GameResultLayer::kName));
    // Every row gets a result screen, unlike replies whose own result code reports an error: those
    // lead to the failure pop-up. A reply refused by the client's checks still ends the battle
    // normally, just without a win or rewards.
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->outcome() == BATTLE_RESULT::WIN, c.applied);
    EXPECT_EQ(result->rewardCount(), c.applied ? 1u : 0u) << "no reward shown that was not paid";
  }
}

// A start that fails keeps the line-up and says why; the server's refusal for want of stamina
// also offers the stamina pop-up.
TEST_F(LaunchTest, StartFailureOrAReplyWithoutEnemiesKeepsTheLineup) {
  ModuleList::registerAll(ModuleLoader::getInstance());
  // sent is false only for the stage that has no table row, which is turned down before a request
  // goes out. staminaPop defaults to false, so only the row that expects the pop-up has to mention
  // it.
  struct Case {
    const char* name;
    Value stage;
    ScriptedReply reply;
    std::string toast;
    bool sent;
    bool staminaPop = false;
  };
  // The first two rows carry the same message and differ only in the result code. Only 2003 brings
  // up the stamina pop-up, so the choice rests on the code and not on the text.
  const Case cases[] = {
      {"refused", 1, {.body = R"({"result":2,"msg":"体力不足"})"}, "体力不足", true},
      {"refused for stamina",
       1,
       {.body = R"({"result":2003,"msg":"体力不足"})"},
       "体力不足",
       true,
       true},
      {"unreachable", 1, {.dropConnection = true}, std::string(LANGUAGE_TIPS_WEBERROR), true},
      {"no enemy wave", 1, {}, std::string(LANGUAGE_TIPS_WORDS233), true},
      {"no stage row", 99999, {}, std::string(LANGUAGE_TIPS_STAGE_NOT_FOUND), false},
      // A reply team naming a hero the tables do not know starts nothing, and says so.
      {"unknown hero",
       1,
       {.body = R"({"result":0,"heros":[{"petId":1},{"petId":9999}]})"},
       std::string(LANGUAGE_TIPS_HERO_NOT_FOUND),
       true},
      {"hero id no number",
       1,
       {.body = R"({"result":0,"heros":[{"petId":"x"}]})"},
       std::string(LANGUAGE_TIPS_HERO_NOT_FOUND),
       true},
      {"success record under status 500",
       1,
       {.status = 500, .body = R"({"result":0})"},
       std::string(LANGUAGE_TIPS_WEBERROR),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gameUser().setTiliNow(7);
    // The stage has one wave and that wave is empty, so even an accepted start cannot lead to a
    // battle. The rows with bad hero ids must still show the hero toast, which means the heroes
    // are checked before the missing enemies are reported.
    auto s = openLaunchScreen(Layer::createForPve(
        BattleType::PVE, c.stage,
        stageData(Value::array({Value::array()}), Value::array({Value{{"heroid", 3}}}))));
    auto* root = s->getParent();
    server.clearRequests();
    server.answer("/game/ectypeBattleBegin", c.reply);
    lineupLaunch::BattleClickCallback(*s, c.stage);
    // The pause flag is up right after the click, while the request is still under way. It has to
    // be down again after any failure, or the player could not press start a second time. The
    // stage without a row sends nothing, so it is exempt here.
    EXPECT_TRUE(s->_challengeActionPause || !c.sent);
    settle();
    // Exactly one request is expected for the dropped connection too: a failed start is not sent
    // again on its own.
    EXPECT_EQ(server.requestCount("/game/ectypeBattleBegin"), c.sent ? 1u : 0u);
    EXPECT_NE(findOnScreenByText(c.toast), nullptr);
    EXPECT_FALSE(s->_challengeActionPause);
    EXPECT_EQ(s->getParent(), root);
    EXPECT_EQ(battleIn(root), nullptr);
    EXPECT_EQ(gameUser().getTiliNow(), 7);
    // Holding the pop-up by shared pointer keeps it alive while it is taken out of the scene
    // below. The static cast there is sound because pop is only ever set after the dynamic cast
    // has succeeded.
    std::shared_ptr<engine::Node> pop;
    for (const auto& child : scene().getChildren()) {
      if (dynamic_cast<SourceLackPop*>(child.get())) pop = child;
    }
    EXPECT_EQ(pop != nullptr, c.staminaPop);
    if (pop) {
      EXPECT_EQ(static_cast<SourceLackPop&>(*pop).getLackId(), 2) << "the stamina's";
      // The pop-up hangs on the scene and not on the line-up, so it is removed separately;
      // otherwise the next row would find it again.
      pop->removeFromParent();
    }
    s->selfDestroy();
    // The toasts need time to go. The first two rows expect the same text, so a leftover from the
    // first would satisfy the check of the second.
    stepSeconds(3);
  }
}

// --- Battle parameters from the reply and the screen ---

// However many heroes a reply names, a team takes the battle type's limit, in the reply's order
// before the range sort; the enemy teams of a rival reply too.
TEST_F(LaunchTest, AReplyTeamIsCappedAtTheTeamLimit) {
  auto s = Layer::createForPve(BattleType::PVE, 1,
                               stageData(Value::array({Value::array({launchMonster(1)})})));
  Value heros = Value::array();
  // The index is stored in each entry as "n", because the list alternates between only two heroes
  // and the ids could not tell which entries were taken. Entries 0 to 4 are heroes 3, 1, 3, 1, 3:
  // repeated heroes are not merged.
  for (int i = 0; i < 10000; ++i) heros.push_back(Value{{"petId", i % 2 ? 1 : 3}, {"n", i}});
  auto p = lineupLaunch::plan(*s, Value{{"heros", heros}}, 1);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->params.teamListLeft[0].size(), std::size_t{lineupLaunch::kTeamLimit});
  // A set is compared because the team has been sorted by range by now. It shows which entries
  // were taken, not where they ended up.
  std::set<int> taken;
  for (const auto& u : p->params.teamListLeft[0]) taken.insert(json::getInteger<int>(*u.data, "n"));
  EXPECT_EQ(taken, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(lineupLaunch::replyHeroUnits(heros, 3).size(), 3u);
  EXPECT_EQ(lineupLaunch::replyHeroUnits(heros, 0).size(), 0u);
  // Only the heroes taken are looked up: an unknown one beyond the limit is left out unread.
  heros[7]["petId"] = 9999;
  // With the default limit the check does not get as far as index 7. With a limit of 8 it covers
  // indices 0 to 7 and meets the unknown hero.
  EXPECT_FALSE(lineupLaunch::namesUnknownHero(heros));
  EXPECT_TRUE(lineupLaunch::namesUnknownHero(heros, 8));
}

// Here plan() is called on a bare layer, without a battle. The stage row is rewritten first, so
// that the expected stories and backgrounds do not depend on the game's own table.
TEST_F(LaunchTest, StageWavesStoriesAndUnits) {
  // The rows are edited in a separate value, so the change takes effect only when the whole table
  // is put back below.
  Value rows = gameData().getDataFromCSV("StageInfoList");
  for (auto& r : rows) {
    if (r["instancingid"] == 1) {
      r["storyID"] = "5#9#7";
      r["background"] = "61#62";
      r["fubentype"] = nullptr;
    }
  }
  gameData().setTable("StageInfoList", rows);
  // Has to follow setTable: lookups by primary key must see the rows just replaced.
  gameData().analyseDataByPrimaryKey();
  auto s = Layer::createForPve(
      BattleType::PVE, 1,
      stageData(Value::array({Value::array({launchMonster(1, 300), launchMonster(2, 50)}),
                              Value::array(), Value::array({launchMonster(1)})})));
  s->_Spine_List = {figure(1, 100), figure(3, 300)};
  // cleared is the last stage the player has won. At 0, stage 1 is new and "5#9#7" gives one story
  // per wave; at 1 it is a replay and no wave has a story.
  struct Case {
    double cleared;
    std::vector<std::optional<std::string>> stories;
  };
  // The empty middle wave keeps its place (and its story): the record lists every wave sent.
  for (const Case& c :
       {Case{0, {"5", "9", "7"}}, Case{1, {std::nullopt, std::nullopt, std::nullopt}}}) {
    gameUser().setInstancingId(c.cleared, true);
    auto p = lineupLaunch::plan(*s, Value{{"result", 0}}, 1);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->params.teamListRight.size(), 3u);
    EXPECT_TRUE(p->params.teamListRight[1].team.empty());
    // Story and wave share an index: the empty second wave keeps "9", and the third wave gets "7"
    // instead of moving up.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(p->params.teamListRight[i].storyId, c.stories[i]);
  }
  auto p = lineupLaunch::plan(*s, Value{{"result", 0}}, 1);
  // Monsters by attack range: monster 2 (50) before monster 1 (300).
  const auto& first = p->params.teamListRight[0].team;
  EXPECT_EQ(first[0].id, 2);
  EXPECT_EQ(first[1].id, 1);
  // "61#62" is split at the separator and each number becomes one picture path, in the same order.
  EXPECT_EQ(p->params.bgList,
            (std::vector<std::string>{"res/background/bg_61.jpg", "res/background/bg_62.jpg"}));
  EXPECT_EQ(p->params.bgType, 0);
  EXPECT_EQ(p->params.instancingid, 1);
  // Without aid heroes, own heroes fight with their own values.
  ASSERT_EQ(p->params.teamListLeft[0].size(), 2u);
  EXPECT_FALSE(p->params.teamListLeft[0][0].isGuidingHero);

  // With an aid: own heroes are guiding heroes; the aid carries its record.
  s->_helps = Value::array({Value{{"heroid", 3}, {"monsterid", 2}}});
  s->_Spine_List = {figure(3, 50, s->_helps[0]), figure(1, 100)};
  // This assignment replaces the plan that `first` refers into, so `first` must not be used from
  // here on.
  p = lineupLaunch::plan(*s, Value{{"result", 0}}, 1);
  ASSERT_EQ(p->params.teamListLeft[0].size(), 2u);
  EXPECT_TRUE(p->params.teamListLeft[0][0].helps.has_value());
  EXPECT_FALSE(p->params.teamListLeft[0][0].isGuidingHero);
  EXPECT_TRUE(p->params.teamListLeft[0][1].isGuidingHero);

  // Heroes of the reply win over the figures, sorted by the hero table's range.
  p = lineupLaunch::plan(
      *s, Value{{"heros", Value::array({Value{{"petId", 3}}, Value{{"petId", "1"}}})}}, 1);
  // The reply names hero 3 by number and hero 1 by a string of digits, and both become units.
  ASSERT_EQ(p->params.teamListLeft[0].size(), 2u);
  // The ranges are read from the hero table instead of being written into the test, so the
  // expected order follows the table's data.
  auto heroRange = [](int id) {
    return json::getNumber(gameData().getRowByPrimaryKey("HeroFoundationList", std::to_string(id)),
                           "attackrange");
  };
  EXPECT_EQ(p->params.teamListLeft[0][0].id, heroRange(1) <= heroRange(3) ? 1 : 3);
  // The reply entries have no attackrange of their own. The unit's data has to hold the value from
  // the hero table, and the first unit the smaller of the two.
  EXPECT_EQ(json::getNumber(*p->params.teamListLeft[0][0].data, "attackrange"),
            std::min(heroRange(1), heroRange(3)));
}

// Which keys a start request carries depends on the battle type. The whole object is compared, so
// an extra key fails just like a missing one.
TEST_F(LaunchTest, RivalStartParametersPerType) {
  // The rival holds more fields than any single type sends. A field that slips into the wrong
  // request would therefore be noticed.
  const Value rival{{"charId", 77}, {"dartType", 2}, {"cityId", 5}, {"teamId", 3}};
  struct Case {
    BattleType type;
    Value expected;
  };
  // The arena types send the team as text, "[3,1]", and the escort robbery adds the dartType. The
  // two ZHENQI rows take nothing from the rival: their ectypeId is the 12 passed as the second
  // argument.
  const Case cases[] = {
      {BattleType::PVP_CHALLENGE, Value{{"rivalId", 77}, {"myTeam", "[3,1]"}}},
      {BattleType::PVP_LADDER, Value{{"rivalId", 77}, {"myTeam", "[3,1]"}}},
      {BattleType::PVP_FRIEND, Value{{"rivalId", 77}, {"myTeam", "[3,1]"}}},
      {BattleType::PVP_CUTGOODS, Value{{"rivalId", 77}, {"dartType", 2}}},
      {BattleType::CAMP_TEAMCOMPARE, Value{{"rivalId", 77}, {"cityId", 5}, {"teamId", 3}}},
      {BattleType::CASTELLAN_FIGHT, Value{{"cityId", 5}}},
      {BattleType::ZHENQI_FIGHT_ROB, Value{{"ectypeId", 12}}},
      {BattleType::ZHENQI_FIGHT_OCCUPY, Value{{"ectypeId", 12}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto s = Layer::createWithParams(Value{{"battle_type", static_cast<int>(c.type)}});
    s->m_tmpRivalData = rival;
    // There are two teams, but myTeam names only the first; hero 4 must not appear in a request.
    s->_PVP_Teams = {team({3, 1}), team({4})};
    EXPECT_EQ(lineupLaunch::startParams(*s, 12), c.expected);
  }
  auto camp = Layer::createWithParams(Value{{"battle_type", static_cast<int>(BattleType::CAMP_PVP)}});
  EXPECT_FALSE(lineupLaunch::startParams(*camp, 12));  // no camp enemy team to name
  // Of the two enemy teams, 4 and 6, the first is the one the request names. Before this data is
  // set, startParams returns nothing, and there is no request to make.
  camp->setCampBattleEnemyData(
      Value{{"charId", 9}, {"team", Value::array({Value{{"teamId", 4}}, Value{{"teamId", 6}}})}});
  EXPECT_EQ(lineupLaunch::startParams(*camp, 12), (Value{{"rivalId", 9}, {"teamId", 4}}));
}

TEST_F(LaunchTest, RivalWavesBackgroundsAndRecords) {
  // Replaces the random draw with a fixed 17 and checks the bounds it is asked for, 1 to 53. The
  // challenge row then expects bg_17.jpg. TearDown removes the function through
  // lineupLaunch::reset().
  lineupLaunch::setDraw([](int lo, int hi) {
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 53);
    return 17;
  });
  const Value enemies = Value::array({Value{{"heros", Value::array({Value{{"petId", 1}}})}},
                                      Value{{"heros", Value::array({Value{{"petId", 3}}})}},
                                      Value{{"heros", Value::array({Value{{"petId", 1}}})}}});
  const Value replyTeams = Value::array({Value{{"heros", Value::array({Value{{"petId", 3}}})}}});
  struct Case {
    BattleType type;
    Value reply;
    std::size_t waves;
    std::string background;
    bool right;
  };
  // The enemies come from the screen's three teams unless the reply brings its own. The ROB row's
  // reply holds one team, so one wave is expected instead of three. The CASTELLAN row fights
  // monsters, also as one wave, and is the only one whose record carries no rightData.
  const Case cases[] = {
      {BattleType::PVP_CHALLENGE, Value::object(), 3, "res/background/bg_17.jpg", true},
      {BattleType::PVP_CUTGOODS, Value::object(), 3, "res/imgSelHero/bg.jpg", true},
      {BattleType::PVP_FRIEND, Value::object(), 3, "res/background/bg_pvp.jpg", true},
      {BattleType::ZHENQI_FIGHT_ROB, Value{{"rivals", Value{{"teams", replyTeams}}}}, 1,
       "res/background/bg_pvp.jpg", true},
      {BattleType::CASTELLAN_FIGHT, Value{{"monsters", Value::array({launchMonster(1)})}}, 1,
       "res/background/bg_pvp.jpg", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto s = Layer::createWithParams(Value{{"battle_type", static_cast<int>(c.type)}});
    s->_user_data = enemies;
    s->_bg_imgpath = "res/imgSelHero/bg.jpg";
    s->_PVP_Teams = {team({1, 3})};
    auto p = lineupLaunch::plan(*s, c.reply, nullptr);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->params.teamListRight.size(), c.waves);
    EXPECT_EQ(p->params.bgList, std::vector<std::string>{c.background});
    EXPECT_EQ(p->params.battleTime, 90);
    EXPECT_FALSE(p->params.instancingid);  // the automatic start names no stage
    EXPECT_EQ(p->rightData.has_value(), c.right);
    // leftData exists only when the reply itself names the player's heroes, and none of these
    // replies does. The ladder case below is the counterpart.
    EXPECT_FALSE(p->leftData);
    // Own heroes of every team, sorted in place by range: hero 3 (range 397) after 1 (399)? no:
    // ranges are 400 - id, so 3 comes first.
    ASSERT_EQ(p->params.teamListLeft[0].size(), 2u);
    EXPECT_EQ(p->params.teamListLeft[0][0].id, 3);
    EXPECT_EQ(s->_PVP_Teams[0].heroes[0].heroid, 3);
    BattleResult result;
    auto record = lineupLaunch::validationRecord(Value::array(), c.type, result, *p);
    EXPECT_EQ(json::has(record, "rightData"), c.right);
  }
  auto s = Layer::createWithParams(Value{{"battle_type", static_cast<int>(BattleType::PVP_LADDER)}});
  s->_user_data = enemies;
  const Value heros = Value::array({Value{{"petId", 1}}});
  auto p = lineupLaunch::plan(*s, Value{{"heros", heros}}, nullptr);
  ASSERT_TRUE(p);
  // The reply's hero list is kept exactly as received and goes into the record unchanged, as does
  // the enemy list on the other side.
  EXPECT_EQ(p->leftData, heros);
  auto record = lineupLaunch::validationRecord(Value::array(), BattleType::PVP_LADDER, {}, *p);
  EXPECT_EQ(record["leftData"], heros);
  EXPECT_EQ(record["rightData"], enemies);
  // A team without heroes keeps its place, so the record's waves match `rightData`.
  s->_user_data = Value::array({enemies[0], Value{{"heros", Value::array()}}, enemies[1]});
  p = lineupLaunch::plan(*s, Value::object(), nullptr);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->params.teamListRight.size(), 3u);
  EXPECT_TRUE(p->params.teamListRight[1].team.empty());
  // rightData still holds the empty team, so entry n of the record's waves and entry n of
  // rightData speak of the same team.
  EXPECT_EQ(p->rightData, s->_user_data);
  // No enemy team at all, or only empty ones: no battle.
  s->_user_data = Value::array();
  // An empty result from plan() is how "nothing to fight" is reported, so callers have to test it
  // before they read params.
  EXPECT_FALSE(lineupLaunch::plan(*s, Value::object(), nullptr));
  s->_user_data = Value::array({Value{{"heros", Value::array()}}});
  EXPECT_FALSE(lineupLaunch::plan(*s, Value::object(), nullptr));
}

// The start is refused on purpose. What is checked first is what the click writes into the enemy
// data and the request; the choice of living enemies is then checked on plan() alone.
TEST_F(LaunchTest, CampFightSwapsTheCampAndFightsOnlyLivingEnemies) {
  gameUser().setCampID(1);
  auto s = openLaunchScreen(
      Layer::createWithParams(Value{{"battle_type", static_cast<int>(BattleType::CAMP_PVP)}}));
  s->setCampBattleEnemyData(Value{{"charId", 9}, {"team", Value::array({Value{{"teamId", 4}}})}});
  server.answer("/game/startChallenge", {.body = R"({"result":1,"msg":"x"})"});
  lineupLaunch::BattleClickCallback(*s, nullptr);
  settle();
  // The player belongs to camp 1, so the enemy data must now say 2. The value is written back into
  // the data kept by the screen, next to the battle type.
  EXPECT_EQ(json::getInt(s->getCampBattleEnemyData(), "campId"), 2);
  EXPECT_EQ(json::getInt(s->getCampBattleEnemyData(), "battleType"),
            static_cast<int>(BattleType::CAMP_PVP));
  EXPECT_EQ(param("/game/startChallenge", "rivalId"), "9");
  EXPECT_EQ(param("/game/startChallenge", "teamId"), "4");
  EXPECT_FALSE(s->_challengeActionPause);

  // Two of these five may fight: the one with curHp 50 and the one with the numeric string "20".
  // Zero, a missing curHp and the text "x" all keep a hero out of the wave.
  Value heros = Value::array({Value{{"petId", 1}, {"curHp", 0}}, Value{{"petId", 3}},
                              Value{{"petId", 1}, {"curHp", "x"}}, Value{{"petId", 3}, {"curHp", 50}},
                              Value{{"petId", 1}, {"curHp", "20"}}});
  auto p = lineupLaunch::plan(
      *s, Value{{"rival", Value{{"team", Value::array({Value{{"heros", heros}}})}}}}, nullptr);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->params.teamListRight.size(), 1u);
  EXPECT_EQ(p->params.teamListRight[0].team.size(), 2u);
  EXPECT_EQ(p->params.bgList, std::vector<std::string>{"res/background/bg_pvp.jpg"});
}

// --- Team saving ---

TEST_F(LaunchTest, AttackLineupsAreStoredPerFamily) {
  auto stage = Layer::createForPve(BattleType::PVE, 1, Value::object());
  stage->_Spine_List = {figure(3, 50, Value{{"heroid", 3}}), figure(1, 100), figure(4, 120)};
  lineupLaunch::SaveAttackTeamInfo(*stage);
  // The aid's place is stored as 0 rather than closed up: figures 3 (aid), 1 and 4 become 0, 1, 4
  // and the remaining places are filled with 0. An aid hero belongs to the stage, so he must not
  // be saved as part of the player's own team.
  EXPECT_EQ(DBUserTeamData::getPVETeamData(),
            (Value{{"heroid1", 0}, {"heroid2", 1}, {"heroid3", 4}, {"heroid4", 0}, {"heroid5", 0},
                   {"teamid", 1}}));

  auto arena = Layer::createWithParams(Value{{"battle_type", static_cast<int>(BattleType::PVP_CHALLENGE)}});
  arena->_PVP_Teams = {team({3, 1}), team({})};
  arena->_PVP_Teams[0].items = Value::array({Value{{"itemid", 501}}, Value::object()});
  // An item slot without an itemid is written as 0, as itemid2 shows. The second team was given no
  // items at all and gets no item keys, but it still gets a record with zeros for all five heroes.
  EXPECT_EQ(lineupLaunch::attackTeamRecords(*arena),
            Value::array({Value{{"itemid1", 501}, {"itemid2", 0}, {"heroid1", 3}, {"heroid2", 1},
                                {"heroid3", 0}, {"heroid4", 0}, {"heroid5", 0}, {"teamid", 1}},
                          Value{{"heroid1", 0}, {"heroid2", 0}, {"heroid3", 0}, {"heroid4", 0},
                                {"heroid5", 0}, {"teamid", 2}}}));
  lineupLaunch::SaveAttackTeamInfo(*arena);
  EXPECT_EQ(DBUserTeamData::getPVPTeamData().size(), 2u);
  // The vein fights store nothing.
  auto vein = Layer::createWithParams(Value{{"battle_type", static_cast<int>(BattleType::ZHENQI_FIGHT_ROB)}});
  vein->_PVP_Teams = {team({4})};
  lineupLaunch::SaveAttackTeamInfo(*vein);
  // The count alone would not show an overwritten record; it shows that the single vein team did
  // not replace the two stored arena teams.
  EXPECT_EQ(DBUserTeamData::getPVPTeamData().size(), 2u);
}

// The texts are compared character by character, so key order and the absence of spaces count.
// Team numbers start at 1, and a team without heroes keeps its entry with an empty list.
TEST_F(LaunchTest, DefenceTextsAndTheEmptyingRule) {
  auto s = Layer::createWithParams(Value{{"battle_type", static_cast<int>(BattleType::PVP_DEFENCE)}});
  s->_PVP_Teams = {team({3, 12}), team({}), team({7})};
  EXPECT_EQ(lineupLaunch::teamListText(*s),
            R"([{"teamId":1,"petIds":[3,12]},{"teamId":2,"petIds":[]},{"teamId":3,"petIds":[7]}])");
  // Only team 1 has a city here. Teams 2 and 3 have no entry in this list and are written with
  // cityId 0.
  s->_user_data = Value::array({Value{{"cityId", 8}}});
  EXPECT_EQ(lineupLaunch::campTeamJson(*s),
            R"([{"teamId":1,"cityId":8,"petIds":[3,12]},{"teamId":2,"cityId":0,"petIds":[]},)"
            R"({"teamId":3,"cityId":0,"petIds":[7]}])");
  // Six figures are one more than the guild war list takes. It keeps the first five in their
  // order, while the plain id list writes out all six.
  s->_Spine_List = {figure(5, 1), figure(9, 2), figure(1, 3), figure(2, 4), figure(4, 5), figure(6, 6)};
  EXPECT_EQ(lineupLaunch::idListText(*s), "[5,9,1,2,4,6]");
  EXPECT_EQ(lineupLaunch::guildWarList(*s), "[5,9,1,2,4]");
  s->_Spine_List.clear();
  EXPECT_EQ(lineupLaunch::idListText(*s), "[]");

  // emptied is the number of the offending team, counted from 1, and 0 means that the line-up may
  // be saved.
  struct Case {
    const char* name;
    Value server;
    std::vector<std::vector<long long>> teams;
    int emptied;
  };
  const Value set = Value::array({1});
  const Value none = Value::array();
  // A team that has heroes on the server must not be saved empty; one that is empty or absent
  // there may stay so. In the second row team 2 is empty on both sides and passes, while team 3
  // has heroes on the server and none here, so the answer is 3.
  const Case cases[] = {
      {"server teams 1 and 3, team 2 may stay empty", Value::array({Value{{"team", set}},
                                                                    Value{{"team", none}},
                                                                    Value{{"team", set}}}),
       {{1}, {}, {3}}, 0},
      {"server team 3 emptied", Value::array({Value{{"team", set}}, Value{{"team", none}},
                                              Value{{"team", set}}}),
       {{1}, {}, {}}, 3},
      {"only team 1 on the server", Value::array({Value{{"team", set}}}), {{1}, {}, {}}, 0},
      {"team 1 emptied", Value::array({Value{{"team", set}}}), {{}, {3}, {}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s->_tmp_user_data = c.server;
    s->_PVP_Teams.clear();
    for (const auto& t : c.teams) s->_PVP_Teams.push_back(team(t));
    EXPECT_EQ(lineupLaunch::emptiedTeam(*s), c.emptied);
  }
}

TEST_F(LaunchTest, DefenceSavesSendTheirRequestAndLeaveOnlyWhenAccepted) {
  // An empty event means that the type announces nothing this test listens for, and the event
  // check is skipped for it.
  struct Case {
    BattleType type;
    std::string path;
    std::vector<std::pair<std::string, std::string>> params;
    std::string event;
  };
  // The types differ in the text they send: a flat list of ids, teams with ids, or teams with a
  // city as well. dartType and ectypeId are expected to be 1 although the test sets neither.
  const Case cases[] = {
      {BattleType::PVP_DART_DEFENCE, "/game/setDartTeam", {{"petIds", "[5,9]"}, {"dartType", "1"}}, ""},
      {BattleType::ZHENQI_DEFENCE, "/game/setVeinsResourcePointTeam", {{"team", "[5,9]"}, {"ectypeId", "1"}}, ""},
      {BattleType::PVP_DEFENCE, "/game/setTeam",
       {{"teams", R"([{"teamId":1,"petIds":[5,9]}])"}}, std::string(CUSTOM_EVENT::REFRESH_TEAM_SETTING_LAYER)},
      {BattleType::PVP_LADDER_DEFENCE, "/game/setOrderTeam",
       {{"teams", R"([{"teamId":1,"petIds":[5,9]}])"}}, std::string(CUSTOM_EVENT::REFRESH_PVP_TEAMINFO)},
      {BattleType::CAMP_DEFENCE, "/game/setCampGroup",
       {{"teams", R"([{"teamId":1,"cityId":0,"petIds":[5,9]}])"}}, std::string(EVENT_NAME_REFRESH_CAMPTEAMADJUSTED)},
      {BattleType::GUILDWAR_TEAM, "/game/setGuildDefenceGroup", {{"list", "[5,9]"}}, ""},
  };
  // Registered once, outside the loops; doing it for each screen would log every event several
  // times.
  listen({CUSTOM_EVENT::REFRESH_TEAM_SETTING_LAYER, CUSTOM_EVENT::REFRESH_PVP_TEAMINFO,
          EVENT_NAME_REFRESH_CAMPTEAMADJUSTED});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    for (bool accepted : {false, true}) {
      auto s = openLaunchScreen(
          Layer::createWithParams(Value{{"battle_type", static_cast<int>(c.type)}}));
      // Some types read the figures and others the teams, so both are filled with the same heroes
      // 5 and 9. One expectation then fits either source.
      s->_Spine_List = {figure(5, 1), figure(9, 2)};
      s->_PVP_Teams = {team({5, 9})};
      bool called = false;
      s->_endCallBack = [&](const Value&) { called = true; };
      server.clearRequests();
      server.answer(c.path, {.body = accepted ? R"({"result":0,"msg":"保存成功"})"
                                              : R"({"result":4,"msg":"保存失败"})"});
      heard.clear();
      std::size_t modules = LayerManager::moduleCount();
      lineupLaunch::SavaDefenceTeamInfo(*s);
      settle();
      ASSERT_EQ(server.requestCount(c.path), 1u);
      for (const auto& [key, value] : c.params) EXPECT_EQ(param(c.path, key), value) << key;
      bool toastShown = findOnScreenByText(accepted ? "保存成功" : "保存失败") != nullptr;
      // A refusal always shows the server's message. An accepted save shows it only for these two
      // types; the others simply close the screen.
      bool toastsSuccess = c.type == BattleType::CAMP_DEFENCE || c.type == BattleType::GUILDWAR_TEAM;
      EXPECT_EQ(toastShown, !accepted || toastsSuccess) << accepted;
      EXPECT_EQ(LayerManager::moduleCount(), accepted ? modules - 1 : modules) << accepted;
      // The end callback belongs to the escort defence alone, and only once the server has
      // accepted the team.
      EXPECT_EQ(called, accepted && lineup::isEscortDefence(c.type));
      if (!c.event.empty()) {
        bool seen = false;
        // rfind with start position 0 is a prefix test. It matches whether the event was logged as
        // the bare name or with data after a colon.
        for (const auto& e : heard) seen = seen || e.rfind(c.event, 0) == 0;
        EXPECT_EQ(seen, accepted) << c.event;
      }
      // An accepted save closes the screen by itself. A refused one leaves it open for another
      // try, so the test has to close it before the next round.
      if (!accepted) s->selfDestroy();
      stepSeconds(3);
    }
  }
}

// This type sends nothing to the server: the picked hero goes out directly over the event bus, and
// the screen closes at once.
TEST_F(LaunchTest, MulticopyPicksWithoutARequest) {
  listen({CUSTOM_EVENT::REFRESH_MULTICOPY_AFTERCHOOSE, CUSTOM_EVENT::REFRESH_MULTICOPY_PREPAREHERO});
  // An empty line-up is reported as hero id -1 instead of being held back, so listeners always
  // receive an id.
  for (auto [figures, expected] : {std::pair{std::vector<long long>{}, -1LL}, std::pair{std::vector<long long>{9}, 9LL}}) {
    auto s = openLaunchScreen(Layer::createWithParams(
        Value{{"battle_type", static_cast<int>(BattleType::MULTICOPY_DEFENCE)}}));
    for (auto id : figures) s->_Spine_List.push_back(figure(id, 1));
    heard.clear();
    lineupLaunch::SavaDefenceTeamInfo(*s);
    std::string data = ":{\"heroId\":" + std::to_string(expected) + "}";
    // The vector is compared as a whole, so both events must come once each, in this order and
    // with the same data, for example {"heroId":9}.
    EXPECT_EQ(heard, (std::vector<std::string>{
                         std::string(CUSTOM_EVENT::REFRESH_MULTICOPY_AFTERCHOOSE) + data,
                         std::string(CUSTOM_EVENT::REFRESH_MULTICOPY_PREPAREHERO) + data}));
    EXPECT_EQ(LayerManager::moduleCount(), 1u);
  }
  // Only the main city's own defence-log request, made when it was built (it may arrive at any
  // time, so the requests are read once).
  for (const auto& request : server.requests()) EXPECT_EQ(request.path, "/game/defendList");
}

}  // namespace
}  // namespace vxtest

namespace vxtest {
namespace {

// A rival battle from the start request to its result: the escort robbery's events, the arena
// challenge's result screen on the battle layer.
TEST_F(LaunchTest, RivalBattlesRunToTheirResultOnTheBattleLayer) {
  listen({CUSTOM_EVENT::REFRESH_ESCORT_TIME, CUSTOM_EVENT::REFRESH_ESCORT_LAYER});
  const Value enemies = Value::array(
      {Value{{"heros", Value::array({Value{{"petId", 1}, {"level", 1}, {"star", 1}}})}}});
  struct Case {
    BattleType type;
    ScriptedReply validation;
    std::vector<std::string> events;
    bool screen;
  };
  // The robbery row is refused with result 5 and still raises both refresh events, but no result
  // screen. The ":3" comes from lootTimes in the start reply, not from the validation. The
  // challenge row raises neither event.
  const Case cases[] = {
      {BattleType::PVP_CHALLENGE, {.body = R"({"result":0,"fightResult":1})"}, {}, true},
      {BattleType::PVP_CUTGOODS,
       {.body = R"({"result":5,"msg":"x"})"},
       {std::string(CUSTOM_EVENT::REFRESH_ESCORT_TIME) + ":3",
        std::string(CUSTOM_EVENT::REFRESH_ESCORT_LAYER)},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto s =
        openLaunchScreen(Layer::createWithParams(Value{{"battle_type", static_cast<int>(c.type)}}));
    s->m_tmpRivalData = Value{{"charId", 77}, {"name", "对手甲"}, {"level", 20}, {"dartType", 1}};
    s->_user_data = enemies;
    s->_PVP_Teams = {team({1, 3})};
    auto* root = s->getParent();
    heard.clear();
    server.clearRequests();
    server.answer("/game/startChallenge", {.body = R"({"result":0,"lootTimes":3})"});
    server.answer("/game/fightValidation", c.validation);
    lineupLaunch::BattleClickCallback(*s, nullptr);
    ASSERT_TRUE(stepUntil([&] { return battleIn(root) != nullptr; }));
    EXPECT_EQ(param("/game/startChallenge", "battleType"), std::to_string(static_cast<int>(c.type)));
    // The layer is remembered because the result is expected to be its child. In the stage battle
    // above, the result's parent is the module instead.
    BattleLayer* battle = battleIn(root);
    ASSERT_TRUE(stepUntil([&] { return server.requestCount("/game/fightValidation") > 0; },
                          60 * 120));
    auto record = json::parse(param("/game/fightValidation", "battleResult"));
    ASSERT_TRUE(record);
    // The enemy teams go back to the server exactly as the screen held them. A rival battle has no
    // stage, so the record must not contain instancingid at all.
    EXPECT_EQ((*record)["rightData"], enemies);
    EXPECT_FALSE(json::has(*record, "instancingid"));
    settle();
    stepSeconds(2.1);
    auto* result = vxtest::findByName(root, GameResultLayer::kName);
    EXPECT_EQ(result != nullptr, c.screen);
    if (result) {
      EXPECT_EQ(result->getParent(), battle);
    }
    EXPECT_EQ(heard, c.events);
    // Neither row leaves the battle through a button, so the module is popped by hand before the
    // next screen opens.
    LayerManager::popModule();
    stepSeconds(1);
  }
}

}  // namespace
}  // namespace vxtest
