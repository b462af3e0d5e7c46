"""Writes static-table files: a JSON list of row objects, one row per line.

A row is a dict or a list of (column, value) pairs; the pair form may name a column twice,
as the designers' rows sometimes do (the loader keeps the later cell). A value of None is an
absent cell and is left out.
"""
import json
import os

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "staticdata")


def _cell(value):
    if isinstance(value, float) and value.is_integer():
        value = int(value)
    return json.dumps(value, ensure_ascii=False)


def row_text(row):
    pairs = row.items() if isinstance(row, dict) else row
    cells = [f"{json.dumps(k, ensure_ascii=False)}:{_cell(v)}" for k, v in pairs if v is not None]
    return "{" + ",".join(cells) + "}"


def write_table(name, rows):
    path = os.path.join(OUT_DIR, name + ".json")
    with open(path, "w", encoding="utf-8") as out:
        out.write("[\n")
        out.write(",\n".join(row_text(r) for r in rows))
        out.write("\n]\n")
    return path
