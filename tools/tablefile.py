"""Writes a static table as res/staticdata/<name>.json: a list of row objects, one row per line.

Cells whose value is None are left out (an absent cell is an empty cell); a cell set to NULL is
written as a key without a value, for columns that are empty in every row. Whole floats are
written as whole numbers so the files stay lean; the readers take both alike.
"""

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


def write_table(name, rows):
    os.makedirs(ROOT, exist_ok=True)
    lines = []
    for row in rows:
        clean = {k: _cell(v) for k, v in row.items() if v is not None}
        lines.append(json.dumps(clean, ensure_ascii=False, separators=(",", ":")))
    with open(os.path.join(ROOT, name + ".json"), "w", encoding="utf-8") as out:
        out.write("[\n" + ",\n".join(lines) + "\n]\n")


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
