"""Generates the hero and monster tables: HeroFoundationList, HeroSkillList, HeroExpList,
HeroGrowupList, HeroStarupList, HeroAdvancedList, HeroAdvancePlusList, HeroSkins, Introduction and
MonsterList. Run from anywhere: python3 tools/gen_hero_tables.py
"""

import math

from hero_tablefile import write_table
from tablefile import CHAPTER_ONE_MONSTERS, stage_monster_level

ATTRS = ["hp", "physicalattack", "physicaldefence", "manaattack", "manadefence", "hit", "dodge",
         "crit", "crittimes", "anticrit", "antiattack", "attackbreak", "antiphysicalattack",
         "physicalattackbreak", "antimanaattack", "manaattackbreak", "suckblood", "heal",
         "behealed", "antiangercost", "hprecover", "angerrecover"]

# id: (name, rank, type, range, attack order, story, motto, role)
# type 1 strength, 2 intelligence, 3 agility; role 1 defence, 2 support, 3 damage, 4 control.
# The catalogue groups heroes by row (mode 1), type (mode 2) and quality tier (mode 3: 1 red to
# 5 green).
HEROES = {
    1: ("墨竹熊猫", 4, 1, 180, "#01201222", "竹林深处长大的拳师，一身横练功夫，吃饱了竹子便替山民出头。",
        "吃饱了，才有力气行侠仗义。", 3),
    2: ("金鬃狮王", 2, 1, 190, "#01020120", "草原上的老狮王，鬃毛金黄，一声怒吼能震退百兽。",
        "草原之上，唯我称王。", 1),
    3: ("齐天灵猴", 4, 3, 220, "#01230123", "花果山来的灵猴，棍法灵动，来去如风，最爱捉弄敌人。",
        "一根棍子，闹他个天翻地覆！", 3),
    4: ("翠羽孔雀", 3, 2, 300, "#02103210", "南疆的孔雀公主，开屏之时羽光四射，迷得敌人晕头转向。",
        "美丽，也是一种力量。", 4),
    5: ("飞贼浣熊", 2, 3, 210, "#01210120", "城里出了名的飞贼，专偷恶霸的金库，再把银子分给穷人。",
        "你的钱袋，归我了。", 3),
    6: ("啸山猛虎", 4, 1, 170, "#01201201", "镇守山门的猛虎，一掌能拍碎巨石，从不畏惧任何挑战。",
        "山中之王，岂容放肆！", 3),
    7: ("云顶仙鹤", 3, 2, 320, "#02120312", "云顶山上修行千年的仙鹤，羽扇一挥，便有灵气护佑同伴。",
        "云中一鹤，济世救人。", 2),
    8: ("铁甲犀牛", 3, 1, 160, "#01201020", "浑身铁甲的犀牛，冲锋起来势不可挡，是队伍最坚实的盾。",
        "冲锋！谁也别想挡住我！", 1),
    9: ("寒霜雪豹", 5, 3, 230, "#01231023", "雪山之巅的猎手，身形快如闪电，爪下从不留活口。",
        "风雪过处，无影无踪。", 3),
    10: ("苍穹神鹰", 3, 3, 340, "#01201201", "翱翔天际的神鹰，目光锐利，百里之外也能锁定猎物。",
         "天空，是我的领地。", 3),
    11: ("憨憨棕熊", 2, 1, 170, "#01020102", "山脚下的棕熊，憨厚老实，力气却大得吓人。",
         "谁欺负朋友，就是欺负我。", 1),
    12: ("九尾灵狐", 5, 2, 310, "#02130213", "修炼千年的九尾狐，狐火缭绕，举手投足间勾魂摄魄。",
         "千年修行，只为一笑倾城。", 4),
    13: ("雪域牦牛", 3, 1, 165, "#01201020", "雪域高原的牦牛，皮糙肉厚，风雪之中也寸步不退。",
         "雪再大，也压不弯我的脊梁。", 1),
    14: ("夜巡猫头鹰", 2, 2, 330, "#02010201", "深夜巡林的猫头鹰，博闻强记，通晓许多古老的咒语。",
         "黑夜之中，万物皆在我眼底。", 4),
    15: ("玄甲神龟", 4, 1, 150, "#01210210", "海底修炼万年的神龟，龟甲坚不可摧，护得同伴周全。",
         "慢一点，才能走得更远。", 1),
    16: ("松林飞鼠", 2, 3, 240, "#01010120", "松林里的飞鼠，在枝头间滑翔如飞，身手极为敏捷。",
         "抓得住我，算你厉害。", 3),
    17: ("机关铁猪", 4, 2, 290, "#02310231", "痴迷机关术的铁猪，浑身装满了稀奇古怪的发明。",
         "让我的宝贝们给你点颜色看看！", 4),
    18: ("沼泽鳄王", 3, 1, 175, "#01020120", "盘踞沼泽的鳄王，一张巨口能咬断铁索。",
         "进了我的沼泽，就别想出去。", 1),
    19: ("火焰蜥蜴", 2, 2, 300, "#02010201", "生于火山口的蜥蜴，口吐烈焰，脾气也同样火爆。",
         "烧吧，烧尽一切！", 3),
    20: ("冰原海象", 3, 1, 170, "#01201201", "冰原上的海象，一对长牙寒光闪闪，守护着族群的渔场。",
         "冰原的寒风，就是我的战歌。", 1),
    21: ("极地企鹅", 2, 2, 310, "#02120212", "极地来的小企鹅，个子不大，冰霜法术却十分了得。",
         "别小看我，我可是会冻住你的！", 4),
    22: ("钻地穿山甲", 3, 3, 200, "#01230123", "擅长遁地的穿山甲，常从敌人脚下钻出，打其措手不及。",
         "地底下，才是我的天下。", 3),
    23: ("碧水河狸", 2, 2, 320, "#02010201", "住在河边的河狸，擅长筑坝治水，也懂几分水系法术。",
         "一砖一木，都是心血。", 2),
    24: ("深海狂鲨", 4, 3, 190, "#01213121", "深海中的霸主，闻到血腥味便会变得无比疯狂。",
         "血的味道，让我兴奋。", 3),
    25: ("树梢考拉", 2, 2, 330, "#02120120", "整天抱着树枝打瞌睡的考拉，醒来时却能治好同伴的伤。",
         "让我再睡一会儿……", 2),
    26: ("高原长颈鹿", 3, 2, 350, "#02130213", "高原上的长颈鹿，站得高看得远，总能先一步洞察敌情。",
         "站得高，才能看得远。", 2),
    27: ("幻影蝴蝶", 4, 2, 340, "#02310231", "花丛中的幻影蝴蝶，翅膀扇动便洒下迷人的花粉。",
         "梦里花开，梦醒花落。", 4),
    28: ("荒原孤狼", 3, 3, 195, "#01230123", "独来独往的孤狼，荒原上最冷静的猎手。",
         "孤独，是狼的宿命。", 3),
    29: ("刀锋螳螂", 4, 3, 185, "#01231231", "双臂如刀的螳螂，出手又快又狠，刀光过后只剩残影。",
         "一刀，足矣。", 3),
    30: ("鬼影灵鼠", 2, 3, 205, "#01210210", "行踪诡秘的灵鼠，最擅偷袭，常常一击得手便消失不见。",
         "嘘，别出声。", 3),
    31: ("擎天巨象", 5, 1, 160, "#01210321", "力能擎天的巨象，一脚踏下，大地都为之震颤。",
         "大地，与我同在。", 1),
    32: ("追风骏马", 3, 3, 225, "#01201201", "日行千里的骏马，冲阵如风，从不让同伴失望。",
         "追风逐电，一往无前。", 3),
    33: ("山林野猪", 2, 1, 170, "#01020102", "横冲直撞的野猪，一身蛮力，认准了目标就绝不回头。",
         "撞过去就是了！", 1),
    34: ("裂石巨猿", 4, 1, 175, "#01213121", "深山里的巨猿，双拳裂石开碑，怒吼声传遍山谷。",
         "拳头，就是道理。", 3),
    35: ("月华灵鹿", 3, 2, 330, "#02120312", "沐浴月华而生的灵鹿，鹿角泛着柔光，能驱散伤痛。",
         "月光之下，万物安宁。", 2),
    36: ("毒雾蟾蜍", 3, 2, 290, "#02130213", "潜伏在泥沼里的蟾蜍，吐出的毒雾让人避之不及。",
         "呱，中毒了吧？", 4),
    37: ("隐匿变色龙", 4, 3, 215, "#01231023", "能与万物同色的变色龙，敌人往往到死都没看清它的样子。",
         "你看得见我吗？", 3),
    38: ("沙漠骆驼", 2, 1, 180, "#01020102", "穿越大漠的骆驼，耐力惊人，再远的路也走得下来。",
         "沙漠再大，也有尽头。", 1),
    39: ("青鳞灵蛇", 3, 2, 300, "#02130213", "青鳞覆身的灵蛇，身法诡异，毒牙见血封喉。",
         "嘶……别动，会疼的。", 4),
    40: ("泥潭河马", 2, 1, 165, "#01020120", "泡在泥潭里的河马，看似慵懒，张口却能吞下整块巨石。",
         "别吵醒我，后果自负。", 1),
    41: ("拳王袋鼠", 3, 1, 185, "#01201201", "擂台上打遍天下的袋鼠拳王，出拳又快又重。",
         "来吧，打一场！", 3),
    42: ("冰川雪怪", 5, 1, 170, "#01213121", "冰川深处的雪怪，传说它一呼一吸之间便能掀起暴风雪。",
         "冰封万里，寸草不生。", 1),
    43: ("丛林树懒", 2, 2, 320, "#02010201", "慢吞吞的树懒，却懂得许多丛林里的草药方子。",
         "不急，不急，慢慢来。", 2),
    44: ("刺甲刺猬", 3, 1, 170, "#01210210", "满身尖刺的刺猬，谁碰它一下，就要付出血的代价。",
         "想碰我？先掂量掂量。", 1),
    45: ("草原斑马", 2, 3, 230, "#01010120", "草原上奔跑的斑马，身上的条纹能晃花敌人的眼睛。",
         "跟得上我的脚步吗？", 3),
    46: ("悬崖山羊", 3, 3, 210, "#01230123", "在悬崖峭壁间如履平地的山羊，一对羊角锋利无比。",
         "峭壁之上，如履平地。", 3),
    47: ("白额虎王", 5, 1, 170, "#01213121", "额生白纹的虎王，统领群山万兽，威震一方。",
         "万兽臣服，唯我虎王！", 3),
    48: ("暗夜雪豹", 5, 3, 235, "#01231231", "在暗夜中狩猎的雪豹，比它的同族更加冷酷无情。",
         "夜色，是最好的掩护。", 3),
    49: ("玄天妖狐", 6, 2, 320, "#02131213", "得道飞升的妖狐，一念之间，狐火焚天。",
         "天地为炉，众生为薪。", 4),
    50: ("金刚神猿", 5, 1, 175, "#01231231", "金身不坏的神猿，一棍在手，万夫莫开。",
         "金刚不坏，万法不侵！", 1),
    51: ("万年龟仙", 5, 2, 330, "#02131213", "活了上万年的龟仙人，看透世事，法力深不可测。",
         "年轻人，莫急躁。", 2),
    52: ("灵蝶仙子", 5, 2, 340, "#02313231", "化为人形的灵蝶仙子，舞动之间百花齐放，伤痛尽消。",
         "花开花落，皆是缘。", 2),
    53: ("凤翎孔雀", 6, 2, 310, "#02313231", "身披凤翎的孔雀明王，羽光所至，邪祟尽散。",
         "凤鸣九天，百鸟来朝。", 4),
    54: ("霜牙海象王", 5, 1, 165, "#01213121", "统领冰原的海象王，霜牙一挥，冰川崩裂。",
         "冰原之上，唯我独尊。", 1),
    55: ("赤焰神驹", 5, 3, 225, "#01231231", "浑身燃着赤焰的神驹，所过之处只留一道火痕。",
         "烈焰为鬃，奔雷为蹄！", 3),
    56: ("青冥蛇姬", 6, 2, 300, "#02131213", "修成人形的蛇姬，青冥剑下，从无活口。",
         "美人如蛇，蛇蝎心肠。", 4),
    57: ("金角羊王", 5, 3, 215, "#01231023", "头生金角的羊王，率领羊群守护着草原的安宁。",
         "金角所指，所向披靡。", 3),
}

# Heroes without a combat script are not released yet (unlock 0), and have no catalogue card.
SCRIPTED = [1, 3, 4, 5, 6, 7, 8, 9, 12, 13, 15, 17, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31,
            32, 34, 35, 36, 37, 39, 40, 41, 42, 44, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57]
CATALOGUE = [h for h in SCRIPTED if h not in (55, 56, 57)]

# The cycles given with the tables' rows (hero 1's is the heroes' pattern); they stay as given.
GIVEN_ORDER = {1: "#01201222", 2: "#01020120"}
ATTACK_ORDER = dict(GIVEN_ORDER)
# Heroes 34 and 50 fight with the normal attack, skills 1 and 2 and the super only: their script
# acts only on events of its own animations and has no work for "atk3", whose cast would hurt
# nobody, so they have no skill 3 (EMPTY_SLOTS) and their cycle leaves it out.
ATTACK_ORDER.update({34: "#0121121", 50: "#012121"})
EMPTY_SLOTS = {34: {3}, 50: {3}}
# Hero 49 fills its super from the kills its first steps score: normal attacks, which fell the
# weakest of a wave, open the cycle and come between the skills, so its learned skills never hold
# the super back (alone or beside the returning player's line-up).
ATTACK_ORDER[49] = "#0002030201"


def hero_cycle(h):
    """The attack cycle of hero h (and of the monsters built on it): every active skill the hero
    has is cast. A catalogue cycle that never reaches skill 3 has its last skill step turned into
    skill 3, taken from a skill the cycle reaches more than once; steps of a slot the hero has
    not are dropped. Given cycles stay as they are."""
    order = ATTACK_ORDER.get(h, HEROES[h][4])
    if h in GIVEN_ORDER:
        return order
    steps = list(order[1:])
    empty = EMPTY_SLOTS.get(h, set())
    if 3 not in empty and "3" not in steps:
        for i in range(len(steps) - 1, -1, -1):
            if steps[i] in "12" and steps.count(steps[i]) > 1:
                steps[i] = "3"
                break
    return "#" + "".join(c for c in steps if not (c.isdigit() and int(c) in empty))


def position_of(attack_range):
    return 1 if attack_range <= 200 else (2 if attack_range <= 250 else 3)


def initial_star(rank):
    return {1: 1, 2: 1, 3: 1, 4: 2, 5: 3, 6: 3}[rank]


def aptitudes(h):
    """hp, physical attack, physical defence, mana attack, mana defence aptitudes."""
    if h == 1:
        return [6.0, 6.8, 6.2, 4.5, 4.8]
    if h == 3:
        return [5.8, 7.5, 5.4, 1, 4.8]
    _, rank, kind, *_ = HEROES[h]
    lift = (rank - 2) * 0.3 + (h % 5) * 0.1
    base = {1: [6.6, 6.2, 6.4, 2.8, 5.0], 2: [5.0, 2.4, 4.6, 7.0, 5.8],
            3: [5.4, 7.2, 4.8, 2.0, 4.4]}[kind]
    return [round(v + lift, 1) for v in base]


def base_attributes(h):
    if h == 1:
        vals = {"hp": 1200, "physicalattack": 60, "physicaldefence": 30, "manaattack": 60,
                "manadefence": 30, "hit": 100, "crittimes": 150}
        return [(a, vals.get(a, 0)) for a in ATTRS]
    _, rank, kind, *_ = HEROES[h]
    j = (h * 37) % 7
    if kind == 1:
        vals = {"hp": 1300 + 100 * rank + 10 * j, "physicalattack": 55 + 5 * rank,
                "physicaldefence": 32 + 3 * rank, "manaattack": 40 + 3 * rank,
                "manadefence": 28 + 2 * rank}
    elif kind == 2:
        vals = {"hp": 1000 + 80 * rank + 10 * j, "physicalattack": 35 + 3 * rank,
                "physicaldefence": 22 + 2 * rank, "manaattack": 65 + 6 * rank,
                "manadefence": 32 + 3 * rank}
    else:
        vals = {"hp": 1100 + 90 * rank + 10 * j, "physicalattack": 62 + 6 * rank,
                "physicaldefence": 25 + 2 * rank, "manaattack": 35 + 3 * rank,
                "manadefence": 24 + 2 * rank, "dodge": 5, "crit": 5}
    vals["hit"] = 100
    vals["crittimes"] = 150
    return [(a, vals.get(a, 0)) for a in ATTRS]


def foundation_rows():
    rows = []
    for h in range(1, 58):
        name, rank, kind, reach, order, story, motto, _ = HEROES[h]
        released = h in SCRIPTED
        power = {1: 1500, 2: 1200}.get(h, None if not released else 1000 + 100 * min(rank, 5))
        row = [("heroid", h), ("name", name), ("rank", rank), ("description", story),
               ("autograph", "“" + motto + "”"), ("unlock", 1 if released else 0),
               ("star", initial_star(rank)), ("type", kind),
               ("gender", 1 if h <= 2 else (2 if h in (4, 12, 27, 49, 52, 53, 56) else 1)),
               ("position", {1: 2, 2: 1}.get(h, position_of(reach))), ("weapon", 1),
               ("species", 1), ("scale", 0.58 if h <= 2 else round(0.5 + (h % 4) * 0.04, 2)),
               ("attackrange", reach), ("attackprocess", hero_cycle(h))]
        row += base_attributes(h)
        row += [("powermax", power), ("angerrecover", 0)]
        rows.append(row)
    return rows


MONSTER_MODELS = list(range(301, 323))


def skill_rows():
    rows = []
    for h in list(range(1, 58)) + MONSTER_MODELS + [801]:
        first = 6 * h - 5
        slots = {k: (0 if k in EMPTY_SLOTS.get(h, set()) else first + 2 + k) for k in (1, 2, 3)}
        rows.append([("heroid", h), ("talent", first), ("skillid", first + 1),
                     ("skillid0", first + 2), ("skillid1", slots[1]), ("skillid2", slots[2]),
                     ("skillid3", slots[3])])
    # The resource variant of the world boss fights with the world boss's own skills.
    boss = dict(rows[-1])
    boss["heroid"] = 10801
    rows.append(list(boss.items()))
    return rows


def exp_rows():
    lord = [500] * 10 + [600] * 4 + [1000, 1300, 1700, 2100, 2600, 3000, 3500, 4000]
    hero = [100, 120, 160, 300, 450, 650, 900, 1200, 1600, 2100, 2700, 3400, 4200, 5200, 6400,
            8000, 10000, 12500, 15500, 19500, 25000, 32000]
    rows = []
    for level in range(1, 121):
        if level <= 22:
            l, e = lord[level - 1], hero[level - 1]
        else:
            k = level - 22
            l = 4000 + 500 * k + 20 * k * k
            e = int(round(32000 * 1.06 ** k, -2))
        rows.append([("level", level), ("lordexperience", l), ("heroexperience", e)])
    return rows


GROW_COST = [10000, 50000, 100000, 500000, 1000000, 2000000]


def growth_rows():
    rows = []
    grow_id = 1
    for h in range(1, 58):
        name = HEROES[h][0]
        apt = aptitudes(h)
        first = [apt[0] * 11, apt[1] * 0.8, apt[2] * 0.4, apt[3] * 0.8, apt[4] * 0.4]
        for star in range(1, 7):
            hp = first[0] * 1.5 ** (star - 1)
            rest = [v * 1.4 ** (star - 1) for v in first[1:]]
            row = [("stargrowid", grow_id), ("heroid", h), ("star", star), ("heronames", name)]
            if star == 1:
                row += list(zip(["hppoint", "atpoint", "dfpoint", "matpoint", "mdfpoint"], apt))
            row += [("hpgrow", hp), ("physicalattackgrow", rest[0]),
                    ("physicaldefencegrow", rest[1]), ("manaattackgrow", rest[2]),
                    ("manadefencegrow", rest[3]), ("speed", 8), ("cost", GROW_COST[star - 1])]
            rows.append(row)
            grow_id += 1
    return rows


RECRUIT_SHARDS = {1: 20, 2: 30, 3: 50, 4: 100, 5: 150, 6: 200}


def starup_rows():
    rows = []
    for h in range(1, 58):
        name, rank = HEROES[h][0], HEROES[h][1]
        if h == 1:
            counts = [100, 40, 60, "100", 200, 0]
            gold = [2000, 20000, 200000, 500000, 1000000, 0]
        else:
            counts = [RECRUIT_SHARDS[rank], 40, 60, 100, 200, 30 if rank < 4 else 50]
            if h == 2:
                counts[1] = 80
            if h == 3:
                counts[1] = "80"
            gold = [2000, 20000, 200000, 500000, 1000000,
                    80000000 if h == 4 else 5000000 * max(1, rank - 2)]
        ratio = {1: "0.2", 2: "0.4", 3: "0.1"}.get(h, ["0.2", "0.4", "0.1"][h % 3])
        row = [("id", h), ("name", name), ("propsneed", 1000 + h), ("evolutionneed", 9000)]
        row += [("starcount%d" % s, counts[s - 1]) for s in range(1, 7)]
        row += [("ratio", ratio)]
        row += [("goldcost%dstar" % s, gold[s - 1]) for s in range(1, 7)]
        row += [("transformation", 2302)]
        rows.append(row)
    return rows


ADVANCE_LEVEL = [5, 22, 28, 30, 35, 40, 40, 45, 45, 50, 50, 55, 60, 70, 80, 90]
ADVANCE_ITEMS = [100, 200, 400, 600, 900, 1200, 1600, 2000, 2600, 3400, 4400, 5500, 6800, 8200,
                 9800, 12000]
ADVANCE_JADE = [30000, 60000, 100000, 150000, 250000, 400000, 600000, 800000, 1100000, 1500000,
                2000000, 2500000, 3000000, 3600000, 4300000, 5000000]


def advanced_rows():
    rows = []
    for h in range(1, 58):
        for step in range(1, 17):
            rows.append([("heroid", h), ("heroname", HEROES[h][0]), ("rank", step),
                         ("needlevel", ADVANCE_LEVEL[step - 1]), ("itemid1", 2251),
                         ("itemid1count", ADVANCE_ITEMS[step - 1]),
                         ("feicuicost", ADVANCE_JADE[step - 1])])
    return rows


PLUS_FACTOR = [0, 1, 1.4, 2, 2.6, 3.3, 4.1, 5, 6, 7.2, 8.5, 10, 11.6, 13.4, 15.4, 17.6]
HERO1_PLUS = {2: [4800, 272, 74, 180, 57], 3: [6720, 380, 104, 252, 80],
              4: [9600, 544, 148, 360, 115]}
PLUS_SCALE = [4, 272 / 60, 74 / 30, 3, 1.9]


def advance_plus_rows():
    rows = []
    for h in range(1, 58):
        base = dict(base_attributes(h))
        first = [base[a] * s for a, s in zip(ATTRS[:5], PLUS_SCALE)]
        for adv in range(1, 17):
            if h == 1 and adv in HERO1_PLUS:
                values = HERO1_PLUS[adv]
            else:
                values = [int(round(v * PLUS_FACTOR[adv - 1])) for v in first]
            bonus = dict(zip(ATTRS[:5], values))
            rows.append([("heroid", h), ("advanceid", adv)] +
                        [(a, bonus.get(a, 0)) for a in ATTRS])
    return rows


def skin_rows():
    return [[("heroId", 9), ("name", "冰魄雪豹"), ("price", 2500)],
            [("heroId", 9), ("name", "夜行雪豹"), ("price", 2000)]]


ABILITY_WORDS = {1: "坦克、防御", 2: "治疗、辅助", 3: "输出、爆发", 4: "控制、削弱"}
FEATURES = {1: "皮糙肉厚，站在前排替队友承受伤害，越战越勇。",
            2: "擅长恢复与增益，能让整支队伍在持久战中立于不败之地。",
            3: "出手迅猛，技能伤害极高，是队伍中最锋利的刀。",
            4: "技能附带多种控制效果，能打乱敌人的节奏，为队友创造机会。"}
BONDS = [("同门之谊", "攻击提高10%"), ("患难与共", "生命提高10%"), ("志同道合", "防御提高10%"),
         ("生死之交", "暴击提高5%")]


def introduction_rows():
    rows = []
    for i, h in enumerate(CATALOGUE):
        name, rank, kind, reach, _, story, _, ability = HEROES[h]
        apt = aptitudes(h)
        # The talent, the super and the active skills the hero has (an empty slot is left out).
        skills = "#".join(str(6 * h + d) for k, d in enumerate((-5, -3, -2, -1, 0))
                          if k < 2 or k - 1 not in EMPTY_SLOTS.get(h, set()))
        partners = [CATALOGUE[(i + k) % len(CATALOGUE)] for k in (1, 3, 7)]
        team = "推荐搭配|%s|%s与%s配合默契，可攻可守。" % (
            "#".join(map(str, partners)), name, HEROES[partners[0]][0])
        bonds = []
        for b in range(2 if rank >= 4 else 1):
            mates = [CATALOGUE[(i + 2 + b * 5 + k) % len(CATALOGUE)] for k in range(b + 1)]
            title, effect = BONDS[(i + b) % len(BONDS)]
            bonds.append("%s|%s|与%s同时上阵，%s" % (
                title, "#".join(map(str, mates)), "、".join(HEROES[m][0] for m in mates), effect))
        mode1 = 1 if h == 1 else (2 if h == 3 else position_of(reach))
        rows.append([("id", h), ("class", 1), ("linkid", h), ("name", name), ("type", kind),
                     ("description", story), ("autograph", "定位：" + ABILITY_WORDS[ability]),
                     ("feature", FEATURES[ability]), ("hppoint", apt[0]), ("atpoint", apt[1]),
                     ("dfpoint", apt[2]), ("matpoint", apt[3]), ("mdfpoint", apt[4]),
                     ("astpoint", 0), ("skillid", skills), ("recommendteam", team),
                     ("friendship", "&".join(bonds)), ("mode1class", mode1), ("mode2class", kind),
                     ("mode3class", 7 - rank),
                     ("shanbushan", 1 if rank >= 5 else 0)])
    return rows


# Monster models: (names by strength tier, description, reach, scale)
MODEL_INFO = {
    "bull": (["蛮牛", "狂暴蛮牛", "铁角牛魔"], "力大无穷的蛮牛，低头便朝人冲撞过来。", 190, 0.55),
    "crocodile": (["鳄鱼", "河滩巨鳄", "沼泽鳄魔"], "潜伏在水边的鳄鱼，一口下去骨头都嚼得粉碎。", 200, 0.52),
    "boar": (["野猪", "獠牙野猪", "黑风猪王"], "獠牙外翻的野猪，发起狂来连猎户都躲着走。", 190, 0.5),
    "pig": (["肥猪", "山寨肥猪", "猪头领"], "山寨里养的肥猪，被喂得膘肥体壮，倒也会咬人。", 180, 0.5),
    "wolf": (["灰狼", "嗜血恶狼", "狼王"], "成群结队的灰狼，最喜欢围攻落单的旅人。", 200, 0.5),
    "bear": (["黑熊", "暴怒黑熊", "熊罴力士"], "皮糙肉厚的黑熊，一巴掌能拍倒一棵树。", 180, 0.6),
    "duck": (["野鸭", "毒嘴野鸭", "鸭王"], "看似无害的野鸭，嘴里却能喷出伤人的水箭。", 320, 0.45),
    "monkey": (["猕猴", "山魈", "猴王"], "占山为王的猕猴，最爱躲在远处扔石头。", 330, 0.48),
}
MODEL_KIND = {301: "bull", 302: "crocodile", 303: "boar", 304: "pig", 305: "wolf", 306: "bear",
              307: "bull", 308: "bull", 309: "pig", 310: "pig", 311: "wolf", 312: "boar",
              313: "duck", 314: "duck", 315: "duck", 316: "wolf", 317: "crocodile", 318: "bear",
              319: "bear", 320: "boar", 321: "crocodile", 322: "monkey"}
MONSTER_ATTRS = ATTRS[:20]


def monster_stats(level, boss):
    k = level - 1
    hp = 22 + 15 * k + k * (k - 1)
    vals = {"hp": hp * (3 if boss else 1), "physicalattack": 8 + 2 * k,
            "physicaldefence": k // 2, "manaattack": 1 + k // 2, "manadefence": k // 2,
            "hit": 100, "crit": 5, "crittimes": 150, "attackbreak": max(0, 100 - 2 * k)}
    if level > 30:
        vals["dodge"] = min(20, (level - 30) // 5)
        vals["anticrit"] = min(30, (level - 30) // 4)
    return vals


def monster_row(mid, model, name, description, level, boss, immune, reach, scale, order,
                stats=None, power=1200, anger=None):
    stats = stats or monster_stats(level, boss)
    skill = max(1, level // 10)
    return ([("monsterid", mid), ("heroid", model), ("name", name),
             ("description", description), ("mark", 1 if boss else 0),
             ("res", 1 if immune else 0), ("level", level), ("star", min(6, 1 + level // 25)),
             ("rank", level // 10), ("scale", scale), ("powermax", power),
             ("beginanger", anger), ("attackrange", reach), ("attackprocess", order)] +
            [(a, stats.get(a, 0)) for a in MONSTER_ATTRS] +
            [("skilllevel", "#".join([str(skill)] * 6))])


GIVEN_MONSTERS = {
    1: {"hp": 22, "physicalattack": 8, "manaattack": 1, "hit": 100, "crit": 5, "crittimes": 150,
        "attackbreak": 100},
    2: {"hp": 37, "physicalattack": 10, "manaattack": 1, "hit": 100, "crit": 5,
        "crittimes": 150, "attackbreak": 98},
    3: {"hp": 54, "physicalattack": 12, "manaattack": 2, "physicaldefence": 1,
        "manadefence": 1, "hit": 100, "crit": 5, "crittimes": 150, "attackbreak": 96},
}
# Monsters re-balanced against the heroes' content: monster 10, stage 1's leader, faces the new
# player's starter alone.
TUNED_MONSTERS = {10: {"hp": 500, "physicalattack": 20}}
ENEMY_CAMPS = ["山贼", "水寇", "魔教", "叛军", "西域", "东瀛", "北漠", "南蛮", "暗影", "天魔"]


def tuned_stats(mid, level, boss):
    if mid not in TUNED_MONSTERS:
        return None
    return {**monster_stats(level, boss), **TUNED_MONSTERS[mid]}


def monster_rows():
    rows = []
    # The stage monsters: models cycle every ten ids, every tenth monster leads its group.
    for mid in range(1, 3001):
        level = CHAPTER_ONE_MONSTERS.get(mid, stage_monster_level(mid))
        model = 302 if mid <= 3 else MONSTER_MODELS[((mid - 1) // 10 + 1) % 22]
        kind = MODEL_INFO[MODEL_KIND[model]]
        boss = mid % 10 == 0
        tier = 0 if level < 30 else (1 if level < 80 else 2)
        name = kind[0][min(2, tier + 1)] if boss else kind[0][tier]
        scale = 0.52 if model == 302 else kind[3]
        order = "#0102" if boss and level >= 20 else "#0"
        rows.append(monster_row(mid, model, name, kind[1], level, boss, mid % 50 == 0, kind[2],
                                round(scale * (1.2 if boss else 1), 2), order,
                                stats=GIVEN_MONSTERS.get(mid) or tuned_stats(mid, level, boss),
                                anger=300 if boss and level >= 20 else None))
    # Hero-model enemies of the camp, elite and nightmare fights: 2CC0NN.
    for camp in range(1, 11):
        for n in range(1, 41):
            h = SCRIPTED[(n - 1 + camp * 3) % len(SCRIPTED)]
            name, rank, kind, reach, *_ = HEROES[h]
            order = hero_cycle(h)
            mid = 200000 + camp * 1000 + n
            level = CHAPTER_ONE_MONSTERS.get(mid, 30 + camp * 8)
            boss = n % 10 == 0
            rows.append(monster_row(mid, h, ENEMY_CAMPS[camp - 1] + "·" + name,
                                    "投靠%s的%s，身手不凡。" % (ENEMY_CAMPS[camp - 1], name), level,
                                    boss, False, reach, 0.55, order,
                                    power=1000 + 100 * min(rank, 5)))
    # Guards of the equipment copy (604NNN) and bosses of the team copies (701NNN).
    for base, count, title, first_level in ((604000, 50, "守关", 25), (701000, 24, "魔化", 30)):
        for n in range(1, count + 1):
            h = SCRIPTED[(n * 7) % len(SCRIPTED)]
            name, rank, kind, reach, *_ = HEROES[h]
            order = hero_cycle(h)
            level = min(120, first_level + (n - 1) * 2)
            rows.append(monster_row(base + n, h, title + "·" + name,
                                    "%s的%s，实力远胜寻常敌人。" % (title, name), level, True,
                                    base == 701000, reach, 0.6, order,
                                    power=1000 + 100 * min(rank, 5)))
    # The gold copy's treasure pigs and the spring-festival beast.
    for n in range(1, 11):
        level = 25 + n * 5
        stats = monster_stats(level, True)
        stats["hp"] *= 50
        rows.append(monster_row(1000000 + n, 304, "招财金猪", "浑身挂满金元宝的肥猪，打得越狠，掉的金币越多。",
                                level, True, True, 180, 0.7, "#0", stats=stats, anger=0))
    stats = monster_stats(60, True)
    stats["hp"] *= 80
    rows.append(monster_row(2016001, 318, "饕餮", "新春时节下山觅食的凶兽，贪吃无比，所过之处颗粒无存。", 60,
                            True, True, 200, 0.9, "#0102", stats=stats, anger=0))
    # The world boss, two lines of ten share these ten, and the guild bosses.
    world = ["深渊巨章", "怒海巨章", "赤潮巨章", "幽冥巨章", "雷霆巨章", "冰封巨章", "烈焰巨章",
             "暗影巨章", "混沌巨章", "灭世巨章"]
    guild = ["挑战魔神", "武林至尊", "北海霸主", "血海魔章", "天外邪神", "万古魔尊"]
    bosses = [(8001001 + i, 801, t, 30 + i * 10, 200,
               "从深海苏醒的巨章，触手遮天蔽日，所过之处片甲不留。") for i, t in enumerate(world)]
    bosses += [(9001001 + i, 10801, t, 40 + i * 15, 100,
                "盘踞公会领地的魔物，需要公会成员齐心协力才能击退。") for i, t in enumerate(guild)]
    for mid, model, title, level, hp_factor, description in bosses:
        stats = monster_stats(level, True)
        stats["hp"] *= hp_factor
        rows.append(monster_row(mid, model, title, description, level, True, True, 400, 1.0,
                                "#0123", stats=stats, power=1000, anger=0))
    # The opening battle a new player watches: five strong heroes on the player's side
    # (9999901-9999905) against the demon lord's guards and the demon lord (9999906-9999911).
    allies = [SCRIPTED[0], SCRIPTED[2], SCRIPTED[4], SCRIPTED[6], SCRIPTED[8]]
    for n, h in enumerate(allies, start=1):
        name, rank, kind, reach, *_ = HEROES[h]
        order = hero_cycle(h)
        rows.append(monster_row(9999900 + n, h, name, "传说中的大侠，出手便是雷霆万钧。", 80, True,
                                False, reach, 0.58, order, power=1000 + 100 * min(rank, 5)))
    foes = [(9999906, 801, "魔尊", True), (9999907, 304, "魔尊亲卫", False),
            (9999908, 318, "魔尊先锋", False), (9999909, 304, "魔尊左护法", True),
            (9999910, 318, "魔尊右护法", True), (9999911, 304, "魔尊死士", False)]
    for mid, model, name, boss in foes:
        rows.append(monster_row(mid, model, name, "妄图一统江湖的魔道中人。", 40, boss, boss, 200,
                                1.0 if model == 801 else 0.6, "#0", anger=0))
    return sorted(rows, key=lambda r: r[0][1])


def main():
    write_table("HeroFoundationList", foundation_rows())
    write_table("HeroSkillList", skill_rows())
    write_table("HeroExpList", exp_rows())
    write_table("HeroGrowupList", growth_rows())
    write_table("HeroStarupList", starup_rows())
    write_table("HeroAdvancedList", advanced_rows())
    write_table("HeroAdvancePlusList", advance_plus_rows())
    write_table("HeroSkins", skin_rows())
    write_table("Introduction", introduction_rows())
    write_table("MonsterList", monster_rows())


if __name__ == "__main__":
    main()
