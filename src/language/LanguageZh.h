// The Chinese UI strings (language_zh): every text the client shows that comes neither from the
// server nor from a static table. Texts are read-only constants, lists are read from position 1,
// and keyed tables are records of named members. Screens add their own punctuation at the joint.
#pragma once

#include <string_view>

#include "src/language/LangList.h"

using LangText = std::string_view;

// ---------------------------------------------------------------------------------------------
// General words, labels and prompts
inline constexpr LangText LANGUAGE_KEY_ERROR_NETWORK = "网络请求超时，请稍后重试";
// The texts are views of string literals, which live for the whole run, so copying one copies a
// pointer and a length and never the characters. size() counts bytes, not characters: in UTF-8 the
// two characters of 类型 give 6, so cutting a text at an arbitrary byte position can split a
// character.
inline constexpr LangText LANGUAGE_KEY_LOADINGWAIT = "正在加载资源，请稍后";
inline constexpr LangText LANGUAGE_KEY_TYPE = "类型";
inline constexpr LangText LANGUAGE_KEY_EXPVALUE = "经验值";
inline constexpr LangText LANGUAGE_KEY_FUNCTIONOPEN = "功能开启";
// The words mean "not unlocked yet", so this labels the locked state. Shown at the moment
// something opens, it would say the opposite of what happened.
inline constexpr LangText LANGUAGE_KEY_UNLOCK = "未解锁";
inline constexpr LangText LANGUAGE_KEY_DEFENDING = "防守中";
inline constexpr LangText LANGUAGE_KEY_TIP_SLOT =
    "活动期间，每天登录后可摇一次数字，摇完所有数字后，次日可获得奖励。";
inline constexpr LangText LANGUAGE_KEY_CANUSETYPE = "可使用类型";
inline constexpr LangText LANGUAGE_KEY_SOUND = "音效";
inline constexpr LangText LANGUAGE_KEY_MUSIC = "音乐";
inline constexpr LangText LANGUAGE_KEY_ACCOUNT = "帐号";
inline constexpr LangText LANGUAGE_KEY_PWD = "密码";
// The allowed length, 6 to 20 letters or digits, is stated here in words only. Nothing ties it to
// an input check, so a change of the accepted length has to be made in this text as well.
inline constexpr LangText LANGUAGE_KEY_ENTER_ACCOUNT = "帐号(6~20位英文、数字)";
// The upper bound is 18 here and 20 for the account name, so the two prompts cannot share one text
// or one length limit.
inline constexpr LangText LANGUAGE_KEY_ENTER_PWD = "密码(6~18位英文、数字)";
inline constexpr LangText LANGUAGE_KEY_GOLD = "金币";
inline constexpr LangText LANGUAGE_KEY_JADE = "勾玉";
// The word shown is diamonds, the currency bought by recharging. Gold is LANGUAGE_KEY_GOLD, and
// mixing up the two keys would show the player the wrong currency beside a price.
inline constexpr LangText LANGUAGE_KEY_COIN = "钻石";
// This and the next three keys display roles (fighting, assassination, wisdom, protection), not
// the creatures in their names. Pick them by the text that should appear.
inline constexpr LangText LANGUAGE_KEY_DRAGON = "战斗";
inline constexpr LangText LANGUAGE_KEY_TIGER = "刺杀";
inline constexpr LangText LANGUAGE_KEY_VERMILION = "智慧";
inline constexpr LangText LANGUAGE_KEY_TORTOISE = "守护";
inline constexpr LangText LANGUAGE_KEY_LEVEL_LIMIT = "等级限制";
inline constexpr LangText LANGUAGE_KEY_PLAYERLIMIT = "人数限制";
inline constexpr LangText LANGUAGE_KEY_LEVEL_LIMIT_NONE = "无等级限制";
// This is a yes-or-no question, so the dialog that shows it needs both an accepting and a
// declining choice, unlike the plain notice of a request that timed out.
inline constexpr LangText LANGUAGE_KEY_NEED_RECONNECT_SOKCET = "网络连接中断，是否继续连接";
inline constexpr LangText LANGUAGE_KEY_DEFEATED = "已击败";
inline constexpr LangText LANGUAGE_KEY_TIMES = "次数";
inline constexpr LangText LANGUAGE_KEY_REFRESHTIMES = "刷新次数";
inline constexpr LangText LANGUAGE_KEY_SUCCESSRATE = "成功率";
inline constexpr LangText LANGUAGE_KEY_LIMITTYPE = "限制类型";
inline constexpr LangText LANGUAGE_KEY_ALLHERO = "全部英雄";
inline constexpr LangText LANGUAGE_KEY_RECHARGESUCCESS = "充值成功";
inline constexpr LangText LANGUAGE_KEY_NONEMSG = "暂无消息";
inline constexpr LangText LANGUAGE_KEY_FRIENDLIST = "好友列表";
inline constexpr LangText LANGUAGE_KEY_RECHARGEFAIL = "充值失败";
inline constexpr LangText LANGUAGE_KEY_ADDFRIENDSUCCESS = "添加好友成功";
inline constexpr LangText LANGUAGE_KEY_RPOPCOMPARE = "属性对比";
inline constexpr LangText LANGUAGE_KEY_NEEDMATERIAL = "所需材料";
inline constexpr LangText LANGUAGE_KEY_SENDER = "发件人";
inline constexpr LangText LANGUAGE_KEY_ATTACH = "附件";
// Describes a state, "can be activated", and not the result of an activation.
inline constexpr LangText LANGUAGE_KEY_CANACTIVITY = "可激活";
inline constexpr LangText LANGUAGE_KEY_NORMALPORTRAIT = "普通头像";
inline constexpr LangText LANGUAGE_KEY_NAME = "名字";
inline constexpr LangText LANGUAGE_KEY_CAMP = "阵营";
inline constexpr LangText LANGUAGE_KEY_CLICKTOCONTINUER = "点击屏幕继续";
inline constexpr LangText LANGUAGE_KEY_STRENGTH_TO_HIGHEST = "已强化至最高等级";
inline constexpr LangText LANGUAGE_KEY_GUILDWAR_REWARD = "公会战奖励";
inline constexpr LangText LANGUAGE_KEY_RECHARGE_CONGRATULATIONS = "恭喜您，充值到账！";
inline constexpr LangText LANGUAGE_KEY_RECHARGEING = "订单正在处理中，请稍后...";
inline constexpr LangText LANGUAGE_KEY_RECHARGE_ONETIMES = "该档位每个角色仅可充值一次";
inline constexpr LangText LANGUAGE_KEY_SURE = "确定";
inline constexpr LangText LANGUAGE_KEY_CANCEL = "取消";
inline constexpr LangText LANGUAGE_KEY_GET = "领取";
// The blank between the two characters is part of the text. It spreads the label on screen, and it
// makes this value differ from LANGUAGE_KEY_GET, so the two never compare equal.
inline constexpr LangText LANGUAGE_KEY_SPACEFETCH = "领 取";
inline constexpr LangText LANGUAGE_KEY_FETCHREWARD = "领取奖励";
inline constexpr LangText LANGUAGE_KEY_SPACEGOTO = "前 往";
// Marks a condition that has not been met yet, which may still be met later; it does not say that
// the goal is out of reach.
inline constexpr LangText LANGUAGE_KEY_NOTREACHABLE = "未达成";
inline constexpr LangText LANGUAGE_KEY_NOTOPEN = "该副本尚未开启";
inline constexpr LangText LANGUAGE_KEY_BUYCONSUME = "购买消耗";
// A fragment meaning "this time". It says nothing alone and needs the rest of the phrase joined to
// it by the caller.
inline constexpr LangText LANGUAGE_KEY_ONLY_COST = "本次";
inline constexpr LangText LANGUAGE_KEY_SEFLRANGE = "我的排名";
// Stands in for a rank number when the player is not on the ranking list, so it goes where the
// value beside LANGUAGE_KEY_SEFLRANGE would stand.
inline constexpr LangText LANGUAGE_KEY_OUTOFRANGE = "未上榜";
inline constexpr LangText LANGUAGE_KEY_CLICKIN = "点击进入";
inline constexpr LangText LANGUAGE_KEY_RESOURCECHANGE = "资源变化";
inline constexpr LangText LANGUAGE_KEY_PREPARE = "准备";
inline constexpr LangText LANGUAGE_KEY_PREPARED = "已准备";
inline constexpr LangText LANGUAGE_KEY_CANCELPREPARE = "取消准备";
inline constexpr LangText LANGUAGE_KEY_DOFIGHT = "开战";
inline constexpr LangText LANGUAGE_KEY_EXIT = "离开";
inline constexpr LangText LANGUAGE_KEY_SETHERO = "设置英雄";
inline constexpr LangText LANGUAGE_KEY_ADJUST = "更换";
inline constexpr LangText LANGUAGE_KEY_SEND = "发送";
inline constexpr LangText LANGUAGE_KEY_INPUT_WORDA = "请输入聊天内容";
inline constexpr LangText LANGUAGE_KEY_SYSTEMTIPS = "系统消息";
inline constexpr LangText LANGUAGE_KEY_ADD_TO_FRIEND = "加为好友";
inline constexpr LangText LANGUAGE_KEY_CHECK_FRIEND_DETAIL = "查看详情";
inline constexpr LangText LANGUAGE_KEY_NOGOODS = "仓库中暂无物品";
inline constexpr LangText LANGUAGE_KEY_TOLIMIT = "数量已达上限";

// ---------------------------------------------------------------------------------------------
// Result and cost labels
inline constexpr LangText LANGUAGE_TIP_YOU_WIN = "你赢了";
inline constexpr LangText LANGUAGE_TIP_YOU_LOSE = "你输了";
inline constexpr LangText LANGUAGE_TIP_CONFIRM_TOUSE = "确认使用";
inline constexpr LangText LANGUAGE_TIP_SUCCESS_TO_ADVANCE = "进阶成功";
inline constexpr LangText LANGUAGE_TIP_SUCCESS_TO_BUY = "购买成功";
inline constexpr LangText LANGUAGE_TIP_SUCCESS_TO_STRENGTH = "强化成功";
inline constexpr LangText LANGUAGE_TIP_SUCCESS_TO_SEND = "发送成功";
inline constexpr LangText LANGUAGE_TIP_ADVANCE_COST = "进阶消耗";
inline constexpr LangText LANGUAGE_TIP_REFRESH_COST = "刷新消耗";
inline constexpr LangText LANGUAGE_TIP_STRENGTH_COST = "强化消耗";
inline constexpr LangText LANGUAGE_TIP_WASH_COST = "洗练消耗";
// The stone's name is already inside this text and the next one. Joining either with
// LANGUAGE_NAMES would name the stone twice; to build the phrase from parts, use
// LANGUAGE_VERBS.cost1 and the name.
inline constexpr LangText LANGUAGE_TIP_COST_TJSTONE = "消耗天晶石";
inline constexpr LangText LANGUAGE_TIP_COST_TLSTONE = "消耗灵石";
inline constexpr LangText LANGUAGE_TIP_CHALLENGE_COST = "挑战消耗";
inline constexpr LangText LANGUAGE_TIP_LEVELUP_COST = "升级消耗";
inline constexpr LangText LANGUAGE_TIP_CHALLENGE_TIMES = "挑战次数";
inline constexpr LangText LANGUAGE_TIP_EXCHANGE_TIMES = "兑换次数";
inline constexpr LangText LANGUAGE_TIP_KILL_NUMBER = "击杀数量";
inline constexpr LangText LANGUAGE_TIP_ADVANCE_LEVEL = "进阶等级";
inline constexpr LangText LANGUAGE_TIP_REST_ENEMY = "剩余敌人";
// Counts what is left, whereas LANGUAGE_TIP_EXCHANGE_TIMES just says "exchange times". With a
// limit of 5 and 2 used, the number that fits this label is 3.
inline constexpr LangText LANGUAGE_TIP_REST_EXCAHNGETIMS = "剩余兑换次数";
inline constexpr LangText LANGUAGE_TIP_GOTO_ARTIFACTSHOP = "前往神器商店";
inline constexpr LangText LANGUAGE_TIP_LOOKUP_OWN_ARTIFACT = "查看已有神器";
inline constexpr LangText LANGUAGE_TIP_BUYTIMES = "购买次数";
inline constexpr LangText LANGUAGE_TIP_BUYCOST = "购买花费";
inline constexpr LangText LANGUAGE_TIP_GET_MONEY = "获得金币";
inline constexpr LangText LANGUAGE_TIP_NONEEQUIP_ARTIFACT = "尚未装备神器";
inline constexpr LangText LANGUAGE_TIP_OWNED_TJSTONE = "拥有天晶石";
inline constexpr LangText LANGUAGE_TIP_OWNED_TLSTONE = "拥有灵石";
inline constexpr LangText LANGUAGE_TIP_OWNED_NUMBERS = "拥有数量";
inline constexpr LangText LANGUAGE_TIP_CONTINUE_WIN_REWARD = "连胜奖励";

// ---------------------------------------------------------------------------------------------
// Prompts and toasts
inline constexpr LangText LANGUAGE_TIPS_WEBERROR = "网络请求失败，请检查网络后重试";
// The player is told that the server's data is abnormal and to log in again before looking. The
// length of the reply, which the key speaks of, is not mentioned on screen.
inline constexpr LangText LANGUAGE_TIPS_REPLY_TOO_LONG = "服务器返回的数据异常，请重新登录后查看";
// The name shown for a reward the tables do not know (an item id without a row, a type code
// without a name).
inline constexpr LangText LANGUAGE_TIPS_UNKNOWN_REWARD = "未知物品";
// The statement and the question after it are two separate texts meant to be read in this order.
// The second one alone does not tell the player why sweeping would help.
inline constexpr LangText LANGUAGE_TIPS_SAODANG1 = "通过扫荡三星关卡可快速获得经验";
inline constexpr LangText LANGUAGE_TIPS_SAODANG2 = "是否前往扫荡?";
inline constexpr LangText LANGUAGE_TIPS_DIFFCULTY_IS_ING = "噩梦副本正在进入，请稍候...";
// The line breaks are fixed in the text, and the second one falls inside the word 奖励. Any change
// of wording before it moves the place where the line should break, so the breaks have to be set
// again by hand.
inline constexpr LangText LANGUAGE_TIPS_RULE_EXPLAIN =
    "规则说明:\nVIP每天可以领取1次奖励,该奖\n励每天凌晨9点开始重置。";
inline constexpr LangText LANGUAGE_TIPS_NO_PASS_THIS_CHAPTER = "尚未通关本章节";
inline constexpr LangText LANGUAGE_TIPS_NO_RESETTIMES = "今日重置次数已经用完!";
// The tail of a sentence that begins with a level: put the number directly in front, so that 20
// gives 20级可开启自动战斗. The numbers in the WORDS keys follow no order here and cannot be used as an
// index.
inline constexpr LangText LANGUAGE_TIPS_WORDS209 = "级可开启自动战斗";
inline constexpr LangText LANGUAGE_TIPS_WORDS249 = "活动已结束";
inline constexpr LangText LANGUAGE_TIPS_SIGNUPTIMES = "本月已签到次数";
inline constexpr LangText LANGUAGE_TIPS_WORDS1 = "等级不足，无法领取该等级奖励";
inline constexpr LangText LANGUAGE_TIPS_WORDS257 = "今日可免费切割一次";
// This key and the next hold the same words but are separate constants. Rewording one leaves the
// other as it was.
inline constexpr LangText LANGUAGE_TIPS_STONECUT = "切割一次";
inline constexpr LangText LANGUAGE_TIPS_STONECUT1 = "切割一次";
inline constexpr LangText LANGUAGE_TIPS_WORDS204 = "今日切割次数已用完";
inline constexpr LangText LANGUAGE_TIPS_TILI_NOTIMES = "请明天再来吧";
// The opening of a message: the name of the prize follows it.
inline constexpr LangText LANGUAGE_TIPS_YAO = "抽中了";
// A format with one integer slot, not finished text: 10 turns it into 挑战10次. Shown without
// formatting, the player would see the %d itself. A translation must keep exactly one integer
// slot, or the arguments no longer match.
inline constexpr LangText LANGUAGE_TIPS_WORDS281 = "挑战%d次";
inline constexpr LangText LANGUAGE_TIPS_WORDS282 = "今日挑战次数";
inline constexpr LangText LANGUAGE_TIPS_AFTER = "后免费";
inline constexpr LangText LANGUAGE_TIPS_WORDS61 = "进入寻宝";
inline constexpr LangText LANGUAGE_TIPS_WORDS63 = "已拥有的英雄将自动转化为灵石";
inline constexpr LangText LANGUAGE_TIPS_BATTLE_PAUSEUNABLE = "当前战斗不可暂停";
inline constexpr LangText LANGUAGE_TIPS_WORDS233 = "敌方没有可出战的队伍";
inline constexpr LangText LANGUAGE_TIPS_WORDS234 = "请先设置上阵英雄";
inline constexpr LangText LANGUAGE_TIPS_WORDS4 = "您还没有任何战灵";
inline constexpr LangText LANGUAGE_TIPS_WORDS121 = "确定要退出游戏吗？";
inline constexpr LangText LANGUAGE_TIPS_WORDS237 = "首领战尚未开启";
// Asks whether to start with empty places in the line-up, so it needs a way back as well as a way
// on. LANGUAGE_TIPS_WORDS234 is for the case where heroes still have to be set and offers no
// choice.
inline constexpr LangText LANGUAGE_TIPS_WORDS164 = "还有空余的上阵位置，确定开始战斗吗？";
inline constexpr LangText LANGUAGE_TIPS_WORDS165 = "该英雄已阵亡";
inline constexpr LangText LANGUAGE_TIPS_WORDS166 = "确定要退出竞技场战斗吗？";
inline constexpr LangText LANGUAGE_TIPS_WORDS167 = "对方没有该队伍";
// A plain statement that the hero is defending in another team. LANGUAGE_TIPS_WORDS172 covers the
// case where the hero may be moved over and asks first, so the two are not interchangeable.
inline constexpr LangText LANGUAGE_TIPS_WORDS168 = "该英雄正在其他队伍中防守";
inline constexpr LangText LANGUAGE_TIPS_WORDS169 = "队伍已满";
inline constexpr LangText LANGUAGE_TIPS_WORDS171 = "该英雄不能下阵";
inline constexpr LangText LANGUAGE_TIPS_WORDS172 = "该英雄已在其他队伍中，是否调入本队？";
inline constexpr LangText LANGUAGE_TIPS_WORDS174 = "上阵英雄已满";
inline constexpr LangText LANGUAGE_TIPS_WORDS211 = "该英雄为助战英雄";
inline constexpr LangText LANGUAGE_TIPS_WORDS212 = "该英雄不能在此上阵";
inline constexpr LangText LANGUAGE_TIPS_WORDS228 = "该英雄不能加入防守队伍";
inline constexpr LangText LANGUAGE_TIPS_WORDS229 = "该英雄不能在此防守队伍中上阵";
inline constexpr LangText LANGUAGE_TIPS_WORDS41 = "没有可用的物品";
inline constexpr LangText LANGUAGE_TIPS_WORDS266 = "世界邀请";
inline constexpr LangText LANGUAGE_TIPS_WORDS267 = "聊天";
inline constexpr LangText LANGUAGE_TIPS_WORDS268 = "邀请好友";
inline constexpr LangText LANGUAGE_TIPS_WORDS12 = "发送内容不能为空";
inline constexpr LangText LANGUAGE_TIPS_WORDS14 = "您有新消息";
inline constexpr LangText LANGUAGE_TIPS_WORDS283 = "查看记录";
inline constexpr LangText LANGUAGE_TIPS_WORDS256 = "未匹配到对手，请稍后再试";
inline constexpr LangText LANGUAGE_TIPS_WORDS11 = "该功能暂未开启";
inline constexpr LangText LANGUAGE_TIPS_WORDS103 = "没有可穿戴的装备";
inline constexpr LangText LANGUAGE_TIPS_WORDS104 = "英雄满星后可修炼内功";
// The hero details screen has no hero to show.
inline constexpr LangText LANGUAGE_TIPS_NOHERO = "还没有可查看的英雄";
inline constexpr LangText LANGUAGE_TOASTE_CANNOTSEND = "发言过于频繁，请稍后再发";
// The line break stacks the two characters so that the label reads downwards. Without it the word
// runs across and needs about twice the width.
inline constexpr LangText LANGUAGE_SPECAIL_WORD1 = "敌\n方";
inline constexpr LangText LANGUAGE_FUNCTION5 = "一键强化成功";
// A counting word for pieces that goes after the number: 3 gives 3件.
inline constexpr LangText LANGUAGE_OTHER_TXTJIAN = "件";
inline constexpr LangText LANGUAGE_FORMAT_TIPS49 = "本章已全部通关";

// ---------------------------------------------------------------------------------------------
// Feature families
inline constexpr LangText LANGUAGE_ACTIVITIES_FIRSTRECHARGERULES =
    "首次充值任意钻石即可获得丰厚大礼！首次充值获得2倍钻石！";
inline constexpr LangText LANGUAGE_ACTIVITIES_VIPDAILYREWARDRULES =
    "VIP每天可以领取1次奖励，该奖励每天凌晨5点重置";
// Camp 1 and camp 2 keep the same order as the two descriptions in LANGUAGE_CAMPCHOOSETIP.
// Swapping the names alone would put each under the other camp's description.
inline constexpr LangText LANGUAGE_CAMP_NAME1 = "天罡盟";
inline constexpr LangText LANGUAGE_CAMP_NAME2 = "地煞宗";
inline constexpr LangText LANGUAGE_CAMP_TIPSWORDS27 = "暂无排名";
inline constexpr LangText LANGUAGE_CAMP_TIPSWORDS34 = "该限时战斗尚未开启";
inline constexpr LangText LANGUAGE_TASK_PROGRESS = "任务进度";
inline constexpr LangText LANGUAGE_RECHARGED_INGOTS = "今日已充值";
inline constexpr LangText LANGUAGE_RECHARGE_POPTITLE = "每日充值";
inline constexpr LangText LANGUAGE_MAINCITY_TIPS15 = "准备后不能更换英雄";
// Four integer slots in the order start month, start day, end month, end day: 5, 1, 5, 7 gives
// 活动时间：5月1日-5月7日. The slots all have the same type, so swapped arguments still format without
// complaint and show wrong dates.
inline constexpr LangText LANGUAGE_MAINCITY_TIPS16 = "活动时间：%d月%d日-%d月%d日";
// The label for asking a member to leave. LANGUAGE_MULTICOPY_TIPS6 is the matching notice
// addressed to the member who was removed by the captain.
inline constexpr LangText LANGUAGE_MULTICOPY_TIPS4 = "请离";
inline constexpr LangText LANGUAGE_MULTICOPY_TIPS5 = "只有队长才能邀请";
inline constexpr LangText LANGUAGE_MULTICOPY_TIPS6 = "你已被队长请离队伍";
inline constexpr LangText LANGUAGE_MULTICOPY_TIPS10 = "发送太频繁了，请稍后再试";
inline constexpr LangText LANGUAGE_MULTICOPY_TIPS11 = "加入队伍";
inline constexpr LangText LANGUAGE_MULTICOPY_TIPS12 = "邀请已发送";
inline constexpr LangText LANGUAGE_MULTICOPY_TIPS13 = "尚未设置出战英雄";
inline constexpr LangText LANGUAGE_MULTICOPY_TIPS14 = "确定要离开队伍吗？";
inline constexpr LangText LANGUAGE_MULTICOPY_TIPS15 = "组队中，无法查看";
inline constexpr LangText LANGUAGE_MULTICOPY_TIPS16 = "组队中，无法加入其他队伍";
inline constexpr LangText LANGUAGE_MULTICOPY_TIPS17 = "一个人无法出战，请等待队友";
inline constexpr LangText LANGUAGE_MULTICOPY_NOCOPY = "该组队副本暂未开放";
inline constexpr LangText LANGUAGE_SHOP_TIPS1 = "出售单价";
inline constexpr LangText LANGUAGE_SHOP_TIPS2 = "请选择数量";
// States the lower bound of a quantity as 1, so 0 is the value that calls for this message, not an
// order for nothing.
inline constexpr LangText LANGUAGE_SHOP_TIPS3 = "数量至少为1";
inline constexpr LangText LANGUAGE_SHOP_TIPS4 = "获得金币";
inline constexpr LangText LANGUAGE_SHOP_TIPS5 = "获得钻石";
inline constexpr LangText LANGUAGE_SHOP_TIPS6 = "获得体力";
inline constexpr LangText LANGUAGE_SHOP_TIPS7 = "获得经验";
inline constexpr LangText LANGUAGE_SHOP_TIPS9 = "获得勾玉";
inline constexpr LangText LANGUAGE_SHOP_TIPS10 = "获得精力";
// Takes the level reached, not the number of levels gained: a rise from 3 to 5 is completed with
// 5, giving VIP等级提升至5.
inline constexpr LangText LANGUAGE_SHOP_TIPS11 = "VIP等级提升至";
inline constexpr LangText LANGUAGE_ZHENGQI_BTN1 = "占领";
inline constexpr LangText LANGUAGE_ZHENGQI_BTN2 = "掠夺";
inline constexpr LangText LANGUAGE_ZHENGQI_BTN3 = "撤离";
inline constexpr LangText LANGUAGE_ZHENGQI_BTN4 = "查看";
inline constexpr LangText LANGUAGE_ZHENGQI_BTN5 = "领取收益";
inline constexpr LangText LANGUAGE_ZHENGQI_BTN6 = "刷新";
inline constexpr LangText LANGUAGE_ZHENGQI_BTN7 = "加速";
inline constexpr LangText LANGUAGE_ZHENGQI_BTN8 = "规则";
inline constexpr LangText LANGUAGE_ZHENGQI_BTN9 = "返回";
// The button numbers jump from 9 to 11, so they are just parts of names and give no position that
// a loop could count through.
inline constexpr LangText LANGUAGE_ZHENGQI_BTN11 = "我的资源点";
inline constexpr LangText LANGUAGE_ZHENGQI_NOPLAYER = "暂无玩家占领";
inline constexpr LangText LANGUAGE_ZHENGQI_OCCUPY = "已占领";

// ---------------------------------------------------------------------------------------------
// Scripted opening scenes
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_1 =
    "很久很久以前，万兽共居于青岚大陆，彼此相安无事。";
// Texts 1 to 10 tell one continuous story, from the peaceful land through the sealing of the beast
// king to the player's call. Each builds on the one before, so they have to be shown in the order
// of their numbers.
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_2 =
    "直到有一天，深渊裂开，魔兽大军从黑暗中涌出。";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_3 =
    "村庄被焚毁，森林被吞噬，哀鸣声响彻山谷。";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_4 =
    "为了守护家园，四位英雄挺身而出，誓要击退魔兽。";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_5 = "他们一路奋战，终于来到了深渊的入口。";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_6 =
    "然而，魔兽之王早已在此等候。它的力量远超所有人的想象。";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_7 =
    "英雄们拼尽全力，才将魔兽之王重新封印。";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_8 =
    "封印并不牢固，残余的魔兽仍在大陆各处作乱。";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_9 =
    "大陆需要新的统领，召集更多的伙伴，彻底终结这场浩劫。";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_10 =
    "而这位统领，就是你。你的冒险，从这里开始。";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_11 = "任务：击退深渊魔兽";
// The tags need a rich-text renderer; a plain label would print them as characters. They are
// nested, so the colour closes before the size, and only the hero's name is inside them. The
// description after the colon keeps the surrounding style. The tags also count in size(), so that
// length says nothing about the visible width.
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_12 =
    "[size=30][color=ff00ff00]铁甲熊[/color][/size]：皮糙肉厚，总是冲在最前面替伙伴挡下攻击。";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_13 =
    "[size=30][color=ff00ff00]赤焰狐[/color][/size]：操控火焰的法师，能让成片的敌人陷入火海。";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_14 =
    "[size=30][color=ff00ff00]疾风豹[/color][/size]：身手敏捷的刺客，专挑敌人后排下手。";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_15 =
    "[size=30][color=ff00ff00]灵羽鹤[/color][/size]：温和的治疗者，危急时刻总能让伙伴转危为安。";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_16 = "魔兽来袭，大家小心！";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_17 = "敌人太多了，我们快撑不住了！";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_18 = "怒气已满，点击头像释放必杀技！";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_19 = "点击这里，开启你的冒险之旅！";
// This number holds a list of four spoken lines, while its neighbours hold single texts. Code that
// walks the scene numbers has to treat 20 separately: position 1 is the enemy's taunt and
// positions 2 to 4 are the heroes' lines.
inline const LangList LANGUAGE_KEY_GUIDE_SCENE_TEXT_20{"哼，区区几只小兽，也敢挡我的路？",
                                                       "伙伴们，跟紧我！", "这股气息……是魔兽之王！",
                                                       "我们绝不会后退一步！"};
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_21 = "魔兽之王苏醒了，快退后！";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_22 = "就是现在，释放必杀技！";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_23 = "干得漂亮！魔兽被击退了！";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_24 = "封印正在减弱，我们必须赶快离开。";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_25 = "统领大人，请带领我们继续前进吧！";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_26 = "点击屏幕继续";
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_27 = "战斗胜利！";
// The blank inside the label is deliberate spacing and part of the text, as in
// LANGUAGE_KEY_SPACEFETCH.
inline constexpr LangText LANGUAGE_KEY_GUIDE_SCENE_TEXT_28 = "跳 过";

// ---------------------------------------------------------------------------------------------
// Lists (read from position 1)
inline const LangList LANGUAGE_TASKNEED{"上阵英雄总星数达到", "上阵英雄总等级达到",
                                        "上阵英雄总阶数达到", "上阵英雄中有"};
// The position is the sort mode: 1 by station, 2 by attribute, 3 by ability. Reordering the labels
// without the sorting behind them would make a choice do something other than it says.
inline const LangList LANGUAGE_ILLUSTRATION_SORT{"按站位排序", "按属性排序", "按能力排序"};
// The order is life, physical attack, physical defence, mana attack, mana defence, support.
// LANGUAGE_TIPS_WORDS112 puts both attacks before both defences, so position 3 is physical defence
// here but mana attack there, and an index must not be carried from one list to the other. The
// colons are included, so a score is appended directly.
inline const LangList LANGUAGE_ILLUSTRATION_HEROSCORE{
    "生命评分:", "外功评分:", "外防评分:", "内功评分:", "内防评分:", "辅助评分:"};
inline const LangList LANGUAGE_ILLUSTRATION_HEROINFO{"英雄特点", "英雄技能"};
// Whole sentences, captions and fragments share this list, and the position alone tells them
// apart. Entries 5 and 7 end in a colon and expect an amount after them. Entry 12 starts with a
// comma because it continues a phrase placed before it; shown alone it would begin with the comma.
inline const LangList LANGUAGE_EXCHANGE_TEXT{
    "请选择要兑换的装备", "天晶石兑换",    "累计天晶石数量可兑换装备",
    "请选择要兑换的英雄", "拥有灵石碎片:", "灵石兑换",
    "消耗灵石碎片:",      "英雄或灵石",    "V12十连抽必定获得稀有英雄",
    "稀有道具",           "装备碎片",      ",有概率获得",
    "整件装备",           "更多道具"};
// A list with a single entry, so the text is at position 1 and there is no position 2. It cannot
// be passed where a LangText is expected without picking the entry first.
inline const LangList LANGUAGE_KEY_ENSURE{"确认出售"};
// There are two entries, not four: adjacent literals join into one string, and the comma after
// 重归安宁。 is what separates the camps. A comma added at the other line ends would split a
// description and push the second camp away from position 2.
inline const LangList LANGUAGE_CAMPCHOOSETIP{
    "天罡盟由青岚大陆的古老部族结成，信奉秩序与守护。盟中勇士以坚盾长枪抵御深渊魔兽，"
    "誓要让每一座村庄重归安宁。",
    "地煞宗崛起于荒原与群山之间，崇尚力量与自由。宗门高手身法诡谲、出手凌厉，"
    "相信只有以攻代守，才能将魔兽彻底斩尽。"};
// Each position names one activity, from 1 for the lucky wheel to 14 for the VIP daily reward. A
// new tab belongs at the end: inserted in front of position 9, for example, it would put the
// single-recharge name at 10 and shift all that follow.
inline const LangList LANGUAGE_KEY_ACTIVITYTAB{
    "幸运转盘", "许愿池",   "钻石老虎机", "金币老虎机", "每日签到", "每日登录", "在线奖励",
    "等级奖励", "单笔充值", "特权礼包",   "首充礼包",   "每日充值", "累计充值", "VIP每日奖励"};
// Entry 1 is a heading, entry 2 a state, and entries 3 and 4 are rules for single and for daily
// total recharges. Entry 3 points to a counter below the reward, claimed before limit, so 1/3
// there means one of three claims used. Changing that counter's layout makes the sentence wrong.
inline const LangList LANGUAGE_ACTIVITY_PRIVILEGEAWARD{
    "活动规则", "尚未购买该礼包",
    "活动期间，单笔充值达到指定金额即可领取对应奖励，每档可领取的次数见奖励下方的计数（已领/上限）。",
    "活动期间，每日累计充值达到指定金额即可领取对应奖励，奖励每日重置。"};
inline const LangList LANGUAGE_ACTIVITY_SINGLERECHARGE{"单笔充值金额", "前往充值"};
// Entries 3 and 4 both cover a total that is too low, but entry 3 speaks of the accumulated amount
// and entry 4 says that the reward cannot be claimed for now.
inline const LangList LANGUAGE_TOTALRECHARGE_TEXT{
    "活动时间", "活动期间累计充值达到指定金额，即可领取对应档位的奖励。",
    "累计充值金额未达到领取条件", "充值金额不足，暂时无法领取"};
// The refusals are separate for each cause: level too low at 1, all of today's points gained at 2,
// attempts used up at 4, too few points at 5 and already claimed at 6. Entry 3 is no refusal but
// the price, one star for each wish.
inline const LangList LANGUAGE_KEY_PRAYER{
    "等级不足，无法许愿", "今日许愿点已全部获得", "每次许愿消耗一颗许愿星",
    "今日许愿次数已用完", "许愿点不足",           "今日已领取"};
// The three offered heroes as their table rows and skills have them: 8, 37 and 17.
inline const LangList LANGUAGE_GUIDE_SELECTHERO{
    "点击左右箭头可切换英雄",
    "铁甲犀牛",
    "前排的坚盾，必杀犀角无双重创残血的敌人，自身获得破势。",
    "隐匿变色龙",
    "中排的法师，必杀幻色千钧以法术重击敌人，使其陷入泄气。",
    "机关铁猪",
    "后排的射手，必杀齿轮千钧狙击最远的敌人，自身获得隐匿。"};
// The position is one more than the power of ten: position 1 is 1倍 and position 3 is 100倍. The
// position itself is therefore not the multiplier and has to be converted before it is used in a
// calculation.
inline const LangList LANGUAGE_MULTIPLE_RATE{"1倍", "10倍", "100倍", "1000倍"};
// The position is the day's number, 1 to 7. A day counter that starts from 0 needs 1 added first,
// and an eighth day has no label.
inline const LangList LANGUAGE_TIPS_WORDS247{"第一天", "第二天", "第三天", "第四天",
                                             "第五天", "第六天", "第七天"};
// The position is the distance from today plus one: 0 days ahead reads position 1, 今日, and 1 day
// ahead reads position 2, 明日.
inline const LangList LANGUAGE_DAYNAME{"今日", "明日"};
inline const LangList LANGUAGE_TIPS_WORDS100{"稀有英雄"};
// Strength is 1, magic 2 and agility 3.
inline const LangList LANGUAGE_TIPS_WORDS105{"力量", "魔力", "敏捷"};
// The star-up rows' labels, in the order of the panel's attributes (`detail_ziduan`): hit
// points, physical attack, mana attack, physical defence, mana defence.
inline const LangList LANGUAGE_TIPS_WORDS112{"生命", "外功", "内功", "外防", "内防"};
// Twenty entries, seven to a source row in the first two rows: actions at 1 to 7, headings from 8
// to 13, the worn and not-worn states at 14 and 15, and results from 16. So 已穿戴 is 14 and 合成 is
// 20. An entry inserted early would turn every later label into its neighbour.
inline const LangList LANGUAGE_EQUIP_TEXT{
    "装备",     "强化",     "进阶",     "熔炼",     "穿戴",         "卸下",     "更换",
    "装备属性", "强化等级", "进阶等级", "强化消耗", "进阶消耗",     "熔炼获得", "已穿戴",
    "未穿戴",   "强化成功", "进阶成功", "材料不足", "已达最高等级", "合成"};
inline const LangList LANGUAGE_WARS{"世界首领", "公会战", "荒野战场", "阵营战"};
// The difficulty rises with the position, from 1 for normal to 4 for hell, so a difficulty number
// starting from 1 reads its name directly.
inline const LangList LANGUAGE_MULTICOPY_DIFFICULTY{"普通", "困难", "噩梦", "地狱"};
inline const LangList LANGUAGE_MULTICOPY_SPEEKWORDS{"快准备，要开打了！", "等我一下，马上就来！",
                                                    "大家加油，一起拿下！", "谢谢大家，合作愉快！",
                                                    "队长，我要换个英雄。"};
// The rules by function number (PlayInstructionLayer). Not const: the evolution showcase
// replaces entry 14 when it opens.
inline LangList LANGUAGE_GAME_DIRECTION{"升级：消耗经验药水可提升英雄等级。",
                                        "技能：消耗金币和技能点可提升技能等级。",
                                        "装备：穿戴装备可提升英雄属性。",
                                        "强化：消耗金币可提升装备强化等级。",
                                        "进阶：消耗进阶材料可提升装备品阶。",
                                        "升星：收集足够的灵石即可提升英雄星级。",
                                        "进化：英雄达到条件后可进化为更强的形态。",
                                        "竞技场：挑战其他玩家，赢取荣誉和排名奖励。",
                                        "精英副本：挑战强大的敌人，获得稀有材料。",
                                        "噩梦副本：难度更高的挑战，掉落更丰厚的奖励。",
                                        "组队副本：与好友组队，共同挑战副本首领。",
                                        "世界首领：全服玩家共同讨伐首领，按伤害排名领取奖励。",
                                        "战灵：培养战灵，为整支队伍提供加成。",
                                        "进化展示：查看英雄进化后的形态与属性。",
                                        "潜能：英雄满星后可修炼潜能，进一步提升属性。",
                                        // 16 to 18: no screen shows their rules.
                                        "", "", "",
                                        "年兽挑战：活动期间每天可免费挑战年兽，免费次数用完后消耗钻石挑战；"
                                        "可挑战一次或十次，每次挑战都能获得奖励，击杀次数计入全服排行。"};
// Position n names stage n, from 1 to 6. The numeral is written into each entry, so a seventh
// stage needs its own entry here.
inline const LangList LANGUAGE_KEY_HEROMERIDIANVEIN{"潜能一重", "潜能二重", "潜能三重",
                                                    "潜能四重", "潜能五重", "潜能六重"};
// Numerals for 1 to 12, where the position equals the value: 11 gives 十一. There is no word for 0
// or for 13, so a caller has to keep the number in range or print digits instead.
inline const LangList LANGUAGE_TABLE_WORDDATA{"一", "二", "三", "四", "五",   "六",
                                              "七", "八", "九", "十", "十一", "十二"};
// By reward-type code; entry 1 doubles as the fallback name.
inline const LangList LANGUAGE_TABLE_RESOURCENAME{
    "经验",     "金币",     "钻石",     "道具",     "体力",   "勾玉",   "声望",
    "血玉",     "荣誉",     "圣石",     "公会贡献", "奖章",   "精力",   "绿色魂石",
    "蓝色魂石", "紫色魂石", "红色魂石", "青龙币",   "白虎币", "朱雀币", "玄武币"};

// ---------------------------------------------------------------------------------------------
// Keyed tables
struct LanguageBtnKey {
  // The order of the members matters: the designated initializers below must name them in
  // declaration order, or the table does not compile. A member moved here has to be moved there
  // too.
  LangText getReward, noAchieve, rewarded, getTheRewards, sure, buy, shuaxin, duihuan, chouyici,
      choushici, zaichouyici, zaichoushici, bencimianfei, oneKeyStrength, oneKeyEquip, sureStarup,
      sureReHandling, wozhidaole;
};
// A member left out of this initializer still compiles and becomes an empty view, so its button
// would appear without a caption. After adding a member to the struct, check that it has its text
// here.
inline constexpr LanguageBtnKey LANGUAGE_BTN_KEY{
    .getReward = "领取",
    .noAchieve = "未达成",
    .rewarded = "已领取",
    .getTheRewards = "领取红包",
    .sure = "确定",
    .buy = "购买",
    .shuaxin = "刷新",
    .duihuan = "兑换",
    .chouyici = "抽一次",
    .choushici = "抽十次",
    .zaichouyici = "再抽一次",
    .zaichoushici = "再抽十次",
    .bencimianfei = "本次免费",
    .oneKeyStrength = "一键强化",
    .oneKeyEquip = "一键装备",
    .sureStarup = "确认升星",
    .sureReHandling = "确认进化",
    .wozhidaole = "我知道了",
};

struct LanguageAdj {
  LangText free, mustGet, mustGet10;
};
// mustGet is the bare claim that something is certain, while mustGet10 already names the ten-draw.
// Putting the words for ten draws in front of mustGet10 would say them twice.
inline constexpr LanguageAdj LANGUAGE_ADJ{
    .free = "免费", .mustGet = "必得", .mustGet10 = "十连抽必得"};

struct LanguageVerbs {
  LangText cost1, kill, get, canGet, canGet1, owned;
};
// These words precede an object or an amount, as in 消耗 followed by 100. canGet says that something
// can be obtained and canGet1 that there is a chance of it, so a random drop belongs to canGet1
// and a fixed reward does not.
inline constexpr LanguageVerbs LANGUAGE_VERBS{.cost1 = "消耗",
                                              .kill = "击杀",
                                              .get = "获得",
                                              .canGet = "可获得",
                                              .canGet1 = "有机会获得",
                                              .owned = "拥有"};

struct LanguageNames {
  LangText TLStone, TJStone;
};
// The bare names, for joining with a verb or a number. The fixed phrases such as
// LANGUAGE_TIP_OWNED_TLSTONE repeat them in full, so renaming a stone here does not rename it
// there.
inline constexpr LanguageNames LANGUAGE_NAMES{.TLStone = "灵石", .TJStone = "天晶石"};

struct LanguageUnknown {
  LangText ji, a;
};
// Units that follow a number: 5 with ji gives 5级 for a level, and 3 with a gives 3个 for a count.
inline constexpr LanguageUnknown LANGUAGE_UNKNOWN{.ji = "级", .a = "个"};

struct LanguageHeroText {
  LangText LevelTitleTextJq, heroPropertyTitleTextJq, starupCostTextJq, evolutionCostTextJq,
      starupCostFeicuiTitleTextJq, JinhuaTitleTextJq, starupTopPromptTextJq, starupTopPromptTextJq1,
      starupTopJHTextJq, noEquipmentsTextJq, noCanStrengthTextJq, noCanEquipItemsTextJq,
      noCanEquipTextJq, oneKeyStrengthPopTextJq, openResetBtnLimitToastJq, itemHeroTypeTextJq,
      chapterGoTextJq;
};
// starupTopPromptTextJq reports that the highest star has been reached, while
// starupTopPromptTextJq1 reports that the highest grade has not been reached yet. They answer
// different checks despite the similar names. openResetBtnLimitToastJq has level 5 written into
// it, so a change of that threshold must be repeated in the text.
inline constexpr LanguageHeroText LANGUAGE_KEY_HERO_TEXT{
    .LevelTitleTextJq = "等级",
    .heroPropertyTitleTextJq = "英雄属性",
    .starupCostTextJq = "升星消耗",
    .evolutionCostTextJq = "进化消耗",
    .starupCostFeicuiTitleTextJq = "消耗勾玉",
    .JinhuaTitleTextJq = "进化材料",
    .starupTopPromptTextJq = "英雄已达最高星级",
    .starupTopPromptTextJq1 = "尚未达到最高品阶",
    .starupTopJHTextJq = "进化石不足",
    .noEquipmentsTextJq = "该英雄没有穿戴任何装备",
    .noCanStrengthTextJq = "没有可以强化的装备",
    .noCanEquipItemsTextJq = "没有可以穿戴的装备",
    .noCanEquipTextJq = "暂无可穿戴的装备",
    .oneKeyStrengthPopTextJq = "是否消耗金币将所有装备强化到可达到的最高等级？",
    .openResetBtnLimitToastJq = "英雄等级达到5级后开启重置",
    .itemHeroTypeTextJq = "英雄类型",
    .chapterGoTextJq = "前往",
};

struct LanguageActivities {
  LangText levelRewardNoneTextJq, totalRewardTextJq;
  // A list inside a record of texts: loginTaskDescTextJq needs a position, while the members
  // around it are used directly. Its type is also why the table below is const like the other
  // lists and not constexpr like the purely textual records.
  LangList loginTaskDescTextJq;
  LangText endTurnCardSecondTextJq, turnCardGetRewardTextJq, turnCardTimesOverTextJq,
      nextTurnTimeTextJq, totalTurnCardRewardTextJq;
};
// The login states run 1 level too low, 2 claimable, 3 claimable tomorrow, 4 all claimed. Only
// position 2 invites the player to act, so a state number one too high would hide a waiting reward
// behind the words for tomorrow.
inline const LanguageActivities LANGUAGE_KEY_ACTIVITIES{
    .levelRewardNoneTextJq = "等级奖励已全部领取",
    .totalRewardTextJq = "累计登录奖励",
    .loginTaskDescTextJq = {"等级不足", "可领取", "明日可领取", "已全部领取"},
    .endTurnCardSecondTextJq = "正在翻牌中",
    .turnCardGetRewardTextJq = "可以翻牌了",
    .turnCardTimesOverTextJq = "今日翻牌次数已用完",
    .nextTurnTimeTextJq = "今日已翻牌",
    .totalTurnCardRewardTextJq = "累计翻牌奖励",
};

struct LanguageLuckyTurn {
  LangList desc;
  LangText level, myLucky, starChance, getStarToast;
};
// desc has two paragraphs: position 1 explains how turning raises the chance of a star, position 2
// what a full set of stars brings. getStarToast explains a refused refresh: the reward for the
// star has to be claimed first.
inline const LanguageLuckyTurn LANGUAGE_KEY_LUCKYTURN{
    .desc = {"每次转动转盘都会增加幸运值，幸运值越高，获得星星的几率越大。",
             "集齐星星可提升幸运等级，解锁更丰厚的奖励。"},
    .level = "幸运等级",
    .myLucky = "我的幸运值",
    .starChance = "星星几率",
    .getStarToast = "已获得星星，领取奖励后才能刷新",
};

struct LanguageActivitiesRule {
  LangText rule, content;
};
// The two literals of content join into one string with nothing between them, so the semicolon
// ending the first is the only separator. The limit of 5 turns a day is part of the wording and
// does not follow a changed setting.
inline constexpr LanguageActivitiesRule LANGUAGE_ACTIVITIES_RULE{
    .rule = "活动规则",
    .content =
        "活动期间，每天在线即可获得翻牌机会，每天最多翻牌5次；"
        "累计翻牌达到指定次数还可领取额外奖励。",
};

// The chapter map's stage and box pop-ups.
inline constexpr LangText LANGUAGE_STAGE_FIGHT = "挑战";
// The colon is already included, unlike in most labels above, so the amount follows directly: 6
// gives 消耗体力:6. A screen that adds its own colon would show two.
inline constexpr LangText LANGUAGE_STAGE_TILI_COST = "消耗体力:";
inline constexpr LangText LANGUAGE_STAGE_DROPS = "可能掉落";
inline constexpr LangText LANGUAGE_STAGE_FIRST_REWARD = "首通奖励";
inline constexpr LangText LANGUAGE_STAGE_REWARD = "通关奖励";
// Also ends in its colon; the star count, or a pair such as 12/15, is appended as it is.
inline constexpr LangText LANGUAGE_STAGE_BOX_STARS = "章节星数:";
inline constexpr LangText LANGUAGE_STAGE_BOX_OPEN = "开启宝箱";
// By box state: not yet earned, claimable, claimed.
inline const LangList LANGUAGE_STAGE_BOX_STATE = {"星数不足", "可领取", "已领取"};

// The battle launch and the result screens.
inline constexpr LangText LANGUAGE_TIPS_STAGE_NOT_FOUND = "关卡数据不存在";
// Kept apart from the missing-stage text so that a failed launch tells the player which kind of
// data was not found.
inline constexpr LangText LANGUAGE_TIPS_HERO_NOT_FOUND = "英雄数据不存在";
// By battle outcome: lost, won, time out.
inline const LangList LANGUAGE_GAMERESULT_TITLE = {"战斗失败", "战斗胜利", "战斗超时"};
inline constexpr LangText LANGUAGE_GAMERESULT_REWARD = "获得奖励";
inline constexpr LangText LANGUAGE_GAMERESULT_BACK = "返回";
// Followed directly by the opponent's name, as the next label is by the damage total; both bring
// their own colon.
inline constexpr LangText LANGUAGE_GAMERESULT_RIVAL = "对手:";
inline constexpr LangText LANGUAGE_GAMERESULT_DAMAGE = "总伤害:";
inline constexpr LangText LANGUAGE_WORLDBOSS_OVER_TITLE = "世界首领已被击败";

// The banner of a starting time-limited battle, by what starts.
inline constexpr LangText LANGUAGE_WARTIPS_BOSS = "世界首领已经出现，快去挑战吧！";
inline constexpr LangText LANGUAGE_WARTIPS_CAMPSTART = "阵营战已经开始，快去参战吧！";
// Announces a camp battle that is about to begin, while LANGUAGE_WARTIPS_CAMPSTART is for one
// already running. Swapping them would send players to a battle that is not open yet, or tell them
// to wait during one that is.
inline constexpr LangText LANGUAGE_WARTIPS_CAMP = "阵营战即将开始，请做好准备！";
