// The UI format functions of the string module: each takes numbers, names or small records and
// gives the finished message a screen sets on a label, a toast or a dialog. Numbers are joined in
// their shortest decimal form (LangArg); a code outside a function's table gives no text ("")
// unless the function names a fallback. None has state or effects except
// LANGUAGE_SETTIMELABEL_LOGINREWARD, which adds a label to a button.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/platform/JsonFwd.h"
#include "src/language/LangArg.h"

// A time split into parts, for LANGUAGE_KEY_GETTIME.
struct LangTimeParts {
  LangArg _day, _hour, _minute, _second;
};

// Numbers and times
// From 1,000,000: the millions with one decimal (rounded) and "百万"; below, the number itself
// (a text that is no number reads 0).
std::string LANGUAGE_KEY_NUM_MILLION(const LangArg& count);
// The rewards a pop-up has no room for: "另有" n "件奖励未显示".
std::string LANGUAGE_KEY_REWARD_MORE(const LangArg& count);
// "活动剩余时间:" and H:M:S, hours not capped at 24, no zero padding.
std::string LANGUAGE_KEY_CARNIVALTIME(const LangArg& seconds);
// Under a day: H时M分S秒; else D天H时M分 (seconds dropped). No zero padding.
std::string LANGUAGE_KEY_CARNIVALTIME_DAY(const LangArg& seconds);
// "活动剩余时间:" and D天H小时M分钟S秒, leading zero units left out, inner ones kept.
std::string LANGUAGE_ACTIVITY_LEFTTIME(const LangArg& seconds);
std::string LANGUAGE_KEY_GETTIME(const LangTimeParts& t);
// Rich-label markup around the countdown (minutes and seconds).
std::string LANGUAGE_KEY_PRAYERTIMER(const LangArg& seconds);
std::string LANGUAGE_KEY_WORLDBOSS_TIME(const LangArg& seconds);
std::string LANGUAGE_CHAT_TIME8(const LangArg& n);
std::string LANGUAGE_CHAT_TIME9(const LangArg& n);
std::string LANGUAGE_CHAT_TIME10(const LangArg& n);
std::string LANGUAGE_CHAT_TIME11(const LangArg& n);
std::string LANGUAGE_CHAT_TIME12(const LangArg& n);
std::string LANGUAGE_CHAT_TIME13(const LangArg& n);
std::string LANGUAGE_TIME_FORMAT1(const LangArg& days);
std::string LANGUAGE_TIME_FORMAT2(const LangArg& days, const LangArg& hours);
std::string LANGUAGE_TIME_FORMAT3(const LangArg& hours, const LangArg& minutes);
// The second argument is not used.
std::string LANGUAGE_TIME_FORMAT4(const LangArg& minutes, const LangArg&);
std::string LANGUAGE_TIME_FORMAT5(const LangArg& a, const LangArg& b, const LangArg& c);
std::string LANGUAGE_TIPS_LINK_HOUR_MINUTE(const LangArg& hours, const LangArg& minutes);
std::string LANGUAGE_KEY_MINUTE(const LangArg& minutes);
std::string LANGUAGE_KEY_BOXTIPSEXTRA1(const LangArg& h, const LangArg& m, const LangArg& s);

// Dates
std::string LANGUAGE_KEY_GETMONTH(const LangArg& month, const LangArg& day);
std::string LANGUAGE_PRAYER_DAYS(const LangArg& bm, const LangArg& bd, const LangArg& em, const LangArg& ed);
std::string LANGUAGE_TOTALRECHARGE_DAYS(const LangArg& bm, const LangArg& bd, const LangArg& em, const LangArg& ed);
std::string LANGUAGE_KEY_TITLE_MONTH_REWARD(const LangArg& month);

// Texts chosen by a code
// The attribute name of a code (200 to 204, 300 to 316, 400), read as text; "" for others.
std::string LANGUAGE_KEY_ATTRIBUTESNAME(const LangArg& code);
std::string LANGUAGE_KEY_DETAILINFONAME(const LangArg& code);
std::string LANGUAGE_KEY_SIMPLE_ATTRIBUTESNAME(const LangArg& code);
// What the attribute does in battle.
std::string LANGUAGE_KEY_DETAILINTRODUCE(const LangArg& code);
std::string LANGUAGE_ILLUSTRATION_SORTTYPE(const LangArg& kind, const LangArg& index);
// The blessing of ids 1 to 19 (1 when the id is no number).
std::string LANGUAGE_KEY_GONGXIFACAI(const LangArg& id);
// The resource name of a reward type (灵石 for 4, type 1 when missing) and "数量:".
std::string LANGUAGE_COSTNUMTITLE(const LangArg& type);
// VIP 0: the player is no VIP; a missing level counts as 1.
std::string LANGUAGE_ACTIVITIES_VIPDAILYREWARDTEXT(const LangArg& vip);
// The goal of a daily-activity id; value is "n#m" for id 17.
std::string LANGUAGE_ACTIVITYDAILY_TITLE(const LangArg& id, const LangArg& value);
std::string LANGUAGE_KEY_RANKTEXT(const LangArg& kind, const LangArg& first, const LangArg& last);
std::string LANGUAGE_GET_RANK(const LangArg& first, const LangArg& last);
// Grades below 30, 50, 70 and 90 percent, then "极高".
std::string LANGUAGE_EQUIP_SUCCESS(const LangArg& percent);
// Qualities 1 to 5; any other value gives "一般".
std::string LANGUAGE_QUALITY(const LangArg& n);
std::string LANGUAGE_KEY_GET_DUANWEI(const LangArg& n);
std::string LANGUAGE_KEY_TASKTYPE(const LangArg& i);
std::string LANGUAGE_KEY_LEVEL_ESCORTTASK(const LangArg& i);
std::string LANGUAGE_TIPS_skillUnlockDescTextJq(const LangArg& i);
std::string LANGUAGE_EXCHANGEMORE_EXCHANGE(const LangArg& i);
std::string LANGUAGE_RANKLIST_TITLE(const LangArg& id);
// The lacking resource of ids 1, 3, 4 and 5 (others none) and where more comes from.
std::string LANGUAGE_SOURCELACK_TITLENAME(const LangArg& id);
std::string LANGUAGE_BIBLE_ACTION(const LangArg& index, const LangArg& kind);
std::string LANGUAGE_BIBLE_ATTR(const LangArg& mode, const LangArg& index, const LangArg& value);
std::string LANGUAGE_BIBLE_CURR(const LangArg& index, const LangArg& value);
std::string LANGUAGE_MERIDIAN_EXCHANGELIMIT(const LangArg& i);
std::string LANGUAGE_MERIDIAN_ACTIVITYLIMIT(const LangArg& i);
std::string LANGUAGE_KEY_WORLDBOSS_RANKLIST_SHOWNAME(const LangArg& camp, const LangArg& name);
// A friend-news record {charName, level, campId, sMsgType}: the name, and for anything but a
// team invitation the level and camp.
std::string LANGUAGE_KEY_INTRACATION_NAMETIP(const engine::json::Value& record);
std::string LANGUAGE_KEY_INTRACATION_TYPE3(bool won);
std::string LANGUAGE_KEY_INTRACATION_TYPE4(bool won);
std::string LANGUAGE_ESCORT_TASKNEED(const LangArg& i, const LangArg& value);
std::string LANGUAGE_KEY_BATTLE_SPEEDX2TIP();
std::string LANGUAGE_AUTOBATTLETIP_LIMIT();

// Recharge, VIP and activity texts
std::string LANGUAGE_KEY_CHECKIN_COST(const LangArg& cost);
std::string LANGUAGE_TOTALRECHARGE_MONEY(const LangArg& amount);
std::string LANGUAGE_TOTALRECHARGE_FINISH(const LangArg& done, const LangArg& total);
std::string LANGUAGE_DAILYRECHARGE_DAYS(const LangArg& n);
std::string LANGUAGE_DAILYRECHARGE_DAYS2(const LangArg& n);
std::string LANGUAGE_ACTIVITY_SINGLERECHARGE_PRICE(const LangArg& money);
std::string LANGUAGE_ACTIVITY_SINGLERECHARGE_TIP(const LangArg& a, const LangArg& b);
// The fixed rule text; the argument is not used.
std::string LANGUAGE_ACTIVITY_PRIVILEGE_RULE(const LangArg&);
std::string LANGUAGE_ACTIVITY_PRIVILEGE_LIMIT(const LangArg& vip);
std::string LANGUAGE_ACTIVITY_FETCHTIMES(const LangArg& done, const LangArg& total);
std::string LANGUAGE_KEY_VIP_REWARD(const LangArg& vip);
std::string LANGUAGE_KEY_VIP_SPECIAL(const LangArg& vip);
std::string LANGUAGE_FORMAT_VIPNOTENOUGH(const LangArg& vip);
std::string LANGUAGE_TIPS_CURVIP(const LangArg& vip);
std::string LANGUAGE_KEY_MONTHCARD(const LangArg& days);
std::string LANGUAGE_KEY_COIN_X(const LangArg& n);
std::string LANGUAGE_KEY_CARNIVALTIP(const LangArg& day);
std::string LANGUAGE_LOGINTASK_DESC(const LangArg& dayText, const LangArg& level);
std::string LANGUAGE_FORMAT_LEVELREWARD(const LangArg& level);
std::string LANGUAGE_GET_REWARD_TRUN(const LangArg& count);
std::string LANGUAGE_TIPS_TIMETODRAW(const LangArg& time);
std::string LANGUAGE_TIPS_loginTotalRewardDescTextJq(const LangArg& days);
std::string LANGUAGE_TIPS_onlineTotalTurnRewardDescTextJq(const LangArg& n);
std::string LANGUAGE_TIPS_onlineTotalRewardDescTextJq(const LangArg& minutes);
std::string LANGUAGE_SEEKTREASURE_GETREWARD(const LangArg& n);
std::string LANGUAGE_CONGRATULATIONS_ITEM_POINTS(const LangArg& name, const LangArg& n, const LangArg& points);
std::string LANGUAGE_CONGRATULATIONS_ITEM(const LangArg& name, const LangArg& n);
std::string LANGUAGE_TIP_GET_POINTS(const LangArg& points);
std::string LANGUAGE_TIP_GET_ARENA_POINTS(const LangArg& points);

// World boss, arena and rankings
std::string LANGUAGE_KEY_WORLDBOSS_TODAYATK(const LangArg& damage);
std::string LANGUAGE_KEY_WORLDBOSS_FUHUO(const LangArg& cost);
std::string LANGUAGE_KEY_WORLDBOSS_HURTRANK(const LangArg& rank);
std::string LANGUAGE_KEY_WORLDBOSS_RANKLIST_SHOWRANK(const LangArg& rank);
std::string LANGUAGE_KEY_WORLDBOSS_GETDPSCOUNT(const LangArg& damage);
std::string LANGUAGE_KEY_ARENAREWARDTIP(const LangArg& rank);
std::string LANGUAGE_KEY_RANKLISTREWARD(const LangArg& rank);
std::string LANGUAGE_KEY_ARENA_SELECTHERO(const LangArg& n);
std::string LANGUAGE_KEY_CHALLENGE_REPORT(const LangArg& a, const LangArg& b, const LangArg& result);
std::string LANGUAGE_KEY_REST_FIGHTTIMES(const LangArg& n);
std::string LANGUAGE_KEY_OTHER_ATTACK_YOU(const LangArg& name);
std::string LANGUAGE_KEY_KILLED_NUMBER(const LangArg& n);
std::string LANGUAGE_KEY_HISTEAMTITLE(const LangArg& name);
std::string LANGUAGE_KEY_FINISHCONFIRM(const LangArg& cost);

// Heroes, equipment and items
std::string LANGUAGE_TIPS_isNoEnoughHeroChipTextJq(const LangArg& name);
std::string LANGUAGE_TIPS_notadvanceBtnTextJq(const LangArg& level);
std::string LANGUAGE_TIPS_chapterTextJq(const LangArg& chapter);
std::string LANGUAGE_TIPS_equipItemLevelPromptTextJq(const LangArg& level);
std::string LANGUAGE_TIPS_lastBuyCountTextJq(const LangArg& n);
std::string LANGUAGE_KEY_TITLENAME_internalLevelTitleTextJq(const LangArg& n);
std::string LANGUAGE_KEY_HERO_TEXT_unlockNewSkillTitleTextJq(const LangArg& advance);
std::string LANGUAGE_KEY_HERO_TEXT_chapterGoTextJq(const LangArg& chapter, const LangArg& stage);
std::string LANGUAGE_KEY_HERO_TEXT_itemStrengLevelTitleTextJq(const LangArg& level);
std::string LANGUAGE_KEY_ADVANCE_TOUNLOCK(const LangArg& n);
std::string LANGUAGE_KEY_OWNED_HEROS(const LangArg& owned, const LangArg& total);
std::string LANGUAGE_KEY_OWNED_ARTIFACT(const LangArg& owned, const LangArg& total);
std::string LANGUAGE_KEY_ARTIFACT_UNLOCK(const LangArg& level);
std::string LANGUAGE_KEY_EQUIP_COLOR(const LangArg& color);
std::string LANGUAGE_EQUIP_LIMIT(const LangArg& level);
std::string LANGUAGE_EQUIP_LACK(const LangArg& name);
std::string LANGUAGE_KEY_OWN_COUNT(const LangArg& n);
std::string LANGUAGE_KEY_YOUR_STOCK(const LangArg& n);
std::string LANGUAGE_KEY_STORE_CANEXCHANGE(const LangArg& n);
std::string LANGUAGE_KEY_HAVEGOT(const LangArg& name, const LangArg& n);
std::string LANGUAGE_KEY_NEEDLEVEL(const LangArg& level);
std::string LANGUAGE_KEY_PLAYER_LEVEL(const LangArg& level);
std::string LANGUAGE_KEY_PLAYER_CAMP_LEVEL(const LangArg& level);
std::string LANGUAGE_KEY_FLOWER_NUM(const LangArg& n);
std::string LANGUAGE_MERIDIAN_LEVELLIMIT(const LangArg& level);
std::string LANGUAGE_MERIDIAN_ACTIVITYCOST(const LangArg& cost);
std::string LANGUAGE_BUY_HUNYU(const LangArg& cost, const LangArg& n);
std::string LANGUAGE_ZHENGQI_FIGHT(const LangArg& n);

// Stages, copies and escort
std::string LANGUAGE_FORMAT_TIPS0(const LangArg& level, const LangArg& chapter);
std::string LANGUAGE_FORMAT_TIPS34(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS35(const LangArg& city);
std::string LANGUAGE_TIPS_SAODANG_LEVEL(const LangArg& level);
std::string LANGUAGE_TIPS_OPEN_ELITE(const LangArg& level);
std::string LANGUAGE_TIPS_OPEN_DIFFCULTY(const LangArg& level);
std::string LANGUAGE_KEY_NEXT_STAGE(const LangArg& level);
std::string LANGUAGE_KEY_TIME_END(const LangArg& text);
std::string LANGUAGE_KEY_BOXTIPS1(const LangArg& now, const LangArg& cap, const LangArg& extra);
std::string LANGUAGE_KEY_EQUIPCOPYSWEEPLEVEL(const LangArg& level);
std::string LANGUAGE_KEY_GETSWEEP(const LangArg& n);
std::string LANGUAGE_KEY_UNLOCK_ESCORT(const LangArg& level);
std::string LANGUAGE_TIPS_BUYCHALLENGETIMES(const LangArg& cost, const LangArg& n);
std::string LANGUAGE_TIPS_LASTBUYTIMES(const LangArg& n);
std::string LANGUAGE_TIPS_LASTBUYTILITIMES(const LangArg& n);
std::string LANGUAGE_TIPS_CHALLENGETIMES(const LangArg& left, const LangArg& total);
std::string LANGUAGE_TIPS_FETCHREWARD(const LangArg& name);

// Social: friends, mail, guild, camp and worship
std::string LANGUAGE_KEY_INTRACATION_TYPE5(const LangArg& name);
std::string LANGUAGE_KEY_INTRACATION_TYPE6(const LangArg& city);
// The quotation is opened and left open, as the mail screen shows it.
std::string LANGUAGE_MAIL_FORMAT1(const LangArg& text);
std::string LANGUAGE_MAIL_FORMAT2(const LangArg& text);
std::string LANGUAGE_TIPS_guildDismissPlayerTextJq(const LangArg& name);
std::string LANGUAGE_TIPS_guildSetPermissionTextJq(const LangArg& name, const LangArg& position);
std::string LANGUAGE_TIPS_guildAcceptAllApplyToastJq(const LangArg& n);
std::string LANGUAGE_TIPS_NEEDCONTRIBUTION(const LangArg& n);
std::string LANGUAGE_KEY_GUILDWAR_guildWarEnemyTextJq(const LangArg& name);
std::string LANGUAGE_CAMP_DEFENCEPOS(const LangArg& n);
std::string LANGUAGE_CAMP_HASBEENDSENDTEAM(const LangArg& city);
std::string LANGUAGE_CAMP_TODAYCANGET(const LangArg& n);
std::string LANGUAGE_CAMP_HONORADDEDTO(const LangArg& n);
std::string LANGUAGE_CAMP_TIPSWORDS2(const LangArg& level);
std::string LANGUAGE_CAMP_TIPSWORDS8(const LangArg& city);
std::string LANGUAGE_CAMP_TIPSWORDS9(const LangArg& city);
std::string LANGUAGE_CAMP_TIPSWORDS12(const LangArg& n);
std::string LANGUAGE_CAMP_TIPSWORDS15(const LangArg& n);
std::string LANGUAGE_CAMP_TIPSWORDS16(const LangArg& time);
std::string LANGUAGE_CAMP_TIPSWORDS18(const LangArg& name);
std::string LANGUAGE_CAMP_SELF_POINT_PERCENT(const LangArg& p);
std::string LANGUAGE_CAMP_ENEMY_POINT_PERCENT(const LangArg& p);
std::string LANGUAGE_MAINCITY_CITYUPTIPS1(const LangArg& level);
std::string LANGUAGE_MAINCITY_CITYBRIEFINFO(const LangArg& name, const LangArg& level);
std::string LANGUAGE_WORSHIP_REWARD_TIPS(const LangArg& n);
std::string LANGUAGE_WORSHIP_REWARD_POINT(const LangArg& n);
std::string LANGUAGE_KEY_WORSHIP(const LangArg& name);

// Tasks and numbered tips
std::string LANGUAGE_TASK_FORMAT1(const LangArg& done, const LangArg& total);
std::string LANGUAGE_TASK_FORMAT2(const LangArg& n);
std::string LANGUAGE_TIPS_WORDS213(const LangArg& level);
std::string LANGUAGE_TIPS_WORDS222(const LangArg& n);
std::string LANGUAGE_TIPS_WORDS223(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS1(const LangArg& level);
std::string LANGUAGE_FORMAT_TIPS2(const LangArg& cost);
std::string LANGUAGE_FORMAT_TIPS3(const LangArg& cost);
std::string LANGUAGE_FORMAT_TIPS4(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS5(const LangArg& cost);
std::string LANGUAGE_FORMAT_TIPS6(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS7(const LangArg& name);
std::string LANGUAGE_FORMAT_TIPS9(const LangArg& name);
std::string LANGUAGE_FORMAT_TIPS10(const LangArg& name);
std::string LANGUAGE_FORMAT_TIPS11(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS12(const LangArg& name);
std::string LANGUAGE_FORMAT_TIPS13(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS14(const LangArg& cost);
std::string LANGUAGE_FORMAT_TIPS15(const LangArg& level);
std::string LANGUAGE_FORMAT_TIPS16(const LangArg& cost);
std::string LANGUAGE_FORMAT_TIPS17(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS18(const LangArg& level);
std::string LANGUAGE_FORMAT_TIPS19(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS20(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS21(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS22(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS23(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS24(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS25(const LangArg& level);
std::string LANGUAGE_FORMAT_TIPS26(const LangArg& cost);
std::string LANGUAGE_FORMAT_TIPS27(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS28(const LangArg& time);
std::string LANGUAGE_FORMAT_TIPS29(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS30(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS31(const LangArg& cost);
std::string LANGUAGE_FORMAT_TIPS32(const LangArg& name);
std::string LANGUAGE_FORMAT_TIPS33(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS36(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS37(const LangArg& city);
std::string LANGUAGE_FORMAT_TIPS38(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS39(const LangArg& level);
std::string LANGUAGE_FORMAT_TIPS40(const LangArg& level);
std::string LANGUAGE_FORMAT_TIPS41(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS42(const LangArg& name);
std::string LANGUAGE_FORMAT_TIPS43(const LangArg& name);
std::string LANGUAGE_FORMAT_TIPS44(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS45(const LangArg& cost);
std::string LANGUAGE_FORMAT_TIPS46(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS47(const LangArg& n);
std::string LANGUAGE_FORMAT_TIPS48(const LangArg& name);

// Button label
// Adds "后可领取" after the button's child "timeLabel" and centres the pair; a button without
// that child is left alone.
void LANGUAGE_SETTIMELABEL_LOGINREWARD(engine::Node* button);
