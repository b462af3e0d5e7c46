"""Generates the elite and nightmare copy tables: EliteStageChaptersList, EliteStageInfoList,
EliteStageMonsterList, EXStageChaptersList, EXStageInfoList. The waves follow the normal
adventure's StageInfoList and name MonsterList monsters, both read from res/staticdata."""
from hero_tablefile import write_table
from tablefile import chinese_number as cn_number, monster_of, shipped

ELITE_CHAPTERS = 31
# Elite chapter page: two battle stages, then a chest, three times (six battle stages).
ELITE_LAYOUT = "BBCBBCBBC"
EX_CHAPTERS = 15
# Nightmare chapter page: ten battle stages with a chest after every second one.
EX_LAYOUT = "BBC" * 5

# The waves of the battle stages, from one rule: a stage of chapter N is fought like the boss
# stage of normal chapter N (its last battle stage), with one monster more in each of its waves
# (five at most), every monster at the stage's fight level: the stage's `level`, or that normal
# stage's `level` where it is higher, so no hard chapter is easier than the normal chapter of
# its number. The last wave ends with a group leader of one level more.
# The designers' cell of the copies' `monsterID` column stands on the last stage whose level its
# strongest monsters have (elite 31-6, level 110).
GIVEN_WAVES = ["537#537#1237#1237,537#537#337#337,1337#537#210025#210030#210037"]
# Stages listed by the elite wave table (EliteStageMonsterList), which numbers only the battle
# stages: its stage N is the N-th battle stage of EliteStageInfoList.
ELITE_WAVE_TABLE_STAGES = 97

DROPS = [
    "1310031#2210#2242#2251",
    "1110031#2215#2243#2251",
    "1210031#2220#2244#2251",
    "1310031#2225#2245#2251",
]
COMPENSATE = ["2007,4", "2008,1"]
AWARDS = "1012251#30102#1002210#1002242#30103"
CHEST_REWARD = "3#0#500,4#1110031#5,4#1210031#5,4#82001#5"
# Icon positions of the battle stages and chests on a chapter page, in layout order.
ELITE_POS = ["190#420", "380#300", "250#100", "560#420", "740#300", "620#100", "930#420",
             "1110#300", "990#100"]
EX_POS = ["150#400", "300#250", "420#120", "560#400", "700#250", "820#120", "960#400",
          "1100#250", "1220#120", "1360#400", "1500#250", "1620#120", "1760#400", "1900#250",
          "2020#120"]

# Nightmare chapter titles after the chapter number and the full-width colon.
EX_TITLES = ["旅程的开始", "荒原的风沙", "迷雾的森林", "幽暗的洞窟", "冰封的山谷", "燃烧的城池",
             "沉睡的古墓", "血色的战场", "断魂的悬崖", "无尽的深渊", "天火的焚烧", "妖魔的巢穴",
             "破碎的神殿", "最后的试炼", "终焉的王座"]

ELITE_LEVELFLOOR = [1, 23, 25, 27, 30, 33, 36]
ELITE_X = [500, 520, 540, 560, 580, 600, 800]


def elite_levelfloor(c):
    if c <= len(ELITE_LEVELFLOOR):
        return ELITE_LEVELFLOOR[c - 1]
    return 36 + 3 * (c - 7)


def elite_x(c):
    if c <= len(ELITE_X):
        return ELITE_X[c - 1]
    return 800 + 20 * (c - 7)


def elite_chapters():
    rows = []
    for c in range(1, ELITE_CHAPTERS + 1):
        rows.append(dict(
            chapterid=c, name="第%s章" % cn_number(c), levelfloor=elite_levelfloor(c),
            totalstar=18, prizecount=1,
            prizeitemsid1="3,0,1000#100,0,%d#4,2302,20#4,2301,30" % elite_x(c),
            prizeitemsid2="4,2302,%d" % (5 + 2 * (c - 1)),
            prizeitemsid3="4,2302,%d" % (10 + 6 * (c - 1)), icon=c))
    return rows


def ex_chapters():
    rows = []
    for c in range(1, EX_CHAPTERS + 1):
        box = "207,0,%d#4,%d,%d"
        rows.append(dict(
            chapterid=c, name="第%s章：%s" % (cn_number(c), EX_TITLES[c - 1]),
            levelfloor=40 + 3 * (c - 1), totalstar=30, prizecount=3,
            prizeitemsid1=box % (c * 10000, 2271, 50 + 50 * c),
            prizeitemsid2=box % (c * 40000, 2272, 50 + 50 * c),
            prizeitemsid3=box % (c * 100000, 2273, 50 + 50 * c), icon=c))
    return rows


def monster_ids(cell):
    """The monster ids of a wave cell ("537#537,337#337"): the numbers above 0."""
    return [int(i) for wave in str(cell).split(",") for i in wave.split("#") if int(i) > 0]


def normal_boss_stages():
    """Per chapter of the normal adventure, its boss stage's `level` and monsters per wave."""
    last = {}
    for r in shipped("StageInfoList"):
        if r["bossid"] > 0:
            last[r["chapterid"]] = r
    return {c: (r["level"], [len(monster_ids(w)) for w in str(r["monsterID"]).split(",")])
            for c, r in last.items()}


NORMAL_BOSS_STAGES = normal_boss_stages()


def hard_waves(chapter, level, pick):
    """The waves of a battle stage of `chapter` asking `level`, by the rule above; `pick` varies
    the monsters among those of the fight level."""
    normal_level, sizes = NORMAL_BOSS_STAGES[chapter]
    fight = max(level, normal_level)
    waves = [[monster_of(fight, pick + w + j % 2) for j in range(min(5, size + 1))]
             for w, size in enumerate(sizes)]
    waves[-1][-1] = monster_of(fight + 1, pick, leader=True)
    return ",".join("#".join(str(i) for i in ids) for ids in waves)


def place_given_waves(rows):
    """Puts each designers' cell on the last battle stage of `rows` whose level its strongest
    monsters have; the cells placed."""
    levels = {m["monsterid"]: m["level"] for m in shipped("MonsterList")}
    placed = []
    for cell in GIVEN_WAVES:
        top = max(levels[i] for i in monster_ids(cell))
        fitting = [r for r in rows if r["bossid"] > 0 and r["level"] == top]
        if fitting:
            fitting[-1]["monsterID"] = cell
            placed.append(cell)
    return placed


def stage_rows(tag, chapters, layout, positions, nightmare):
    rows = []
    battles = 0
    for c in range(1, chapters + 1):
        stage_in_chapter = 0
        for slot, kind in enumerate(layout):
            sid = len(rows) + 1
            pos = positions[slot]
            if kind == "C":
                cells = dict(
                    instancingid=sid, chapterid=c, name="金灿灿的宝箱", description="", icon=-1,
                    background=7 if not nightmare else 36, level=0, maxtime=0, bossid=-1,
                    items=0, hpcost=0, firstexperience=0, experience=0, heroexperience=0,
                    gold=0)
                if nightmare:
                    cells.update(firstZhen=0, ZhenQi=0)
                cells.update(
                    attacklimit=0, herolimit=0, typelimit=0, firstiawardid=CHEST_REWARD,
                    iawardid=CHEST_REWARD, compensate=COMPENSATE[0], helpers=0, sound="bgm_02_battle_02",
                    pos=pos, wave=0)
                if nightmare:
                    cells.update(pichead=0, storyID=0)
                cells.update(monsterID=0)
                if nightmare:
                    cells.update(winstoryID=0, losetips="", help=0)
                cells.update(fieldbuff="0#0#0", fubentype=0, fubentype2="0#0#0",
                             buffdamage="0#0")
                rows.append(cells)
                continue
            stage_in_chapter += 1
            battles += 1
            if nightmare:
                level = 40 + 3 * (c - 1)
                background = "36#37#39"
                gains = dict(firstexperience=3000, experience=300, heroexperience=1000,
                             gold=100, firstZhen=10000, ZhenQi=500)
                attacklimit = 3
                sweep = "真气"
            else:
                level = (2 * stage_in_chapter - 1) if c == 1 else (
                    elite_levelfloor(c) + (stage_in_chapter - 1) // 2)
                background = "7#8" if stage_in_chapter % 2 else "8#9"
                gains = dict(firstexperience=1000, experience=100, heroexperience=800,
                             gold=2000)
                attacklimit = 10
                sweep = "增加经验道具"
            cells = dict(
                instancingid=sid, chapterid=c,
                name="[%s]第%s章·第%s关" % (tag, cn_number(c), cn_number(stage_in_chapter)),
                # The pop-up line names the experience the first win pays.
                description="首次通关经验+%d，扫荡必然可以获得%s" % (gains["firstexperience"], sweep),
                icon=stage_in_chapter, background=background,
                level=level, maxtime=180, bossid=(battles - 1) % 50 + 1,
                items=DROPS[(battles - 1) % len(DROPS)], hpcost=10)
            cells.update(gains)
            cells.update(
                attacklimit=attacklimit, herolimit=0, typelimit=0, firstiawardid=AWARDS,
                iawardid=AWARDS, compensate=COMPENSATE[(battles - 1) % 2], helpers=0,
                sound="bgm_02_battle_02", pos=pos, wave=3)
            if nightmare:
                cells.update(pichead=302 if stage_in_chapter % 2 else 317, storyID="0#0#0")
            cells.update(monsterID=hard_waves(c, level, 3 * battles))
            if nightmare:
                cells.update(winstoryID=0, losetips="看准时机使用技能方可事半功倍！", help=0)
            cells.update(fieldbuff="0#0#0", fubentype=0, fubentype2="0#0#0", buffdamage="0#0")
            rows.append(cells)
    return rows


def elite_monsters(stages):
    """The elite wave table: the waves of the first battle stages of `stages`, three rows each."""
    battles = [r for r in stages if r["bossid"] > 0][:ELITE_WAVE_TABLE_STAGES]
    rows = []
    for stage, r in enumerate(battles, 1):
        for wave, monsters in enumerate(str(r["monsterID"]).split(","), 1):
            n = len(rows) + 1
            rows.append(dict(
                iconfigid=n, instancingid=stage, wave=wave, monsters=monsters, iplotid=-1,
                firstkill=1 if n <= 4 else n - 3, soldiers=0))
    return rows


if __name__ == "__main__":
    elite = stage_rows("精英", ELITE_CHAPTERS, ELITE_LAYOUT, ELITE_POS, False)
    nightmare = stage_rows("炼狱", EX_CHAPTERS, EX_LAYOUT, EX_POS, True)
    placed = place_given_waves(elite) + place_given_waves(nightmare)
    assert sorted(placed) == sorted(GIVEN_WAVES), "a designers' wave cell fits no stage"
    write_table("EliteStageChaptersList", elite_chapters())
    write_table("EliteStageInfoList", elite)
    write_table("EliteStageMonsterList", elite_monsters(elite))
    write_table("EXStageChaptersList", ex_chapters())
    write_table("EXStageInfoList", nightmare)
