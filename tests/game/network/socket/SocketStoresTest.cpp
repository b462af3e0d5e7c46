// The stores the socket feeds: the chat store's channels, flags and events, the friend store's
// red points, the pending building records and the camp figures handed over by the player record.
#include <gtest/gtest.h>

#include "src/data/GameUser.h"
#include "src/layer/camp/CampDatas.h"
#include "src/layer/chatroom/ChatDatas.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/manager/UserDataMgr.h"
#include "tests/game/network/socket/SocketTest.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
using Strings = std::vector<std::string>;
using StoresTest = SocketTest;

// Builds a line as it comes in, with its text under chatMsg; the store hands it back under
// message, the key that texts reads.
Value line(int type, const char* text, int multiTeamID = 0) {
  return Value{{"chatType", type}, {"chatMsg", text}, {"multiTeamID", multiTeamID}};
}

std::vector<std::string> texts(const Value& messages) {
  std::vector<std::string> out;
  for (const auto& m : messages) out.push_back(m["message"].get<std::string>());
  return out;
}

// The general tab, 20, merges channels 16, 36 and its own by arrival: w1, r1, a1, w2 read
// backwards, with c1 of channel 32 left out. Channels 16 and 36 still list just their own lines.
TEST_F(StoresTest, ChatLinesAreKeptNewestFirstPerChannelWithTheGeneralTabListingWorldAndReports) {
  auto& chat = ChatDatas::getInstance();
  EXPECT_TRUE(chat.getMsgsByType(32).empty());
  EXPECT_TRUE(chat.getMsgsByType(32).is_array());
  chat.insertMsg(16, false, line(16, "w1"));
  chat.insertMsg(32, false, line(32, "c1"));
  chat.insertMsg(36, false, line(36, "r1"));
  chat.insertMsg(20, false, line(20, "a1"));
  chat.insertMsg(16, false, line(16, "w2"));
  EXPECT_EQ(texts(chat.getMsgsByType(16)), (Strings{"w2", "w1"}));
  EXPECT_EQ(texts(chat.getMsgsByType(20)), (Strings{"w2", "a1", "r1", "w1"}));
  EXPECT_EQ(texts(chat.getMsgsByType(36)), (Strings{"r1"}));
  EXPECT_EQ(texts(chat.getMsgsByType(32)), (Strings{"c1"}));

  // 150 lines run past the cap, so the channel has to stop at kMaxLines instead of growing.
  for (int i = 0; i < 150; ++i) chat.insertMsg(8, false, line(8, "g"));
  EXPECT_EQ(chat.getMsgsByType(8).size(), ChatDatas::kMaxLines);
}

TEST_F(StoresTest, APushedLineIsAnnouncedAndMarksItsChannelUnread) {
  auto& chat = ChatDatas::getInstance();
  takeEvents();
  // A non-zero multiTeamID, here 5, becomes true in the red-dot event; the plain line further down
  // leaves it 0 and gives false.
  chat.insertMsg(32, false, line(32, "hi", 5));
  auto log = takeEvents();
  ASSERT_EQ(log.size(), 3u);
  // rfind from position 0 can match only at the start, so this checks the name and colon and
  // leaves the message's JSON open.
  EXPECT_EQ(log[0].rfind("EVENT_NAME_REFRESH_CHATLIST:", 0), 0u);
  EXPECT_EQ(log[1], "SHOW_CHATROOM_CHANNEL_REDDOT:32");
  EXPECT_EQ(log[2], R"(EVENT_NAME_CHANGE_CHAT_REDDOT:{"visible":true,"multiTeamID":true})");
  EXPECT_TRUE(chat.hasNewMsg[32]);
  EXPECT_FALSE(chat.hasNewMsg[16]);
  EXPECT_TRUE(chat.hasNewMsgs);

  chat.insertMsg(16, false, line(16, "plain"));
  EXPECT_EQ(takeEvents().back(),
            R"(EVENT_NAME_CHANGE_CHAT_REDDOT:{"visible":true,"multiTeamID":false})");

  chat.reset();
  EXPECT_TRUE(chat.getMsgsByType(32).empty());
  EXPECT_TRUE(chat.getMsgsByType(20).empty());
  EXPECT_FALSE(chat.hasNewMsgs);
  EXPECT_TRUE(chat.hasNewMsg.empty());
}

TEST_F(StoresTest, TheHistoryFillsTheChannelsQuietlyAndAnAnswerAfterAResetIsDropped) {
  auto& chat = ChatDatas::getInstance();
  std::function<void(const Value&)> deliver;
  // Keeps the callback instead of calling it, so the test chooses when the answer arrives.
  chat.setHistoryFetch([&](auto d) { deliver = std::move(d); });
  chat.getChatRecord();
  ASSERT_TRUE(deliver);
  takeEvents();
  // The answer is read oldest first, so its last world line ends up on top. The line of type 1 and
  // the bare 7, which is no object, are skipped without spoiling the rest.
  deliver(Value::array({line(16, "old"), line(1, "private"), line(16, "newer"), 7}));
  EXPECT_TRUE(takeEvents().empty());
  EXPECT_EQ(texts(chat.getMsgsByType(16)), (Strings{"newer", "old"}));
  EXPECT_TRUE(chat.getMsgsByType(1).empty());
  EXPECT_FALSE(chat.hasNewMsgs);

  chat.getChatRecord();
  // This answer belongs to a request made before the reset. The callback can still be called but
  // must store nothing, or one login's lines would show up in the next.
  auto late = deliver;
  chat.reset();
  late(Value::array({line(16, "previous login")}));
  EXPECT_TRUE(chat.getMsgsByType(16).empty());
}

TEST_F(StoresTest, FriendRedPointsFollowUnreadMessagesAndNews) {
  auto& friends = FriendPublic::getInstance();
  takeEvents();
  friends.addNewMsgs(Value{{"sMsgType", 1}});
  // The red point is already on, so this second item raises no event: the five calls log four.
  friends.addNewMsgs(Value{{"sMsgType", 2}});
  friends.addTalkMsg(Value{{"chatMsg", "hi"}});
  EXPECT_TRUE(friends.haveNews());
  EXPECT_TRUE(friends.haveMsgs());
  friends.readNews();
  friends.readMsgs();
  EXPECT_EQ(takeEvents(),
            (Strings{R"(REFRESH_FUNCIONS_REDDOT:{"name":"newsMsg","visible":true})",
                     R"(REFRESH_FUNCIONS_REDDOT:{"name":"friend","visible":true})",
                     R"(REFRESH_FUNCIONS_REDDOT:{"name":"newsMsg","visible":false})",
                     R"(REFRESH_FUNCIONS_REDDOT:{"name":"friend","visible":false})"}));
  // Reading turns the red point off but keeps both items.
  EXPECT_EQ(friends.getNews().size(), 2u);

  // A friend accepted before the list was ever fetched comes with the next fetch.
  EXPECT_FALSE(friends.getFriendData());
  friends.addData(Value{{"charId", 4}});
  EXPECT_FALSE(friends.getFriendData());
  // An empty list counts as fetched, unlike no list at all, so from here addData takes effect. The
  // second record with charId 4 replaces the first rather than joining it.
  friends.setFriendData(Value::array());
  friends.addData(Value{{"charId", 4}, {"level", 1}});
  friends.addData(Value{{"charId", 4}, {"level", 2}});
  EXPECT_EQ(friends.getFriendData()->dump(), R"([{"charId":4,"level":2}])");

  // The camp id may be a number or text, and an unknown one gives empty text.
  EXPECT_EQ(FriendPublic::getCampStr(2), "地煞宗");
  EXPECT_EQ(FriendPublic::getCampStr("1"), "天罡盟");
  EXPECT_EQ(FriendPublic::getCampStr(3), "");
}

// Records are held per buildId, so level 2 overwrites level 1, and popping building 3 leaves 5
// waiting. Each of the three updates raises an event; the pop raises none.
TEST_F(StoresTest, OnlyTheNewestRecordOfABuildingWaitsUntilTheCityPopsIt) {
  loadTables();
  auto& city = UserDataMgr::getInstance();
  city.updateCityBuild(Value{{"buildId", 3}, {"level", 1}});
  city.updateCityBuild(Value{{"buildId", 3}, {"level", 2}});
  city.updateCityBuild(Value{{"buildId", 5}, {"level", 9}});
  EXPECT_EQ(city.getBuildData(3)->dump(), R"({"buildId":3,"level":2})");
  city.popBuildingData(3);
  EXPECT_FALSE(city.getBuildData(3));
  EXPECT_TRUE(city.getBuildData(5));
  EXPECT_EQ(takeEvents().size(), 3u);
}

TEST_F(StoresTest, ThePlayerRecordHandsItsCampFiguresToTheCampStore) {
  // The link has to be in place before the updates, since they are what hands the figures over.
  CampDatas::linkPlayerRecord();
  gameUser().updateDataById(433, 12);
  gameUser().updateDataById(434, 345);
  EXPECT_EQ(CampDatas::getInstance().getSelfPerDayForce(), 12);
  EXPECT_EQ(CampDatas::getInstance().getSelfAllForce(), 345);
  EXPECT_EQ(gameUser().getDataById(434), 345);
  gameUser().links() = GameUser::Links{};
}

}  // namespace
}  // namespace vxtest

namespace vxtest {
namespace {

// Pushes naming buildings the tables do not know are dropped, announced to nobody: a flood of
// new ids leaves the store no larger than the table's buildings.
TEST_F(StoresTest, PushesOfBuildingsTheTablesDoNotKnowAreDropped) {
  loadTables();
  auto& city = UserDataMgr::getInstance();
  takeEvents();
  // Besides zero, a negative and ids absent from the tables, 4294967295 is 2^32 - 1, which would
  // turn into -1 if cut to a signed 32-bit id.
  for (long long id : {0LL, -3LL, 7LL, 11LL, 999999LL, 4294967295LL}) {
    city.updateCityBuild(Value{{"buildId", id}, {"level", 1}});
    EXPECT_FALSE(city.getBuildData(id)) << id;
  }
  for (int id = 1000; id < 21000; ++id) city.updateCityBuild(Value{{"buildId", id}, {"level", 1}});
  // Looks into the store itself, since a failed lookup alone would not show that nothing was kept.
  EXPECT_TRUE(city._buildData.empty());
  EXPECT_TRUE(takeEvents().empty());
  city.updateCityBuild(Value{{"buildId", 10}, {"level", 2}});
  EXPECT_TRUE(city.getBuildData(10));
  EXPECT_EQ(takeEvents().size(), 1u);
}

}  // namespace
}  // namespace vxtest
