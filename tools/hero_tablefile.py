"""Writes the hero, item and player tables as res/staticdata/<name>.json, one row per line.

A row is a list of (column, value) pairs, written in that order; a column may stand twice (the
hero rows carry `angerrecover` twice, as the designers wrote them). A value of None is left out
(an absent cell is an empty cell). Whole floats are written as whole numbers, other floats in
their shortest form after rounding away binary noise.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "staticdata")

QUALITY_COLOURS = ["白色", "绿色", "蓝色", "紫色", "橙色", "红色"]
HERO_TYPE_NAMES = {1: "力量型", 2: "智力型", 3: "敏捷型"}


def cell(value):
    if isinstance(value, float):
        value = round(value, 6)
        if value.is_integer():
            return int(value)
    return value


def dump_row(pairs):
    if isinstance(pairs, dict):
        pairs = list(pairs.items())
    parts = []
    for key, value in pairs:
        if value is None:
            continue
        parts.append(json.dumps(key, ensure_ascii=False) + ":" +
                     json.dumps(cell(value), ensure_ascii=False))
    return "{" + ",".join(parts) + "}"


def write_table(name, rows):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name + ".json"), "w", encoding="utf-8") as out:
        out.write("[\n" + ",\n".join(dump_row(r) for r in rows) + "\n]\n")
