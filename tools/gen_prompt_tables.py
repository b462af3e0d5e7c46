"""Generates the text catalogues: MusicList (sounds), ErrorPromptList (server error texts) and
GameNickname (nickname word parts)."""
from hero_tablefile import write_table

MUSIC = [
    ("战斗胜利", "sound_battle_victory.mp3"),
    ("战斗失败", "sound_battle_fail.mp3"),
    ("竞技场", "sound_arena_bg.mp3"),
    ("主城音乐", "sound_maincity_bg.mp3"),
    ("关卡选择界面音乐", "sound_chapter_selected_bg.mp3"),
    ("获得奖励", "sound_getReward_effect.mp3"),
    ("收集金币", "sound_collectGold_effect.mp3"),
    ("收集翡翠", "sound_collectGold_effect.mp3"),
    ("点击按钮", "sound_clickBtn_effect.mp3"),
    ("点击关闭", "sound_clickCloseBtn_effect.mp3"),
    ("界面打开", "sound_openPanel_effect.mp3"),
    ("界面关闭", "sound_closePanel_effect.mp3"),
    ("1星", "sound_resultLayer_oneStar_effect.mp3"),
    ("2星", "sound_resultLayer_twoStar_effect.mp3"),
    ("3星", "sound_resultLayer_threeStar_effect.mp3"),
    ("进阶成功", "sound_advanceUp_effect.mp3"),
    ("升星成功", "sound_starUp_effect.mp3"),
    ("技能升级", "sound_skillUp_effect.mp3"),
    ("使用道具", "sound_skillUp_effect.mp3"),
]

ERRORS = [
    (1000, "用户名或密码错误"),
    (1001, "账号不存在"),
    (1003, "达到最大在线人数"),
    (1004, "角色不存在"),
    (1005, "角色模板不存在"),
    (1006, "名称过短"),
    (1007, "名称过长"),
    (1008, "名称包含非法字符"),
    (1009, "由于长期未进行操作需要重新登录"),
    (1010, "参数错误"),
    (1011, "用户名不符合规则"),
    (1012, "密码不符合规则"),
    (1013, "手机号不符合规则"),
    (1014, "账号已经存在"),
    (1015, "登陆超时"),
    (1021, "激活码不存在"),
    (1022, "激活礼包不存在"),
    (1023, "该种类的激活码已经领取过了，不能再次领取！"),
    (1024, "这个激活码已经被使用过了！"),
    (1025, "该激活码已过有效期！"),
    (1026, "当前玩家正在被挑战"),
    (1027, "您正在被挑战中"),
    (2000, "金币不足,需要{0}"),
    (2001, "钻石不足,需要{0}"),
    (2002, "翡翠不足,需要{0}"),
    (2003, "体力不足"),
    (2004, "精力不足"),
    (2005, "道具不足"),
    (2006, "背包已满"),
    (2007, "英雄不存在"),
    (2008, "英雄等级已达上限"),
    (2009, "英雄星级已达上限"),
    (2010, "装备不存在"),
    (2011, "装备强化等级已达上限"),
    (2012, "玩家等级不足,需要{0}级"),
    (2013, "VIP等级不足"),
    (2014, "今日购买次数已用完"),
    (2015, "今日挑战次数已用完"),
    (2016, "关卡尚未开启"),
    (2017, "功能尚未开启"),
    (2018, "奖励已经领取过了"),
    (2019, "未达到领取条件"),
    (2020, "荣誉不足,需要{0}"),
    (2021, "圣石不足,需要{0}"),
    (2022, "贡献不足,需要{0}"),
    (2023, "发言过于频繁，请稍后再试"),
    (2024, "内容包含敏感词"),
    (2025, "好友数量已达上限"),
    (2026, "对方已经是您的好友"),
    (2027, "对方好友数量已达上限"),
    (2028, "公会不存在"),
    (2029, "您已经加入了公会"),
    (2030, "公会人数已满"),
    (2031, "权限不足"),
    (2032, "活动尚未开启"),
    (2033, "活动已经结束"),
    (2034, "房间不存在"),
    (2035, "房间人数已满"),
    (2036, "兑换次数不足"),
]

FIRST_WORDS = [
    "美丽", "强壮", "忧郁", "勇敢", "温柔", "聪明", "沉默", "快乐", "孤独", "骄傲",
    "淡定", "冷酷", "热情", "害羞", "霸气", "潇洒", "威猛", "可爱", "神秘", "狂野",
    "机智", "憨厚", "豪迈", "飘逸", "俊俏", "文静", "风流", "坚毅", "天真", "腼腆",
    "低调", "优雅", "暴躁", "慵懒", "呆萌", "阳光", "傲娇", "淘气", "刚烈", "朴实",
]
LINKS = ["的", "之", "小", "老"]
NOUNS = [
    "公主", "少侠", "剑客", "刀客", "掌柜", "书生", "镖师", "猎户", "和尚", "道士",
    "游侠", "捕快", "郎中", "铁匠", "店小二", "大侠", "刺客", "舞姬", "琴师", "棋手",
    "渔夫", "樵夫", "将军", "军师", "侠女", "大魔头", "盟主", "掌门", "女侠", "少爷",
    "姑娘", "书童", "酒鬼", "浪子", "剑仙", "药师", "神医", "说书人", "卖艺人", "大财主",
]


def nicknames():
    rows = []
    for i, (first, noun) in enumerate(zip(FIRST_WORDS, NOUNS)):
        rows.append(dict(qianzhui=first, lianjie=LINKS[i] if i < len(LINKS) else None,
                        houzhui=noun))
    return rows


if __name__ == "__main__":
    write_table("MusicList", [dict(id=i, musicname=label, filename=f)
                              for i, (label, f) in enumerate(MUSIC, start=1)])
    write_table("ErrorPromptList", [dict(id=code, msg=text) for code, text in ERRORS])
    write_table("GameNickname", nicknames())
