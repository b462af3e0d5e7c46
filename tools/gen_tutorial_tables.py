"""Generates the tutorial tables: NewGuide (step table), GuideList (older step table), NewGoal."""
from hero_tablefile import write_table

# Columns of a NewGuide step, as the tutorial manager reads them.
# A step: (info2, characters, touch, func, parameter, final, stroyid)
# characters 0 means no speech bubble (story steps).


def story(note, story_id, parameter=0):
    return (note, 0, 2, 0, parameter, 1, story_id)


# Group 1 as shipped: the recruitment hall, started by clearing stage 6.
GROUP_1 = [
    ("点击返回", "主公，藏宝阁已经开放了，先回主城看看吧！", 2, 1, 2, 1, 0),
    ("点击藏宝阁", "这里就是藏宝阁，英雄都是在这里招募的。", 2, 0, 0, 1, 0),
    ("点击招募一次", "先免费招募一次，看看运气如何！", 2, 0, 0, 1, 0),
    ("点击确定", "恭喜主公获得新英雄！", 2, 0, 6, 1, 0),
    ("点击返回", "新英雄到手，我们回主城吧。", 2, 1, 0, 1, 0),
    ("点击历练", "带上新英雄，继续去历练吧！", 2, 0, 0, 1, 0),
]

# Only groups whose every step a built screen registers are shipped, so each group the table
# starts can be followed to its end; groups of functions whose screens are not built yet come
# with those screens. A bubble says only what is true for every player shown it, whichever way
# the steps before it went: the equipment group's player may hold no piece to wear or lack the
# gold to strengthen, the star-up group's player has neither the soul stones nor the jade yet.
# Every group but 1 opens on the chapter map's back button (func 1: back to the city); the hero
# groups go on at the city's hero button, the hero list's first portrait and the hero details.
# Each group: (group, info1, trigger, condition, first voice, steps); each bubble plays the next
# voice line from the group's first.
GROUPS = [
    (1, "藏宝阁", 2, 6, 1, GROUP_1),
    (2, "装备", 2, 3, 66, [
        ("点击返回", "主公，英雄可以穿戴装备了，先回主城吧。", 2, 1, 2, 1, 0),
        ("点击英雄", "去英雄界面，看看英雄的装备吧。", 2, 0, 0, 1, 0),
        ("点击英雄头像", "选中要培养的英雄。", 2, 0, 2, 1, 0),
        ("点击一键装备", "点这里，所有能穿的装备一次穿好！", 2, 0, 2, 0, 0),
        ("点击一键强化", "装备强化之后，英雄会更加强大。", 2, 0, 2, 1, 0),
        ("点击确定", "确定强化，花费的金币物有所值！", 2, 0, 2, 0, 0),
        # Reached after the strengthen and, when there is nothing to put on or strengthen or the
        # gold is short, straight from the one-key buttons.
        ("点击返回", "装备随时可以在这里穿戴和强化，回去继续战斗吧。", 2, 1, 8, 1, 0),
        ("点击历练", "继续历练，闯过下一关！", 2, 0, 0, 1, 0),
        ("点击关卡", "就是这一关，冲啊！", 2, 0, 8, 0, 0),
    ]),
    (5, "技能", 2, 12, 20, [
        ("点击返回", "主公，英雄的技能可以升级了，先回主城吧。", 2, 1, 2, 1, 0),
        ("点击英雄", "打开英雄界面。", 2, 0, 0, 1, 0),
        ("点击英雄头像", "选一位英雄来提升技能。", 2, 0, 2, 1, 0),
        ("点击技能", "切换到技能页，看看英雄的技能。", 4, 0, 2, 0, 0),
    ]),
    # Ends on the advance tab, which shows what the next advance gives and asks.
    (7, "进阶", 2, 15, 30, [
        ("点击返回", "主公，英雄进阶已经开放了，先回主城吧。", 2, 1, 2, 1, 0),
        ("点击英雄", "打开英雄界面。", 2, 0, 0, 1, 0),
        ("点击英雄头像", "选一位英雄进阶。", 2, 0, 2, 1, 0),
        ("点击进阶", "进阶之后，英雄的属性会大幅提升！", 4, 0, 2, 0, 0),
    ]),
    (8, "精英副本", 2, 10, 34, [
        ("点击返回", "主公，精英副本已经开放了！", 2, 1, 2, 1, 0),
        ("点击历练", "精英副本也在历练里。", 2, 0, 0, 1, 0),
        ("点击精英", "切换到精英副本，掉落的宝物更丰厚。", 3, 0, 2, 1, 0),
        ("点击关卡", "挑战第一个精英关卡吧！", 2, 0, 2, 0, 0),
    ]),
    # Ends on the star-up tab, which shows the stones and jade the next star asks.
    (13, "升星", 2, 9, 46, [
        ("点击返回", "主公，英雄升星已经开放了，先回主城吧。", 2, 1, 2, 1, 0),
        ("点击英雄", "英雄升星要用魂石和勾玉，去英雄界面看看吧。", 2, 0, 0, 1, 0),
        ("点击英雄头像", "选一位英雄，看看升星要些什么。", 2, 0, 2, 1, 0),
        story("升星剧情", 33, 2),
        ("点击升星", "切换到升星页，看看下一星要多少魂石和勾玉。", 4, 0, 2, 0, 0),
    ]),
]


def new_guide():
    rows = []
    for group, info1, trigger, condition, first_voice, steps in GROUPS:
        voice = first_voice
        for index, (info2, characters, touch, func, parameter, final, stroyid) in enumerate(
                steps, start=1):
            sound = 0
            if characters != 0:
                sound = voice
                voice += 1
            rows.append(dict(
                id=len(rows) + 1, group=group, steps=index, parameter=parameter, final=final,
                condition=condition, trigger=trigger, func=func, pic=0, stroyid=stroyid,
                touch=touch, icon=0, info1=info1, info2=info2, characters=characters,
                sound=sound))
    return rows


# GuideList: the first five rows of the older table, then the rest of its group 2.
GUIDE_LIST = [
    # group, steps, condition, characters, x, y, touch, emo, stroyid, tips
    (1, 1, 1, 0, 0, 0, 1, 1, 31, "剧情31"),
    (1, 2, 2, "主公，打开英雄列表看看你的英雄吧。", 0, 65, 2, 1, 0, "点击英雄按钮"),
    (1, 3, 2, "点击英雄头像，查看英雄详情。", 0, 65, 1, 3, 0, "点击英雄头像"),
    (1, 4, 2, "一键装备，让英雄全副武装！", 190, -50, 3, 1, 0, "点击一键装备"),
    (1, 5, 2, 0, 0, 0, 1, 3, 32, "剧情32"),
    (2, 1, 1, 0, 0, 0, 1, 1, 35, "剧情35"),
    (2, 2, 2, "装备强化后，英雄会更加强大。", 0, 65, 2, 1, 0, "点击一键强化"),
    (2, 3, 2, "确定强化。", 0, 65, 2, 1, 0, "点击确定"),
    (2, 4, 2, "回去继续历练吧。", 0, 65, 3, 3, 0, "点击返回"),
]


def guide_list():
    rows = []
    for group, steps, condition, characters, x, y, touch, emo, stroyid, tips in GUIDE_LIST:
        rows.append(dict(
            id=len(rows) + 1, group=group, steps=steps, fanalstep=1, condition=condition,
            cans=101, characters=characters, force=1, func=0, parameter=0, x=x, y=y,
            touch=touch, emo=emo, stroyid=stroyid, tips=tips, icon=0, jumpgroup=2,
            stageid=-1))
    return rows


if __name__ == "__main__":
    write_table("NewGuide", new_guide())
    write_table("GuideList", guide_list())
    write_table("NewGoal", [])
