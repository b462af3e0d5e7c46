// The screen openers against the loopback game server: what each sends, how it reports a
// refusal or a failure, and which screen it shows with which options, on success only.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/platform/Json.h"
#include "engine/render/SdlRenderer.h"
#include "src/battle/BattleControls.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableArtifact.h"
#include "src/db/LocalStore.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/GlobalValues.h"
#include "src/init/ModuleList.h"
#include "src/language/LanguageZh.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/layer/multiCopy/MultiCopyDatas.h"
#include "src/layer/pub/SourceLackPop.h"
#include "src/macro/Openers.h"
#include "src/macro/ReplaceLayer.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/UnlockCheck.h"
#include "src/manager/LayerManager.h"
#include "src/manager/MusicManager.h"
#include "src/network/socket/MsgCenter.h"
#include "src/resource/Resource.h"
#include "tests/game/network/NetworkTestBase.h"
#include "tests/support/GalleryPng.h"

namespace {

using engine::json::Value;
using Params = std::multimap<std::string, std::string>;

// A screen that keeps what its opener handed over. The caller's node is kept weakly: a pop-up
// lies under that node, and a strong reference back to it would keep both alive for ever.
class FakeScreen : public engine::Node {
 public:
  ScreenArgs args;  // without `node`
  std::weak_ptr<engine::Node> node;
  // The registered path this fake was built for. Tests compare it with the vx::screens constants
  // to see which screen an opener asked for.
  std::string path;
};

// WEB is the expected text when a refusal carries no msg. NET replaces it in the rows whose opener
// answers an empty reply or a dropped connection with the network error.
const std::string WEB(LANGUAGE_TIPS_WEBERROR);
const std::string NET(LANGUAGE_KEY_ERROR_NETWORK);

// SetUp registers a fake for each of these paths and TearDown unregisters the same list, so a
// screen used by a new test has to be added here to be covered by both.
const char* const kAllScreens[] = {vx::screens::TASK,
                                   vx::screens::BIBLE,
                                   vx::screens::ARENA,
                                   vx::screens::SEEK_TREASURE,
                                   vx::screens::STONE_GAMBLING,
                                   vx::screens::SAINT_BEAST_SELECT,
                                   vx::screens::PVP_MAIN,
                                   vx::screens::GOLD_COPY,
                                   vx::screens::JADITE_COPY,
                                   vx::screens::VIP_REWARD,
                                   vx::screens::VIP_RECHARGE,
                                   vx::screens::BATTLE_REPORT,
                                   vx::screens::RANK_LIST_REWARD,
                                   vx::screens::ESCORT,
                                   vx::screens::DESTINY_DICE,
                                   vx::screens::TIME_HERO_TURN,
                                   vx::screens::MAIL,
                                   vx::screens::MULTI_COPY_PREPARE,
                                   vx::screens::STORE,
                                   vx::screens::EQUIP_COPIES,
                                   vx::screens::EXCHANGE,
                                   vx::screens::EQUIP,
                                   vx::screens::EQUIP_SMELT,
                                   vx::screens::ILLUSTRATION,
                                   vx::screens::CAMP_REGISTER,
                                   vx::screens::ARTIFACT,
                                   vx::screens::ARTIFACT_CONFIRM_POP,
                                   vx::screens::GUIDE_SELECT_HERO};

// Each test starts with a fake behind every path in kAllScreens and ends with the unlock table it
// found. A test that needs a missing screen unregisters that path itself.
class OpenersTest : public vxtest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    for (const char* path : kAllScreens) registerFake(path);
    // Tests swap this table through unlockTable, so the original is kept for TearDown. The unlock
    // cache is cleared whenever the table changes hands, or answers worked out from the previous
    // rows could leak into the next check.
    savedUnlock_ = gameData().getDataFromCSV("FunctionInfoList");
    vx::resetUnlockCache();
  }
  // Undoes SetUp in reverse and leaves the base class for last. The fakes' builders capture this
  // fixture, so they must be out of the loader before the fixture is destroyed.
  void TearDown() override {
    for (const char* path : kAllScreens) ModuleLoader::getInstance().unregisterModule(path);
    gameData().setTable("FunctionInfoList", savedUnlock_);
    vx::resetUnlockCache();
    NetworkTest::TearDown();
  }

  // Puts a builder behind the path that records each screen it makes. The path is copied into a
  // std::string so that the builder owns its name however long it stays registered.
  void registerFake(const char* path) {
    std::string name = path;
    ScreenModule::add(ModuleLoader::getInstance(), path, [this, name](const ScreenArgs& args) {
      auto screen = std::make_shared<FakeScreen>();
      screen->setName(name);
      screen->args = args;
      // The args were copied one line above, strong node pointer included. The exchange moves that
      // pointer into the weak field and leaves null behind, so the fake ends up with no strong
      // reference to the caller's node.
      screen->node = std::exchange(screen->args.node, nullptr);
      screen->path = name;
      // This second owner keeps the screen readable after the stack drops it, and also records
      // screens that were built but put somewhere else than on the stack.
      built.push_back(screen);
      return screen;
    });
  }

  // The FakeScreen on top of the stack, or null.
  FakeScreen* topScreen() {
    // The cast gives null when the top layout is a plain node that a test added itself, so null
    // does not prove that the stack is empty.
    auto layouts = LayerManager::topModuleLayouts();
    return layouts.empty() ? nullptr : dynamic_cast<FakeScreen*>(layouts.back());
  }

  // Unlock rows where only the functions in `closed` are closed.
  void unlockTable(std::vector<int> closed) {
    // Writes rows for ids 1 to 90, all with unlocktype 1. A closed id gets unlockparam 999 and an
    // open one 0. The id is part of the tip, so with 17 closed the toast reads 功能17未开启 and tells
    // which check refused.
    Value rows = Value::array();
    for (int id = 1; id <= 90; ++id) {
      bool shut = std::find(closed.begin(), closed.end(), id) != closed.end();
      rows.push_back({{"id", id},
                      {"unlocktype", 1},
                      {"unlockparam", shut ? 999 : 0},
                      {"tip", "功能" + std::to_string(id) + "未开启"}});
    }
    gameData().setTable("FunctionInfoList", rows);
    // Must follow setTable: a cached result from the old rows would otherwise hide the new ones.
    vx::resetUnlockCache();
  }

  // Gives the next round in the same test a fresh start. The request log is cleared last, so that
  // anything sent while the three seconds run is forgotten too.
  void clearScreen() {
    LayerManager::reset();
    built.clear();
    stepSeconds(3);  // toasts float away
    server.clearRequests();
  }

  // Screens in the order they were built. Clear it before an action whose count matters, since
  // resetting the layer stack does not empty it.
  std::vector<std::shared_ptr<FakeScreen>> built;
  Value savedUnlock_;
};

// One row describes one opener: the call, the single request it should send, the screen and
// options expected on success, and the toast for each of four failures.
struct RequestCase {
  const char* opener;
  // Takes a raw pointer because the test gives up its own reference right after the call, to find
  // out whether the opener kept one.
  std::function<void(engine::Node* page)> call;
  const char* path;
  Params params;
  // The path of the fake that must be on top after a reply with result 0.
  const char* screen;
  // Whether the scene holds a node named kShieldName once the screen is shown.
  bool shield;
  // True when the options' par must be the calling page, false when par must be null.
  bool parIsPage;
  // Empty means the options must carry no zz at all, which differs from a zz of 0.
  // createGoldCopy(p, 7), for example, must hand on exactly 7.
  std::optional<int> zz;
  // True when the loading ring hangs on the page, false when it hangs directly on the running
  // scene. The success round checks both places, so a ring in the wrong one fails.
  bool ringOnPage;
  // Whether the opener holds a strong reference to the page while it waits. In rows with false,
  // such as createXiuLuo, the page is gone before the reply comes and the screen must open all the
  // same.
  bool retained;
  // Usually the server's own msg. The createRankListRewardLayer row expects WEB even here, and the
  // silent timeHeroListCallback row expects no toast for any of the four failures.
  std::string refusal;       // for {"result":5,"msg":"不行"}
  std::string refusalNoMsg;  // for {"result":5}
  std::string emptyReply;    // for {}
  std::string networkError;  // for a dropped connection
};

// Runs every row once with a good reply and then once for each failure, clearing the screen before
// each round so that a toast, a request or a screen from one round cannot satisfy the next.
TEST_F(OpenersTest, EveryRequestingOpenerSendsItsRowAndOpensOnlyOnSuccess) {
  std::vector<RequestCase> cases = {
      {"createTask",
       [](engine::Node* p) { vx::createTask(p, {}, 0, 2); },
       "/game/taskList",
       {},
       vx::screens::TASK,
       false,
       false,
       {},
       true,
       true,
       "不行",
       WEB,
       WEB,
       WEB},
      {"createBibleLayer",
       [](engine::Node* p) { vx::createBibleLayer(p); },
       "/game/baodianWindow",
       {},
       vx::screens::BIBLE,
       false,
       false,
       {},
       true,
       true,
       "不行",
       WEB,
       WEB,
       WEB},
      {"createXiuLuo",
       [](engine::Node* p) { vx::createXiuLuo(p); },
       "/game/openAsura",
       {},
       vx::screens::ARENA,
       true,
       false,
       {},
       true,
       false,
       "不行",
       WEB,
       WEB,
       WEB},
      {"createSeekTreasureLayer",
       [](engine::Node* p) { vx::createSeekTreasureLayer(p); },
       "/game/liemingBase",
       {},
       vx::screens::SEEK_TREASURE,
       true,
       false,
       {},
       true,
       true,
       "不行",
       WEB,
       WEB,
       WEB},
      {"createStoneGambling",
       [](engine::Node*) { vx::createStoneGambling(); },
       "/game/openCutJade",
       {},
       vx::screens::STONE_GAMBLING,
       true,
       false,
       {},
       false,
       false,
       "不行",
       WEB,
       WEB,
       WEB},
      {"createSaintBeastChapter",
       [](engine::Node*) { vx::createSaintBeastChapter(); },
       "/game/godBeastEctype",
       {},
       vx::screens::SAINT_BEAST_SELECT,
       false,
       false,
       {},
       false,
       false,
       "不行",
       WEB,
       WEB,
       WEB},
      {"createCompetitiveLayer",
       [](engine::Node*) { vx::createCompetitiveLayer({}, 19); },
       "/game/arenaTeams",
       {},
       vx::screens::PVP_MAIN,
       false,
       false,
       {},
       false,
       false,
       "不行",
       WEB,
       WEB,
       WEB},
      {"createGoldCopy",
       [](engine::Node* p) { vx::createGoldCopy(p, 7); },
       "/game/goldEctypeBase",
       {},
       vx::screens::GOLD_COPY,
       false,
       true,
       7,
       true,
       true,
       "不行",
       WEB,
       NET,
       NET},
      {"createJaditeCopy",
       [](engine::Node* p) { vx::createJaditeCopy(p, 8); },
       "/game/feicuiEctypeBase",
       {},
       vx::screens::JADITE_COPY,
       false,
       true,
       8,
       true,
       true,
       "不行",
       WEB,
       NET,
       NET},
      {"createVipLayer",
       [](engine::Node* p) { vx::createVipLayer(p, nullptr, 9); },
       "/game/vipRewardRecord",
       {},
       vx::screens::VIP_REWARD,
       false,
       true,
       9,
       true,
       true,
       "不行",
       WEB,
       NET,
       NET},
      {"createRechargeVipLayer",
       [](engine::Node* p) { vx::createRechargeVipLayer(p); },
       "/game/payWindows",
       {},
       vx::screens::VIP_RECHARGE,
       false,
       true,
       {},
       true,
       true,
       "不行",
       WEB,
       NET,
       NET},
      {"createBattleReport",
       [](engine::Node* p) { vx::createBattleReport(p); },
       "/game/arenaLog",
       {},
       vx::screens::BATTLE_REPORT,
       false,
       false,
       {},
       false,
       true,
       "不行",
       WEB,
       WEB,
       WEB},
      {"createRankListRewardLayer",
       [](engine::Node* p) { vx::createRankListRewardLayer(p); },
       "/game/topRewardData",
       {{"rewardType", "1"}},
       vx::screens::RANK_LIST_REWARD,
       false,
       false,
       {},
       true,
       false,
       WEB,
       WEB,
       WEB,
       WEB},
      {"EscortLayer",
       [](engine::Node* p) { vx::EscortLayer(p); },
       "/game/getDartList",
       {},
       vx::screens::ESCORT,
       true,
       false,
       {},
       true,
       false,
       "不行",
       WEB,
       WEB,
       WEB},
      {"GodDiceLayer",
       [](engine::Node* p) { vx::GodDiceLayer(p); },
       "/game/openDestiny",
       {},
       vx::screens::DESTINY_DICE,
       false,
       false,
       {},
       true,
       false,
       "不行",
       WEB,
       WEB,
       WEB},
      {"timeHeroListCallback",
       [](engine::Node* p) { vx::timeHeroListCallback(p); },
       "/game/limitPetList",
       {},
       vx::screens::TIME_HERO_TURN,
       false,
       false,
       {},
       false,
       false,
       "不行",
       WEB,
       WEB,
       WEB},
      {"timeHeroListCallback silent",
       [](engine::Node* p) { vx::timeHeroListCallback(p, 0, true); },
       "/game/limitPetList",
       {},
       vx::screens::TIME_HERO_TURN,
       false,
       false,
       {},
       false,
       false,
       "",
       "",
       "",
       ""},
  };
  // Opens every function, so that no unlock check can stop a row before its request.
  unlockTable({});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opener);
    std::string path = c.path;

    // Success: the screen, built from the reply, with the row's options.
    clearScreen();
    // The reply has to be scripted before the call. The list in it serves as a marker: finding
    // [1,2] in the screen's data shows that the screen was built from this reply.
    server.answer(path, {.body = R"({"result":0,"list":[1,2]})"});
    // The page is deliberately not put on the scene. Its only owners are then this variable and,
    // possibly, the opener, which is what the retention check below relies on.
    auto page = engine::Node::create();
    std::weak_ptr<engine::Node> weakPage = page;
    c.call(page.get());
    // Checked before any frame is stepped, so the ring has to appear during the call itself and
    // not when the request goes out.
    EXPECT_EQ(page->getChildByName(HttpSession::kRingName) != nullptr, c.ringOnPage);
    EXPECT_EQ(scene().getChildByName(HttpSession::kRingName) != nullptr, !c.ringOnPage);
    // Kept only to compare its address with par later. It must not be dereferenced, because the
    // page may already be gone by then.
    engine::Node* pagePtr = page.get();
    page.reset();
    // With the test's reference dropped, the weak pointer is still alive only if the opener took a
    // strong one.
    EXPECT_EQ(!weakPage.expired(), c.retained) << "kept alive until the reply";
    // Frames are stepped until the request has reached the server or a screen is already up;
    // settle then lets the rest finish.
    ASSERT_TRUE(stepUntil([&] { return topScreen() || server.requestCount(path) > 0; }));
    settle();
    auto sent = server.requests();
    // Exactly one request: an opener that asked twice, or asked for something else as well, fails
    // here.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, path);
    EXPECT_EQ(sent[0].params, c.params);
    auto* screen = topScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->path, c.screen);
    // The bible screen gets the reply wrapped under backData, while the other screens get the
    // reply itself as their data.
    const Value& reply = screen->path == vx::screens::BIBLE
                             ? engine::json::member(screen->args.data, "backData")
                             : screen->args.data;
    EXPECT_EQ(engine::json::getInt(reply, "result", -1), 0);
    EXPECT_EQ(engine::json::member(reply, "list"), Value::array({1, 2}));
    // The scripted body has no _index, so the opener must have added it. The value 1 matches the
    // rewardType it sent.
    if (screen->path == vx::screens::RANK_LIST_REWARD) {
      EXPECT_EQ(engine::json::getInt(reply, "_index"), 1);
    }
    auto options = LayerManager::optionsOf(screen);
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->par, c.parIsPage ? pagePtr : nullptr);
    EXPECT_EQ(options->zz, c.zz);
    // The shield is looked for on the scene rather than on the page, which in several rows no
    // longer exists.
    EXPECT_EQ(scene().getChildByName(LayerManager::kShieldName) != nullptr, c.shield);
    EXPECT_EQ(toastText(), "");

    // Failures open nothing and say what the row says.
    struct Failure {
      vxtest::ScriptedReply reply;
      // A reference into the current row. It stays valid because the row outlives this array,
      // which is rebuilt in each pass of the loop.
      const std::string& text;
    } failures[] = {{{.body = R"({"result":5,"msg":"不行"})"}, c.refusal},
                    {{.body = R"({"result":5})"}, c.refusalNoMsg},
                    {{.body = "{}"}, c.emptyReply},
                    {{.dropConnection = true}, c.networkError}};
    // The braces feed the same path four times: a refusal with msg 不行, a refusal without text, an
    // empty object, and a connection that drops before any reply.
    for (const auto& f : failures) {
      clearScreen();
      server.answer(path, f.reply);
      // Unlike in the success round, this page lies on the scene and the test keeps it until the
      // round ends, so a missing screen cannot be put down to a page that went away.
      auto failPage = engine::Node::create();
      scene().addChild(failPage);
      c.call(failPage.get());
      settle();
      EXPECT_EQ(topScreen(), nullptr) << f.reply.body;
      // Stricter than the line above: it also catches a screen that was built but not shown.
      EXPECT_TRUE(built.empty()) << f.reply.body;
      EXPECT_EQ(toastText(), f.text) << f.reply.body;
      // Takes this round's page off the scene, so that the rounds do not pile pages up.
      failPage->removeFromParent();
    }
  }
}

// This opener has no screen of its own. A good reply goes to the caller's function and a refusal
// ends in a toast, without the function being called.
TEST_F(OpenersTest, WheelListGoesToTheCallbackWithoutAScreen) {
  server.answer("/game/levelZhuanPanList", {.body = R"({"result":0,"turn":3})"});
  auto page = engine::Node::create();
  scene().addChild(page);
  Value got;
  vx::createLevelUpTurn(page.get(), [&](const HttpResponse& reply) { got = reply; });
  EXPECT_NE(page->getChildByName(HttpSession::kRingName), nullptr);
  settle();
  EXPECT_EQ(engine::json::getInt(got, "turn"), 3);
  EXPECT_TRUE(built.empty());
  server.answer("/game/levelZhuanPanList", {.body = R"({"result":2,"msg":"次数不足"})"});
  // Without this reset the value from the first round would remain, and the null check below could
  // not show that the callback was left out.
  got = nullptr;
  vx::createLevelUpTurn(page.get(), [&](const HttpResponse& reply) { got = reply; });
  settle();
  EXPECT_TRUE(got.is_null());
  EXPECT_EQ(toastText(), "次数不足");
}

// Takes one opener that would send a request and one that opens directly, and removes both of
// their screens. The check has to come before the ring and the request, since neither may appear.
TEST_F(OpenersTest, AScreenNotBuiltYetSendsNothing) {
  ModuleLoader::getInstance().unregisterModule(vx::screens::GOLD_COPY);
  ModuleLoader::getInstance().unregisterModule(vx::screens::EXCHANGE);
  auto page = addNode("page");
  vx::createGoldCopy(page.get(), 1);
  vx::createExchangeLayer();
  settle();
  EXPECT_EQ(server.requests().size(), 0u);
  // A ring put up before the check would have no reply to take it down, so the test makes sure
  // that none was started.
  EXPECT_EQ(page->getChildByName(HttpSession::kRingName), nullptr);
  EXPECT_EQ(LayerManager::topModuleLayouts().size(), 0u);
  // The player who tapped is told the function is not open.
  EXPECT_EQ(toastText(), LANGUAGE_TIPS_WORDS11);

  // An opener the game calls by itself, without failure tips, stays quiet.
  for (auto* toast : vxtest::findAllByName(&scene(), vx::kToastName)) toast->removeFromParent();
  ModuleLoader::getInstance().unregisterModule(vx::screens::TIME_HERO_TURN);
  // The third argument is the silent switch also used in the request table. With it on, the
  // missing screen must not produce the toast that the two openers above gave.
  vx::timeHeroListCallback(page.get(), 1, true);
  settle();
  EXPECT_EQ(server.requests().size(), 0u);
  EXPECT_EQ(toastText(), "");
}

// Closes a few functions by id and expects the matching tip with nothing sent, then opens them
// again to see the same kind of call go through with its arguments intact.
TEST_F(OpenersTest, UnlockChecksComeBeforeTheRequest) {
  unlockTable({17, 29, 50, 54});
  // Called with its default arguments, this opener is held back by function 17. The number in the
  // toast confirms that it was this check and not another.
  vx::createCompetitiveLayer();
  settle();
  EXPECT_EQ(server.requests().size(), 0u);
  EXPECT_EQ(toastText(), "功能17未开启");

  struct Case {
    std::function<void()> call;
    std::string tip;  // "" when it opens
  } cases[] = {
      {[] { vx::createEquipLayer(3, 30, 1); }, ""},  // type 1 has no check
      {[] { vx::createEquipLayer(3, 30, 2); }, "功能50未开启"},
      {[] { vx::createEquipLayer(3, 30, 3); }, "功能54未开启"},
      {[] { vx::createEquipSmeltLayer(30); }, "功能29未开启"},
  };
  // The tip decides both expectations. An empty tip requires a screen and no toast; any other
  // requires that exact toast and no screen.
  for (const auto& c : cases) {
    clearScreen();
    c.call();
    EXPECT_EQ(topScreen() != nullptr, c.tip.empty()) << c.tip;
    EXPECT_EQ(toastText(), c.tip);
  }
  clearScreen();
  unlockTable({});
  // The same call that function 50 refused a moment ago. The three different values 3, 30 and 2
  // would reveal arguments that were swapped on their way to the screen.
  vx::createEquipLayer(3, 30, 2);
  ASSERT_NE(topScreen(), nullptr);
  EXPECT_EQ(topScreen()->args.heroId, 3);
  EXPECT_EQ(topScreen()->args.dbId, 30);
  EXPECT_EQ(topScreen()->args.type, 2);
}

// These openers show their screen within the call, so the loop reads the top of the stack without
// stepping a frame. The request log is checked once after all of them.
TEST_F(OpenersTest, OpenersWithoutARequest) {
  auto page = addNode("page");
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* screen;
    // Three openers share the store screen, and only this value tells them apart: artifact, arena
    // or smelt.
    std::string which;  // the store's page; "" for another screen
    bool parIsPage;
    std::optional<int> zz;
  } cases[] = {
      {"createSaintBeastChange", [&] { vx::createSaintBeastChange(page.get(), {}, 4); },
       vx::screens::STORE, "artifact", true, 4},
      {"createCompetitiveChange", [&] { vx::createCompetitiveChange(page.get(), 5, 2); },
       vx::screens::STORE, "arena", true, 5},
      {"createSemltChange",
       [&] { vx::createSemltChange(page.get()); },
       vx::screens::STORE,
       "smelt",
       false,
       {}},
      {"createExchangeHero", [&] { vx::createExchangeHero(page.get(), nullptr, {}, 6); },
       vx::screens::EXCHANGE, "", true, 6},
      {"createExchangeEquip", [&] { vx::createExchangeEquip(page.get(), nullptr, {}, 7); },
       vx::screens::EXCHANGE, "", true, 7},
      {"createExchangeLayer",
       [&] { vx::createExchangeLayer(page.get()); },
       vx::screens::EXCHANGE,
       "",
       false,
       {}},
      {"createIllustrationLayer",
       [] { vx::createIllustrationLayer(); },
       vx::screens::ILLUSTRATION,
       "",
       false,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the stack so that an opener that shows nothing cannot pass on the screen of the case
    // before it.
    LayerManager::reset();
    c.call();
    auto* screen = topScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->path, c.screen);
    EXPECT_EQ(engine::json::getString(screen->args.data, "which"), c.which);
    auto options = LayerManager::optionsOf(screen);
    EXPECT_EQ(options->par, c.parIsPage ? page.get() : nullptr);
    EXPECT_EQ(options->zz, c.zz);
  }
  EXPECT_EQ(server.requests().size(), 0u);

  // The equipment copy page shows itself; the camp choice goes back to its caller.
  LayerManager::reset();
  // The cases above filled this list, so it is emptied to make the count of one below belong to
  // createEquipCopies alone.
  built.clear();
  vx::createEquipCopies(page.get(), 3);
  ASSERT_EQ(built.size(), 1u);
  // The page reaches the screen through args.node. Locking the weak pointer works here because the
  // scene and this test still hold the page.
  EXPECT_EQ(built[0]->node.lock().get(), page.get());
  EXPECT_EQ(topScreen(), nullptr);
  auto camp = vx::createCampRegisterLayer(2);
  ASSERT_NE(camp, nullptr);
  // The static_cast is valid because the path is registered with registerFake, whose builder
  // returns a FakeScreen.
  EXPECT_EQ(engine::json::getInt(static_cast<FakeScreen*>(camp.get())->args.data, "campID"), 2);
  // The choice comes back without a parent, so it belongs to the caller until the caller adds it
  // somewhere.
  EXPECT_EQ(camp->getParent(), nullptr);
}

TEST_F(OpenersTest, ResourceLackPopOpensOnTheRunningScene) {
  // The pop-up exists already: the registration list names it.
  ModuleList::registerAll(ModuleLoader::getInstance());
  vx::createExchangePop(3);
  // Searches the scene's direct children by type, which works without knowing the node's name or
  // its place among the others.
  SourceLackPop* pop = nullptr;
  for (const auto& child : scene().getChildren()) {
    if (auto* found = dynamic_cast<SourceLackPop*>(child.get())) pop = found;
  }
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->getLackId(), 3);
  EXPECT_TRUE(LayerManager::topModuleLayouts().empty()) << "not through the screen stack";
}

TEST_F(OpenersTest, VipFlagsKeepOneInstance) {
  // Both requests have a good reply ready although none may be sent. An opener that ignored the
  // flags would therefore also get as far as opening a screen.
  server.answer("/game/payWindows", {.body = R"({"result":0})"});
  server.answer("/game/vipRewardRecord", {.body = R"({"result":0})"});
  auto page = addNode("page");

  // The flag alone decides here: no recharge screen is on the stack, yet the opener must send
  // nothing.
  vx::setVIPExist(true);
  vx::createRechargeVipLayer(page.get());
  settle();
  EXPECT_EQ(server.requests().size(), 0u) << "the recharge screen is already open";

  // The reward screen with the recharge screen on top: back to the reward screen.
  vx::setVIPRewardExist(true);
  // Two plain nodes play the open screens. Layouts are added from bottom to top, so recharge
  // covers reward until createVipLayer brings reward back to the top.
  auto reward = engine::Node::create();
  auto recharge = engine::Node::create();
  LayerManager::addLayout(reward);
  LayerManager::addLayout(recharge);
  vx::createVipLayer(page.get());
  EXPECT_EQ(LayerManager::topModuleLayouts().back(), reward.get());
  // The reward screen alone: nothing at all.
  vx::setVIPExist(false);
  // With the recharge flag off and the reward flag still on, the call must leave the stack as it
  // is and not remove the reward screen as well.
  vx::createVipLayer(page.get());
  EXPECT_EQ(LayerManager::topModuleLayouts().back(), reward.get());
  settle();
  EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(OpenersTest, TheOldPageGoesBeforeTheVipScreenComes) {
  server.answer("/game/payWindows", {.body = R"({"result":0})"});
  auto page = addNode("page");
  auto old = engine::Node::create();
  LayerManager::addLayout(old);
  // After old.reset() below, the test owns no reference to the old page. The weak pointer can
  // therefore show at the end whether it was really released and not merely hidden.
  std::weak_ptr<engine::Node> weakOld = old;
  engine::Node* oldPtr = old.get();
  old.reset();
  vx::createRechargeVipLayer(page.get(), oldPtr, 3);
  settle();
  auto layouts = LayerManager::topModuleLayouts();
  // Exactly one layout means the new screen took the old page's place instead of being laid on top
  // of it.
  ASSERT_EQ(layouts.size(), 1u);
  EXPECT_EQ(static_cast<FakeScreen*>(layouts[0])->path, vx::screens::VIP_RECHARGE);
  EXPECT_TRUE(weakOld.expired());
}

// Two different ways to end a session while a request is under way. After either one, the reply
// must build no screen and show no toast.
TEST_F(OpenersTest, LateRepliesAfterAnEndedSessionAreDropped) {
  struct Case {
    const char* what;
    std::function<void()> end;
  } cases[] = {
      {"stack reset", [] { LayerManager::reset(); }},
      {"socket reset", [] { MsgCenter::record().reset(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearScreen();
    // The 100 ms delay leaves a gap between the request's arrival and its reply, and the session
    // is ended inside that gap.
    server.answer("/game/openCutJade", {.body = R"({"result":0})", .delayMs = 100});
    vx::createStoneGambling();
    // Waiting for the server to see the request makes sure that a request is really open when the
    // session ends. Ending it earlier would test a request that was never sent.
    ASSERT_TRUE(stepUntil([&] { return server.requestCount("/game/openCutJade") > 0; }));
    c.end();
    settle();
    // The condition is never true, so this steps up to its limit and gives a late reply time to
    // arrive before the checks.
    stepUntil([] { return false; }, 30);
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(toastText(), "");
  }
}

// Covering a page and closing it both happen while the reply is still on its way, and only closing
// may cancel the screen.
TEST_F(OpenersTest, OnlyAClosedPageLosesItsReply) {
  server.answer("/game/baodianWindow", {.body = R"({"result":0})", .delayMs = 50});
  // A page that a pushed module covers is still open.
  auto covered = engine::Node::create();
  LayerManager::addLayout(covered);
  vx::createBibleLayer(covered.get());
  // Done after the request and within the 50 ms delay, so the page is no longer in the top module
  // when the reply arrives.
  LayerManager::pushModule(engine::Node::create());
  settle();
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0]->path, vx::screens::BIBLE);

  // A closed one is not.
  built.clear();
  auto closing = engine::Node::create();
  LayerManager::addLayout(closing);
  vx::createBibleLayer(closing.get());
  // The request table shows that createBibleLayer keeps its page alive, and that it opens for a
  // page that was never on the stack. So neither a dead pointer nor absence from the stack is
  // enough here: the opener has to notice that the page was removed.
  LayerManager::removeLayout(closing.get());
  closing.reset();
  settle();
  EXPECT_TRUE(built.empty());
}

TEST_F(OpenersTest, WarSpiritScreenOrConfirmation) {
  // The user id is set and the local store is switched to the same id before any war spirit is
  // looked up or written.
  gameUser().setUserId(1001);
  LocalStore::getInstance().use(1001);
  auto page = addNode("page");

  // No war spirit at all: the pop-up on fNode with the count 0; without fNode nothing.
  vx::createArtifact(5);
  // Also shows that the missing node is noticed before the pop-up is built, not only when it
  // should be attached.
  EXPECT_TRUE(built.empty());
  vx::createArtifact(5, page.get());
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0]->path, vx::screens::ARTIFACT_CONFIRM_POP);
  EXPECT_EQ(built[0]->args.count, 0);
  EXPECT_EQ(built[0]->args.heroId, 5);
  // The pop-up is a child of the given node and not a layout of its own, so it is looked for in
  // built rather than with topScreen.
  EXPECT_EQ(built[0]->getParent(), page.get());

  // A given godid opens that spirit's screen.
  built.clear();
  vx::createArtifact(5, page.get(), 12);
  // The id 12 is in no stored record. An explicit godid is taken as given, and the screen still
  // receives an array for its list.
  ASSERT_NE(topScreen(), nullptr);
  EXPECT_EQ(topScreen()->path, vx::screens::ARTIFACT);
  EXPECT_EQ(topScreen()->args.godId, 12);
  EXPECT_TRUE(topScreen()->args.list.is_array());

  // One war spirit, worn by hero 5: its own screen, with the list of one; another hero without
  // one gets the pop-up with the count 1.
  ASSERT_TRUE(DBTableArtifact::analysDataAndUpdate({{"godid", 31}, {"petId", 5}}));
  // Takes the screen for godid 12 off the stack, or the next topScreen could return it.
  LayerManager::reset();
  built.clear();
  vx::createArtifact(5, page.get());
  ASSERT_NE(topScreen(), nullptr);
  EXPECT_EQ(topScreen()->path, vx::screens::ARTIFACT);
  // The opener was given only hero 5 and found 31 through the record's petId.
  EXPECT_EQ(topScreen()->args.godId, 31);
  EXPECT_EQ(topScreen()->args.list.size(), 1u);
  built.clear();
  auto other = addNode("other");
  // Hero 6 wears none, so the count of 1 is the number of spirits owned in all. It tells this case
  // apart from the first one, which had 0.
  vx::createArtifact(6, other.get());
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0]->path, vx::screens::ARTIFACT_CONFIRM_POP);
  EXPECT_EQ(built[0]->args.count, 1);
}

// Here the data passes through a store before it reaches the screen: the mail list on request, and
// the team list when the store is handed it.
TEST_F(OpenersTest, OpenersThroughADataStore) {
  // The mail list through the mail store, ring over the page.
  server.answer("/game/mailList", {.body = R"({"result":0,"mails":[7]})"});
  auto page = addNode("page");
  vx::createMail(page.get());
  settle();
  ASSERT_NE(topScreen(), nullptr);
  EXPECT_EQ(topScreen()->path, vx::screens::MAIL);
  EXPECT_EQ(engine::json::member(topScreen()->args.data, "mails"), Value::array({7}));

  // The team room once the joined copy's member list arrives; another copy's list opens nothing.
  LayerManager::reset();
  // Copy 3 is put into the table for the length of the invite and the old rows come back straight
  // afterwards, before any ASSERT that could leave the test early and skip the restore.
  const Value savedCopies = gameData().getDataFromCSV("MultipleCopy");
  gameData().setTable("MultipleCopy", Value::array({Value{{"id", 3}, {"limit", 5}}}));
  // Rebuilds the lookup by primary key after the swap, and again after the restore, so that it
  // matches the rows in the table.
  gameData().analyseDataByPrimaryKey();
  vx::acceptMultiCopyInvite({{"configID", 3}, {"teamID", 9}});
  gameData().setTable("MultipleCopy", savedCopies);
  gameData().analyseDataByPrimaryKey();
  EXPECT_EQ(topScreen(), nullptr);
  // A list for copy 4 while copy 3 was joined: the ids must match before the room opens.
  MultiCopyDatas::getInstance().onMembers(4, {{"configID", 4}, {"teams", Value::array()}});
  EXPECT_EQ(topScreen(), nullptr);
  MultiCopyDatas::getInstance().onMembers(3, {{"configID", 3}, {"teams", Value::array({1, 2})}});
  ASSERT_NE(topScreen(), nullptr);
  EXPECT_EQ(topScreen()->path, vx::screens::MULTI_COPY_PREPARE);
  // Compared as a whole object, so an extra or missing field fails too. configID arrives as
  // fristID and teams as previouseTeam, while id is -1.
  EXPECT_EQ(topScreen()->args.data,
            (Value{{"id", -1}, {"fristID", 3}, {"previouseTeam", Value::array({1, 2})}}));
  EXPECT_EQ(musicManager().getBackMusic(), vx::resource.music.music_bgm_main);
}

// Follows the opening by the clock: the line is invisible at 1 s, fully visible at 4 s, and just
// after 6 s the dialog is gone and the hero choice has been built.
TEST_F(OpenersTest, StarterPickOpening) {
  auto dialog = vx::createSelectHeroLayer(&scene());
  scene().addChild(dialog);
  auto* label = findByText("请选择一位前往的英雄");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getOpacity(), 0);
  EXPECT_FLOAT_EQ(label->getPosition().x, winWidth / 2);
  stepSeconds(1.0);
  EXPECT_EQ(label->getOpacity(), 0);
  stepSeconds(3.0);
  EXPECT_EQ(label->getOpacity(), 255);
  // What the player sees: the line in white in the middle of a black screen.
  auto renderer = engine::SdlRenderer::createOffscreen(kDesignSize);
  ASSERT_TRUE(renderer);
  EXPECT_FALSE(vxtest::saveGalleryPng(*renderer, scene(), "starter_pick_opening.png").empty());
  // The sum of the three channels is 0 only if each of them is 0, so one comparison proves pure
  // black.
  auto corner = renderer->pixelAt(10, 10);
  EXPECT_EQ(corner.r + corner.g + corner.b, 0) << "the opaque black dialog";
  bool white = false;
  // Which pixels the glyphs cover depends on the font, so a stretch of the row is scanned until
  // one nearly white pixel turns up.
  for (int x = 420; x < 720 && !white; ++x) {
    auto p = renderer->pixelAt(x, 320);
    white = p.r > 200 && p.g > 200 && p.b > 200;
  }
  EXPECT_TRUE(white) << "the line shows at the centre";
  // The extra frame carries the clock past the 6 s mark, so that the final step is not missed by a
  // rounding difference.
  stepSeconds(2.0 + kFrame);
  EXPECT_EQ(dialog->getParent(), nullptr) << "the dialog removed itself";
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0]->path, vx::screens::GUIDE_SELECT_HERO);
  EXPECT_EQ(built[0]->getParent(), &scene());
  ASSERT_TRUE(built[0]->args.callback);
  std::vector<ReplaceLayerParams> jumps;
  // The handler writes into the local vector by reference. It has to be removed before the test
  // returns, or a later jump would write into a vector that no longer exists.
  JumpTargets::registerTarget(JumpId::ADVENTURE_CHAPTERS,
                              [&](const ReplaceLayerParams& p) { jumps.push_back(p); });
  // Finishing the choice makes the city the base layer in tutorial mode and then jumps once to the
  // adventure chapters, with that city as the parent.
  built[0]->args.callback();
  auto* city = dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer());
  ASSERT_NE(city, nullptr);
  EXPECT_TRUE(city->isGuideMark());
  ASSERT_EQ(jumps.size(), 1u);
  EXPECT_EQ(jumps[0].parent, city);
  JumpTargets::remove(JumpId::ADVENTURE_CHAPTERS);
}

// One tap leads from the opening to a new scene with the camp choice, and finishing the choice
// leads on to the city. The test checks sound, scene and battle speed along that path.
TEST_F(OpenersTest, SkipButtonLeadsThroughTheCampChoiceToTheCity) {
  gameUser().setCampID(2);
  // Starts from single speed, so that the double speed found at the end must come from the
  // choice's callback.
  BATTLE_TIME_SCALE = BATTLE_SPEED::X1;
  auto page = engine::Node::create();
  page->setContentSize({winWidth, winHeight});
  scene().addChild(page);
  auto button = vx::createTiaoguoButton(page.get());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getParent(), page.get());
  EXPECT_EQ(button->getPosition(), (engine::Vec2{winWidth - 60, winHeight - 30}));
  EXPECT_NE(vxtest::findByText(page.get(), "跳 过"), nullptr);
  // What the player sees: the button in the top-right corner.
  auto renderer = engine::SdlRenderer::createOffscreen(kDesignSize);
  ASSERT_TRUE(renderer);
  EXPECT_FALSE(vxtest::saveGalleryPng(*renderer, scene(), "skip_button.png").empty());
  // Samples the button at its own position and a second point 140 further left at the same height.
  // Different colours show that something was drawn at the button's place.
  auto inside = renderer->pixelAt(winWidth - 60, winHeight - 30);
  auto outside = renderer->pixelAt(winWidth - 200, winHeight - 30);
  EXPECT_NE(std::tie(inside.r, inside.g, inside.b), std::tie(outside.r, outside.g, outside.b));
  auto* audio = engine::AudioEngine::getInstance().recorder();
  ASSERT_NE(audio, nullptr);
  // Remembers how many calls were recorded before the taps, so that only the sounds they cause are
  // examined.
  std::size_t before = audio->calls().size();
  auto* opening = &scene();

  // Two taps in a row: the second finds the button unclickable.
  tap(*button);
  tap(*button);
  EXPECT_FALSE(button->isClickable());
  ASSERT_EQ(built.size(), 1u) << "one camp choice";
  EXPECT_EQ(built[0]->path, vx::screens::CAMP_REGISTER);
  EXPECT_EQ(engine::json::getInt(built[0]->args.data, "campID"), 2);
  std::vector<engine::AudioCall::Kind> kinds;
  for (std::size_t i = before; i < audio->calls().size(); ++i) {
    const auto& call = audio->calls()[i];
    // Left out because the click sound is not part of the music change and would shift the
    // positions checked below.
    if (call.kind == engine::AudioCall::Kind::PlayEffect) continue;  // the button's click
    kinds.push_back(call.kind);
    if (call.kind == engine::AudioCall::Kind::PlayMusic) {
      EXPECT_EQ(call.path, vx::resource.music.music_bgm_login);
      EXPECT_TRUE(call.loop);
    }
  }
  using Kind = engine::AudioCall::Kind;
  // Fixes the first two calls and the last one: effects stop, then the music stops, and the login
  // music starts at the end. Other calls in between are allowed.
  ASSERT_GE(kinds.size(), 3u);
  EXPECT_EQ(kinds[0], Kind::StopAllEffects);
  EXPECT_EQ(kinds[1], Kind::StopMusic);
  EXPECT_EQ(kinds.back(), Kind::PlayMusic);

  // The choice stands alone on the new running scene.
  stepFrames(2);
  auto* running = engine::Director::getInstance()->getRunningScene();
  // The scene change takes effect only as frames run, which is why two are stepped before this.
  // The old scene's pointer is compared by address only.
  ASSERT_NE(running, opening);
  ASSERT_EQ(running->getChildren().size(), 1u);
  EXPECT_EQ(running->getChildren()[0].get(), built[0].get());

  // The choice done: double speed, and the city in tutorial mode.
  ASSERT_TRUE(built[0]->args.callback);
  built[0]->args.callback();
  EXPECT_DOUBLE_EQ(BATTLE_TIME_SCALE, BATTLE_SPEED::X2);
  auto* city = dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer());
  ASSERT_NE(city, nullptr);
  EXPECT_TRUE(city->isGuideMark());
}

// Without the camp screen the tap must not replace the scene, since the player would be left on an
// empty one. No city is built either.
TEST_F(OpenersTest, SkipButtonWithoutTheCampChoiceStaysOnItsScene) {
  ModuleLoader::getInstance().unregisterModule(vx::screens::CAMP_REGISTER);
  auto* opening = &scene();
  auto button = vx::createTiaoguoButton(opening);
  ASSERT_NE(button, nullptr);
  tap(*button);
  stepFrames(2);
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), opening);
  EXPECT_EQ(LayerManager::getBaseLayer(), nullptr);
  // Without a page there is nothing to attach the button to, so the caller gets null and has to
  // expect it.
  EXPECT_EQ(vx::createTiaoguoButton(nullptr), nullptr);
}

}  // namespace
