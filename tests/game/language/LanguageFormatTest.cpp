// The UI format functions: the rule-bearing ones by family with their boundary values, and every
// plain join checked for writing each argument, in its shortest decimal form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "src/gui/vx/VXLabel.h"
#include "src/language/LanguageFormat.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/resource/Resource.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NodeQuery.h"

using engine::json::Value;

namespace {

// The text a format function produced beside the text it should produce. The function has already
// run by the time the table is built.
struct Case {
  std::string got;
  std::string want;
};

// Uses EXPECT rather than ASSERT, so one wrong text does not hide the others. The index in the
// message counts from 0 within the table passed in, so inserting a row shifts the numbers of the
// rows after it.
void expectCases(const std::vector<Case>& cases) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
  }
}

// Covers how an argument becomes text. LangArg wraps numbers, texts and JSON values alike, so the
// same format function accepts 20, 20.0 and "20". Functions that calculate with the argument read
// it as a number first, while plain joins write it as it stands.
TEST(LanguageFormat, NumbersInTheirShortestForm) {
  // The million form starts at exactly 1000000 and rounds to one decimal: 2345678 gives 2.3 and
  // 2350000 gives 2.4, while 999999 stays whole. A text that is no number counts as 0 where a
  // number is needed, so "abc" costs 0, but it stays untouched in a plain join, which keeps "007"
  // with its zeros. A null value joins as nothing, yet reads 0 in the seconds text. The month
  // title knows its month names only within the year, so 13 leaves the name out.
  expectCases({
      {LangArg(12.0).text(), "12"},
      {LangArg(12.5).text(), "12.5"},
      {LangArg(0.1 + 0.2).text(), "0.3"},  // 14 significant digits at most
      {LangArg(-3).text(), "-3"},
      {LangArg(Value(2301.0)).text(), "2301"},
      {LangArg(Value("007")).text(), "007"},  // a text is joined as it is
      {LangArg(Value()).text(), ""},
      {LANGUAGE_KEY_NUM_MILLION(999999), "999999"},
      {LANGUAGE_KEY_NUM_MILLION(1000000), "1.0百万"},
      {LANGUAGE_KEY_NUM_MILLION(2345678), "2.3百万"},
      {LANGUAGE_KEY_NUM_MILLION(2350000), "2.4百万"},
      {LANGUAGE_KEY_NUM_MILLION("x"), "0"},
      {LANGUAGE_KEY_NUM_MILLION("1500000"), "1.5百万"},
      {LANGUAGE_KEY_WORLDBOSS_TODAYATK(3000000), "今日累计伤害:3.0百万"},
      {LANGUAGE_KEY_WORLDBOSS_TODAYATK(12), "今日累计伤害:12"},
      {LANGUAGE_KEY_WORLDBOSS_FUHUO("abc"), "是否花费0钻石，立即复活！"},
      {LANGUAGE_KEY_WORLDBOSS_FUHUO("20"), "是否花费20钻石，立即复活！"},
      {LANGUAGE_KEY_WORLDBOSS_TIME(Value()), "0秒"},
      {LANGUAGE_KEY_WORLDBOSS_TIME(30.0), "30秒"},
      {LANGUAGE_KEY_CHECKIN_COST(20.0), "补签需要花费20钻石，是否现在补签？"},
      {LANGUAGE_KEY_COIN_X(50), "50钻石"},
      {LANGUAGE_KEY_GETMONTH(12, 31), "12月31"},
      {LANGUAGE_PRAYER_DAYS(1, 2, 3, 4), "活动时间：1月2日~3月4日"},
      {LANGUAGE_TOTALRECHARGE_DAYS(1, 2, 3, 4), "1月2日 ~ 3月4日"},
      {LANGUAGE_KEY_TITLE_MONTH_REWARD("3"), "三月份签到奖励"},
      {LANGUAGE_KEY_TITLE_MONTH_REWARD(13), "月份签到奖励"},
      {LANGUAGE_FORMAT_LEVELREWARD(30), "等级达到 30 级"},
      {LANGUAGE_KEY_CHALLENGE_REPORT("甲", "乙", "胜利"), "甲 挑战 乙，胜利。\t"},
      {LANGUAGE_MAIL_FORMAT1("你好"), "对你说:\"你好"},
      {LANGUAGE_MAIL_FORMAT2("你好"), "你说:\"你好"},
      {LANGUAGE_KEY_BOXTIPS1(50, 120, "x"),
       "体力\n进入副本需要消耗\n当前拥有体力：50\n当前体力上限：120\n上限每升10级增加5点\nx"},
      {LANGUAGE_CONGRATULATIONS_ITEM_POINTS("金币", 2, 10), "恭喜你获得金币x2，积分+10"},
      {LANGUAGE_CONGRATULATIONS_ITEM("金币", 2), "恭喜你获得金币x2个"},
      {LANGUAGE_KEY_NEXT_STAGE(20), "下一章  20级开启"},
      {LANGUAGE_KEY_ADVANCE_TOUNLOCK(3), "进价到3级解锁"},
      {LANGUAGE_KEY_TITLENAME_internalLevelTitleTextJq(5), "潜能点数: 5"},
      {LANGUAGE_FORMAT_TIPS0(10, "二"), "等级达到10级开启第二章"},
      {LANGUAGE_KEY_BATTLE_SPEEDX2TIP(), "1级即可享受2倍速战斗！"},
      {LANGUAGE_AUTOBATTLETIP_LIMIT(), "10级可开启自动战斗"},
  });
}

// The formats differ in their largest unit, their padding and whether zero units are shown, so one
// expected text cannot stand in for another.
TEST(LanguageFormat, TimesAndCountdowns) {
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, written 1:2:5 without padding. The carnival
  // time does not turn hours into days, so 90000 gives 25 hours; its day form switches at 86400,
  // where days appear and seconds disappear. The activity time leaves out leading units that are
  // zero but keeps the ones after the first it writes: 59 is seconds alone, 3600 still shows 0
  // minutes and 0 seconds, and 86430 shows 1 day, 0 hours, 0 minutes and 30 seconds. A fraction of
  // a second is dropped, so 61.9 reads 1 minute 1 second.
  expectCases({
      {LANGUAGE_KEY_CARNIVALTIME(3725), "活动剩余时间:1:2:5"},
      {LANGUAGE_KEY_CARNIVALTIME(90000), "活动剩余时间:25:0:0"},
      {LANGUAGE_KEY_CARNIVALTIME("x"), "活动剩余时间:0:0:0"},
      {LANGUAGE_KEY_CARNIVALTIME_DAY(86399), "23时59分59秒"},
      {LANGUAGE_KEY_CARNIVALTIME_DAY(86400), "1天0时0分"},
      {LANGUAGE_KEY_CARNIVALTIME_DAY(0), "0时0分0秒"},
      {LANGUAGE_ACTIVITY_LEFTTIME(59), "活动剩余时间:59秒"},
      {LANGUAGE_ACTIVITY_LEFTTIME(3600), "活动剩余时间:1小时0分钟0秒"},
      {LANGUAGE_ACTIVITY_LEFTTIME(0), "活动剩余时间:0秒"},
      {LANGUAGE_ACTIVITY_LEFTTIME(86430), "活动剩余时间:1天0小时0分钟30秒"},
      {LANGUAGE_ACTIVITY_LEFTTIME(61.9), "活动剩余时间:1分钟1秒"},
      {LANGUAGE_KEY_GETTIME({1, 0, 5, 9}), "1天0小时5分钟9秒"},
      {LANGUAGE_KEY_PRAYERTIMER(3723),
       "[b]在线02:03后获得[size=22][color=fffced00]1[/color][/size]许愿点[/b]"},
      {LANGUAGE_CHAT_TIME8(5), "5分钟前"},
      {LANGUAGE_CHAT_TIME9(5), "5小时前"},
      {LANGUAGE_CHAT_TIME10(5), "5天前"},
      {LANGUAGE_CHAT_TIME11(5), "5周前"},
      {LANGUAGE_CHAT_TIME12(5), "5个月前"},
      {LANGUAGE_CHAT_TIME13(7), "超过7天"},
      {LANGUAGE_TIME_FORMAT2(2, 3), "2天3小时前"},
      {LANGUAGE_TIME_FORMAT4(15, 99), "15分钟前"},
      {LANGUAGE_TIME_FORMAT5("a", 1, 2), "a(1-2)"},
      {LANGUAGE_KEY_BOXTIPSEXTRA1(0, 5, 9), "恢复下一点体力还剩：\n0:5:9"},
      {LANGUAGE_KEY_TIME_END("01:00"), "01:00后"},
  });
}

// These functions choose a word by a code or a threshold. The tables try values on both sides of a
// limit, codes without an entry, and codes given as text, since the same code may come as "4" or
// as 4.
TEST(LanguageFormat, GradesQualitiesAndCodes) {
  // The success grades include their lower bound: 29.9 is still the lowest grade, 30 is already
  // the next, and the others start at 50, 70 and 90. Unknown codes mostly give an empty text, but
  // quality 6 falls back to the word for quality 0. The rank text picks its form by the first
  // argument: 1 for below a rank, 2 for a single rank, 3 for a range. A rank range without its end
  // becomes a single rank. The name line assumes level 1 when none is given, omits a camp that is
  // absent, and shows the name alone for a multiplayer invitation.
  expectCases({
      {LANGUAGE_EQUIP_SUCCESS(29.9), "低"},
      {LANGUAGE_EQUIP_SUCCESS(30), "较低"},
      {LANGUAGE_EQUIP_SUCCESS(50), "一般"},
      {LANGUAGE_EQUIP_SUCCESS(70), "高"},
      {LANGUAGE_EQUIP_SUCCESS(90), "极高"},
      {LANGUAGE_EQUIP_SUCCESS(Value()), "低"},
      {LANGUAGE_QUALITY(0), "一般"},
      {LANGUAGE_QUALITY(5), "至尊"},
      {LANGUAGE_QUALITY(6), "一般"},
      {LANGUAGE_QUALITY("4"), "极品"},
      {LANGUAGE_KEY_GET_DUANWEI("7"), "振金组"},
      {LANGUAGE_KEY_GET_DUANWEI(8), ""},
      {LANGUAGE_KEY_TASKTYPE(2), "主线"},
      {LANGUAGE_KEY_LEVEL_ESCORTTASK(3), "特级运镖任务"},
      {LANGUAGE_KEY_LEVEL_ESCORTTASK(4), ""},
      {LANGUAGE_TIPS_skillUnlockDescTextJq("2"), "进阶到+3后解锁"},
      {LANGUAGE_TIPS_skillUnlockDescTextJq(0), ""},
      {LANGUAGE_EXCHANGEMORE_EXCHANGE(2), "次勾玉手"},
      {LANGUAGE_EXCHANGEMORE_EXCHANGE(3), ""},
      {LANGUAGE_RANKLIST_TITLE(4), "闯关排行榜奖励预览"},
      {LANGUAGE_RANKLIST_TITLE(5), ""},
      {LANGUAGE_SOURCELACK_TITLENAME(5), "强化石不足,你可以通过以下途径获得"},
      {LANGUAGE_SOURCELACK_TITLENAME(2), ",你可以通过以下途径获得"},
      {LANGUAGE_SOURCELACK_TITLENAME(6), ",你可以通过以下途径获得"},
      {LANGUAGE_KEY_RANKTEXT(1, 10, 0), "10名以后"},
      {LANGUAGE_KEY_RANKTEXT(2, 3, 0), "第3名"},
      {LANGUAGE_KEY_RANKTEXT(3, 4, 10), "第4-10名"},
      {LANGUAGE_KEY_RANKTEXT(4, 4, 10), ""},
      {LANGUAGE_GET_RANK(4, 10), "第4-10名"},
      {LANGUAGE_GET_RANK(4, LangArg()), "第4名"},
      {LANGUAGE_ILLUSTRATION_SORTTYPE(1, 3), "后排英雄"},
      {LANGUAGE_ILLUSTRATION_SORTTYPE(2, 1), "力量英雄"},
      {LANGUAGE_ILLUSTRATION_SORTTYPE(3, 5), "普通绿色英雄"},
      {LANGUAGE_ILLUSTRATION_SORTTYPE(3, 6), ""},
      {LANGUAGE_KEY_GONGXIFACAI(6), "“恭喜发财”"},
      {LANGUAGE_KEY_GONGXIFACAI("x"), "“新年快乐”"},
      {LANGUAGE_KEY_GONGXIFACAI(19), "“心想事成”"},
      {LANGUAGE_KEY_GONGXIFACAI(20), ""},
      {LANGUAGE_KEY_ATTRIBUTESNAME(200), "生命加成"},
      {LANGUAGE_KEY_ATTRIBUTESNAME("314"), "怒气减免"},
      {LANGUAGE_KEY_ATTRIBUTESNAME(400), "等级"},
      {LANGUAGE_KEY_ATTRIBUTESNAME(205), ""},
      {LANGUAGE_KEY_DETAILINFONAME(303), "倍率加成"},
      {LANGUAGE_KEY_SIMPLE_ATTRIBUTESNAME(305), "伤减"},
      {LANGUAGE_KEY_SIMPLE_ATTRIBUTESNAME(316), "怒气回复"},
      {LANGUAGE_KEY_DETAILINTRODUCE(999), ""},
      {LANGUAGE_COSTNUMTITLE(4), "灵石数量:"},
      {LANGUAGE_COSTNUMTITLE(3), "钻石数量:"},
      {LANGUAGE_COSTNUMTITLE(LangArg()), "经验数量:"},
      {LANGUAGE_BIBLE_ACTION(1, 1), "是否消耗以下材料激活生命奥义"},
      {LANGUAGE_BIBLE_ACTION(5, 2), "是否消耗以下材料升级内防奥义"},
      {LANGUAGE_BIBLE_ACTION(6, 1), ""},
      {LANGUAGE_BIBLE_ATTR(1, 2, 100), "激活后全英雄外攻 + 100"},
      {LANGUAGE_BIBLE_ATTR(2, 3, 100), "当前全英雄外防 + 100"},
      {LANGUAGE_BIBLE_ATTR(3, 4, 12.5),
       "[color=ffffdca4][size=18]下级全英雄内攻[/size][/color][color=ff679312][size=20] + "
       "12.5[/size][/color]"},
      {LANGUAGE_BIBLE_ATTR(4, 1, 1), ""},
      {LANGUAGE_BIBLE_CURR(5, 30), "内防+30"},
      {LANGUAGE_MERIDIAN_EXCHANGELIMIT(2), "潜能二重未激活，无法查看"},
      {LANGUAGE_MERIDIAN_EXCHANGELIMIT("x"), "潜能一重未激活，无法查看"},
      {LANGUAGE_MERIDIAN_ACTIVITYLIMIT(9), "潜能未升到满级，无法激活"},
      {LANGUAGE_ESCORT_TASKNEED(2, 30), "上阵英雄总等级达到30"},
      {LANGUAGE_KEY_WORLDBOSS_RANKLIST_SHOWNAME(1, "阿明"), "天罡盟 阿明"},
      {LANGUAGE_KEY_WORLDBOSS_RANKLIST_SHOWNAME("2", "阿明"), "地煞宗 阿明"},
      {LANGUAGE_KEY_INTRACATION_TYPE3(true), "和您切磋了一下，你赢了"},
      {LANGUAGE_KEY_INTRACATION_TYPE3(false), "和您切磋了一下，你输了"},
      {LANGUAGE_KEY_INTRACATION_TYPE4(true), "打劫了您，抢走了10%的货物！"},
      {LANGUAGE_KEY_INTRACATION_TYPE4(false), "打劫了您，但是被你击退了！"},
      {LANGUAGE_KEY_INTRACATION_NAMETIP(
           Value{{"charName", "阿明"}, {"level", "12"}, {"campId", 2}, {"sMsgType", 1}}),
       "阿明  12级地煞宗"},
      {LANGUAGE_KEY_INTRACATION_NAMETIP(Value{{"charName", "阿明"}}), "阿明  1级"},
      {LANGUAGE_KEY_INTRACATION_NAMETIP(
           Value{{"charName", "阿明"},
                 {"level", 12},
                 {"sMsgType", static_cast<int>(FriendMsgType::MULTIPLE_INVITE)}}),
       "阿明"},
  });
  // Ties the texts to the shared list of attribute codes: a code added there without a description
  // and a short name fails here. The value is printed because the loop gives no other hint of
  // which code is missing.
  for (int code : vx::resource.AttributesNum) {
    EXPECT_FALSE(LANGUAGE_KEY_DETAILINTRODUCE(code).empty()) << code;
    EXPECT_FALSE(LANGUAGE_KEY_SIMPLE_ATTRIBUTESNAME(code).empty()) << code;
  }
}

// Besides plain wording, these texts hold two rules that are easy to break: which amounts are
// divided by ten, and how an absent VIP level differs from level 0.
TEST(LanguageFormat, VipRechargeAndActivityTexts) {
  // Recharge totals are divided by ten before they are shown, so 125 becomes 12.5 yuan and 1000
  // becomes 100. In the daily titles only kind 12 does this; kind 13 writes its 500 unchanged.
  // Kind 17 takes two numbers in one text, split at the hash sign: "3#5" means 3 pieces at rank 5.
  // Kind 11 has no title and gives an empty text. A VIP level of 0, as number or text, says that
  // the player is no VIP, while an absent level is read as VIP1.
  expectCases({
      {LANGUAGE_ACTIVITIES_VIPDAILYREWARDTEXT(0), "您还不是VIP，无法领取奖励"},
      {LANGUAGE_ACTIVITIES_VIPDAILYREWARDTEXT("0"), "您还不是VIP，无法领取奖励"},
      {LANGUAGE_ACTIVITIES_VIPDAILYREWARDTEXT(LangArg()), "您当前可以领取VIP1的奖励"},
      {LANGUAGE_ACTIVITIES_VIPDAILYREWARDTEXT(7), "您当前可以领取VIP7的奖励"},
      {LANGUAGE_TOTALRECHARGE_MONEY(125), "活动期间累计充值12.5元"},
      {LANGUAGE_TOTALRECHARGE_MONEY(1000), "活动期间累计充值100元"},
      {LANGUAGE_TOTALRECHARGE_FINISH(2, 5), "已领取充值奖励：2/5"},
      {LANGUAGE_DAILYRECHARGE_DAYS(3), "已连续充值:3天"},
      {LANGUAGE_DAILYRECHARGE_DAYS2(3), "连续充值3天"},
      {LANGUAGE_ACTIVITY_SINGLERECHARGE_PRICE(30), "30元"},
      {LANGUAGE_ACTIVITY_SINGLERECHARGE_TIP(98, 30),
       "单次充值98元或98以上可领取全部奖励，单次充值30元可领取前两种奖励"},
      {LANGUAGE_ACTIVITY_PRIVILEGE_LIMIT(3), "VIP3可购买"},
      {LANGUAGE_KEY_VIP_REWARD(15), "VIP15奖励"},
      {LANGUAGE_KEY_VIP_SPECIAL(0), "VIP0特权"},
      {LANGUAGE_ACTIVITYDAILY_TITLE(18, 3), "在活动期间累计登录3天"},
      {LANGUAGE_ACTIVITYDAILY_TITLE(12, 125), "活动期间累计充值达到12.5元"},
      {LANGUAGE_ACTIVITYDAILY_TITLE(13, 500), "活动期间累计消耗钻石达到500"},
      {LANGUAGE_ACTIVITYDAILY_TITLE(14, 5), "活动期间点金碎玉次数达到5次"},
      {LANGUAGE_ACTIVITYDAILY_TITLE(15, 5), "活动期间招募英雄5次"},
      {LANGUAGE_ACTIVITYDAILY_TITLE(16, 5), "活动期间宝物抽取5次"},
      {LANGUAGE_ACTIVITYDAILY_TITLE(17, "3#5"), "活动期间3件任意战灵达到5阶"},
      {LANGUAGE_ACTIVITYDAILY_TITLE(11, 5), ""},
      {LANGUAGE_KEY_CARNIVALTIP(3), "该活动第3天登录可查看"},
      {LANGUAGE_LOGINTASK_DESC("第二天", 15), "第二天等级达到15级可领取"},
      {LANGUAGE_GET_REWARD_TRUN(10), "转动10次可获得奖励"},
      {LANGUAGE_TIPS_TIMETODRAW("00:30"), "00:30后才可翻牌，请耐心等待"},
      {LANGUAGE_TIPS_loginTotalRewardDescTextJq(7), "累计登录7天可领取"},
      {LANGUAGE_TIPS_onlineTotalTurnRewardDescTextJq(5), "累计翻牌5次可领取"},
  });
  // The privilege rule is a fixed text whatever the argument.
  EXPECT_EQ(LANGUAGE_ACTIVITY_PRIVILEGE_RULE(1), LANGUAGE_ACTIVITY_PRIVILEGE_RULE("x"));
  // The equality above would also hold for two empty texts, so this makes sure that the rule has
  // content.
  EXPECT_NE(LANGUAGE_ACTIVITY_PRIVILEGE_RULE(1).find("VIP"), std::string::npos);
}

TEST(LanguageFormat, PercentagesKeepTheirSign) {
  // The percent sign must come through as one character, where printf-style formatting would need
  // it doubled. The enemy text puts the number first and the own text puts it last. A whole 100
  // gets no decimal point.
  expectCases({
      {LANGUAGE_CAMP_SELF_POINT_PERCENT(45.5), "地球政府势力点45.5%"},
      {LANGUAGE_CAMP_ENEMY_POINT_PERCENT(54.5), "54.5%自由联盟势力点"},
      {LANGUAGE_CAMP_SELF_POINT_PERCENT(100), "地球政府势力点100%"},
  });
}

// Every plain join writes each of its arguments in its shortest form.
TEST(LanguageFormat, PlainJoinsWriteEveryArgument) {
  using Fn = std::function<std::string(const LangArg&, const LangArg&, const LangArg&)>;
  // One join under test: its name for the failure message, how many arguments it takes, and a
  // callable with one common signature, so functions of one, two and three arguments fit in the
  // same list.
  struct Join {
    const char* name;
    int args;
    Fn fn;
  };
// The macros write the function's name once and use it twice, as text through #f and as the call
// inside the lambda. Arguments beyond the function's own count are accepted and ignored. The digit
// has to match the number of parameters, because it is also the number of arguments looked for
// below.
#define J1(f) {#f, 1, [](const LangArg& a, const LangArg&, const LangArg&) { return f(a); }}
#define J2(f) {#f, 2, [](const LangArg& a, const LangArg& b, const LangArg&) { return f(a, b); }}
#define J3(f) \
  {#f, 3, [](const LangArg& a, const LangArg& b, const LangArg& c) { return f(a, b, c); }}
  // A new plain join belongs in this list. Functions that calculate, choose by a code or change an
  // argument do not: the check looks for the arguments word for word. A function may also appear
  // in a table above when its exact wording matters.
  const std::vector<Join> joins = {
      J1(LANGUAGE_EQUIP_LIMIT), J1(LANGUAGE_KEY_INTRACATION_TYPE5), J1(LANGUAGE_KEY_INTRACATION_TYPE6),
      J1(LANGUAGE_KEY_OWN_COUNT), J1(LANGUAGE_KEY_WORLDBOSS_HURTRANK),
      J1(LANGUAGE_KEY_WORLDBOSS_RANKLIST_SHOWRANK), J1(LANGUAGE_KEY_ARENAREWARDTIP),
      J1(LANGUAGE_KEY_WORLDBOSS_GETDPSCOUNT), J1(LANGUAGE_KEY_FINISHCONFIRM),
      J1(LANGUAGE_KEY_HISTEAMTITLE), J1(LANGUAGE_CAMP_DEFENCEPOS), J1(LANGUAGE_MAINCITY_CITYUPTIPS1),
      J1(LANGUAGE_TIPS_WORDS213), J1(LANGUAGE_TIPS_WORDS222), J1(LANGUAGE_TIPS_WORDS223),
      J1(LANGUAGE_FORMAT_TIPS1), J1(LANGUAGE_FORMAT_TIPS2), J1(LANGUAGE_FORMAT_TIPS3),
      J1(LANGUAGE_FORMAT_TIPS4), J1(LANGUAGE_FORMAT_TIPS5), J1(LANGUAGE_FORMAT_TIPS6),
      J1(LANGUAGE_FORMAT_TIPS7), J1(LANGUAGE_FORMAT_TIPS9), J1(LANGUAGE_FORMAT_TIPS10),
      J1(LANGUAGE_FORMAT_TIPS11), J1(LANGUAGE_FORMAT_TIPS12), J1(LANGUAGE_FORMAT_TIPS13),
      J1(LANGUAGE_FORMAT_TIPS14), J1(LANGUAGE_FORMAT_TIPS15), J1(LANGUAGE_FORMAT_TIPS16),
      J1(LANGUAGE_FORMAT_TIPS17), J1(LANGUAGE_FORMAT_TIPS18), J1(LANGUAGE_FORMAT_TIPS19),
      J1(LANGUAGE_FORMAT_TIPS20), J1(LANGUAGE_FORMAT_TIPS21), J1(LANGUAGE_FORMAT_TIPS22),
      J1(LANGUAGE_FORMAT_TIPS23), J1(LANGUAGE_FORMAT_TIPS24), J1(LANGUAGE_FORMAT_TIPS25),
      J1(LANGUAGE_FORMAT_TIPS26), J1(LANGUAGE_FORMAT_TIPS27), J1(LANGUAGE_FORMAT_TIPS28),
      J1(LANGUAGE_FORMAT_TIPS29), J1(LANGUAGE_FORMAT_TIPS30), J1(LANGUAGE_FORMAT_TIPS31),
      J1(LANGUAGE_FORMAT_TIPS32), J1(LANGUAGE_FORMAT_TIPS33), J1(LANGUAGE_FORMAT_TIPS34),
      J1(LANGUAGE_FORMAT_TIPS35), J1(LANGUAGE_FORMAT_TIPS36), J1(LANGUAGE_FORMAT_TIPS37),
      J1(LANGUAGE_FORMAT_TIPS38), J1(LANGUAGE_FORMAT_TIPS39), J1(LANGUAGE_FORMAT_TIPS40),
      J1(LANGUAGE_FORMAT_TIPS41), J1(LANGUAGE_FORMAT_TIPS42), J1(LANGUAGE_FORMAT_TIPS43),
      J1(LANGUAGE_FORMAT_TIPS44), J1(LANGUAGE_FORMAT_TIPS45), J1(LANGUAGE_FORMAT_TIPS46),
      J1(LANGUAGE_FORMAT_TIPS47), J1(LANGUAGE_FORMAT_TIPS48), J1(LANGUAGE_FORMAT_VIPNOTENOUGH),
      J1(LANGUAGE_TIME_FORMAT1), J2(LANGUAGE_TIME_FORMAT3), J2(LANGUAGE_TASK_FORMAT1),
      J1(LANGUAGE_TASK_FORMAT2), J1(LANGUAGE_WORSHIP_REWARD_TIPS), J1(LANGUAGE_WORSHIP_REWARD_POINT),
      J1(LANGUAGE_TIPS_notadvanceBtnTextJq), J1(LANGUAGE_TIPS_chapterTextJq),
      J1(LANGUAGE_TIPS_equipItemLevelPromptTextJq), J1(LANGUAGE_TIPS_lastBuyCountTextJq),
      J1(LANGUAGE_TIPS_onlineTotalRewardDescTextJq), J1(LANGUAGE_TIPS_guildDismissPlayerTextJq),
      J2(LANGUAGE_TIPS_guildSetPermissionTextJq), J1(LANGUAGE_TIPS_guildAcceptAllApplyToastJq),
      J2(LANGUAGE_TIPS_LINK_HOUR_MINUTE), J1(LANGUAGE_CAMP_HASBEENDSENDTEAM),
      J1(LANGUAGE_CAMP_TODAYCANGET), J1(LANGUAGE_CAMP_HONORADDEDTO), J1(LANGUAGE_CAMP_TIPSWORDS2),
      J1(LANGUAGE_CAMP_TIPSWORDS8), J1(LANGUAGE_CAMP_TIPSWORDS9), J1(LANGUAGE_CAMP_TIPSWORDS12),
      J1(LANGUAGE_CAMP_TIPSWORDS15), J1(LANGUAGE_CAMP_TIPSWORDS16), J1(LANGUAGE_CAMP_TIPSWORDS18),
      J2(LANGUAGE_MAINCITY_CITYBRIEFINFO), J1(LANGUAGE_TIP_GET_ARENA_POINTS),
      J1(LANGUAGE_TIP_GET_POINTS), J1(LANGUAGE_KEY_RANKLISTREWARD),
      J1(LANGUAGE_KEY_EQUIPCOPYSWEEPLEVEL), J1(LANGUAGE_KEY_GETSWEEP), J1(LANGUAGE_KEY_UNLOCK_ESCORT),
      J2(LANGUAGE_KEY_HAVEGOT), J2(LANGUAGE_ACTIVITY_FETCHTIMES), J1(LANGUAGE_SEEKTREASURE_GETREWARD),
      J1(LANGUAGE_KEY_NEEDLEVEL), J1(LANGUAGE_KEY_WORSHIP), J1(LANGUAGE_KEY_MINUTE),
      J2(LANGUAGE_TIPS_BUYCHALLENGETIMES), J1(LANGUAGE_TIPS_LASTBUYTIMES), J1(LANGUAGE_TIPS_FETCHREWARD),
      J2(LANGUAGE_TIPS_CHALLENGETIMES), J1(LANGUAGE_TIPS_LASTBUYTILITIMES),
      J1(LANGUAGE_TIPS_NEEDCONTRIBUTION), J1(LANGUAGE_TIPS_CURVIP),
      J1(LANGUAGE_KEY_GUILDWAR_guildWarEnemyTextJq), J1(LANGUAGE_KEY_HERO_TEXT_unlockNewSkillTitleTextJq),
      J2(LANGUAGE_KEY_HERO_TEXT_chapterGoTextJq), J1(LANGUAGE_KEY_HERO_TEXT_itemStrengLevelTitleTextJq),
      J2(LANGUAGE_KEY_OWNED_HEROS), J2(LANGUAGE_KEY_OWNED_ARTIFACT), J1(LANGUAGE_KEY_PLAYER_CAMP_LEVEL),
      J1(LANGUAGE_KEY_PLAYER_LEVEL), J1(LANGUAGE_KEY_FLOWER_NUM), J1(LANGUAGE_KEY_REST_FIGHTTIMES),
      J1(LANGUAGE_KEY_EQUIP_COLOR), J1(LANGUAGE_KEY_STORE_CANEXCHANGE), J1(LANGUAGE_KEY_KILLED_NUMBER),
      J1(LANGUAGE_KEY_YOUR_STOCK), J1(LANGUAGE_EQUIP_LACK), J1(LANGUAGE_MERIDIAN_LEVELLIMIT),
      J1(LANGUAGE_MERIDIAN_ACTIVITYCOST), J1(LANGUAGE_KEY_ARTIFACT_UNLOCK), J1(LANGUAGE_KEY_MONTHCARD),
      J2(LANGUAGE_BUY_HUNYU), J1(LANGUAGE_ZHENGQI_FIGHT), J1(LANGUAGE_KEY_OTHER_ATTACK_YOU),
      J1(LANGUAGE_KEY_ARENA_SELECTHERO), J1(LANGUAGE_TIPS_isNoEnoughHeroChipTextJq),
      J1(LANGUAGE_TIPS_SAODANG_LEVEL), J1(LANGUAGE_TIPS_OPEN_ELITE), J1(LANGUAGE_TIPS_OPEN_DIFFCULTY),
      J3(LANGUAGE_KEY_BOXTIPSEXTRA1), J3(LANGUAGE_TIME_FORMAT5),
  };
#undef J1
#undef J2
#undef J3
  // Each value tries a different risk: 12.5 has a fraction, 1000001 has more than six digits, and
  // the last is text outside ASCII. None of the three is contained in another, so finding one
  // cannot be mistaken for finding its neighbour.
  const LangArg args[] = {12.5, 1000001, "乙丙"};
  const char* texts[] = {"12.5", "1000001", "乙丙"};
  for (const auto& join : joins) {
    // Three arguments are passed in every case; the wrapper hands on only those that the join
    // takes.
    const std::string got = join.fn(args[0], args[1], args[2]);
    // Adds up the bytes of the arguments alone. For three arguments this is 4 + 7 + 6 = 17 in
    // UTF-8, and the result must be longer than that sum.
    std::size_t written = 0;
    for (int i = 0; i < join.args; ++i) {
      // Looks for the argument anywhere in the result, so the order is not checked here. The loop
      // goes on after a miss and reports every lost argument of the join.
      EXPECT_NE(got.find(texts[i]), std::string::npos) << join.name << " lost argument " << i;
      written += std::string(texts[i]).size();
    }
    // A result no longer than its arguments would mean that the wording around them had been lost.
    EXPECT_GT(got.size(), written) << join.name << " has no words of its own";
    // Catches a fixed number of decimals: both 12.50 and 12.500000 contain this text, although
    // they would pass the search for 12.5.
    EXPECT_EQ(got.find("12.50"), std::string::npos) << join.name;
    // Catches the exponent form: with the usual six significant digits, 1000001 would turn into
    // 1e+06.
    EXPECT_EQ(got.find("e+"), std::string::npos) << join.name;
  }
}

// The tests above only compare texts. This one lays out labels inside a node, so it runs on the
// engine fixture.
class LoginRewardLabelTest : public vxtest::EngineTest {};

// Follows one call that changes a button in place: it finds the time label, adds a second label
// behind it, and moves the first so that the two together stay where the time stood alone.
TEST_F(LoginRewardLabelTest, AddsTheTailAfterTheTimeAndCentresThePair) {
  // The button is 160 by 60 and the time label is put at its centre, 80 and 30, so the expected
  // shift can be read off directly.
  auto button = engine::Node::create();
  button->setContentSize({160, 60});
  auto time = VXLabel::create("01:00:00", 22);
  // Only the button is passed to the function, so the label has to be found among its children;
  // the name is set before the call for that reason.
  time->setName("timeLabel");
  time->setPosition(80, 30);
  button->addChild(time);
  LANGUAGE_SETTIMELABEL_LOGINREWARD(button.get());

  // The new label is not returned, so it is looked up by its text. The cast is needed to read the
  // colour and the shadow, which the next checks use.
  auto* tail = dynamic_cast<engine::Label*>(vxtest::findByText(button.get(), "后可领取"));
  // Stops the test if the label was not found, because the lines below dereference it.
  ASSERT_TRUE(tail);
  const float width = tail->getContentSize().width;
  // The time moves left by half the width of the tail, and the tail begins at the right edge of
  // the time. With a time 80 wide and a tail 40 wide, the time is centred at 60 and covers 20 to
  // 100, and a tail anchored at its left edge covers 100 to 140. The pair then spans 20 to 140,
  // whose middle is 80 again.
  EXPECT_FLOAT_EQ(time->getPositionX(), 80 - width / 2);
  EXPECT_FLOAT_EQ(tail->getPositionX(), time->getPositionX() + time->getContentSize().width / 2);
  // The height is taken over from the time label, so both stand on one line.
  EXPECT_FLOAT_EQ(tail->getPositionY(), 30);
  EXPECT_EQ(tail->getColor(), vx::resource.btntextcolor.green);
  EXPECT_TRUE(tail->isShadowEnabled());

  // A button without a time label gets no tail, since there is nothing to place it against. A null
  // button is accepted as well, and reaching the end of the test is the check.
  auto bare = engine::Node::create();
  LANGUAGE_SETTIMELABEL_LOGINREWARD(bare.get());
  EXPECT_TRUE(bare->getChildren().empty());
  LANGUAGE_SETTIMELABEL_LOGINREWARD(nullptr);
}

}  // namespace
