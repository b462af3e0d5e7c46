"""Writes a static table file: a JSON list of row records, one row per line.

A row is a list of (column, value) pairs, so that a column may be written twice where the
designers wrote it twice; None leaves the cell out.
"""
import json
import os

STATIC_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "staticdata")


def _cell(value):
    if isinstance(value, float) and value.is_integer():
        value = int(value)
    return json.dumps(value, ensure_ascii=False)


def write_table(name, rows):
    lines = []
    for row in rows:
        cells = ",".join(
            json.dumps(col, ensure_ascii=False) + ":" + _cell(val)
            for col, val in row
            if val is not None
        )
        lines.append("{" + cells + "}")
    path = os.path.join(STATIC_DIR, name + ".json")
    with open(path, "w", encoding="utf-8") as out:
        if not lines:
            out.write("[]\n")
        else:
            out.write("[\n" + ",\n".join(lines) + "\n]\n")


def row(**cells):
    return list(cells.items())


CN_DIGITS = "零一二三四五六七八九"


def cn_number(n):
    """Chinese numeral for 1..99, as chapter and stage names write it."""
    if n < 10:
        return CN_DIGITS[n]
    tens, ones = divmod(n, 10)
    text = ("" if tens == 1 else CN_DIGITS[tens]) + "十"
    return text + (CN_DIGITS[ones] if ones else "")
