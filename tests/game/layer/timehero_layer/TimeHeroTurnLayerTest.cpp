// The limited-hero wheel opened through its opener against the loopback game server: the turn's
// rotation and steps, a scripted spin to its slot with the store written at once and the pop-up
// at the end, balances from the keys present, refusals, claims with their guard, the countdown,
// malformed lists and re-entry; and the limited-time hero offer with its purchase and preview.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableItem.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/Helper.h"
#include "src/init/CustomEvent.h"
#include "src/init/ModuleList.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/exchange_layer/ExGetNewHeroLayer.h"
#include "src/layer/exchange_layer/RecruitDraw.h"
#include "src/layer/pub/ShowReward.h"
#include "src/layer/timehero_layer/TimeHeroActLayer.h"
#include "src/layer/timehero_layer/TimeHeroShowLayer.h"
#include "src/layer/timehero_layer/TimeHeroTurnLayer.h"
#include "src/macro/Openers.h"
#include "src/manager/LayerManager.h"
#include "src/manager/ReplySync.h"
#include "src/vx/EventBus.h"
#include "devserver/RecruitReplies.h"
#include "tests/game/layer/selHeroLayer/BattleLaunchTestBase.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;
namespace fx = vxtest::recruit;
using TimeHero::Turn;

// These tests drive the limited-hero wheel and the hero offer through real taps, scripted server
// replies and stepped time, then check the page, the player's balances and the local store. The
// record tests call the parsers and turn arithmetic directly, with no scene. In the page tests a
// reply is scripted first, the page opened or a button tapped next, and frames stepped last,
// because the reply is applied only while the game runs. A spin has two moments: its reply writes
// balances, count and stacks at once, while the pop-up waits for the wheel to stop. The offer
// tests reuse the wheel's fixture and event counter.
constexpr int kWheelUser = 8008;

// One step is 22.5 degrees, so a slot is two steps wide and a full turn is 16. A first spin, from
// last stop 0, takes 2 * target + 47 steps: slot 1 gives 49 steps and 49 * 22.5 = 1102.5 degrees.
// A later spin takes four whole turns plus the slot difference: 8 to 1 is 64 - 14 = 50 steps, 1 to
// 8 is 64 + 14 = 78.
TEST(TimeHeroTurnTest, RotationAndStepsFromTheLastStop) {
  struct Case {
    int last, target;
    double rotation;
    int steps;
    double seconds;
  } cases[] = {
      {0, 1, 1102.5, 49, 3.0}, {0, 8, 1417.5, 63, 3.42}, {1, 1, 1440, 64, 3.45},
      {8, 1, 1125, 50, 3.03},  {1, 8, 1755, 78, 3.87},   {4, 4, 1440, 64, 3.45},
  };
  for (const auto& c : cases) {
    auto t = Turn::between(c.last, c.target);
    EXPECT_DOUBLE_EQ(t.rotation, c.rotation) << c.last << "->" << c.target;
    EXPECT_EQ(t.steps, c.steps) << c.last << "->" << c.target;
    // The last 16 steps take 2.01 s in total whatever the distance, and each step before them 0.03
    // s. For 49 steps that is 33 * 0.03 + 2.01 = 3.0 s, for 64 steps 48 * 0.03 + 2.01 = 3.45 s.
    EXPECT_NEAR(t.seconds(), c.seconds, 1e-9) << c.last << "->" << c.target;
  }
  auto t = Turn::between(0, 1);  // 49 steps
  // Each pair marks an edge of a speed band. Counted back from the end, the bands are 1, 1, 2, 4
  // and 8 steps long, so with 49 steps they begin at 49, 48, 46, 42 and 34. A band shifted by one
  // step breaks one of these edges.
  const std::vector<std::pair<int, double>> times = {{1, 0.03},  {33, 0.03}, {34, 0.06}, {41, 0.06},
                                                     {42, 0.12}, {45, 0.12}, {46, 0.15}, {47, 0.15},
                                                     {48, 0.25}, {49, 0.5}};
  for (auto [j, s] : times) EXPECT_DOUBLE_EQ(t.stepSeconds(j), s) << j;
}

TEST(TimeHeroRecordsTest, ServerRewardsReadTheirListsAmountKey) {
  // The entry carries both amount keys with different values, so the result shows which one was
  // read: the caller names the key, and the last argument only sets isLightAct.
  const Value entry{{"rewardType", 4}, {"rewardId", 2302}, {"rewardSum", 5}, {"rewardCount", 9}};
  EXPECT_EQ(TimeHero::serverReward(entry, "rewardSum", true),
            (RewardEntry{.rewardtype = 4, .id = 2302, .num = 5, .isLightAct = true}));
  EXPECT_EQ(TimeHero::serverReward(entry, "rewardCount", false),
            (RewardEntry{.rewardtype = 4, .id = 2302, .num = 9}));
  // A value that is not an object yields an empty optional. The pop-up list relies on this to drop
  // such an entry instead of showing a blank reward, which is why two entries below give one.
  EXPECT_FALSE(TimeHero::serverReward(Value(3), "rewardSum", true));
  auto pop = TimeHero::rewardPopList(Value::array({entry, Value("x")}), "rewardSum");
  ASSERT_EQ(pop.size(), 1u);
  EXPECT_EQ(pop[0], (Value{{"rewardtype", 4}, {"id", 2302}, {"num", 5.0}, {"isLightAct", true}}));
}

TEST(TimeHeroRecordsTest, MalformedListsGiveEmptySlotsAndRows) {
  auto w = TimeHero::WheelList::parse(
      json::parse(R"({"result":0,"turnList":[{"itemType":4},7]})").value());
  // The slot list is padded to eight whatever the server sends, so the page can index a slot
  // without checking the list's length. The entry 7 and the six missing ones all become empty
  // slots.
  ASSERT_EQ(w.slots.size(), 8u);
  EXPECT_TRUE(w.slots[0]);
  EXPECT_FALSE(w.slots[1]);
  EXPECT_FALSE(w.slots[7]);
  EXPECT_FALSE(w.price);
  EXPECT_TRUE(w.rows.empty());
  auto rows = TimeHero::WheelList::parse(
      json::parse(R"({"rewardList":[{"configId":1,"times":3,"reward":[]},{"times":4}]})").value());
  // A row with no usable reward still counts as a row; only its first reward is empty. Dropping it
  // would shift the rows after it.
  ASSERT_EQ(rows.rows.size(), 2u);
  EXPECT_FALSE(rows.rows[0].first);
  auto spin = TimeHero::SpinReply::parse(json::parse(R"({"result":0,"index":8})").value());
  // The server counts slots from 0 and the wheel from 1, so index 7 is the last valid one and 8
  // would name a ninth slot.
  EXPECT_FALSE(spin.index) << "no slot 9";
  // An absent balance stays null instead of turning into 0. Applying the reply depends on that
  // difference: a missing key leaves the player's balance alone.
  EXPECT_TRUE(spin.ingot.is_null());
  EXPECT_EQ(TimeHero::Offer::parse(Value::object()).petId, 1);
  EXPECT_EQ(TimeHero::Offer::parse(Value::object()).actTimeStr, "");
  EXPECT_EQ(TimeHero::Offer::parse(json::parse(fx::kOfferData).value()).actTimeStr, "1.20-2.3");
}

// Opens the wheel for one test player and counts the top-bar refresh events, which the tests use
// as the sign that a reply has been applied. It holds a shared pointer to the open page, so a test
// that closes the page must also reset that pointer before the layer can be destroyed.
class WheelTest : public BattleLaunchTestBase {
 protected:
  // A parameter of the last request to `path` (other requests may arrive after it).
  std::string sentParam(const std::string& path, const std::string& name) {
    return server.lastParam(path, name);
  }
  void SetUp() override {
    setUpLaunch(kWheelUser, 30, 10);
    ModuleList::registerAll(ModuleLoader::getInstance());
    // Registered with this fixture as owner, since the handler writes to one of its members;
    // TearDown removes it by the same owner before the fixture goes away.
    vx::addEventListener(
        {CUSTOM_EVENT::REFRESH_TOP_INFO, [this](engine::EventCustom&) { ++topInfo; }, this});
  }
  void TearDown() override {
    vx::removeEventListenersOfOwner(this);
    // The page is released while the module loader and the launch environment still exist, so its
    // destructor does not run after they have been torn down.
    page.reset();
    ModuleLoader::reset();
    BattleLaunchTestBase::TearDown();
  }

  // Scripts the list reply, calls the opener and lets the request finish, then looks for the page
  // among the top module's layers. The reply has to be queued first, because the opener sends the
  // request.
  TimeHeroTurnLayer& open(const std::string& reply = fx::kWheelReply) {
    server.answer(fx::kWheelPath, {.body = reply});
    vx::timeHeroListCallback(LayerManager::getBaseLayer());
    settle();
    for (auto* layer : LayerManager::topModuleLayouts()) {
      if (auto* p = dynamic_cast<TimeHeroTurnLayer*>(layer)) {
        page = std::static_pointer_cast<TimeHeroTurnLayer>(p->shared_from_this());
      }
    }
    EXPECT_NE(page, nullptr);
    return *page;
  }
  engine::Node* inWheel(std::string_view name) { return vxtest::findByName(page->wheel(), name); }
  std::string text(std::string_view name) {
    auto* label = dynamic_cast<engine::Label*>(vxtest::findByName(page.get(), name));
    return label ? label->getString() : "<none>";
  }
  // Lists the mark of each reward row from top to bottom. A row showing two marks or none changes
  // the length of the result, so comparing the whole list also checks that each row has exactly
  // one.
  std::vector<std::string> rowMarks() {
    std::vector<std::string> out;
    for (const auto& row : page->rowList()->getItems()) {
      for (const char* mark : {"claimBtn", "claimedMark", "notYetMark"}) {
        if (row->getChildByName(mark)) out.push_back(mark);
      }
    }
    return out;
  }
  // A spin of one with the fixture's reply, until the wheel has stopped and the pop-up is closed.
  void spinAndStop() {
    server.answer(fx::kSpinPath, {.body = fx::kSpinReply});
    // Read before the tap, so a refresh raised by an earlier reply cannot be taken for this one.
    const int applied = topInfo;
    tap(*inWheel("spinOneBtn"));
    ASSERT_TRUE(stepUntil([&] { return topInfo > applied; }));
    // Long enough for a first spin to slot 4 (55 steps, 3.18 s) and for a later one from 4 to 4
    // (64 steps, 3.45 s), each followed by the half second before the pop-up.
    stepSeconds(4.5);
    ASSERT_NE(rewardPop(), nullptr);
    rewardPop()->close();
    stepFrames(2);
  }
  // The two requests whose replies carry stacks: a spin of one, and the claim of the first row.
  struct StackRequest {
    const char* path;
    const char* reply;
    std::function<void()> send;
  };
  // Lets one test body run over both requests. The senders look up the button when they are
  // called, not when the list is built, so the claim finds the row as it stands after the spin.
  std::vector<StackRequest> spinAndClaim() {
    return {{fx::kSpinPath, fx::kSpinReply, [this] { tap(*inWheel("spinOneBtn")); }},
            {fx::kClaimPath, fx::kClaimReply, [this] {
               tap(*page->rowList()->getItems()[0]->getChildByName("claimBtn"));
             }}};
  }
  ShowReward* rewardPop() {
    return dynamic_cast<ShowReward*>(vxtest::findByName(&scene(), ShowReward::kName));
  }

  std::shared_ptr<TimeHeroTurnLayer> page;
  int topInfo = 0;
};

TEST_F(WheelTest, ASpinTurnsToTheNamedSlotAndPaysWhenItStops) {
  // A value the reply does not mention, set beforehand so that the check after the spin can tell
  // an untouched balance from one overwritten with 0.
  gameUser().setFeicui(77);
  auto& p = open();
  EXPECT_EQ(text("timeValue"), "1天1时1分");
  EXPECT_EQ(text("turnCount"), "8");
  EXPECT_EQ(static_cast<engine::Label*>(vxtest::findByName(inWheel("spinOnePrice"), "priceValue"))
                ->getString(),
            "200");
  EXPECT_EQ(static_cast<engine::Label*>(vxtest::findByName(inWheel("spinTenPrice"), "priceValue"))
                ->getString(),
            "1800");
  EXPECT_TRUE(inWheel("slot5")->getChildByName("sparkle")->isVisible());
  EXPECT_FALSE(inWheel("slot1")->getChildByName("sparkle")->isVisible());
  EXPECT_EQ(inWheel("slot1")->getPosition(), (engine::Vec2{230, 291}));
  EXPECT_EQ(rowMarks(),
            (std::vector<std::string>{"claimBtn", "notYetMark", "notYetMark", "notYetMark"}));
  EXPECT_FALSE(inWheel("ring")->isVisible());
  EXPECT_TRUE(saveScreenShot(scene(), "recruit_time_hero_wheel"));

  server.answer(fx::kSpinPath, {.body = fx::kSpinReply});
  tap(*inWheel("spinOneBtn"));
  // The last stop is updated when the reply arrives, not when the wheel stops, so reaching 4 means
  // that the reply has been applied and the turn has begun.
  ASSERT_TRUE(stepUntil([&] { return p.lastTar() == 4; }));
  EXPECT_EQ(sentParam(fx::kSpinPath, "sum"), "1");
  // Applied at once: balances present, the count, the items in the store.
  EXPECT_EQ(gameUser().getIngot(), 28688);
  EXPECT_EQ(gameUser().getGold(), 1234567);
  EXPECT_EQ(gameUser().getFeicui(), 77) << "no feicui in the reply";
  EXPECT_GE(topInfo, 1);
  EXPECT_EQ(text("turnCount"), "12");
  EXPECT_EQ(RecruitDraw::storedCount(2302), 17) << "stored before the wheel stops";
  EXPECT_TRUE(p.isSpinning());
  EXPECT_TRUE(inWheel("ring")->isVisible());
  tap(*inWheel("spinTenBtn"));  // unclickable while turning
  stepFrames(2);
  EXPECT_EQ(server.requestCount(fx::kSpinPath), 1u);

  // A first spin to slot 4 takes 2T + 47 = 55 steps.
  const auto t = Turn::between(0, 4);
  ASSERT_EQ(t.steps, 55);
  // 55 steps take 39 * 0.03 + 2.01 = 3.18 s. The checks stand 0.1 s before and after that moment,
  // which leaves room for the frame in which the reply arrived.
  stepSeconds(t.seconds() - 0.1);
  EXPECT_EQ(rewardPop(), nullptr);
  stepSeconds(0.2);
  // 55 * 22.5 = 1237.5 degrees: three whole turns, then 157.5 to the middle of slot 4. The middle
  // of slot T lies at (2T - 1) * 22.5 degrees.
  EXPECT_DOUBLE_EQ(p.arrowAngle(), 1080 + 135 + 22.5);
  EXPECT_EQ(p.ringSlot(), 4);
  // Slot 1 at 22.5 degrees and slot 4 at 157.5 mirror each other across the wheel's horizontal
  // axis, hence the same x of 230 with y 291 for one and 70 for the other.
  EXPECT_EQ(inWheel("ring")->getPosition(), (engine::Vec2{230, 70}));
  EXPECT_EQ(rewardPop(), nullptr) << "0.5 s after the last step";
  stepSeconds(0.5);
  ASSERT_NE(rewardPop(), nullptr);
  EXPECT_EQ(rewardPop()->rewardCount(), 1u);
  EXPECT_FALSE(p.isSpinning());
  EXPECT_EQ(rowMarks(),
            (std::vector<std::string>{"claimBtn", "claimBtn", "claimBtn", "notYetMark"}))
      << "two thresholds (10 and 12) reached at once";
  EXPECT_TRUE(saveScreenShot(scene(), "recruit_time_hero_wheel_spun"));
  rewardPop()->close();
  stepFrames(2);

  // A later spin from slot 4 to slot 4: four whole turns.
  server.answer(fx::kSpinPath, {.body = fx::kSpinReply});
  tap(*inWheel("spinTenBtn"));
  const int applied = topInfo;
  // Waiting for the last stop to become 4 would succeed at once here, as the first spin already
  // left it at 4; the refresh counter tells the second reply from the first.
  ASSERT_TRUE(stepUntil([&] { return topInfo > applied; }));
  EXPECT_EQ(sentParam(fx::kSpinPath, "sum"), "10");
  stepSeconds(Turn::between(4, 4).seconds() + 0.6);
  // The angle adds up over spins and is not wrapped at 360: 64 more steps add 1440 degrees to the
  // 1237.5 of the first spin.
  EXPECT_DOUBLE_EQ(p.arrowAngle(), 1237.5 + 1440);
  EXPECT_EQ(p.ringSlot(), 4);
}

TEST_F(WheelTest, ClosingMidTurnKeepsTheItemsAndRefusalsReEnableTheButtons) {
  auto& p = open();
  server.answer(fx::kSpinPath, {.body = fx::kSpinReply});
  tap(*inWheel("spinOneBtn"));
  ASSERT_TRUE(stepUntil([&] { return p.lastTar() == 4; }));
  // One second into a turn of 3.18 s, so the page closes while steps and the pop-up are still due.
  stepSeconds(1);
  LayerManager::removeLayout(page.get());
  // Drops the fixture's own reference, without which the closed layer would stay alive and the
  // test would not cover its destruction. The reference p must not be used from here on.
  page.reset();
  // Runs past the time when the pop-up would have come, so a callback that outlived the page would
  // show itself.
  stepSeconds(5);
  EXPECT_EQ(RecruitDraw::storedCount(2302), 17);
  EXPECT_EQ(rewardPop(), nullptr);

  auto& q = open();
  // A spin listing more stacks than any reply means is refused before it is decoded.
  engine::json::Value tooMany = engine::json::Value::array();
  // The bound is inclusive, so this builds one entry more than the largest list accepted.
  for (std::size_t i = 0; i <= vx::kMaxItemEntries; ++i) {
    tooMany.push_back({{"dbId", 7000 + static_cast<int>(i)}, {"itemId", 2302}, {"count", 1}});
  }
  const std::string longSpin =
      engine::json::Value{{"result", 0}, {"tar", 4}, {"bagItems", tooMany}}.dump();
  const std::pair<ScriptedReply, std::string> failures[] = {
      {{.body = R"({"result":4,"msg":"活动已结束"})"}, "活动已结束"},
      {{.dropConnection = true}, std::string(LANGUAGE_TIPS_WEBERROR)},
      {{.body = longSpin}, std::string(LANGUAGE_TIPS_REPLY_TOO_LONG)},
  };
  for (const auto& [reply, toast] : failures) {
    server.answer(fx::kSpinPath, reply);
    tap(*inWheel("spinOneBtn"));
    settle();
    EXPECT_NE(findOnScreenByText(toast), nullptr) << toast;
    EXPECT_FALSE(q.isSpinning());
    // A new page starts with last stop 0, and a refused spin has to leave it there: the next turn
    // is computed from this value, and a changed one would send the arrow to the wrong slot.
    EXPECT_EQ(q.lastTar(), 0);
    EXPECT_EQ(text("turnCount"), "8");
    EXPECT_NE(findByName("TimeHeroTurnLayer"), nullptr) << "the page stays open";
    stepSeconds(3);
  }
  const auto before = server.requestCount(fx::kSpinPath);
  server.answer(fx::kSpinPath, {.body = R"({"result":4,"msg":"x"})"});
  tap(*inWheel("spinOneBtn"));
  settle();
  EXPECT_EQ(server.requestCount(fx::kSpinPath), before + 1) << "the buttons work again";
}

TEST_F(WheelTest, ClaimsAreGuardedUntilTheirReply) {
  auto& p = open();
  ASSERT_EQ(rowMarks().front(), "claimBtn");
  // The delay keeps the first request open while the second tap lands; with an immediate reply the
  // guard might not be exercised.
  server.answer(fx::kClaimPath, {.body = fx::kClaimReply, .delayMs = 30});
  auto* button = p.rowList()->getItems()[0]->getChildByName("claimBtn");
  tap(*button);
  tap(*button);
  settle();
  EXPECT_EQ(server.requestCount(fx::kClaimPath), 1u);
  EXPECT_EQ(sentParam(fx::kClaimPath, "configId"), "1");
  EXPECT_EQ(rowMarks().front(), "claimedMark");
  ASSERT_NE(rewardPop(), nullptr);
  // Counts in replies are totals, not gains. The claim writes 27, and the spin further down writes
  // 17 over it instead of adding to it.
  EXPECT_EQ(RecruitDraw::storedCount(2302), 27);
  rewardPop()->close();
  stepFrames(2);

  // A refused or failed claim keeps the row claimable, and its button works again.
  spinAndStop();
  const std::pair<const char*, ScriptedReply> failures[] = {
      {"refused without a msg", {.body = R"({"result":3})"}},
      {"transport failure", {.dropConnection = true}},
  };
  for (const auto& [what, reply] : failures) {
    SCOPED_TRACE(what);
    stepSeconds(3);  // the toasts before have gone
    const auto sent = server.requestCount(fx::kClaimPath);
    server.answer(fx::kClaimPath, reply);
    tap(*p.rowList()->getItems()[1]->getChildByName("claimBtn"));
    settle();
    EXPECT_EQ(server.requestCount(fx::kClaimPath), sent + 1);
    EXPECT_NE(findOnScreenByText(LANGUAGE_TIPS_WEBERROR), nullptr);
    EXPECT_EQ(rewardPop(), nullptr);
    EXPECT_EQ(RecruitDraw::storedCount(2302), 17) << "as the spin left it";
    EXPECT_EQ(rowMarks()[1], "claimBtn");
  }
  server.answer(fx::kClaimPath, {.body = fx::kClaimReply});
  tap(*p.rowList()->getItems()[1]->getChildByName("claimBtn"));
  settle();
  // One guarded claim, two failures and this success: each failed claim did reach the server, and
  // none was repeated automatically.
  EXPECT_EQ(server.requestCount(fx::kClaimPath), 4u);
  EXPECT_EQ(rowMarks()[1], "claimedMark");
}

// A spin's or a claim's stacks: each count is written into its stack, also by an entry without
// an item id; an entry of count 0 or without a count leaves its stack as it is.
TEST_F(WheelTest, ASpinOrClaimWritesEachCountAndLeavesEmptyEntriesOut) {
  open();
  auto stored = [](int dbId) {
    auto place = DBTableItem::stackOf(dbId);
    return place ? place->count : -1;
  };
  for (const auto& c : spinAndClaim()) {
    SCOPED_TRACE(c.path);
    for (int dbId : {9401, 9402, 9403}) {
      ASSERT_TRUE(DBTableItem::insertData(
          kWheelUser, Value{{"dbId", dbId}, {"itemId", 2251}, {"count", 5}}));
    }
    // Removed before each pass, so the claim also has to create this stack and cannot pass on the
    // one the spin left behind.
    DBTableItem::deleteData(kWheelUser, 9404);
    Value reply = json::parse(c.reply).value();
    reply["bagItems"] = json::parse(R"([{"dbId":9401,"itemId":2251,"count":0},)"
                                    R"({"dbId":9402,"count":8},)"
                                    R"({"dbId":9403,"itemId":2251},)"
                                    R"({"dbId":9404,"itemId":9000,"count":2}])")
                            .value();
    server.answer(c.path, {.body = reply.dump()});
    c.send();
    settle();
    stepSeconds(4.5);  // the wheel has stopped
    ASSERT_NE(rewardPop(), nullptr);
    // The wheel's replies skip a count of 0, while in the hero purchase the same count removes the
    // stack. Code shared by the two paths has to keep this difference.
    EXPECT_EQ(stored(9401), 5) << "count 0: left as it is";
    EXPECT_EQ(stored(9402), 8) << "no item id: the count still applies";
    EXPECT_EQ(stored(9403), 5) << "no count: left as it is";
    EXPECT_EQ(stored(9404), 2) << "a new stack";
    EXPECT_EQ(DBTableItem::stackOf(9402)->itemid, 2251);
    rewardPop()->close();
    stepFrames(2);
  }
}

// A spin or a claim whose item list is longer than any it can mean is refused whole with the
// toast: no balance, count, stack or pop-up; the buttons work again.
TEST_F(WheelTest, ASpinOrClaimWithAnItemListPastItsBoundAppliesNothing) {
  auto& p = open();
  const std::size_t stored = static_cast<std::size_t>(RecruitDraw::storedCount(2302));
  const int ingot = static_cast<int>(gameUser().getIngot());
  Value stacks = Value::array();
  for (std::size_t i = 0; i <= vx::kMaxItemEntries; ++i) {
    stacks.push_back(Value{{"dbId", 20000 + i}, {"itemId", 2302}, {"count", 1}});
  }
  for (const auto& c : spinAndClaim()) {
    SCOPED_TRACE(c.path);
    Value reply = json::parse(c.reply).value();
    reply["bagItems"] = stacks;
    server.answer(c.path, {.body = reply.dump()});
    c.send();
    settle();
    EXPECT_NE(findOnScreenByText(LANGUAGE_TIPS_REPLY_TOO_LONG), nullptr);
    // Longer than the longest turn plus the half second before the pop-up, so a spin that had
    // started in spite of the refusal would be seen.
    stepSeconds(5);
    EXPECT_EQ(static_cast<std::size_t>(RecruitDraw::storedCount(2302)), stored);
    // Looks for the first stack of the list. Code that wrote entries until it reached the bound
    // would have stored this one, so its absence shows that the length is checked before anything
    // is written.
    EXPECT_TRUE(DBTableItem::getData(kWheelUser, Value{{"dbid", 20000}}).empty());
    EXPECT_EQ(gameUser().getIngot(), ingot);
    EXPECT_EQ(text("turnCount"), "8");
    EXPECT_EQ(rewardPop(), nullptr);
    EXPECT_FALSE(p.isSpinning());
    EXPECT_EQ(rowMarks().front(), "claimBtn");
  }
  spinAndStop();  // the buttons work again
}

// Reward amounts no reward can have are left out of the pop-up: the spin shows only the
// fixture's own reward.
TEST_F(WheelTest, ImpossibleRewardAmountsAreLeftOutOfThePopUp) {
  open();
  Value reply = json::parse(fx::kSpinReply).value();
  // One value for each way an amount can fail: negative, one past the largest signed 64-bit
  // integer, finite but far too large, fractional, and not a number. The entries are dropped one
  // by one, and the valid reward beside them stays.
  for (const Value& amount : {Value(-1), Value(std::uint64_t{9223372036854775808u}), Value(1e300),
                              Value(2.5), Value("abc")}) {
    reply["configs"].push_back(
        Value{{"rewardType", 6}, {"rewardId", 0}, {"rewardSum", amount}});
  }
  server.answer(fx::kSpinPath, {.body = reply.dump()});
  tap(*inWheel("spinOneBtn"));
  settle();
  stepSeconds(5);
  ASSERT_NE(rewardPop(), nullptr);
  EXPECT_EQ(rewardPop()->rewardCount(), 1u);
  for (const char* shown : {"-1", "9223372036854775808", "1e+300"}) {
    EXPECT_EQ(vxtest::findByText(rewardPop(), shown), nullptr) << shown;
  }
}

TEST_F(WheelTest, APriceOutOfRangeShowsNoPrice) {
  // 1.1e18 still fits a signed 64-bit integer, but nine times as much, the ratio of the prices
  // 1800 and 200 in the usual reply, is 9.9e18 and does not. Both prices are hidden even when only
  // the larger would overflow.
  for (const char* price : {"1.1e18", "9223372036854775808", "1e308", "-1"}) {
    SCOPED_TRACE(price);
    open(std::string(R"({"result":0,"diffTime":3,"turnCount":0,"turnList":[{"itemType":3,)") +
         R"("itemCount":5,"costItemCount":)" + price + "}]}");
    EXPECT_FALSE(inWheel("spinOnePrice")->isVisible());
    EXPECT_FALSE(inWheel("spinTenPrice")->isVisible());
    LayerManager::removeLayout(page.get());
    page.reset();
    stepFrames(2);
  }
}

TEST_F(WheelTest, CountdownAndMalformedLists) {
  auto& p =
      open(R"({"result":0,"diffTime":3,"turnCount":0,"turnList":[{"itemType":3,"itemCount":5}]})");
  EXPECT_EQ(text("timeValue"), "0时0分3秒");
  stepSeconds(1);
  EXPECT_EQ(text("timeValue"), "0时0分2秒");
  // Four seconds have now passed for a countdown of three, so this also shows that the text
  // changes to the ended message instead of running below zero.
  stepSeconds(3);
  EXPECT_EQ(text("timeValue"), LANGUAGE_TIPS_WORDS249);
  EXPECT_NE(inWheel("slot1")->getChildByName("slotItem"), nullptr);
  EXPECT_EQ(inWheel("slot2")->getChildByName("slotItem"), nullptr) << "an empty slot";
  EXPECT_FALSE(inWheel("spinOnePrice")->isVisible()) << "no price without costItemCount";
  EXPECT_TRUE(p.rowList()->getItems().empty());

  LayerManager::removeLayout(page.get());
  page.reset();
  stepFrames(2);
  // Past the countdown range of ten years the time left is no value: the event shows as ended.
  for (const char* diffTime : {"0", "2000000000", "-9223372036854775808", "1e308"}) {
    SCOPED_TRACE(diffTime);
    open(std::string(R"({"result":0,"diffTime":)") + diffTime + "}");
    EXPECT_EQ(text("timeValue"), LANGUAGE_TIPS_WORDS249);
    LayerManager::removeLayout(page.get());
    page.reset();
    stepFrames(2);
  }
}

TEST_F(WheelTest, ReEntryFetchesAgainWithoutMovingTheArrow) {
  auto& p = open();
  spinAndStop();
  const double angle = p.arrowAngle();
  auto cover = engine::Node::create();
  // Covering the page and popping the cover makes it enter again. The first re-entry follows a
  // spin, whose reply already brought the count up to date, so no request is sent; the second has
  // no spin before it and fetches the list.
  LayerManager::pushModule(cover);
  stepFrames(2);
  LayerManager::popModule();
  settle();
  EXPECT_EQ(server.requestCount(fx::kWheelPath), 1u) << "a spin came since the last entry";
  LayerManager::pushModule(engine::Node::create());
  stepFrames(2);
  server.answer(fx::kWheelPath,
                {.body = R"({"result":0,"diffTime":50,"turnCount":30,"turnList":[]})"});
  LayerManager::popModule();
  settle();
  EXPECT_EQ(server.requestCount(fx::kWheelPath), 2u);
  EXPECT_EQ(text("turnCount"), "30");
  EXPECT_EQ(inWheel("slot1")->getChildByName("slotItem"), nullptr);
  // Angle and last stop have to stay in step: the next rotation is computed from the last stop and
  // added to the angle. Resetting just one of them on a refetch would make the arrow stop beside
  // the slot that was won.
  EXPECT_DOUBLE_EQ(p.arrowAngle(), angle);
  EXPECT_EQ(p.lastTar(), 4);
}

TEST_F(WheelTest, TheCitysFirstEntryOpensTheWheelWhileTheActivityIsOpen) {
  // The open status and the list reply are both in place before the push, because entering the
  // module is what checks the status and requests the list.
  gameUser().setActivityOpenStatusById("11", 1);
  server.answer(fx::kWheelPath, {.body = fx::kWheelReply});
  LayerManager::pushModule(nullptr, true);
  settle();
  TimeHeroTurnLayer* shown = nullptr;
  for (auto* layer : LayerManager::topModuleLayouts()) {
    if (auto* p = dynamic_cast<TimeHeroTurnLayer*>(layer)) shown = p;
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->data().turnCount, 8);
}

// --- The offer and the preview ---

class OfferTest : public WheelTest {
 protected:
  // Puts the offer under a parent node of its own, because the preview is added beside the offer,
  // to that parent, and not inside it. Stacks and balances a test needs must be stored before this
  // call if the first labels are to show them.
  TimeHeroActLayer& openOffer(const char* data = fx::kOfferData) {
    holder = addNode("offerParent", 3);
    offer = TimeHeroActLayer::create(json::parse(data).value());
    holder->addChild(offer, 4);
    stepFrames(1);
    return *offer;
  }
  std::shared_ptr<engine::Node> holder;
  std::shared_ptr<TimeHeroActLayer> offer;
};

TEST_F(OfferTest, TheBalanceFollowsThePricesCurrency) {
  gameUser().setGold(123456);
  gameUser().setIngot(77);
  gameUser().setFeicui(9);
  ASSERT_TRUE(DBTableItem::replaceStacks(
      kWheelUser, Value::array({Value{{"dbId", 1}, {"itemId", 2302}, {"count", 6}},
                                Value{{"dbId", 2}, {"itemId", 1012}, {"count", 3}},
                                Value{{"dbId", 3}, {"itemId", 1012}, {"count", 4}}})));
  // An item held in two stacks counts both.
  struct Case {
    int costType;
    std::int64_t item;
    // An empty optional means that the cost type has no known currency, as with 9. An item the
    // player does not hold, 2251 here, is different: it has a balance, and that balance is 0.
    std::optional<double> balance;
  } cases[] = {{2, 2302, 123456}, {3, 2302, 77}, {6, 2302, 9},           {4, 2302, 6},
               {4, 1012, 7},      {4, 2251, 0},  {9, 2302, std::nullopt}};
  for (const auto& c : cases) {
    TimeHero::Offer o{.costType = c.costType, .costItemId = c.item};
    EXPECT_EQ(TimeHeroActLayer::currentCostResource(o).balance, c.balance)
        << c.costType << "/" << c.item;
  }
  EXPECT_EQ(RecruitDraw::storedCount(1012), 7);
  // A gold price, so the label shows 123456 shortened by the helper with a limit of 10000. The
  // data also lacks the activity time, which has to leave that label empty.
  auto& o = openOffer(R"({"list":[{"configId":7,"petId":12,"costType":2,"costItemSum":300}]})");
  EXPECT_EQ(static_cast<engine::Label*>(vxtest::findByName(&o, "balance"))->getString(),
            getHugeNumberWithLongNumber(Value(123456), 10000));
  EXPECT_NE(static_cast<engine::Label*>(vxtest::findByName(&o, "balance"))->getString(), "123456");
  EXPECT_EQ(static_cast<engine::Label*>(vxtest::findByName(&o, "actTime"))->getString(), "");
}

// A hero with no skill in a slot shows only the skills it has: hero 34 has no skill 3.
TEST_F(OfferTest, TheOfferShowsOnlyTheSkillsTheHeroHas) {
  auto& o = openOffer(R"({"list":[{"configId":7,"petId":34,"costType":2,"costItemSum":300}]})");
  EXPECT_EQ(vxtest::findAllByName(&o, "skillIcon").size(), 4u);
  EXPECT_TRUE(saveScreenShot(scene(), "recruit_time_hero_offer_four_skills"));
}

TEST_F(OfferTest, APurchaseStoresTheHeroAndShowsIt) {
  ASSERT_TRUE(DBTableItem::replaceStacks(
      kWheelUser, Value::array({Value{{"dbId", 9301}, {"itemId", 2302}, {"count", 400}}})));
  int redPoints = 0;
  vx::addEventListener(
      {CUSTOM_EVENT::REFRESH_FUNCTION_REDPOINT, [&](engine::EventCustom&) { ++redPoints; }, this});
  auto& o = openOffer();
  EXPECT_EQ(static_cast<engine::Label*>(vxtest::findByName(&o, "actTime"))->getString(),
            "1.20-2.3");
  EXPECT_EQ(static_cast<engine::Label*>(vxtest::findByName(&o, "balance"))->getString(), "400");
  EXPECT_EQ(static_cast<engine::Label*>(vxtest::findByName(&o, "surplus"))->getString(), "42");
  EXPECT_NE(vxtest::findByText(&o, "九尾灵狐"), nullptr);
  EXPECT_EQ(vxtest::findAllByName(&o, "skillIcon").size(), 5u);
  EXPECT_EQ(vxtest::findAllByName(&o, "aptitude").size(), 5u);
  EXPECT_TRUE(saveScreenShot(scene(), "recruit_time_hero_offer"));

  server.answer(fx::kOfferBuyPath, {.body = fx::kOfferBuyReply, .delayMs = 30});
  tap(*vxtest::findByName(&o, "buyBtn"));
  // The flag is set by the tap itself, before any reply, so the second tap during the 30 ms delay
  // sends nothing.
  EXPECT_TRUE(o.isBuying());
  tap(*vxtest::findByName(&o, "buyBtn"));
  settle();
  EXPECT_EQ(server.requestCount(fx::kOfferBuyPath), 1u);
  EXPECT_EQ(sentParam(fx::kOfferBuyPath, "configId"), "7");
  EXPECT_EQ(o.offer().surplusCount, 41);
  EXPECT_EQ(static_cast<engine::Label*>(vxtest::findByName(&o, "surplus"))->getString(), "41");
  EXPECT_EQ(RecruitDraw::storedCount(2302), 0) << "a count of 0 removes the stack";
  EXPECT_EQ(static_cast<engine::Label*>(vxtest::findByName(&o, "balance"))->getString(), "0");
  EXPECT_EQ(gameUser().getIngot(), 28888);
  EXPECT_GE(topInfo, 1);
  EXPECT_EQ(DBTableHero::getData(kWheelUser, Value{{"heroid", 12}}).value("star", 0), 3);
  auto* shown = dynamic_cast<ExGetNewHeroLayer*>(o.getChildByName(ExGetNewHeroLayer::kName));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getHeroId(), 12);
  EXPECT_EQ(redPoints, 1);
  EXPECT_FALSE(o.isBuying());

  // The new-hero layer covers the offer, so its button is tapped first; otherwise the next tap
  // would not reach the buy button.
  server.answer(fx::kOfferBuyPath, {.body = R"({"result":0})"});
  tap(*vxtest::findByName(shown, "okBtn"));
  stepFrames(2);
  tap(*vxtest::findByName(&o, "buyBtn"));
  settle();
  // A missing remaining count reads as 0, so the offer shows as sold out instead of keeping the
  // earlier 41.
  EXPECT_EQ(o.offer().surplusCount, 0) << "a reply without surplusCount";
}

TEST_F(OfferTest, ThePreviewPlaysTheSkillsAndCloses) {
  // Hero id 0 gives no layer, so a caller has to check the result before adding it to a parent.
  EXPECT_EQ(TimeHeroShowLayer::create(0), nullptr);
  auto& o = openOffer();
  tap(*vxtest::findByName(&o, "previewArea"));
  auto* preview =
      dynamic_cast<TimeHeroShowLayer*>(holder->getChildByName(TimeHeroShowLayer::kName));
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->getLocalZOrder(), o.getLocalZOrder());
  ASSERT_NE(preview->figure(), nullptr);
  EXPECT_EQ(preview->figure()->getCurrentAnimationName(0), "idle");
  // The pop-up opens by scaling up, and a tap aimed at a button during that time could land in the
  // wrong place.
  stepSeconds(0.3);  // the pop-up has grown
  tap(*vxtest::findByName(preview, "showSkillsBtn"));
  EXPECT_EQ(preview->figure()->getCurrentAnimationName(0), "atk0");
  std::vector<std::string> seen;
  // Records the animation name only when it changes, so the list holds the order of the clips and
  // not their lengths. The limit of 600 frames ends the loop if the figure never returns to idle.
  for (int i = 0; i < 600 && preview->figure(); ++i) {
    stepFrames(1);
    const auto& name = preview->figure()->getCurrentAnimationName(0);
    if (seen.empty() || seen.back() != name) seen.push_back(name);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"atk0", "atk1", "atk2", "idle"}));
  tap(*vxtest::findByName(preview, "quitBtn"));
  stepFrames(2);
  EXPECT_EQ(holder->getChildByName(TimeHeroShowLayer::kName), nullptr);
}

}  // namespace
}  // namespace vxtest
