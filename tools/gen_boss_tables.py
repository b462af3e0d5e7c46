"""Generates the boss, sanctuary and team-copy tables: BigBoss, BigBossReward, FactionBoss,
FactionBossReward, GodBeastOpenList, GodBeastTest, GodBeastUpgrade and MultipleCopy."""
from hero_tablefile import write_table


def big_boss():
    rows = []
    for r in range(1, 21):
        line, k = (1, r) if r <= 10 else (2, r - 10)
        bossid = 8001000 + k
        if r <= 10:
            kill = 100000 + 10000 * (r - 1)
        elif r < 20:
            kill = 200000 + 10000 * (r - 11)
        else:
            kill = 300000
        rows.append(dict(
            id=r, bosstype=line, bossid=bossid, in15m=0 if k == 10 else bossid + 1, anger=100,
            battlereward="3#0#250,2#0#10000,6#0#10000",
            killreward="3#0#3000,2#0#%d,6#0#%d" % (kill, kill)))
    return rows


BIG_BOSS_REWARD = [
    (1, "4#2301#100,4#2251#500,4#2220#20,4#2008#700"),
    (2, "4#2301#80,4#2251#400,4#2220#10,4#2008#600"),
    (3, "4#2301#60,4#2251#300,4#2220#5,4#2008#500"),
    (4, "4#2301#50,4#2251#200,4#2215#20,4#2008#400"),
    (5, "4#2301#30,4#2251#150,4#2215#10,4#2008#350"),
    (6, "4#2301#25,4#2251#120,4#2008#300"),
    (7, "4#2301#20,4#2251#120,4#2008#250"),
    (8, "4#2301#15,4#2251#120,4#2008#200"),
    (9, "4#2301#15,4#2251#120,4#2008#150"),
    (10, "4#2301#15,4#2251#120,4#2008#120"),
    ("11#20", "4#2301#10,4#2251#100,4#2008#100"),
    ("21#51", "4#2301#5,4#2251#80,4#2008#100"),
    ("51#100", "4#2251#60,4#2008#100"),
    ("101#1000", "4#2251#40,4#2008#50"),
]

FACTION_BOSS_NAMES = ["挑战魔神", "武林至尊", "血海狂魔", "魔教教主", "绝世妖王", "天外邪神"]
FACTION_BOSS_REWARD = [(10000, 500), (50000, 800), (100000, 1000), (200000, 1200),
                       (300000, 1500), (500000, 1800), (1000000, 2000), (2000000, 2500),
                       (3000000, 3000), (5000000, 5000)]


def faction_boss():
    return [dict(id=i, name=name, monsterID=9001000 + i, imageName=i, exp=5, reward="203#0#500",
                killreward1="203#0#10000", killreward2="203#0#10000", statlv=1, maxlv=10,
                addup=10, time=60, background=1, bgm="bgm_02_battle_02")
            for i, name in enumerate(FACTION_BOSS_NAMES, start=1)]


# Sanctuary: six saint beasts at three difficulties each.
BEASTS = [
    ("青龙", "闪避", "1#5#7"), ("白虎", "暴击", "2#5#7"), ("朱雀", "法术攻击", "3#6#7"),
    ("玄武", "防御", "4#6#7"), ("麒麟", "生命", "1#3#6"), ("腾蛇", "吸血", "2#4#6"),
]
DIFFICULTIES = [
    ("人间", 20, "每场战斗前英雄恢复20%生命，敌人不恢复"),
    ("修罗", 45, "每场战斗前英雄恢复10%生命，敌人恢复10%生命"),
    ("炼狱", 60, "每场战斗前英雄不恢复生命，敌人恢复20%生命"),
]
GUARDS = [1220, 320, 1620, 537, 1237, 337, 608, 607, 1407, 1337]
SANCTUARY_CHAPTERS = 12
NODES_PER_CHAPTER = 7


def guard_group(seed, count):
    return "#".join(str(GUARDS[(seed + i) % len(GUARDS)]) for i in range(count))


def god_beast_open():
    rows = []
    for b, (beast, strength, opentime) in enumerate(BEASTS):
        chapters = [(2 * b + i) % SANCTUARY_CHAPTERS + 1 for i in range(4)]
        for d, (hard, needlevel, tips2) in enumerate(DIFFICULTIES, start=1):
            size = 3 if d == 1 else 5
            cells = dict(
                id=len(rows) + 1, chptername="%s（%s）" % (beast, hard),
                description="战斗圣地中的守卫%s比较高" % strength, consume=2050,
                consumenum=10 * d, needlevel=needlevel + 2 * b, opentime=opentime,
                chapterlist="#".join(str(c) for c in chapters),
                firstreward="2020_%d" % (500 * d),
                reward="2020_%d#%d_2#%d_1" % (30 * d, 10000 + d, 2112 + d),
                firststone=2000 * d, normalstone=200 * d, tips2=tips2,
                reword=500001 + 1000 * b + 100 * (d - 1))
            for g in range(1, 6):
                cells["monster%d" % g] = guard_group(b + g + d, size)
            cells["last"] = guard_group(b + 7, 5)
            rows.append(list(cells.items()))
    return rows


# One sanctuary map: node kind, the node (1-based within the map) to clear first, position.
SANCTUARY_MAP = [(1, 0, "0#0"), (1, 1, "-70#150"), (3, 2, "160#260"), (1, 2, "200#60"),
                 (1, 4, "380#180"), (3, 5, "420#330"), (1, 6, "550#400")]


def god_beast_test():
    rows = []
    for c in range(1, SANCTUARY_CHAPTERS + 1):
        first = len(rows)
        for kind, unlock, pos in SANCTUARY_MAP:
            rows.append(dict(
                instancingid=len(rows) + 1, chapterlist=c,
                chaptername="敌人配置" if kind == 1 else "可能获得", _type=kind, background=9,
                maxtime=90, unlockid=first + unlock if unlock else 0, pos=pos,
                sound="bgm_02_battle_02", wave=1, hprecover=0, ishprecover=0))
    return rows


# War-spirit kinds from 30 upward; each gives its own mix of the five base attributes.
SPIRIT_KINDS = [
    (30, "战斗之灵", ("hp", "physicalattack", "physicaldefence", "manaattack", "manadefence")),
    (31, "守护之灵", ("hp", "physicaldefence", "physicalattack", "manadefence", "manaattack")),
    (32, "智慧之灵", ("hp", "manaattack", "manadefence", "physicalattack", "physicaldefence")),
    (33, "生命之灵", ("physicalattack", "hp", "physicaldefence", "manaattack", "manadefence")),
]
SPIRIT_RANKS = 12
ATTRIBUTES = ["hp", "physicalattack", "physicaldefence", "manaattack", "manadefence", "hit",
              "dodge", "crit", "crittimes", "anticrit", "antiattack", "attackbreak",
              "antiphysicalattack", "physicalattackbreak", "antimanaattack",
              "manaattackbreak", "suckblood", "heal", "behealed", "antiangercost", "hprecover",
              "angerrecover"]
# The five base values of ranks 1 to 3 (in the kind's own attribute order), then a rise per rank.
SPIRIT_BASE = [(2, 11, 2, 2, 4), (3, 13, 3, 3, 5), (4, 16, 4, 4, 7)]
SPIRIT_RISE = (1, 3, 1, 1, 2)


def spirit_values(rank):
    if rank <= len(SPIRIT_BASE):
        return SPIRIT_BASE[rank - 1]
    top = SPIRIT_BASE[-1]
    steps = rank - len(SPIRIT_BASE)
    return tuple(v + r * steps for v, r in zip(top, SPIRIT_RISE))


def god_beast_upgrade():
    rows = []
    for kind, name, order in SPIRIT_KINDS:
        for rank in range(1, SPIRIT_RANKS + 1):
            need = [120, 360, 480][rank - 1] if rank <= 3 else 480 + 120 * (rank - 3)
            num = [12, 40, 50][rank - 1] if rank <= 3 else 50 + 10 * (rank - 3)
            cells = dict(
                id=len(rows) + 1, rank=rank, top=0, _type=kind, name=name, resid=None,
                addlucky="%d#%d" % (need // 6, need // 6), needlucky=need, maxlucky=need,
                clern=0, needlv=0, probability=0, needitem1=2020, num1=num, needitem2=0,
                num2=0)
            values = dict(zip(order, spirit_values(rank)))
            for attr in ATTRIBUTES:
                cells[attr] = values.get(attr, 0)
            rows.append(list(cells.items()))
    return rows


# Team copies: name, kind line, the first drop preview of each difficulty.
COPIES = [
    ("天寒陵之战", "突破石副本", [1220, 1220, 320, 1620, 701001]),
    ("落霞谷之战", "进阶石副本", [537, 537, 1237, 1337, 701001]),
    ("幽冥殿之战", "强化石副本", [337, 337, 608, 607, 701001]),
    ("烈焰山之战", "经验副本", [1407, 608, 607, 201040, 701001]),
    ("沉龙渊之战", "装备副本", [1620, 1220, 320, 1337, 701001]),
    ("九霄城之战", "魂石副本", [1237, 537, 337, 210025, 701001]),
]
COPY_LEVELS = [
    ("人间", 15, "进阶+1英雄可出战", 2, "2210#2242"),
    ("修罗", 30, "进阶+4英雄可出战", 5, "2215#2243"),
    ("炼狱", 50, "进阶+7英雄可出战", 8, "2220#2244"),
    ("天道", 70, "进阶+10英雄可出战", 11, "2225#2245"),
]


def multiple_copy():
    rows = []
    for c, (name, tips, monsters) in enumerate(COPIES, start=1):
        for d, (hard, needlv, shuoming, limit_rank, drops2) in enumerate(COPY_LEVELS, start=1):
            base = 990000 + 100 * (c - 1) + 10 * d
            rows.append(dict(
                id=len(rows) + 1, name="%s（%s）" % (name, hard), opentime=1,
                opentime2="00:00-23:59", limit=5, tips=tips, costFlower=5,
                needlv=needlv + 2 * (c - 1), shuoming=shuoming, fbtype=c, nandu=d,
                limitRank=limit_rank, dropToSee="2210#2215#2220", dropToSee2=drops2,
                dropID="#".join(str(base + k) for k in range(1, 6)),
                monsterID="#".join(str(m) for m in monsters), time=120, background=58,
                bgm="bgm_02_battle_02"))
    return rows


if __name__ == "__main__":
    write_table("BigBoss", big_boss())
    write_table("BigBossReward", [dict(id=i, rank=rank, reward=reward)
                                  for i, (rank, reward) in enumerate(BIG_BOSS_REWARD, start=1)])
    write_table("FactionBoss", faction_boss())
    write_table("FactionBossReward", [dict(id=i, damge=d, reward=r)
                                      for i, (d, r) in enumerate(FACTION_BOSS_REWARD, start=1)])
    write_table("GodBeastOpenList", god_beast_open())
    write_table("GodBeastTest", god_beast_test())
    write_table("GodBeastUpgrade", god_beast_upgrade())
    write_table("MultipleCopy", multiple_copy())
