"""Writes a static table as res/staticdata/<name>.json: a list of row objects, one row per line.

Cells whose value is None are left out (an absent cell is an empty cell); a cell set to NULL is
written as a key without a value, for columns that are empty in every row. Whole floats are
written as whole numbers so the files stay lean; the readers take both alike.
"""

import functools
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "staticdata")


NULL = object()


def _cell(value):
    if value is NULL:
        return None
    if isinstance(value, float) and value.is_integer():
        return int(value)
    return value


def row_text(row, cell=_cell):
    """One row as a JSON object on one line. A row is a dict or a list of (column, value) pairs;
    the pair form may name a column twice, as the designers' rows sometimes do (the loader keeps
    the later cell). A value of None is an absent cell and is left out."""
    pairs = row.items() if isinstance(row, dict) else row
    return "{" + ",".join(json.dumps(k, ensure_ascii=False) + ":" +
                          json.dumps(cell(v), ensure_ascii=False, separators=(",", ":"))
                          for k, v in pairs if v is not None) + "}"


def write_table(name, rows, cell=_cell):
    os.makedirs(ROOT, exist_ok=True)
    path = os.path.join(ROOT, name + ".json")
    with open(path, "w", encoding="utf-8") as out:
        out.write("[\n" + ",\n".join(row_text(r, cell) for r in rows) + "\n]\n")
    return path


def row(columns, values):
    """A row from a column list and a value list of the same length."""
    assert len(columns) == len(values), (len(columns), len(values))
    return dict(zip(columns, values))


CN_DIGITS = "零一二三四五六七八九"


def chinese_number(n):
    """1..99 in Chinese numerals: 1 一, 10 十, 12 十二, 20 二十, 35 三十五."""
    if n < 10:
        return CN_DIGITS[n]
    tens, ones = divmod(n, 10)
    text = ("" if tens == 1 else CN_DIGITS[tens]) + "十"
    return text + (CN_DIGITS[ones] if ones else "")


def shipped(table):
    """The rows of a table file already in res/staticdata (another generator's output)."""
    with open(os.path.join(ROOT, table + ".json"), encoding="utf-8") as f:
        return json.load(f)


# Monsters that the first chapter's given waves (stages 1-3 to 1-5) name, with the level each
# fights at there: about the level a new player's starter reaches by then. Their rows are made
# for that chapter, so a generated wave that would pick one by level takes the next monster of
# its level instead.
CHAPTER_ONE_MONSTERS = {201025: 6, 805: 6, 806: 6, 1104: 7, 1105: 7, 1106: 7, 206: 7, 201040: 7}


def stage_monster_level(mid):
    """The level of stage monster `mid` (1 to 3000) as the monster table numbers them."""
    return mid if mid <= 10 else min(120, 10 + (mid - 10) // 27)


@functools.lru_cache(maxsize=None)
def _stage_monsters():
    """The monster table's stage monsters by level: followers and group leaders (`mark` 1). A
    first-chapter monster stands in the group of the level its id gives."""
    followers, leaders = {}, {}
    for m in shipped("MonsterList"):
        mid = m["monsterid"]
        if mid <= 3000:
            level = stage_monster_level(mid) if mid in CHAPTER_ONE_MONSTERS else m["level"]
            (leaders if m.get("mark") == 1 else followers).setdefault(level, []).append(mid)
    return followers, leaders


def monster_of(level, pick, leader=False):
    """A stage monster of `level` (the nearest level that has one), chosen by `pick`; for a
    first-chapter monster the next one of its group that is none."""
    pool = _stage_monsters()[1 if leader else 0]
    for lv in sorted(pool, key=lambda x: (abs(x - level), x)):
        ids = pool[lv]
        for step in range(len(ids)):
            mid = ids[(pick + step) % len(ids)]
            if mid not in CHAPTER_ONE_MONSTERS:
                return mid
    raise SystemExit("MonsterList has no stage monsters")
