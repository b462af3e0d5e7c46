// Every inbound id decoded from a fixture body: the events it raises in order and the state it
// leaves; then the same bodies cut short, which must change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "src/data/GameUser.h"
#include "src/layer/camp/CampDatas.h"
#include "src/layer/chatroom/ChatDatas.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/layer/multiCopy/MultiCopyDatas.h"
#include "src/manager/UserDataMgr.h"
#include "src/network/socket/MsgReceiver.h"
#include "src/network/socket/SocketSend.h"
#include "tests/game/network/socket/SocketTest.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
using Strings = std::vector<std::string>;

// Builds the body of a 5003 chat message; the receiver reads by position, so the order and width
// of these writes are the message layout. With type 1 it carries receiver 99 and a receiver name,
// otherwise 0 and an empty name. The two badge values are not neighbours: the 2 stands before the
// guild name and the 1 after the time text, and the event joins them as [2,1].
BodyWriter chatLine(int type, int multiTeamID, int multiConfigID) {
  return body()
      .c(type)
      .i(42)
      .i(7)
      .str("阿明")
      .i(3)
      .i(type == 1 ? 99 : 0)
      .str(type == 1 ? "我" : "")
      .str("hello")
      .c(30)
      .c(2)
      .str("狼群")
      .c(4)
      .c(5)
      .str("1700000000")
      .c(1)
      .i(0)
      .i(multiTeamID)
      .s(multiConfigID)
      .c(3);
}

// The two friends start with opposite online flags, so that 5017 for friend 5 and 5020 for friend
// 6 each have a value to flip. The short-body test builds the list again to compare it with what
// is stored.
Value friendsList() {
  return Value::array(
      {Value{{"charId", 5}, {"onLine", false}}, Value{{"charId", 6}, {"onLine", true}}});
}

// One inbound message with its expected outcome. The same rows serve three tests: decoded whole,
// checked for coverage of the ids, and cut short.
struct ReceiverCase {
  const char* what;
  int id;
  // The payload without the frame header. Left empty for messages that carry no fields, which the
  // short-body test then passes over.
  Bytes body;
  // Compared as a whole list, so a missing, extra or reordered event fails the case, and an empty
  // list means that the message must raise none.
  Strings events;
  // Runs after the events are compared and looks at stored state. The default does nothing, so a
  // row with no state to look at can leave it out.
  std::function<void()> check = [] {};
};

// Hands bodies straight to the receiver, so framing, sockets and login play no part in these
// tests. The friend list and the clock are set before each test because several messages change or
// read them.
class MsgReceiverTest : public SocketTest {
 protected:
  void SetUp() override {
    SocketTest::SetUp();
    loadTables();
    // A fixed clock makes the time stored with the stamina message predictable: the 5006 case
    // expects exactly 5000.
    gameUser().links().deviceClock = [] { return 5000.0; };
    FriendPublic::getInstance().setFriendData(friendsList());
  }
  void TearDown() override {
    // Puts default links back so that the fixed clock does not leak into later tests.
    gameUser().links() = GameUser::Links{};
    SocketTest::TearDown();
  }
  // Decoding happens inside this call, so events and state can be checked as soon as it returns,
  // without stepping frames.
  void receive(int id, const Bytes& bytes) {
    ByteArray msg(bytes, 0);
    MsgReceiver::onMsgRecive(id, msg);
  }
};

const char* kRed = "REFRESH_FUNCIONS_REDDOT:";

// Builds the recorded form of a red-dot event, name and payload joined by a colon: red("vip",
// true) ends in {"name":"vip","visible":true}. The 5038 row is written out by hand because its
// payload has no "visible" key.
std::string red(const char* name, bool visible) {
  return std::string(kRed) + R"({"name":")" + name + R"(","visible":)" +
         (visible ? "true" : "false") + "}";
}

// The rows are not independent. The first test runs them in this order on one fixture, so a row
// sees what earlier ones left: 5016 adds friend 9 to the list that 5021 later shortens, and 5025
// replaces the stamina maximum set by 5006. Put a new row where the state it expects still holds.
std::vector<ReceiverCase> cases() {
  auto& user = gameUser();
  auto news = [] { return FriendPublic::getInstance().getNews().back(); };
  // Searches the list afresh on each call, so a check sees the friend as the message left it. The
  // checks take this closure by value because the local one is gone once the table has been
  // returned.
  auto friendOf = [](int id) {
    for (const auto& f : *FriendPublic::getInstance().getFriendData()) {
      if (f["charId"] == id) return f;
    }
    // Null stands for a friend who is not in the list, which is what the 5021 case expects after
    // the removal.
    return Value();
  };
  return {
      {"5000 server time",
       5000,
       body().str("1700000321"),
       {},
       [&] { EXPECT_EQ(user.getSocketLoginTime(), 1700000321); }},
      {"5001 accepted",
       5001,
       body().c(1),
       {},
       [] { EXPECT_TRUE(MsgCenter::record().isSocketSafe()); }},
      {"5002 error", 5002, body().s(6116).str("队员未准备"), {}, [] { /* toast checked below */ }},
      {"5003 world line with an invitation",
       5003,
       chatLine(16, 55, 3),
       {R"(EVENT_NAME_REFRESH_CHATLIST:{"chatType":16,"message":"hello","name":"阿明","level":30,"iconID":3,"senderID":42,"badge":[2,1],"msgTime":"1700000000","multiConfigID":3,"multiTeamID":55,"multiBlackPos":3,"reciverID":0,"reciverName":"","guildName":"狼群","arenaID":4,"vip":5})",
        "SHOW_CHATROOM_CHANNEL_REDDOT:16",
        R"(EVENT_NAME_CHANGE_CHAT_REDDOT:{"visible":true,"multiTeamID":true})"},
       [] {
         // A world line is kept in the chat room's own store under its channel and marks that
         // channel as having something new. The private line in the next case goes elsewhere.
         EXPECT_EQ(ChatDatas::getInstance().getMsgsByType(16).size(), 1u);
         EXPECT_TRUE(ChatDatas::getInstance().hasNewMsg[16]);
       }},
      {"5003 private line",
       5003,
       chatLine(1, 0, 0),
       {red("friend", true)},
       [] {
         // A line of type 1 belongs to the friend talk store. The empty chat room list for type 1
         // shows that it is not stored twice.
         EXPECT_EQ(FriendPublic::getInstance().getTalkMsgs().size(), 1u);
         EXPECT_TRUE(ChatDatas::getInstance().getMsgsByType(1).empty());
       }},
      {"5004 mails",
       5004,
       body().s(2),
       {red("mail", true), "REFRESH_RED_POINT"},
       [&] { EXPECT_EQ(user.getEmailAmount(), 2); }},
      {"5004 no mails", 5004, body().s(0), {red("mail", false), "REFRESH_RED_POINT"}},
      {"5005 friend request",
       5005,
       body().i(8).str("小红").s(12).i(4).i(2),
       {red("newsMsg", true)},
       [&] {
         // Comparing the dumped text pins the order of the keys and the kind of each number as
         // well as the values. Notices differ by sMsgType, with 1 for a friend request.
         EXPECT_EQ(
             news().dump(),
             R"({"sMsgType":1,"charId":8,"charName":"小红","level":12,"templateId":4,"campId":2})");
       }},
      {"5006 stamina",
       5006,
       body().i(80).i(120).s(2).i(300).s(5),
       {"REFRESH_TOP_INFO", "REFRESH_MAINCITY_INFO"},
       [&] {
         EXPECT_EQ(user.getTiliNow(), 80);
         EXPECT_EQ(user.getTiliMax(), 120);
         EXPECT_EQ(user.getTiliBuyCount(), 2);
         EXPECT_EQ(user.getTiliRestCD(), 300);
         // This value is not in the body; it comes from the clock fixed in SetUp. The body's last
         // field, 5, is not checked here.
         EXPECT_EQ(user.getTiliSystemTime(), 5000);
       }},
      {"5007 energy",
       5007,
       body().i(9).i(50).i(60),
       {"REFRESH_TOP_INFO", "REFRESH_MAINCITY_INFO"},
       [&] {
         // The body holds 9, 50 and 60. The first and last are checked here; the 50 between them
         // is not.
         EXPECT_EQ(user.getEnergy(), 9);
         EXPECT_EQ(user.getEnergyCD(), 60);
       }},
      {"5008 skill points",
       5008,
       body().i(5).i(20).s(1).i(30).s(10),
       {"REFRESH_SKILLPOINT"},
       [&] {
         EXPECT_EQ(user.getSkillPointNow(), 5);
         EXPECT_EQ(user.getMaxSkillPoint(), 20);
         EXPECT_EQ(user.getSkillPointBuyCount(), 1);
         // The maximum is the last field of the body, 10, not the 30 that follows the purchase
         // count of 1.
         EXPECT_EQ(user.getMaxSkillPointBuyCount(), 10);
       }},
      {"5010 building",
       5010,
       body().i(3).i(4).i(500).i(60).i(1000).i(900),
       {R"(REFRESH_CITY_BUILDINGS:{"buildId":3,"level":4,"gold":500,"feicui":60,"upEndTime":1000,"addSpeedEndTime":900})"},
       [] { EXPECT_TRUE(UserDataMgr::getInstance().getBuildData(3)); }},
      {"5011 task",
       5011,
       {},
       {red("task", true)},
       [&] { EXPECT_EQ(user.getTaskGettingState(), 1); }},
      {"5012 eight flags",
       5012,
       body().c(1).c(8).c(1).c(0).c(0).c(0).c(0).c(0).c(1).c(0),
       {red("activity", true), red("rankReward", true)},
       [&] {
         // The second byte is a count and that many flags follow it: after 8 come 1,0,0,0,0,0,1,0.
         // The row after this one sends a count of 6 with all six flags set and a leading 0, and
         // still expects both red dots dark, so a shorter list must be accepted without lighting
         // either.
         EXPECT_EQ(user.getActivibyStatus().dump(), "[1,0,0,0,0,0,1,0]");
         // Comes from the leading byte, ahead of the flag count.
         EXPECT_EQ(user.getLoginRewardState(), 1);
       }},
      {"5012 six flags",
       5012,
       body().c(0).c(6).c(1).c(1).c(1).c(1).c(1).c(1),
       {red("activity", false), red("rankReward", false)}},
      {"5013 free item draw",
       5013,
       {},
       {red("chouka", true)},
       [&] { EXPECT_EQ(user.getFreeChouTools(), 1); }},
      {"5014 free hero draw",
       5014,
       {},
       {red("chouka", true)},
       [&] { EXPECT_EQ(user.getFreeChouHero(), 1); }},
      {"5015 vip reward",
       5015,
       {},
       {red("vip", true)},
       [&] { EXPECT_EQ(user.peek("_vipRewardStatu"), 1); }},
      {"5016 friend accepted, online 2",
       5016,
       body().i(9).str("阿强").s(20).i(5).i(1).c(2).i(3).i(4).i(5000).d(1.7e9),
       {},
       [=] {
         // The online byte is 2 here and must become false, so it cannot be read as "anything but
         // zero". The last logout is sent as a double and stays one, hence the trailing .0 in the
         // text.
         EXPECT_EQ(
             friendOf(9).dump(),
             R"({"charId":9,"charName":"阿强","level":20,"templateId":5,"campId":1,"onLine":false,"flower":3,"duan":4,"power":5000,"lastLogout":1700000000.0})");
       }},
      {"5017 online", 5017, body().i(5), {}, [=] { EXPECT_EQ(friendOf(5)["onLine"], true); }},
      {"5020 offline", 5020, body().i(6), {}, [=] { EXPECT_EQ(friendOf(6)["onLine"], false); }},
      {"5021 removed", 5021, body().i(5), {}, [=] { EXPECT_TRUE(friendOf(5).is_null()); }},
      {"5018 gift",
       5018,
       body().i(8).str("小红").i(2).i(33).i(5),
       {red("newsMsg", true)},
       [=] {
         // The body gives 2 before 33, camp and then level, while the notice lists the level
         // first. Swapping the two reads would show up here as level 2 and camp 33.
         EXPECT_EQ(
             news().dump(),
             R"({"sMsgType":2,"charId":8,"charName":"小红","level":33,"campId":2,"count":5})");
       }},
      {"5019 spar",
       5019,
       body().i(8).str("小红").i(2).i(33).c(1),
       {red("newsMsg", true)},
       [=] {
         // The body has no templateId; the receiver fills in 1. Its last byte, 1, becomes isWin
         // true.
         EXPECT_EQ(
             news().dump(),
             R"({"sMsgType":3,"charId":8,"charName":"小红","level":33,"templateId":1,"isWin":true,"campId":2})");
       }},
      {"5036 escort",
       5036,
       body().i(8).str("小红").i(2).i(33).c(0),
       {red("newsMsg", true)},
       [=] {
         // Same body layout as the spar message, told apart only by the notice kind, 4 instead of
         // 3. The closing 0 covers the lost outcome.
         EXPECT_EQ(news()["sMsgType"], 4);
         EXPECT_EQ(news()["isWin"], false);
       }},
      {"5049 team invitation",
       5049,
       body().str("小红").i(77).s(3),
       {red("newsMsg", true)},
       [=] {
         // The body names only the inviter, the team and the stage. The character id, level and
         // template are filled with 1, so they say nothing about who sent the invitation.
         EXPECT_EQ(
             news().dump(),
             R"({"sMsgType":5,"charId":1,"charName":"小红","level":1,"templateId":1,"teamId":77,"stageId":3})");
       }},
      {"5053 lordship lost",
       5053,
       body().str("小黑").s(40).str("洛阳"),
       {red("newsMsg", true)},
       [=] {
         EXPECT_EQ(news().dump(),
                   R"({"sMsgType":6,"charName":"小黑","level":40,"cityName":"洛阳"})");
       }},
      {"5022 vip",
       5022,
       body().c(2).c(3).s(4).s(5),
       {"REFRESH_TOP_INFO", "REFRESH_MAINCITY_INFO"},
       [&] {
         // The level is the second byte, 3; the 2 before it is not what getVip returns.
         EXPECT_EQ(user.getVip(), 3);
         EXPECT_EQ(user.getGoldSurplusExchangeCount(), 4);
         EXPECT_EQ(user.getFeicuiSurplusExchangeCount(), 5);
       }},
      {"5023 not read", 5023, body().i(1), {}},
      {"5024 cheating", 5024, body().c(1), {}},
      {"5024 other reason", 5024, body().c(2), {}},
      {"5025 guild",
       5025,
       body().s(12).str("狼群").c(2).i(150),
       {"REFRESH_GUILDINFO", "REFRESH_TOP_INFO", "REFRESH_MAINCITY_INFO"},
       [&] {
         EXPECT_EQ(user.getGuildId(), 12);
         EXPECT_EQ(user.getGuildName(), "狼群");
         EXPECT_EQ(user.getGuildRole(), 2);
         // The guild message also carries a stamina maximum, and 150 takes the place of the 120
         // left by the 5006 case.
         EXPECT_EQ(user.getTiliMax(), 150);
       }},
      {"5026 not read", 5026, {}, {}},
      {"5027 world boss over",
       5027,
       body().i(42).c(1).str("阿明").i(3),
       {"WORLDBOSS_KILL"},
       [&] {
         EXPECT_EQ(user.peek("_worldBossOver"), 1);
         // The body's 42, 1, name and 3 are kept under these keys next to the over flag, while the
         // event itself carries no data.
         EXPECT_EQ(user.peek("_worldBossOver_data").dump(),
                   R"({"charid":42,"campid":1,"name":"阿明","rank":3})");
       }},
      {"5028 nine minutes",
       5028,
       body().s(9),
       {},
       [] { EXPECT_TRUE(CampDatas::getInstance()._isCampWarStart.is_null()); }},
      {"5028 zero", 5028, body().s(0), {}},
      {"5028 over", 5028, body().s(-1), {}},
      {"5028 ten minutes",
       5028,
       body().s(10),
       {R"(SHOW_BATTLE_TIPSLAYER:"camp")"},
       [] { EXPECT_EQ(CampDatas::getInstance()._isCampWarStart, 0); }},
      {"5033 damage", 5033, body().i(777), {R"(WORLDBOSS_HURT:{"hurt":777})"}},
      {"5034 camp result, unranked",
       5034,
       body().c(2).str("甲").s(10).str("乙").s(8).s(-1).s(0),
       {R"(SHOW_CAMPWARRESULT_DIALOG:{"result":2,"strong":[["甲",10],["乙",8]],"selfRank":-1,"selfnum":0})"},
       [] { EXPECT_EQ(CampDatas::getInstance().getCampWarLatestResult(), 2); }},
      {"5037 world boss open",
       5037,
       body().c(1).c(1),
       {R"(SHOW_BATTLE_TIPSLAYER:"boss")"},
       [&] { EXPECT_EQ(user.getLimitBattle(1), 1); }},
      {"5037 world boss closed",
       5037,
       body().c(1).c(0),
       {R"(DISPLAY_BATTLEBEGINS_TIP:{"war":false})"}},
      {"5037 guild war open",
       5037,
       body().c(2).c(1),
       {R"(DISPLAY_BATTLEBEGINS_TIP:{"war":true,"warIndex":2})"}},
      {"5037 unknown kind open",
       5037,
       body().c(9).c(1),
       {R"(DISPLAY_BATTLEBEGINS_TIP:{"war":true,"warIndex":9})"}},
      {"5037 wild battlefield closed",
       5037,
       body().c(3).c(0),
       {R"(DISPLAY_BATTLEBEGINS_TIP:{"war":false})"}},
      {"5037 camp war open",
       5037,
       body().c(4).c(1),
       {R"(SHOW_BATTLE_TIPSLAYER:"campstart")", R"(SHOW_CAMPSTART_BURNING:{"show":true})"},
       [] { EXPECT_EQ(CampDatas::getInstance()._isCampWarStart, 1); }},
      {"5037 camp war closed",
       5037,
       body().c(4).c(0),
       {"SHOW_CAMPWAROVERED", "CAMPWAR_OVERED", R"(SHOW_CAMPSTART_BURNING:{"show":false})",
        R"(DISPLAY_BATTLEBEGINS_TIP:{"war":false})"},
       [&] {
         // Ends a chain through the earlier rows: the value is still null after the nine-minute
         // notice, 0 after the ten-minute one, 1 once the war opens and -1 once it has closed. The
         // null check works only while no earlier row touches this value.
         EXPECT_EQ(CampDatas::getInstance()._isCampWarStart, -1);
         EXPECT_EQ(user.getLimitBattle(4), 0);
       }},
      {"5038 seven days",
       5038,
       {},
       {R"(REFRESH_FUNCIONS_REDDOT:{"name":"sevenDay"})"},
       [&] { EXPECT_EQ(user.getSevenDayRedPoint(), 1); }},
      {"5030 rival",
       5030,
       body().i(42).str("阿明").s(30).i(3).i(2).c(1).c(20),
       {R"(MATCHINGRIVAL:{"charId":42,"name":"阿明","level":30,"templateId":3,"campId":2,"first":1,"time":20})"}},
      {"5031 rival picks",
       5031,
       body().i(42).c(2).i(7).s(30).c(5).c(2).i(8).s(31).c(4).c(1),
       {R"(REFRESH_RIVAL_TEAM:{"charId":42,"list":[{"heroID":7,"level":30,"star":5,"advance":2},{"heroID":8,"level":31,"star":4,"advance":1}]})"}},
      {"5035 kicked out", 5035, body().i(1).c(15), {"KICK_OUT_ARENA", "REFRESH_LEFT_TIME:15"}},
      {"5039 matched", 5039, {}, {"ENTER_RIVAL"}},
      {"5040 stopped", 5040, {}, {"KICK_OUT_ARENA"}},
      {"5041 nobody fits", 5041, {}, {}},
      {"5042 team created",
       5042,
       body().i(7).i(5),
       {R"(GO_MULTICOPY_PREPARE_LAYER:{"heroId":7,"star":5})"}},
      {"5043 captain",
       5043,
       body().i(1).i(2),
       {R"(SWITCHCMULTICAPTAIN:{"preCaptain":1,"nowCaptain":2})"}},
      {"5044 left", 5044, body().i(3), {"SOMEONEHASLEFT:3"}},
      {"5045 joined",
       5045,
       body().i(3).str("阿明"),
       {R"(ADDNEWMEMBERTOTEAM:{"hasPortrait":false,"roleID":3,"playerName":"阿明"})"}},
      {"5046 members",
       5046,
       body()
           .i(2)
           .c(2)
           .i(1)
           .str("甲")
           .c(1)
           .i(7)
           .i(900)
           .i(5)
           .c(1)
           .i(2)
           .str("乙")
           .c(2)
           .i(8)
           .i(800)
           .i(4)
           .c(0),
       {R"(GO_MULTICOPY_PREPARE_FROMTEAMLIST:{"preTeam":[{"roleID":1,"name":"甲","isCaptain":true,"heroID":7,"fightVim":900,"star":5,"didPrepare":1},{"roleID":2,"name":"乙","isCaptain":false,"heroID":8,"fightVim":800,"star":4,"didPrepare":0}],"id":2})"}},
      {"5046 no members",
       5046,
       body().i(2).c(0),
       {R"(GO_MULTICOPY_PREPARE_FROMTEAMLIST:{"preTeam":[],"id":2})"}},
      {"5047 hero chosen",
       5047,
       body().i(3).i(7).i(900).i(5),
       {R"(ADDNEWMEMBERTOTEAM:{"hasPortrait":true,"roleID":3,"heroID":7,"fightVIM":900,"star":5})"}},
      {"5048 phrase",
       5048,
       body().i(3).c(2),
       {R"(DISPLAY_PLAYER_SPEEK:{"roleID":3,"wordIndex":2})"}},
      {"5050 ready",
       5050,
       body().i(3).c(1),
       {R"(REFRESHPREPARESTATUS:{"roleID":3,"prepare":true})"}},
      {"5050 not ready",
       5050,
       body().i(3).c(2),
       {R"(REFRESHPREPARESTATUS:{"roleID":3,"prepare":false})"}},
      {"5051 fight may start", 5051, {}, {"BATTLECANGETIN"}},
      {"5052 payment", 5052, {}, {"REFRESH_PAY_FINISH"}},
      {"5055 lucky draw win",
       5055,
       body().str("阿明").i(12),
       {"REFRESH_GONGXIFACAI"},
       [&] {
         // The newest win is the last entry. Both fields are present here; what happens when they
         // are missing has its own test below.
         EXPECT_EQ(user.getZhongjiangInfo().back().dump(), R"({"charName":"阿明","id":12})");
       }},
      {"5009 unused", 5009, body().i(1), {}},
      {"6000 outside the range", 6000, body().i(1), {}},
  };
}

// Runs the whole table on one fixture. Toasts, logouts and payment calls are not events, so they
// are gathered across the loop and compared at the end.
TEST_F(MsgReceiverTest, EachIdDecodesItsFieldsAndAppliesItsEffectsInOrder) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.what);
    FriendPublic::getInstance().readNews();  // so that each notice lights the news point anew
    FriendPublic::getInstance().readMsgs();
    // Must come after the two read calls, so that whatever they raise is thrown away and only the
    // events of this case remain.
    takeEvents();
    receive(c.id, c.body);
    EXPECT_EQ(takeEvents(), c.events);
    c.check();
  }
  // The first text is the one sent in the 5002 body. The second says that no opponent was found
  // and belongs to 5041, which raises no event and has no text of its own.
  EXPECT_EQ(toasts, (Strings{"队员未准备", "未匹配到对手，请稍后再试"}));
  // From the two 5024 rows in table order: reason 1 reports cheating, reason 2 does not.
  EXPECT_EQ(logouts, (std::vector<bool>{true, false}));
  EXPECT_EQ(payFinishes, 1);
}

// Guards the table against the receiver's list of ids. A newly handled id in this range needs a
// row above and a higher count here, and one of the four unnamed ids also has to leave the last
// loop.
TEST_F(MsgReceiverTest, TheTableCoversEveryNamedIdAndNoOther) {
  // A set, because several ids have more than one row, such as 5012 and 5037.
  std::set<int> inCases;
  for (const auto& c : cases()) inCases.insert(c.id);
  int known = 0;
  for (int id = 5000; id <= 5055; ++id) {
    if (!MsgReceiver::isKnown(id)) continue;
    ++known;
    EXPECT_TRUE(inCases.count(id)) << id;
  }
  // The range 5000 to 5055 holds 56 ids, and without the four unnamed ones 52 remain.
  EXPECT_EQ(known, 52);
  for (int unnamed : {5009, 5029, 5032, 5054}) EXPECT_FALSE(MsgReceiver::isKnown(unnamed));
}

// Requires a message to be read completely before any of it is applied. A handler that stored its
// first field and then ran out of bytes would fail here.
TEST_F(MsgReceiverTest, ABodyCutShortChangesNothing) {
  for (const auto& c : cases()) {
    // An empty body has no shorter form, and the table marks 5023 as not read. 5055 is left out
    // because it replaces missing fields by defaults and so takes effect even when cut; the next
    // test covers that.
    if (c.body.empty() || c.id == 5023 || c.id == 5055) continue;
    // Tries every proper prefix, from nothing up to one byte less than the whole. The two-byte
    // body of 5004 is thus tried with 0 bytes and with 1.
    for (std::size_t cut = 0; cut < c.body.size(); ++cut) {
      SCOPED_TRACE(std::string(c.what) + " cut at " + std::to_string(cut));
      receive(c.id, Bytes(c.body.begin(), c.body.begin() + static_cast<std::ptrdiff_t>(cut)));
      EXPECT_TRUE(takeEvents().empty());
    }
  }
  // State is checked once after the loop. No complete body was ever delivered, so a trace left by
  // any single cut would still be there.
  EXPECT_TRUE(toasts.empty());
  EXPECT_TRUE(logouts.empty());
  EXPECT_FALSE(MsgCenter::record().isSocketSafe());
  EXPECT_TRUE(FriendPublic::getInstance().getNews().empty());
  EXPECT_EQ(FriendPublic::getInstance().getFriendData(), friendsList());
  EXPECT_EQ(gameUser().getSocketLoginTime(), 0);
  EXPECT_TRUE(UserDataMgr::getInstance()._buildData.empty());
}

// The two fields fall back separately: an empty body gives an empty name and id 1, while a body
// with only the name keeps the name and still gets id 1.
TEST_F(MsgReceiverTest, TheWinNoticeTakesItsDefaultsFromAnEmptyBody) {
  receive(5055, {});
  EXPECT_EQ(gameUser().getZhongjiangInfo().back().dump(), R"({"charName":"","id":1})");
  receive(5055, body().str("阿明"));
  EXPECT_EQ(gameUser().getZhongjiangInfo().back().dump(), R"({"charName":"阿明","id":1})");
}

TEST_F(MsgReceiverTest, ATextThatIsNoUtf8ArrivesWithReplacementCharacters) {
  Bytes bad = {'h', 0xFF, 'i', 0xE4, 0xB8};  // a stray byte and a cut character
  // Writes the string by hand in the layout of str, a two-byte count and then the bytes. The count
  // is 5, in bytes and not in characters, so the level and city after it are still read from the
  // right place.
  receive(5053, body().s(static_cast<int>(bad.size())).raw(bad).s(40).str("洛阳"));
  const Value& notice = FriendPublic::getInstance().getNews().back();
  // Each bad byte gets a replacement of its own: one for 0xFF and two for the cut character's 0xE4
  // and 0xB8, with h and i kept.
  EXPECT_EQ(notice["charName"], std::string("h\uFFFDi\uFFFD\uFFFD"));
  // The notice must also still serialize, since broken bytes left in the text could make the dump
  // throw.
  EXPECT_NO_THROW((void)notice.dump());
}

// Handlers are chosen by error number. 6116 has one and 17 has none, so one call is recorded but
// two toasts: having a handler does not suppress the toast.
TEST_F(MsgReceiverTest, SocketErrorsReachTheirHandlerAndAreAlwaysToasted) {
  std::vector<std::string> calls;
  SocketSend::getInstance()->addErrorFunc(6116, [&](const Value& e) { calls.push_back(e.dump()); });
  receive(5002, body().s(6116).str("队员未准备"));
  receive(5002, body().s(17).str("其他"));
  EXPECT_EQ(calls, (Strings{R"({"errorID":6116,"msg":"队员未准备"})"}));
  EXPECT_EQ(toasts, (Strings{"队员未准备", "其他"}));
}

// A pending join is matched by the copy id that opens the member list. The list does not carry the
// team id 77, so it cannot take part in the match.
TEST_F(MsgReceiverTest, TheMemberListAnswersOnlyTheJoinOfItsOwnCopyAndOnlyOnce) {
  std::vector<std::string> joined;
  MultiCopyDatas::getInstance().joinATeam(Value{{"configID", 2}, {"teamID", 77}},
                                          [&](const Value& v) { joined.push_back(v.dump()); });
  Bytes members = body().i(2).c(1).i(1).str("甲").c(1).i(7).i(900).i(5).c(1);
  // Copy 3 does not match the awaited copy 2, so the join must stay pending and its callback
  // uncalled.
  receive(5046, body().i(3).c(0));  // another copy's list
  EXPECT_TRUE(joined.empty());
  EXPECT_TRUE(MultiCopyDatas::getInstance().isWaiting());
  // Drops the event raised for the other copy's list, so that the count below covers only the
  // matching one.
  takeEvents();
  receive(5046, members);
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(
      joined[0],
      R"({"configID":2,"teams":[{"roleID":1,"name":"甲","isCaptain":true,"heroID":7,"fightVim":900,"star":5,"didPrepare":1}]})");
  EXPECT_EQ(takeEvents().size(), 1u);  // the room list event follows the call
  // The same list again must not call back a second time, because the first match ended the wait.
  receive(5046, members);
  EXPECT_EQ(joined.size(), 1u);
  EXPECT_FALSE(MultiCopyDatas::getInstance().isWaiting());
}

}  // namespace
}  // namespace vxtest
