"""Writes the hero, item and player tables as res/staticdata/<name>.json, one row per line.

A row is a list of (column, value) pairs, written in that order; a column may stand twice (the
hero rows carry `angerrecover` twice, as the designers wrote them). A value of None is left out
(an absent cell is an empty cell). Whole floats are written as whole numbers, other floats in
their shortest form after rounding away binary noise.
"""

import tablefile

QUALITY_COLOURS = ["白色", "绿色", "蓝色", "紫色", "橙色", "红色"]
HERO_TYPE_NAMES = {1: "力量型", 2: "智力型", 3: "敏捷型"}


def cell(value):
    if isinstance(value, float):
        value = round(value, 6)
        if value.is_integer():
            return int(value)
    return value


def write_table(name, rows):
    return tablefile.write_table(name, rows, cell)
