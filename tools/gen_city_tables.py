"""Generates the building, codex and talisman tables: BuildingList, BaoDian, AdventureLingFu and
AdventureLingFuUp."""
from hero_tablefile import write_table

BUILDING_COLUMNS = ["upgradelimitlevel", "upgradegoldcost", "upgradeemeraldcost",
                    "producegold10s", "produceemerald10s", "producegold1h", "produceemerald1h",
                    "goldstoremax", "emeraldstoremax", "upgradelimittime", "speedupwasteingot"]

TRIAL_HALL_TEXT = ("【开始冒险：挑战江湖路上的各项试炼，赢取丰厚奖励】*"
                   "【每日任务：完成每天的任务可获得大量经验与道具】*"
                   "【产出：源源不断地产出金币和翡翠】")

# The other buildings of the main city: id, name, description, whether it produces.
BUILDINGS = [
    (2, "藏宝阁", "【招募：在这里招募英雄】*【寻宝：获取稀有装备】", False),
    (3, "摇钱树", "【产出：每隔一段时间产出金币和翡翠】*【升级：提高产量和存储上限】", True),
    (4, "杂货铺", "【商店：出售各种常用道具】", False),
    (5, "铁匠铺", "【合成：用碎片合成装备和道具】", False),
    (6, "英雄榜", "【排行：查看天下英雄的排名】", False),
    (8, "图鉴阁", "【图鉴：查看收集到的英雄】", False),
    (9, "阵营", "【阵营：加入阵营，与同伴征战天下】", False),
    (10, "驿站", "【邮件：查收系统和好友的来信】", False),
]
BUILDING_LEVELS = 13


def building_list():
    rows = []
    for _ in range(4):
        cells = dict(id=len(rows) + 1, buildingid=1, buildingname="开始冒险", resource=1,
                     level=1)
        cells.update({c: 0 for c in BUILDING_COLUMNS})
        cells.update(basicratio=0, description=TRIAL_HALL_TEXT)
        rows.append(list(cells.items()))
    for bid, name, text, produces in BUILDINGS:
        for level in range(1, BUILDING_LEVELS + 1):
            last = level == BUILDING_LEVELS
            per10s = 5 * level if produces else 0
            cells = dict(id=len(rows) + 1, buildingid=bid, buildingname=name, resource=1,
                         level=level,
                         upgradelimitlevel=0 if last else 5 * level,
                         upgradegoldcost=0 if last else 2000 * level * level,
                         upgradeemeraldcost=0 if last else 1000 * level * level,
                         producegold10s=per10s, produceemerald10s=per10s,
                         producegold1h=per10s * 360, produceemerald1h=per10s * 360,
                         goldstoremax=per10s * 360 * 8, emeraldstoremax=per10s * 360 * 8,
                         upgradelimittime=0 if last else 600 * level,
                         speedupwasteingot=0 if last else 10 * level, basicratio=0,
                         description=text)
            rows.append(list(cells.items()))
    return rows


# Codex pages: page number, page name, the heroes it lists, how steeply its costs rise.
CODEX_PAGES = [(1, "英雄", range(1, 51), 1), (2, "名将", range(1, 51), 2),
               (3, "神将", range(1, 21), 4)]
ADD_COLUMNS = ["hpadd", "atadd", "dfadd", "matadd", "mdfadd"]  # addtype 1..5
BONUS = {1: 1000, 2: 100, 3: 80, 4: 100, 5: 80}
# The first five entries as shipped: addtype and bonus of heroes 1 to 5 (hero 2 hidden).
CODEX_FIRST = {1: (2, 100), 2: (0, 0), 3: (2, 200), 4: (4, 300), 5: (5, 150)}


def codex():
    rows = []
    for pos, name, heroes, scale in CODEX_PAGES:
        for hero in heroes:
            n = len(rows) + 1
            if n in CODEX_FIRST:
                addtype, bonus = CODEX_FIRST[n]
            else:
                addtype = (hero + pos) % 5 + 1
                bonus = BONUS[addtype] * scale
            cells = dict(
                id=n, pos=pos, name=name, show=0 if addtype == 0 else 1, addtype=addtype,
                unlocktype=2, needID=hero, unlockcost1="4#%d#%d" % (1000 + hero, 10 * scale),
                unlockcost2="6#0#%d" % (10000 * scale), maxlevel=10,
                upcost1="4#%d#%d#%d" % (1000 + hero, 50 * scale, 50 * scale),
                upcost2="6#0#%d#%d" % (500000 * scale, 250000 * scale), upcost3=0, upcost4=0)
            for k, col in enumerate(ADD_COLUMNS, start=1):
                cells[col] = bonus if k == addtype else 0
            rows.append(list(cells.items()))
    return rows


# Talisman attributes in table order: column, display word, value at level 1, rise per level.
# Percent bonuses show a "%" after the value.
POINT = 1
PERCENT = 2
TALISMAN_ATTRS = [
    ("hp", "生命", POINT, 1000, 500), ("physicalattack", "外伤", POINT, 50, 25),
    ("physicaldefence", "外防", POINT, 40, 20), ("manaattack", "内伤", POINT, 50, 25),
    ("manadefence", "内防", POINT, 40, 20),
    ("hp%", "生命", PERCENT, 2, 1), ("physicalattack%", "外伤", PERCENT, 2, 1),
    ("physicaldefence%", "外防", PERCENT, 2, 1), ("manaattack%", "内伤", PERCENT, 2, 1),
    ("manadefence%", "内防", PERCENT, 2, 1),
    ("hit", "命中", PERCENT, 1, 1), ("dodge", "闪避", PERCENT, 1, 1),
    ("crit", "暴击", PERCENT, 1, 1), ("crittimes", "暴伤", PERCENT, 2, 1),
    ("anticrit", "韧性", PERCENT, 1, 1), ("antiattack", "免伤", PERCENT, 1, 1),
    ("attackbreak", "破击", PERCENT, 1, 1), ("antiphysicalattack", "外抗", PERCENT, 1, 1),
    ("physicalattackbreak", "外破", PERCENT, 1, 1), ("antimanaattack", "内抗", PERCENT, 1, 1),
    ("manaattackbreak", "内破", PERCENT, 1, 1), ("suckblood", "吸血", PERCENT, 1, 1),
    ("heal", "治疗", PERCENT, 1, 1), ("behealed", "受疗", PERCENT, 1, 1),
    ("antiangercost", "省怒", PERCENT, 1, 1), ("hprecover", "回血", POINT, 100, 50),
    ("angerrecover", "回怒", POINT, 5, 2),
]
# Talisman grades (the `rank` column) and the word before the name of the higher ones.
TALISMAN_RANKS = [(2, ""), (3, "上品"), (4, "极品"), (5, "神品"), (6, "仙品")]


def talismans():
    rows = []
    for rank, grade in TALISMAN_RANKS:
        factor = rank - 1
        for column, word, numtype, base, add in TALISMAN_ATTRS:
            basenum, addnum = base * factor, add * factor
            unit = "%" if numtype == PERCENT else ""
            kind = "宝符" if column.endswith("%") else "灵符"
            cells = [("id", len(rows) + 1), ("name", grade + word + kind), ("rank", rank),
                     ("discribe", "初始%s+%d%s，每升1级+%d%s，上限10级"
                      % (word, basenum, unit, addnum, unit)),
                     ("limitlv", 10), ("numtype", numtype), ("basenum", basenum),
                     ("addnum", addnum)]
            for other, *_ in TALISMAN_ATTRS:
                cells.append((other, 1 if other == column else 0))
            # The designers write the last column twice.
            cells.append(("angerrecover", 1 if column == "angerrecover" else 0))
            rows.append(cells)
    return rows


TALISMAN_STEPS = [2, 4, 10, 20, 50, 100, 200, 300, 500, 0]


if __name__ == "__main__":
    write_table("BuildingList", building_list())
    write_table("BaoDian", codex())
    write_table("AdventureLingFu", talismans())
    write_table("AdventureLingFuUp", [dict(id=lv, lv=lv, rank=r)
                                      for lv, r in enumerate(TALISMAN_STEPS, start=1)])
