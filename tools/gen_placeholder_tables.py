"""Writes res/placeholders/tables.json: a stand-in size for every image path the client composes
from table ids, so that each hero, item and stage boss shows a picture of its own name: the head
image of every hero (HeroFoundationList), the frame of every advance value a hero can reach
(HeroAdvancedList), the icon of every item (ItemInfoList), the head of every stage boss
(StageInfoList, EliteStageInfoList, EXStageInfoList), every player avatar (PlayerIconList) and
the picture of every privilege pack (TeGift).
Reads nothing but the shipped tables."""
import json
import os

from tablefile import shipped

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "placeholders",
                   "tables.json")

HERO_AVATAR = [96, 96]
# A plate across the head image (drawn above it), so the head stays in view.
HERO_FRAME = [96, 18]
ITEM_ICON = [80, 80]
BOSS_AVATAR = [84, 84]
PLAYER_AVATAR = [96, 96]

# The plate colours of the advance values, from the first value of each tier (as the client's
# getRankColor_number reads them).
FRAME_TIERS = [(0, "white"), (1, "green"), (3, "blue"), (6, "purple"), (10, "orange"),
               (15, "red")]


def frame_word(advance):
    word = FRAME_TIERS[0][1]
    for start, name in FRAME_TIERS:
        if advance >= start:
            word = name
    return word


def images():
    out = {}
    for hero in shipped("HeroFoundationList"):
        out["res/avatar/hero_%03d.png" % hero["heroid"]] = HERO_AVATAR
    advances = {1} | {row["rank"] for row in shipped("HeroAdvancedList")}
    words = {frame_word(a) for a in advances}
    for _, word in FRAME_TIERS:
        if word in words:
            out["res/quality/rank_%s.png" % word] = HERO_FRAME
    for item in shipped("ItemInfoList"):
        out["res/item/item_%d.png" % item["itemid"]] = ITEM_ICON
    for pack in shipped("TeGift"):
        out["res/item/item_%d.png" % pack["imgId"]] = ITEM_ICON
    bosses = set()
    for table in ("StageInfoList", "EliteStageInfoList", "EXStageInfoList"):
        bosses |= {row["bossid"] for row in shipped(table)
                   if isinstance(row.get("bossid"), int) and row["bossid"] > 0}
    for boss in sorted(bosses):
        out["res/avatar/avatar_gai_%d.png" % boss] = BOSS_AVATAR
    for icon in shipped("PlayerIconList"):
        out["res/avatar/player_%d.png" % icon["resource"]] = PLAYER_AVATAR
    return out


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    entries = images()
    with open(OUT, "w", encoding="utf-8") as f:
        f.write('{"images": {\n')
        f.write(",\n".join("  %s: [%d, %d]" % (json.dumps(path), w, h)
                           for path, (w, h) in entries.items()))
        f.write("\n}}\n")


if __name__ == "__main__":
    main()
