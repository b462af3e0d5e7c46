#!/usr/bin/env python3
"""Generates the skill and buff tables: SkillInfoList, SkillUpList, SkillBuffList.

Normal attacks reach as far as the unit tables' stand ranges (read from res/staticdata); the
heroes' active skills are timed against their skeletons (res/spine, written by
tools/gen_battle_skeletons.py, which runs first).
Hero h (1..57) and monster model m (301..322, 801) own the skill ids 6h-5 (talent), 6h-4
(normal attack), 6h-3 (super) and 6h-2..6h (active skills). Buffs the battle names by id stand
at those ids with their effect codes, each carried by the skill whose effect folder plays it;
the other buff ids follow a rotation of ordinary effects.
"""

import json
import os

from tablefile import ROOT, row, shipped, write_table

# ---------------------------------------------------------------------------------------------
# Units: id -> (animal, personal name, theme, reach, magic?)
HEROES = {
    1: ("熊猫", "阿福", "竹影", 180, False), 2: ("玉兔", "月儿", "月华", 420, True),
    3: ("灵猴", "小石", "金棍", 190, False), 4: ("孔雀", "翠翎", "翎羽", 430, True),
    5: ("浣熊", "阿团", "泥丸", 400, True), 6: ("猛虎", "烈山", "虎啸", 185, False),
    7: ("仙鹤", "白羽", "鹤鸣", 450, True), 8: ("犀牛", "铁角", "犀角", 175, False),
    9: ("雪豹", "霜影", "霜爪", 200, False), 10: ("松鼠", "栗栗", "松果", 380, False),
    11: ("夜枭", "夜瞳", "夜啼", 440, True), 12: ("灵狐", "青璃", "狐火", 420, True),
    13: ("牦牛", "阿蛮", "蛮牛", 170, False), 14: ("鹦鹉", "绿绿", "学舌", 400, True),
    15: ("玄龟", "玄叟", "玄甲", 170, False), 16: ("蝙蝠", "暗翼", "暗翼", 350, True),
    17: ("机械猪", "铁憨", "齿轮", 260, False), 18: ("雄狮", "金鬃", "狮吼", 185, False),
    19: ("野牛", "蛮角", "野蛮", 175, False), 20: ("海象", "冰牙", "冰牙", 190, False),
    21: ("企鹅", "阿冬", "冰滑", 360, True), 22: ("穿山甲", "阿甲", "鳞甲", 175, False),
    23: ("海豚", "浪花", "浪花", 400, True), 24: ("鲨鱼", "怒涛", "怒涛", 190, False),
    25: ("考拉", "眠眠", "桉叶", 420, True), 26: ("长颈鹿", "高望", "长颈", 300, False),
    27: ("彩蝶", "彩衣", "蝶舞", 450, True), 28: ("苍狼", "孤月", "狼牙", 185, False),
    29: ("螳螂", "青刃", "螳刀", 190, False), 30: ("灰鼠", "灰灰", "鼠窜", 360, False),
    31: ("巨象", "厚土", "象踏", 170, False), 32: ("骏马", "追风", "奔雷", 200, False),
    33: ("鳄鱼", "老牙", "鳄咬", 180, False), 34: ("巨猿", "大力", "猿拳", 180, False),
    35: ("灵鹿", "鹿鸣", "鹿鸣", 430, True), 36: ("蟾蜍", "阿呱", "毒涎", 380, True),
    37: ("变色龙", "幻影", "幻色", 340, True), 38: ("雄鹰", "鹰眼", "鹰击", 450, False),
    39: ("青蛇", "碧鳞", "蛇毒", 400, True), 40: ("河马", "阿沉", "河泥", 260, True),
    41: ("袋鼠", "跳跳", "铁拳", 185, False), 42: ("雪怪", "雪爷", "寒冰", 190, True),
    43: ("狐獴", "探探", "沙尘", 360, False), 44: ("刺猬", "刺球", "尖刺", 180, False),
    45: ("骆驼", "沙驼", "沙暴", 300, False), 46: ("山羊", "咩咩", "羊角", 410, True),
}
# Saint copies of heroes 47..57 share their base hero's character.
SAINT_BASE = {47: 6, 48: 9, 49: 12, 50: 34, 51: 15, 52: 27, 53: 4, 54: 20, 55: 32, 56: 39,
              57: 46}
for copy, base in SAINT_BASE.items():
    animal, person, theme, reach, magic = HEROES[base]
    HEROES[copy] = ("圣" + animal, person, "圣" + theme[0], reach, magic)

MONSTERS = {
    301: ("蛮牛", "牛头", 180, False), 302: ("鳄鱼", "老鳄", 200, False),
    303: ("野猪", "獠牙", 180, False), 304: ("肥猪", "肥肥", 190, False),
    305: ("野狼", "灰牙", 185, False), 306: ("黑熊", "黑瞎子", 175, False),
    307: ("犁牛", "犁头", 180, False), 308: ("斗牛", "红角", 185, False),
    309: ("山猪", "拱拱", 190, False), 310: ("花猪", "花花", 360, True),
    311: ("白狼", "雪牙", 190, False), 312: ("箭猪", "刺头", 380, False),
    313: ("水鸭", "嘎嘎", 400, True), 314: ("野鸭", "呱呱", 400, True),
    315: ("巫鸭", "鸭婆", 430, True), 316: ("狼王", "血牙", 200, False),
    317: ("鳄王", "鳄霸", 210, False), 318: ("棕熊", "大棕", 175, False),
    319: ("熊王", "熊霸", 180, False), 320: ("野猪王", "獠王", 185, False),
    321: ("巨鳄", "吞江", 200, False), 322: ("猴王", "猴头", 350, False),
    801: ("深海巨章", "墨王", 600, True),
}

SUPER_WORDS = ["乱舞", "天罚", "狂潮", "灭世", "雷霆", "风暴", "破军", "千钧", "无双", "怒啸"]
ACTIVE_WORDS = ["冲撞", "连击", "护体", "突袭", "回旋", "裂地", "缠绕", "飞刃", "咆哮", "震击",
                "疾影", "吐息", "横扫", "重击", "穿心", "回春"]
TALENT_WORDS = ["之心", "本能", "血脉", "天性"]

# ---------------------------------------------------------------------------------------------
# Buffs
BUFF_COLUMNS = ["buffid", "name", "description", "type", "buffeffect", "argumenttype",
                "triggertimingmax", "triggertimingmin", "argument", "triggeroppotunity",
                "recovertime", "duration", "superpositiontimes", "effect", "effectlevel",
                "effectposition", "effectopportunity"]

STAT_WORDS = {3: "物理攻击", 4: "物理防御", 5: "法术攻击", 6: "法术防御", 7: "命中", 8: "闪避",
              9: "暴击", 10: "暴击伤害", 11: "韧性", 12: "伤害穿透", 13: "伤害减免",
              14: "物理穿透", 15: "物理减免", 16: "法术穿透", 17: "法术减免", 18: "吸血",
              19: "治疗效果", 20: "受治疗效果", 21: "怒气消耗减免"}


def describe_buff(kind, code, argtype, arg, tick, duration):
    secs = duration / 1000
    span = f"{secs:g}秒内" if duration else "立即"
    if code in STAT_WORDS:
        amount = f"{arg / 100:g}%" if code >= 7 or argtype == 3 else f"{arg:g}点"
        verb = "提高" if kind == 1 else "降低"
        return f"{span}{STAT_WORDS[code]}{verb}{amount}"
    if code == 2:
        every = f"每{tick / 1000:g}秒" if tick else ""
        what = "恢复生命" if kind == 1 else "受到伤害"
        return f"{span}{every}{what}"
    texts = {24: "攻击速度", 25: "移动速度"}
    if code in texts:
        verb = "提高" if kind == 1 else "降低"
        return f"{span}{texts[code]}{verb}{arg / 100:g}%"
    plain = {27: "免疫物理伤害", 28: "免疫法术伤害", 29: "获得护盾，吸收伤害", 32: "陷入眩晕",
             33: "被定身，无法行动", 34: "被冰冻，无法行动", 35: "被沉默，无法释放技能",
             37: "被魅惑，攻击己方", 38: "进入隐身状态", 40: "怒气" + ("回复" if kind == 1 else "流失"),
             41: "免疫控制效果", 42: "被石化，无法行动", 43: "被缠绕，无法移动"}
    return f"{span}{plain.get(code, '获得特殊状态')}"


# (name, type, code, argtype, argument, tick, duration, stacks, chance)
ROTATION = [
    ("攻击提升", 1, 3, 3, 1500, 0, 8000, 0, 10000), ("坚甲", 1, 4, 3, 2000, 0, 8000, 0, 10000),
    ("法力涌动", 1, 5, 3, 1500, 0, 8000, 0, 10000), ("灵盾", 1, 6, 3, 2000, 0, 8000, 0, 10000),
    ("虚弱", 2, 3, 3, 1500, 0, 6000, 0, 6000), ("破甲", 2, 4, 3, 2000, 0, 6000, 0, 6000),
    ("致盲", 2, 7, 3, 2000, 0, 5000, 0, 5000), ("灵巧", 1, 8, 3, 1500, 0, 8000, 0, 10000),
    ("锐眼", 1, 9, 3, 1500, 0, 8000, 0, 10000), ("狂怒", 1, 10, 3, 3000, 0, 8000, 0, 10000),
    ("坚韧", 1, 11, 3, 2000, 0, 8000, 0, 10000), ("锋芒", 1, 12, 3, 1000, 0, 8000, 3, 10000),
    ("易伤", 2, 13, 3, 1500, 0, 6000, 0, 6000), ("守御", 1, 13, 3, 1500, 0, 8000, 0, 10000),
    ("破势", 1, 14, 3, 100, 0, 10000, 15, 10000), ("嗜血", 1, 18, 3, 1500, 0, 8000, 0, 10000),
    ("妙手", 1, 19, 3, 2000, 0, 8000, 0, 10000), ("重伤", 2, 20, 3, 3000, 0, 6000, 0, 6000),
    ("灼烧", 2, 2, 2, 3000, 2500, 10000, 0, 7000), ("回春", 1, 2, 3, 300, 2000, 10000, 0, 10000),
    ("中毒", 2, 2, 2, 2000, 2000, 8000, 3, 7000), ("疾风", 1, 24, 3, 2000, 0, 8000, 0, 10000),
    ("迟缓", 2, 24, 3, 2500, 0, 5000, 0, 6000), ("减速", 2, 25, 3, 3000, 0, 5000, 0, 6000),
    ("疾行", 1, 25, 3, 2000, 0, 6000, 0, 10000), ("护盾", 1, 29, 2, 5000, 0, 10000, 0, 10000),
    ("金身", 1, 27, 1, 1, 0, 4000, 0, 10000), ("法障", 1, 28, 1, 1, 0, 4000, 0, 10000),
    ("眩晕", 2, 32, 1, 1, 0, 2000, 0, 4000), ("定身", 2, 33, 1, 1, 0, 2500, 0, 4000),
    ("沉默", 2, 35, 1, 1, 0, 3000, 0, 4000), ("魅惑", 2, 37, 1, 1, 0, 3000, 0, 3000),
    ("隐匿", 1, 38, 1, 1, 0, 3000, 0, 10000), ("聚气", 1, 40, 1, 50, 1000, 5000, 0, 10000),
    ("泄气", 2, 40, 1, 50, 1000, 5000, 0, 6000), ("霸体", 1, 41, 1, 1, 0, 5000, 0, 10000),
    ("缠绕", 2, 43, 1, 1, 0, 3000, 0, 5000), ("静心", 1, 21, 3, 1000, 0, 8000, 0, 10000),
]

# Buff ids the battle names, with the skill that carries them: id -> (name, type, code, argtype,
# argument, tick, duration, stacks, chance, recovertime, (unit, slot, buff slot, target type)).
# Slots: 0 talent, 1 normal attack, 2 super, 3..5 active skills.
NAMED_BUFFS = {
    7: ("灵猴护身", 1, 29, 2, 6000, 0, 8000, 0, 10000, 0, (3, 3, 1, 1)),
    10: ("翎羽回春", 1, 2, 3, 500, 2000, 8000, 0, 10000, 0, (4, 3, 1, 2)),
    95: ("蝶粉封喉", 2, 35, 1, 1, 0, 3000, 0, 6000, 0, (27, 4, 1, 2)),
    97: ("鹤羽甘霖", 1, 2, 3, 400, 2000, 10000, 0, 10000, 0, (7, 2, 1, 2)),
    98: ("蝶舞天华", 2, 2, 2, 3000, 0, 0, 0, 10000, 0, (27, 2, 1, 2)),
    112: ("厚土之盾", 1, 29, 2, 8000, 0, 10000, 0, 10000, 0, (31, 3, 1, 1)),
    121: ("鳞甲反噬", 2, 2, 2, 5000, 0, 0, 0, 10000, 3000, (22, 0, 1, 2)),
    142: ("河泥泡泡", 1, 29, 2, 7000, 0, 10000, 0, 10000, 0, (40, 2, 1, 1)),
    143: ("泥沼侵蚀", 2, 2, 2, 2500, 2000, 8000, 0, 8000, 0, (40, 4, 1, 2)),
    150: ("铁拳金身", 1, 27, 1, 1, 0, 5000, 0, 10000, 0, (41, 2, 1, 1)),
    207: ("鼠疫", 2, 2, 2, 2000, 2000, 8000, 0, 7000, 0, (30, 4, 1, 2)),
    233: ("狼性", 1, 24, 3, 3000, 0, 8000, 0, 10000, 0, (28, 4, 1, 1)),
    241: ("怒涛聚气", 1, 40, 1, 80, 1000, 5000, 0, 10000, 0, (24, 5, 1, 1)),
    249: ("狐火灼心", 2, 13, 3, 2000, 0, 6000, 0, 0, 0, (12, 2, 1, 2)),
    259: ("毒涎", 2, 2, 2, 2000, 1000, 5000, 0, 8000, 0, (36, 4, 1, 2)),
    267: ("尖刺护体", 1, 29, 2, 5000, 0, 6000, 0, 10000, 0, (44, 0, 1, 1)),
    268: ("山羊坚守", 1, 4, 3, 3000, 0, 8000, 0, 10000, 5000, (46, 0, 1, 1)),
    270: ("石化之瞳", 2, 42, 1, 1, 0, 3000, 0, 5000, 0, (39, 2, 1, 2)),
    275: ("蛇蜕", 1, 29, 2, 9000, 0, 8000, 0, 10000, 0, (39, 5, 1, 1)),
    277: ("寒冰迟滞", 2, 24, 3, 3000, 0, 5000, 0, 8000, 0, (42, 2, 1, 2)),
    278: ("冰封", 2, 34, 1, 1, 0, 2500, 0, 5000, 0, (20, 4, 1, 2)),
    279: ("霜冻", 2, 25, 3, 4000, 0, 5000, 0, 8000, 0, (9, 4, 1, 2)),
}

BUFF_COUNT = 290


def buff_rows():
    given = [
        [1, "攻速提升", "15秒内攻击速度提高10%，最多叠加3层", 1, 24, 3, 10000, 10000, 1000, 0, 0,
         15000, 3, 0, 2, 1, 1],
        [2, "减伤降低", "7.5秒内伤害减免降低15%", 2, 13, 3, 10000, 10000, 1500, 0, 0, 7500, 0, 0,
         2, 5, 2],
        [3, "命中降低", "7.5秒内命中降低35%", 2, 7, 3, 10000, 10000, 3500, 0, 0, 7500, 0, 0, 2, 5,
         2],
        [4, "破势", "10秒内物理穿透提高1%，最多叠加15层", 1, 14, 3, 10000, 10000, 100, 0, 0,
         10000, 15, 0, 2, 5, 1],
        [5, "灼烧", "10秒内每2.5秒受到技能伤害30%的伤害", 2, 2, 2, 10000, 10000, 3000, 2500, 0,
         10000, 0, 0, 2, 5, 1],
    ]
    rows = [row(BUFF_COLUMNS, v) for v in given]
    spin = 0
    for buffid in range(6, BUFF_COUNT + 1):
        if buffid in NAMED_BUFFS:
            name, kind, code, argtype, arg, tick, duration, stacks, chance, recover, _ = (
                NAMED_BUFFS[buffid])
        else:
            name, kind, code, argtype, arg, tick, duration, stacks, chance = (
                ROTATION[spin % len(ROTATION)])
            recover = 0
            # later rows grow a little stronger, round after round of the rotation
            arg = arg if argtype == 1 else arg + 250 * (spin // len(ROTATION))
            spin += 1
        low = chance if chance >= 10000 else chance // 2
        rows.append(row(BUFF_COLUMNS, [
            buffid, name, describe_buff(kind, code, argtype, arg, tick, duration), kind, code,
            argtype, chance, low, arg, tick, recover, duration, stacks, 0, 2,
            1 if kind == 1 else 5, 1 if kind == 1 else 2]))
    return rows


# ---------------------------------------------------------------------------------------------
# Skills
SKILL_COLUMNS = ["skillid", "name", "forcehua", "description", "icon", "coldtime", "hpcost",
                 "angercost", "hptrigger", "range", "timeslimit", "attacktimes", "timing",
                 "targettype", "target", "attpos", "skilleffect", "ispassive", "attackrangetype",
                 "attackrange", "maxdamage", "calculatetype", "hittype", "datatype", "basedata",
                 "levelupbase", "levelupgrow",
                 "buff1id", "buff1idtargettype", "buff1probabilitygrow", "buff1basicgrow",
                 "buff2id", "buff2idtargettype", "buff2probabilitygrow", "buff2basicgrow",
                 "buff3id", "buff3idtargettype", "buff3probabilitygrow", "buff3basicgrow",
                 "sound", "sound_hit", "sound_delay", "hit_effect", "max_effectframe",
                 "effectspeed", "spine_effect"]

# The six heroes whose talent the battle fires: hero -> (trigger code, hptrigger, targettype,
# target, datatype, basedata, description)
TALENTS = {
    22: (101, 0, 2, 18, 4, 5000, "受到攻击时以鳞甲反击攻击者，造成物理防御50%的伤害"),
    34: (102, 3, 2, 1, 3, 15000, "每进行3次普通攻击，下一击造成物理攻击150%的伤害"),
    39: (104, 0, 1, 12, 7, 1, "闪避攻击后蜕皮，获得护盾"),
    41: (100, 0, 2, 1, 3, 3000, "造成伤害时追加一记铁拳，造成物理攻击30%的伤害"),
    44: (105, 2, 1, 12, 7, 1, "闪避或每2次普通攻击后竖起尖刺，获得护盾"),
    46: (103, 30, 1, 12, 7, 1, "生命值低于30%时激发血性，物理防御大幅提高"),
}

# Skills whose scripts hurt a known number of times per cast share their damage out; every
# other skill does full damage at each of its hit events.
SPLITS = {
    3: "0.1#0.1#0.15#0.15#0.2#0.3",  # hero 1's super: six hits, untouchable during the last two
    69: "0.2#0.2#0.3#0.3",
    70: "0.1#0.1#0.1#0.1#0.15#0.15#0.15#0.15",  # fox fire, eight flames
    6 * 49 - 2: "0.1#0.1#0.1#0.1#0.15#0.15#0.15#0.15",
    6 * 32 - 1: "0.15#0.15#0.15#0.15#0.2#0.2",  # six volleys of arrows
    6 * 55 - 1: "0.15#0.15#0.15#0.15#0.2#0.2",
}
# Hurting events that one cast of these skills gives a foe, as the hero's script and skeleton
# give them; every other skill hurts a foe once per cast. A description states what one cast
# deals: the factor times these events (or the factor itself for a hit split, whose shares sum
# to 1).
HURTING_EVENTS = {15: 2, 27: 3, 33: 5, 34: 2, 51: 3, 117: 3, 165: 3, 170: 2, 173: 5, 177: 2,
                  178: 4, 180: 4, 183: 3, 201: 5, 218: 2, 232: 2, 233: 3, 234: 6, 279: 5, 280: 2, 285: 3,
                  297: 5, 321: 3, 334: 2, 335: 3, 336: 6}
# A hero's active skills, learned, make it stronger than its normal attack alone, on every stage:
# the attack cycle waits each step's own cooldown, and a stage's weak foes fall to one normal
# attack each, so a skill that waited several normal cooldowns would fell fewer foes in that time
# however hard it hit. So a skill step takes no longer than a normal step: it waits one normal
# cooldown, less whatever its animation outlasts one (the next step waits for the animation) and
# less how much later than the normal attack's its first frame event comes, and deals
# LEARNED_GAIN normal attacks to at least as many foes, with the normal attack's growth per
# level in the same proportion. It waits ACTIVE_WAIT of the normal cooldown, which leaves room for
# the skills whose projectiles or slides take longer to land than the normal attack's.
LEARNED_GAIN = 1.3
ACTIVE_WAIT = 0.85
# The normal attack of hero 1 as the designers wrote it (skill 2, below).
HERO1_NORMAL_COLDTIME = 1375
# Skills the heroes' scripts tune beyond that rule: hero 37's first skill splashes like its second.
SPLASH = {6 * 37 - 2: 80}

# Supers that open with a lunge as long as their splash radius.
LUNGES = {6 * 3 - 3: 150, 6 * 36 - 3: 150}
ACTIVE_TARGETS = [1, 11, 4, 3, 2, 5, 17, 16, 15, 1]
SUPER_TARGETS = [3, 1, 4, 11, 13, 2]


def skill_base(sid):
    cells = dict.fromkeys(SKILL_COLUMNS, 0)
    cells.update(skillid=sid, attpos="0#0", maxdamage="0#0", sound=None, sound_hit=None,
                 spine_effect=None, hit_effect=0, max_effectframe=3, effectspeed=20,
                 attackrangetype=2, calculatetype=1, hittype=1, datatype=3, timing=2,
                 targettype=2, target=1, skilleffect=1, timeslimit=0, icon=sid)
    return cells


def cast_factor(row):
    """What one cast of the skill deals a foe, in 1/10000 of the stat it scales with."""
    if row["attacktimes"] != 1:
        return row["basedata"]
    return row["basedata"] * HURTING_EVENTS.get(row["skillid"], 1)


def animation_timing(uid, name):
    """How long the unit's skeleton (tools/gen_battle_skeletons.py) plays an animation, and when
    its first frame event comes; 1 s and 0.5 s for a hero not released yet, which has none."""
    path = os.path.join(ROOT, "..", "spine", "%03d.json" % uid)
    if not os.path.exists(path):
        return 1.0, 0.5
    with open(path, encoding="utf-8") as f:
        animation = json.load(f)["animations"][name]
    return animation["duration"], min(e["time"] for e in animation["events"])


def exact(x):
    """x as the table writes it: a whole number without a fraction, else to four places."""
    x = round(x, 4)
    return int(x) if x == int(x) else x


def tune_active(sk, k, uid, normal):
    """Skill k (0 to 2) of hero uid in proportion to its normal attack (see LEARNED_GAIN)."""
    cooldown = normal["coldtime"]
    duration, event = animation_timing(uid, "atk%d" % (k + 1))
    outlasts = max(0, duration * 1000 - cooldown)
    later = max(0, (event - animation_timing(uid, "atk")[1]) * 1000)
    per_cast = cast_factor(normal) * LEARNED_GAIN
    hits = 1 if sk["attacktimes"] != 1 else HURTING_EVENTS.get(sk["skillid"], 1)
    per_hit = round(per_cast / hits / 100) * 100
    scale = per_hit / normal["basedata"]
    wait = max(cooldown / 2, cooldown * ACTIVE_WAIT - outlasts - later)
    # Each hit grows by its exact part of the cast's growth (not rounded per hit, which a skill of
    # several hits would multiply), so a cast stays the stated share of a normal attack at every
    # level.
    sk.update(coldtime=round(wait), basedata=per_hit,
              levelupgrow=exact(normal["levelupgrow"] * scale),
              levelupbase=exact(normal["levelupbase"] * scale),
              attackrange=max(SPLASH.get(sk["skillid"], sk["attackrange"]), normal["attackrange"]))


def damage_words(datatype, basedata, magic):
    if basedata == 1:
        return ""
    stat = {1: "最大生命", 2: "当前生命", 3: "物理攻击", 4: "物理防御", 5: "法术攻击",
            6: "法术防御"}.get(datatype, "")
    return f"造成{stat}{basedata / 100:g}%的{'法术' if magic else '物理'}伤害"


TARGET_WORDS = {1: "最近的敌人", 2: "最远的敌人", 3: "全体敌人", 4: "生命比例最低的敌人",
                5: "生命比例最高的敌人", 11: "随机一名敌人", 12: "自身", 13: "全体敌人",
                15: "生命最低的敌人", 16: "法术攻击最高的敌人", 17: "物理攻击最高的敌人"}


def buff_target_side(buffid):
    if buffid in NAMED_BUFFS:
        return NAMED_BUFFS[buffid][1]
    return None


def unit_skills(uid, person, theme, reach, magic, is_monster, pool):
    """The six skill rows of one hero or monster model."""
    base_id = 6 * uid - 5
    calc = 2 if magic else 1
    datatype = 5 if magic else 3
    sound_stem = f"sound_effect_{uid}"
    n = uid % 10
    rows = []

    talent = skill_base(base_id)
    talent.update(name=theme + TALENT_WORDS[uid % 4], timing=2, skilleffect=1, ispassive=2,
                  hit_effect=-1, max_effectframe=0, effectspeed=0, targettype=0, target=0,
                  attackrangetype=0, calculatetype=0, hittype=0, datatype=0, icon=base_id)
    talent["description"] = "天赋：攻击时激发潜能，强化自身。"
    if uid in TALENTS:
        code, trig, ttype, tgt, dtype, bdata, words = TALENTS[uid]
        talent.update(skilleffect=code, hptrigger=trig, targettype=ttype, target=tgt,
                      datatype=dtype, basedata=bdata, calculatetype=1, hittype=2, range=600,
                      attacktimes=1)
        talent["description"] = words + "。"
    rows.append(talent)

    normal = skill_base(base_id + 1)
    normal.update(name="普通攻击", coldtime=1200 + 50 * (uid % 8), range=reach, timeslimit=-1,
                  attacktimes=1, calculatetype=calc,
                  datatype=datatype, basedata=10000, levelupbase=20, levelupgrow=50,
                  attackrange=20 if reach < 300 else 0, sound=sound_stem + "_atk0",
                  sound_hit=f"sound_effect_hit_{uid}_atk", sound_delay=300 + 50 * (uid % 5),
                  max_effectframe=3, effectspeed=20)
    if uid == 1:
        normal["coldtime"] = HERO1_NORMAL_COLDTIME
    normal["description"] = (f"对{TARGET_WORDS[1]}"
                             f"{damage_words(datatype, cast_factor(normal), magic)}。")
    rows.append(normal)

    sup = skill_base(base_id + 2)
    target = SUPER_TARGETS[uid % len(SUPER_TARGETS)]
    basedata = 15000 + 1000 * (uid % 11)
    sup.update(name=theme + SUPER_WORDS[uid % len(SUPER_WORDS)], coldtime=0, range=600,
               attacktimes=1, timing=1, target=target, calculatetype=calc, hittype=2,
               datatype=datatype, basedata=basedata, levelupbase=60, levelupgrow=150,
               attackrange=120 if target not in (3, 13) else 0, sound=sound_stem + "_atk",
               sound_hit=f"sound_effect_hit_{uid}_atk0", sound_delay=200,
               max_effectframe=4, effectspeed=40, ispassive=1)
    rows.append(sup)

    for k in range(3):
        sk = skill_base(base_id + 3 + k)
        target = ACTIVE_TARGETS[(uid + k) % len(ACTIVE_TARGETS)]
        sk.update(name=theme + ACTIVE_WORDS[(uid * 3 + k) % len(ACTIVE_WORDS)],
                  coldtime=6000 + 1500 * ((uid + k) % 5), range=max(reach, 250) + 50 * k,
                  attacktimes=1, timing=2, target=target, calculatetype=calc,
                  datatype=datatype, basedata=11000 + 1500 * ((uid + 2 * k) % 6),
                  levelupbase=40, levelupgrow=100, attackrange=80 if k == 1 else 0,
                  sound=f"{sound_stem}_atk{k + 1}", sound_hit=f"sound_effect_hit_{uid}_atk{k + 1}",
                  sound_delay=250, ispassive=1)
        rows.append(sk)

    # Ordinary buffs: every hero's super and first active skill carry one from the rotation,
    # buffs on the caster when beneficial, on the targets otherwise.
    if not is_monster:
        for slot in (2, 3):
            bid = next(pool)
            rows[slot].update(buff1id=bid, buff1idtargettype=pool.side(bid),
                              buff1probabilitygrow=10, buff1basicgrow=0)
    # Supers timed by their first buff's duration get a self buff that lasts.
    if uid in (13, 24, 44):
        bid = pool.self_buff()
        rows[2].update(buff1id=bid, buff1idtargettype=1)
    for r in rows:
        r["attacktimes"] = SPLITS.get(r["skillid"], r["attacktimes"])
        r["attackrange"] = LUNGES.get(r["skillid"], r["attackrange"])
    if not is_monster:
        for k in range(3):
            tune_active(rows[3 + k], k, uid, normal)

    for r in rows:
        r["forcehua"] = person
        if not r.get("description"):
            target = r["target"]
            words = damage_words(r["datatype"], cast_factor(r), magic)
            r["description"] = f"对{TARGET_WORDS.get(target, '敌人')}{words}。"
    return rows


class BuffPool:
    """Hands out the rotation's buff ids in turn, never a buff the battle names."""

    def __init__(self, buffs):
        self.kinds = {b["buffid"]: b["type"] for b in buffs}
        self.ids = [b["buffid"] for b in buffs if b["buffid"] > 5 and b["buffid"] not in NAMED_BUFFS]
        self.self_ids = [i for i in self.ids if self.kinds[i] == 1]
        self.codes = {b["buffid"]: b["buffeffect"] for b in buffs}
        self.at = 0
        self.self_at = 0

    def __iter__(self):
        return self

    def __next__(self):
        bid = self.ids[self.at % len(self.ids)]
        self.at += 1
        return bid

    def side(self, bid):
        return 1 if self.kinds[bid] == 1 else 2

    def self_buff(self):
        bid = self.self_ids[(7 * self.self_at) % len(self.self_ids)]
        self.self_at += 1
        return bid


def stand_ranges():
    """The stand range (`attackrange`) of every hero and monster model in the unit tables, so
    that a normal attack reaches as far as its unit stands."""
    ranges = {h["heroid"]: h["attackrange"] for h in shipped("HeroFoundationList")}
    for m in shipped("MonsterList"):
        ranges.setdefault(m["heroid"], m["attackrange"])
    return ranges


def skill_rows(buffs):
    pool = BuffPool(buffs)
    ranges = stand_ranges()
    rows = []
    for uid in range(1, 58):
        animal, person, theme, reach, magic = HEROES[uid]
        rows += unit_skills(uid, person, theme, ranges.get(uid, reach), magic, False, pool)
    for uid, (animal, person, reach, magic) in MONSTERS.items():
        rows += unit_skills(uid, person, animal[:2], ranges.get(uid, reach), magic, True, pool)
    by_id = {r["skillid"]: r for r in rows}

    # The named buffs on the skills whose effects play them.
    for bid, spec in NAMED_BUFFS.items():
        unit, slot, bslot, ttype = spec[-1]
        sk = by_id[6 * unit - 5 + slot]
        sk[f"buff{bslot}id"] = bid
        sk[f"buff{bslot}idtargettype"] = ttype
    # Skills whose buff heals their targets aim at their own side and do no damage themselves.
    for bid in (10, 97):
        unit, slot = NAMED_BUFFS[bid][-1][:2]
        by_id[6 * unit - 5 + slot].update(targettype=1, target=4, basedata=1, levelupbase=0,
                                          levelupgrow=0, description="为生命比例最低的友方恢复生命。")
    # Snake sheds its skin into a shield when it dodges.
    shield = next(i for i in pool.self_ids if pool.codes[i] == 29)
    by_id[6 * 39 - 5].update(buff1id=shield, buff1idtargettype=1)

    # Hero 1 as the designers wrote it.
    by_id[1].update(dict.fromkeys(SKILL_COLUMNS[4:], 0))
    by_id[1].update(icon=1, timing=2, skilleffect=1, ispassive=2, hit_effect=-1, attpos="0#0",
                    maxdamage="0#0", sound=None, sound_hit=None, spine_effect=None,
                    name="竹影之心", description="天赋：每次普通攻击后攻击速度提高，最多叠加3层。")
    by_id[2].update(dict.fromkeys(SKILL_COLUMNS[4:], 0))
    by_id[2].update(icon=2, coldtime=HERO1_NORMAL_COLDTIME, range=180, timeslimit=-1,
                    attacktimes=1, timing=2,
                    targettype=2, target=1, attpos="0#0", skilleffect=1, ispassive=0,
                    attackrangetype=2, attackrange=20, maxdamage="0#0", calculatetype=1,
                    hittype=1, datatype=3, basedata=10000, levelupbase=20, levelupgrow=50,
                    buff1id=1, buff1idtargettype=1, sound="sound_effect_1_atk0",
                    sound_hit="sound_effect_hit_1_atk", sound_delay=500,
                    hit_effect="hiteffect003", max_effectframe=3, effectspeed=120,
                    spine_effect=None, name="普通攻击",
                    description="对最近的敌人造成物理攻击100%的物理伤害，并提高自身攻击速度。")
    # A few heavy skills bound their hits by the caster's own strength.
    for uid in (8, 31, 40):
        by_id[6 * uid - 3]["maxdamage"] = "1#0.6"
    # Descriptions name the buff a skill carries.
    names = {b["buffid"]: b["name"] for b in buffs}
    kinds = {b["buffid"]: b["type"] for b in buffs}
    for r in rows:
        bid = r["buff1id"]
        if bid and r["skillid"] != 2 and names.get(bid) and r["description"].endswith("。"):
            whom = ("自身获得" if r["buff1idtargettype"] == 1 else
                    "使目标获得" if kinds[bid] == 1 else "使目标陷入")
            r["description"] = r["description"][:-1] + f"，{whom}【{names[bid]}】效果。"
    return [{c: r[c] for c in SKILL_COLUMNS} for r in rows]


def skill_up_rows():
    cols = ["level", "point", "needlevel", "skill0price", "skill1price", "skill2price",
            "skill3price"]
    prices = {1: (0, 2000, 10000, 20000)}
    for lv in range(2, 10):
        prices[lv] = (1500 + 500 * (lv - 2), 2800 + 800 * (lv - 2), 12200 + 2200 * (lv - 2),
                      23000 + 3000 * (lv - 2))
    prices[10] = (6000, 9600, 29800, 47000)
    prices[11] = (7000, 10800, 32000, 50000)
    for lv in range(12, 221):
        a, b, c, d = prices[lv - 1]
        prices[lv] = (a + 1000, b + 1200, c + 2200, d + 3000)
    return [row(cols, [lv, 1, lv, *prices[lv]]) for lv in range(1, 221)]


def main():
    buffs = buff_rows()
    write_table("SkillBuffList", buffs)
    write_table("SkillInfoList", skill_rows(buffs))
    write_table("SkillUpList", skill_up_rows())


if __name__ == "__main__":
    main()
