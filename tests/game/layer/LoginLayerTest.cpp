/*
 * Plays whole logins against a loopback HTTP server. A test scripts the reply for the login path,
 * shows the login screen, presses its button and steps frames until the screen stops signing in or
 * another screen stands. It then reads the results from the global player record, the local store
 * and the requests the server saw. Those globals outlive a single login, so the fixture clears
 * some around each test, and loops that log in repeatedly reset the layers between cases. The
 * command-line tests need neither server nor screen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/CopiesData.h"
#include "src/db/DBTableEquipment.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableItem.h"
#include "src/db/LocalStore.h"
#include "src/init/GameConstants.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageZh.h"
#include "src/layer/login_layer/LoginLayer.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/layer/selHeroLayer/SelectHeroDatas.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpEndpoints.h"
#include "src/network/socket/MsgCenter.h"
#include "tests/game/network/NetworkTestBase.h"
#include "tests/support/LoopbackSocketServer.h"
#include "tests/support/TableCheck.h"

namespace {

// The host is left out because each server picks its own address. The path is the GAME_API base,
// which ends in "/game/", followed by "newLogin".
constexpr const char* kLoginScreenPath = "/game/newLogin";
// Level 12 keeps this player out of the starter pick. The record names no stages, so tests can use
// it without loadTables(). Building 2 is the only one listed, which lets a test check that another
// stays locked.
constexpr const char* kGoodRecord =
    R"({"result":0,"id":1001,"name":"玩家","uuid":"u-1","level":12,"gold":500,"ingot":30,)"
    R"("builds":[{"buildId":2,"level":3,"gold":0,"feicui":0,"upEndTime":0,"addSpeedEndTime":0}]})";

class LoginLayerTest : public vxtest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    // Done after the base set-up, so that no value left there or by an earlier test can satisfy a
    // check on the address. The refusal test relies on it still being empty at the end.
    GAME_API.clear();  // the login screen chooses it
  }
  void TearDown() override {
    // Runs before the base tear-down and drops the game data, so tables loaded by one test do not
    // carry over into the next.
    GameData::reset();
    NetworkTest::TearDown();
  }
  // The tables, for a login whose progress and stage records must name stages they have.
  static void loadTables() { gameData().firstInit(vxtest::staticDataDir()); }

  // The screen belongs to its scene. A successful login replaces that scene, so the returned
  // pointer may be used only while the login screen still stands, as after a failed attempt.
  LoginLayer* showLogin(const std::string& token = "tok") {
    auto* login = LoginLayer::showOnNewScene({.server = server.baseUrl(), .token = token});
    return login;
  }

  // A missing button is a fatal failure, but it returns only from this helper. The calling test
  // runs on and fails at its next wait.
  void press() {
    auto* button = findByName("loginButton");
    ASSERT_NE(button, nullptr);
    tap(*button);
  }

  // The cast of a null base layer gives null, so this is plainly false before a city exists and
  // can be polled from the first frame.
  bool onMainCity() { return dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer()); }

  // Logs in with `record` as the login reply, until the city or the starter pick stands.
  void logInTo(const std::string& record) {
    server.answer(kLoginScreenPath, {.body = record});
    showLogin();
    press();
    // Waiting for either outcome lets a wrong route end quickly and fail on the caller's own check
    // instead of timing out. A timeout returns only from this helper, so callers test
    // HasFatalFailure() before they go on.
    ASSERT_TRUE(stepUntil([&] {
      return onMainCity() || vxtest::findOnScreenByText("请选择一位前往的英雄") != nullptr;
    }));
  }
};

TEST_F(LoginLayerTest, GoodReplyFillsThePlayerRecordAndLandsOnTheMainCity) {
  server.answer(kLoginScreenPath, {.body = kGoodRecord});
  // The token holds characters with a meaning of their own in a query. The space must arrive as
  // %20 and the plus as %2B, since a bare plus could be read back as a space; the slash and equals
  // sign become %2F and %3D.
  showLogin("a b+c/=");
  press();
  ASSERT_TRUE(stepUntil([&] { return onMainCity(); }));

  EXPECT_EQ(GAME_API, server.baseUrl() + "/game/");
  EXPECT_EQ(gameUser().getUserId(), 1001);
  EXPECT_EQ(gameUser().getLevel(), 12);
  EXPECT_EQ(gameUser().getGold(), 500);
  auto* city = dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer());
  EXPECT_TRUE(city->isRunning());
  EXPECT_EQ(city->getMenuLayer()->getLevelLabel()->getString(), "12");
  EXPECT_EQ(city->getMenuLayer()->getCurrencyLabel(2)->getString(), "500");
  // The login's building list reaches the city's buildings.
  EXPECT_TRUE(city->getBuilding(2)->getUnlock());
  EXPECT_EQ(city->getBuilding(2)->getCurLevel(), 3);
  // Building 4 is absent from the reply, so it has to stay locked. This shows that the list, not
  // the login as such, unlocks buildings.
  EXPECT_FALSE(city->getBuilding(4)->getUnlock());
  EXPECT_EQ(findByName(LoginLayer::kName), nullptr) << "the login scene was replaced";

  auto sent = server.requests();
  // Fatal, because the next lines index the first request. It also proves that one press sends
  // exactly one request.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].path, kLoginScreenPath);
  EXPECT_EQ(sent[0].query, "token=a%20b%2Bc%2F%3D");
}

// Replies that must not log the player in. Each has to end the attempt, show the same text on the
// screen and in the toast, and leave the same login screen standing. Where the reply has no usable
// message, the general network error text is expected.
TEST_F(LoginLayerTest, FailedLoginShowsWhyAndStaysOnTheLoginScreen) {
  // A record nested far deeper than any real one (200 KB of lists) is no record.
  const std::string deep = R"({"result":0,"id":1001,"guide":)" + std::string(100000, '[') +
                           std::string(100000, ']') + "}";
  // Builds a record that is good except for the length of its uuid. One character above
  // kMaxSessionUuid pins the limit itself, and 70,000 characters goes far beyond it.
  const auto withUuid = [](std::size_t length) {
    return R"({"result":0,"id":1001,"uuid":")" + std::string(length, 'u') + "\"}";
  };
  struct Case {
    const char* what;
    vxtest::ScriptedReply reply;
    std::string notice;
  } cases[] = {
      {"refused", {.body = R"({"result":1009,"msg":"账号已在别处登录"})"}, "账号已在别处登录"},
      {"refused without msg", {.body = R"({"result":"3"})"}, std::string(LANGUAGE_TIPS_WEBERROR)},
      {"garbage",
       {.body = "<html>", .contentType = "text/html"},
       std::string(LANGUAGE_TIPS_WEBERROR)},
      {"nested 100,000 deep", {.body = deep}, std::string(LANGUAGE_TIPS_WEBERROR)},
      // A login the client cannot keep: no usable player id, or a session id that would write
      // headers of its own.
      {"no id", {.body = R"({"result":0,"uuid":"u-1","level":12})"},
       std::string(LANGUAGE_TIPS_WEBERROR)},
      {"id not a whole positive number", {.body = R"({"result":0,"id":-4,"uuid":"u-1"})"},
       std::string(LANGUAGE_TIPS_WEBERROR)},
      {"id a text", {.body = R"({"result":0,"id":"abc","uuid":"u-1"})"},
       std::string(LANGUAGE_TIPS_WEBERROR)},
      {"uuid with a line break",
       {.body = R"({"result":0,"id":1001,"uuid":"u-1\r\nX-Forwarded-For: 1.2.3.4"})"},
       std::string(LANGUAGE_TIPS_WEBERROR)},
      {"uuid with a control character", {.body = R"({"result":0,"id":1001,"uuid":"u\u0001"})"},
       std::string(LANGUAGE_TIPS_WEBERROR)},
      {"uuid longer than any server issues", {.body = withUuid(HttpEndpoints::kMaxSessionUuid + 1)},
       std::string(LANGUAGE_TIPS_WEBERROR)},
      {"uuid of 70,000 characters", {.body = withUuid(70000)}, std::string(LANGUAGE_TIPS_WEBERROR)},
      // A success record under a failing status, and a reply past the size cap.
      {"status 500", {.status = 500, .body = kGoodRecord}, std::string(LANGUAGE_TIPS_WEBERROR)},
      {"endless", {.body = kGoodRecord, .endless = true}, std::string(LANGUAGE_TIPS_WEBERROR)},
  };
  for (const auto& c : cases) {
    server.answer(kLoginScreenPath, c.reply);
    auto* login = showLogin();
    press();
    // Checked before any frame is stepped. If the press had started nothing, the wait below would
    // be over at once and the case would say nothing about the reply.
    EXPECT_TRUE(login->isSigningIn()) << c.what;
    ASSERT_TRUE(stepUntil([&] { return !login->isSigningIn(); })) << c.what;
    EXPECT_EQ(login->getNotice(), c.notice) << c.what;
    EXPECT_EQ(toastText(), c.notice) << c.what;
    EXPECT_FALSE(onMainCity()) << c.what;
    // Comparing the pointer, not just the name, shows that the screen was kept and not rebuilt.
    EXPECT_EQ(findByName(LoginLayer::kName), login) << c.what;
  }
}

TEST_F(LoginLayerTest, UnreachableServerShowsTheNetworkErrorText) {
  auto* login = showLogin();
  // Stopped only after the screen took its address, so the address is well formed but nothing
  // answers there.
  server.stop();
  press();
  ASSERT_TRUE(stepUntil([&] { return !login->isSigningIn(); }));
  EXPECT_EQ(toastText(), LANGUAGE_TIPS_WEBERROR);
  EXPECT_FALSE(onMainCity());

  // The button works again after the failure.
  vxtest::LoopbackHttpServer second;
  second.answer(kLoginScreenPath, {.body = kGoodRecord});
  // The added slash must not double in the request. The count below matches only the exact path
  // "/game/newLogin".
  login->setServerAddress(second.baseUrl() + "/");
  press();
  ASSERT_TRUE(stepUntil([&] { return onMainCity(); }));
  EXPECT_EQ(second.requestCount(kLoginScreenPath), 1u);
}

TEST_F(LoginLayerTest, SecondPressWhileSigningInSendsNothing) {
  // The delay holds the first reply back, so the second press falls while the first request is
  // still open.
  server.answer(kLoginScreenPath, {.body = kGoodRecord, .delayMs = 50});
  showLogin();
  press();
  press();
  ASSERT_TRUE(stepUntil([&] { return onMainCity(); }));
  EXPECT_EQ(server.requestCount(kLoginScreenPath), 1u);
}

TEST_F(LoginLayerTest, UnusableFieldsAreRefusedBeforeSending) {
  struct Case {
    std::string server, token;
  } cases[] = {
      {"", "tok"},         {"ftp://host", "tok"}, {"http://", "tok"}, {"http://host/?x=1", "tok"},
      {"http://host", ""},
  };
  for (const auto& c : cases) {
    // The screen starts with a placeholder address that setServerAddress() then replaces, so the
    // check has to look at the fields as they are when the button is pressed.
    auto* login = LoginLayer::showOnNewScene({.server = "x", .token = c.token});
    login->setServerAddress(c.server);
    press();
    // No frame is stepped after the press, so the refusal must happen within the press itself. The
    // last case has a good address and fails on its empty token alone.
    EXPECT_FALSE(login->isSigningIn()) << c.server;
    EXPECT_FALSE(login->getNotice().empty()) << c.server;
  }
  EXPECT_TRUE(server.requests().empty());
  // A refused address must not be kept as the base for later requests.
  EXPECT_TRUE(GAME_API.empty());
}

TEST_F(LoginLayerTest, ClientStartsWithTheLoadingTipThenSignsInFromTheCommandLine) {
  server.answer(kLoginScreenPath, {.body = kGoodRecord});
  LoginLayer::startClient({.server = server.baseUrl(), .token = "tok"});
  EXPECT_NE(findByName("LoadingLayer"), nullptr);
  EXPECT_NE(findByName("loadingTip"), nullptr);
  // The two steps bracket the end of the tip: 0.1 seconds before it the layer still stands and
  // nothing was sent, and 0.1 seconds after it the layer is gone.
  stepSeconds(EsotericaTime - 0.1);
  EXPECT_NE(findByName("LoadingLayer"), nullptr);
  EXPECT_TRUE(server.requests().empty());
  stepSeconds(0.2);
  EXPECT_EQ(findByName("LoadingLayer"), nullptr);
  ASSERT_TRUE(stepUntil([&] { return onMainCity(); }));
}

TEST_F(LoginLayerTest, WithoutATokenTheLoginScreenWaitsForThePlayer) {
  LoginLayer::startClient({.server = server.baseUrl()});
  stepSeconds(EsotericaTime + 0.1);
  ASSERT_NE(findByName(LoginLayer::kName), nullptr);
  // Extra frames give an unwanted automatic sign-in time to reach the server before the count is
  // read.
  stepFrames(10);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(LoginLayerTest, LoginOpensTheSocketAndTheReturnToLoginEndsItWithTheStack) {
  vxtest::LoopbackSocketServer socketServer;
  // Extends the good record with a socket address. The port is set as text, so the login has to
  // accept a number in that form.
  auto record = engine::json::parse(kGoodRecord).value();
  record["socketIp"] = "127.0.0.1";
  record["socketPort"] = std::to_string(socketServer.port());
  server.answer(kLoginScreenPath, {.body = record.dump()});
  showLogin();
  press();
  ASSERT_TRUE(stepUntil([&] { return onMainCity(); }));
  EXPECT_TRUE(MsgCenter::record().didInit());
  // Client and server are both pumped by hand here, in turn with the frames. The connection may be
  // null, so it is looked up afresh each round. The 400 rounds bound the wait, and the check after
  // the loop tells success from giving up.
  for (int i = 0; i < 400 && !socketServer.hasClient(); ++i) {
    if (auto* connection = MsgCenter::record().connection()) connection->tcp().pollWaiting(5);
    socketServer.poll();
    stepFrames(1);
  }
  EXPECT_TRUE(socketServer.hasClient());

  // Returning to the login has to undo what the login built: the socket state ends, no base layer
  // remains, and a new login screen stands with a notice for the player.
  LayerManager::backToLoginLayer(true);
  EXPECT_FALSE(MsgCenter::record().didInit());
  EXPECT_EQ(LayerManager::getBaseLayer(), nullptr);
  auto* login = dynamic_cast<LoginLayer*>(findByName(LoginLayer::kName));
  ASSERT_NE(login, nullptr);
  EXPECT_FALSE(login->getNotice().empty());
}

TEST(LoginArgsTest, ServerAndTokenAreTakenOutOfTheCommandLine) {
  // take() edits this list in place. Of seven entries the two options and their values go, and the
  // other three keep their order for whoever reads them next.
  std::vector<std::string_view> args = {"--headless", "--server", "http://h:1", "--frames",
                                        "3",          "--token",  "t"};
  std::string error;
  auto login = LoginArgs::take(args, error);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->server, "http://h:1");
  EXPECT_EQ(login->token, "t");
  EXPECT_TRUE(login->autoLogin());
  EXPECT_EQ(args, (std::vector<std::string_view>{"--headless", "--frames", "3"}));

  // Copied by value because take() changes its list and the elements of an initializer list are
  // const. An option without a value and one with an empty value are both refused.
  for (auto bad :
       {std::vector<std::string_view>{"--server"}, std::vector<std::string_view>{"--token", ""}}) {
    // Cleared so that the message of the first refusal cannot pass for that of the second.
    error.clear();
    EXPECT_FALSE(LoginArgs::take(bad, error));
    EXPECT_FALSE(error.empty());
  }
  // Absent options are no error: the arguments are accepted, but without an automatic login.
  std::vector<std::string_view> none = {"--headless"};
  auto plain = LoginArgs::take(none, error);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->autoLogin());
}

// The token need not stand in the process list: the setting or the first line of the input
// give it as well; the command line's own --token wins over the setting.
TEST(LoginArgsTest, TheTokenMayComeFromTheSettingOrTheInput) {
  struct Case {
    std::vector<std::string_view> args;
    const char* setting;  // null: unset
    const char* input;
    std::optional<std::string> token;  // nothing: refused
  };
  // The third case reads "from-input" out of "from-input\r\nnext": the carriage return is dropped,
  // the second line is ignored, and the input wins over the setting. An empty first line is
  // refused, as is asking for the input and giving --token together. With no source at all the
  // result is an empty token, not a refusal.
  const Case cases[] = {
      {{"--server", "http://h:1"}, "from-setting", "", "from-setting"},
      {{"--server", "http://h:1", "--token", "t"}, "from-setting", "", "t"},
      {{"--server", "http://h:1", "--token-stdin"}, "from-setting", "from-input\r\nnext", "from-input"},
      {{"--token-stdin"}, nullptr, "\n", std::nullopt},
      {{"--token-stdin", "--token", "t"}, nullptr, "x\n", std::nullopt},
      {{"--server", "http://h:1"}, nullptr, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.args.back()) + " " + (c.setting ? c.setting : "-"));
    // The environment belongs to the whole process, so each case sets or unsets the variable
    // itself and cannot inherit the previous one.
    if (c.setting) {
      ::setenv(LoginArgs::kTokenSetting, c.setting, 1);
    } else {
      ::unsetenv(LoginArgs::kTokenSetting);
    }
    // The cases are const and take() removes what it reads, so it works on a copy.
    auto args = c.args;
    std::istringstream input(c.input);
    std::string error;
    auto login = LoginArgs::take(args, error, input);
    // Fatal, because the expected token is dereferenced below and exists only where success is
    // expected.
    ASSERT_EQ(login.has_value(), c.token.has_value()) << error;
    if (login) {
      EXPECT_EQ(login->token, *c.token);
    }
    if (!login) {
      EXPECT_FALSE(error.empty());
    }
  }
  ::unsetenv(LoginArgs::kTokenSetting);
}

}  // namespace

namespace {

// One login reply with the screen it must lead to and the number of heroes the local store must
// then hold for that player.
struct LoginRouteCase {
  const char* name;
  const char* record;
  bool toStarterPick;
  std::size_t heroesStored;
};

TEST_F(LoginLayerTest, NewPlayerGoesToTheStarterPickOthersToTheCity) {
  loadTables();
  // The starter pick needs level 1, no heroes and no stage progress together. The first case meets
  // all three, and each of the others breaks exactly one. The ids differ, so no case reads heroes
  // stored by another.
  const LoginRouteCase cases[] = {
      {"new player", R"({"result":0,"id":1001,"level":1,"instancingid":0,"guide":""})", true, 0},
      {"level 1 with a hero",
       R"({"result":0,"id":1002,"level":1,"pets":[{"id":37,"starLevel":1,"petItems":[)"
       R"({"dbId":5,"itemId":1201,"position":1}]}]})",
       false, 1},
      {"level 1 past a stage", R"({"result":0,"id":1003,"level":1,"instancingid":2})", false, 0},
      {"level 2", R"({"result":0,"id":1004,"level":2})", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the city of the previous case. Otherwise the wait in logInTo() would be met at once,
    // before the new login had run.
    LayerManager::reset();
    logInTo(c.record);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(!onMainCity(), c.toStarterPick);
    EXPECT_EQ(DBTableHero::getData(gameUser().getUserId()).size(), c.heroesStored);
    if (c.heroesStored) {
      EXPECT_EQ(DBTableEquipment::getData(gameUser().getUserId()).size(), 1u)
          << "the items the hero wears come with it";
    }
  }
}

}  // namespace

namespace {

// The bag and the stages won come whole with the login: the bag replaces what an earlier
// session stored, a stack of count 0 is none, and a record without a bag leaves none.
TEST_F(LoginLayerTest, LoginRecordFillsTheBagAndTheStagesWon) {
  loadTables();
  struct Case {
    const char* name;
    const char* items;  // the record's `items`, or null for none
    // In the first case dbId 7 and 9 are kept and dbId 8, with count 0, is dropped, which leaves
    // 2005 and 84000. The stack stored beforehand, item 2301, must be gone in all three.
    std::vector<int> stacks;  // item ids stored afterwards, in dbid order
  } cases[] = {
      {"the login's bag",
       R"([{"dbId":7,"itemId":2005,"count":3},{"dbId":8,"itemId":1001,"count":0},)"
       R"({"dbId":9,"itemId":84000,"count":1}])",
       {2005, 84000}},
      {"an empty bag", "[]", {}},
      {"no bag in the record", nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayerManager::reset();
    // A stack an earlier session stored.
    LocalStore::getInstance().use(1005);
    ASSERT_TRUE(DBTableItem::replaceBag(1005, engine::json::Value::array(
                                                  {{{"dbId", 1}, {"itemId", 2301}, {"count", 4}}})));
    // The player's progress stands at stage 3, but only stages 1 and 2 have records, so stage 3
    // must come back as having no stars at all and not as zero.
    std::string record = R"({"result":0,"id":1005,"level":30,"instancingid":3,)"
                         R"("stageRecords":[{"instancingid":1,"star":3,"surplusCount":5},)"
                         R"({"instancingid":2,"star":1}],)"
                         R"("eliteStageRecords":[{"instancingid":1,"star":2}])";
    if (c.items) record += std::string(R"(,"items":)") + c.items;
    record += "}";
    server.answer(kLoginScreenPath, {.body = record});
    showLogin();
    press();
    ASSERT_TRUE(stepUntil([&] { return onMainCity(); }));

    std::vector<int> stored;
    for (const auto& stack : DBTableItem::getDataByID()) {
      stored.push_back(engine::json::getInteger<int>(stack, "itemid"));
    }
    EXPECT_EQ(stored, c.stacks);
    EXPECT_EQ(CopiesData::GetNormalStar(1), 3);
    EXPECT_EQ(CopiesData::GetNormalStar(2), 1);
    EXPECT_EQ(CopiesData::GetNormalStar(3), std::nullopt);
    // Stage 1 has three stars as a normal stage and two as an elite one, so mixing up the two
    // lists would show.
    EXPECT_EQ(CopiesData::GetEliteStar(1), 2);
  }
}

}  // namespace

namespace {

// The login is the truth of what the player owns, whatever the local store kept from an earlier
// run under the same id: its heroes, stars and stacks never show, and a login without heroes is
// a new player's.
TEST_F(LoginLayerTest, TheLoginReplacesTheStoreOfAnEarlierRun) {
  loadTables();
  struct Case {
    const char* name;
    const char* record;
    bool toStarterPick;
    // An empty list here goes with the starter pick: a hero left in the store would otherwise be
    // offered to a new player.
    std::vector<long long> heroes;  // the heroes a line-up offers
    int chapterOneStars;            // the chapter map's count
  } cases[] = {
      {"a new player",
       R"({"result":0,"id":1006,"level":1,"pets":[],"stageRecords":[]})",
       true,
       {},
       0},
      {"a new player, no lists", R"({"result":0,"id":1006,"level":1})", true, {}, 0},
      {"a returning player",
       R"({"result":0,"id":1006,"level":6,"instancingid":2,"pets":[{"id":8,"starLevel":1}],)"
       R"("stageRecords":[{"instancingid":1,"star":3},{"instancingid":2,"star":1}]})",
       false,
       {8},
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayerManager::reset();
    // The earlier run: hero 37, three stars on each of the first eight stages, a stack.
    ASSERT_TRUE(LocalStore::getInstance().use(1006));
    ASSERT_TRUE(DBTableHero::saveHeroes(
        1006, engine::json::Value::array({{{"id", 37}, {"starLevel", 1}, {"level", 9}}})));
    auto stages = engine::json::Value::array();
    for (int id = 1; id <= 8; ++id) stages.push_back({{"instancingid", id}, {"star", 3}});
    // Confirms that all eight old wins were really stored. Without that, the later checks for
    // their absence would pass for the wrong reason.
    ASSERT_EQ(CopiesData::storeWins(ChapterType::Normal, stages), 8u);
    ASSERT_TRUE(DBTableItem::replaceBag(
        1006, engine::json::Value::array({{{"dbId", 1}, {"itemId", 2301}, {"count", 4}}})));

    logInTo(c.record);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(!onMainCity(), c.toStarterPick);
    std::vector<long long> offered;
    for (const auto& hero : SelectHeroDatas::ownedHeroes()) offered.push_back(hero.heroid);
    EXPECT_EQ(offered, c.heroes);
    // For the returning player 3 + 1 gives 4. Stage 2 had three stars in the earlier run and has
    // one in the login, so keeping the better of the two would give a higher count.
    EXPECT_EQ(ChapterBoxCount::of(ChapterType::Normal, 1).stars, c.chapterOneStars);
    // Stage 5 was won only in the earlier run, and no login here names it.
    EXPECT_EQ(CopiesData::GetNormalStar(5), std::nullopt);
    EXPECT_TRUE(DBTableItem::getDataByID().empty()) << "the earlier run's stack";
  }
}

// Return in a field signs in as the button does: the keyboard's return goes to the field that
// has the focus.
TEST_F(LoginLayerTest, ReturnInAFieldSignsIn) {
  for (const char* field : {"tokenField", "serverField"}) {
    SCOPED_TRACE(field);
    LayerManager::reset();
    // The server lives through both rounds, so its log is emptied to make the count at the end
    // that of one field.
    server.clearRequests();
    server.answer(kLoginScreenPath, {.body = kGoodRecord});
    showLogin();
    tap(*findByName(field));
    ASSERT_NE(engine::EditBox::focused(), nullptr);
    // Sent to whichever box the tap gave the focus, with the button left alone, so the login can
    // only come from the return key.
    engine::EditBox::focused()->returnKey();
    ASSERT_TRUE(stepUntil([&] { return onMainCity(); }));
    EXPECT_EQ(server.requestCount(kLoginScreenPath), 1u);
  }
}

}  // namespace
