#!/usr/bin/env python3
"""Generates the economy tables: recruitment, tavern stones, the limited-hero wheel, recharge,
VIP, packs, currency purchases, luck games, gift codes, sign-in, online rewards and tasks.

Rows the designers fixed are literal data here; the rest follows the patterns of each table.
Run from anywhere: python3 tools/gen_economy_tables.py
"""
from tablewriter import Registry, f2_pairs, items, write_table

TABLES = Registry()
table = TABLES


# Heroes of the tavern list by group: (col3, col2, [(hero, col4), ...]) in file order.
PUB_GROUPS = [
    (1, 1, [(1, 1), (2, 1), (3, 3), (7, 2), (16, 2)]),
    (1, 2, [(21, 1), (22, 2), (26, 1), (23, 3), (10, 2)]),
    (1, 3, [(44, 1), (41, 3), (36, 1), (33, 2), (18, 2)]),
    (2, 1, [(6, 1), (4, 2), (17, 3), (27, 3), (8, 3)]),
    (2, 2, [(37, 2), (31, 1), (32, 3), (29, 2), (19, 2)]),
    (2, 3, [(43, 1), (42, 1), (28, 3), (24, 3), (20, 1), (13, 1)]),
    (3, 3, [(h, 1) for h in (9, 5, 34, 35, 39, 11, 30, 12, 40, 14, 25)]),
    (4, 3, [(h, 1) for h in (45, 15, 38, 46)]),
]
HERO_GRADE = {h: col3 for col3, _, heroes in PUB_GROUPS for h, _ in heroes}


# ---------------------------------------------------------------- recruitment
@table("RecruitList")
def recruit_list():
    return [
        {"id": 1, "type": 1, "costtype": 3, "costparam": 1000},
        {"id": 2, "type": 2, "costtype": 3, "costparam": 600, "getitems": 2301, "num": 1},
    ]


@table("RecruitInfoList")
def recruit_info_list():
    given = [21, 22, 1, 3, 25, 8, 20, 35, 27]
    given_width = [1001, 1001, 331, 331, 1001, 331, 16, 1001, 16]
    chance = {1001: "20#100", 331: "15#100", 16: "10#100"}
    width_by_grade = {1: 1001, 2: 331, 3: 16, 4: 16}
    others = [h for h in range(1, 47) if h not in given]
    heroes = list(zip(given, given_width))
    cycle = others + others
    for h in cycle[: 83 - len(given)]:
        heroes.append((h, width_by_grade[HERO_GRADE[h]]))
    rows, low = [], 1
    for i, (hero, width) in enumerate(heroes, start=1):
        rows.append({"id": i, "min": low, "max": low + width - 1, "typeA": 1, "vip": 0,
                     "tenTime": 0, "first": 0, "get": hero, "get2": 1000 + hero,
                     "num": "5#10", "chance": chance[width]})
        low += width
    return rows


@table("RecruitExchange")
def recruit_exchange():
    given = [(3110041, 1, 15), (3120041, 1, 15), (3130041, 1, 15), (3310041, 1, 15),
             (3330041, 1, 15), (3340041, 1, 15), (2243, 100, 5), (2215, 5, 5),
             (3110051, 1, 100)]
    more = [(3120051, 1, 100), (3130051, 1, 100), (3310051, 1, 100), (3330051, 1, 100),
            (3340051, 1, 100), (3620041, 1, 15), (3630041, 1, 15), (3640041, 1, 15),
            (3620051, 1, 100), (3630051, 1, 100), (3640051, 1, 100), (3110021, 1, 5),
            (3120021, 1, 5), (3130031, 1, 8), (3210021, 1, 5), (3210031, 1, 8),
            (3310031, 1, 8), (3340031, 1, 8), (3410031, 1, 8), (3510021, 1, 5),
            (3610021, 1, 5), (2210, 20, 5), (2220, 5, 5), (2225, 2, 5), (2242, 50, 5),
            (2244, 10, 10), (2251, 100, 10), (2008, 20, 5), (2009, 10, 5), (2010, 5, 8),
            (2004, 2, 5), (2300, 50, 5), (3620061, 1, 300), (3630061, 1, 300),
            (3640061, 1, 300), (9000, 1, 50), (5004, 1, 40), (5005, 1, 80), (5010, 1, 40),
            (5011, 1, 80)]
    rows = []
    for i, (item, count, need) in enumerate(given + more, start=1):
        rows.append({"id": i, "_type": 1, "exchangeType": 1, "beforeExNeedHero": 0,
                     "equipid": item, "exchangeNum": count, "exchangeNeedEquip": 2301,
                     "needNum": need, "needLevel": 20})
    return rows


@table("RecruitShow")
def recruit_show():
    values = [1, 5, 8, 9, 12, 15, 17, 31]
    rows = []
    for r in range(1, 31):
        group = 1 if r <= 5 else (2 if r <= 23 else 3)
        rows.append({"showId": r, "showGroup": group, "showValue": values[(r - 1) % 8]})
    return rows


# ---------------------------------------------------------------- tavern stones
@table("PubList")
def pub_list():
    col5 = {12: 7, 40: 7, 14: 7, 25: 7, 45: 7, 15: 10, 38: 10, 46: 10}
    rows = []
    for col3, col2, heroes in PUB_GROUPS:
        col6 = {1: 0, 2: 150, 3: 400}[col2] if col3 == 1 else {2: 800, 3: 1200, 4: 1800}[col3]
        for hero, col4 in heroes:
            col8 = {1: 400, 2: 1200, 3: 3200}[col2]
            if hero in (13, 9):
                col8 = 1200
            rows.append({"col1": hero, "col2": col2, "col3": col3, "col4": col4,
                         "col5": col5.get(hero, 0), "col6": col6, "col7": 20 + col3,
                         "col8": col8})
    return rows


@table("PubStone")
def pub_stone():
    labels = ["人间", "高级", "稀有", "顶级", "神器"]
    points = [(1, 3), (2, 4), (3, 5), (4, 6), (5, 8)]
    chances = [40, 25, 20, 25, 75]
    rows = []
    for i in range(1, 6):
        lo, hi = points[i - 1]
        rows.append({"id": i, "typeA": labels[i - 1],
                     "tips": f"随机获得一定数量的【突破石】，【奖励积分】{lo}-{hi}",
                     "cost": 20 * i, "chance": chances[i - 1], "dropid": 5000000 + i,
                     "getpoint": f"{lo}#{hi}"})
    return rows


@table("PubStoneB")
def pub_stone_b():
    nums = [50, 75, 100, 150, 250, 750]
    costs = [50, 100, 300, 500, 1250, 3000]
    return [{"id": i, "typeA": 4, "typeID": 2251, "num": nums[i - 1], "cost": costs[i - 1],
             "dailynum": 1} for i in range(1, 7)]


# ---------------------------------------------------------------- limited-hero wheel
@table("TimeHeroTurnLayerItem")
def time_hero_item():
    rows = [(1049, 30, 5, 1, "玄天妖狐碎片30个"), (2300, 150, 2950, 0, "灵气袋150个"),
            (1012, 10, 3000, 0, "九尾灵狐碎片10个"), (1049, 10, 3010, 0, "玄天妖狐碎片10个"),
            (2008, 300, 6960, 0, "中级经验药水300个"), (9000, 5, 7000, 1, "进化石5个"),
            (1049, 3, 7030, 0, "玄天妖狐碎片3个"), (2251, 200, 10000, 0, "突破石200个")]
    return [{"id": i, "itemid": item, "type": 4, "sellnum": num, "itemfalsename": label,
             "price": "3#0#18000", "probability": prob, "xiyou": rare}
            for i, (item, num, prob, rare, label) in enumerate(rows, start=1)]


@table("TimeHeroTurnLayerReward")
def time_hero_reward():
    rows = [(10, "4#3130041#1"), (20, "4#1012#200"), (40, "4#3310051#1"),
            (80, "4#3130051#1"), (120, "4#3620051#1"), (200, "4#1049#300")]
    return [{"id": i, "taskname": "累计转动转盘", "description": f"累计转动{times}次可获得奖励",
             "times": times, "needtype": 1, "reward1type": reward}
            for i, (times, reward) in enumerate(rows, start=1)]


@table("NiuBiYingXiong")
def niubi_yingxiong():
    return [{"id": 2, "heroid": 46, "costtype": 4, "itemid": 2302, "itemnum": 2000, "num": 5}]


# ---------------------------------------------------------------- recharge
@table("recharge")
def recharge():
    diamond = [(6, 3, "获得6000钻石，首次充值翻倍")] + [
        (rmb, order, f"获得{rmb * 1000}钻石，首次充值送翻倍")
        for rmb, order in [(30, 4), (100, 5), (200, 6), (500, 7), (1000, 8), (2000, 9),
                           (3000, 10), (5000, 11)]]
    rows = []
    for rmb, order, text in diamond:
        rows.append((3, rmb, order, text, text))
    rows.append((1, 25, 1, "月卡：25元购买，立刻获得25000钻石，每日领取3000钻石", None))
    rows.append((2, 98, 2, "至尊卡：98元购买，立刻获得98000钻石，每日领取10000钻石", None))
    packs = [(4, 5, "体力助力礼包1", "4#2004#5"), (4, 27, "体力助力礼包2", "4#2004#28"),
             (4, 96, "体力助力礼包3", "4#2004#100"), (5, 5, "进阶助力礼包1", "4#2251#100"),
             (5, 27, "进阶助力礼包2", "4#2251#600"), (5, 96, "进阶助力礼包3", "4#2251#2500"),
             (6, 5, "战力助力礼包1", "4#5004#1"), (6, 27, "战力助力礼包2", "4#5010#1"),
             (6, 96, "战力助力礼包3", "4#5011#1"), (7, 168, "特惠勾玉礼包(大)", None),
             (7, 168, "特惠金币礼包(大)", None), (7, 20, "特惠体力礼包(大)", None),
             (7, 30, "特惠经验礼包(大)", None), (7, 198, "特惠突破石礼包(大)", None),
             (7, 60, "特惠随机橙色英雄灵石箱", None), (7, 98, "特惠灵气袋礼包", None),
             (7, 2000, "特惠随机红色英雄灵石箱", None)]
    for kind, rmb, text, contents in packs:
        rows.append((kind, rmb, None, text, contents))
    out = []
    for i, (kind, rmb, order, text, contents) in enumerate(rows, start=1):
        out.append({"id": i, "typeA": kind, "yuanbao1": rmb * 1000, "rmb": rmb,
                    "yuanbao2": rmb * 1000 if kind == 3 else 0, "miaoshu": text,
                    "miaoshu2": contents if contents else text,
                    "orderID": order if order else i})
    return out


@table("chargeForOne")
def charge_for_one():
    tiers = [(30, [(2008, 300), (2210, 100), (5003, 4), (5009, 2)]),
             (100, [(2008, 1000), (2210, 500), (5003, 10), (5009, 5)]),
             (200, [(2009, 500), (2215, 1000), (5004, 4), (5010, 2)]),
             (500, [(2009, 1000), (2215, 2000), (5004, 10), (5010, 5)]),
             (1000, [(2009, 2000), (2220, 1000), (5005, 4), (5011, 2)]),
             (2000, [(2010, 1000), (2220, 2000), (5005, 10), (5011, 5)]),
             (3000, [(2010, 2000), (2225, 2000), (5006, 4), (5012, 2)]),
             (5000, [(2010, 5000), (2225, 5000), (5006, 10), (5012, 5)])]
    rows = []
    for i, (charge, items) in enumerate(tiers, start=1):
        row = [("id", i), ("charge", charge), ("times", 5)]
        for n, (item, num) in enumerate(items, start=1):
            row += [(f"item{n}type", 4), (f"item{n}ID", item), (f"item{n}num", num)]
        rows.append(row)
    return rows


@table("FirstTime")
def first_time():
    row = [("id", 1)]
    for n, (item, num) in enumerate([(1055, 300), (3130051, 1), (5301, 1), (5302, 1),
                                     (5303, 1)], start=1):
        row += [(f"rewardtype{n}", 4), (f"rewardID{n}", item), (f"rewardnum{n}", num)]
    return [row]




@table("LeiJiChongZhi")
def lei_ji_chong_zhi():
    tiers = [(1, 100000, items((2008, 500), (2004, 10), (5003, 2))),
             (2, 300000, items((1031, 200), (2004, 20), (5004, 5), (2251, 300))),
             (3, 800000, items((2251, 800), (3620041, 1), (3630041, 1), (3640041, 1))),
             (4, 1200000, items((1006, 200), (2009, 1000), (2031, 200), (2114, 5))),
             (5, 2500000, items((1048, 300), (5005, 3), (5011, 2), (2115, 5))),
             (6, 4200000, items((1048, 400), (3620051, 1), (3630051, 1), (3640051, 1))),
             (7, 6000000, items((1048, 500), (5006, 2), (5012, 1), (2116, 3))),
             (8, 8000000, items((1057, 600), (5006, 5), (5012, 3), (2116, 8))),
             (9, 10000000, items((1057, 800), (3620061, 1), (3630061, 1), (3640061, 1))),
             (10, 20000000, items((1222, 3), (2251, 30000), (2302, 3000), (2117, 10)))]
    rows = []
    for rid, yuanbao, rewards in tiers:
        rows.append([("id", rid), ("tips", f"活动期间累计充值{yuanbao // 1000}元"),
                     ("huodongID", 10), ("typeR", 1), ("yuanbao", yuanbao)]
                    + f2_pairs(rewards))
    for rid, count, stones in [(101, 3, 1000), (102, 5, 2000), (103, 7, 5000), (104, 9, 10000)]:
        rows.append([("id", rid), ("tips", f"完成{count}个任务"), ("huodongID", 10),
                     ("typeR", 2), ("yuanbao", count)] + f2_pairs(items((2251, stones))))
    return rows


@table("LianXuChongZhi")
def lian_xu_chong_zhi():
    first_week = [(4, 1055, 50), (4, 2271, 200), (2, 0, 500000), (6, 0, 500000)]
    rows = []
    for day in range(1, 8):
        rows.append([("id", day), ("needtype", 1), ("needcanshu", 6000)] + f2_pairs(first_week))
    chips = [1048, 1057, 1044, 1040]
    for day in range(8, 29):
        week = (day - 1) // 7  # 1, 2 or 3
        rewards = [(4, chips[week], 50 + 10 * week), (4, 2251, 200 + 100 * week),
                   (2, 0, 500000 + 250000 * week), (6, 0, 500000 + 250000 * week)]
        rows.append([("id", day), ("needtype", 1), ("needcanshu", 6000)] + f2_pairs(rewards))
    streaks = [(101, 2, [(4, 2302, 50), (4, 2251, 300), (3, 0, 500), (4, 2008, 100)]),
               (102, 3, [(4, 2302, 80), (4, 2251, 500), (3, 0, 800), (4, 2009, 50)]),
               (103, 5, [(4, 2302, 120), (4, 2251, 800), (3, 0, 1200), (4, 5004, 2)]),
               (104, 7, [(4, 1055, 200), (4, 2251, 1200), (3, 0, 2000), (4, 5005, 1)]),
               (105, 14, [(4, 1055, 300), (4, 2251, 2000), (3, 0, 3000), (4, 5005, 2)]),
               (106, 21, [(4, 1057, 300), (4, 2251, 3000), (3, 0, 5000), (4, 5006, 1)]),
               (107, 28, [(4, 1057, 500), (4, 2251, 5000), (3, 0, 8000), (4, 5012, 1)])]
    for rid, days, rewards in streaks:
        rows.append([("id", rid), ("needtype", 2), ("needcanshu", days)] + f2_pairs(rewards))
    return rows


# ---------------------------------------------------------------- VIP
VIP_LEVELS = range(18)


def vip_cells(values):
    return [(f"vip{level}", values[level]) for level in VIP_LEVELS]


def ramp(*points):
    """Per-level values from (from_level, value) steps."""
    out = []
    for level in VIP_LEVELS:
        value = 0
        for start, v in points:
            if level >= start:
                value = v
        out.append(value)
    return out


@table("VipInfoList")
def vip_info_list():
    given = [
        ("需要累计充值钻石：", 1, [0, 600, 3000, 6000, 10000, 20000, 30000, 50000, 70000, 100000,
                           150000, 200000, 300000, 500000, 800000, 1200000, 1500000, 2000000]),
        ("可领取奖励(单次)", 1, [0] * 18),
        ("◆每天可购买体力次数：", 1, [5, 10, 10, 12, 12, 15, 15, 15, 20, 20, 20, 20, 40, 40, 50,
                              50, 80, 100]),
        ("◆每天可购买技能点次数：", 1, [5, 10, 15, 20, 25, 30, 35, 35, 40, 40, 50, 50, 60, 60, 80,
                               80, 100, 100]),
        ("◆通关后即可扫荡（无需三星）", 2, ramp((14, 1))),
    ]
    exchanges = [min(level + 2, 18) for level in VIP_LEVELS]
    exchanges[17] = 30
    authored = [
        ("◆每天可重置精英副本次数：", 1, [0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 8, 9, 10, 10]),
        ("◆开启一键扫荡十次", 2, ramp((4, 1))),
        ("◆竞技场每日挑战次数：", 1, ramp((0, 5), (3, 6), (6, 8), (9, 10), (12, 12), (15, 15))),
        ("◆竞技场可购买挑战次数：", 1, ramp((0, 1), (2, 2), (5, 3), (8, 5), (11, 8), (14, 10))),
        ("◆技能点上限：", 1, ramp((0, 10), (5, 15), (10, 20), (15, 25))),
        ("◆悬赏任务每日刷新次数：", 1, ramp((0, 3), (4, 5), (8, 8), (12, 10), (16, 15))),
        ("◆押镖每日可刷新次数：", 1, ramp((0, 2), (3, 4), (7, 6), (11, 8), (15, 10))),
        ("◆劫镖每日次数：", 1, ramp((0, 3), (5, 4), (10, 5), (15, 6))),
        ("◆修罗场每日挑战次数：", 1, ramp((0, 3), (6, 4), (12, 5))),
        ("◆每天可兑换金币次数：", 1, exchanges),
        ("◆每天可兑换勾玉次数：", 1, exchanges),
        ("◆炼金摇钱树额外收益", 2, ramp((6, 1))),
        ("◆切玉石每日免费次数：", 1, ramp((0, 1), (6, 2), (12, 3))),
        ("◆建筑立即完成升级", 2, ramp((7, 1))),
        ("◆建筑加速升级", 2, ramp((4, 1))),
        ("◆副本扫荡额外获得金币", 2, ramp((9, 1))),
        ("◆挑战精英副本额外次数：", 1, ramp((0, 0), (6, 1), (10, 2), (14, 3))),
        ("◆可同时升级建筑数量：", 1, ramp((0, 1), (3, 2), (8, 3), (13, 4))),
        ("◆招募十连抽必得稀有英雄", 2, ramp((12, 1))),
        ("◆开启英雄一键进阶", 2, ramp((5, 1))),
        ("◆开启装备一键强化", 2, ramp((3, 1))),
        ("◆装备强化暴击率提升", 2, ramp((8, 1))),
        ("◆装备熔炼额外返还", 2, ramp((10, 1))),
        ("◆神兽试炼每日挑战次数：", 1, ramp((0, 2), (5, 3), (10, 4), (15, 5))),
        ("◆金币副本每日挑战次数：", 1, ramp((0, 2), (4, 3), (9, 4), (14, 5))),
        ("◆翡翠副本每日挑战次数：", 1, ramp((0, 2), (4, 3), (9, 4), (14, 5))),
        ("◆帮派每日膜拜次数：", 1, ramp((0, 1), (7, 2), (13, 3))),
        ("◆帮派商店每日刷新次数：", 1, ramp((0, 2), (6, 4), (12, 6))),
        ("◆神秘商店每日刷新次数：", 1, ramp((0, 5), (4, 10), (8, 15), (12, 20))),
        ("◆开启神秘商店高级货架", 2, ramp((6, 1))),
        ("◆阵营战每日可复活次数：", 1, ramp((0, 1), (5, 2), (10, 3), (15, 5))),
        ("◆秘境每日掠夺次数：", 1, ramp((0, 3), (6, 4), (12, 5))),
        ("◆秘境每日占领次数：", 1, ramp((0, 2), (6, 3), (12, 4))),
        ("◆世界BOSS鼓舞上限：", 1, ramp((0, 5), (6, 8), (12, 10))),
        ("◆世界BOSS可立即复活", 2, ramp((9, 1))),
        ("◆每日签到奖励翻倍", 2, ramp((2, 1))),
        ("◆在线翻牌额外次数：", 1, ramp((0, 0), (7, 1), (14, 2))),
        ("◆聊天频道VIP专属标识", 2, ramp((1, 1))),
        ("◆开启英雄皮肤商店", 2, ramp((11, 1))),
        ("◆每日VIP工资", 2, ramp((1, 1))),
        ("◆体力上限额外增加：", 1, ramp((0, 0), (5, 10), (10, 20), (15, 30))),
        ("◆离线挂机收益加成(%)：", 1, ramp((0, 0), (3, 5), (8, 10), (13, 20))),
        ("◆开启跨服竞技", 2, ramp((13, 1))),
    ]
    rows = []
    for i, (label, ftype, values) in enumerate(given + authored, start=1):
        rows.append([("id", i), ("functionname", label), ("ftype", ftype)] + vip_cells(values))
    return rows


VIP_SALARY = [
    [(4, 2008, 10), (4, 2003, 2)], [(4, 2008, 20), (4, 2003, 4)],
    [(4, 2008, 40), (4, 2003, 6)], [(4, 2008, 50), (4, 2003, 8)],
    [(4, 2302, 2), (4, 2003, 10), (4, 2008, 50)], [(4, 2302, 5), (4, 2003, 15), (4, 2008, 80)],
] + [[(4, 2302, stones), (4, 2251, breaks), (4, 2008, books)]
     for stones, breaks, books in [(10, 50, 100), (20, 55, 120)]] + [
    [(4, 2302, stones), (4, 2251, breaks), (4, 2008, books), (100, 0, extra)]
    for stones, breaks, books, extra in [(30, 60, 150, 20), (40, 65, 180, 30), (50, 70, 200, 40),
                                         (60, 75, 250, 50), (70, 80, 300, 60), (80, 85, 350, 70),
                                         (90, 90, 400, 80), (95, 95, 450, 90),
                                         (100, 100, 500, 100)]]


def vip_salary_rows():
    return [[("id", v), ("miaoshu", f"vip{v}每日奖励"), ("VIP", v)] + f2_pairs(rewards)
            for v, rewards in enumerate(VIP_SALARY, start=1)]


@table("vipGongZi")
def vip_gong_zi():
    return vip_salary_rows()


@table("vipReward")
def vip_reward():
    return vip_salary_rows()


@table("vipfanli")
def vip_fan_li():
    ranks = [
        items((2008, 100), (2003, 10)), items((2008, 100), (2003, 10)),
        items((5203, 1), (2004, 10), (2008, 200)), items((5201, 1), (2004, 20), (2008, 300)),
        items((5202, 1), (2004, 30), (2113, 5)), items((2601, 5), (2210, 50), (2242, 50)),
        items((2601, 10), (2210, 100), (2242, 100)), items((2601, 15), (2210, 150), (2242, 150)),
        items((1044, 100), (5301, 1), (2215, 50), (2243, 50)),
        items((1005, 100), (5302, 1), (2215, 100), (2243, 100)),
        items((1040, 100), (5303, 1), (2215, 150), (2243, 150)),
        items((1009, 200), (5401, 1), (2251, 1000)) + [(2, 0, 500000)],
        items((3620041, 1), (2220, 100), (2243, 100)) + [(6, 0, 500000)],
        items((5006, 5), (5012, 1)) + [(2, 0, 1000000), (6, 0, 1000000)],
        items((1009, 30), (10410, 1)) + [(2, 0, 2000000), (6, 0, 2000000)],
        items((1009, 40), (10610, 1), (2301, 100), (2302, 100)),
        items((1009, 50), (10910, 1), (5006, 5), (5012, 1)),
        items((1009, 100), (10810, 1), (2220, 500), (2245, 500)),
    ]
    return [[("id", i + 1), ("viprank", i)] + f2_pairs(r, "rewardtype", "rewardcanshu")
            for i, r in enumerate(ranks)]


@table("vipreword")
def vip_re_word():
    levels = [
        items((2008, 200), (2003, 2)),
        items((2008, 300), (2004, 1)) + [(6, 0, 100000), (2, 0, 100000)],
        items((2251, 50), (2004, 2)) + [(6, 0, 150000), (2, 0, 150000)],
        items((2251, 100), (2004, 3)) + [(6, 0, 200000), (2, 0, 200000)],
        items((5404, 1), (2251, 100)) + [(6, 0, 250000), (2, 0, 250000)],
        items((5405, 1), (2251, 100)) + [(6, 0, 300000), (2, 0, 300000)],
        items((5404, 2), (1100000, 50), (2302, 10), (2251, 50)),
        items((2220, 10), (1100000, 100), (2302, 15), (2251, 50)),
        items((2220, 15), (1200000, 25), (2302, 25), (2251, 75)),
        items((2220, 25), (1200000, 50), (2302, 30), (2251, 75)),
        items((1009, 200), (2220, 50), (2302, 40), (2251, 75)),
        items((5404, 3), (2220, 50), (2302, 45), (2251, 100)),
        items((2243, 100), (2220, 50), (2302, 50), (2251, 100)),
        items((2243, 100), (2244, 25), (2302, 60), (9000, 25)),
        items((2243, 100), (2244, 25), (2302, 60), (9000, 25)),
        items((2244, 80), (2220, 80), (2302, 80), (9000, 25)),
        items((2244, 100), (2220, 100), (2302, 100), (9000, 25)),
    ]
    rows = []
    for level, rewards in enumerate(levels, start=1):
        row = [("viplevel", level)]
        for n, (kind, item, num) in enumerate(rewards, start=1):
            row += [(f"reward{n}type", kind), (f"reward{n}ID", item), (f"reward{n}Num", num)]
        row.append(("rewordnum", len(rewards)))
        rows.append(row)
    return rows


# ---------------------------------------------------------------- packs
@table("TeGift")
def te_gift():
    packs = [("福利勾玉礼包", 1, 1, 0, 6, 0, 200000), ("福利金币礼包", 1, 1, 0, 2, 0, 200000),
             ("福利经验礼包", 1, 1, 0, 4, 2008, 30), ("福利突破石礼包", 1, 1, 0, 4, 2251, 50),
             ("特惠勾玉礼包", 2, 168, 21, 6, 0, 5000000),
             ("特惠金币礼包", 2, 168, 22, 2, 0, 5000000),
             ("特惠体力礼包", 2, 20, 23, 4, 2004, 10), ("特惠经验礼包", 2, 30, 24, 4, 2010, 100),
             ("特惠突破石礼包", 2, 198, 25, 4, 2251, 1000),
             ("特惠随机橙色英雄灵石箱", 2, 60, 26, 4, 2503, 2),
             ("特惠灵气袋礼包", 2, 98, 27, 4, 2300, 500),
             ("特惠随机红色英雄灵石箱", 2, 2000, 28, 4, 2501, 3)]
    rows = []
    for i, (name, cost_type, cost, cost_id, kind, item, num) in enumerate(packs, start=1):
        paid = cost_type == 2
        rows.append({"id": i, "tpyeA": i, "name": name, "needVIP": 1, "costID": cost_id,
                     "costType": cost_type, "cost": cost, "times": 99999, "fbei": 99998,
                     "imgId": 47100 if paid else 46100, "imgQuality": 6 if paid else 5,
                     "tpye1": kind, "typeid1": item, "num1": num})
    return rows


@table("supermaket")
def supermaket():
    goods = [(2103, "vip1超值礼包", 1, 998, 1, 10, 100), (2104, "vip4超值礼包", 1, 2980, 4, 10, 50),
             (2105, "vip7超值礼包", 1, 5980, 7, 10, 10), (2401, None, 2, 1000, 0, 30, 50),
             (2402, None, 2, 2000, 0, 40, 50), (2103, "vip1超值礼包", 2, 998, 1, 10, 100),
             (2104, "vip4超值礼包", 2, 2980, 4, 10, 50), (2105, "vip7超值礼包", 2, 5980, 7, 10, 10)]
    rows = []
    for i, (item, name, group, price, vip, lv, total) in enumerate(goods, start=1):
        rows.append({"id": i, "resourcetype": 4, "resourceid": item, "itemname": name,
                     "group": group, "num": 1, "tab": 1, "ingotprice": price, "dazhe": 0.1,
                     "ingotprice2": price // 10, "vip": vip, "lv": lv,
                     "restrictionTimesAll": total, "dailynum": 1})
    return rows


@table("supermaketTime")
def supermaket_time():
    windows = [(1, "2016-01-04", "2016-01-10"), (1, "2016-01-11", "2016-01-18"),
               (1, "2016-01-19", "2016-01-28"), (1, "2016-01-29", "2016-02-06"),
               (2, "2016-02-07", "2016-02-13"), (1, "2016-02-14", "2016-02-20"),
               (1, "2016-02-21", "2016-02-27"), (1, "2016-02-28", "2016-03-06"),
               (1, "2016-03-07", "2016-03-13")]
    return [{"group": g, "starttime": f"{start} 10:00:00", "endtime": f"{end} 22:00:00"}
            for g, start, end in windows]


# ---------------------------------------------------------------- currency purchases
def exchange_rows():
    rows = []
    for t in range(1, 31):
        mix = 20000 + 10000 * t if t <= 20 else 220000 + 30000 * (t - 20)
        rows.append({"times": t, "vip": max(0, min(17, t - 2)), "yuanbao": 30 * t - 10,
                     "mix": mix, "jilv0": 50, "jilv1": 25, "jilv2": 15, "jilv3": 10})
    return rows


@table("goldexchange")
def gold_exchange():
    return exchange_rows()


@table("feicuiexchange")
def feicui_exchange():
    return exchange_rows()


@table("BuyPhysical")
def buy_physical():
    def price(n):
        return 3000 if n <= 2 else 6000 if n <= 5 else 10000 if n <= 10 else 20000
    return [{"buyphysicaltimes": n, "costingot": price(n)} for n in range(1, 101)]


@table("clickziyuan")
def click_zi_yuan():
    return [{"id": 1, "one": "7#9", "two": "6#9", "three": "4#9", "four": "3#5", "five": "0#4",
             "six": "2#5", "senve": "0#3"}]


@table("clickyuanbao")
def click_yuan_bao():
    return [{"id": 1, "one": "9#9", "two": "0#9", "three": "0#9", "four": "0#2", "five": 0,
             "six": 0, "senve": 0}]


if __name__ == "__main__":
    import welfare_tables  # noqa: F401  (registers the remaining tables)
    for name, build in {**TABLES, **welfare_tables.TABLES}.items():
        write_table(name, build())
    print(f"wrote {len(TABLES) + len(welfare_tables.TABLES)} tables")
