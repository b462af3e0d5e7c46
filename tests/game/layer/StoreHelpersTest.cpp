/*
 * Checks the friend, mail, guild and building-data helpers against a scripted server and a live
 * node tree. A typical test scripts a reply with server.answer, calls a helper on a page node,
 * lets settle() deliver the reply, then reads the outcome from the store, a named label, the toast
 * or the request log. The friend store and the game tables outlive a single step, so the fetch
 * loop resets the first before each reply and the fixture resets the second in teardown. The time
 * texts need no server and run as a plain table of cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/language/LanguageZh.h"
#include "src/layer/friend_layer/FriendInfoPop.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/layer/guild_layer/GuildData.h"
#include "src/layer/mail_layer/MailData.h"
#include "src/manager/LayerManager.h"
#include "src/manager/UserDataMgr.h"
#include "src/network/http/HttpSession.h"
#include "tests/game/network/NetworkTestBase.h"

using engine::json::Value;

namespace {

class StoreHelpersTest : public vxtest::NetworkTest {
 protected:
  // An override replaces the base version, so the base teardown has to be called by hand, here
  // after the game data is dropped.
  void TearDown() override {
    GameData::reset();  // the building test's table
    NetworkTest::TearDown();
  }
  std::shared_ptr<engine::Node> page() { return addNode("page"); }
  std::string labelText(engine::Node* root, std::string_view name) {
    auto* label = dynamic_cast<engine::Label*>(vxtest::findByName(root, name));
    return label ? label->getString() : "<none>";
  }
};

// One store fetch: how it is called, and what it has done once the reply is handled.
struct Fetch {
  const char* name;
  const char* path;
  // The callback keeps a reference to calls until the reply is handled, so the counter must live
  // past settle().
  std::function<void(std::shared_ptr<engine::Node>, int& calls)> call;
  std::function<bool()> stored;  // what a handled reply leaves in the store
};

// Entries whose callback receives the reply check it right there and have nothing to look up in
// the store, so their stored() is simply true. The friend list's callback gets no reply, so its
// stored() inspects the store.
std::vector<Fetch> fetches() {
  return {
      {"mail list", "/game/mailList",
       [](auto node, int& calls) {
         // A wrong reply adds 100 instead of 1, so the later test for exactly 1 fails on a missing
         // call, a repeated call and wrong content alike.
         MailData::httpGetMailList(node, [&calls](const HttpResponse& reply) {
           calls += reply["mails"].size() == 1 ? 1 : 100;
         });
       },
       [] { return true; }},
      {"friend list", "/game/friendList",
       [](auto node, int& calls) { FriendPublic::httpGetFriendData(node, [&calls] { ++calls; }); },
       [] {
         // The list is an optional that stays unset until a good reply arrives, so it is tested
         // before its size is read.
         const auto& friends = FriendPublic::getInstance().getFriendData();
         return friends && friends->size() == 1 && (*friends)[0]["charId"] == 7;
       }},
      {"player details", "/game/lookPlayerInfo",
       [](auto node, int& calls) {
         FriendPublic::httpLookFriendInfo(node, 7, [&calls](const HttpResponse& reply) {
           calls += reply["charName"] == "阿七" ? 1 : 100;
         });
       },
       [] { return true; }},
  };
}

TEST_F(StoreHelpersTest, FetchesHandOverOnlyResultZeroRepliesAndToastTheRest) {
  for (const auto& f : fetches()) {
    SCOPED_TRACE(f.name);
    // Without this, a friend list left by the previous round could satisfy stored() or break the
    // has_value() check.
    FriendPublic::resetInstance();
    // One body serves all three fetches, as each check reads just its own field: mails, friends or
    // charName.
    server.answer(f.path, {.body = R"({"result":0,"mails":[{"id":1}],"friends":[{"charId":7}],)"
                                   R"("charName":"阿七"})"});
    auto node = page();
    int calls = 0;
    f.call(node, calls);
    // Looked for before settle(), while the reply is still outstanding.
    EXPECT_NE(node->getChildByName(HttpSession::kRingName), nullptr) << "the ring over the node";
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(f.stored());

    FriendPublic::resetInstance();
    // The refusal carries a friends list on purpose: a helper that stored it without looking at
    // result would be caught by the has_value() check.
    server.answer(f.path, {.body = R"({"result":3,"msg":"请稍后再试","friends":[{"charId":7}]})"});
    calls = 0;
    f.call(node, calls);
    settle();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(toastText(), "请稍后再试");
    EXPECT_FALSE(FriendPublic::getInstance().getFriendData().has_value());
  }
  bool askedForSeven = false;
  for (const auto& r : server.requests()) {
    if (r.path == "/game/lookPlayerInfo") {
      auto it = r.params.find("charId");
      // Each matching request overwrites the flag, so the last lookup decides. The id went in as
      // the number 7 and is compared as text.
      askedForSeven = it != r.params.end() && it->second == "7";
    }
  }
  EXPECT_TRUE(askedForSeven);
}

TEST_F(StoreHelpersTest, DetailPopUpShowsAFriendAtOnceAndFetchesAnyoneElse) {
  auto& friends = FriendPublic::getInstance();
  // With friend 7 already in the store, the pop-up must exist right after the call, with no
  // settle() between and no request sent.
  friends.setFriendData(Value::array({Value{
      {"charId", 7}, {"charName", "阿七"}, {"campId", 2}, {"power", 1234}, {"onLine", true}}}));
  auto node = page();
  friends.showFirendInfo(7, node, 5);
  auto* pop = vxtest::findByName(node.get(), FriendInfoPop::kName);
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->getLocalZOrder(), 5);
  EXPECT_EQ(labelText(pop, "friendName"), "阿七");
  EXPECT_EQ(labelText(pop, "friendCampName"), "阵营：" + std::string(LANGUAGE_CAMP_NAME2));
  EXPECT_EQ(labelText(pop, "friendPower"), "战力：1234");
  EXPECT_EQ(labelText(pop, "friendOnline"), "在线");
  EXPECT_EQ(server.requests().size(), 0u);

  server.answer("/game/lookPlayerInfo",
                {.body = R"({"result":0,"charId":9,"charName":"路人","level":30})"});
  auto other = page();
  // The id may also be given as text. Nobody with id 9 is stored, so the pop-up waits for the
  // reply.
  friends.showFirendInfo("9", other);
  EXPECT_EQ(vxtest::findByName(other.get(), FriendInfoPop::kName), nullptr);
  settle();
  auto* fetched = vxtest::findByName(other.get(), FriendInfoPop::kName);
  ASSERT_NE(fetched, nullptr);
  EXPECT_EQ(labelText(fetched, "friendName"), "路人");
  // The reply has no onLine field, which shows as offline.
  EXPECT_EQ(labelText(fetched, "friendOnline"), "离线");
  EXPECT_EQ(labelText(fetched, "friendLevel"), "Lv.30");
}

TEST_F(StoreHelpersTest, FriendIconShowsTheLevelAndTheCampOnlyWhenAsked) {
  auto plain = FriendPublic::getFriendIcon({.templateId = 3, .level = 12});
  EXPECT_EQ(labelText(plain.get(), "friendLevel"), "Lv.12");
  EXPECT_EQ(vxtest::findByName(plain.get(), "friendCamp"), nullptr);
  EXPECT_EQ(plain->getContentSize().width, FriendPublic::kIconSize);

  // The option is negative: notShowCamp = false puts the camp on the icon, while the default
  // options above leave it off.
  auto withCamp = FriendPublic::getFriendIcon({.templateId = 3, .level = 12, .campId = 1},
                                              {.notShowCamp = false});
  EXPECT_EQ(labelText(withCamp.get(), "friendCamp"), LANGUAGE_CAMP_NAME1);
}

TEST(FriendTimeText, ServerTimesReadAsMonthDayHourMinute) {
  struct Case {
    Value time;
    const char* shown;
  };
  // Size tells seconds from milliseconds. 1700000000 is 22:13 UTC on 14 November, so eight hours
  // later it reads 11-15 06:13, and the same moment times 1000 gives the same text. The upper
  // limit is the end of year 9999 in server time: 253402271999000 still converts, one second more
  // is shown as written.
  const Case cases[] = {
      {"2026-12-26 08:05:09", "12-26 08:05"},
      {"2026/03/01 23:59:00", "03-01 23:59"},
      {0, "01-01 08:00"},                // seconds since 1970, server time UTC+8
      {"1700000000", "11-15 06:13"},     // a numeric text
      {1700000000000.0, "11-15 06:13"},  // milliseconds
      {"昨天", "昨天"},
      {"abcd-ef-gh ij:kl:mn", "abcd-ef-gh ij:kl:mn"},  // anything else as it is
      {-5, "-5"},
      {Value(), ""},
      // Beyond any clock: shown as written, never converted.
      {1e300, "1e+300"},
      {9223372036854774784000.0, "9.223372036854775e+21"},
      {"9223372036854775807", "9223372036854775807"},
      {253402271999000.0, "12-31 23:59"},  // the last second of the year 9999 (milliseconds)
      {253402272000000.0, "253402272000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FriendPublic::getTimeStr(c.time), c.shown) << c.time.dump();
  }
}

TEST_F(StoreHelpersTest, GuildPageShowsTheGuildAndAComingSoonNotice) {
  // Provides the base layer that serves as parent for both guild pages.
  LayerManager::pushModule(nullptr, true);
  auto* city = LayerManager::getBaseLayer();
  ASSERT_NE(city, nullptr);

  auto none = GuildData::createGuildLayer({.parNode = city});
  EXPECT_EQ(labelText(none.get(), "guildName"), "尚未加入帮派");
  EXPECT_EQ(labelText(none.get(), "guildNotice"), "帮派功能敬请期待");
  // The test never adds the page itself, so createGuildLayer must have put it into the running
  // scene.
  EXPECT_TRUE(none->isRunning());
  LayerManager::removeLayout(none.get());

  gameUser().setGuildId(3);
  gameUser().setGuildName("青龙帮");
  auto guild = GuildData::createGuildLayer({.parNode = city});
  EXPECT_EQ(labelText(guild.get(), "guildName"), "青龙帮");
  auto top = LayerManager::topModuleLayouts();
  ASSERT_FALSE(top.empty());
  // The newest page is the last entry of the top module's layouts.
  EXPECT_EQ(top.back(), guild.get());

  auto plate = GuildData::createTitleNameBg({277, 34});
  EXPECT_EQ(plate->getContentSize().width, 277);
  EXPECT_EQ(plate->getContentSize().height, 34);
}

TEST_F(StoreHelpersTest, StaticBuildingDataIsEachBuildingsLevelsInOrder) {
  auto& mgr = UserDataMgr::getInstance();
  // Building 2 has its level 2 row (id 1) before its level 1 row (id 3), so sorting by level must
  // turn the ids into 3, 1.
  gameData().setTable("BuildingList",
                      Value::array({Value{{"id", 1}, {"buildingid", 2}, {"level", 2}},
                                    Value{{"id", 2}, {"buildingid", 1}, {"level", 1}},
                                    Value{{"id", 3}, {"buildingid", 2}, {"level", 1}},
                                    Value{{"id", 4}, {"buildingid", 0}, {"level", 1}}}));
  EXPECT_EQ(mgr.getBuildingStaticRows(2), Value::array()) << "not ready before it is asked for";
  // Builds the per-building rows from the table; until then a lookup gives an empty array.
  mgr.getBuildingsStaticData();
  Value second = mgr.getBuildingStaticRows(2);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0]["id"], 3);
  EXPECT_EQ(second[1]["id"], 1);
  EXPECT_EQ(mgr.getBuildingStaticRows(1).size(), 1u);
  // Row 4 does carry building id 0, yet it is left out, so 0 gives the same empty array as the
  // unknown building 9.
  EXPECT_EQ(mgr.getBuildingStaticRows(0), Value::array());
  EXPECT_EQ(mgr.getBuildingStaticRows(9), Value::array());
}

}  // namespace
