/*
 * Checks the record of the logged-in player: what each setter accepts and converts, what the
 * getters answer for missing values, and which events a change raises. Values arrive as numbers,
 * as text or not at all, and the rules differ from field to field, so one large table covers the
 * conversions. The remaining tests follow behaviour with a memory or an order: previous balances,
 * level-ups, stage progress, red points and activity states. They call takeEvents to drop the
 * events of the preparation and then to compare those of the step under test.
 */
#include <functional>
#include <string>
#include <vector>

#include "src/data/GameUser.h"
#include "src/init/CustomEvent.h"
#include "src/vx/EventBus.h"
#include "tests/game/data/PlayerStateTest.h"

namespace {

using Value = engine::json::Value;

class GameUserTest : public vxtest::PlayerStateTest {
 protected:
  GameUser& user() { return gameUser(); }
};

// The fallbacks differ by field. Server, template and tier ids start at 1, the uuid is the text
// "0", and getToday and getSaintStone answer null instead of a substitute.
TEST_F(GameUserTest, DefaultsBeforeAnyLogin) {
  EXPECT_EQ(user().getLevel(), 0);
  EXPECT_EQ(user().getServerId(), 1);
  EXPECT_EQ(user().getCampID(), 0);
  EXPECT_EQ(user().getTemplateId(), 1);
  EXPECT_EQ(user().getNickname(), "");
  EXPECT_EQ(user().getUUID(), "0");
  EXPECT_EQ(user().getVersion(), "1.0.0");
  EXPECT_EQ(user().getVipBattleSpeedLimit(), 8);
  EXPECT_EQ(user().getNameCount(), 1);
  EXPECT_EQ(user().getDuanId(), 1);
  EXPECT_TRUE(user().getToday().is_null());
  EXPECT_TRUE(user().getSaintStone().is_null());
  EXPECT_EQ(user().getAward(), 0);
  EXPECT_EQ(user().bIsPassNormalChapter(), 1);
  EXPECT_FALSE(user().isPlayerInGame());
  EXPECT_FALSE(user().hasVipReward());
}

// One row per accessor rule: what the setter is given and what the getter then reads.
struct AccessorCase {
  // The label is printed when a case fails, so it names the rule and not the field.
  const char* rule;
  std::function<void()> set;
  std::function<Value()> get;
  Value expected;
};

TEST_F(GameUserTest, AccessorConversionRules) {
  // The lambdas use this reference after each GameUser::reset() in the loop below, so the table
  // relies on reset leaving the user at the same address.
  auto& u = user();
  // A setter called without an argument stands for a value the server did not send. Depending on
  // the field it is stored as null, replaced by a default such as 0, 1 or empty text, or ignored.
  // The same goes for text that is no number: setPreGold turns "abc" into 0, setNowinstancingid
  // unsets the field, and setSoul keeps the old value.
  const std::vector<AccessorCase> cases = {
      {"plain keeps text", [&] { u.setHonor("1500"); }, [&] { return u.getHonor(); }, "1500"},
      {"plain keeps nothing", [&] { u.setHonor(); }, [&] { return u.getHonor(); }, nullptr},
      {"plain keeps a number", [&] { u.setFightingBlockStatu(-1); },
       [&] { return u.getFightingBlockStatu(); }, -1},
      {"missing->0", [&] { u.setUserId(); }, [&] { return u.getUserId(); }, 0},
      {"missing->0 keeps text", [&] { u.setCampID("2"); }, [&] { return u.getCampID(); }, "2"},
      {"missing->\"\"", [&] { u.setNickname(); }, [&] { return Value(u.getNickname()); }, ""},
      {"uuid missing->0", [&] { u.setUUID(); }, [&] { return Value(u.getUUID()); }, "0"},
      {"last uuid missing->\"\"", [&] { u.setLastUUID(); }, [&] { return Value(u.getLastUUID()); },
       ""},
      {"tier missing->1", [&] { u.setDuanId(); }, [&] { return u.getDuanId(); }, 1},
      {"num->0 reads text", [&] { u.setPreGold("12"); }, [&] { return Value(u.getPreGold()); }, 12},
      {"num->0 no number", [&] { u.setPreGold("abc"); }, [&] { return Value(u.getPreGold()); }, 0},
      {"num->0 nothing", [&] { u.setGuildId(); }, [&] { return Value(u.getGuildId()); }, 0},
      {"num reads text", [&] { u.setSoul("7"); }, [&] { return u.getSoul(); }, 7},
      {"num unsets on no number", [&] { u.setNowinstancingid("x"); },
       [&] { return u.getNowinstancingid(); }, nullptr},
      {"ranged num refuses no number",
       [&] {
         u.setSoul(7);
         u.setSoul("x");
       },
       [&] { return u.getSoul(); }, 7},
      {"num or 0 on read", [&] { u.setRecruitTotal("x"); }, [&] { return u.getRecruitTotal(); }, 0},
      {"num or 1 on read", [&] { u.setPassNormalChapterStatus(); },
       [&] { return u.bIsPassNormalChapter(); }, 1},
      {"number getter", [&] { u.setExpNow("30"); }, [&] { return Value(u.getExpNow()); }, 30},
      {"level keeps text", [&] { u.setLevel("12"); }, [&] { return u.peek("_level"); }, "12"},
      {"level reads number", [&] { u.setLevel("12"); }, [&] { return Value(u.getLevel()); }, 12},
      {"level of no number", [&] { u.field("_level") = "x"; }, [&] { return Value(u.getLevel()); },
       1},
      {"level refuses no number",
       [&] {
         // A valid level comes first, because the refusal shows only when there is an earlier
         // value to keep.
         u.setLevel(12);
         u.setLevel("x");
       },
       [&] { return Value(u.getLevel()); }, 12},
      {"server id 0 ignored", [&] { u.setServerId(0); }, [&] { return u.getServerId(); }, 1},
      {"server id \"0\" ignored",
       [&] {
         // Zero is ignored as text just as it is as a number, so the server id stays 7.
         u.setServerId(7);
         u.setServerId("0");
       },
       [&] { return u.getServerId(); }, 7},
      {"server name \"\" ignored",
       [&] {
         u.setServerName("一区");
         u.setServerName("");
       },
       [&] { return Value(u.getServerName()); }, "一区"},
      {"version nothing ignored", [&] { u.setVersion(); }, [&] { return Value(u.getVersion()); },
       "1.0.0"},
      {"guide \"\"", [&] { u.setGuideID(""); }, [&] { return u.getGuideID(); },
       Value{{"group", 0}, {"index", 1}}},
      {"guide nothing", [&] { u.setGuideID(); }, [&] { return u.getGuideID(); }, nullptr},
      {"online time negative", [&] { u.setOnlineTime(-5); }, [&] { return u.getOnlineTime(); }, 0},
      {"online time text negative", [&] { u.setOnlineTime("-5"); },
       [&] { return u.getOnlineTime(); }, 0},
      {"online time kept", [&] { u.setOnlineTime(42); }, [&] { return u.getOnlineTime(); }, 42},
      {"purchase record empty",
       [&] {
         // Unlike the stage records below, a purchase record can be emptied: the empty object
         // replaces the earlier entry.
         u.setExpItemSurplusSum(Value{{"2001", 3}});
         u.setExpItemSurplusSum(Value::object());
       },
       [&] { return u.getExpItemSurplusSum(); }, Value::object()},
      {"purchase record nothing", [&] { u.setGodItemSurplusSum(); },
       [&] { return u.getGodItemSurplusSum(); }, Value::object()},
      {"stage records nothing ignored",
       [&] {
         u.setNormalCopiesData(Value{{"101", 3}});
         u.setNormalCopiesData();
       },
       [&] { return u.GetNormalCopiesData(); }, Value{{"101", 3}}},
      {"skill point countdown", [&] { u.setSkillPointTimeTable(90, 1234); },
       [&] {
         // The one setter fills two fields, and reading both into an array lets a single expected
         // value cover them.
         return Value::array({u.getSkillPointDot(), u.getLoginOstime()});
       },
       Value::array({90, 1234})},
      {"stamina clock", [&] { u.setTiliSysytemTime(); }, [&] { return u.getTiliSystemTime(); },
       5000},
  };
  for (const auto& c : cases) {
    // Every case starts from a fresh user, so no value from the case before can make it pass.
    GameUser::reset();
    c.set();
    EXPECT_EQ(c.get(), c.expected) << c.rule;
  }
}

TEST_F(GameUserTest, BalancesKeepThePreviousValue) {
  user().setGold(100);
  takeEvents();
  // Setting 100 twice moves the first 100 into the previous balance, so the difference between the
  // two is 0 afterwards.
  user().setGold(100);  // the same value still announces and still overwrites
  EXPECT_EQ(user().getPreGold(), 100);
  EXPECT_EQ(takeEvents(), std::vector<std::string>{R"(REFRESH_FUNCIONS_REDDOT:{"name":"build"})"});

  user().setIngot(50);
  user().setIngot("no number");  // refused: neither balance changes
  EXPECT_EQ(user().getIngot(), 50);
  // The first setIngot recorded the starting 0 as the previous value. Had the refused call been
  // stored, this would read 50.
  EXPECT_EQ(user().getPreIngot(), 0);
  user().setTiliNow("30");
  user().setTiliNow(25);
  // The balance set as the text "30" reads back as the number 30 once it has become the previous
  // value.
  EXPECT_EQ(user().getPreTiliNow(), 30);
  EXPECT_EQ(user().getTiliNow(), 25);
  EXPECT_TRUE(takeEvents().empty());  // diamonds and stamina raise nothing

  user().setFeicui(9);
  EXPECT_EQ(takeEvents(), std::vector<std::string>{R"(REFRESH_FUNCIONS_REDDOT:{"name":"build"})"});
}

TEST_F(GameUserTest, LevelUpAnnouncesBeforeTheWheelRule) {
  user().setLevel(4);
  takeEvents();
  // Starts at -1, a value the wheel count does not take here, so a listener that never ran would
  // be noticed.
  double wheelSeenByListener = -1;
  vx::addEventListener({CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT, [&](engine::EventCustom&) {
                          wheelSeenByListener = user().getZhuanpanCount();
                        }});
  user().setLevel(5);
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{R"(REFRESH_FUNCIONS_REDDOT:{"name":"build"})",
                                                    "REFRESH_FUNCTION_BTNSHOW"}));
  // The listener still sees 0 although the count is 1 after the call: events go out before the
  // wheel count is set. A listener that needs the new count cannot read it during this event.
  EXPECT_EQ(wheelSeenByListener, 0);
  EXPECT_EQ(user().getZhuanpanCount(), 1);
  EXPECT_EQ(user().peek("_preLevel"), 4);
}

// The wheel count is set to 1 when a level-up reaches or passes a threshold; these cases show 5,
// 10 and 40. Landing on it is not needed, as 39 to 41 shows, and 3 to 12 passes two of them and
// still gives 1. Moves between thresholds, such as 5 to 9, and a drop in level give 0.
TEST_F(GameUserTest, LevelUpWheelRule) {
  struct Case {
    Value from, to;
    double wheel;
  };
  const std::vector<Case> cases = {
      {4, 5, 1},   {9, 10, 1}, {39, 40, 1}, {3, 12, 1}, {5, 9, 0},      {5, 10, 1},
      {40, 45, 0}, {10, 8, 0}, {0, 5, 0},   {1, 4, 0},  {"9", "10", 1}, {39, 41, 1},
  };
  for (const auto& c : cases) {
    GameUser::reset();
    // The first call goes up from level 0, which does not count as a level-up, as the 0 to 5 case
    // confirms. Without that, 40 to 45 would already start with a count of 1.
    user().setLevel(c.from);
    user().setLevel(c.to);
    EXPECT_EQ(user().getZhuanpanCount(), c.wheel) << c.from << " -> " << c.to;
  }
  // Set to 1, never counted up.
  GameUser::reset();
  user().setLevel(4);
  user().setZhuanpanCount(3);
  user().setLevel(5);
  // The earlier 3 is overwritten, so reaching a threshold can also lower the count.
  EXPECT_EQ(user().getZhuanpanCount(), 1);
}

TEST_F(GameUserTest, StageStoreAnnouncesThenTriggersTheTutorial) {
  // The stage arrives as text, reads back as the number 1005 and is passed to the tutorial last,
  // after both refresh events.
  user().setInstancingId("1005");
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"REFRESH_FUNCTION_BTNSHOW",
                                                    R"(REFRESH_FUNCIONS_REDDOT:{"name":"build"})",
                                                    "guide:2:1005"}));
  EXPECT_EQ(user().getInstancingId(), 1005);
  // With true as the second argument the progress is stored and both refresh events are raised,
  // but the tutorial is not triggered, even though the stage is new.
  user().setInstancingId(1006, true);
  EXPECT_EQ(takeEvents(),
            (std::vector<std::string>{"REFRESH_FUNCTION_BTNSHOW",
                                      R"(REFRESH_FUNCIONS_REDDOT:{"name":"build"})"}));
  // The same progress set again (a replayed stage) starts nothing.
  user().setInstancingId(1006);
  EXPECT_EQ(takeEvents(),
            (std::vector<std::string>{"REFRESH_FUNCTION_BTNSHOW",
                                      R"(REFRESH_FUNCIONS_REDDOT:{"name":"build"})"}));
}

// Once the state is -1, setting it directly has no effect any more; only a new activity list moves
// it. An event comes only when the stored state changes.
TEST_F(GameUserTest, SevenDayStateLatchesAtMinusOne) {
  user().setSevenDayRedPoint(0);  // already 0: nothing
  EXPECT_TRUE(takeEvents().empty());
  user().setSevenDayRedPoint("1");
  EXPECT_EQ(user().getSevenDayRedPoint(), 1);
  user().setSevenDayRedPoint(-1);
  user().setSevenDayRedPoint(1);
  EXPECT_EQ(user().getSevenDayRedPoint(), -1);
  // Four calls have been made by now, yet there are two events: 0 to 1 and 1 to -1 count, while
  // the repeated 0 and the refused 1 do not.
  EXPECT_EQ(takeEvents(),
            (std::vector<std::string>{R"(REFRESH_FUNCIONS_REDDOT:{"name":"sevenDay"})",
                                      R"(REFRESH_FUNCIONS_REDDOT:{"name":"sevenDay"})"}));

  // The activity list of a login lifts the latch and always announces once.
  user().setActivityOpenStatus(Value::array({{{"huodongId", 3}, {"state", "1"}}}));
  // The list holds id 3 with state "1", which brings the state from -1 back to 0. The empty list
  // that follows has no such entry and sets -1 again.
  EXPECT_EQ(user().getSevenDayRedPoint(), 0);
  user().setActivityOpenStatus(Value::array());
  EXPECT_EQ(user().getSevenDayRedPoint(), -1);
  EXPECT_EQ(takeEvents().size(), 2u);
}

// Both events say whether the point is to be shown, worked out from the value: 3 gives true, and
// the text "0" gives false and not true for being non-empty text.
TEST_F(GameUserTest, BagAndWarSpiritRedPointsCarryVisibility) {
  user().setPackageRedPoint(3);
  user().setArtifactRedPoint("0");
  EXPECT_EQ(user().getPackageRedPoint(), 3);
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{
                              R"(REFRESH_FUNCIONS_REDDOT:{"name":"package","visible":true})",
                              R"(REFRESH_FUNCIONS_REDDOT:{"name":"artifact","visible":false})"}));
}

TEST_F(GameUserTest, ActivityStatesAndClaimFlags) {
  // Ids given as 11 or "11" lead to the same entry, since the states are kept under the id's text.
  user().setActivityOpenStatus(Value::array({{{"huodongId", 8}, {"state", 1}},
                                             {{"huodongId", "11"}, {"state", "1"}},
                                             {{"huodongId", 8}, {"state", 0}}}));
  EXPECT_EQ(user().getActivityOpenStatusById(8), 0);  // the later entry wins
  EXPECT_EQ(user().getActivityOpenStatusById(11), 1);
  EXPECT_EQ(user().getActivityOpenStatusById("11"), 1);
  EXPECT_EQ(user().getActivityOpenStatusById(3), 0);  // never received
  // The state given as "0" is stored as the number 0, as the comparison below shows, and the call
  // adds an entry the list never contained.
  user().setActivityOpenStatusById(ActivityId::DIAMOND_SLOT, "0");
  user().setActivityOpenStatusById(Value(), 1);  // ignored
  EXPECT_EQ(user().getActivityOpenStatus(), (Value{{"8", 0}, {"11", 1}, {"1", 0}}));

  user().setActivityStatus(Value::array({1, 0, 1, 0, 0, 0, 1, 1}));
  // Only the last of the eight flags changes, from 1 to 0.
  user().setActivityStatusById(ActivityClaimFlags::VIP_SALARY, 0);
  EXPECT_EQ(user().getActivibyStatus(), Value::array({1, 0, 1, 0, 0, 0, 1, 0}));
  user().setActivityStatus(Value::array({0, 1}));  // the next socket message replaces it whole
  EXPECT_EQ(user().getActivibyStatus(), Value::array({0, 1}));
}

// Twenty-one notices go in, one more than is kept, so the oldest with id 1 drops out and the list
// runs from 2 to 21, oldest first.
TEST_F(GameUserTest, WinNoticesKeepTheLatestTwenty) {
  for (int i = 1; i <= 21; ++i) user().setZhongjiangInfo(Value{{"charName", "p"}, {"id", i}});
  Value list = user().getZhongjiangInfo();
  ASSERT_EQ(list.size(), 20u);
  EXPECT_EQ(list.front()["id"], 2);
  EXPECT_EQ(list.back()["id"], 21);
}

TEST_F(GameUserTest, LimitBattleMapAndDerivedGetters) {
  user().setLimitBattle(3, 1);
  user().setLimitBattle("5", 0);
  EXPECT_EQ(user().getLimitBattle(3), 1);
  // An id never set reads null here, unlike an activity state, which reads 0.
  EXPECT_TRUE(user().getLimitBattle(4).is_null());
  EXPECT_EQ(user().getLimitBattle(), (Value{{"3", 1}, {"5", 0}}));
  // The id 0 is no entry of its own: it empties the whole map.
  user().setLimitBattle(0, 1);
  EXPECT_EQ(user().getLimitBattle(), Value::object());

  user().setMaxSkillPointBuyCount(2);
  user().setSkillPointBuyCount(3);
  // 2 allowed less 3 bought would be -1, so the remaining count stops at 0. With 1 bought it is 2
  // - 1 = 1.
  EXPECT_EQ(user().getLastskillPointBuyCount(), 0);
  user().setSkillPointBuyCount("1");
  EXPECT_EQ(user().getLastskillPointBuyCount(), 1);
  // The remaining count is also kept in a field of its own, which must agree with the getter.
  EXPECT_EQ(user().peek("_lastbuySkillPointCount"), 1);

  EXPECT_EQ(user().getRecruiteState(), 0);
  user().setFreeChouTools("1");
  EXPECT_EQ(user().getRecruiteState(), 1);

  // Writing the raw field goes around any setter, so this checks that the getter itself accepts
  // the text "1".
  user().field("_vipRewardStatu") = "1";
  EXPECT_TRUE(user().hasVipReward());
}

// The guide data is both stored for getGuideID and passed on, with all its members including
// version, to the tutorial.
TEST_F(GameUserTest, GuideHandOffStoresThenHandsOn) {
  user().handleGuideData(Value{{"group", 2}, {"index", 3}, {"version", 1}});
  EXPECT_EQ(user().getGuideID()["group"], 2);
  EXPECT_EQ(takeEvents(), std::vector<std::string>{R"(guide:{"group":2,"index":3,"version":1})"});
}

}  // namespace
