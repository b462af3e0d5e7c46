// The world boss page opened through its opener against the loopback game server: the open and
// the not-open layouts, the phase clock and the revive cooldown on the virtual clock, the revive
// dialog, the live damage queue and its floats, the end-of-boss pop-up and the ranking rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/event/EventListenerKeyboard.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "engine/platform/Texture.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/VXTableView.h"
#include "src/init/ModuleList.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/friend_layer/FriendInfoPop.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/layer/selHeroLayer/SelectHeroCopyLayer.h"
#include "src/layer/worldboss_layer/WorldBossHatredPop.h"
#include "src/layer/worldboss_layer/WorldBossLayer.h"
#include "src/layer/worldboss_layer/WorldBossRewardPop.h"
#include "src/layer/worldboss_layer/WorldBossUnOpen.h"
#include "src/manager/BackKey.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpSession.h"
#include "src/vx/EventBus.h"
#include "devserver/WorldBossReplies.h"
#include "tests/game/layer/selHeroLayer/BattleLaunchTestBase.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ResetHooks.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/TableCheck.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;

// The fixture logs in with this id and the second row of bossReply() carries it, which makes that
// row the player's own.
constexpr int kBossPageUser = 1001;

// The page keeps static state, such as the draw that SetUp() sets, which would outlast a test. Its
// reset() is therefore handed to the shared hooks. The constant exists so that its initialiser
// registers the hook once, when the program starts.
const bool kBossPageResetRegistered = [] {
  addResetHook([] { WorldBossLayer::reset(); });
  return true;
}();

// The reply of an open boss, from which a test changes just the keys it is about. A key in `extra`
// replaces the whole value, lists included. Some values are odd on purpose: "maxHp" is text, one
// camp is 0 and one is "x", so the normal page already has to read them.
Value bossReply(Value extra = Value::object()) {
  Value reply{{"result", 0},
              {"curHp", 1000},
              {"maxHp", "3000"},
              {"diffTime", 3725},
              {"totalSum", 88},
              {"openState", 1},
              {"deadState", 1},
              {"cd", 0},
              {"clearCount", 0},
              {"myRank", 3},
              {"myHurt", 1200},
              {"hurtList", Value::array({Value{{"charId", 7}, {"campId", 2}, {"name", "甲"}, {"hurt", 900}},
                                         Value{{"charId", kBossPageUser}, {"campId", 1}, {"name", "我"}, {"hurt", 800}},
                                         Value{{"charId", 9}, {"campId", 0}, {"name", "丙"}, {"hurt", 700}},
                                         Value{{"charId", 10}, {"campId", "x"}, {"name", "丁"}, {"hurt", 600}}})},
              {"logList", Value::array({"甲 造成了 900 点伤害", "<b>粗体</b>"})}};
  for (const auto& [k, v] : extra.items()) reply[k] = v;
  return reply;
}

// Counts the pop-ups in the whole tree, the root included. A search by name gives one node and
// could not show that a second pop-up was opened on top of the first.
std::size_t hatredPops(engine::Node* root) {
  std::size_t n = dynamic_cast<WorldBossHatredPop*>(root) ? 1 : 0;
  for (const auto& c : root->getChildren()) n += hatredPops(c.get());
  return n;
}

// A null node, a node that is no sprite and a sprite without a texture all give an empty text, so
// the comparison fails instead of the test crashing.
std::string textureOf(engine::Node* node) {
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  if (!sprite || !sprite->getTexture()) return {};
  // The cache keeps paths relative to the resource root.
  return "res/" + sprite->getTexture()->path;
}

class BossPageTest : public BattleLaunchTestBase {
 protected:
  void SetUp() override {
    setUpLaunch(kBossPageUser, 60, 60);
    // A draw that gives its lower bound takes chance out of the page, so the runs repeat.
    WorldBossLayer::setDraw([](int lo, int) { return lo; });
  }
  void TearDown() override {
    // The test's own reference is dropped before the base class takes down what the page was built
    // on; otherwise the page would live past it.
    page.reset();
    BattleLaunchTestBase::TearDown();
  }

  WorldBossLayer* shownPage() {
    for (auto* layer : LayerManager::topModuleLayouts()) {
      if (auto* p = dynamic_cast<WorldBossLayer*>(layer)) return p;
    }
    return nullptr;
  }
  // Opens the page through its opener with the reply.
  WorldBossLayer& openPage(const Value& reply) {
    // The answer is set before the opener runs, because the opener sends the request itself and
    // shows the page when the reply is in.
    server.answer("/game/openBossWindown", {.body = reply.dump()});
    WorldBossLayer::createForLayerManager({.par = LayerManager::topModuleLayouts().empty()
                                                      ? nullptr
                                                      : LayerManager::topModuleLayouts()[0]->shared_from_this()});
    settle();
    stepSeconds(1.05);  // the touch shield goes
    // EXPECT is used since an ASSERT cannot stand in a function that returns a value. The shared
    // pointer in `page` keeps the node alive after LayerManager has removed it, until the test
    // resets it or opens another page.
    auto* p = shownPage();
    EXPECT_NE(p, nullptr);
    page = p ? std::static_pointer_cast<WorldBossLayer>(p->shared_from_this()) : nullptr;
    return *page;
  }
  // The texts come in the order the search finds the floats, and the tests read the last one as
  // the newest.
  std::vector<std::string> floats() {
    std::vector<std::string> out;
    for (auto* n : vxtest::findAllByName(page->bossNode(), "damage_float")) {
      out.push_back(static_cast<engine::Label*>(n)->getString());
    }
    return out;
  }
  // Looks first and then lets three seconds pass, so that a toast is gone before the next case
  // expects the same text. The page's clocks run on during that time, so a cooldown under test
  // must be longer.
  bool toasted(std::string_view text) {
    const bool shown = findOnScreenByText(text) != nullptr;
    stepSeconds(3);
    return shown;
  }

  std::shared_ptr<WorldBossLayer> page;
};

TEST_F(BossPageTest, OpenerShowsThePageOnlyForAnAcceptedReply) {
  struct OpenCase {
    const char* name;
    ScriptedReply reply;
    std::string toast;
  };
  // Each failure must leave no page and show a toast: the server's own text where there is one,
  // otherwise the general network text.
  const OpenCase cases[] = {
      {"refused", {.body = R"({"result":3,"msg":"首领未出现"})"}, "首领未出现"},
      {"refused without msg", {.body = R"({"result":3})"}, std::string(LANGUAGE_TIPS_WEBERROR)},
      {"unreachable", {.dropConnection = true}, std::string(LANGUAGE_TIPS_WEBERROR)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.answer("/game/openBossWindown", c.reply);
    WorldBossLayer::createForLayerManager({});
    settle();
    EXPECT_EQ(shownPage(), nullptr);
    EXPECT_TRUE(toasted(c.toast));
  }
  auto& p = openPage(bossReply());
  // Three failed openings and the good one make four requests, so a failure is not retried.
  EXPECT_EQ(server.requestCount("/game/openBossWindown"), 4u);
  EXPECT_EQ(p.data().value("totalSum", 0), 88);
}

TEST_F(BossPageTest, OpenLayoutShowsTheReply) {
  auto& p = openPage(bossReply());
  EXPECT_EQ(p.percentLabel()->getString(), "33.33%");
  // The bar takes the same two-decimal value as the label, 33.33, and not the exact third of 1000
  // / 3000.
  EXPECT_FLOAT_EQ(p.hpBar()->getPercentage(), 33.33f);
  EXPECT_EQ(p.clockLabel()->getString(), "01:02:04");  // opened a second ago
  EXPECT_EQ(textureOf(p.clockCaption()), "res/worldboss/cd_sp1.png");
  EXPECT_EQ(p.challengersLabel()->getString(), "88");
  EXPECT_TRUE(p.challengersLabel()->isVisible());
  EXPECT_EQ(textureOf(p.challengersImage()), "res/worldboss/battle_num.png");
  EXPECT_EQ(p.rankLabel()->getString(), "3");
  EXPECT_EQ(p.damageLabel()->getString(), LANGUAGE_KEY_WORLDBOSS_TODAYATK(1200));
  EXPECT_TRUE(p.battleButton()->isVisible());
  EXPECT_EQ(p.overlay(), nullptr);
  EXPECT_TRUE(p.isShowingDamage());

  ASSERT_EQ(p.rankTable()->numberOfCells(), 4);
  auto* first = p.rankTable()->cellAtIndex(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(textureOf(vxtest::findByName(first, "rank_medal")), "res/worldboss/rank_1.png");
  EXPECT_EQ(textureOf(vxtest::findByName(first, "camp_icon")), "res/common/camp_Icon_2.png");
  // Camp 0 and a camp that is no number count as camp 1; from place 4 on a number.
  EXPECT_EQ(textureOf(vxtest::findByName(p.rankTable()->cellAtIndex(2), "camp_icon")),
            "res/common/camp_Icon_1.png");
  auto* fourth = p.rankTable()->cellAtIndex(3);
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(textureOf(vxtest::findByName(fourth, "camp_icon")), "res/common/camp_Icon_1.png");
  EXPECT_EQ(static_cast<engine::Label*>(vxtest::findByName(fourth, "rank_number"))->getString(), "4");
  // Log lines are shown as they came, markup and all.
  ASSERT_EQ(p.logTable()->numberOfCells(), 2);
  EXPECT_NE(vxtest::findByText(p.logTable(), "<b>粗体</b>"), nullptr);
  ASSERT_TRUE(saveScreenShot(scene(), "world_boss_open"));

  // The reward overview opens over the page, which stays shown beneath it.
  tap(*p.rewardButton());
  stepFrames(2);
  engine::Node* rewards = nullptr;
  for (auto* layer : LayerManager::topModuleLayouts()) {
    if (dynamic_cast<WorldBossRewardPop*>(layer)) rewards = layer;
  }
  ASSERT_NE(rewards, nullptr);
  // The noHide option is what keeps the page below visible while the overview lies over it.
  EXPECT_TRUE(LayerManager::optionsOf(rewards)->noHide);
  EXPECT_TRUE(p.isVisible());
  EXPECT_FALSE(vxtest::findAllByName(rewards, "reward_line").empty());
  EXPECT_FALSE(vxtest::findAllByName(rewards, "reward_icon").empty());
  ASSERT_TRUE(saveScreenShot(scene(), "world_boss_rewards"));
}

TEST_F(BossPageTest, ReplyReadings) {
  struct PercentCase {
    Value cur, max;
    std::string text;
  };
  // Numbers sent as text count as numbers. A maximum that is 0, missing or not a number gives 0%
  // and no division by it, and the result stays within 0 and 100: 4000 of 3000 is 100%, -5 is 0%.
  const PercentCase percents[] = {
      {3000, 3000, "100%"}, {1000, 3000, "33.33%"}, {"1500", "3000", "50%"}, {5, 0, "0%"},
      {5, nullptr, "0%"},   {5, "x", "0%"},         {4000, 3000, "100%"},   {-5, 3000, "0%"},
  };
  for (const auto& c : percents) {
    Value reply{{"curHp", c.cur}};
    // A null in the table stands for a reply that has no "maxHp" key at all.
    if (!c.max.is_null()) reply["maxHp"] = c.max;
    EXPECT_EQ(WorldBossLayer::percentText(reply), c.text) << reply.dump();
  }
  EXPECT_EQ(WorldBossLayer::percentOf(Value{{"curHp", 5}, {"maxHp", 0}}), 0);
  // The price is 10 for each clear made so far plus 10: 0 gives 10, 3 gives 40, the text "1" gives
  // 20, and null counts as 0.
  for (auto [count, price] : {std::pair<Value, int>{0, 10}, {3, 40}, {"1", 20}, {nullptr, 10}}) {
    EXPECT_EQ(WorldBossLayer::clearPrice(count), price) << count.dump();
  }
  // The state becomes part of a file name, so just a known whole number, also as text, picks its
  // own image. A path, a fraction or the unknown 99 falls back to image 0.
  for (auto [state, image] : {std::pair<Value, const char*>{1, "res/worldboss/bosskill_1.png"},
                              {"2", "res/worldboss/bosskill_2.png"},
                              {"../../x", "res/worldboss/bosskill_0.png"},
                              {1.5, "res/worldboss/bosskill_0.png"},
                              {99, "res/worldboss/bosskill_0.png"}}) {
    EXPECT_EQ(WorldBossLayer::deadStateImage(state), image) << state.dump();
  }
  for (auto [rank, shown] : {std::pair<Value, const char*>{0, "0"}, {-3, "0"}, {"x", "0"}, {"7", "7"}}) {
    auto p = WorldBossLayer::create(bossReply(Value{{"myRank", rank}}));
    EXPECT_EQ(p->rankLabel()->getString(), shown) << rank.dump();
  }
}

TEST_F(BossPageTest, NotOpenLayoutShowsTheOverlayAndNoDamage) {
  auto& p = openPage(bossReply(Value{{"openState", 0}, {"diffTime", 2}}));
  ASSERT_NE(p.overlay(), nullptr);
  EXPECT_EQ(p.overlay()->getParent(), &p);
  EXPECT_EQ(p.overlay()->getLocalZOrder(), 2);
  EXPECT_FALSE(p.battleButton()->isVisible());
  EXPECT_FALSE(p.hpBarBackground()->isVisible());
  EXPECT_FALSE(p.challengersLabel()->isVisible());
  EXPECT_EQ(textureOf(p.challengersImage()), "res/worldboss/bosskill_1.png");
  EXPECT_EQ(textureOf(p.clockCaption()), "res/worldboss/cd_sp2.png");
  EXPECT_FALSE(p.isShowingDamage());
  EXPECT_EQ(p.overlay()->timeLabel()->getString(), "00:01");  // a second has gone
  // A hit that arrives while the boss is not open is dropped and not queued, or it would float up
  // later.
  vx::dispatchEvent(CUSTOM_EVENT::WORLDBOSS_HURT, Value{{"hurt", 5}});
  stepSeconds(0.5);
  EXPECT_TRUE(floats().empty());
  EXPECT_TRUE(p.damageQueue().empty());
  // With the opening, about 2.5 of the 2 seconds have now gone. Both clocks end as an empty text
  // and not as "00:00" or a negative time.
  stepSeconds(1);
  EXPECT_EQ(p.clockLabel()->getString(), "");
  EXPECT_EQ(p.overlay()->timeLabel()->getString(), "");
  ASSERT_TRUE(saveScreenShot(scene(), "world_boss_not_open"));
  tap(*vxtest::findByName(p.overlay(), "unopen_back"));
  stepFrames(3);
  EXPECT_EQ(shownPage(), nullptr);
}

TEST_F(BossPageTest, AnotherStateAppliesNeitherLayoutAndTheBattleTapToasts) {
  // State 5 is neither 0 (not open) nor 1 (open): there is no overlay, hits do not float, and the
  // battle button answers with a toast.
  auto& p = openPage(bossReply(Value{{"openState", 5}}));
  EXPECT_EQ(p.overlay(), nullptr);
  EXPECT_FALSE(p.isShowingDamage());
  vx::dispatchEvent(CUSTOM_EVENT::WORLDBOSS_HURT, Value{{"hurt", 5}});
  stepSeconds(0.5);
  EXPECT_TRUE(floats().empty());
  tap(*p.battleButton());
  stepFrames(2);
  EXPECT_TRUE(toasted(LANGUAGE_TIPS_WORDS237));
}

TEST_F(BossPageTest, PhaseClockCountsDownAndEndsEmpty) {
  auto& p = openPage(bossReply(Value{{"diffTime", 3}}));
  EXPECT_EQ(p.clockLabel()->getString(), "00:02");  // opened a second ago
  stepSeconds(1);
  EXPECT_EQ(p.clockLabel()->getString(), "00:01");
  stepSeconds(1);
  EXPECT_EQ(p.clockLabel()->getString(), "");
  // A page made with no time left starts with the empty text, without waiting for a first tick.
  auto q = WorldBossLayer::create(bossReply(Value{{"diffTime", 0}}));
  EXPECT_EQ(q->clockLabel()->getString(), "");
}

TEST_F(BossPageTest, ReviveCooldownCountsDownThenTheTapOpensTheLineup) {
  auto& p = openPage(bossReply(Value{{"cd", 6}}));
  EXPECT_EQ(p.cooldownLabel()->getString(), "5秒");
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) {
    stepSeconds(1);
    shown.push_back(p.cooldownLabel()->getString());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"4秒", "3秒", "2秒", "1秒", ""}));
  EXPECT_EQ(p.cooldown(), 0);
  // The line-up opens as a module of its own on top of the page, so the number of modules must
  // grow by one.
  const std::size_t modules = LayerManager::moduleCount();
  tap(*p.battleButton());
  stepFrames(3);
  EXPECT_EQ(LayerManager::moduleCount(), modules + 1);
  bool lineup = false;
  for (auto* layer : LayerManager::topModuleLayouts()) {
    if (auto* s = dynamic_cast<SelectHeroCopyLayer*>(layer)) {
      // The line-up must be set for the world boss, and it gets no instance id, since the boss
      // belongs to no stage.
      lineup = s->_battle_type == BattleType::WORLDBOSS_PVE && s->_instancingid.is_null();
    }
  }
  EXPECT_TRUE(lineup);
}

// The back key cancels the revive dialog as its cancel button does; the page stays under it.
TEST_F(BossPageTest, TheBackKeyCancelsTheReviveDialogAndKeepsThePage) {
  backKey::install();
  auto& p = openPage(bossReply(Value{{"cd", 30}}));
  tap(*p.battleButton());
  stepFrames(2);
  // The dialog must be open before the key is sent, because without it the key would act on the
  // page itself.
  ASSERT_NE(vxtest::findByName(&p, "revive_dialog"), nullptr);
  director().getEventDispatcher().keyReleased(engine::KeyCode::Back);
  stepFrames(2);
  EXPECT_EQ(vxtest::findByName(&p, "revive_dialog"), nullptr);
  const auto layouts = LayerManager::topModuleLayouts();
  EXPECT_NE(std::find(layouts.begin(), layouts.end(), &p), layouts.end()) << "the page stays";
  EXPECT_TRUE(p.isVisible());
}

TEST_F(BossPageTest, ReviveDialogAsksThePriceAndAClearGoesToTheLineup) {
  for (auto [count, price] : {std::pair{0, 10}, std::pair{3, 40}}) {
    auto& p = openPage(bossReply(Value{{"cd", 30}, {"clearCount", count}}));
    tap(*p.battleButton());
    stepFrames(2);
    auto* dialog = vxtest::findByName(&p, "revive_dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(vxtest::findByText(dialog, LANGUAGE_KEY_WORLDBOSS_FUHUO(price)), nullptr);
    tap(*vxtest::findByName(dialog, "revive_cancel"));
    stepFrames(2);
    EXPECT_EQ(vxtest::findByName(&p, "revive_dialog"), nullptr);
    LayerManager::removeLayout(&p);
    stepFrames(3);
  }

  auto& p = openPage(bossReply(Value{{"cd", 30}}));
  tap(*p.battleButton());
  stepFrames(2);
  // A refused clear changes nothing: the dialog stays open for another try and the cooldown runs
  // on. Of its 30 seconds the toast check takes three, so it is still above 0 when it is read.
  server.answer("/game/clearBossCD", {.body = R"({"result":4,"msg":"钻石不足"})"});
  tap(*vxtest::findByName(vxtest::findByName(&p, "revive_dialog"), "revive_confirm"));
  settle();
  EXPECT_TRUE(toasted("钻石不足"));
  EXPECT_NE(vxtest::findByName(&p, "revive_dialog"), nullptr);
  EXPECT_GT(p.cooldown(), 0);
  EXPECT_NE(p.cooldownLabel()->getString(), "");

  const std::size_t modules = LayerManager::moduleCount();
  // An accepted clear ends the cooldown and goes on to the line-up by itself, without another tap
  // on the battle button.
  server.answer(worldbossreplies::kClearCdPath, {.body = worldbossreplies::kClearCdReply});
  tap(*vxtest::findByName(vxtest::findByName(&p, "revive_dialog"), "revive_confirm"));
  settle();
  EXPECT_EQ(p.cooldown(), 0);
  EXPECT_EQ(p.cooldownLabel()->getString(), "");
  EXPECT_EQ(LayerManager::moduleCount(), modules + 1);
  // Back from the line-up: the next tap goes straight to it again.
  LayerManager::popModule();
  // More than a second passes, so a clock that still held the old cooldown would have ticked and
  // shown it again.
  stepSeconds(1.1);
  EXPECT_EQ(vxtest::findByName(&p, "revive_dialog"), nullptr);
  EXPECT_EQ(p.cooldownLabel()->getString(), "");
  tap(*p.battleButton());
  stepFrames(3);
  EXPECT_EQ(LayerManager::moduleCount(), modules + 1);
}

TEST_F(BossPageTest, DamagePushesFloatTheNewestFiftyOldestFirst) {
  auto& p = openPage(bossReply());
  // The pushes come without a frame between them, so nothing is taken out meanwhile. 51 hits and
  // the one without a number make 52; the queue holds 50, so the two oldest are dropped and the
  // front is 3.
  for (int i = 1; i <= 51; ++i) vx::dispatchEvent(CUSTOM_EVENT::WORLDBOSS_HURT, Value{{"hurt", i}});
  vx::dispatchEvent(CUSTOM_EVENT::WORLDBOSS_HURT, Value::object());
  ASSERT_EQ(p.damageQueue().size(), 50u);
  EXPECT_EQ(p.damageQueue().front(), 3);  // 1 and 2 gave way to 51 and the missing hurt
  EXPECT_EQ(p.damageQueue().back(), 0);
  std::vector<std::string> seen;
  // One hit leaves the queue every 0.1 s, oldest first, so five steps show 3 to 7 and leave 50 - 5
  // = 45.
  for (int tick = 0; tick < 5; ++tick) {
    stepSeconds(0.1);
    auto now = floats();
    seen.push_back(now.empty() ? "" : now.back());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "4", "5", "6", "7"}));
  EXPECT_EQ(p.damageQueue().size(), 45u);
  // Each float goes 3 s after it came.
  stepSeconds(3.0);
  // This is 3.5 s after the pushes. The float "3" came at 0.1 s and went at 3.1 s. "30" is the
  // 28th in the queue, so it came at 2.8 s and stays until 5.8 s.
  auto alive = floats();
  EXPECT_EQ(std::count(alive.begin(), alive.end(), "3"), 0);
  EXPECT_EQ(std::count(alive.begin(), alive.end(), "30"), 1);
  // At 5.1 s the last of the 50 hits, due at 5.0 s, has just been shown and the queue is empty.
  stepSeconds(1.6);
  alive = floats();
  ASSERT_FALSE(alive.empty());
  EXPECT_EQ(alive.back(), "0");  // the push without a hurt, shown last
  EXPECT_TRUE(p.damageQueue().empty());
  stepSeconds(3.1);
  EXPECT_TRUE(floats().empty());
}

TEST_F(BossPageTest, EndOfTheBossShowsOncePerAnnouncementOnEntry) {
  ModuleList::registerAll(ModuleLoader::getInstance());
  // The announcement waits in the player's fields until a page is entered. Showing the pop-up sets
  // the flag back to 0, so a later entry does not show it again.
  gameUser().field("_worldBossOver") = 1;
  gameUser().field("_worldBossOver_data") = Value{{"name", "甲"}, {"campid", 2}, {"rank", 1}};
  auto& p = openPage(bossReply());
  auto* pop = vxtest::findByName(&p, WorldBossHatredPop::kName);
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->getLocalZOrder(), 3);
  EXPECT_EQ(gameUser().field("_worldBossOver"), 0);
  ASSERT_TRUE(saveScreenShot(scene(), "world_boss_over"));
  tap(*vxtest::findByName(pop, "hatred_close"));
  stepFrames(2);
  EXPECT_EQ(vxtest::findByName(&p, WorldBossHatredPop::kName), nullptr);

  // Announced while the page is open: nothing until the page (and the main city under it, which
  // makes the same check first) is entered again; then one pop-up.
  gameUser().field("_worldBossOver") = 1;
  // A second on the open page brings no pop-up, so the flag is read on entry and not by the page's
  // clock.
  stepSeconds(1);
  EXPECT_EQ(vxtest::findByName(&p, WorldBossHatredPop::kName), nullptr);
  const std::size_t modules = LayerManager::moduleCount();
  tap(*p.battleButton());
  stepFrames(3);
  ASSERT_EQ(LayerManager::moduleCount(), modules + 1);
  LayerManager::popModule();
  stepSeconds(1.1);
  // The main city and the page both check on the way back, so the whole scene is counted:
  // whichever comes first takes the flag, and the other must then stay silent.
  EXPECT_EQ(hatredPops(&scene()), 1u);
  EXPECT_EQ(gameUser().field("_worldBossOver"), 0);
}

TEST_F(BossPageTest, RankingRowsOpenOtherPlayersOnly) {
  auto& p = openPage(bossReply());
  server.clearRequests();
  // A lambda without a result, as ASSERT needs. The cell is fetched for every tap, since the table
  // may have rebuilt its rows after the last one.
  auto tapRow = [&](long idx) {
    auto* cell = p.rankTable()->cellAtIndex(idx);
    ASSERT_NE(cell, nullptr);
    tap(*vxtest::findByName(cell, "rank_name"));
    settle();
  };
  tapRow(1);  // the player's own row
  EXPECT_EQ(server.requestCount("/game/friendList"), 0u);
  EXPECT_EQ(server.requestCount("/game/lookPlayerInfo"), 0u);
  server.answer(worldbossreplies::kFriendListPath, {.body = worldbossreplies::kNoFriendsReply});
  server.answer("/game/lookPlayerInfo", {.body = R"({"result":0,"charId":7,"name":"甲"})"});
  // The first tap on another player asks for the friend list and then for the details, so each
  // path is requested once.
  tapRow(0);
  EXPECT_EQ(server.requestCount("/game/friendList"), 1u);
  EXPECT_EQ(server.requestCount("/game/lookPlayerInfo"), 1u);
  // The details open over the whole page; closed, the friend list is loaded now: the next
  // player's details are asked at once.
  auto* pop = vxtest::findByName(&p, FriendInfoPop::kName);
  ASSERT_NE(pop, nullptr);
  tap(*vxtest::findByName(pop, "friendInfoClose"));
  stepFrames(2);
  tapRow(2);
  EXPECT_EQ(server.requestCount("/game/friendList"), 1u);
  EXPECT_EQ(server.requestCount("/game/lookPlayerInfo"), 2u);
}

TEST_F(BossPageTest, CleanupTellsTheTaskListAndStopsListening) {
  std::vector<std::string> heard;
  // The listener is added before the page opens, and the exact list below also proves that the
  // page sends the event just once.
  vx::addEventListener({CUSTOM_EVENT::REFRESH_TASKLIST,
                        [&heard](engine::EventCustom&) { heard.push_back("tasks"); }});
  auto& p = openPage(bossReply());
  LayerManager::removeLayout(&p);
  // LayerManager and the test both hold the page. It is destroyed when the second reference goes,
  // so without this line the hit sent below would reach a page that still lives.
  page.reset();
  stepFrames(3);
  EXPECT_EQ(heard, std::vector<std::string>{"tasks"});
  // The hit must find no listener of the page any more; one left behind would run on a destroyed
  // object.
  vx::dispatchEvent(CUSTOM_EVENT::WORLDBOSS_HURT, Value{{"hurt", 1}});
  stepSeconds(0.5);
}

}  // namespace
}  // namespace vxtest
