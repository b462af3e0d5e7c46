/*
 * Drives the player record through a login, single property updates and the change of day, and
 * checks both the stored values and the events sent on the way. initWithData rebuilds the record
 * from a reply, updateDataById then changes one value by its code, and resetDataForTomorrow clears
 * the daily counters. Events pile up until takeEvents hands them over, so tests drain them before
 * the step they want to observe. The shipped tables are loaded for each test because a login
 * checks stages and chapters against them.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/PropertyId.h"
#include "src/data/PropertyUpdate.h"
#include "src/db/DBTableInstance.h"
#include "src/db/LocalStore.h"
#include "tests/game/data/PlayerStateTest.h"
#include "tests/support/TableCheck.h"

namespace {

using Value = engine::json::Value;

// A login reply as the server sends it: numbers partly as texts, the way replies mix them.
Value loginRecord() {
  // The reply mixes number forms on purpose: `vip` and `gold` are texts, `level` and `ingot` are
  // numbers. It also has a key that the record does not know, which must not disturb the rest.
  return *engine::json::parse(R"({
    "id": 1001, "name": "玩家一", "templateId": "3", "uuid": "u-1", "lastUUID": "u-0",
    "serverId": 4, "socketIp": "10.0.0.8", "socketPort": 8600, "now": 1700000000,
    "today": 20231115, "level": 25, "vip": "3", "curExp": 120, "maxExp": 900,
    "ingot": 300, "gold": "15000", "totalIngot": 600, "feicui": 40, "currTili": 80,
    "maxTili": 120, "tiliTime": 240, "buyTiliCount": 2, "energy": 9, "energyTime": 60,
    "curSkillPoint": 7, "buySkillPointCount": 1, "instancingid": 12,
    "eliteinstancingid": 3, "diffcultyInstancingId": 0, "campId": 1, "honor": 55,
    "godStone": 6, "smeltPoint": 11, "medal": 4, "bounty": 13, "luckMoney": 2, "zhenqi": 17,
    "hunyu": 21, "taskState": 1, "newEmail": 3, "recruitPetState": 1, "recruitItemState": 0,
    "exchangePetSum": 5, "exchangeItemSum": 6, "silverSurplusSum": 8, "feicuiSurplusSum": 9,
    "expItemSurplusSum": {"2001": 3}, "stoneItemSurplusSum": {"2210": 1},
    "vipRewardState": 1, "timeVipCd": 3600, "liucunReward": 0, "changeNameCount": 0,
    "fristPayState": 2, "levelZhuanPanPoint": 1,
    "activityStates": [{"huodongId": 3, "state": 1}, {"huodongId": 11, "state": "1"}],
    "lastCampResult": 2, "guide": {"group": 3, "index": 2, "version": 1},
    "baseContent": {"duanId": 4, "rankId": 120, "shengwang": 880, "recruitTotal": 7,
                    "renown": "1200", "asuraBlood": "30", "guildId": "66",
                    "guildName": "公会", "guildRole": 2, "extra": 1},
    "unknownKey": "ignored"
  })");
}

// The VIP table's exchange rows: row 15 gives 10 + level gold exchanges, row 16 20 + level jade
// exchanges, in the columns vip0 .. vip17.
Value vipTable() {
  Value rows = Value::array();
  for (int r = 1; r <= 16; ++r) {
    Value row = {{"id", r}};
    for (int v = 0; v <= 17; ++v) {
      // For a player with VIP 3 this gives 13 in row 15 and 23 in row 16. The other rows hold 0,
      // so reading the wrong row shows up at once.
      row["vip" + std::to_string(v)] = r == 15 ? 10 + v : r == 16 ? 20 + v : 0;
    }
    rows.push_back(row);
  }
  return rows;
}

// Each test starts with the shipped tables in place. A test that needs other values replaces one
// table with setTable after this.
class LoginRecordTest : public vxtest::PlayerStateTest {
 protected:
  void SetUp() override {
    PlayerStateTest::SetUp();
    gameData().firstInit(vxtest::staticDataDir());
  }
  GameUser& user() { return gameUser(); }
};

// An event with data is written as its name, a colon and the data as JSON. This one appears
// several times in the login's list.
const std::string kBuild = R"(REFRESH_FUNCIONS_REDDOT:{"name":"build"})";

TEST_F(LoginRecordTest, LoginFillsTheRecordWithItsEventsInOrder) {
  user().setGuildPoint(999);  // an earlier account's value
  user().setZhongjiangInfo(Value{{"charName", "x"}, {"id", 1}});
  // The two setters above may have sent events of their own. Draining them makes the list below
  // hold what the login sends and nothing else.
  takeEvents();

  user().initWithData(loginRecord());

  // The whole list is compared, so order and repeats count as well: level, jade, gold and stage
  // each ask for the same refresh, and none of these may be merged or moved.
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{
                              kBuild, "REFRESH_FUNCTION_BTNSHOW",  // level
                              kBuild,                              // jade
                              kBuild,                              // gold
                              "REFRESH_FUNCTION_BTNSHOW", kBuild,  // stage, without a tutorial
                              R"(REFRESH_FUNCIONS_REDDOT:{"name":"sevenDay"})",
                              R"(REFRESH_FUNCIONS_REDDOT:{"name":"package","visible":false})",
                              R"(REFRESH_FUNCIONS_REDDOT:{"name":"artifact","visible":false})",
                              "camp:2", R"(guide:{"group":3,"index":2,"version":1})"}));

  auto& u = user();
  EXPECT_EQ(u.getUserId(), 1001);
  EXPECT_EQ(u.getNickname(), "玩家一");
  EXPECT_EQ(u.getTemplateId(), 3);
  EXPECT_EQ(u.getUUID(), "u-1");
  EXPECT_EQ(u.getLastUUID(), "u-0");
  EXPECT_EQ(u.getServerId(), 4);
  EXPECT_EQ(u.getSocketIP(), "10.0.0.8");
  // The port was sent as the number 8600 and is kept as text, like the address.
  EXPECT_EQ(u.getSocketPort(), "8600");
  EXPECT_EQ(u.getToday(), 20231115);
  EXPECT_EQ(u.getLevel(), 25);
  // The record is emptied before it is filled, so the level before this one is 0 and not a value
  // from an earlier account.
  EXPECT_EQ(u.peek("_preLevel"), 0);
  // This is the reply's own `levelZhuanPanPoint`. The jump from level 0 to 25 must not leave an
  // extra point on top of it.
  EXPECT_EQ(u.getZhuanpanCount(), 1);
  EXPECT_EQ(u.getVip(), 3);
  EXPECT_EQ(u.getGold(), 15000);
  EXPECT_EQ(u.getIngot(), 300);
  EXPECT_EQ(u.getFeicui(), 40);
  EXPECT_EQ(u.getTiliNow(), 80);
  // The currency bar sees no change right after login.
  EXPECT_EQ(u.getPreGold(), u.getGold());
  EXPECT_EQ(u.getPreIngot(), u.getIngot());
  EXPECT_EQ(u.getPreFeicui(), u.getFeicui());
  EXPECT_EQ(u.getPreTiliNow(), u.getTiliNow());
  EXPECT_EQ(u.getTiliRestCD(), 240);
  // The stamp is not the reply's `now`, which is 1700000000, so code that works out the remaining
  // time must not compare the two.
  EXPECT_EQ(u.getTiliSystemTime(), 5000);
  EXPECT_EQ(u.getEnergySystemTime(), 5000);
  EXPECT_EQ(u.getInstancingId(), 12);
  // The story marker starts at the cleared stage, 12, together with the stage itself.
  EXPECT_EQ(u.peek("_storyDisplayedID"), 12);
  EXPECT_EQ(u.getEliteInstancingId(), 3);
  EXPECT_EQ(u.getSaintStone(), 6);
  EXPECT_EQ(u.getSmeltPoint(), 11);
  EXPECT_EQ(u.getAward(), 4);
  EXPECT_EQ(u.getSoul(), 21);
  EXPECT_EQ(u.getZhenqi(), 17);
  EXPECT_EQ(u.getNameCount(), 0);
  EXPECT_EQ(u.getFirstPayState(), 2);
  // One reply field, `timeVipCd`, is readable through both getters.
  EXPECT_EQ(u.getTemplateVIPCD(), 3600);
  EXPECT_EQ(u.getTimeVipCd(), 3600);
  EXPECT_TRUE(u.hasVipReward());
  EXPECT_EQ(u.getGoldSurplusExchangeCount(), 8);
  EXPECT_EQ(u.getExpItemSurplusSum(), (Value{{"2001", 3}}));
  EXPECT_EQ(u.getRecruitTotal(), 7);
  // Values from `baseContent` do not share one type: this one stays the text it was sent as, while
  // `guildId` "66" is turned into a number.
  EXPECT_EQ(u.getReputation(), "1200");
  EXPECT_EQ(u.getAsura(), "30");
  EXPECT_EQ(u.getGuildId(), 66);
  EXPECT_EQ(u.getGuildName(), "公会");
  EXPECT_EQ(u.getGuildRole(), 2);
  EXPECT_EQ(u.getDuanId(), 4);
  EXPECT_EQ(u.getDuanRank(), 120);
  EXPECT_EQ(u.getShengwang(), 880);
  EXPECT_EQ(u.getBaseContent()["extra"], 1);  // the login's record replaces the block whole
  EXPECT_EQ(u.getSevenDayRedPoint(), 0);
  EXPECT_EQ(u.getActivityOpenStatusById(ActivityId::LIMIT_HERO), 1);
  EXPECT_EQ(u.getGuideID()["group"], 3);
  // Nothing of the earlier account survives.
  EXPECT_EQ(u.getGuildPoint(), 0);
  // The empty value of this field is a list, although an object was stored before the login.
  EXPECT_EQ(u.getZhongjiangInfo(), Value::array());
  // The local store now serves this player.
  EXPECT_EQ(LocalStore::getInstance().currentUser(), "1001");
}

TEST_F(LoginRecordTest, ALoginKeepsItsCredentialsAndTheSocketSession) {
  user().setNewLoginToken("t-1");
  user().setToken("t-0");
  user().setServerName("二区");
  user().field("_isInGame") = true;  // a draw reply's move to another server, from the city
  // The socket session was opened before the reply arrived, so its login time must survive the
  // rebuild of the record, just as the tokens do.
  user().field("_socketLoginTime") = 1699999000;
  user().setLimitBattle(3, 1);
  // Honor is the counter-example: it is not among the values kept, so the reply's 55 replaces the
  // 70.
  user().setHonor(70);
  user().initWithData(loginRecord());
  EXPECT_EQ(user().getNewLoginToken(), "t-1");
  EXPECT_EQ(user().getToken(), "t-0");
  EXPECT_EQ(user().getServerName(), "二区");
  EXPECT_TRUE(user().isPlayerInGame());
  EXPECT_EQ(user().getSocketLoginTime(), 1699999000);
  EXPECT_EQ(user().getLimitBattle(3), 1);
  EXPECT_EQ(user().getHonor(), 55);
}

TEST_F(LoginRecordTest, MissingKeysFallBackToTheSettersDefaults) {
  // Besides missing keys, this record holds unreadable values: a level and a gold amount that are
  // no numbers, and a guide that is an empty text. Each falls back in the same way as a missing
  // key.
  user().initWithData(Value{{"id", 7}, {"level", "x"}, {"gold", "lots"}, {"guide", ""}});
  EXPECT_EQ(user().getServerId(), 1);
  EXPECT_EQ(user().getNameCount(), 1);
  EXPECT_EQ(user().getZhenqi(), 0);
  EXPECT_EQ(user().getSoul(), 0);
  EXPECT_EQ(user().getGold(), 0);
  EXPECT_EQ(user().getLevel(), 0);
  // The defaults differ in type: address and port fall back to the number 0, while the UUID below
  // falls back to the text "0". Callers that test for a missing value have to match that.
  EXPECT_EQ(user().getSocketIP(), 0);
  EXPECT_EQ(user().getSocketPort(), 0);
  EXPECT_EQ(user().getUUID(), "0");
  EXPECT_EQ(user().getDuanId(), 1);
  EXPECT_EQ(user().getSevenDayRedPoint(), -1);  // no activity list: the carnival is gone
  // The default guide is group 0 at index 1, so code can read both keys without checking that they
  // exist.
  EXPECT_EQ(user().getGuideID(), (Value{{"group", 0}, {"index", 1}}));
  EXPECT_EQ(user().getActivityOpenStatus(), Value::object());
}

TEST_F(LoginRecordTest, EveryAppliedCodeReadsBack) {
  user().initWithData(loginRecord());
  const std::vector<int> applied = {400, 402, 403, 406, 410, 413, 414, 418, 419, 426, 431, 432,
                                    433, 434, 437, 438, 446, 453, 454, 455, 456, 457, 458, 459};
  for (int code : applied) {
    // Each code gets a value of its own, from 15 for code 400 (400 % 97 = 12, plus 3) to 74 for
    // code 459. Two codes that wrote to the same place with a wrong mapping could not both read
    // back correctly.
    std::string value = std::to_string(code % 97 + 3);
    user().updateDataById(std::to_string(code), value);
    // Some fields keep the text they were sent and others turn it into a number, so the value is
    // converted before comparing.
    auto read = engine::json::toNumber(user().getDataById(code));
    ASSERT_TRUE(read.has_value()) << code;
    EXPECT_EQ(*read, code % 97 + 3) << code;
  }
}

TEST_F(LoginRecordTest, UnhandledCodesChangeNothing) {
  user().initWithData(loginRecord());
  takeEvents();
  // The last entries are not whole codes: "402.5" must not be cut to 402, the code for gold, and
  // "1e300" does not fit an integer. They are refused like unknown codes.
  for (const char* code : {"200", "316", "401", "404", "407", "411", "412", "415", "416", "417",
                           "427", "435", "447", "452", "999", "x", "402.5", "1e300"}) {
    user().updateDataById(code, "5");
    EXPECT_TRUE(user().getDataById(code).is_null()) << code;
  }
  // An ignored code sends no event either, so the interface does not refresh for nothing.
  EXPECT_TRUE(takeEvents().empty());
  EXPECT_EQ(user().getLevel(), 25);
  EXPECT_EQ(user().getGold(), 15000);
  EXPECT_EQ(user().getTiliMax(), 120);
}

TEST_F(LoginRecordTest, GoldUpdateAsTextKeepsThePreviousGold) {
  user().initWithData(loginRecord());
  takeEvents();
  // The update arrives as one text. PropertyUpdate splits it into code and value, and only then is
  // it applied.
  auto update = PropertyUpdate::parse("402,1500");
  ASSERT_TRUE(update);
  user().updateDataById(update->code, update->value);
  EXPECT_EQ(user().getDataById(PropertyId::GOLD), 1500);
  // The old amount moves to the previous-gold field on an update, unlike at login, where both are
  // set equal. The currency bar can then show the change from 15000 to 1500.
  EXPECT_EQ(user().getPreGold(), 15000);
  EXPECT_EQ(takeEvents(), std::vector<std::string>{kBuild});
  // A level update runs the level rule: 25 -> 30 passes a multiple of 5.
  user().setZhuanpanCount(0);
  user().updateDataById("400", "30");
  EXPECT_EQ(user().getZhuanpanCount(), 1);
  // The bounty keeps the value as sent.
  user().updateDataById(PropertyId::BOUNTY, "44");
  EXPECT_EQ(user().getDataById(PropertyId::BOUNTY), "44");
}

TEST(PropertyUpdateTest, SplitsAtTheFirstComma) {
  struct Case {
    Value entry;
    bool ok;
    std::string code, value;
  };
  // Only the first comma separates, so "453,a,b" has the value "a,b". An empty value is accepted,
  // but an empty code, a text without a comma or an entry that is not text gives nothing.
  const std::vector<Case> cases = {
      {"402,1500", true, "402", "1500"},
      {"453,a,b", true, "453", "a,b"},
      {"455,", true, "455", ""},
      {"402", false, "", ""},
      {",5", false, "", ""},
      {402, false, "", ""},
      {Value(), false, "", ""},
  };
  for (const auto& c : cases) {
    auto parsed = PropertyUpdate::parse(c.entry);
    ASSERT_EQ(parsed.has_value(), c.ok) << c.entry;
    // A refused entry has nothing to compare, and reading the empty optional would be undefined.
    if (!parsed) continue;
    EXPECT_EQ(parsed->code, c.code);
    EXPECT_EQ(parsed->value, c.value);
  }
}

TEST_F(LoginRecordTest, DailyResetRunsOncePerDay) {
  // A table with known numbers replaces the shipped one, so the refilled exchange counts can be
  // worked out by hand.
  gameData().setTable("VipInfoList", vipTable());

  // Before any login only the day is stored.
  user().setTiliBuyCount(4);
  user().resetDataForTomorrow(20231114);
  EXPECT_EQ(user().getToday(), 20231114);
  EXPECT_EQ(user().getTiliBuyCount(), 4);

  user().initWithData(loginRecord());
  // These counts are kept in the database per player and not in the record, so the daily reset has
  // to clear them separately. They are written after the login, for the same player id 1001.
  DBTableInstance::updateEliteResetTimes(1001, 2001, 2);
  DBTableInstance::updateEliteResetTimes(1001, 2002, 1);
  user().resetDataForTomorrow(20231115);  // the login's own day: nothing
  EXPECT_EQ(user().getTiliBuyCount(), 2);
  EXPECT_EQ(user().getGoldSurplusExchangeCount(), 8);

  user().resetDataForTomorrow("20231116");
  // The day is kept in the form it was given, here as text.
  EXPECT_EQ(user().getToday(), "20231116");
  EXPECT_EQ(user().getTiliBuyCount(), 0);
  EXPECT_EQ(user().getSkillPointBuyCount(), 0);
  EXPECT_EQ(user().getGoldSurplusExchangeCount(), 13);  // row 15, column vip3
  // Row 16, column vip3: 20 + 3.
  EXPECT_EQ(user().getFeicuiSurplusExchangeCount(), 23);
  EXPECT_EQ(DBTableInstance::getEliteResetTimes(1001, 2001), 0);
  EXPECT_EQ(DBTableInstance::getEliteResetTimes(1001, 2002), 0);

  // The same new day again resets nothing.
  user().setTiliBuyCount(3);
  user().setGoldSurplusExchangeCount(1);
  // The stored day is the text "20231116" and this one is a number. They must compare as the same
  // day, or the counters would be cleared a second time.
  user().resetDataForTomorrow(20231116);
  EXPECT_EQ(user().getTiliBuyCount(), 3);
  EXPECT_EQ(user().getGoldSurplusExchangeCount(), 1);
}

TEST_F(LoginRecordTest, DailyResetWithoutAVipCellLeavesTheCount) {
  Value rows = vipTable();
  // Index 14 is the row with id 15, since the ids start at 1. Its cell for VIP 3 is removed, while
  // the row itself stays.
  rows[14].erase("vip3");
  rows.erase(15);  // no row 16 at all
  gameData().setTable("VipInfoList", rows);
  user().initWithData(loginRecord());
  user().resetDataForTomorrow(20231116);
  // With no cell to read, the counts keep the login's 8 and 9 instead of dropping to 0. The
  // purchase count below does not depend on the table and is reset as usual.
  EXPECT_EQ(user().getGoldSurplusExchangeCount(), 8);
  EXPECT_EQ(user().getFeicuiSurplusExchangeCount(), 9);
  EXPECT_EQ(user().getTiliBuyCount(), 0);
}

// A highest cleared stage is none yet or a stage of its copy's table (288 normal, 279 elite and 225
// nightmare stages); any other is left out, so the map and the city never count from it.
TEST_F(LoginRecordTest, AClearedStageIsNoneYetOrAStageOfItsCopy) {
  struct Case {
    Value sent;
    std::int64_t normal, elite, nightmare;
  };
  // The small numbers sit at the edges of the three tables: 289 is past the normal copy, 280 is
  // past the elite one but still a normal stage, and 225 is the last that fits all three. The
  // large ones lie at or beyond the limits of 32-bit, 53-bit and 64-bit numbers, where a careless
  // conversion could wrap into a valid stage. The text "225" counts as a number, but 2.5 is not
  // rounded.
  const Case cases[] = {
      {2147483648.0, 0, 0, 0},
      {1e300, 0, 0, 0},
      {9.2e18, 0, 0, 0},
      {2147483647, 0, 0, 0},
      {std::uint64_t{9007199254740993u}, 0, 0, 0},
      {-1, 0, 0, 0},
      {"abc", 0, 0, 0},
      {2.5, 0, 0, 0},
      {true, 0, 0, 0},  // a boolean is no stage, not stage 1
      {false, 0, 0, 0},
      {289, 0, 0, 0},
      {280, 280, 0, 0},
      {279, 279, 279, 0},
      {"225", 225, 225, 225},
      {0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent.dump());
    Value record = loginRecord();
    // The same value goes into all three fields, so the results differ only through the size of
    // each copy's table.
    record["instancingid"] = c.sent;
    record["eliteinstancingid"] = c.sent;
    record["diffcultyInstancingId"] = c.sent;
    user().initWithData(record);
    EXPECT_EQ(user().getInstancingId(), c.normal);
    // The story marker follows the accepted stage and not the value sent, so a refused stage
    // leaves it at 0 too.
    EXPECT_EQ(user().peek("_storyDisplayedID"), c.normal);
    EXPECT_EQ(user().getEliteInstancingId(), c.elite);
    EXPECT_EQ(user().getDiffcultyInstancingId(), c.nightmare);
  }
}

// The chapter star boxes taken are kept for the chapters of their copy's table (32 normal, 31
// elite) only, however many the login names.
TEST_F(LoginRecordTest, ChapterBoxesTakenAreKeptForChaptersOfTheirCopy) {
  Value record = loginRecord();
  Value normal = Value::object(), elite = Value::object();
  // Chapter 32 exists in the normal copy but not in the elite one, so it separates the two limits.
  // Keys that are no whole number, such as "1.5" and "abc", are dropped along with those out of
  // range.
  for (const char* chapter : {"1", "32", "33", "0", "-1", "abc", "1.5", "100000", "31"}) {
    normal[chapter] = {{"normal_times", 1}};
    elite[chapter] = {{"elite_times", 1}};
  }
  record["copiesReward"] = normal;
  record["eliteCopiesReward"] = elite;
  user().initWithData(record);
  const Value mark = {{"normal_times", 1}}, eliteMark = {{"elite_times", 1}};
  EXPECT_EQ(user().getCopiesReward(), (Value{{"1", mark}, {"32", mark}, {"31", mark}}));
  EXPECT_EQ(user().getEliteCopiesReward(), (Value{{"1", eliteMark}, {"31", eliteMark}}));
}

// A chapter box taken is kept as its claim mark alone, in the shape and size a mark has (as a
// star box reply's is): a mark of another shape is kept as 1 (the box is taken all the same), a
// record without a mark is no box taken.
TEST_F(LoginRecordTest, ChapterBoxesTakenKeepOnlyAMarkOfAMarksShape) {
  // Starting from one empty object and wrapping it 59 times gives 60 levels.
  Value deep = Value::object();
  for (int i = 0; i < 59; ++i) deep = Value{{"a", deep}};
  // This text consists of digits alone, so it is its length that disqualifies it as a mark. 32
  // characters are still accepted.
  const std::string longText(100000, '7');
  // Three outcomes are covered: the mark is kept as sent, is replaced by 1, or the box is not
  // taken at all. The value 9007199254740993.0 cannot be held exactly and becomes
  // 9007199254740992, which is still above 2^53 - 1 and so is replaced.
  const struct {
    const char* what;
    Value sent;  // the chapter's record
    Value kept;  // null: no box taken
  } cases[] = {
      {"seconds as text", {{"normal_times", "1766880000"}}, {{"normal_times", "1766880000"}}},
      {"seconds as a number", {{"normal_times", 1766880000}}, {{"normal_times", 1766880000}}},
      {"a text of 32", {{"normal_times", std::string(32, '1')}},
       {{"normal_times", std::string(32, '1')}}},
      {"a text of 100,000 characters", {{"normal_times", longText}}, {{"normal_times", 1}}},
      {"an object 60 deep", {{"normal_times", deep}}, {{"normal_times", 1}}},
      {"a list", {{"normal_times", Value::array({1, 2})}}, {{"normal_times", 1}}},
      {"false", {{"normal_times", false}}, {{"normal_times", 1}}},
      {"a fraction", {{"normal_times", 2.5}}, {{"normal_times", 1}}},
      {"past 2^53 - 1", {{"normal_times", 9007199254740993.0}}, {{"normal_times", 1}}},
      {"other fields left out", {{"normal_times", 5}, {"note", longText}, {"x", deep}},
       {{"normal_times", 5}}},
      {"an empty mark", {{"normal_times", ""}}, nullptr},
      {"no mark", {{"elite_times", 1}}, nullptr},
      {"a record that is a text", longText, nullptr},
      {"a record that is a list", Value::array({1}), nullptr},
      {"a record that is false", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Value record = loginRecord();
    // Chapter 2 exists in both copies, so only the mark decides the result.
    record["copiesReward"] = Value{{"2", c.sent}};
    // The elite record is made from the same case with the mark's key renamed to `elite_times`, so
    // each case tests both copies. Records that are not objects are used as they are.
    Value elite = c.sent;
    if (elite.is_object() && elite.contains("normal_times")) {
      elite["elite_times"] = elite["normal_times"];
      elite.erase("normal_times");
    } else if (elite.is_object()) {
      // In the case without a normal mark the record holds `elite_times`, which would be a real
      // mark for the elite copy. Removing it keeps the case one without a mark on both sides.
      elite.erase("elite_times");
    }
    record["eliteCopiesReward"] = Value{{"2", elite}};
    // Each pass logs in again on the same record, so the boxes of the previous case must be
    // replaced and not added to.
    user().initWithData(record);
    Value kept = Value::object(), eliteKept = Value::object();
    // A null leaves both expected objects empty: the chapter must be absent, not present with an
    // empty mark.
    if (!c.kept.is_null()) {
      kept["2"] = c.kept;
      eliteKept["2"] = {{"elite_times", c.kept["normal_times"]}};
    }
    EXPECT_EQ(user().getCopiesReward(), kept);
    EXPECT_EQ(user().getEliteCopiesReward(), eliteKept);
  }
}

}  // namespace
