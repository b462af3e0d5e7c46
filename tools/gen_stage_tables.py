#!/usr/bin/env python3
"""Generates the normal adventure and bounty tables: StageInfoList, StageChaptersList,
StageMonsterList, StageDropList, StageAssistantList, TheStart, SpringTaoTie, StageStroyList,
StageAddStory, WantedStage, Wantedachieve, Wanteddailyreward.

Stage N is row N. A chapter holds nine rows: eight battle stages and a treasure point at its
end. Waves, drop groups and bounty tasks name monsters, equipment and heroes of the shipped
MonsterList, ItemEquipList and HeroFoundationList, read from res/staticdata.
"""

from tablefile import chinese_number, monster_of, row, shipped, write_table

CHAPTERS = 32
STAGES_PER_CHAPTER = 9
TREASURE_POSITIONS = {9}

REALMS = ["竹林初探", "青石小径", "落叶山谷", "迷雾沼泽", "赤焰峡谷", "寒冰湖畔", "幽暗密林",
          "风沙古道", "碧波海湾", "雷鸣高原", "月影荒原", "万兽谷", "断崖栈道", "熔岩洞窟",
          "白骨荒滩", "云顶仙峰", "黑水河畔", "苍狼雪原", "古树迷宫", "天坑秘境", "落日戈壁",
          "翡翠林海", "紫藤幽谷", "狂风海峡", "沉睡火山", "星辰祭坛", "无尽深渊", "冰封王座",
          "兽王之巅", "混沌裂隙", "远古遗迹", "万兽神殿"]

# Pages of the chapter map: stage points zig-zag across a page.
POSITIONS = [(190, 420), (190, 260), (330, 180), (470, 300), (560, 450), (700, 380),
             (780, 220), (900, 300), (1000, 430)]

MUSIC = ["bgm_02_battle_02", "bgm_02_battle_03"]
SWEEP_ITEMS = [2001, 2002, 2210, 2251, 2003, 2215]
BOSS_MODELS = list(range(301, 323))

STAGE_COLUMNS = ["instancingid", "chapterid", "name", "description", "icon", "background",
                 "level", "maxtime", "bossid", "items", "hpcost", "firstexperience",
                 "experience", "heroexperience", "gold", "attacklimit", "herolimit", "typelimit",
                 "firstiawardid", "iawardid", "compensate", "helpers", "sound", "pos", "wave",
                 "pichead", "storyID", "monsterID", "winstoryID", "losetips", "help",
                 "fieldbuff", "fubentype", "fubentype2", "buffdamage"]

LOSE_TIPS = ["提升英雄等级可以大幅增强战力", "为英雄穿戴装备能提高属性", "升级技能可以让英雄更强大",
             "调整阵容站位，让坦克站在前排", "英雄升星后属性会大幅提升", "进阶英雄可以获得更高的成长",
             "合理释放必杀技往往能扭转战局", "强化装备是提升战力的捷径"]

# Waves of stages 1 to 5 as the designers wrote them.
GIVEN_WAVES = {1: ["2"], 2: ["3#3", "1606"], 3: ["4", "4#4", "201025#5"],
               4: ["805", "805#1104", "201040"], 5: ["806", "805#1106", "206#1106#1105"]}

STORY_SPEAKERS = [(1, "阿福"), (12, "青璃")]


def battle_description(first_experience):
    """The pop-up line of a battle stage: it names the experience its first win pays."""
    return f"首通获得{first_experience}点经验，扫荡可得进阶材料"


def stage_level(stage):
    return min(99, 1 + (stage - 1) // 3)


def chapter_of(stage):
    return (stage - 1) // STAGES_PER_CHAPTER + 1


def position_of(stage):
    return (stage - 1) % STAGES_PER_CHAPTER + 1


def waves_for(stage):
    if stage in GIVEN_WAVES:
        return GIVEN_WAVES[stage]
    level = stage_level(stage)
    chapter = chapter_of(stage)
    waves = []
    for w in range(3):
        count = min(5, 2 + w + (chapter > 4))
        ids = [monster_of(level, 3 * stage + w + (j % 2)) for j in range(count)]
        if w == 2 and position_of(stage) == 8:
            ids[-1] = monster_of(level + 1, stage, leader=True)
        waves.append("#".join(str(i) for i in ids))
    return waves


class Stories:
    """Hands out story ids in order; 41 stays for the chapter map after stage 10."""

    def __init__(self):
        self.next_id = 6
        self.rows = {}

    def take(self, chapter):
        if self.next_id == 41:
            self.next_id += 1
        sid = self.next_id
        self.next_id += 1
        self.rows[sid] = chapter
        return sid


def stage_rows(stories):
    rows, monster_rows = [], []
    for stage in range(1, CHAPTERS * STAGES_PER_CHAPTER + 1):
        chapter, pos = chapter_of(stage), position_of(stage)
        treasure = pos in TREASURE_POSITIONS
        level = stage_level(stage)
        bg = [60, 61, 62] if chapter == 1 else [(3 * chapter + i) % 53 + 1 for i in range(3)]
        waves = [] if treasure else waves_for(stage)
        story = [0] * len(waves)
        win_story = 0
        if 3 <= stage <= 5:
            story[0] = stage
        elif not treasure and stage > 5:
            if pos == 1 or (pos == 4 and chapter <= 14):
                story[0] = stories.take(chapter)
            if pos == 8:
                story[-1] = stories.take(chapter)
                if chapter <= 8:
                    win_story = stories.take(chapter)
        fuben = 1 if pos == 4 else 2 if pos == 7 else 0
        field = "0#0#0"
        damage = "0#0"
        if chapter >= 6 and pos in (5, 8):
            field = f"0#{(chapter % 3) + 1}#0"
            damage = f"{20 * chapter}#{40 * chapter}"
        name = f"[{REALMS[chapter - 1]}]{chinese_number(chapter)}-{chinese_number(pos)}"
        exp = 500 + 20 * (stage - 1)
        if treasure:
            first_award = (f"3#0#{300 + 50 * chapter},4#2251#{5 + chapter // 4},"
                           f"4#2210#{5 + chapter // 4},4#2008#5")
            award = first_award
            desc = "宝箱：首次开启可获得钻石与进阶材料"
        else:
            # Award ids name drop groups (StageDropList): the stage's own first-clear group, the
            # usual drops of its sweep items, and the two shared bonus groups.
            first_award = f"{first_clear_group(stage)}#2002008#2002002"
            award = f"{sweep_group(SWEEP_ITEMS[chapter % len(SWEEP_ITEMS)])}#2002008#2002002"
            desc = battle_description(exp)
        cells = {
            "instancingid": stage, "chapterid": chapter, "name": name, "description": desc,
            "icon": stage, "background": "#".join(str(b) for b in bg[:max(1, len(waves))]),
            "level": level, "maxtime": 180, "bossid": 0 if treasure else BOSS_MODELS[
                stage % len(BOSS_MODELS)],
            "items": f"{SWEEP_ITEMS[chapter % len(SWEEP_ITEMS)]}#2007#2008", "hpcost": 0 if treasure else 5 + (chapter > 10),
            "firstexperience": exp, "experience": exp // 10, "heroexperience": 400 + 10 * stage,
            "gold": 1000 + 50 * (stage - 1), "attacklimit": 0, "herolimit": 0, "typelimit": 0,
            "firstiawardid": first_award, "iawardid": award, "compensate": "2007,2",
            "helpers": 0, "sound": MUSIC[pos % 2], "pos": "%d#%d" % POSITIONS[pos - 1],
            "wave": len(waves), "pichead": 0 if treasure else BOSS_MODELS[stage % 22],
            "storyID": "#".join(str(s) for s in story) if story else 0,
            "monsterID": ",".join(waves) if waves else "0", "winstoryID": win_story,
            "losetips": LOSE_TIPS[stage % len(LOSE_TIPS)], "help": 0, "fieldbuff": field,
            "fubentype": fuben, "fubentype2": "0#0#0", "buffdamage": damage,
        }
        rows.append(cells)
        for w, ids in enumerate(waves, 1):
            monster_rows.append({"instancingid": stage, "wave": w,
                                 "iplotid": story[w - 1] if story[w - 1] else -1,
                                 "monsters": ids})
    # The first two stages as the designers wrote them.
    rows[0].update(background="61#62", bossid=30, sound="bgm_world_boss", pos="190#420",
                   pichead=302, storyID=0, monsterID="10#10#10#10", wave=1, fubentype=0,
                   name="[竹林初探]一-一")
    rows[1].update(background="60#61", bossid=317, sound="bgm_02_battle_03", pos="190#260",
                   pichead=317, storyID=0, monsterID="5#5#5#5", wave=1, fubentype=2)
    for r in rows[:2]:
        r.update(level=1, maxtime=180, items="1201#2007#2008", hpcost=5, firstexperience=500,
                 experience=50, heroexperience=400, gold=1000, firstiawardid=
                 "11000011#2002008#2002002", iawardid="110011#2002008#2002002",
                 compensate="2007,2", fieldbuff="0#0#0", fubentype2="0#0#0", buffdamage="0#0",
                 winstoryID=0, helpers=0, help=0, attacklimit=0, herolimit=0, typelimit=0)
        r["description"] = battle_description(r["firstexperience"])
    # Stage waves as StageMonsterList lists them; stages 1 and 2 keep their own rows.
    monster_rows = [r for r in monster_rows if r["instancingid"] > 2]
    monster_rows = ([{"instancingid": 1, "wave": 1, "iplotid": 1, "monsters": "2"},
                     {"instancingid": 2, "wave": 1, "iplotid": 2, "monsters": "3#3"},
                     {"instancingid": 2, "wave": 2, "iplotid": -1, "monsters": "1606"}]
                    + monster_rows)
    monsters = [{"iconfigid": i, "instancingid": r["instancingid"], "firstkill": 0,
                 "wave": r["wave"], "iplotid": r["iplotid"], "monsters": r["monsters"],
                 "soldiers": 0} for i, r in enumerate(monster_rows, 1)]
    return [row(STAGE_COLUMNS, [r[c] for c in STAGE_COLUMNS]) for r in rows], monsters


def chapter_rows():
    rows = []
    for c in range(1, CHAPTERS + 1):
        prize1 = ("3,0,600#4,2251,50#4,2301,5#4,2616,2" if c <= 4 else
                  "3,0,600#4,2251,100#4,2301,8#4,2616,2" if c <= 8 else
                  f"3,0,{600 + 50 * (c - 8)}#4,2251,{100 + 10 * (c - 8)}#4,2301,8#4,2616,3")
        rows.append({"chapterid": c, "name": f"第{chinese_number(c)}章",
                     "levelfloor": 1 if c <= 8 else 3 * c - 4, "totalstar": 18,
                     "prizecount": 1, "prizeitemsid1": prize1,
                     "prizeitemsid2": f"3,0,{150 + 50 * c}", "prizeitemsid3": f"3,0,{200 + 100 * c}",
                     "icon": c})
    return rows


# ---------------------------------------------------------------------------------------------
# Stories
GIVEN_STORIES = {
    1: ["阿福|1|1|-30|1.5|idle|1|这片竹林怎么突然冒出这么多怪物？",
        "青璃|12|1|-30|1.5|idle|1|别慌，跟紧我，先把眼前这些家伙打跑再说！"],
    2: ["青璃|12|1|-30|1.5|idle|1|前面就是渡口了，小心水里的鳄鱼。"],
    3: ["阿福|1|1|-30|1.5|idle|1|又来了一群！它们好像在守着什么东西。",
        "青璃|12|1|-30|1.5|idle|1|看来这林子深处藏着秘密，我们得查个明白。",
        "阿福|1|1|-30|1.5|idle|1|好，打完这一仗就进去看看！"],
    4: ["青璃|12|1|-30|1.5|idle|1|小心，这只野猪比刚才的都要凶猛。",
        "阿福|1|1|-30|1.5|idle|1|交给我，看我的竹影功夫！"],
    5: ["阿福|1|1|-30|1.5|idle|1|终于走出竹林了，前面的路好像更难走。",
        "青璃|12|1|-30|1.5|idle|1|怪物越来越多，背后一定有人在操控。"],
    41: ["青璃|12|1|-30|1.5|idle|1|第一章的怪物都被赶跑了，干得漂亮！",
         "阿福|1|1|-30|1.5|idle|1|这些钻石是村民们的谢礼，拿去招募更多伙伴吧。"],
}

STORY_LINES = [
    ("阿福", "{realm}的气息不太对劲，大家打起精神来。"),
    ("青璃", "前方就是{realm}，听说那里的怪物格外凶狠。"),
    ("阿福", "别怕，只要我们齐心协力，没有过不去的坎。"),
    ("青璃", "这些怪物眼睛发红，好像被什么力量控制了。"),
    ("阿福", "看那边！它们的首领终于现身了！"),
    ("青璃", "打败它，{realm}就能恢复平静了。"),
    ("阿福", "呼……总算赢了，歇口气再继续赶路吧。"),
    ("青璃", "线索指向更远的地方，我们不能停下脚步。"),
    ("阿福", "我闻到了一股奇怪的味道，{realm}里一定藏着什么。"),
    ("青璃", "小心脚下，这里到处都是陷阱。"),
]


def story_rows(stories):
    cols = ["iplotid", "tips"] + [f"words{i}" for i in range(1, 11)]
    texts = dict(GIVEN_STORIES)
    for sid, chapter in stories.rows.items():
        realm = REALMS[chapter - 1]
        lines = []
        for k in range(1 + sid % 3):
            speaker, text = STORY_LINES[(sid + k) % len(STORY_LINES)]
            hero = 1 if speaker == "阿福" else 12
            lines.append(f"{speaker}|{hero}|1|-30|1.5|idle|1|{text.format(realm=realm)}")
        texts[sid] = lines
    rows = []
    for sid in sorted(texts):
        cells = {"iplotid": sid, "tips": f"剧情{sid}"}
        for i, line in enumerate(texts[sid], 1):
            cells[f"words{i}"] = line
        rows.append(row(cols[:2 + len(texts[sid])], list(cells.values())))
    return rows


# ---------------------------------------------------------------------------------------------
# Drops
# Stage drops. The award ids of a battle stage's `firstiawardid` and `iawardid` name drop groups:
# its first-clear group (one piece of the series every class wears, slot by stage, of the
# quality the stage's level allows; 1-3's is the bronze sword 140011 the tutorial's second group
# puts on), the usual drops of its sweep items, and two shared bonus groups of a potion each.
# Stages 1 and 2 keep the designers' cells: their groups are 11000011 and 110011.
GIVEN_FIRST_CLEAR = 11000011
GIVEN_SWEEP = 110011
BONUS_GROUPS = {2002008: 2008, 2002002: 2002}  # drop id -> the potion it may give
BONUS_CHANCE = 3000  # in 1/10000
ALL_CLASSES = 4  # the ItemEquipList class digit of the pieces every class wears
QUALITY_LEVELS = [0, 10, 20, 30, 45, 60]  # the level from which each quality is worn


def first_clear_group(stage):
    return GIVEN_FIRST_CLEAR if stage <= 2 else int(f"1{stage:04d}011")


def sweep_group(item):
    return int(f"1{item:04d}11")


def first_clear_piece(stage):
    slot = (stage - 3) % 6 + 1
    quality = max(q for q, level in enumerate(QUALITY_LEVELS, 1) if level <= stage_level(stage))
    return slot * 100000 + ALL_CLASSES * 10000 + quality * 10 + 1


def stage_drop_groups():
    """The drop groups the battle stages' award cells name, as (dropid, entries, chance)."""
    groups = [(GIVEN_FIRST_CLEAR, ["2007#2#100"], 10000),
              (GIVEN_SWEEP, ["1201#1#100", "2007#1#100", "2008#1#100"], 10000)]
    groups += [(dropid, [f"{item}#1#100"], BONUS_CHANCE) for dropid, item in BONUS_GROUPS.items()]
    groups += [(sweep_group(item), [f"{item}#2#100", "2007#1#100", "2008#1#100"], 10000)
               for item in SWEEP_ITEMS]
    equipment = {e["itemid"] for e in shipped("ItemEquipList")}
    for stage in range(3, CHAPTERS * STAGES_PER_CHAPTER + 1):
        if position_of(stage) in TREASURE_POSITIONS:
            continue
        piece = first_clear_piece(stage)
        assert piece in equipment, piece
        groups.append((first_clear_group(stage), [f"{piece}#1#100"], 10000))
    return groups

SCRIPTED = [1, 3, 4, 5, 6, 7, 8, 9, 12, 13, 15, 17, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31,
            32, 34, 35, 36, 37, 39, 40, 41, 42, 44, 46]
MATERIALS = [2001, 2002, 2003, 2004, 2008, 2009, 2210, 2215, 2220, 2225, 2240, 2241, 2242,
             2243, 2244, 2245, 2251, 2301]
# Choose-one boxes of the item table: box id = drop id -> (equipment slots, quality).
EQUIP_BOXES = {5001: ((1, 2, 3, 4, 5, 6), 1), 5002: ((1, 2, 3, 4, 5, 6), 2), 5003: ((1,), 3),
               5004: ((1,), 4), 5005: ((1,), 5), 5006: ((1,), 6), 5007: ((2, 3, 4, 5, 6), 2),
               5008: ((2, 3, 4, 5, 6), 3), 5009: ((1, 2, 3, 4, 5, 6), 3),
               5010: ((1, 2, 3, 4, 5, 6), 4), 5011: ((1, 2, 3, 4, 5, 6), 5),
               5012: ((1, 2, 3, 4, 5, 6), 6)}
SHARD_BOXES = {84000: (4, 10), 84001: (5, 10)}  # drop id -> (hero quality, shard count)
COUNTS = [1, 5, 10, 15, 20, 30, 40, 50, 60, 80, 100, 150]


def drop_rows():
    cols = ["dropid", "description", "dropprobability", "droprate", "decimationinterval",
            "mindropcount", "maxdropcount", "dropcountrate"] + [f"dropprops{i}" for i in
                                                               range(1, 17)]
    groups = []
    for h in range(1, 58):
        groups.append((91000 + h, [f"{1000 + h}#1000#100"]))
    did = 92001
    for size in (3, 6, 12):
        for start in range(0, len(SCRIPTED) - size + 1):
            for count in COUNTS if size > 3 else COUNTS[1:9]:
                heroes = SCRIPTED[start:start + size]
                groups.append((did, [f"{1000 + h}#{count}#100" for h in heroes]))
                did += 1
    did = 93001
    for size in (4, 8, 15):
        for start in range(0, len(MATERIALS) - size + 1):
            for count in COUNTS:
                groups.append((did, [f"{m}#{count}#100" for m in MATERIALS[start:start + size]]))
                did += 1
    equipment = shipped("ItemEquipList")
    for dropid, (slots, quality) in EQUIP_BOXES.items():
        ids = [e["itemid"] for e in equipment if e["equippos"] in slots and e["rank"] == quality]
        step = max(1, len(ids) // 12)
        groups.append((dropid, [f"{i}#1#100" for i in ids[::step][:12]]))
    heroes = shipped("HeroFoundationList")
    for dropid, (quality, count) in SHARD_BOXES.items():
        ids = [h["heroid"] for h in heroes if h["rank"] == quality and h["heroid"] in SCRIPTED]
        groups.append((dropid, [f"{1000 + h}#{count}#100" for h in ids[:12]]))
    rows = []
    for dropid, entries in groups:
        cells = [dropid, None, 10000, 1, 0, 1, 1, 1] + entries
        rows.append(row(cols[:len(cells)], cells))
    for dropid, entries, chance in stage_drop_groups():
        cells = [dropid, None, chance, 1, 0, 1, 1, 1] + entries
        rows.append(row(cols[:len(cells)], cells))
    return rows


# ---------------------------------------------------------------------------------------------
# Small stage tables
def the_start_rows():
    cols = (["sence", "wave", "story"] + [f"left{i}" for i in range(1, 6)]
            + [f"right{i}" for i in range(1, 6)])
    return [
        row(cols, [11, 1, -1, 9999901, 9999902, 9999903, 9999904, 9999905, 9999907, 9999908,
                   None, None, None]),
        row(cols, [11, 2, -1, None, None, None, None, None, 9999907, 9999907, 9999908, 9999908,
                   9999908]),
        row(cols, [11, 3, -1, None, None, None, None, None, 9999906, 9999909, 9999910, 9999911,
                   9999908]),
    ]


def add_story_rows():
    return [{"id": i, "instancingid": s, "monsterID": m, "words": w} for i, (s, m, w) in
            enumerate([(1, 12, 201601011), (2, 25, 201601021), (5, 7, 201601040),
                       (5, 39, 201601041), (8, 12, 201601060)], 1)]


# ---------------------------------------------------------------------------------------------
# Bounty
BOUNTY_TASKS = [
    ("追捕蛮牛", "一群发狂的蛮牛冲进了村庄，必须尽快制服它们。", (18, 11), 203017),
    ("清剿狼群", "山中狼群夜夜袭扰商队，悬赏清剿。", (5, 16), 204017),
    ("驱逐野猪", "野猪群糟蹋了大片庄稼，农户们悬赏驱逐。", (3, 12), 205017),
    ("缉拿鳄霸", "河中的鳄霸拦截渡船，悬赏将其缉拿。", (2, 17), 203017),
    ("镇压熊患", "黑熊下山抢夺粮仓，悬赏镇压。", (6, 19), 204017),
    ("剿灭鸭巫", "沼泽里的巫鸭用邪术蛊惑走兽，悬赏剿灭。", (13, 15), 205017),
    ("夺回宝物", "猴王偷走了镇上的宝物，悬赏夺回。", (22, 9), 203017),
]
BOUNTY_BANDS = 20


def wanted_rows():
    cols = ["instancingid", "class", "name", "description", "tips", "starlevel", "minlevel",
            "maxlevel", "background", "maxtime", "condition1", "value1", "condition2",
            "value2", "wave", "monsterid", "bountyreward", "itemreward", "expierence", "sound"]
    rows = []
    rid = 1
    for t, (name, desc, (a, b), boss) in enumerate(BOUNTY_TASKS):
        for star in range(1, 4):
            for band in range(BOUNTY_BANDS):
                lo = 15 + 5 * band
                lv = min(99, 15 + 3 * band)
                first, second = monster_of(lv, a), monster_of(lv, b)
                m = f"{first}#{first}#{boss}#{second}#{second}"
                exp = 180 + 40 * (band // 3)
                rows.append(row(cols, [rid, t + 1, name, desc, "无", star, lo, lo + 4,
                                       "7#8#9", 90, 0, 0, 0, 0, 1, m, 30 * star,
                                       8008000 + star, exp, "bgm_02_battle_03"]))
                rid += 1
    rows = rows[:420]
    # the first task's first bands as the designers wrote them
    for r, lv_ids in zip(rows[:4], ["1815#1815#203017#1115#1115", "1818#1818#203017#1118#1118",
                                    "1821#1821#205017#1121#1121", "1824#1824#204017#1124#1124"]):
        r["monsterid"] = lv_ids
        r["itemreward"] = 8008001
    return rows


ACHIEVE_SERIES = ["赏金新手", "赏金猎人", "金牌猎手", "传奇猎手", "悬赏大师"]


def wanted_achieve_rows():
    cols = ["id", "achievetype", "name", "description", "class", "period", "condition",
            "value", "num", "bountyreward", "item"]
    nums = [5, 15, 30, 50, 100, 150, 200]
    rewards = [10, 20, 30, 40, 75, 100, 125]
    rows = []
    rid = 1
    for kind in range(1, 21):
        series = ACHIEVE_SERIES[(kind - 1) % len(ACHIEVE_SERIES)]
        cls = (kind - 1) // 5 + 1
        for period in range(1, 8):
            num = nums[period - 1] * (1 if kind == 1 else 1 + (kind - 1) % 3)
            goal = (f"累计完成{num}次悬赏任务" if kind == 1 else
                    f"累计完成{num}次{chinese_number(cls)}星悬赏任务")
            rows.append(row(cols, [rid, kind, series if kind > 1 else "赏金新手", goal, cls if
                                   kind > 1 else 1, period, 2, 0 if kind == 1 else cls, num,
                                   rewards[period - 1], f"2210#5,1004#2,2242#{4 + period}"]))
            rid += 1
    return rows


def main():
    stories = Stories()
    stages, monsters = stage_rows(stories)
    write_table("StageInfoList", stages)
    write_table("StageMonsterList", monsters)
    write_table("StageChaptersList", chapter_rows())
    write_table("StageStroyList", story_rows(stories))
    write_table("StageDropList", drop_rows())
    write_table("StageAddStory", add_story_rows())
    write_table("StageAssistantList", [{"iconfigid": 1, "helper": "1#1#1"}])
    write_table("TheStart", the_start_rows())
    write_table("SpringTaoTie", [{"id": 1, "monsterID": 2016001, "battleReward": "4#2302#5"}])
    write_table("WantedStage", wanted_rows())
    write_table("Wantedachieve", wanted_achieve_rows())
    write_table("Wanteddailyreward", [
        {"id": 1, "stars": 10, "bountyreward": 0, "item": "81702#5"},
        {"id": 2, "stars": 20, "bountyreward": 0, "item": "81703#5"},
        {"id": 3, "stars": 30, "bountyreward": 0, "item": "81704#5"}])


if __name__ == "__main__":
    main()
