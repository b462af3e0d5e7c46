#!/usr/bin/env python3
"""Generates the resource copy and hero growth side tables: goldstage, goldstageexchange,
goldstagerank, feicuistage, feicuistagereward, equipstage, equipdrop, heroneigong,
QiJingBaMaiLevelUp, QiJingBaMaiRankUp, godbeaststone, connected, Yokes.
"""

from tablefile import NULL, chinese_number, monster_of, row, write_table

GOLD_LEVELS = [  # level, needfeicui, limit, killaward
    (1, 25000, 500000, 100000), (2, 50000, 550000, 200000), (3, 100000, 600000, 300000),
    (4, 150000, 650000, 400000), (5, 200000, 700000, 350000), (6, 300000, 750000, 400000),
    (7, 500000, 800000, 450000), (8, 800000, 850000, 500000), (9, 1000000, 900000, 600000),
    (10, 0, 1000000, 800000)]

GOLD_WORDS = [
    ("谁敢动我的金库？", "金币是我的，谁也别想拿走！", "哼，下次再来我可不会手下留情。"),
    ("又来一群贪财的家伙。", "想要金子，先打赢我再说！", "我的金子……我的金子啊！"),
    ("这里的每一枚金币都沾着我的汗水。", "你们的攻击太软弱了！", "罢了罢了，拿去吧。"),
    ("金库重地，闲人免进！", "让你们尝尝黄金拳头的厉害！", "下回我会把金库藏得更深。"),
    ("胆子不小，竟敢闯到这一层。", "金光护体，刀枪不入！", "算你们厉害，这些金币归你们了。"),
    ("越往上走，金子越多，守卫也越强。", "我可是金库的第六道关卡！", "唉，又要重新攒钱了。"),
    ("能走到这里的都不是等闲之辈。", "金山银山，都挡不住我的怒火！", "你们……到底是什么来头？"),
    ("这里的金币堆得比山还高。", "别以为人多就能赢我！", "好吧好吧，我认输了。"),
    ("只差一步就到金库之巅了。", "我的黄金铠甲可不是摆设！", "金库之巅就在眼前，你们好自为之。"),
    ("欢迎来到金库之巅，这是最后的考验。", "真正的财富只属于强者！", "你们证明了自己，金库向你们敞开。"),
]


def gold_rows():
    cols = ["instancingid", "level", "gold", "maxtime", "limit", "killaward", "monsters",
            "background", "sound", "needlv", "needfeicui", "hpcost", "attacklimit", "words1",
            "words2", "words3"]
    return [row(cols, [lv, lv, 1, 60, limit, kill, 1000000 + lv, 44, "bgm_02_battle_03",
                       25 + 5 * lv, jade, 20, 3, *GOLD_WORDS[lv - 1]])
            for lv, jade, limit, kill in GOLD_LEVELS]


def gold_rank_rows():
    rewards = [1000000, 600000, 500000, 450000, 400000, 350000, 300000, 250000, 200000, 150000]
    rows = [{"id": i, "mix": i, "max": i, "reward": r} for i, r in enumerate(rewards, 1)]
    rows.append({"id": 11, "mix": 11, "max": 20, "reward": 100000})
    rows.append({"id": 12, "mix": 21, "max": 50, "reward": 50000})
    return rows


JADE_FLOORS = 100
JADE_BOSSES = [204017, 203017, 205017]


def jade_rows():
    cols = ["instancingid", "level2", "ord", "needs", "herolimit", "background", "maxtime",
            "monsters", "reward", "reward2", "reward3", "item1id", "num1", "item2id", "num2",
            "sound"]
    given = {1: (11, 90, "11#11#11#11#11", 25000, 5000, 10, "bgm_02_battle_02"),
             2: (11, 90, "13#13#1615#1713#1713", 25000, 5000, 10, "bgm_02_battle_02"),
             3: (11, 90, "14#14#214#1114#1114", 25000, 5000, 10, "bgm_02_battle_02"),
             4: (11, 90, "814#814#1814#1114#1114", 25000, 5000, 10, "bgm_02_battle_02"),
             5: (12, 180, "215#215#815#815#204017", 25000, 5000, 10, "bgm_02_battle_03"),
             6: (13, 90, "816#816#1816#1116#1116", 30000, 6000, 10, "bgm_02_battle_02")}
    rows = []
    for floor in range(1, JADE_FLOORS + 1):
        item1, num1 = (0, 0) if floor % 10 else (2251, 5 + floor // 10)
        if floor in given:
            bg, maxtime, monsters, r1, r2, r3, sound = given[floor]
        else:
            level = min(99, floor + 10)
            a, b, c = (monster_of(level, floor + k) for k in (0, 7, 13))
            ids = [a, a, b, c, c]
            boss = floor % 5 == 0
            if boss:
                ids[-1] = JADE_BOSSES[(floor // 5) % len(JADE_BOSSES)]
            monsters = "#".join(str(i) for i in ids)
            bg, maxtime = (12, 180) if boss else (11 + 2 * ((floor // 5) % 2), 90)
            sound = "bgm_02_battle_03" if boss else "bgm_02_battle_02"
            r1 = 25000 + 5000 * ((floor - 1) // 5)
            r2, r3 = r1 // 5, 10 + 2 * ((floor - 1) // 10)
        rows.append(row(cols, [floor, (floor - 1) // 6 + 1, floor, 24 + floor, 5, bg, maxtime,
                               monsters, r1, r2, r3, item1, num1, 0, 0, sound]))
    return rows


def jade_reward_rows():
    pays = [(80000, 100), (120000, 120), (200000, 140), (300000, 160), (500000, 300),
            (800000, 350), (1100000, 400), (1500000, 500), (2000000, 600), (2500000, 800)]
    cols = ["id", "needs", "feicui", "hunyu", "item1", "num1", "item2", "num2", "item3", "num3",
            "item4", "num4"]
    return [row(cols, [i, f"通关第{10 * i}层", jade, soul, 0, 0, 0, 0, None, None, None, None])
            for i, (jade, soul) in enumerate(pays, 1)]


EQUIP_MONSTERS = [604009, 604013, 604028, 604041, 604001]


def equip_rows():
    cols = ["instancingid", "tips", "needlevel", "quickfinsh", "typeE", "rank", "comm",
            "herolimit", "jilv", "jilv2", "hpcost", "reword", "monsters", "maxtime", "iawardid",
            "background", "sound", "dropshow"]
    # per quality tier: weapons for the three hero classes, then slots 2 to 6
    tier = [(1, 1), (1, 2), (1, 3), (2, 1), (3, 1), (4, 1), (5, 1), (6, 1)]
    rows = []
    for i in range(45):
        group, (slot, cls) = divmod(i, 8)[0], tier[i % 8]
        quality = min(6, 3 + group)
        series = max(0, group - 3)
        equip = f"{slot}{cls}0{series}{quality}1"
        material = 2240 + quality - 1
        tips = "" if i < 5 else f"有几率掉落{chinese_number(quality)}阶装备"
        rows.append(row(cols, [i + 1, tips if tips else None, 15 + 10 * group, 50 + 10 * group,
                               2 if slot <= 2 else 1, quality, 2, 5, 8000, 0.0592592592593, 10,
                               10 + 5 * group,
                               EQUIP_MONSTERS[i] if i < 5 else monster_of(15 + 10 * group, i, True),
                               90, f"2{equip}#2112200",
                               (1 + 6 * i) % 53 or 53, "bgm_02_battle_03",
                               f"1{equip}#2210#{material}"]))
    return rows


def equip_drop_rows():
    parts = ["武器", "副手", "衣服", "腰带", "鞋子", "饰品"]
    rows = []
    for slot, part in enumerate(parts, 1):
        cells = {"id": slot, "part": part}
        cells.update({f"id{n}": 8 + 9 * (n - 1) for n in range(1, 15)})
        rows.append(cells)
    return rows


# ---------------------------------------------------------------------------------------------
# Hero growth
NEIGONG = [("hp", 200, 10), ("physicalattack", 200, 10), ("physicaldefence", 200, 10),
           ("manaattack", 200, 10), ("manadefence", 200, 10), ("dodge", 20, 0.2),
           ("crit", 20, 0.2), ("crittimes", 50, 0.25), ("attackbreak", 20, 0.2),
           ("antiattack", 20, 0.2)]


def neigong_rows():
    rows = []
    for hero in range(1, 58):
        cells = {"id": hero, "need": 1000 + hero, "num": 50, "feicui": 2000000}
        for stat, value, add in NEIGONG:
            cells[stat] = value
            cells["add" + stat] = add
        rows.append(cells)
    return rows


MERIDIANS = [("任脉", 50000, 10000, 350, 15), ("督脉", 100000, 15000, 450, 20),
             ("冲脉", 300000, 30000, 550, 30), ("带脉", 500000, 45000, 700, 35),
             ("阴维", 800000, 70000, 875, 45), ("阳维", 1200000, 100000, 1100, 55),
             ("阴跷", 1800000, 120000, 1500, 75), ("阳跷", 3000000, 150000, 2000, 100)]
ADD_COLUMNS = ["addhp", "addat", "addmat", "adddf", "addmdf", "addbj", "addsb", "addmz",
               "addbjbl", "addbsjm", "addnq", "addct", "addjm"]


def grants(hp, base):
    return [hp, base, base, base, base] + [0] * 8


def meridian_rows():
    cols = ["id", "name", "needlevel", "activity", "maxrank", "maxlevel", "cost", "chenggonglv",
            "chenggonglv2"] + ADD_COLUMNS
    return [row(cols, [i, name, 10, activity, 5, 25, cost, 50, 2, *grants(hp, base)])
            for i, (name, activity, cost, hp, base) in enumerate(MERIDIANS, 1)]


def meridian_rank_rows():
    cols = ["id", "jingmai", "rank", "name", "need1", "need2", "need3", "need4"] + ADD_COLUMNS
    rows = []
    rid = 1
    for m in range(1, 9):
        scale = 1 + (m - 1) // 2  # two meridians share a cost step
        for rank in range(1, 6):
            step = min(rank, 4) if m == 1 else rank
            energy = 2270 + min(step, 4)
            cells = [rid, m, rank, f"{chinese_number(rank)}阶", f"4#{energy}#{100 * scale}",
                     f"4#2251#{100 * scale}", f"4#2008#{100 * scale}",
                     f"6#0#{100000 * step * scale}",
                     *grants(500 * (step + 1) * scale, 25 * (step + 1) * scale)]
            rows.append(row(cols, cells))
            rid += 1
    return rows


ATTRIBUTES = ["hp", "physicalattack", "physicaldefence", "manaattack", "manadefence", "hit",
              "dodge", "crit", "crittimes", "anticrit", "antiattack", "attackbreak",
              "antiphysicalattack", "physicalattackbreak", "antimanaattack", "manaattackbreak",
              "suckblood", "heal", "behealed", "antiangercost", "hprecover", "angerrecover"]
GEM_KINDS = [("physicalattack", "攻击", 0.8), ("manaattack", "法攻", 0.8),
             ("physicaldefence", "物防", 0.6), ("manadefence", "法防", 0.6), ("hp", "生命", 16),
             ("hit", "命中", 0.3), ("dodge", "闪避", 0.3), ("crit", "暴击", 0.3),
             ("anticrit", "韧性", 0.3), ("attackbreak", "穿透", 0.2), ("antiattack", "减伤", 0.2)]
GEM_LEVELS = 15


def gem_rows():
    given = {1: 0.8, 2: 1.5, 3: 2.4, 4: 3.2}
    rows = []
    for k, (stat, word, step) in enumerate(GEM_KINDS, 1):
        for lv in range(1, GEM_LEVELS + 1):
            value = given[lv] if k == 1 and lv in given else round(step * lv, 2)
            cells = {"id": 10000 * k + lv, "name": f"{lv}级{word}宝石", "_type": k,
                     "needrank": (lv + 1) // 2}
            cells.update({a: (value if a == stat else 0) for a in ATTRIBUTES})
            rows.append(cells)
    return rows


COMBINATIONS = [
    ("雪原猎手", (9, 28), ("crit", "suckblood")), ("熊猫师徒", (1, 3), ("hp", "physicaldefence")),
    ("百鸟朝凤", (4, 7), ("manaattack", "hit")), ("虎啸山林", (6, 28, 32), ("physicalattack", "crit")),
    ("冰原双雄", (20, 42), ("manadefence", "antiattack")), ("灵狐幻影", (12, 37), ("manaattack", "dodge")),
    ("铁甲壁垒", (15, 22, 31), ("physicaldefence", "antiattack")), ("深海狂潮", (24, 40), ("hp", "attackbreak")),
    ("林间精灵", (25, 27, 35), ("heal", "behealed")), ("巨力无双", (8, 13, 34), ("physicalattack", "hp")),
    ("毒影双杀", (36, 39), ("manaattackbreak", "crit")), ("草原奔雷", (26, 32, 41), ("dodge", "physicalattack")),
    ("暗夜潜行", (29, 30), ("crit", "crittimes")), ("雪山之巅", (9, 13, 42), ("hp", "manadefence")),
    ("灵猴闹海", (3, 24), ("hit", "physicalattackbreak")), ("护林卫士", (1, 25, 46), ("hp", "heal")),
    ("百兽之王", (6, 31, 34, 44), ("physicalattack", "physicaldefence")),
    ("机巧奇兵", (17, 21), ("manaattack", "anticrit")), ("刺甲铁卫", (22, 44), ("antiphysicalattack", "hp")),
    ("群英荟萃", (5, 12, 27, 39, 46), ("manaattack", "antimanaattack")),
]
CONNECTED_ATTRS = ATTRIBUTES[:20]


def connected_rows():
    rows = []
    rid = 1
    for name, heroes, (a, b) in COMBINATIONS:
        for level in range(1, 4):
            cells = {"id": rid, "name": name, "type": 1, "level": level, "info": None,
                     "needfeicui": [500000, 5000000, 10000000][level - 1], "needstar": level}
            members = list(heroes) + [0] * (5 - len(heroes))
            cells.update({f"hero{i}": h for i, h in enumerate(members, 1)})
            cells["beginanger"] = 0
            for attr in CONNECTED_ATTRS:
                value = 0
                if attr in (a, b):
                    value = (200 * (level + 1)) if attr == "hp" else 2 + 2 * level
                cells[attr] = value
            cells["skilllevel"] = 0
            rows.append(cells)
            rid += 1
    return rows


def yokes_rows():
    cols = ["id", "dsc", "hids", "sm", "ws", "ns", "wf", "nf", "bj", "xs", "kb", "mz"]
    names = ["桃园结义", "五虎上将", "五虎上将", "五虎上将", "五虎上将"]
    return [row(cols, [i, n, "1,3,4,5"] + [NULL] * 9) for i, n in enumerate(names, 1)]


def main():
    write_table("goldstage", gold_rows())
    write_table("goldstageexchange", [
        {"id": i, "damge": d, "reward": r} for i, (d, r) in enumerate(
            [(10000, 200000), (50000, 250000), (100000, 400000), (500000, 600000),
             (1000000, 1000000)], 1)])
    write_table("goldstagerank", gold_rank_rows())
    write_table("feicuistage", jade_rows())
    write_table("feicuistagereward", jade_reward_rows())
    write_table("equipstage", equip_rows())
    write_table("equipdrop", equip_drop_rows())
    write_table("heroneigong", neigong_rows())
    write_table("QiJingBaMaiLevelUp", meridian_rows())
    write_table("QiJingBaMaiRankUp", meridian_rank_rows())
    write_table("godbeaststone", gem_rows())
    write_table("connected", connected_rows())
    write_table("Yokes", yokes_rows())


if __name__ == "__main__":
    main()
