#!/usr/bin/env python3
"""Writes the battle's skeleton descriptors (docs/skeleton-format.md): one per scripted hero and
monster model under res/spine, and the shared battle effects under res/effect and res/tmpbattle.

Each unit is one row of UNITS: its id, its kind (which sets the default timing of every
animation) and the animations or frame events that its combat script adds. A hero script's
issue extends its row; nothing here is edited by hand in the output.

Usage: tools/gen_battle_skeletons.py [resource root, default res]
"""

import json
import os
import sys

# Default timing per kind: animation -> (duration, [(event, time), ...]).
PROFILES = {
    "melee": {
        "atk": (0.8, [("onAtkDone", 0.4)]),
        "atk0": (1.6, [("dazhao", 0.1), ("onAtk0Begin", 0.5), ("onAtk0Done", 1.0)]),
        "atk1": (1.0, [("onAtk1Done", 0.5)]),
        "atk2": (1.0, [("onAtk2Done", 0.5)]),
        "atk3": (1.2, [("onAtk3Done", 0.6)]),
    },
    "ranged": {
        "atk": (0.9, [("onAtkDone", 0.5)]),
        "atk0": (1.8, [("dazhao", 0.1), ("onAtk0Begin", 0.6), ("onAtk0Done", 1.1)]),
        "atk1": (1.1, [("onAtk1Done", 0.6)]),
        "atk2": (1.1, [("onAtk2Done", 0.6)]),
        "atk3": (1.3, [("onAtk3Done", 0.7)]),
    },
    "monster": {
        "atk": (0.8, [("onAtkDone", 0.4)]),
        "atk0": (1.5, [("onAtk0Begin", 0.5), ("onAtk0Done", 0.9)]),
        "atk1": (1.0, [("onAtk1Done", 0.5)]),
        "atk2": (1.0, [("onAtk2Done", 0.5)]),
        "atk3": (1.0, [("onAtk3Done", 0.5)]),
    },
}

# Every unit skeleton has these besides its attacks.
COMMON = {
    "idle": (1.0, []),
    "run": (0.6, []),
    "walk": (0.8, []),
    "atkd": (0.4, []),
    "vertigo": (0.8, []),
    "death": (0.8, []),
    "win": (1.2, []),
}

# The transformed set of a hero that transforms.
TRANSFORMED = {
    "yd_bian": (1.0, []),
    "yd_idle": (1.0, []),
    "yd_run": (0.6, []),
    "yd_atk0": (1.6, [("onAtk0Begin", 0.5), ("onAtk0Done", 1.0)]),
    "yd_atkd": (0.4, []),
    "yd_vertigo": (0.8, []),
    "yd_death": (0.8, []),
}

# Hero 32 and its copy 55: the super shoots, then marks; skill 2 shoots six volleys in one cast,
# one for each share of its hit split (the script numbers its volleys 1 to 6 and starts again).
HORSE = {
    "atk0": (1.6, [("dazhao", 0.1), ("onAtk0Begin", 0.2), ("onAtk0Done", 0.4), ("onAtk0_1Done", 1.0)]),
    "atk2": (1.4, [("onAtk2Done", round(0.2 + 0.18 * i, 2)) for i in range(6)]),
}

# Hero 46 and its copy 57: the super lays its effects before it hurts; skill 1 marks, then hurts.
GOAT = {
    "atk0": (1.8, [("onAtk0Begin", 0.2), ("dazhao", 0.3), ("onAtk0Done", 0.5), ("onAtk0_1Done", 1.0)]),
    "atk1": (1.1, [("onAtk1Done", 0.4), ("onAtk1_1Done", 0.8)]),
}

# Hero 27 and its copy 52: skill 2 marks, then hurts.
BUTTERFLY = {"atk2": (1.1, [("onAtk2Done", 0.4), ("onAtk2_1Done", 0.8)])}

# Hero 4 and its copy 53: the super's strikes come at "onAtk0_1".
PEACOCK = {"atk0": (1.8, [("dazhao", 0.1), ("onAtk0Begin", 0.3), ("onAtk0Done", 0.4), ("onAtk0_1", 0.6)])}

# (id, kind, extra animations {name: (duration, events)}).
# Heroes 34 and 50: the seize, knock, vanish, five hits and slam of the super; the throw after
# the hook.
APE = {
        "atk0": (3.0, [("dazhao", 0.1), ("onAtk0Begin", 0.3), ("onAtk01Done", 0.5),
                       ("chuxian", 0.7), ("xiaoshi", 0.9), ("onAtk0Done", 1.1),
                       ("onAtk0Done", 1.3), ("onAtk0Done", 1.5), ("onAtk0Done", 1.7),
                       ("onAtk0Done", 1.9), ("onAtk0Done2", 2.2)]),
        "atk1_1": (0.6, []),
    }

# Heroes 6 and 47: the super lifts at "up" and drops at "down" within the lift effect's 1.8 s;
# skill 1 leaps (looping "atk_2") and strikes twice in "atk_3"; skill 2 marks, then hurts.
TIGER = {
    "atk0": (2.2, [("dazhao", 0.1), ("onAtk0Begin", 0.3), ("up", 0.5), ("onAtk0Done", 0.8),
                   ("onAtk0Done", 1.1), ("onAtk0Done", 1.4), ("down", 1.7)]),
    "atk1": (1.0, [("onAtk1Done", 0.3)]),
    "atk_2": (0.4, []),
    "atk_3": (0.8, [("onAtk1Done2", 0.2), ("onAtk1Done3", 0.5)]),
    "atk2": (1.0, [("onAtk2Done2", 0.3), ("onAtk2Done", 0.5)]),
}

# Hero 22: out of reach from "xiaoshi" to "chuxian" while its copy surfaces ("atk0_1" of its
# own skeleton), then the hit that hurls the first target.
PANGOLIN = {
    "atk0": (2.2, [("dazhao", 0.1), ("onAtk0Begin", 0.2), ("xiaoshi", 0.4), ("onAtk0Done", 0.6),
                   ("chuxian", 1.4), ("onAtk0Done1", 1.6)]),
    "atk0_1": (1.2, []),
}

# Hero 1: seven pushing super hits. Heroes 9 and 48: two super hits and the knock-back hit, and
# the effects after skill 1's hurt. Hero 31: the toss and the slam after its super hit. Hero 28:
# the super's target effects before its three hits. Heroes 15 and 51: the shadows before the
# super's hurt.
PANDA = {
    "atk0": (1.8, [("dazhao", 0.1), ("onAtk0Begin", 0.3)] +
             [("onAtk0Done", 0.5 + 0.15 * i) for i in range(7)]),
}
SNOW_LEOPARD = {
    "atk0": (1.6, [("dazhao", 0.1), ("onAtk0Begin", 0.3), ("onAtk0Done", 0.6),
                   ("onAtk0Done", 0.8), ("onAtk0Done2", 1.1)]),
    "atk1": (1.0, [("onAtk1Done", 0.4), ("onAtk1Done2", 0.6)]),
}
# Hero 48, the saint copy of hero 9, is free again 0.4 s after the hurt of each of its skills, as
# after its normal attack's: the hero neither decides nor starts its super while an attack plays,
# so a skill that held it longer after its blow would put off the super that the blow's anger
# fills, and the run to the next wave, however early the blow came.
SNOW_LEOPARD_SAINT = dict(SNOW_LEOPARD, **{
    "atk1": (0.8, [("onAtk1Done", 0.4), ("onAtk1Done2", 0.6)]),
    "atk2": (0.9, [("onAtk2Done", 0.5)]),
    "atk3": (1.0, [("onAtk3Done", 0.6)]),
})
ELEPHANT = {
    "atk0": (2.8, [("dazhao", 0.1), ("onAtk0Begin", 0.3), ("onAtk0Done", 0.5),
                   ("onAtk0Done_1", 0.7), ("onAtk0Done2", 1.0)]),
}
TORTOISE = {
    "atk0": (1.6, [("dazhao", 0.1), ("onAtk0Begin", 0.5), ("onAtk0Done_1", 0.7),
                   ("onAtk0Done", 1.0)]),
}
WOLF = {
    "atk0": (1.8, [("dazhao", 0.1), ("onAtk0Begin", 0.3), ("onAtk0_1Done", 0.5),
                   ("onAtk0Done", 0.9), ("onAtk0Done", 1.1), ("onAtk0Done", 1.3)]),
}

UNITS = [
    (1, "melee", PANDA),
    (3, "melee", {
        "atk0": (2.2, [("dazhao", 0.1), ("onAtk0Begin", 0.2), ("onAtk0Done", 0.9),
                       ("onAtk0Done_1", 1.2), ("onAtk0Done_2", 1.6)]),
    }),
    (4, "ranged", PEACOCK),
    (5, "ranged", {
        "atk0": (1.8, [("dazhao", 0.1), ("onAtk0Begin", 0.6), ("onAtk0Done", 0.8),
                       ("onAtk0_3Done", 0.95), ("onAtk0Done", 1.1), ("onAtk0_3Done", 1.25),
                       ("onAtk0Done", 1.4)]),
        "atk1": (1.1, [("onAtk1Done", 0.5), ("onAtk1_2Done", 0.8)]),
    }),
    (6, "melee", TIGER),
    (7, "ranged", {"atk1": (1.1, [("onAtk1Done", 0.4), ("onAtk1_1Done", 0.8)])}),
    (8, "melee", {}),
    (9, "melee", SNOW_LEOPARD),
    # Hero 12's strike after its super strikes four times, one for each share of its hit split.
    (12, "ranged", {
        "atk0": (1.8, [("onAtk0Begin", 0.2), ("dazhao", 0.3), ("xiaoshi", 1.0)]),
        "atk0_1": (1.2, [("chuxian", 0.3)] + [("onAtk0Done", 0.6 + 0.15 * i) for i in range(4)]),
        "atk1": (1.1, [("onAtk1Done", 0.1 * (i + 1)) for i in range(9)]),
    }),
    (13, "melee", {}),
    (15, "melee", TORTOISE),
    (17, "ranged", {}),
    (20, "ranged", {
        "atk0": (1.8, [("dazhao", 0.1), ("onAtk0Begin", 0.6), ("onAtk0Done", 0.65),
                       ("atk0", 0.7), ("atk0", 1.05), ("atk0", 1.4)]),
        "atk1": (1.1, [("atk1", 0.3), ("onAtk1Done", 0.6)]),
        "atk2": (1.1, [("atk2", 0.3), ("onAtk2Done", 0.6), ("yinxiao", 0.6)]),
    }),
    (21, "ranged", {}),
    (22, "melee", PANGOLIN),
    (24, "melee", {
        "atk0": (1.6, [("dazhao", 0.1), ("onAtk0Begin", 0.5), ("onAtk0Done", 0.8),
                       ("onAtk0Done1", 1.0)]),
        "atk1": (1.6, [("onAtk1Done", 0.3)]),
        "atk2": (1.2, [("up", 0.1), ("onAtk2Done", 0.9), ("fei", 1.0)]),
    }),
    (25, "ranged", {}),
    (26, "ranged", {
        "atk0": (1.8, [("onAtk0Begin", 0.6), ("onAtk0Done", 1.1), ("onAtk0Done2", 1.3)]),
    }),
    (27, "ranged", BUTTERFLY),
    (28, "melee", WOLF),
    (29, "melee", {
        "atk0": (2.0, [("onAtk0Begin", 0.2), ("dazhao", 0.3), ("onAtk0Done", 0.6),
                       ("onAtk01Done", 1.0), ("onAtk0Done2", 1.4)]),
        "atk": (0.9, [("onAtkDone", 0.3), ("onAtkDone2", 0.6)]),
        "atk2": (2.0, [("onAtk2Done", 0.2), ("xiaoshi", 0.3)]
                 + [("onAtk2Done2", 0.5 + 0.2 * i) for i in range(5)] + [("chuxian", 1.6)]),
    }),
    (30, "melee", {"atk0": (1.6, [("dazhao", 0.1), ("onAtk0Begin", 0.2), ("onAtk0Done", 0.4),
                               ("onAtk0_1Done", 0.6), ("onAtk0Done_1", 1.0), ("onAtk0Done_2", 1.2)])}),
    (31, "melee", ELEPHANT),
    (32, "melee", HORSE),
    (34, "melee", APE),
    (35, "ranged", {"atk0": (1.8, [("dazhao", 0.1), ("onAtk0Begin", 0.5), ("onAtk0Done", 0.8),
                                                ("onAtk0_1Done", 1.1)])}),
    (36, "ranged", {
        "atk0": (1.8, [("dazhao", 0.1), ("onAtk0Begin", 0.6), ("onAtk0Done", 1.1),
                       ("onAtk0_1Done", 1.3)]),
    }),
    (37, "ranged", {
        "atk0": (1.8, [("dazhao", 0.1), ("onAtk0Begin", 0.3), ("onAtk0_1Done", 1.0)]),
        "atk0_2": (1.0, [("onAtk0Done", 0.4), ("onAtk0Done_1", 0.8)]),
        "atk0_3": (0.6, []),
    }),
    (39, "ranged", {
        "atk3": (1.3, [("onAtk3Done", 0.7), ("onAtk4Done", 0.9)]),
    }),
    (40, "melee", {"atk3": (1.2, [("onAtk3Done", 0.5), ("onAtk3Done1", 0.6)])}),
    (41, "melee", {
        "atk1": (1.0, [("onAtk1Done", 0.5), ("onAtk1Done2", 0.7)]),
        "atk2": (1.0, [("onAtk2Done", 0.5), ("onAtk2Done2", 0.7)]),
    }),
    (42, "ranged", {
        "atk0": (1.6, [("onAtk0Begin", 0.3), ("onAtk0Done", 0.9)]),
        "atk0_1": (1.2, [("onAtk0Done_1", 0.4), ("onAtk0Done_2", 0.8)]),
    }),
    (44, "melee", {"atk0_1": (0.6, [])}),
    (46, "ranged", GOAT),
    (47, "melee", TIGER),
    (48, "melee", SNOW_LEOPARD_SAINT),
    (49, "ranged", {
        "atk0": (1.8, [("onAtk0Begin", 0.2), ("dazhao", 0.3), ("xiaoshi", 1.0)]),
        "atk0_1": (1.2, [("chuxian", 0.3), ("onAtk0Done", 0.6)]),
        "atk1": (1.1, [("onAtk1Done", 0.1 * (i + 1)) for i in range(9)]),
    }),
    (50, "melee", APE),
    (51, "melee", TORTOISE),
    (52, "ranged", BUTTERFLY),
    (53, "ranged", PEACOCK),
    (54, "ranged", {
        "atk0": (1.8, [("dazhao", 0.1), ("onAtk0Begin", 0.6), ("onAtk0Done", 0.65),
                       ("atk0", 0.7), ("atk0", 1.05), ("atk0", 1.4)]),
        "atk1": (1.1, [("atk1", 0.3), ("onAtk1Done", 0.6)]),
        "atk2": (1.1, [("atk2", 0.3), ("onAtk2Done", 0.6), ("yinxiao", 0.6)]),
    }),
    (55, "melee", HORSE),
    (56, "ranged", {
        "atk3": (1.3, [("onAtk3Done", 0.7), ("onAtk4Done", 0.9)]),
    }),
    (57, "ranged", GOAT),
] + [(m, "monster", {}) for m in range(301, 323)] + [
    (801, "monster", {}),
    (10801, "monster", {}),
]

# Attack animations whose hurting event the hero's script has no entry for: the kind's default
# event ("onAtk2Done" in "atk2", "onAtk3Done" in "atk3") would do nothing, so the cast would hurt
# nobody. Each is raised under a name the script hurts with in any animation (with the playing
# animation's skill and targets); a saint copy's base hero gets the same, so that the two fight
# alike also where the base hero's cycle has no such step. Heroes 34 and 50 act on an event only
# in its own animation and have no work for "atk3": they have no skill 3 instead
# (tools/gen_hero_tables.py).
HURTS_AS = {uid: {"atk3": "onAtk2Done"} for uid in
            (3, 4, 6, 7, 15, 17, 20, 22, 26, 28, 32, 35, 36, 37, 42, 47, 51, 53, 54, 55)}
HURTS_AS.update({27: {"atk3": "onAtkDone"}, 52: {"atk3": "onAtkDone"}, 29: {"atk3": "onAtk1Done"}})
HURTS_AS.update({uid: {"atk2": "onAtk1Done", "atk3": "onAtk1Done"} for uid in (9, 12, 48, 49)})
# Skill 3 in the cycles that reach it now (tools/gen_hero_tables.py): the raccoon's burst over the
# screen, the rhino's and the hedgehog's plain hurt, the yak's, the penguin's, the rat's and the
# kangaroo's skill-1 strike.
HURTS_AS.update({uid: {"atk3": "onAtk2Done"} for uid in (5, 8, 44)})
HURTS_AS.update({uid: {"atk3": "onAtk1Done"} for uid in (13, 21, 30, 41)})

# Slots a unit has besides the common four: id -> [(slot, x, y), ...] on its body bone.
UNIT_SLOTS = {
    30: [("abc1", -30, 40), ("abc2", 0, 60), ("abc3", 30, 40)],
    20: [("huoyandian", -20, 30)],
    54: [("huoyandian", -20, 30)],
    13: [("gua", 0, 20), ("funiu_da", 0, 0, ["funiu_da"])],
    24: [("yidong", 40, 0)] + [(str(n), 0, 0, [str(n)]) for n in (7, 12, 14, 18, 20, 30, 32, 35, 37)],
}

# Slots a unit's animation moves: id -> {animation: {slot: [(time, x, y), ...]}}.
UNIT_SLOT_MOVES = {
    # Hero 24's wave: "yidong" sets off at "onAtk1Done" and runs about 1000 points ahead of the
    # hero (at its scale 0.5) before "atk1" ends.
    24: {"atk1": {"yidong": [(0, 40, 0), (0.3, 40, 0), (1.5, 2000, 0)]}},
}

# Ids whose heroes transform (none yet; a hero script adds its id).
TRANSFORMING = set()

# Shared effect skeletons: stem -> {animation: (duration, events)}.
EFFECTS = {
    "res/effect/jineng/jineng": {"animation": (0.53, [])},
    "res/effect/atk0_effect/daozhao": {"animation": (1.5, [])},
    "res/tmpbattle/effect/buff/bati": {"animation": (1.0, [])},
    "res/effect/004/atk1/004atk1": {"atk1": (1.0, [])},
    "res/effect/004/atk0_01/004atk01": {"atk0": (1.0, [])},
    "res/effect/004/atk0_02/004atk02": {"atk0": (1.0, [("onAtk0Done", 0.5)])},
    "res/effect/004/atk2_01/004atk21": {"qianjin": (0.2, []), "atk": (0.5, []), "houtui": (0.4, [])},
    "res/effect/004/atk2_02/004atk22": {"atk2": (1.4, [])},
    "res/effect/027/atk0/atk0_1": {"animation": (1.0, [])},
    "res/effect/040/atk2/atk2_xunhuan": {"animation": (1.0, [])},
    "res/effect/030/atk2/atk2_2": {"atk": (1.0, [])},
    "res/effect/028/atk2/atk2_2": {"animation": (1.0, [])},
    "res/effect/041/atk0/atk0_1": {"animation": (1.0, [])},
    "res/effect/003/atk1/atk1": {"atk1": (0.97, []), "atk2": (1.0, [])},
    "res/effect/031/atk1/atk1": {"atk1": (1.0, [])},
    "res/effect/040/atk0/atk0_bao": {"idle": (1.0, []), "atk": (0.6666, [])},
    "res/effect/044/atk/atk_beidong": {"chixu": (1.0, [])},
    "res/effect/039/atk3/atk3": {"atk3": (1.0, [])},
    "res/effect/020/atk22": {"01": (0.5, []), "02": (0.4333, [])},
    "res/effect/027/atk2/atk2_1": {"animation": (1.0, [])},
    "res/effect/024/atk3": {"atk3": (1.0, [])},
    "res/effect/024/atk0": {"atk0": (3.1, [])},
    "res/effect/024/atk0_1": {"atk0": (1.0, [])},
    "res/effect/039/atk0/atk0": {"atk_1": (1.0, []), "atk0": (0.4, [])},
    "res/effect/036/atk2/atk2_2": {"atk0_1": (1.0, [])},
    "res/effect/speed_up/up": {"animation3": (1.2, [])},
    "res/effect/speed_down/down": {"animation3": (1.1666, [])},
    "res/effect/fightOverTime/luo": {"animation": (1.5, [("duang", 0.8)])},
    "res/effect/dw/dw": {"animation": (2.0, [])},
    "res/effect/dw/sd2": {"animation": (2.0, [])},
    "res/effect/dw/dici": {"animation": (2.0, [])},
    "res/effect/bossBackEff/haidi": {"animation": (3.0, [])},
    "res/effect/select_hero/tz": {"1": (0.67, []), "2": (1.0, [])},
    "res/effect/007/atk1/atk1": {"atk1": (0.3333, [])},
    "res/effect/034/atk0": {"atk0": (3.0, [])},
    "res/effect/034/atk1": {"animation5": (0.5, [])},
    "res/effect/034/atk2": {"atk0": (2.0, [])},
    "res/effect/031/bian_atk0/1031_atk0": {
        "1031_atk0": (2.0, [("1031onAtk0Done", 0.6), ("1031onAtk0Done2", 1.2)])
    },
    "res/effect/031/bian_atk0/1031_atk0_1": {"1031_atk0_1": (0.4666, [])},
    "res/effect/009/atk": {"animation": (0.3333, [])},
    "res/effect/009/atk1": {"animation": (0.9333, [])},
    "res/effect/028/atk0/atk0": {"animation": (2.7, [])},
    "res/effect/028/atk1/atk1": {"animation": (2.0, [])},
    "res/effect/021/atk0/atk0": {"animation": (1.0, [])},
    "res/effect/021/atk2/atk2": {"animation": (1.0, [])},
    "res/effect/006/atk0": {"atk0_1": (1.8333, []), "atk0": (2.5, [])},
    "res/effect/006/atk": {"atk": (0.1666, [])},
    "res/effect/006/atk1": {"atk1": (0.4, []), "atk1_1": (0.4666, []), "atk1_2_2": (0.4666, [])},
    "res/effect/006/atk2": {"atk2": (1.8333, [])},
    "res/effect/022/atk1": {"atk1": (1.1, [])},
    "res/effect/022/tu": {"atk2": (0.5, [])},
    "res/effect/022/atk2": {"atk1": (0.4, [])},
    "res/effect/031/atk0/atk0": {"atk0_01": (2.0, [])},
    "res/effect/031/atk2_1/atk21": {"atk2": (2.0, [])},
    "res/effect/031/atk2_2/atk22": {"atk1": (2.0, [])},
    "res/effect/015/atk0": {"atk0": (3.0, [])},
    "res/effect/015/atk1": {"atk0": (0.6, [])},
    "res/effect/015/atk2": {"atk2": (1.3333, [])},
    "res/effect/015/atk21": {"atk2": (0.666, [])},
    "res/effect/017/atk0/atk0": {"atk0": (1.0, [])},
    "res/effect/017/shoulei/017": {"atk": (0.4, [])},
    "res/effect/017/atk1/017atk1": {"atk1": (1.5, [])},
    "res/effect/008/atk0/atk0": {"atk0": (2.5, [])},
    "res/effect/012/atk0": {"atk0": (1.0, [])},
    "res/effect/037/atk/atk": {"atk1": (0.4, [])},
    "res/effect/037/atk1/atk1": {"atk1": (1.0, []), "atk2": (1.0, [])},
    "res/effect/037/atk2/atk2": {"atk2": (1.0, [])},
    "res/effect/042/atk0": {"atk0_1": (1.0, [])},
    "res/effect/042/atk1": {"atk1": (1.0, [])},
    "res/effect/042/atk2": {"atk2": (2.0, [])},
    "res/effect/029/atk0/029atk0": {"atk0": (1.5, [])},
    "res/effect/029/atk0/029atk01": {"atk0": (1.5, [])},
    "res/effect/029/atk2/029atk2": {"atk2": (1.5, [])},
    "res/effect/003/atk0/atk0": {"atk0": (0.2, [])},
    "res/effect/003/atk2/atk2": {"atk2": (0.9666, [])},
    "res/effect/003/1003_atk0": {"atk0": (1.6333, [])},
    "res/effect/003/1003_atkd": {"atk0": (0.4333, [])},
    "res/effect/025/atk0/atk0": {"atk0": (2.0, [])},
    "res/effect/025/atk1/atk1": {"atk0": (2.0, [])},
    "res/effect/025/atk2/atk2": {"atk0": (2.0, [])},
    "res/effect/027/atk0/atk0": {"animation": (5.0, [])},
    "res/effect/027/atk1/atk1": {"animation": (1.0, [])},
    "res/effect/027/atk1/atk1_1": {"atk1": (4.0, [])},
    "res/effect/027/atk2/atk2": {"animation": (0.9666, [])},
    "res/effect/030/atk/atkzidan": {"atk": (0.5, [])},
    "res/effect/030/atk1/atk1": {"atk": (2.0, [])},
    "res/effect/030/atk0/atk0_1": {"atk": (2.0, [])},
    "res/effect/030/atk0/atk0_4": {"atk": (0.5, [])},
    "res/effect/030/atk0/atk0_5": {"atk0": (1.5, [])},
    "res/effect/030/atk2/atk2_1": {"atk": (2.0, [])},
    "res/effect/032/atk0/atk0": {"atk0": (2.0, [])},
    "res/effect/035/atkd/atkd": {"atkd": (2.0, [])},
    "res/effect/035/atk1/atk1": {"atk1": (2.0, [])},
    "res/effect/035/atk0/atk0": {"atk0": (2.0, [])},
    "res/effect/035/atk0_1/atk0_1": {"atk0": (1.0, [])},
    "res/effect/035/atk0_2/atk0_2": {"atk0": (3.0, [])},
    "res/effect/046/atk0/atk0": {"atk1": (4.0, [])},
    "res/effect/046/atk0/atk0_1": {"atk1": (3.0, [])},
    "res/effect/046/atk1/atk1": {"atk1": (0.9666, [])},
    "res/effect/032/atk0/atk0_1": {"atk0": (1.5, [])},
    "res/effect/032/atk1/032atk1": {"atk1": (0.6, [])},
    "res/effect/032/atk2/atk2": {"atk2": (3.0, [])},
    "res/effect/005/atk": {"atk1": (0.2666, [])},
    "res/effect/005/atk0": {"atk0": (2.3666, [])},
    "res/effect/005/atk1": {"atk1": (2.2, [])},
    "res/effect/005/atk_1": {"fei": (0.5, [])},
    "res/effect/005/atk2_1": {"atk1": (0.9, [])},
    "res/effect/005/atk2_2": {"atk1": (0.8, [])},
    "res/effect/020/atk0": {"01": (1.0, [("onAtk0Done", 0.3)]), "02": (1.0, [("onAtk0Done", 0.3)])},
    "res/effect/020/atk01": {"01": (1.0, []), "02": (1.0, [])},
    "res/effect/020/atk1": {"animation": (2.1666, [])},
    "res/effect/020/atk2": {"animation4": (2.2333, [])},
    "res/effect/044/atk1/atk1": {"atk1": (0.4, [])},
    "res/effect/044/atk1/atk1_1": {"atk1_1": (0.5, [])},
    "res/effect/026/atk": {"atk1": (0.2, [])},
    "res/effect/026/atk1": {"atk1": (0.5333, [])},
    "res/effect/026/atk2": {"atk1": (1.5333, [("onAtk1Done1", 0.5)])},
    "res/effect/036/atk/atk": {"atk0_1": (0.6333, [])},
    "res/effect/036/atk0/atk0": {"atk0": (2.6666, [])},
    "res/effect/036/atk0/atk0_1": {"atk0_1": (2.1333, [])},
    "res/effect/036/atk0/atk0_2": {"atk0_1": (2.2666, [])},
    "res/effect/036/atk2/atk2_1": {"atk0_1": (1.4666, [])},
    "res/effect/039/atk/atk": {"animation": (0.1666, [])},
    "res/effect/039/atk1/atk1": {"atk1": (1.9666, [("onAtk1Done", 0.6), ("onAtk1Done", 1.2)])},
    "res/effect/039/atk2/atk2": {
        "atk2": (3.2666, [("onAtk2Done", 0.5), ("onAtk2Done1", 0.8), ("onAtk2Done2", 1.1)]),
    },
    "res/effect/039/atk2/atk2_1": {"atk2": (0.5333, [])},
    "res/effect/039/atk4/atk4": {
        "atk4": (0.5, [("onAtk1Done", 0.25)]),
        "atk4_1": (0.4, [("onAtk1Done", 0.2)]),
    },
    "res/effect/041/atk0/atk0_2": {"animation": (2.0, [])},
    "res/effect/041/atk1/atk1": {"animation": (2.0, [])},
    "res/effect/041/atk2/atk2": {"animation": (2.0, [])},
    "res/effect/040/atk/atk": {"animation": (1.0, [])},
    "res/effect/040/atk1/atk1": {"animation": (1.0, [])},
    "res/effect/040/atk2/atk2_bao": {"animation": (1.0, [])},
    "res/effect/040/atk3/atk3_jia": {"animation": (0.8333, [])},
    "res/effect/040/atk3/atk3_jia2": {"animation": (0.8333, [])},
    "res/effect/040/atk0/atk0_di": {"animation": (0.4, [])},
}

# The heroes that show a super portrait (every scripted hero but 26 and 42).
PORTRAIT_IDS = [uid for uid, kind, _ in UNITS if kind != "monster" and uid not in (26, 42)]

# The super portrait and the skill name shown on its "mid" slot: one animation per hero,
# "dazhao" + its id, each within the portrait's 1.5 s.
EFFECTS["res/effect/dazhao/dazhao"] = {"dazhao%d" % uid: (1.5, []) for uid in PORTRAIT_IDS}
EFFECTS["res/effect/dazhao/dazhao-skillname"] = {"dazhao%d" % uid: (1.2, []) for uid in PORTRAIT_IDS}

# Slots an effect has besides "root": stem -> [(slot, x, y), ...].
EFFECT_SLOTS = {
    "res/effect/dazhao/dazhao": [("mid", 0, -40)],
    "res/effect/027/atk1/atk1_1": [("sbox", 0, 60)],
    "res/effect/039/atk2/atk2": [("a", -30, 40), ("b", 0, 60), ("c", 30, 40)],
}


# Slots an effect's animation moves: stem -> {animation: {slot: [(time, x, y), ...]}}. The sweeps
# need their moving slot to cross the field the way the effect faces within the effect's life:
# the gear's "feibiao" from the caster's feet (the gear is loaded at the caster's scale and drawn
# at its x scale, so it travels far in its own space), the charge's "box" from beyond one edge of
# the window to beyond the other (the charge stands at the window's centre).
EFFECT_SLOT_MOVES = {
    # Hero 27's wave: its "sbox" point sweeps 1200 points ahead in 4 s.
    "res/effect/027/atk1/atk1_1": {"atk1": {"sbox": [(0, 0, 60), (4.0, 1200, 60)]}},
    "res/effect/017/atk1/017atk1": {"atk1": {"feibiao": [(0, 0, 20), (1.2, 4000, 20)]}},
    "res/effect/008/atk0/atk0": {"atk0": {"box": [(0, -700, 0), (2.0, 700, 0)]}},
}
EFFECT_SLOTS["res/effect/017/atk1/017atk1"] = [("feibiao", 0, 20)]
EFFECT_SLOTS["res/effect/008/atk0/atk0"] = [("box", -700, 0)]


def animations(table, moves=None):
    out = {}
    for name, spec in table.items():
        duration, events = spec[0], spec[1]
        entry = {"duration": duration}
        if events:
            entry["events"] = [{"name": n, "time": t} for n, t in events]
        if moves and name in moves:
            entry["slots"] = {
                slot: [{"time": t, "x": x, "y": y} for t, x, y in keys]
                for slot, keys in moves[name].items()
            }
        out[name] = entry
    return out


def unit_slot(name, x, y, attachments=None):
    slot = {"name": name, "bone": "body", "x": x, "y": y}
    if attachments:
        slot["attachments"] = attachments
        slot["attachment"] = ""
    return slot


def unit_descriptor(uid, kind, extra):
    table = dict(COMMON)
    table.update(PROFILES[kind])
    if uid in TRANSFORMING:
        table.update(TRANSFORMED)
    table.update(extra)
    for name, event in HURTS_AS.get(uid, {}).items():
        duration, events = table[name]
        table[name] = (duration, [(event, t) for _, t in events])
    big = kind == "monster" and uid >= 801
    height = 260 if big else 150
    return {
        "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": height * 0.4}],
        "slots": [
            {"name": "root", "bone": "root"},
            {"name": "midPoint", "bone": "body"},
            {"name": "firePoint", "bone": "body", "x": 40, "y": 10},
            {"name": "hpBarPoint", "bone": "body", "y": height * 0.6 + 10},
        ] + [unit_slot(*s) for s in UNIT_SLOTS.get(uid, [])],
        "bounds": {"x": -45, "y": 0, "width": 90, "height": height},
        "animations": animations(table, UNIT_SLOT_MOVES.get(uid)),
    }


def effect_descriptor(stem, table):
    slots = [{"name": "root", "bone": "root"}]
    for name, x, y in EFFECT_SLOTS.get(stem, []):
        slots.append({"name": name, "bone": "root", "x": x, "y": y})
    return {
        "bones": [{"name": "root"}],
        "slots": slots,
        "bounds": {"x": -50, "y": -50, "width": 100, "height": 100},
        "animations": animations(table, EFFECT_SLOT_MOVES.get(stem)),
    }


def write(root, stem, descriptor):
    path = os.path.join(root, os.path.relpath(stem, "res"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".json", "w", encoding="utf-8") as f:
        json.dump(descriptor, f, indent=1, sort_keys=False)
        f.write("\n")
    with open(path + ".atlas", "w", encoding="utf-8") as f:
        f.write("")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "res"
    for uid, kind, extra in UNITS:
        write(root, "res/spine/%03d" % uid, unit_descriptor(uid, kind, extra))
    for stem, table in EFFECTS.items():
        write(root, stem, effect_descriptor(stem, table))
    print("%d unit skeletons, %d effects" % (len(UNITS), len(EFFECTS)))


if __name__ == "__main__":
    main()
