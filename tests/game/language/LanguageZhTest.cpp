// Every name and position the screens read from the string module exists and is not empty,
// and the texts fixed word for word are exactly those.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "src/language/LanguageZh.h"

namespace {

// Pairs a text with the spelling of its constant. The spelling is printed when a check fails and
// is also the key by which FixedTextsAreWordForWord finds the text, so the two tables have to
// spell a name alike.
struct NamedText {
  const char* name;
  // A view owns no characters. The constant or literal behind it has to outlive the table, which
  // holds for string literals because they last as long as the program.
  std::string_view text;
};
// Writes one table row from one identifier: #n turns the spelling into the name and the plain n
// supplies the value. A constant that is missing from the header or renamed there stops the build,
// so existence is settled at compile time and the tests need to look at content alone.
#define TEXT(n) \
  NamedText {   \
#n, n       \
  }

// Pairs a list with the number of positions that must hold a text. The number is a lower bound for
// EveryListPositionExists; exact lengths are pinned separately in FixedListsAreWordForWord.
struct NamedList {
  const char* name;
  // Refers to the list object itself, not to a copy, so a change made through set in another test
  // is visible here until it is undone.
  const LangList& list;
  // Counts from 1, as the lists do: a value of 4 stands for positions 1, 2, 3 and 4.
  std::size_t positions;
};
// The count is typed by hand rather than taken from the list. Were it read from the list, the size
// check would compare the list with itself and a lost entry would go unnoticed.
#define LIST(n, p) \
  NamedList {      \
#n, n, p       \
  }

// Order has no meaning here. A constant named in kVerbatim must also have a row in this table,
// because the exact comparison takes the actual text from here. Names that hold several texts
// belong in kLists instead: the run of LANGUAGE_KEY_GUIDE_SCENE_TEXT names skips 20 for that
// reason.
const NamedText kTexts[] = {
    TEXT(LANGUAGE_ACTIVITIES_FIRSTRECHARGERULES),
    TEXT(LANGUAGE_ACTIVITIES_VIPDAILYREWARDRULES),
    TEXT(LANGUAGE_CAMP_NAME1),
    TEXT(LANGUAGE_CAMP_NAME2),
    TEXT(LANGUAGE_CAMP_TIPSWORDS27),
    TEXT(LANGUAGE_CAMP_TIPSWORDS34),
    TEXT(LANGUAGE_FORMAT_TIPS49),
    TEXT(LANGUAGE_FUNCTION5),
    TEXT(LANGUAGE_KEY_ACCOUNT),
    TEXT(LANGUAGE_KEY_ADDFRIENDSUCCESS),
    TEXT(LANGUAGE_KEY_ADD_TO_FRIEND),
    TEXT(LANGUAGE_KEY_ADJUST),
    TEXT(LANGUAGE_KEY_ALLHERO),
    TEXT(LANGUAGE_KEY_ATTACH),
    TEXT(LANGUAGE_KEY_BUYCONSUME),
    TEXT(LANGUAGE_KEY_CAMP),
    TEXT(LANGUAGE_KEY_CANACTIVITY),
    TEXT(LANGUAGE_KEY_CANCEL),
    TEXT(LANGUAGE_KEY_CANCELPREPARE),
    TEXT(LANGUAGE_KEY_CANUSETYPE),
    TEXT(LANGUAGE_KEY_CHECK_FRIEND_DETAIL),
    TEXT(LANGUAGE_KEY_CLICKIN),
    TEXT(LANGUAGE_KEY_CLICKTOCONTINUER),
    TEXT(LANGUAGE_KEY_COIN),
    TEXT(LANGUAGE_KEY_DEFEATED),
    TEXT(LANGUAGE_KEY_DEFENDING),
    TEXT(LANGUAGE_KEY_DOFIGHT),
    TEXT(LANGUAGE_KEY_DRAGON),
    TEXT(LANGUAGE_KEY_ENTER_ACCOUNT),
    TEXT(LANGUAGE_KEY_ENTER_PWD),
    TEXT(LANGUAGE_KEY_ERROR_NETWORK),
    TEXT(LANGUAGE_KEY_EXIT),
    TEXT(LANGUAGE_KEY_EXPVALUE),
    TEXT(LANGUAGE_KEY_FETCHREWARD),
    TEXT(LANGUAGE_KEY_FRIENDLIST),
    TEXT(LANGUAGE_KEY_FUNCTIONOPEN),
    TEXT(LANGUAGE_KEY_GET),
    TEXT(LANGUAGE_KEY_GOLD),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_1),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_10),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_11),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_12),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_13),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_14),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_15),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_16),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_17),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_18),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_19),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_2),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_21),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_22),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_23),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_24),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_25),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_26),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_27),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_28),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_3),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_4),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_5),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_6),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_7),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_8),
    TEXT(LANGUAGE_KEY_GUIDE_SCENE_TEXT_9),
    TEXT(LANGUAGE_KEY_GUILDWAR_REWARD),
    TEXT(LANGUAGE_KEY_INPUT_WORDA),
    TEXT(LANGUAGE_KEY_JADE),
    TEXT(LANGUAGE_KEY_LEVEL_LIMIT),
    TEXT(LANGUAGE_KEY_LEVEL_LIMIT_NONE),
    TEXT(LANGUAGE_KEY_LIMITTYPE),
    TEXT(LANGUAGE_KEY_LOADINGWAIT),
    TEXT(LANGUAGE_KEY_MUSIC),
    TEXT(LANGUAGE_KEY_NAME),
    TEXT(LANGUAGE_KEY_NEEDMATERIAL),
    TEXT(LANGUAGE_KEY_NEED_RECONNECT_SOKCET),
    TEXT(LANGUAGE_KEY_NOGOODS),
    TEXT(LANGUAGE_KEY_NONEMSG),
    TEXT(LANGUAGE_KEY_NORMALPORTRAIT),
    TEXT(LANGUAGE_KEY_NOTOPEN),
    TEXT(LANGUAGE_KEY_NOTREACHABLE),
    TEXT(LANGUAGE_KEY_ONLY_COST),
    TEXT(LANGUAGE_KEY_OUTOFRANGE),
    TEXT(LANGUAGE_KEY_PLAYERLIMIT),
    TEXT(LANGUAGE_KEY_PREPARE),
    TEXT(LANGUAGE_KEY_PREPARED),
    TEXT(LANGUAGE_KEY_PWD),
    TEXT(LANGUAGE_KEY_RECHARGEFAIL),
    TEXT(LANGUAGE_KEY_RECHARGEING),
    TEXT(LANGUAGE_KEY_RECHARGESUCCESS),
    TEXT(LANGUAGE_KEY_RECHARGE_CONGRATULATIONS),
    TEXT(LANGUAGE_KEY_RECHARGE_ONETIMES),
    TEXT(LANGUAGE_KEY_REFRESHTIMES),
    TEXT(LANGUAGE_KEY_RESOURCECHANGE),
    TEXT(LANGUAGE_KEY_RPOPCOMPARE),
    TEXT(LANGUAGE_KEY_SEFLRANGE),
    TEXT(LANGUAGE_KEY_SEND),
    TEXT(LANGUAGE_KEY_SENDER),
    TEXT(LANGUAGE_KEY_SETHERO),
    TEXT(LANGUAGE_KEY_SOUND),
    TEXT(LANGUAGE_KEY_SPACEFETCH),
    TEXT(LANGUAGE_KEY_SPACEGOTO),
    TEXT(LANGUAGE_KEY_STRENGTH_TO_HIGHEST),
    TEXT(LANGUAGE_KEY_SUCCESSRATE),
    TEXT(LANGUAGE_KEY_SURE),
    TEXT(LANGUAGE_KEY_SYSTEMTIPS),
    TEXT(LANGUAGE_KEY_TIGER),
    TEXT(LANGUAGE_KEY_TIMES),
    TEXT(LANGUAGE_KEY_TIP_SLOT),
    TEXT(LANGUAGE_KEY_TOLIMIT),
    TEXT(LANGUAGE_KEY_TORTOISE),
    TEXT(LANGUAGE_KEY_TYPE),
    TEXT(LANGUAGE_KEY_UNLOCK),
    TEXT(LANGUAGE_KEY_VERMILION),
    TEXT(LANGUAGE_MAINCITY_TIPS15),
    TEXT(LANGUAGE_MAINCITY_TIPS16),
    TEXT(LANGUAGE_MULTICOPY_TIPS10),
    TEXT(LANGUAGE_MULTICOPY_TIPS11),
    TEXT(LANGUAGE_MULTICOPY_TIPS12),
    TEXT(LANGUAGE_MULTICOPY_TIPS13),
    TEXT(LANGUAGE_MULTICOPY_TIPS14),
    TEXT(LANGUAGE_MULTICOPY_TIPS15),
    TEXT(LANGUAGE_MULTICOPY_TIPS16),
    TEXT(LANGUAGE_MULTICOPY_TIPS17),
    TEXT(LANGUAGE_MULTICOPY_TIPS4),
    TEXT(LANGUAGE_MULTICOPY_TIPS5),
    TEXT(LANGUAGE_MULTICOPY_TIPS6),
    TEXT(LANGUAGE_MULTICOPY_NOCOPY),
    TEXT(LANGUAGE_OTHER_TXTJIAN),
    TEXT(LANGUAGE_RECHARGED_INGOTS),
    TEXT(LANGUAGE_RECHARGE_POPTITLE),
    TEXT(LANGUAGE_SHOP_TIPS1),
    TEXT(LANGUAGE_SHOP_TIPS10),
    TEXT(LANGUAGE_SHOP_TIPS11),
    TEXT(LANGUAGE_SHOP_TIPS2),
    TEXT(LANGUAGE_SHOP_TIPS3),
    TEXT(LANGUAGE_SHOP_TIPS4),
    TEXT(LANGUAGE_SHOP_TIPS5),
    TEXT(LANGUAGE_SHOP_TIPS6),
    TEXT(LANGUAGE_SHOP_TIPS7),
    TEXT(LANGUAGE_SHOP_TIPS9),
    TEXT(LANGUAGE_SPECAIL_WORD1),
    TEXT(LANGUAGE_TASK_PROGRESS),
    TEXT(LANGUAGE_TIPS_AFTER),
    TEXT(LANGUAGE_TIPS_BATTLE_PAUSEUNABLE),
    TEXT(LANGUAGE_TIPS_DIFFCULTY_IS_ING),
    TEXT(LANGUAGE_TIPS_NO_PASS_THIS_CHAPTER),
    TEXT(LANGUAGE_TIPS_NO_RESETTIMES),
    TEXT(LANGUAGE_TIPS_RULE_EXPLAIN),
    TEXT(LANGUAGE_TIPS_SAODANG1),
    TEXT(LANGUAGE_TIPS_SAODANG2),
    TEXT(LANGUAGE_TIPS_SIGNUPTIMES),
    TEXT(LANGUAGE_TIPS_STONECUT),
    TEXT(LANGUAGE_TIPS_STONECUT1),
    TEXT(LANGUAGE_TIPS_TILI_NOTIMES),
    TEXT(LANGUAGE_TIPS_WEBERROR),
    TEXT(LANGUAGE_TIPS_WORDS1),
    TEXT(LANGUAGE_TIPS_WORDS103),
    TEXT(LANGUAGE_TIPS_WORDS104),
    TEXT(LANGUAGE_TIPS_WORDS11),
    TEXT(LANGUAGE_TIPS_WORDS12),
    TEXT(LANGUAGE_TIPS_WORDS121),
    TEXT(LANGUAGE_TIPS_WORDS14),
    TEXT(LANGUAGE_TIPS_WORDS164),
    TEXT(LANGUAGE_TIPS_WORDS165),
    TEXT(LANGUAGE_TIPS_WORDS166),
    TEXT(LANGUAGE_TIPS_WORDS167),
    TEXT(LANGUAGE_TIPS_WORDS168),
    TEXT(LANGUAGE_TIPS_WORDS169),
    TEXT(LANGUAGE_TIPS_WORDS171),
    TEXT(LANGUAGE_TIPS_WORDS172),
    TEXT(LANGUAGE_TIPS_WORDS174),
    TEXT(LANGUAGE_TIPS_WORDS204),
    TEXT(LANGUAGE_TIPS_WORDS209),
    TEXT(LANGUAGE_TIPS_WORDS211),
    TEXT(LANGUAGE_TIPS_WORDS212),
    TEXT(LANGUAGE_TIPS_WORDS228),
    TEXT(LANGUAGE_TIPS_WORDS229),
    TEXT(LANGUAGE_TIPS_WORDS233),
    TEXT(LANGUAGE_TIPS_WORDS234),
    TEXT(LANGUAGE_TIPS_WORDS237),
    TEXT(LANGUAGE_TIPS_WORDS249),
    TEXT(LANGUAGE_TIPS_WORDS256),
    TEXT(LANGUAGE_TIPS_WORDS257),
    TEXT(LANGUAGE_TIPS_WORDS266),
    TEXT(LANGUAGE_TIPS_WORDS267),
    TEXT(LANGUAGE_TIPS_WORDS268),
    TEXT(LANGUAGE_TIPS_WORDS281),
    TEXT(LANGUAGE_TIPS_WORDS282),
    TEXT(LANGUAGE_TIPS_WORDS283),
    TEXT(LANGUAGE_TIPS_WORDS4),
    TEXT(LANGUAGE_TIPS_WORDS41),
    TEXT(LANGUAGE_TIPS_WORDS61),
    TEXT(LANGUAGE_TIPS_WORDS63),
    TEXT(LANGUAGE_TIPS_YAO),
    TEXT(LANGUAGE_TIP_ADVANCE_COST),
    TEXT(LANGUAGE_TIP_ADVANCE_LEVEL),
    TEXT(LANGUAGE_TIP_BUYCOST),
    TEXT(LANGUAGE_TIP_BUYTIMES),
    TEXT(LANGUAGE_TIP_CHALLENGE_COST),
    TEXT(LANGUAGE_TIP_CHALLENGE_TIMES),
    TEXT(LANGUAGE_TIP_CONFIRM_TOUSE),
    TEXT(LANGUAGE_TIP_CONTINUE_WIN_REWARD),
    TEXT(LANGUAGE_TIP_COST_TJSTONE),
    TEXT(LANGUAGE_TIP_COST_TLSTONE),
    TEXT(LANGUAGE_TIP_EXCHANGE_TIMES),
    TEXT(LANGUAGE_TIP_GET_MONEY),
    TEXT(LANGUAGE_TIP_GOTO_ARTIFACTSHOP),
    TEXT(LANGUAGE_TIP_KILL_NUMBER),
    TEXT(LANGUAGE_TIP_LEVELUP_COST),
    TEXT(LANGUAGE_TIP_LOOKUP_OWN_ARTIFACT),
    TEXT(LANGUAGE_TIP_NONEEQUIP_ARTIFACT),
    TEXT(LANGUAGE_TIP_OWNED_NUMBERS),
    TEXT(LANGUAGE_TIP_OWNED_TJSTONE),
    TEXT(LANGUAGE_TIP_OWNED_TLSTONE),
    TEXT(LANGUAGE_TIP_REFRESH_COST),
    TEXT(LANGUAGE_TIP_REST_ENEMY),
    TEXT(LANGUAGE_TIP_REST_EXCAHNGETIMS),
    TEXT(LANGUAGE_TIP_STRENGTH_COST),
    TEXT(LANGUAGE_TIP_SUCCESS_TO_ADVANCE),
    TEXT(LANGUAGE_TIP_SUCCESS_TO_BUY),
    TEXT(LANGUAGE_TIP_SUCCESS_TO_SEND),
    TEXT(LANGUAGE_TIP_SUCCESS_TO_STRENGTH),
    TEXT(LANGUAGE_TIP_WASH_COST),
    TEXT(LANGUAGE_TIP_YOU_LOSE),
    TEXT(LANGUAGE_TIP_YOU_WIN),
    TEXT(LANGUAGE_TOASTE_CANNOTSEND),
    TEXT(LANGUAGE_ZHENGQI_BTN1),
    TEXT(LANGUAGE_ZHENGQI_BTN11),
    TEXT(LANGUAGE_ZHENGQI_BTN2),
    TEXT(LANGUAGE_ZHENGQI_BTN3),
    TEXT(LANGUAGE_ZHENGQI_BTN4),
    TEXT(LANGUAGE_ZHENGQI_BTN5),
    TEXT(LANGUAGE_ZHENGQI_BTN6),
    TEXT(LANGUAGE_ZHENGQI_BTN7),
    TEXT(LANGUAGE_ZHENGQI_BTN8),
    TEXT(LANGUAGE_ZHENGQI_BTN9),
    TEXT(LANGUAGE_ZHENGQI_NOPLAYER),
    TEXT(LANGUAGE_ZHENGQI_OCCUPY),
};

// Lists with one text stay lists, so LANGUAGE_KEY_ENSURE and LANGUAGE_MULTIPLE_RATE are listed
// with 1 and read through position 1. When a list gains an entry its old count still passes, but
// the new position goes unchecked until the count is raised.
const NamedList kLists[] = {
    LIST(LANGUAGE_TASKNEED, 4),
    LIST(LANGUAGE_ILLUSTRATION_SORT, 3),
    LIST(LANGUAGE_ILLUSTRATION_HEROSCORE, 6),
    LIST(LANGUAGE_ILLUSTRATION_HEROINFO, 2),
    LIST(LANGUAGE_EXCHANGE_TEXT, 14),
    LIST(LANGUAGE_KEY_ENSURE, 1),
    LIST(LANGUAGE_CAMPCHOOSETIP, 2),
    LIST(LANGUAGE_KEY_GUIDE_SCENE_TEXT_20, 4),
    LIST(LANGUAGE_KEY_ACTIVITYTAB, 14),
    LIST(LANGUAGE_ACTIVITY_PRIVILEGEAWARD, 4),
    LIST(LANGUAGE_ACTIVITY_SINGLERECHARGE, 2),
    LIST(LANGUAGE_TOTALRECHARGE_TEXT, 4),
    LIST(LANGUAGE_KEY_PRAYER, 6),
    LIST(LANGUAGE_GUIDE_SELECTHERO, 7),
    LIST(LANGUAGE_MULTIPLE_RATE, 1),
    LIST(LANGUAGE_TIPS_WORDS247, 7),
    LIST(LANGUAGE_DAYNAME, 2),
    LIST(LANGUAGE_TIPS_WORDS100, 1),
    LIST(LANGUAGE_TIPS_WORDS105, 3),
    LIST(LANGUAGE_TIPS_WORDS112, 1),
    LIST(LANGUAGE_EQUIP_TEXT, 20),
    LIST(LANGUAGE_WARS, 4),
    LIST(LANGUAGE_MULTICOPY_DIFFICULTY, 4),
    LIST(LANGUAGE_MULTICOPY_SPEEKWORDS, 1),
    LIST(LANGUAGE_GAME_DIRECTION, 14),
    LIST(LANGUAGE_KEY_HEROMERIDIANVEIN, 1),
    LIST(LANGUAGE_TABLE_WORDDATA, 12),
    LIST(LANGUAGE_TABLE_RESOURCENAME, 21),
};

// Uses EXPECT, which carries on after a failure, so one run reports each empty text by name and
// not just the first one.
TEST(LanguageZh, EveryTextExistsAndIsNotEmpty) {
  for (const auto& t : kTexts) EXPECT_FALSE(t.text.empty()) << t.name;
}

// Checks the length before the content. A list that is too short ends the whole test, so lists
// further down the table are not looked at until the short one is mended.
TEST(LanguageZh, EveryListPositionExists) {
  for (const auto& l : kLists) {
    // Compares with "at least", since a list may hold more texts than its row asks for. The
    // position loop below then stays within the list.
    ASSERT_GE(l.list.size(), l.positions) << l.name;
    // Runs from 1 up to and including the count. For LANGUAGE_TASKNEED that is [1] to [4];
    // starting at 0 would fail at once, because position 0 yields an empty text.
    for (std::size_t pos = 1; pos <= l.positions; ++pos)
      EXPECT_FALSE(l.list[pos].empty()) << l.name << " " << pos;
  }
}
// The expected side is written out as literals and does not use TEXT, since TEXT would take the
// constant as its own expectation and the comparison could not fail. Matching is byte for byte:
// the space inside "跳 过", the line breaks in the rule text and the choice between "!" and "！" all
// count. A deliberate change of wording has to be made both here and in the language module.
const NamedText kVerbatim[] = {
    {"LANGUAGE_KEY_ERROR_NETWORK", "网络请求超时，请稍后重试"},
    {"LANGUAGE_KEY_LOADINGWAIT", "正在加载资源，请稍后"},
    {"LANGUAGE_KEY_TYPE", "类型"},
    {"LANGUAGE_KEY_EXPVALUE", "经验值"},
    {"LANGUAGE_KEY_FUNCTIONOPEN", "功能开启"},
    {"LANGUAGE_KEY_UNLOCK", "未解锁"},
    {"LANGUAGE_KEY_DEFENDING", "防守中"},
    {"LANGUAGE_TIP_YOU_WIN", "你赢了"},
    {"LANGUAGE_TIP_YOU_LOSE", "你输了"},
    {"LANGUAGE_TIP_CONFIRM_TOUSE", "确认使用"},
    {"LANGUAGE_KEY_GUIDE_SCENE_TEXT_28", "跳 过"},
    {"LANGUAGE_TIPS_SAODANG1", "通过扫荡三星关卡可快速获得经验"},
    {"LANGUAGE_TIPS_SAODANG2", "是否前往扫荡?"},
    {"LANGUAGE_TIPS_DIFFCULTY_IS_ING", "噩梦副本正在进入，请稍候..."},
    {"LANGUAGE_KEY_TIP_SLOT", "活动期间，每天登录后可摇一次数字，摇完所有数字后，次日可获得奖励。"},
    {"LANGUAGE_ACTIVITIES_FIRSTRECHARGERULES",
     "首次充值任意钻石即可获得丰厚大礼！首次充值获得2倍钻石！"},
    {"LANGUAGE_ACTIVITIES_VIPDAILYREWARDRULES", "VIP每天可以领取1次奖励，该奖励每天凌晨5点重置"},
    {"LANGUAGE_TIPS_RULE_EXPLAIN",
     "规则说明:\nVIP每天可以领取1次奖励,该奖\n励每天凌晨9点开始重置。"},
    {"LANGUAGE_KEY_ENTER_ACCOUNT", "帐号(6~20位英文、数字)"},
    {"LANGUAGE_KEY_ENTER_PWD", "密码(6~18位英文、数字)"},
    {"LANGUAGE_KEY_NEED_RECONNECT_SOKCET", "网络连接中断，是否继续连接"},
    {"LANGUAGE_KEY_RECHARGEING", "订单正在处理中，请稍后..."},
    {"LANGUAGE_KEY_RECHARGE_CONGRATULATIONS", "恭喜您，充值到账！"},
    {"LANGUAGE_TIPS_NO_RESETTIMES", "今日重置次数已经用完!"},
};

// Joins the two tables by name: kTexts gives the actual text, kVerbatim the wanted one. The seven
// texts at the end are compared without a lookup.
TEST(LanguageZh, FixedTextsAreWordForWord) {
  // Keys are views, which compare by characters and not by address. The name made by #n and the
  // name typed in kVerbatim are separate literals, yet they meet in the map when they are spelled
  // alike.
  std::map<std::string_view, std::string_view> byName;
  for (const auto& t : kTexts) byName[t.name] = t.text;
  for (const auto& want : kVerbatim) {
    // Has to come before the lookup by brackets, because operator[] on a missing key inserts an
    // empty view. A name left out of kTexts would then look like a wrong text instead of a missing
    // row.
    ASSERT_TRUE(byName.count(want.name)) << want.name;
    EXPECT_EQ(byName[want.name], want.text) << want.name;
  }
  // These names do not translate their texts: LANGUAGE_KEY_COIN has to read 钻石 and
  // LANGUAGE_KEY_DRAGON 战斗. Go by the pairs here, not by the identifier, when choosing one for a
  // screen.
  const std::pair<std::string_view, std::string_view> multi[] = {
      {LANGUAGE_KEY_GOLD, "金币"},    {LANGUAGE_KEY_JADE, "勾玉"},
      {LANGUAGE_KEY_COIN, "钻石"},    {LANGUAGE_KEY_DRAGON, "战斗"},
      {LANGUAGE_KEY_TIGER, "刺杀"},   {LANGUAGE_KEY_VERMILION, "智慧"},
      {LANGUAGE_KEY_TORTOISE, "守护"}};
  // A failure shows both texts but no constant name; the wanted text tells which pair it was.
  for (const auto& [got, want] : multi) EXPECT_EQ(got, want);
}

// Pins both the length and the wording of six lists, where EveryListPositionExists accepts any
// text that is not empty.
TEST(LanguageZh, FixedListsAreWordForWord) {
  // Local to this test because it carries the wanted texts as well. The vector counts from 0 while
  // the list counts from 1, which the comparison loop has to bridge.
  struct Row {
    const char* name;
    const LangList& list;
    std::vector<std::string_view> want;
  };
  const Row rows[] = {
      {"TASKNEED",
       LANGUAGE_TASKNEED,
       {"上阵英雄总星数达到", "上阵英雄总等级达到", "上阵英雄总阶数达到", "上阵英雄中有"}},
      {"ILLUSTRATION_SORT", LANGUAGE_ILLUSTRATION_SORT, {"按站位排序", "按属性排序", "按能力排序"}},
      {"ILLUSTRATION_HEROSCORE",
       LANGUAGE_ILLUSTRATION_HEROSCORE,
       {"生命评分:", "外功评分:", "外防评分:", "内功评分:", "内防评分:", "辅助评分:"}},
      {"ILLUSTRATION_HEROINFO", LANGUAGE_ILLUSTRATION_HEROINFO, {"英雄特点", "英雄技能"}},
      {"EXCHANGE_TEXT",
       LANGUAGE_EXCHANGE_TEXT,
       {"请选择要兑换的装备", "天晶石兑换", "累计天晶石数量可兑换装备", "请选择要兑换的英雄",
        "拥有灵石碎片:", "灵石兑换", "消耗灵石碎片:", "英雄或灵石", "V12十连抽必定获得稀有英雄",
        "稀有道具", "装备碎片", ",有概率获得", "整件装备", "更多道具"}},
      {"KEY_ENSURE", LANGUAGE_KEY_ENSURE, {"确认出售"}},
  };
  for (const auto& row : rows) {
    // Requires the exact length, so an added entry fails here even though the lower bound in
    // kLists lets it through. It also stops the loop from comparing positions that one side lacks.
    ASSERT_EQ(row.list.size(), row.want.size()) << row.name;
    // Shifts by one between the two countings. For LANGUAGE_TASKNEED, i runs from 0 to 3 and reads
    // positions 1 to 4, so want[0], "上阵英雄总星数达到", is held against [1]. The failure message prints
    // the list position, not i.
    for (std::size_t i = 0; i < row.want.size(); ++i)
      EXPECT_EQ(row.list[i + 1], row.want[i]) << row.name << " " << i + 1;
  }
}

// Fixes what the list does at both edges: it answers with an empty text, so a caller with a
// position that is off by one shows nothing and does not read beyond the entries.
TEST(LanguageZh, APositionOutsideAListGivesNoText) {
  // Counting starts at 1, so 0 lies before the first entry. This is the index that code used to
  // C++ arrays would try first.
  EXPECT_EQ(LANGUAGE_TASKNEED[0], "");
  // The list has four entries, as FixedListsAreWordForWord requires, which makes 5 the first
  // position past the end.
  EXPECT_EQ(LANGUAGE_TASKNEED[5], "");
}

// Writes through set and reads back through the brackets, showing that both count positions the
// same way and that the neighbouring entry keeps its text.
TEST(LanguageZh, ShowcaseMayReplaceOneDirectionEntry) {
  // Kept as a std::string of its own, so the saved text does not depend on the storage of the
  // entry that set is about to replace.
  const std::string before = LANGUAGE_GAME_DIRECTION[14];
  LANGUAGE_GAME_DIRECTION.set(14, "x");
  EXPECT_EQ(LANGUAGE_GAME_DIRECTION[14], "x");
  EXPECT_FALSE(LANGUAGE_GAME_DIRECTION[13].empty());
  // The list is shared by the whole process, so the old text has to go back or later tests would
  // read "x" at position 14. The checks above are EXPECT, not ASSERT, so that a failing one still
  // reaches this line.
  LANGUAGE_GAME_DIRECTION.set(14, before);
}

// Covers the texts that are reached as named members of an object and not by constant or position.
// A member that is renamed or removed stops the build; one that is left empty fails at run time.
TEST(LanguageZh, KeyedTableMembersAreNotEmpty) {
  // Short references keep the array below readable; they copy nothing.
  const auto& b = LANGUAGE_BTN_KEY;
  const auto& h = LANGUAGE_KEY_HERO_TEXT;
  const auto& a = LANGUAGE_KEY_ACTIVITIES;
  const auto& l = LANGUAGE_KEY_LUCKYTURN;
  const std::string_view members[] = {b.getReward,
                                      b.noAchieve,
                                      b.rewarded,
                                      b.getTheRewards,
                                      b.sure,
                                      b.buy,
                                      b.shuaxin,
                                      b.duihuan,
                                      b.chouyici,
                                      b.choushici,
                                      b.zaichouyici,
                                      b.zaichoushici,
                                      b.bencimianfei,
                                      b.oneKeyStrength,
                                      b.oneKeyEquip,
                                      b.sureStarup,
                                      b.sureReHandling,
                                      b.wozhidaole,
                                      LANGUAGE_ADJ.free,
                                      LANGUAGE_ADJ.mustGet,
                                      LANGUAGE_ADJ.mustGet10,
                                      LANGUAGE_VERBS.cost1,
                                      LANGUAGE_VERBS.kill,
                                      LANGUAGE_VERBS.get,
                                      LANGUAGE_VERBS.canGet,
                                      LANGUAGE_VERBS.canGet1,
                                      LANGUAGE_VERBS.owned,
                                      LANGUAGE_NAMES.TLStone,
                                      LANGUAGE_NAMES.TJStone,
                                      LANGUAGE_UNKNOWN.ji,
                                      LANGUAGE_UNKNOWN.a,
                                      h.LevelTitleTextJq,
                                      h.heroPropertyTitleTextJq,
                                      h.starupCostTextJq,
                                      h.evolutionCostTextJq,
                                      h.starupCostFeicuiTitleTextJq,
                                      h.JinhuaTitleTextJq,
                                      h.starupTopPromptTextJq,
                                      h.starupTopPromptTextJq1,
                                      h.starupTopJHTextJq,
                                      h.noEquipmentsTextJq,
                                      h.noCanStrengthTextJq,
                                      h.noCanEquipItemsTextJq,
                                      h.noCanEquipTextJq,
                                      h.oneKeyStrengthPopTextJq,
                                      h.openResetBtnLimitToastJq,
                                      h.itemHeroTypeTextJq,
                                      h.chapterGoTextJq,
                                      a.levelRewardNoneTextJq,
                                      a.totalRewardTextJq,
                                      a.endTurnCardSecondTextJq,
                                      a.turnCardGetRewardTextJq,
                                      a.turnCardTimesOverTextJq,
                                      a.nextTurnTimeTextJq,
                                      a.totalTurnCardRewardTextJq,
                                      l.level,
                                      l.myLucky,
                                      l.starChance,
                                      l.getStarToast,
                                      LANGUAGE_ACTIVITIES_RULE.rule,
                                      LANGUAGE_ACTIVITIES_RULE.content};
  // The index is the only clue a failure gives, counted from 0 in the order of the array. The
  // members of b fill 0 to 17, for instance, so a reported 18 means LANGUAGE_ADJ.free. Inserting a
  // member shifts the numbers behind it.
  for (std::size_t i = 0; i < std::size(members); ++i) EXPECT_FALSE(members[i].empty()) << i;
  // This member and l.desc hold several texts, so they cannot stand in the array of views. Their
  // exact length is checked here, not their wording.
  EXPECT_EQ(a.loginTaskDescTextJq.size(), 4u);
  EXPECT_EQ(l.desc.size(), 2u);
}

// Feeds sample numbers to texts that serve as printf patterns. The arguments are plain ints, so
// the conversions in those texts have to accept ints, in this number and order.
TEST(LanguageZh, PatternsTakeTheirNumbers) {
  char buf[128];
  // snprintf needs a terminated string, which a string_view does not promise, so the text is
  // copied first. The temporary lives until the call has returned. The size argument limits the
  // output to the buffer, terminator included.
  std::snprintf(buf, sizeof buf, std::string(LANGUAGE_MAINCITY_TIPS16).c_str(), 1, 20, 2, 5);
  // No percent sign may be left in the result. A pattern with a literal "%%" would print one and
  // fail, so this text must consist of conversions and ordinary characters.
  EXPECT_EQ(std::string(buf).find('%'), std::string::npos);
  std::snprintf(buf, sizeof buf, std::string(LANGUAGE_TIPS_WORDS281).c_str(), 10);
  // Looks for the number itself, so a text that lost its conversion, and would therefore ignore
  // the argument, is caught.
  EXPECT_NE(std::string(buf).find("10"), std::string::npos);
}

TEST(LanguageZh, OpeningHeroIntroductionsCarryTheirMarkup) {
  // Calling rfind with start 0 can match at position 0 alone, which makes it a test for a prefix.
  // Markup that comes later in the text, or after a leading space, gives npos and fails.
  for (auto text : {LANGUAGE_KEY_GUIDE_SCENE_TEXT_12, LANGUAGE_KEY_GUIDE_SCENE_TEXT_13,
                    LANGUAGE_KEY_GUIDE_SCENE_TEXT_14, LANGUAGE_KEY_GUIDE_SCENE_TEXT_15})
    EXPECT_EQ(text.rfind("[size=30][color=ff00ff00]", 0), 0u) << text;
}

}  // namespace

namespace {

// Screens add the punctuation at the joint, so these end in none of their own.
TEST(LanguageZh, TextsCallersFrameEndWithoutPunctuation) {
  // A text belongs in this array when a caller puts its own mark behind it. With a colon in the
  // text as well, the screen would show two. Remove a text from here only together with the
  // punctuation its callers add.
  const std::string_view framed[] = {LANGUAGE_KEY_TYPE,
                                     LANGUAGE_KEY_EXPVALUE,
                                     LANGUAGE_KEY_HERO_TEXT.LevelTitleTextJq,
                                     LANGUAGE_KEY_LUCKYTURN.myLucky,
                                     LANGUAGE_NAMES.TLStone,
                                     LANGUAGE_NAMES.TJStone,
                                     LANGUAGE_TASK_PROGRESS,
                                     LANGUAGE_TIPS_WORDS282,
                                     LANGUAGE_VERBS.cost1,
                                     LANGUAGE_VERBS.owned,
                                     LANGUAGE_KEY_SYSTEMTIPS,
                                     LANGUAGE_ACTIVITIES_RULE.rule,
                                     LANGUAGE_KEY_BUYCONSUME,
                                     LANGUAGE_RECHARGED_INGOTS,
                                     LANGUAGE_TOTALRECHARGE_TEXT[1],
                                     LANGUAGE_KEY_SEFLRANGE,
                                     LANGUAGE_VERBS.kill,
                                     LANGUAGE_KEY_ACTIVITIES.totalRewardTextJq,
                                     LANGUAGE_KEY_ACTIVITIES.totalTurnCardRewardTextJq,
                                     LANGUAGE_KEY_ACTIVITIES.nextTurnTimeTextJq,
                                     LANGUAGE_KEY_LUCKYTURN.level,
                                     LANGUAGE_KEY_LOADINGWAIT,
                                     LANGUAGE_SHOP_TIPS4,
                                     LANGUAGE_SHOP_TIPS5,
                                     LANGUAGE_SHOP_TIPS6,
                                     LANGUAGE_SHOP_TIPS7,
                                     LANGUAGE_SHOP_TIPS9,
                                     LANGUAGE_SHOP_TIPS10,
                                     LANGUAGE_SHOP_TIPS11,
                                     LANGUAGE_KEY_ONLY_COST,
                                     LANGUAGE_TIPS_AFTER,
                                     LANGUAGE_TIPS_YAO,
                                     LANGUAGE_VERBS.get,
                                     LANGUAGE_VERBS.canGet,
                                     LANGUAGE_MULTICOPY_TIPS11,
                                     LANGUAGE_TIPS_WORDS283,
                                     LANGUAGE_TIPS_WORDS63,
                                     LANGUAGE_UNKNOWN.a};
  // Holds the ASCII and the full-width forms, since they are different bytes and neither matches
  // the other. The entries are strings and not single chars because a full-width mark takes three
  // bytes in UTF-8.
  const std::string_view marks[] = {":", "：", ",", "，", "。", ".", " ", "!", "！"};
  for (auto text : framed) {
    // An empty text ends with none of the marks and would slip through the loop below, so it is
    // ruled out first.
    ASSERT_FALSE(text.empty());
    for (auto mark : marks) EXPECT_FALSE(text.ends_with(mark)) << text;
  }
  // Checks the whole list, from 1 to its size inclusive, so an entry added later falls under the
  // same rule without a change here.
  for (std::size_t i = 1; i <= LANGUAGE_TASKNEED.size(); ++i)
    for (auto mark : marks) EXPECT_FALSE(std::string_view(LANGUAGE_TASKNEED[i]).ends_with(mark));
}

}  // namespace
