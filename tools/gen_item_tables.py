"""Generates the item and equipment tables: ItemInfoList, ItemEquipList, ItemEquipUp,
ItemEquipAdvance, ItemEquipPlus, ItemEquipSmelt, ItemComposeList and ItemEquipComposeList.
Run from anywhere: python3 tools/gen_item_tables.py

Equipment ids have six digits: slot (1-6), wearer (1 strength, 2 intelligence, 3 agility,
4 every hero), series (two digits), quality (1-6) and a trailing 1. A fragment is 1 followed by
the equipment id, a synthesis product 3 followed by it.
"""

from gen_hero_tables import HEROES, SCRIPTED, ATTRS
from hero_tablefile import write_table, QUALITY_COLOURS, HERO_TYPE_NAMES

SLOT_NAMES = ["武器", "头盔", "铠甲", "鞋子", "戒指", "项链"]
SLOT_NOUNS = [["刀", "杖", "弓", "剑"], ["战盔", "法冠", "皮帽", "头巾"],
              ["重铠", "法袍", "皮甲", "战衣"], ["战靴", "云履", "快靴", "布鞋"],
              ["扳指", "灵戒", "指环", "戒指"], ["护符", "玉坠", "项链", "吊坠"]]
SERIES_PREFIX = [["青铜", "精铁", "玄铁", "紫晶", "烈阳", "赤霄"],
                 ["寒木", "碧玉", "流云", "幽冥", "星辰", "龙吟"],
                 [None, "白虹", "惊雷", "破军", "天罡", "太虚"]]
SERIES_QUALITIES = [range(1, 7), range(1, 7), range(2, 7)]
WEARERS = {1: 1, 2: 2, 3: 3, 4: "1#2#3"}
WEARER_TEXT = {1: "力量型英雄", 2: "智力型英雄", 3: "敏捷型英雄", 4: "所有英雄"}
LEVEL_FLOOR = [0, 10, 20, 30, 45, 60]
EQUIP_PRICE = [100, 300, 800, 2000, 5000, 10000]


def equip_id(slot, wearer, series, quality):
    return slot * 100000 + wearer * 10000 + series * 100 + quality * 10 + 1


def equipment():
    """Every equipment kind as (id, slot, wearer, series, quality, name), in id order."""
    kinds = []
    for slot in range(1, 7):
        for wearer in range(1, 5):
            for series in range(3):
                for quality in SERIES_QUALITIES[series]:
                    name = SERIES_PREFIX[series][quality - 1] + SLOT_NOUNS[slot - 1][wearer - 1]
                    kinds.append((equip_id(slot, wearer, series, quality), slot, wearer, series,
                                  quality, name))
    return sorted(kinds)


def vrange(low, factor=4 / 3):
    low = max(1, int(round(low)))
    return "%d#%d" % (low, int(round(low * factor)))


# The attributes an equipment of each slot rolls: (column, base at quality 1, grows from quality)
SLOT_ATTRS = {
    1: [("attack", 18), ("break", 1, 2), ("angerrecover", 10, 2)],
    2: [("hp", 120), ("manadefence", 6), ("antiphysicalattack", 1, 3)],
    3: [("physicaldefence", 8), ("hp", 60), ("antiattack", 1, 3)],
    4: [("manadefence", 7), ("dodge", 1, 2), ("hprecover", 5, 3)],
    5: [("crit", 1), ("hit", 1, 2), ("attackbreak", 1, 4)],
    6: [("hp", 150), ("anticrit", 1, 2), ("heal", 2, 4)],
}
MAIN_GROWTH = [1, 24 / 18, 31 / 18, 40 / 18, 52 / 18, 68 / 18]


def equip_attributes(eid, slot, wearer, series, quality):
    given = {
        110011: {"physicalattack": "18#24", "physicalattackbreak": "1#2",
                 "angerrecover": "10#20"},
        110021: {"physicalattack": "24#32", "physicalattackbreak": "2#4",
                 "angerrecover": "30#60"},
        110031: {"physicalattack": "31#42", "crittimes": "6#12", "physicalattackbreak": "3#6",
                 "behealed": "8#16", "angerrecover": "50#100"},
    }
    if eid in given:
        cells = given[eid]
    else:
        cells = {}
        lift = MAIN_GROWTH[quality - 1] * (1 + 0.5 * series)
        for spec in SLOT_ATTRS[slot]:
            column = spec[0]
            if column == "attack":
                column = "manaattack" if wearer == 2 else "physicalattack"
            elif column == "break":
                column = "manaattackbreak" if wearer == 2 else "physicalattackbreak"
            if len(spec) == 2:
                cells[column] = vrange(spec[1] * lift)
            elif quality >= spec[2]:
                cells[column] = vrange(spec[1] * (quality - spec[2] + 1) * (1 + series), 2)
        if slot == 1 and quality >= 3:
            cells["crittimes"] = vrange(6 * (quality - 2) * (1 + 0.5 * series), 2)
            cells["behealed"] = vrange(8 * (quality - 2) * (1 + 0.5 * series), 2)
    return [(a, cells.get(a, 0)) for a in ATTRS]


def equip_list_rows(kinds):
    rows = []
    for eid, slot, wearer, series, quality, name in kinds:
        rows.append([("itemid", eid), ("name", name), ("rank", quality),
                     ("herotype", WEARERS[wearer]), ("equippos", slot), ("refinevalue", 0),
                     ("advancetopvalue", 5 if quality >= 3 else 0)] +
                     equip_attributes(eid, slot, wearer, series, quality))
    return rows


def item_row(itemid, name, resource, effect, rank, kind, effecttype=0, effectvalue=0,
             levelfloor=0, price=50, sources=(None, None, None), description=None):
    return [("itemid", itemid), ("name", name), ("resourceid", resource),
            ("description", description), ("effect", effect), ("ceiling", 99999),
            ("rank", rank), ("type", kind), ("effecttype", effecttype),
            ("effectvalue", effectvalue), ("effectvalue2", 0), ("levelfloor", levelfloor),
            ("price", price), ("level", 0), ("instancingid1", sources[0]),
            ("instancingid2", sources[1]), ("instancingid3", sources[2])]


def shard_rows():
    rows = []
    for h in range(1, 58):
        name, rank = HEROES[h][0], HEROES[h][1]
        recruit = 100 if h == 1 else {1: 20, 2: 30, 3: 50, 4: 100, 5: 150, 6: 200}[rank]
        effect = ("【%s】英雄灵石\n集齐%d个可招募英雄【%s】\n已拥有该英雄时，可用于英雄升星" %
                  (QUALITY_COLOURS[rank - 1], recruit, name))
        if h == 1:
            sources = (18, 30, 47)
        elif h in SCRIPTED:
            first = 3 + (h * 7) % 90
            sources = (first, first + 60, first + 120)
        else:
            sources = ("vip%d奖励" % (8 + h % 5), None, None)
        rows.append(item_row(1000 + h, "灵石." + name, h, effect, rank, 2, sources=sources))
    return rows


# Consumables, materials, tokens and boxes: (id, name, use text, quality, effect type, effect
# value, sell price, drop stages). Boxes the player picks from (13, 14) name their drop group.
MATERIALS = [
    (1111, "英雄招募令", "在藏宝阁中可免费招募一次英雄", 4, 0, 0, 0, None),
    (1201, "英雄灵石", "打开后随机获得一种英雄的灵石", 3, 6, 0, 0, None),
    (1222, "红色英雄灵石箱", "打开后随机获得一种红色英雄的灵石", 6, 6, 0, 0, None),
    (2000, "灵石结晶", "灵石凝结而成的结晶\n可在英雄兑换中使用", 2, 0, 0, 5, None),
    (2001, "灵石精华", "灵石提炼出的精华\n可在英雄兑换中使用", 3, 0, 0, 10, None),
    (2002, "小经验药水", "使用后英雄获得【50】点经验", 1, 5, 50, 5, (1, 3, 5)),
    (2003, "初级技能书", "记载着武学入门的秘籍\n用于提升英雄技能", 2, 0, 0, 20, (4, 8, 12)),
    (2004, "烤肉", "香喷喷的烤肉\n使用后恢复【60】点体力", 2, 3, 60, 10, None),
    (2005, "小钱袋", "打开后获得【5000】金币", 1, 1, 5000, 10, None),
    (2006, "大钱袋", "打开后获得【50000】金币", 3, 1, 50000, 100, None),
    (2007, "初级经验药水", "使用后英雄获得【100】点经验", 1, 5, 100, 10, (2, 5, 9)),
    (2008, "中级经验药水", "使用后英雄获得【500】点经验", 2, 5, 500, 50, (12, 16, 21)),
    (2009, "高级经验药水", "使用后英雄获得【2000】点经验", 3, 5, 2000, 200, (33, 41, 52)),
    (2010, "特级经验药水", "使用后英雄获得【10000】点经验", 4, 5, 10000, 1000, (64, 77, 88)),
    (2011, "粗铁矿", "打造装备的初级材料", 1, 0, 0, 10, (6, 11, 14)),
    (2012, "精铁矿", "打造装备的中级材料", 2, 0, 0, 30, (24, 31, 38)),
    (2013, "中级技能书", "记载着上乘武学的秘籍\n用于提升英雄技能", 3, 0, 0, 50, (45, 58, 66)),
    (2014, "玫瑰", "节日限定的玫瑰花，可在活动中兑换奖励", 3, 0, 0, 10, None),
    (2015, "兽皮", "打造防具的初级材料", 1, 0, 0, 10, (7, 13, 17)),
    (2016, "精制兽皮", "打造防具的中级材料", 2, 0, 0, 30, (26, 34, 43)),
    (2018, "巧克力", "节日限定的巧克力，可在活动中兑换奖励", 3, 0, 0, 10, None),
    (2020, "战灵精魄", "唤醒和提升战灵所需的精魄", 4, 0, 0, 20, None),
    (2021, "圣兽之血", "可在圣地兑换圣兽石", 4, 0, 0, 20, None),
    (2022, "圣兽之骨", "可在圣地兑换圣兽石", 4, 0, 0, 20, None),
    (2023, "圣兽之魂", "可在圣地兑换圣兽石", 4, 0, 0, 20, None),
    (2031, "荣誉勋章", "阵营战中赢得的勋章，彰显无上荣誉", 4, 0, 0, 20, None),
    (2050, "试炼令", "进入战灵试炼时消耗", 3, 0, 0, 10, None),
    (2055, "进阶丹", "蕴含灵力的丹药，可在商店中兑换进阶材料", 3, 0, 0, 50, None),
    (2103, "vip1超值礼包", "VIP1专享礼包，打开后获得大量珍贵道具", 4, 6, 0, 0, None),
    (2104, "vip4超值礼包", "VIP4专享礼包，打开后获得大量珍贵道具", 5, 6, 0, 0, None),
    (2105, "vip7超值礼包", "VIP7专享礼包，打开后获得大量珍贵道具", 6, 6, 0, 0, None),
    (2113, "银宝箱", "打开后随机获得珍贵道具", 3, 6, 0, 0, None),
    (2114, "金宝箱", "打开后随机获得珍贵道具", 4, 6, 0, 0, None),
    (2115, "白金宝箱", "打开后随机获得珍贵道具", 4, 6, 0, 0, None),
    (2116, "钻石宝箱", "打开后随机获得稀有道具", 5, 6, 0, 0, None),
    (2117, "至尊宝箱", "打开后随机获得极其稀有的道具", 6, 6, 0, 0, None),
    (2200, "铜钥匙", "可以打开铜宝箱的钥匙", 2, 0, 0, 10, None),
    (2210, "进阶石", "装备进阶所需的材料\n可在精英关卡中获得", 2, 0, 0, 200, (22, 42, 62)),
    (2215, "精良进阶石", "紫色装备进阶所需的材料\n可在精英关卡中获得", 4, 0, 0, 400, (24, 44, 64)),
    (2217, "装备精华", "熔炼装备得到的精华，可用于装备精炼", 3, 0, 0, 30, None),
    (2219, "洗炼石", "用于洗炼装备的附加属性", 3, 0, 0, 50, None),
    (2220, "史诗进阶石", "橙色装备进阶所需的材料\n可在精英关卡中获得", 5, 0, 0, 500, (25, 45, 65)),
    (2225, "传说进阶石", "红色装备进阶所需的材料\n可在精英关卡中获得", 6, 0, 0, 600, (26, 46, 66)),
    (2251, "突破石", "英雄进阶所需的材料\n进阶后英雄属性大幅提升", 3, 0, 0, 100, (15, 27, 39)),
    (2271, "初级真元", "修炼经脉所需的真元", 2, 0, 0, 20, None),
    (2272, "中级真元", "修炼经脉所需的真元", 3, 0, 0, 40, None),
    (2273, "高级真元", "修炼经脉所需的真元", 4, 0, 0, 60, None),
    (2274, "特级真元", "修炼经脉所需的真元", 5, 0, 0, 80, None),
    (2280, "精炼石", "用于装备精炼的材料", 3, 0, 0, 50, None),
    (2291, "地灵果", "种植收获的灵果，可用于兑换奖励", 3, 0, 0, 10, None),
    (2292, "天灵果", "种植收获的珍稀灵果，可用于兑换奖励", 4, 0, 0, 20, None),
    (2300, "灵气袋", "装满天地灵气的袋子\n打开后获得灵气", 3, 6, 0, 10, None),
    (2301, "天晶石", "熔炼装备获得的宝石\n可在装备兑换中兑换【整件装备】", 4, 0, 0, 10, None),
    (2302, "灵石碎片", "稀有的英雄兑换石\n可在英雄兑换中兑换【英雄或灵石】", 5, 0, 0, 10, None),
    (2303, "兽魂晶", "可在战灵兑换中兑换【战灵】", 5, 0, 0, 10, None),
    (2350, "灵玉", "蕴含灵力的美玉，用于装备精炼", 4, 0, 0, 50, None),
    (2431, "补偿宝箱", "感谢您的耐心等待，打开后获得补偿奖励", 4, 6, 0, 0, None),
    (2442, "高级资源宝箱", "打开后获得大量金币、翡翠和经验药水", 5, 6, 0, 0, None),
    (2601, "VIP体验卡", "使用后可体验VIP特权", 4, 0, 0, 0, None),
    (2609, "春节福袋", "春节限定福袋，打开后获得新春好礼", 4, 6, 0, 0, None),
    (2610, "春节宝箱", "春节限定宝箱，打开后获得新春好礼", 5, 6, 0, 0, None),
    (2611, "春节至尊宝箱", "春节限定至尊宝箱，打开后获得丰厚好礼", 6, 6, 0, 0, None),
    (2501, "随机红色英雄灵石箱", "打开后随机获得一种红色英雄的灵石", 6, 6, 0, 0, None),
    (2503, "随机橙色英雄灵石箱", "打开后随机获得一种橙色英雄的灵石", 5, 6, 0, 0, None),
    (2616, "精英挑战令", "使用后恢复一次精英关卡的挑战次数", 4, 0, 0, 20, None),
    (2805, "宝石袋", "打开后随机获得一颗宝石", 3, 6, 0, 0, None),
    (2901, "勾玉", "用于兑换和提升的珍贵勾玉", 4, 0, 0, 50, None),
    (2902, "完美勾玉", "毫无瑕疵的勾玉，极为珍贵", 6, 0, 0, 200, None),
    (5201, "初级礼包", "打开后获得体力和经验药水", 2, 6, 0, 0, None),
    (5202, "中级礼包", "打开后获得体力和经验药水", 3, 6, 0, 0, None),
    (5203, "高级礼包", "打开后获得体力和经验药水", 4, 6, 0, 0, None),
    (5301, "武器礼盒", "打开后获得一件紫色武器", 4, 6, 0, 0, None),
    (5302, "防具礼盒", "打开后获得一件紫色防具", 4, 6, 0, 0, None),
    (5303, "饰品礼盒", "打开后获得一件紫色饰品", 4, 6, 0, 0, None),
    (5401, "橙色英雄礼包", "打开后随机获得一名橙色英雄", 5, 6, 0, 0, None),
    (5404, "紫色英雄礼包", "打开后随机获得一名紫色英雄", 4, 6, 0, 0, None),
    (5405, "蓝色英雄礼包", "打开后随机获得一名蓝色英雄", 3, 6, 0, 0, None),
    (9000, "进化石", "英雄从五星进化到六星所需的神秘宝石", 6, 0, 0, 1000, ("vip10奖励", None, None)),
    (10001, "初级战灵碎片", "集齐后可唤醒战灵", 3, 0, 0, 10, None),
    (10002, "中级战灵碎片", "集齐后可唤醒战灵", 4, 0, 0, 20, None),
    (10003, "高级战灵碎片", "集齐后可唤醒战灵", 5, 0, 0, 30, None),
    (10403, "3级生命灵魄", "镶嵌后提升生命的灵魄", 3, 0, 0, 300, None),
    (10410, "10级生命灵魄", "镶嵌后大幅提升生命的灵魄", 6, 0, 0, 3000, None),
    (10610, "10级防御灵魄", "镶嵌后大幅提升防御的灵魄", 6, 0, 0, 3000, None),
    (10803, "3级吸血灵魄", "镶嵌后提升吸血的灵魄", 3, 0, 0, 300, None),
    (10810, "10级吸血灵魄", "镶嵌后大幅提升吸血的灵魄", 6, 0, 0, 3000, None),
    (10903, "3级闪避灵魄", "镶嵌后提升闪避的灵魄", 3, 0, 0, 300, None),
    (10910, "10级闪避灵魄", "镶嵌后大幅提升闪避的灵魄", 6, 0, 0, 3000, None),
    (11003, "3级命中灵魄", "镶嵌后提升命中的灵魄", 3, 0, 0, 300, None),
    (81702, "悬赏铜宝箱", "完成每日悬赏星数后获得，打开后随机获得道具", 3, 6, 0, 0, None),
    (81703, "悬赏银宝箱", "完成每日悬赏星数后获得，打开后随机获得珍贵道具", 4, 6, 0, 0, None),
    (81704, "悬赏金宝箱", "完成每日悬赏星数后获得，打开后随机获得稀有道具", 5, 6, 0, 0, None),
    (81801, "青龙灵蛋", "孵化后获得战灵【青龙】", 4, 6, 0, 0, None),
    (81802, "白虎灵蛋", "孵化后获得战灵【白虎】", 4, 6, 0, 0, None),
    (81901, "朱雀灵蛋", "孵化后获得战灵【朱雀】", 5, 6, 0, 0, None),
    (84000, "紫色英雄灵石宝箱", "打开后可从以下英雄灵石中任选【一种】", 4, 13, 84000, 0, None),
    (84001, "橙色英雄灵石宝箱", "打开后可从以下英雄灵石中任选【一种】", 5, 13, 84001, 0, None),
    (1100000, "英雄经验", "使用后英雄获得【1】点经验", 2, 5, 1, 0, None),
    (1200000, "装备经验", "用于提升装备的经验", 2, 0, 0, 0, None),
]
BOXES = [(5001, "白色武器宝箱"), (5002, "绿色武器宝箱"), (5003, "蓝色武器宝箱"), (5004, "紫色武器宝箱"),
         (5005, "橙色武器宝箱"), (5006, "红色武器宝箱"), (5007, "白色装备宝箱"), (5008, "绿色装备宝箱"),
         (5009, "蓝色装备宝箱"), (5010, "紫色装备宝箱"), (5011, "橙色装备宝箱"), (5012, "红色装备宝箱")]


def material_rows():
    rows = [item_row(i, name, i, effect, rank, 1, kind, value, price=price,
                     sources=sources or (None, None, None))
            for i, name, effect, rank, kind, value, price, sources in MATERIALS]
    for q in range(1, 7):
        rows.append(item_row(2239 + q, "强化石·" + "凡良精极圣神"[q - 1], 2239 + q,
                             "用于强化%s品质的装备" % QUALITY_COLOURS[q - 1], q, 1, price=50 * q))
    for n in range(18):
        rows.append(item_row(2400 + n, "VIP%d体验卡" % n, 2400 + n,
                             "使用后VIP等级提升至【VIP%d】\nVIP等级已达到时只能出售" % n,
                             min(6, 2 + n // 4), 1, 10 if n < 10 else 11, n, price=100 * (n + 1)))
    for i, (itemid, level) in enumerate([(3950, 15), (3951, 35), (3952, 55), (3953, 75),
                                         (3954, 110)]):
        rows.append(item_row(itemid, "%d级礼包" % level, itemid,
                             "主角等级达到【%d级】后可以打开\n内含大量金币、钻石和经验药水" % level,
                             min(6, 2 + i), 1, 6, 0, price=0))
    for i, (itemid, name) in enumerate(BOXES):
        rows.append(item_row(itemid, name, itemid, "打开后可从以下装备中任选【一件】", i % 6 + 1, 1,
                             14, itemid, price=0))
    for i, title in enumerate(["青龙", "白虎", "朱雀", "玄武", "麒麟"]):
        rows.append(item_row(82001 + i, title + "兽魂", 82001 + i, "用于唤醒和升级战灵【%s】" % title,
                             4 + i // 3, 1, price=100))
    return rows


def wear_text(slot, wearer, quality):
    return "%s%s，%s可装备" % (QUALITY_COLOURS[quality - 1], SLOT_NAMES[slot - 1],
                               WEARER_TEXT[wearer])


def equipment_item_rows(kinds, id_offset=0):
    """The item rows of equipment kinds; with an offset, of their synthesis products."""
    rows = []
    for eid, slot, wearer, series, quality, name in kinds:
        floor = min(100, LEVEL_FLOOR[quality - 1] + 20 * series)
        rows.append(item_row(id_offset + eid, name, eid, wear_text(slot, wearer, quality),
                             quality, 3, levelfloor=floor,
                             price=EQUIP_PRICE[quality - 1] * (1 + series)))
    return rows


def composable(kinds):
    """Series-0 equipment of quality 2 and up: made from fragments."""
    return [k for k in kinds if k[3] == 0 and k[4] >= 2]


def fragment_rows(kinds):
    rows = []
    for eid, slot, wearer, series, quality, name in composable(kinds):
        need = [10, 20, 50, 100, 500][quality - 2]
        rows.append(item_row(1000000 + eid, name + "碎片", eid,
                             "集齐【%d】个可在铁匠铺合成【%s】" % (need, name), quality, 4,
                             price=10 * quality))
    return rows


def info_rows(kinds):
    rows = shard_rows() + material_rows() + equipment_item_rows(kinds)
    rows += fragment_rows(kinds) + equipment_item_rows(composable(kinds), 3000000)
    return sorted(rows, key=lambda r: r[0][1])


UP_LEVEL1 = [115, 396, 660, 1650, 6630, 10986]
UP_LEVEL10 = [385, 1296, 2160, 5400, 14880, 29136]


def equip_up_rows():
    rows = []
    for level in range(1, 121):
        costs = []
        for q in range(6):
            step = (UP_LEVEL10[q] - UP_LEVEL1[q]) / 9
            if level <= 10:
                costs.append(int(round(UP_LEVEL1[q] + step * (level - 1))))
            else:
                k = level - 10
                costs.append(int(round(UP_LEVEL10[q] + step * k * (1 + k / 40))))
        need = 2210 if level > 80 else 0
        num = (level - 71) // 10 if level > 80 else 0
        rows.append([("itemlevel", level)] +
                    [("consume%d" % (q + 1), costs[q]) for q in range(6)] +
                    [("need", need), ("num", num)])
    return rows


def equip_advance_rows():
    table = [(1, 20000, 100, 2, [15, 15, 10, 15, 25, 25], 4),
             (2, 50000, 100, 5, [35, 35, 20, 35, 50, 55], 10),
             (3, 200000, 100, 10, [55, 55, 30, 55, 80, 95], 20),
             (4, 300000, 80, 20, [75, 75, 40, 75, 110, 145], 40),
             (5, 500000, 50, 30, [100, 100, 50, 100, 150, 220], 60)]
    materials = [2210, 2210, 2210, 2215, 2220, 2225]
    rows = []
    for stage, gold, success, itemnum, percents, num in table:
        rows.append([("stage", stage), ("goldprice", gold), ("success", success),
                     ("itemnum", itemnum)] +
                    [("percent%d" % (q + 1), percents[q]) for q in range(6)] +
                    [("consumables%d" % (q + 1), materials[q]) for q in range(6)] +
                    [("num%d" % (q + 1), num) for q in range(6)])
    return rows


def equip_plus_rows():
    return [[("quality", q), ("needitem", 2239 + q), ("neednum", 10), ("basegold", 12000),
             ("baseingot", 1000)] for q in range(1, 7)]


def equip_smelt_rows():
    points = [1, 5, 40, 320, 2400, 20000]
    return [[("id", q), ("rank", q), ("getpoint", points[q - 1]), ("getitem", 2301), ("num", 0)]
            for q in range(1, 7)]


def recipe(rid, itemtype, needlv, kind, count, gold):
    eid, slot, wearer, series, quality, name = kind
    tips = wear_text(slot, wearer, quality)
    return [("id", rid), ("itemtype", itemtype), ("needlv", needlv), ("name", name),
            ("itemid", 3000000 + eid), ("need1", 1000000 + eid), ("num1", count),
            ("needgold", gold), ("needfc", 0), ("probability", 100), ("returncailiao", 0),
            ("tips", tips)]


def compose_rows(kinds, itemtype, qualities, levels, counts, golds):
    rows = []
    for kind in composable(kinds):
        q = kind[4]
        if q not in qualities:
            continue
        i = qualities.index(q)
        rows.append(recipe(len(rows) + 1, itemtype, levels[i], kind, counts[i], golds[i]))
    return rows


def main():
    kinds = equipment()
    write_table("ItemInfoList", info_rows(kinds))
    write_table("ItemEquipList", equip_list_rows(kinds))
    write_table("ItemEquipUp", equip_up_rows())
    write_table("ItemEquipAdvance", equip_advance_rows())
    write_table("ItemEquipPlus", equip_plus_rows())
    write_table("ItemEquipSmelt", equip_smelt_rows())
    write_table("ItemComposeList",
                compose_rows(kinds, 0, [2, 3, 4, 5, 6], [10, 15, 30, 50, 70],
                             [10, 20, 50, 100, 500], [1000, 2000, 20000, 50000, 200000]))
    write_table("ItemEquipComposeList",
                compose_rows(kinds, 1, [2, 3, 4, 5], [10, 20, 40, 60], [10, 20, 50, 100],
                             [1000, 2000, 20000, 50000]))


if __name__ == "__main__":
    main()
