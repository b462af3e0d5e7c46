// The payment finish against the loopback game server: gains, values and events of a good
// reply, a refused reply dropped, and the bounded repeats after failed requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/data/PropertyId.h"
#include "src/init/CustomEvent.h"
#include "src/layer/pub/ShowReward.h"
#include "src/macro/PaySync.h"
#include "src/macro/SceneChange.h"
#include "src/network/socket/MsgReceiver.h"
#include "src/resource/Resource.h"
#include "src/utils/ByteArray.h"
#include "src/vx/EventBus.h"
#include "tests/game/network/NetworkTestBase.h"
#include "tests/support/NodeQuery.h"

namespace {

using engine::json::Value;

constexpr const char* kPath = "/game/payFinish";

// Listens to six refresh events and keeps their names in arrival order, so a test can compare the
// whole sequence at once: a missing, extra, repeated or misplaced event makes the vectors differ.
class PaySyncTest : public vxtest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    for (auto name : {CUSTOM_EVENT::REFRESH_VIP_MSG, CUSTOM_EVENT::REFRESH_TOP_INFO,
                      CUSTOM_EVENT::REFRESH_MAINCITY_INFO, CUSTOM_EVENT::REFRESH_RECHARGE_MSG,
                      CUSTOM_EVENT::REFRESH_VIP_SHOW, CUSTOM_EVENT::REFRESH_PAY_FINISH}) {
      std::string n(name);
      // The lambda holds its own copy of the name because the loop variable is gone by the time an
      // event fires. Passing `this` as owner lets TearDown remove all six listeners with one call.
      vx::addEventListener({name, [this, n](engine::EventCustom&) { events.push_back(n); }, this});
    }
  }
  void TearDown() override {
    // The listeners write into `events` of this object, so they are removed while it still exists
    // and before the base class takes its own setup down.
    vx::removeEventListenersOfOwner(this);
    NetworkTest::TearDown();
  }
  // Gives null both when no node has the name and when the node found is of another type, so a
  // null check covers both.
  ShowReward* popup() {
    return dynamic_cast<ShowReward*>(vxtest::findByName(&scene(), ShowReward::kName));
  }
  std::vector<std::string> events;
};

const std::vector<std::string> kFour = {"REFRESH_VIP_MSG", "REFRESH_TOP_INFO",
                                        "REFRESH_MAINCITY_INFO", "REFRESH_RECHARGE_MSG"};

// Gold goes from 100 to 700 and honour rises to 80, which makes the two rewards. Feicui falls from
// 50 to 10 and VIP rises from 1 to 2, and both are stored without a reward. Code 403 carries 900,
// the ingot value already held.
TEST_F(PaySyncTest, GainsOnlyForMappedRisingValues) {
  auto& user = gameUser();
  user.setGold(100);
  user.setVip(1);
  user.setFeicui(50);
  user.setAsura(10);
  user.setIngot(900);
  // Guild contribution has no value yet: nothing to measure a gain against.
  user.field("_guildPoint") = nullptr;
  ASSERT_TRUE(user.getDataById(PropertyId::GUILD_POINT).is_null());
  server.answer(kPath, {.body = R"({"result":0,"property":["402,700","406,2","418,10","454,20",
                                    "426,80","432,15","403,900"],"silverSurplusSum":4,
                                    "feicuiSurplusSum":5,"totalIngot":1200})"});
  vx::doPayFinish();
  settle();
  EXPECT_EQ(user.getGold(), 700);
  EXPECT_EQ(user.getVip(), 2);
  EXPECT_EQ(user.getFeicui(), 10);
  EXPECT_EQ(engine::json::toNumber(user.getAsura()), 20);
  EXPECT_EQ(engine::json::toNumber(user.getHonor()), 80);
  EXPECT_EQ(engine::json::toNumber(user.getGuildPoint()), 15);
  EXPECT_EQ(user.getIngot(), 900);
  EXPECT_EQ(user.getGoldSurplusExchangeCount(), 4);
  EXPECT_EQ(engine::json::toNumber(user.getFeicuiSurplusExchangeCount()), 5);
  EXPECT_EQ(user.getIngotTotal(), 1200);
  ASSERT_NE(popup(), nullptr);
  // Gold +600 and honour +80; never the VIP level, a fall, an unchanged, an unmapped or an
  // unknown value.
  EXPECT_EQ(popup()->rewardCount(), 2u);
  auto expected = kFour;
  expected.push_back("REFRESH_VIP_SHOW");
  // The four common events come first and REFRESH_VIP_SHOW last, each once; the comparison fixes
  // the order too.
  EXPECT_EQ(events, expected);
}

// Gold 700 and VIP 2 are set beforehand to what the reply carries, so no value rises. The reply
// also has one surplus count without the other, which leaves the stored 9 in place.
TEST_F(PaySyncTest, TheSameValuesAgainShowNothingButStillRefresh) {
  gameUser().setGold(700);
  gameUser().setVip(2);
  gameUser().setGoldSurplusExchangeCount(9);
  server.answer(kPath, {.body = R"({"result":0,"property":["402,700","406,2"],
                                    "silverSurplusSum":1})"});
  vx::doPayFinish();
  settle();
  ASSERT_NE(popup(), nullptr) << "shown also with no gains";
  EXPECT_EQ(popup()->rewardCount(), 0u);
  EXPECT_EQ(gameUser().getGoldSurplusExchangeCount(), 9) << "only with both counts";
  auto expected = kFour;
  expected.push_back("REFRESH_VIP_SHOW");
  EXPECT_EQ(events, expected);
}

// The refused reply still carries gold 700, so an unchanged 100 shows that the result is tested
// before any property is stored.
TEST_F(PaySyncTest, ARefusedSyncIsDropped) {
  gameUser().setGold(100);
  server.answer(kPath, {.body = R"({"result":3,"msg":"订单未完成","property":["402,700"]})"});
  vx::doPayFinish();
  settle();
  EXPECT_EQ(gameUser().getGold(), 100);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(toastText(), "");
  EXPECT_EQ(server.requestCount(kPath), 1u);
}

TEST_F(PaySyncTest, FailuresRepeatBoundedAndFurtherApart) {
  server.answer(kPath, {.dropConnection = true});
  // A round is one request plus five further attempts, so the server counts six arrivals before
  // the back-off begins.
  constexpr std::size_t kAttempts = 1 + 5;  // each request and its own further attempts
  vx::doPayFinish();
  double wait = vx::kPayFinishBackoff;
  for (int round = 0; round <= vx::kPayFinishRepeats; ++round) {
    SCOPED_TRACE(round);
    // The server count is cumulative: 6 after round 0, 12 after round 1, and so on.
    std::size_t sent = kAttempts * (round + 1);
    ASSERT_TRUE(stepUntil([&] {
      // The count alone is reached while the last attempt is still open. Waiting for nothing in
      // flight as well makes the back-off time below start from the failure.
      return server.requestCount(kPath) == sent && HttpSession::getInstance().inFlight() == 0;
    }));
    // No repeat follows the last round, so there is no back-off to measure.
    if (round == vx::kPayFinishRepeats) break;
    // Stops a tenth of a second short of the back-off, then the next step of 0.2 crosses it. The
    // wait doubles each round, so the same margin tests every round.
    stepSeconds(wait - 0.1);
    EXPECT_EQ(server.requestCount(kPath), sent) << "not before the back-off";
    stepSeconds(0.2);
    wait *= 2;
  }
  // A long quiet stretch would expose a repeat beyond the limit.
  stepSeconds(120);
  settle();
  EXPECT_EQ(server.requestCount(kPath), kAttempts * (vx::kPayFinishRepeats + 1));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(toastText(), "") << "never told to the player";
}

TEST_F(PaySyncTest, NoRepeatIntoTheNextSession) {
  server.answer(kPath, {.dropConnection = true});
  vx::doPayFinish();
  ASSERT_TRUE(stepUntil([&] {
    // Six is the first request with its five further attempts, so the scene change falls inside
    // the first back-off.
    return server.requestCount(kPath) == 6 && HttpSession::getInstance().inFlight() == 0;
  }));
  vx::replaceToLoginScene();
  // Four times the first back-off is well past the moment when the repeat would have been sent.
  stepSeconds(vx::kPayFinishBackoff * 4);
  settle();
  EXPECT_EQ(server.requestCount(kPath), 6u);
}

TEST_F(PaySyncTest, ThePaymentMessageStartsTheSync) {
  server.answer(kPath, {.body = R"({"result":0,"property":["402,50"]})"});
  ByteArray empty;
  MsgReceiver::onMsgRecive(5052, empty);
  // Checked before settle(), so the event has to be sent from within the message handler and not
  // after the reply.
  EXPECT_EQ(events, std::vector<std::string>{"REFRESH_PAY_FINISH"}) << "without waiting";
  settle();
  EXPECT_EQ(server.requestCount(kPath), 1u);
  EXPECT_EQ(gameUser().getGold(), 50);
}

}  // namespace
