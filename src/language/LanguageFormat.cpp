/*
 * Builds the Chinese UI sentences that contain values, by joining fixed pieces with arguments that
 * may be numbers, texts or nothing. Plain formats pass their arguments straight to langJoin, so a
 * missing one leaves a gap in the sentence. Formats that calculate or choose read the argument as
 * a number first, with a default, and then look in a small table or list. An unknown code mostly
 * gives an empty text, and the exceptions are noted where they occur. Apart from the button
 * function at the end, which changes nodes, the functions only return a new string.
 */
#include "src/language/LanguageFormat.h"

#include <cmath>
#include <cstdio>

#include "engine/platform/Json.h"
#include "src/battle/BattleConst.h"
#include "src/init/GameConstants.h"
#include "src/language/LanguageZh.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/gui/vx/VXLabel.h"
#include "src/macro/PropertyHelpers.h"
#include "src/resource/Resource.h"

namespace {

using A = const LangArg&;

// Position `pos` (read as a number) of a list; "" outside it.
std::string entry(const LangList& list, double pos) {
  // Fractions and values below 1 are refused before the cast, because converting a negative double
  // to an unsigned index is undefined. The end of the list is checked by LangList itself, which
  // answers "" past its last entry.
  if (pos < 1 || pos != std::floor(pos)) return "";
  return list[static_cast<std::size_t>(pos)];
}

// The text of a code from a small table by position from 1; "" for any other code.
std::string byCode(A code, std::initializer_list<std::string_view> texts, double def = 0) {
  // The default stands in only when the code has no numeric reading; a number outside the table
  // still gives "". The text "2" works like the number 2 and picks the second entry, while 2.5
  // picks none.
  const double n = code.numberOr(def);
  if (n < 1 || n != std::floor(n) || n > static_cast<double>(texts.size())) return "";
  return std::string(texts.begin()[static_cast<std::size_t>(n) - 1]);
}

// A duration broken into days, hours, minutes and seconds, where each smaller unit holds only what
// the larger ones leave over.
struct Split {
  long long d, h, m, s;
};
// Whole days, then the hours, minutes and seconds of the rest.
Split splitDays(double t) {
  // Fractions of a second are dropped first. For example 93784.9 becomes 93784, which is 1 day, 2
  // hours, 3 minutes and 4 seconds. Integer division truncates towards zero, so a negative time
  // gives negative parts.
  const long long total = static_cast<long long>(std::floor(t));
  return {total / 86400, total % 86400 / 3600, total % 3600 / 60, total % 60};
}

// One hero attribute under its numeric code, with the long name, the short name and the
// explanation that the lookups below return. The views point at string literals, so they stay
// valid for the whole run.
struct Attribute {
  int code;
  std::string_view full, simple, introduce;
};
// The table is searched from the top, so the codes need no order or continuity, but a repeated
// code would hide the later row. The last row has no explanation on purpose of its empty third
// text, so a lookup there returns "".
constexpr Attribute kAttributes[] = {
    {200, "生命加成", "生命", "生命值越高，英雄在战斗中越能承受伤害。"},
    {201, "外功加成", "外功", "外功越高，英雄的外功攻击造成的伤害越高。"},
    {202, "外防加成", "外防", "外防越高，英雄受到的外功伤害越低。"},
    {203, "内伤加成", "内伤", "内伤越高，英雄的内功攻击造成的伤害越高。"},
    {204, "内防加成", "内防", "内防越高，英雄受到的内功伤害越低。"},
    {300, "命中加成", "命中", "命中越高，攻击越不容易被敌人闪避。"},
    {301, "闪避加成", "闪避", "闪避越高，越容易躲开敌人的攻击。"},
    {302, "暴击加成", "暴击", "暴击越高，攻击时越容易造成暴击。"},
    {303, "倍率加成", "倍率", "倍率越高，暴击时造成的伤害越高。"},
    {304, "抗暴加成", "抗暴", "抗暴越高，越不容易受到敌人的暴击。"},
    {305, "伤害减免", "伤减", "按比例减少受到的所有伤害。"},
    {306, "伤害穿透", "伤穿", "按比例增加对敌人造成的所有伤害。"},
    {307, "外伤减免", "外伤减免", "按比例减少受到的外功伤害。"},
    {308, "外伤穿透", "外伤穿透", "按比例增加造成的外功伤害。"},
    {309, "内伤减免", "内伤减免", "按比例减少受到的内功伤害。"},
    {310, "内伤穿透", "内伤穿透", "按比例增加造成的内功伤害。"},
    {311, "吸血加成", "吸血加成", "造成伤害时按比例回复自身生命。"},
    {312, "治疗加成", "治疗加成", "英雄施放的治疗效果按比例提高。"},
    {313, "回复加成", "回复加成", "英雄受到的治疗效果按比例提高。"},
    {314, "怒气减免", "怒减", "释放必杀技所需的怒气按比例减少。"},
    {315, "生命回复", "生命回复", "每回合结束时回复一定的生命。"},
    {316, "怒气回复", "怒气回复", "每回合结束时回复一定的怒气。"},
    {400, "等级", "等级", ""},
};

// Codes are compared as text, so the number 305 and the text "305" both match, while "305.0" or
// "0305" does not. A missing argument reads as "" and matches nothing. The result points into the
// static table and is null for an unknown code, so callers check it before use.
const Attribute* attributeOf(A code) {
  const std::string key = code.text();
  for (const auto& a : kAttributes) {
    if (std::to_string(a.code) == key) return &a;
  }
  return nullptr;
}

// The two manual lists run in parallel: the same index names an entry here and its attribute
// below. bibleAt takes arrays of exactly five, so adding an entry means changing its parameter
// type and its upper limit too.
constexpr std::string_view kBibleNames[] = {"生命奥义", "外攻奥义", "外防奥义", "内攻奥义",
                                            "内防奥义"};
constexpr std::string_view kBibleAttributes[] = {"生命", "外攻", "外防", "内攻", "内防"};

// The manual's entry of an index 1 to 5; nothing for others.
const std::string_view* bibleAt(const std::string_view (&list)[5], A index) {
  // A missing or non-numeric index reads as 0 and so gives null, as does a fraction. The pointer
  // leads into one of the static lists and is never owned by the caller.
  const double n = index.numberOr(0);
  if (n < 1 || n > 5 || n != std::floor(n)) return nullptr;
  return &list[static_cast<int>(n) - 1];
}

// A missing index means the first stage, unlike an index outside the list, which falls back to the
// general word 潜能. The two limit messages below therefore always begin with a name.
std::string meridianStage(A i) {
  const double n = i.numberOr(1);
  const std::string name = entry(LANGUAGE_KEY_HEROMERIDIANVEIN, n);
  return name.empty() ? "潜能" : name;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Numbers and times

std::string LANGUAGE_KEY_NUM_MILLION(A count) {
  // From one million up the value is shown in millions with one decimal, so 1234567 becomes 1.2百万.
  // Anything smaller is written out, so 999999 stays as it is, and a missing count shows 0.
  // Negative values are never shortened.
  const double n = count.numberOr(0);
  if (n >= 1000000) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f", n / 1000000);
    return std::string(buf) + "百万";
  }
  return shortNumberText(n);
}

std::string LANGUAGE_KEY_REWARD_MORE(A count) { return langJoin({"另有", count, "件奖励未显示"}); }

std::string LANGUAGE_KEY_CARNIVALTIME(A seconds) {
  // Hours are not folded into days and no part is padded with zeros: 90061 seconds reads 25:1:1.
  const long long t = static_cast<long long>(std::floor(seconds.numberOr(0)));
  return langJoin({"活动剩余时间:", t / 3600, ":", t % 3600 / 60, ":", t % 60});
}

std::string LANGUAGE_KEY_CARNIVALTIME_DAY(A seconds) {
  // From one day on the seconds are left out, and below a day the days are. So 93784 reads 1天2时3分,
  // while 7384 reads 2时3分4秒.
  const Split p = splitDays(seconds.numberOr(0));
  if (p.d <= 0) return langJoin({p.h, "时", p.m, "分", p.s, "秒"});
  return langJoin({p.d, "天", p.h, "时", p.m, "分"});
}

std::string LANGUAGE_ACTIVITY_LEFTTIME(A seconds) {
  const Split p = splitDays(seconds.numberOr(0));
  // Leading zero units are skipped, but once a larger unit is written the smaller ones follow even
  // at zero. So 65 gives 1分钟5秒, 86405 gives 1天0小时0分钟5秒, and 0 still gives 0秒.
  std::string text;
  if (p.d != 0) text += langJoin({p.d, "天"});
  if (!(text.empty() && p.h == 0)) text += langJoin({p.h, "小时"});
  if (!(text.empty() && p.m == 0)) text += langJoin({p.m, "分钟"});
  text += langJoin({p.s, "秒"});
  return "活动剩余时间:" + text;
}

std::string LANGUAGE_KEY_GETTIME(const LangTimeParts& t) {
  // The parts arrive already split and are joined as they are, so zero units stay visible here,
  // unlike in the activity countdown above.
  return langJoin({t._day, "天", t._hour, "小时", t._minute, "分钟", t._second, "秒"});
}

std::string LANGUAGE_KEY_PRAYERTIMER(A seconds) {
  // The bracket tags remain in the returned string, so whatever shows it has to read them as
  // markup. The one point earned is fixed in the text and does not come from an argument.
  return "[b]在线" + vx::getTimeHMS(seconds.numberOr(0), false) +
         "后获得[size=22][color=fffced00]1[/color][/size]许愿点[/b]";
}

std::string LANGUAGE_KEY_WORLDBOSS_TIME(A seconds) {
  // Reading the argument as a number makes a missing or unreadable time show as 0秒 instead of
  // leaving a bare unit.
  return langJoin({seconds.numberOr(0), "秒"});
}

// These chat texts only add the unit. The caller picks the function that fits the age and converts
// the value to that unit beforehand.
std::string LANGUAGE_CHAT_TIME8(A n) { return langJoin({n, "分钟前"}); }
std::string LANGUAGE_CHAT_TIME9(A n) { return langJoin({n, "小时前"}); }
std::string LANGUAGE_CHAT_TIME10(A n) { return langJoin({n, "天前"}); }
std::string LANGUAGE_CHAT_TIME11(A n) { return langJoin({n, "周前"}); }
std::string LANGUAGE_CHAT_TIME12(A n) { return langJoin({n, "个月前"}); }
std::string LANGUAGE_CHAT_TIME13(A n) { return langJoin({"超过", n, "天"}); }

std::string LANGUAGE_TIME_FORMAT1(A days) { return langJoin({days, "天前"}); }
std::string LANGUAGE_TIME_FORMAT2(A days, A hours) {
  return langJoin({days, "天", hours, "小时前"});
}
std::string LANGUAGE_TIME_FORMAT3(A hours, A minutes) {
  return langJoin({hours, "小时", minutes, "分钟前"});
}
std::string LANGUAGE_TIME_FORMAT4(A minutes, A) { return langJoin({minutes, "分钟前"}); }
std::string LANGUAGE_TIME_FORMAT5(A a, A b, A c) { return langJoin({a, "(", b, "-", c, ")"}); }
std::string LANGUAGE_TIPS_LINK_HOUR_MINUTE(A hours, A minutes) {
  return langJoin({hours, "小时", minutes, "分钟"});
}
std::string LANGUAGE_KEY_MINUTE(A minutes) { return langJoin({minutes, "分钟"}); }
std::string LANGUAGE_KEY_BOXTIPSEXTRA1(A h, A m, A s) {
  // The three parts are joined without padding, so 1, 5 and 9 read 1:5:9. A caller that wants two
  // digits has to pass texts such as "05".
  return langJoin({"恢复下一点体力还剩：\n", h, ":", m, ":", s});
}

// ---------------------------------------------------------------------------------------------
// Dates

std::string LANGUAGE_KEY_GETMONTH(A month, A day) { return langJoin({month, "月", day}); }
std::string LANGUAGE_PRAYER_DAYS(A bm, A bd, A em, A ed) {
  // Both dates are passed as month then day, begin before end. All four arguments have the same
  // type, so a swapped pair still compiles and only shows in the text.
  return langJoin({"活动时间：", bm, "月", bd, "日~", em, "月", ed, "日"});
}
std::string LANGUAGE_TOTALRECHARGE_DAYS(A bm, A bd, A em, A ed) {
  return langJoin({bm, "月", bd, "日 ~ ", em, "月", ed, "日"});
}
std::string LANGUAGE_KEY_TITLE_MONTH_REWARD(A month) {
  // The month is a position in the word list, counted from 1. Outside the list only the fixed
  // ending remains.
  return entry(LANGUAGE_TABLE_WORDDATA, month.numberOr(0)) + "月份签到奖励";
}

// ---------------------------------------------------------------------------------------------
// Texts chosen by a code

std::string LANGUAGE_KEY_ATTRIBUTESNAME(A code) {
  // Code 200 gives 生命加成 here and 生命 in the simple form further down; both read the same table row.
  const Attribute* a = attributeOf(code);
  return a ? std::string(a->full) : "";
}
// The detail name is the full attribute name, so an edit to the table changes both texts together.
std::string LANGUAGE_KEY_DETAILINFONAME(A code) { return LANGUAGE_KEY_ATTRIBUTESNAME(code); }
std::string LANGUAGE_KEY_SIMPLE_ATTRIBUTESNAME(A code) {
  const Attribute* a = attributeOf(code);
  return a ? std::string(a->simple) : "";
}
std::string LANGUAGE_KEY_DETAILINTRODUCE(A code) {
  const Attribute* a = attributeOf(code);
  // An empty result can mean an unknown code or a known one without an explanation, such as 400.
  return a ? std::string(a->introduce) : "";
}

std::string LANGUAGE_ILLUSTRATION_SORTTYPE(A kind, A index) {
  // The kind selects a group and the index a position in it: kind 2 with index 3 gives 敏捷英雄. The
  // cast cuts the kind down to a whole number, whereas a fractional index gives "".
  switch (static_cast<int>(kind.numberOr(0))) {
    case 1:
      return byCode(index, {"前排英雄", "中排英雄", "后排英雄"});
    case 2:
      return byCode(index, {"力量英雄", "魔力英雄", "敏捷英雄"});
    case 3:
      return byCode(index, {"红色至尊英雄", "橙色顶级英雄", "紫色稀有英雄", "高级蓝色英雄",
                            "普通绿色英雄"});
    default:
      return "";
  }
}

std::string LANGUAGE_KEY_GONGXIFACAI(A id) {
  // The default of 1 applies only to an id without a numeric reading, which then shows the first
  // greeting. There are 19 greetings, so id 20 gives an empty text.
  return byCode(id,
                {"“新年快乐”", "“万事如意”", "“年年有余”", "“吉星高照”", "“洪福齐天”",
                 "“恭喜发财”", "“财气冲天”", "“战无不胜”", "“天赐神符”", "“身体力行”",
                 "“旗开得胜”", "“马到成功”", "“平步青云”", "“龙腾虎跃”", "“五福临门”",
                 "“财运亨通”", "“喜气盈门”", "“鸿运通天”", "“心想事成”"},
                1);
}

std::string LANGUAGE_COSTNUMTITLE(A type) {
  const double n = type.numberOr(1);
  // Type 4 takes its name from the named texts and not from the resource list. A missing type
  // counts as 1, and a type the list does not hold leaves only the ending 数量:.
  const std::string name =
      n == 4 ? std::string(LANGUAGE_NAMES.TLStone) : entry(LANGUAGE_TABLE_RESOURCENAME, n);
  return name + "数量:";
}

std::string LANGUAGE_ACTIVITIES_VIPDAILYREWARDTEXT(A vip) {
  // An absent level is not equal to 0 here, because an empty optional never equals a number. So 0
  // or "0" gets the refusal, while a missing level is shown as VIP1.
  if (vip.number() == 0) return "您还不是VIP，无法领取奖励";
  return langJoin({"您当前可以领取VIP", vip.missing() ? LangArg(1) : vip, "的奖励"});
}

std::string LANGUAGE_ACTIVITYDAILY_TITLE(A id, A value) {
  // The id selects the kind of goal and the value fills in its target. An id without a case gives
  // an empty title.
  switch (static_cast<int>(id.numberOr(0))) {
    case 18:
      return langJoin({"在活动期间累计登录", value, "天"});
    case 12:
      // The value is held in tenths of a yuan, so 300 reads 30元 and 65 reads 6.5元. The total
      // recharge text further down divides in the same way, and the two should stay in step.
      return langJoin({"活动期间累计充值达到", value.numberOr(0) / 10, "元"});
    case 13:
      return langJoin({"活动期间累计消耗钻石达到", value});
    case 14:
      return langJoin({"活动期间点金碎玉次数达到", value, "次"});
    case 15:
      return langJoin({"活动期间招募英雄", value, "次"});
    case 16:
      return langJoin({"活动期间宝物抽取", value, "次"});
    case 17: {
      const std::string text = value.text();
      // The value carries two numbers split by '#': "3#5" asks for 3 spirits at stage 5. Without
      // the mark, substr with npos takes the whole text as the count and the stage stays empty.
      const auto hash = text.find('#');
      const std::string n = text.substr(0, hash);
      const std::string m = hash == std::string::npos ? "" : text.substr(hash + 1);
      return langJoin({"活动期间", n, "件任意战灵达到", m, "阶"});
    }
    default:
      return "";
  }
}

std::string LANGUAGE_KEY_RANKTEXT(A kind, A first, A last) {
  // Only kind 3 reads the last rank: 4 and 10 give 第4-10名. Kinds 1 and 2 use the first rank alone,
  // so the last may be left out for them.
  switch (static_cast<int>(kind.numberOr(0))) {
    case 1:
      return langJoin({first, "名以后"});
    case 2:
      return langJoin({"第", first, "名"});
    case 3:
      return langJoin({"第", first, "-", last, "名"});
    default:
      return "";
  }
}

std::string LANGUAGE_GET_RANK(A first, A last) {
  // Whether a last rank was passed decides between a range and a single rank. An empty text still
  // counts as passed; only an argument holding neither number nor text is missing.
  if (!last.missing()) return langJoin({"第", first, "-", last, "名"});
  return langJoin({"第", first, "名"});
}

std::string LANGUAGE_EQUIP_SUCCESS(A percent) {
  // Each limit belongs to the higher grade: 29.9 is 低, 30 is 较低 and 90 is 极高. The order of the
  // tests matters, since each relies on the earlier ones having failed. A missing percentage
  // counts as 0.
  const double p = percent.numberOr(0);
  if (p < 30) return "低";
  if (p < 50) return "较低";
  if (p < 70) return "一般";
  if (p < 90) return "高";
  return "极高";
}

std::string LANGUAGE_QUALITY(A n) {
  // Unlike the other code tables, an unknown quality falls back to the lowest grade, so the result
  // is never empty.
  const std::string text = byCode(n, {"一般", "高级", "稀有", "极品", "至尊"});
  return text.empty() ? "一般" : text;
}

std::string LANGUAGE_KEY_GET_DUANWEI(A n) {
  return byCode(n, {"青铜组", "白银组", "黄金组", "合金组", "铂金组", "玄铁组", "振金组"});
}

std::string LANGUAGE_KEY_TASKTYPE(A i) { return byCode(i, {"日常", "主线", "至尊"}); }

std::string LANGUAGE_KEY_LEVEL_ESCORTTASK(A i) {
  const std::string level = byCode(i, {"初级", "高级", "特级"});
  // The ending is added only for a known level. Otherwise an unknown code would show the ending
  // alone instead of nothing.
  return level.empty() ? "" : level + "运镖任务";
}

std::string LANGUAGE_TIPS_skillUnlockDescTextJq(A i) {
  // The code is a step and not the advance level itself: 2 gives +3 and 3 gives +6.
  const std::string advance = byCode(i, {"+1", "+3", "+6"});
  return advance.empty() ? "" : "进阶到" + advance + "后解锁";
}

std::string LANGUAGE_EXCHANGEMORE_EXCHANGE(A i) { return byCode(i, {"次金手指", "次勾玉手"}); }

std::string LANGUAGE_RANKLIST_TITLE(A id) {
  return byCode(id, {"战力排行榜奖励预览", "排位排行榜奖励预览", "等级排行榜奖励预览",
                     "闯关排行榜奖励预览"});
}

std::string LANGUAGE_SOURCELACK_TITLENAME(A id) {
  // The empty second text keeps 3, 4 and 5 at their own positions, so id 3 finds 金币不足. Removing it
  // would shift the later names by one.
  const std::string prefix = byCode(id, {"钻石不足", "", "金币不足", "勾玉不足", "强化石不足"});
  return prefix + ",你可以通过以下途径获得";
}

std::string LANGUAGE_BIBLE_ACTION(A index, A kind) {
  const std::string_view* name = bibleAt(kBibleNames, index);
  if (!name) return "";
  // Kind 1 asks about activating; any other kind, a missing one included, asks about upgrading.
  return std::string(kind.number() == 1 ? "是否消耗以下材料激活" : "是否消耗以下材料升级") +
         std::string(*name);
}

std::string LANGUAGE_BIBLE_ATTR(A mode, A index, A value) {
  const std::string_view* attribute = bibleAt(kBibleAttributes, index);
  if (!attribute) return "";
  const std::string a(*attribute);
  // Mode 1 describes the gain after activation, 2 the present gain and 3 that of the next level.
  // Mode 2 with index 1 and value 50 reads 当前全英雄生命 + 50. Only mode 3 contains colour and size
  // tags, so its label must understand markup.
  switch (static_cast<int>(mode.numberOr(0))) {
    case 1:
      return langJoin({"激活后全英雄", a, " + ", value});
    case 2:
      return langJoin({"当前全英雄", a, " + ", value});
    case 3:
      return langJoin({"[color=ffffdca4][size=18]下级全英雄", a,
                       "[/size][/color][color=ff679312][size=20] + ", value, "[/size][/color]"});
    default:
      return "";
  }
}

std::string LANGUAGE_BIBLE_CURR(A index, A value) {
  const std::string_view* attribute = bibleAt(kBibleAttributes, index);
  if (!attribute) return "";
  // Index 3 with value 20 gives 外防+20. The value is joined unchanged, so a percent sign has to be
  // part of it.
  return langJoin({*attribute, "+", value});
}

std::string LANGUAGE_MERIDIAN_EXCHANGELIMIT(A i) { return meridianStage(i) + "未激活，无法查看"; }
std::string LANGUAGE_MERIDIAN_ACTIVITYLIMIT(A i) {
  return meridianStage(i) + "未升到满级，无法激活";
}

std::string LANGUAGE_KEY_WORLDBOSS_RANKLIST_SHOWNAME(A camp, A name) {
  // Every camp value other than 1, a missing one included, shows the second camp's name.
  const LangText campName = camp.number() == 1 ? LANGUAGE_CAMP_NAME1 : LANGUAGE_CAMP_NAME2;
  return langJoin({campName, " ", name});
}

std::string LANGUAGE_KEY_INTRACATION_NAMETIP(const engine::json::Value& record) {
  const std::string name = engine::json::getString(record, "charName");
  // A team invitation shows the name alone, so this test comes before the level and camp are read.
  // Other messages add both, and a record without a level shows 1.
  if (engine::json::getInt(record, "sMsgType") == static_cast<int>(FriendMsgType::MULTIPLE_INVITE))
    return name;
  return langJoin({name, "  ", engine::json::getNumber(record, "level", 1), LANGUAGE_UNKNOWN.ji,
                   FriendPublic::getCampStr(engine::json::member(record, "campId"))});
}

std::string LANGUAGE_KEY_INTRACATION_TYPE3(bool won) {
  return std::string("和您切磋了一下") + "，" + (won ? "你赢了" : "你输了");
}
std::string LANGUAGE_KEY_INTRACATION_TYPE4(bool won) {
  return won ? "打劫了您，抢走了10%的货物！" : "打劫了您，但是被你击退了！";
}

std::string LANGUAGE_ESCORT_TASKNEED(A i, A value) {
  // A position the list does not hold gives an empty prefix, so only the value is shown.
  return entry(LANGUAGE_TASKNEED, i.numberOr(0)) + value.text();
}

std::string LANGUAGE_KEY_BATTLE_SPEEDX2TIP() {
  // The level comes from the battle constant, so changing the limit also changes the sentence.
  return langJoin({BATTLE_SPPEDX2_LIMIT, "级即可享受2倍速战斗！"});
}
std::string LANGUAGE_AUTOBATTLETIP_LIMIT() {
  return langJoin({BATTLE_AUTO_LIMIT, LANGUAGE_TIPS_WORDS209});
}

// ---------------------------------------------------------------------------------------------
// Recharge, VIP and activity texts

std::string LANGUAGE_KEY_CHECKIN_COST(A cost) {
  return langJoin({"补签需要花费", cost, "钻石，是否现在补签？"});
}
std::string LANGUAGE_TOTALRECHARGE_MONEY(A amount) {
  // The amount is in tenths of a yuan: 300 reads 30元, and a missing amount reads 0元.
  return langJoin({"活动期间累计充值", amount.numberOr(0) / 10, "元"});
}
std::string LANGUAGE_TOTALRECHARGE_FINISH(A done, A total) {
  return langJoin({"已领取充值奖励：", done, "/", total});
}
std::string LANGUAGE_DAILYRECHARGE_DAYS(A n) { return langJoin({"已连续充值:", n, "天"}); }
std::string LANGUAGE_DAILYRECHARGE_DAYS2(A n) { return langJoin({"连续充值", n, "天"}); }
std::string LANGUAGE_ACTIVITY_SINGLERECHARGE_PRICE(A money) { return langJoin({money, "元"}); }
std::string LANGUAGE_ACTIVITY_SINGLERECHARGE_TIP(A a, A b) {
  return langJoin({"单次充值", a, "元或", a, "以上可领取全部奖励，单次充值", b,
                   "元可领取前两种奖励"});
}
std::string LANGUAGE_ACTIVITY_PRIVILEGE_RULE(A) {
  return "福利礼包，一次购买，终身有效。每天可以领取对应礼包对应数量的资源。(购买礼包不计入VIP经验与累计充值)";
}
std::string LANGUAGE_ACTIVITY_PRIVILEGE_LIMIT(A vip) { return langJoin({"VIP", vip, "可购买"}); }
std::string LANGUAGE_ACTIVITY_FETCHTIMES(A done, A total) {
  return langJoin({"已领取次数：", done, "/", total});
}
std::string LANGUAGE_KEY_VIP_REWARD(A vip) { return langJoin({"VIP", vip, "奖励"}); }
std::string LANGUAGE_KEY_VIP_SPECIAL(A vip) { return langJoin({"VIP", vip, "特权"}); }
std::string LANGUAGE_FORMAT_VIPNOTENOUGH(A vip) {
  return langJoin({"VIP等级达到", vip, "级才可使用，是否前往充值？"});
}
std::string LANGUAGE_TIPS_CURVIP(A vip) { return langJoin({"当前VIP等级：", vip}); }
std::string LANGUAGE_KEY_MONTHCARD(A days) { return langJoin({"月卡剩余", days, "天"}); }
std::string LANGUAGE_KEY_COIN_X(A n) { return langJoin({n, "钻石"}); }
std::string LANGUAGE_KEY_CARNIVALTIP(A day) { return langJoin({"该活动第", day, "天登录可查看"}); }
std::string LANGUAGE_LOGINTASK_DESC(A dayText, A level) {
  // The first piece is a finished text that opens the sentence, whereas the level is inserted bare
  // and gets its unit here.
  return langJoin({dayText, "等级达到", level, "级可领取"});
}
std::string LANGUAGE_FORMAT_LEVELREWARD(A level) { return langJoin({"等级达到 ", level, " 级"}); }
std::string LANGUAGE_GET_REWARD_TRUN(A count) { return langJoin({"转动", count, "次可获得奖励"}); }
// The time must arrive already formatted, because it is joined as given; a raw number of seconds
// would appear without a unit.
std::string LANGUAGE_TIPS_TIMETODRAW(A time) { return langJoin({time, "后才可翻牌，请耐心等待"}); }
std::string LANGUAGE_TIPS_loginTotalRewardDescTextJq(A days) {
  return langJoin({"累计登录", days, "天可领取"});
}
std::string LANGUAGE_TIPS_onlineTotalTurnRewardDescTextJq(A n) {
  return langJoin({"累计翻牌", n, "次可领取"});
}
std::string LANGUAGE_TIPS_onlineTotalRewardDescTextJq(A minutes) {
  return langJoin({"累计在线", minutes, "分钟可领取"});
}
std::string LANGUAGE_SEEKTREASURE_GETREWARD(A n) {
  return langJoin({"寻宝", n, "次可领取奖励"});
}
std::string LANGUAGE_CONGRATULATIONS_ITEM_POINTS(A name, A n, A points) {
  // The count comes before the points. Both are plain arguments, so the compiler does not notice
  // if they change places.
  return langJoin({"恭喜你获得", name, "x", n, "，", "积分+", points});
}
std::string LANGUAGE_CONGRATULATIONS_ITEM(A name, A n) {
  return langJoin({"恭喜你获得", name, "x", n, "个"});
}
std::string LANGUAGE_TIP_GET_POINTS(A points) { return langJoin({"获得积分+", points}); }
std::string LANGUAGE_TIP_GET_ARENA_POINTS(A points) {
  return langJoin({"获得竞技场积分+", points});
}

// ---------------------------------------------------------------------------------------------
// World boss, arena and rankings

std::string LANGUAGE_KEY_WORLDBOSS_TODAYATK(A damage) {
  // The damage goes through the million form, so 2500000 reads 2.5百万 and smaller totals are
  // written in full.
  return "今日累计伤害:" + LANGUAGE_KEY_NUM_MILLION(damage);
}
std::string LANGUAGE_KEY_WORLDBOSS_FUHUO(A cost) {
  // Reading the cost as a number shows 0 when it is missing, so the question still contains an
  // amount.
  return langJoin({"是否花费", cost.numberOr(0), "钻石，立即复活！"});
}
std::string LANGUAGE_KEY_WORLDBOSS_HURTRANK(A rank) {
  return langJoin({"伤害排名：第", rank, "名"});
}
std::string LANGUAGE_KEY_WORLDBOSS_RANKLIST_SHOWRANK(A rank) { return langJoin({"第", rank, "名"}); }
std::string LANGUAGE_KEY_WORLDBOSS_GETDPSCOUNT(A damage) {
  // The shortened damage enters the join as a finished text and is not formatted a second time.
  return langJoin({"本次共造成", LANGUAGE_KEY_NUM_MILLION(damage), "点伤害"});
}
std::string LANGUAGE_KEY_ARENAREWARDTIP(A rank) {
  return langJoin({"当前排名第", rank, "名，每晚九点发放排名奖励"});
}
std::string LANGUAGE_KEY_RANKLISTREWARD(A rank) { return langJoin({"第", rank, "名奖励"}); }
std::string LANGUAGE_KEY_ARENA_SELECTHERO(A n) { return langJoin({"此步骤最多选择", n, "个英雄"}); }
std::string LANGUAGE_KEY_CHALLENGE_REPORT(A a, A b, A result) {
  // The result is a ready wording for the middle of the sentence, and the attacker is passed
  // before the defender.
  return langJoin({a, " 挑战 ", b, "，", result, "。\t"});
}
std::string LANGUAGE_KEY_REST_FIGHTTIMES(A n) { return langJoin({"剩余挑战次数：", n}); }
std::string LANGUAGE_KEY_OTHER_ATTACK_YOU(A name) { return langJoin({name, "攻击了你"}); }
std::string LANGUAGE_KEY_KILLED_NUMBER(A n) { return langJoin({"已击杀", n, "人"}); }
std::string LANGUAGE_KEY_HISTEAMTITLE(A name) { return langJoin({name, "的阵容"}); }
std::string LANGUAGE_KEY_FINISHCONFIRM(A cost) {
  return langJoin({"是否花费", cost, "钻石立即完成？"});
}

// ---------------------------------------------------------------------------------------------
// Heroes, equipment and items

std::string LANGUAGE_TIPS_isNoEnoughHeroChipTextJq(A name) { return langJoin({name, "不足"}); }
std::string LANGUAGE_TIPS_notadvanceBtnTextJq(A level) {
  return langJoin({"英雄等级达到", level, "级后可进阶"});
}
std::string LANGUAGE_TIPS_chapterTextJq(A chapter) { return langJoin({"第", chapter, "章"}); }
std::string LANGUAGE_TIPS_equipItemLevelPromptTextJq(A level) {
  return langJoin({"英雄等级达到", level, "级可穿戴"});
}
std::string LANGUAGE_TIPS_lastBuyCountTextJq(A n) { return langJoin({"今日还可购买", n, "次"}); }
std::string LANGUAGE_KEY_TITLENAME_internalLevelTitleTextJq(A n) {
  return langJoin({"潜能点数", ": ", n});
}
std::string LANGUAGE_KEY_HERO_TEXT_unlockNewSkillTitleTextJq(A advance) {
  // The advance is inserted as given, without a plus sign. A caller who wants +3 shown passes it
  // as the text "+3".
  return langJoin({"进阶到", advance, "解锁新技能"});
}
std::string LANGUAGE_KEY_HERO_TEXT_chapterGoTextJq(A chapter, A stage) {
  // Chapter comes first, then stage: 2 and 5 read 第2章第5关.
  return langJoin({"第", chapter, "章第", stage, "关"});
}
std::string LANGUAGE_KEY_HERO_TEXT_itemStrengLevelTitleTextJq(A level) {
  return langJoin({"强化等级：", level});
}
std::string LANGUAGE_KEY_ADVANCE_TOUNLOCK(A n) { return langJoin({"进价到", n, "级解锁"}); }
std::string LANGUAGE_KEY_OWNED_HEROS(A owned, A total) {
  return langJoin({"已拥有英雄：", owned, "/", total});
}
std::string LANGUAGE_KEY_OWNED_ARTIFACT(A owned, A total) {
  return langJoin({"已拥有战灵：", owned, "/", total});
}
std::string LANGUAGE_KEY_ARTIFACT_UNLOCK(A level) { return langJoin({"玩家等级达到", level, "级解锁战灵"}); }
// The colour is joined as text, so callers pass its display name and not a quality number.
std::string LANGUAGE_KEY_EQUIP_COLOR(A color) { return langJoin({color, "装备"}); }
std::string LANGUAGE_EQUIP_LIMIT(A level) { return langJoin({"需要英雄等级达到", level, "级"}); }
std::string LANGUAGE_EQUIP_LACK(A name) { return langJoin({name, "不足，无法强化"}); }
std::string LANGUAGE_KEY_OWN_COUNT(A n) { return langJoin({"拥有：", n}); }
std::string LANGUAGE_KEY_YOUR_STOCK(A n) { return langJoin({"您的库存：", n}); }
std::string LANGUAGE_KEY_STORE_CANEXCHANGE(A n) { return langJoin({"还可兑换", n, "次"}); }
std::string LANGUAGE_KEY_HAVEGOT(A name, A n) { return langJoin({"已获得", name, "x", n}); }
std::string LANGUAGE_KEY_NEEDLEVEL(A level) { return langJoin({"需要等级", level, "级"}); }
std::string LANGUAGE_KEY_PLAYER_LEVEL(A level) { return langJoin({"玩家等级：", level}); }
std::string LANGUAGE_KEY_PLAYER_CAMP_LEVEL(A level) { return langJoin({"阵营等级：", level}); }
std::string LANGUAGE_KEY_FLOWER_NUM(A n) { return langJoin({"鲜花数量：", n}); }
std::string LANGUAGE_MERIDIAN_LEVELLIMIT(A level) {
  return langJoin({"英雄等级达到", level, "级后可修炼潜能"});
}
std::string LANGUAGE_MERIDIAN_ACTIVITYCOST(A cost) {
  return langJoin({"激活需要消耗", cost, "源能"});
}
std::string LANGUAGE_BUY_HUNYU(A cost, A n) {
  // The cost comes before the number bought: 50 and 2 ask whether to spend 50 diamonds on 2.
  return langJoin({"是否花费", cost, "钻石购买", n, "个魂玉？"});
}
std::string LANGUAGE_ZHENGQI_FIGHT(A n) { return langJoin({"源能+", n}); }

// ---------------------------------------------------------------------------------------------
// Stages, copies and escort

std::string LANGUAGE_FORMAT_TIPS0(A level, A chapter) {
  // The argument order follows the sentence, with the level needed first and the chapter it opens
  // second.
  return langJoin({"等级达到", level, "级开启第", chapter, "章"});
}
std::string LANGUAGE_FORMAT_TIPS34(A n) { return langJoin({"第", n, "队需要设置英雄"}); }
std::string LANGUAGE_FORMAT_TIPS35(A city) { return langJoin({"该队伍当前防守:", city}); }
std::string LANGUAGE_TIPS_SAODANG_LEVEL(A level) { return langJoin({level, "级解锁下一章节"}); }
std::string LANGUAGE_TIPS_OPEN_ELITE(A level) {
  return langJoin({"玩家等级达到", level, "级，开启精英副本!"});
}
std::string LANGUAGE_TIPS_OPEN_DIFFCULTY(A level) {
  return langJoin({"玩家等级达到", level, "级，开启噩梦副本!"});
}
std::string LANGUAGE_KEY_NEXT_STAGE(A level) { return langJoin({"下一章  ", level, "级开启"}); }
std::string LANGUAGE_KEY_TIME_END(A text) { return langJoin({text, "后"}); }
std::string LANGUAGE_KEY_BOXTIPS1(A now, A cap, A extra) {
  // The extra text goes last, after a line break, so it can hold several lines of its own. When it
  // is missing, the tip simply ends with that break.
  return langJoin({"体力\n进入副本需要消耗\n当前拥有体力：", now, "\n当前体力上限：", cap,
                   "\n上限每升10级增加5点\n", extra});
}
std::string LANGUAGE_KEY_EQUIPCOPYSWEEPLEVEL(A level) {
  return langJoin({"玩家等级达到", level, "级开启扫荡"});
}
std::string LANGUAGE_KEY_GETSWEEP(A n) { return langJoin({"扫荡", n, "次"}); }
std::string LANGUAGE_KEY_UNLOCK_ESCORT(A level) {
  return langJoin({"玩家等级达到", level, "级开启押镖"});
}
std::string LANGUAGE_TIPS_BUYCHALLENGETIMES(A cost, A n) {
  return langJoin({"是否花费", cost, "钻石购买", n, "次挑战次数？"});
}
std::string LANGUAGE_TIPS_LASTBUYTIMES(A n) { return langJoin({"今日剩余购买次数：", n}); }
std::string LANGUAGE_TIPS_LASTBUYTILITIMES(A n) { return langJoin({"今日剩余购买体力次数：", n}); }
std::string LANGUAGE_TIPS_CHALLENGETIMES(A left, A total) {
  // The attempts left are passed before the total, so 3 and 5 read 3/5. No subtraction happens
  // here, so the caller must not pass the attempts used.
  return langJoin({"挑战次数：", left, "/", total});
}
std::string LANGUAGE_TIPS_FETCHREWARD(A name) { return langJoin({"成功领取", name}); }

// ---------------------------------------------------------------------------------------------
// Social: friends, mail, guild, camp and worship

std::string LANGUAGE_KEY_INTRACATION_TYPE5(A name) { return langJoin({"邀请您加入", name, "的队伍"}); }
std::string LANGUAGE_KEY_INTRACATION_TYPE6(A city) {
  return langJoin({"攻占了您的", city, "，您失去了城主之位"});
}
std::string LANGUAGE_MAIL_FORMAT1(A text) { return langJoin({"对你说:", "\"", text}); }
std::string LANGUAGE_MAIL_FORMAT2(A text) { return langJoin({"你说:", "\"", text}); }
std::string LANGUAGE_TIPS_guildDismissPlayerTextJq(A name) {
  return langJoin({"确定要将", name, "请离帮派吗？"});
}
std::string LANGUAGE_TIPS_guildSetPermissionTextJq(A name, A position) {
  // The player's name comes first and the position second, and the position has to be a display
  // name, since no code is looked up.
  return langJoin({"确定将", name, "任命为", position, "吗？"});
}
std::string LANGUAGE_TIPS_guildAcceptAllApplyToastJq(A n) {
  return langJoin({"已同意", n, "位玩家的入帮申请"});
}
std::string LANGUAGE_TIPS_NEEDCONTRIBUTION(A n) { return langJoin({"需要帮派贡献", n}); }
std::string LANGUAGE_KEY_GUILDWAR_guildWarEnemyTextJq(A name) { return langJoin({"对手帮派：", name}); }
std::string LANGUAGE_CAMP_DEFENCEPOS(A n) { return langJoin({"防守位", n}); }
std::string LANGUAGE_CAMP_HASBEENDSENDTEAM(A city) {
  return langJoin({"已派遣队伍前往", city});
}
std::string LANGUAGE_CAMP_TODAYCANGET(A n) { return langJoin({"今日可获得荣誉：", n}); }
std::string LANGUAGE_CAMP_HONORADDEDTO(A n) { return langJoin({"荣誉增加至", n}); }
std::string LANGUAGE_CAMP_TIPSWORDS2(A level) {
  return langJoin({"玩家等级达到", level, "级才可加入阵营"});
}
std::string LANGUAGE_CAMP_TIPSWORDS8(A city) { return langJoin({city, "已被我方占领"}); }
std::string LANGUAGE_CAMP_TIPSWORDS9(A city) { return langJoin({city, "已被敌方占领"}); }
std::string LANGUAGE_CAMP_TIPSWORDS12(A n) { return langJoin({"本次战斗获得荣誉", n}); }
std::string LANGUAGE_CAMP_TIPSWORDS15(A n) { return langJoin({"连胜", n, "场"}); }
// The waiting time is joined as it stands, so it has to be formatted before the call.
std::string LANGUAGE_CAMP_TIPSWORDS16(A time) { return langJoin({time, "后开启阵营战"}); }
std::string LANGUAGE_CAMP_TIPSWORDS18(A name) { return langJoin({name, "已成为城主"}); }
// The percent sign is added here, so a share of 45 percent is passed as 45 and not as 0.45. The
// enemy text below expects the same.
std::string LANGUAGE_CAMP_SELF_POINT_PERCENT(A p) { return langJoin({"地球政府势力点", p, "%"}); }
std::string LANGUAGE_CAMP_ENEMY_POINT_PERCENT(A p) { return langJoin({p, "%自由联盟势力点"}); }
std::string LANGUAGE_MAINCITY_CITYUPTIPS1(A level) {
  return langJoin({"升级到", level, "级后可获得更多产出"});
}
std::string LANGUAGE_MAINCITY_CITYBRIEFINFO(A name, A level) {
  return langJoin({name, " ", level, LANGUAGE_UNKNOWN.ji});
}
std::string LANGUAGE_WORSHIP_REWARD_TIPS(A n) { return langJoin({"膜拜可获得", n, "金币"}); }
std::string LANGUAGE_WORSHIP_REWARD_POINT(A n) { return langJoin({"膜拜点数+", n}); }
std::string LANGUAGE_KEY_WORSHIP(A name) { return langJoin({"膜拜", name}); }

// ---------------------------------------------------------------------------------------------
// Tasks and numbered tips

std::string LANGUAGE_TASK_FORMAT1(A done, A total) { return langJoin({"(", done, "/", total, ")"}); }
std::string LANGUAGE_TASK_FORMAT2(A n) { return langJoin({"活跃度+", n}); }
std::string LANGUAGE_TIPS_WORDS213(A level) { return langJoin({"玩家等级达到", level, "级开启"}); }
std::string LANGUAGE_TIPS_WORDS222(A n) { return langJoin({"剩余", n, "次"}); }
std::string LANGUAGE_TIPS_WORDS223(A n) { return langJoin({"今日剩余免费次数：", n}); }

std::string LANGUAGE_FORMAT_TIPS1(A level) { return langJoin({"玩家等级达到", level, "级开启此功能"}); }
std::string LANGUAGE_FORMAT_TIPS2(A cost) { return langJoin({"是否花费", cost, "钻石刷新？"}); }
std::string LANGUAGE_FORMAT_TIPS3(A cost) { return langJoin({"是否花费", cost, "钻石购买体力？"}); }
std::string LANGUAGE_FORMAT_TIPS4(A n) { return langJoin({"今日还可购买体力", n, "次"}); }
std::string LANGUAGE_FORMAT_TIPS5(A cost) { return langJoin({"是否花费", cost, "钻石重置挑战次数？"}); }
std::string LANGUAGE_FORMAT_TIPS6(A n) { return langJoin({"今日剩余重置次数：", n}); }
std::string LANGUAGE_FORMAT_TIPS7(A name) { return langJoin({"确定要删除好友", name, "吗？"}); }
std::string LANGUAGE_FORMAT_TIPS9(A name) { return langJoin({"已向", name, "发送好友申请"}); }
std::string LANGUAGE_FORMAT_TIPS10(A name) { return langJoin({name, "已成为您的好友"}); }
std::string LANGUAGE_FORMAT_TIPS11(A n) { return langJoin({"好友数量已达上限", n, "人"}); }
std::string LANGUAGE_FORMAT_TIPS12(A name) { return langJoin({"赠送给", name, "一朵鲜花"}); }
std::string LANGUAGE_FORMAT_TIPS13(A n) { return langJoin({"今日还可赠送", n, "次"}); }
std::string LANGUAGE_FORMAT_TIPS14(A cost) { return langJoin({"是否花费", cost, "金币强化？"}); }
std::string LANGUAGE_FORMAT_TIPS15(A level) { return langJoin({"装备已强化到", level, "级"}); }
std::string LANGUAGE_FORMAT_TIPS16(A cost) { return langJoin({"是否花费", cost, "钻石重置英雄？"}); }
std::string LANGUAGE_FORMAT_TIPS17(A n) { return langJoin({"英雄升到", n, "星"}); }
// The plus sign is part of this sentence, so the level is passed bare: 3 reads +3, while "+3"
// would show it twice.
std::string LANGUAGE_FORMAT_TIPS18(A level) { return langJoin({"英雄进阶到+", level}); }
std::string LANGUAGE_FORMAT_TIPS19(A n) { return langJoin({"获得经验", n}); }
std::string LANGUAGE_FORMAT_TIPS20(A n) { return langJoin({"获得金币", n}); }
std::string LANGUAGE_FORMAT_TIPS21(A n) { return langJoin({"获得钻石", n}); }
std::string LANGUAGE_FORMAT_TIPS22(A n) { return langJoin({"获得勾玉", n}); }
std::string LANGUAGE_FORMAT_TIPS23(A n) { return langJoin({"获得体力", n}); }
std::string LANGUAGE_FORMAT_TIPS24(A n) { return langJoin({"获得荣誉", n}); }
std::string LANGUAGE_FORMAT_TIPS25(A level) { return langJoin({"帮派等级达到", level, "级开启"}); }
std::string LANGUAGE_FORMAT_TIPS26(A cost) { return langJoin({"创建帮派需要花费", cost, "钻石"}); }
std::string LANGUAGE_FORMAT_TIPS27(A n) { return langJoin({"捐献获得", n, "帮派贡献"}); }
// This takes a formatted time and not a number of seconds, since nothing here converts it.
std::string LANGUAGE_FORMAT_TIPS28(A time) { return langJoin({time, "后可再次加入帮派"}); }
std::string LANGUAGE_FORMAT_TIPS29(A n) { return langJoin({"押镖剩余次数：", n}); }
std::string LANGUAGE_FORMAT_TIPS30(A n) { return langJoin({"劫镖剩余次数：", n}); }
std::string LANGUAGE_FORMAT_TIPS31(A cost) { return langJoin({"是否花费", cost, "钻石刷新镖车？"}); }
std::string LANGUAGE_FORMAT_TIPS32(A name) { return langJoin({"成功护送", name}); }
std::string LANGUAGE_FORMAT_TIPS33(A n) { return langJoin({"已通关第", n, "层"}); }
std::string LANGUAGE_FORMAT_TIPS36(A n) { return langJoin({"第", n, "队"}); }
std::string LANGUAGE_FORMAT_TIPS37(A city) { return langJoin({"确定派遣该队伍防守", city, "吗？"}); }
std::string LANGUAGE_FORMAT_TIPS38(A n) { return langJoin({"最多可上阵", n, "名英雄"}); }
std::string LANGUAGE_FORMAT_TIPS39(A level) { return langJoin({"玩家等级达到", level, "级开启第二队"}); }
std::string LANGUAGE_FORMAT_TIPS40(A level) { return langJoin({"玩家等级达到", level, "级开启第三队"}); }
// The room size of 3 is written into the text, so a change of the team size has to be made here as
// well.
std::string LANGUAGE_FORMAT_TIPS41(A n) { return langJoin({"房间人数：", n, "/3"}); }
std::string LANGUAGE_FORMAT_TIPS42(A name) { return langJoin({name, "加入了队伍"}); }
std::string LANGUAGE_FORMAT_TIPS43(A name) { return langJoin({name, "离开了队伍"}); }
std::string LANGUAGE_FORMAT_TIPS44(A n) { return langJoin({"今日剩余奖励次数：", n}); }
std::string LANGUAGE_FORMAT_TIPS45(A cost) { return langJoin({"是否花费", cost, "钻石购买挑战次数？"}); }
std::string LANGUAGE_FORMAT_TIPS46(A n) { return langJoin({"本周已获得", n, "积分"}); }
std::string LANGUAGE_FORMAT_TIPS47(A n) { return langJoin({"第", n, "场"}); }
std::string LANGUAGE_FORMAT_TIPS48(A name) { return langJoin({name, "选择了英雄"}); }

// ---------------------------------------------------------------------------------------------
// Button label

void LANGUAGE_SETTIMELABEL_LOGINREWARD(engine::Node* button) {
  // Nothing is changed when the button is null or has no direct child named timeLabel. Each
  // successful call adds a label and moves the time again, so it is meant to run once for a
  // button.
  if (!button) return;
  engine::Node* time = button->getChildByName("timeLabel");
  if (!time) return;
  const engine::Color3B green = vx::resource.btntextcolor.green;
  auto label = VXLabel::create("后可领取", 22);
  label->setColor(green);
  // A shadow in the text's own colour, shifted by less than half a point and without blur, makes
  // the strokes look thicker.
  label->enableShadow({green.r, green.g, green.b, 255}, {0.4f, -0.4f}, 0);
  const float width = label->getContentSize().width;
  // Moving the time left by half the new label's width keeps the pair centred where the time alone
  // was. With a label 60 wide, a time at 100 moves to 70.
  time->setPositionX(time->getPositionX() - width / 2);
  // The right edge is worked out after the move and allows for anchor and scale. At 70, with width
  // 40, anchor 0.5 and scale 1, it is 70 + 20 = 90.
  const float timeRight =
      time->getPositionX() + time->getContentSize().width * (1 - time->getAnchorPoint().x) *
                                 time->getScaleX();
  // The anchor at the left middle makes the label start exactly at the time's right edge. Both
  // nodes are children of the button, so they share its coordinates.
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(timeRight, button->getContentSize().height / 2);
  button->addChild(label);
}
