#!/usr/bin/env python3
"""Generates the shop, exchange, arena, ranking, camp, guild and escort tables.

Rows the designers fixed are literal data here; the rest follows each table's patterns.
Run from anywhere: python3 tools/gen_shop_tables.py
"""
from tablewriter import Registry, f2_pairs, write_table

TABLES = Registry()
table = TABLES

# Chip labels are "灵石." followed by the hero's name, as in the item catalogue.
CHIP_LABEL = {1015: "灵石.玄甲神龟", 1012: "灵石.九尾灵狐", 1017: "灵石.机关铁猪",
              1020: "灵石.冰原海象", 1039: "灵石.青鳞灵蛇", 1027: "灵石.幻影蝴蝶",
              1034: "灵石.裂石巨猿"}

# Equipment: slot and kind digits, then quality 2..6; "3" before is the piece, "1" a fragment.
EQUIP_KINDS = [f"{slot}{kind}" for slot in range(1, 7) for kind in range(1, 5)]


def equipment(prefix, kind, quality):
    return int(f"{prefix}{kind}00{quality}1")


# ---------------------------------------------------------------- fixed-price shops
@table("ArenaShop")
def arena_shop():
    rows = [(1015, 10, CHIP_LABEL[1015], 2, 6, 0, 0, 100), (1012, 10, CHIP_LABEL[1012], 2, 5, 0, 0, 80),
            (1017, 10, CHIP_LABEL[1017], 2, 1, 0, 0, 30), (2215, 5, "中级升星石", 1, 2, 100000, 0, 10),
            (2220, 5, "高级升星石", 1, 5, 300000, 0, 30), (5004, 1, "紫色装备箱", 1, 5, 0, 0, 30),
            (5010, 1, "紫色装备箱", 1, 5, 0, 0, 30), (5011, 1, "橙色武器箱", 1, 7, 0, 0, 180),
            (2251, 100, "突破石", 1, 1, 0, 120000, 12), (2251, 500, "突破石", 1, 3, 0, 500000, 50),
            (2002, 50, "金袋(大)", 10, 1, 0, 0, 5), (2902, 50, "完美勾玉", 10, 1, 0, 0, 5)]
    return [{"id": i, "itemid": item, "num": num, "itemname": name, "tab": 1, "dailynum": daily,
             "rank": rank, "goldprice": gold, "jadeprice": jade, "coinprice": coin, "ingotprice": 0}
            for i, (item, num, name, daily, rank, gold, jade, coin) in enumerate(rows, start=1)]


@table("WantedShop")
def wanted_shop():
    rows = []
    for item in (1008, 1013, 1024, 1030, 1017, 1029):
        rows += [(item, 5, 2, 120, 0), (item, 5, 5, 20, 3000)]
    rows += [(84001, 1, 1, 6000, 6000), (84001, 1, 5, 600, 36000), (84000, 1, 1, 1500, 1500),
             (84000, 1, 5, 300, 9000)]
    return [{"id": i, "itemid": item, "num": num, "dailynum": daily, "tab": 1, "coinprice": coin,
             "goldprice": 0, "jadeprice": 0, "ingotprice": ingot}
            for i, (item, num, daily, coin, ingot) in enumerate(rows, start=1)]


@table("XiuluoShop")
def xiuluo_shop():
    pieces = ["62", "63", "64"]
    rows = []
    for prefix, num, daily in (("1", 2, 5), ("3", 1, 1)):
        for quality, prices in ((4, (30, 1000) if prefix == "1" else (400, 50000)),
                                (5, (60, 2000) if prefix == "1" else (1500, 200000))):
            for kind in pieces:
                rows.append((equipment(prefix, kind, quality), num, daily) + prices)
    return [{"id": i, "itemid": item, "num": num, "dailynum": daily, "coinprice": coin,
             "ingotprice": ingot}
            for i, (item, num, daily, coin, ingot) in enumerate(rows, start=1)]


@table("YunBiaoShop")
def yun_biao_shop():
    rows = []
    for item in (1004, 1005, 1006, 1009, 1012, 1015, 1036, 1041):
        for num in (1, 10, 100):
            rows.append({"id": len(rows) + 1, "itemid": item, "num": num, "dailynum": 9999,
                         "coinprice": num, "ingotprice": 0})
    return rows


@table("itemsmeltexchange")
def item_smelt_exchange():
    rows = [(20, 82001, 5, 40, 100), (20, 82001, 20, 20, 1000), (30, 82002, 5, 200, 500),
            (30, 82002, 20, 20, 5000), (20, 2242, 20, 50, 0), (20, 2210, 2, 50, 0),
            (20, 2242, 200, 20, 2000), (20, 2210, 20, 20, 2000), (30, 2243, 20, 150, 0),
            (30, 2215, 2, 150, 0), (30, 2243, 200, 40, 3000), (30, 2215, 20, 40, 3000),
            (40, 2244, 20, 500, 0), (40, 2220, 2, 500, 0), (40, 2244, 200, 60, 6000),
            (40, 2220, 20, 60, 6000)]
    return [{"id": i, "tab": 1, "lv": lv, "itemid": item, "num": num, "dailynum": 10,
             "coinprice": coin, "ingotprice": ingot}
            for i, (lv, item, num, coin, ingot) in enumerate(rows, start=1)]


# ---------------------------------------------------------------- exchange shops
def exchange_row(i, name, kind, item, num, flag_col, flag, daily, cost1, cost2):
    row = [("id", i)]
    if name is not None:
        row.append(("itemname", name))
    row += [("resourcetype", kind), ("resourceid", item), ("num", num), (flag_col, flag),
            ("dailynum", daily)]
    for n, (ctype, cid, camount) in enumerate((cost1, cost2), start=1):
        row += [(f"type{n}", ctype), (f"id{n}", cid), (f"num{n}", camount)]
    return row


NONE = (0, 0, 0)


@table("CampShop")
def camp_shop():
    rows = [(1020, 10, 1, 30000, 3000), (1039, 10, 1, 30000, 3000), (1027, 10, 1, 30000, 3000),
            (1034, 10, 1, 30000, 3000), (2251, 20, 5, 5000, 1000), (9000, 2, 3, 50000, 6000)]
    names = {2251: "突破石", 9000: "进化石"}
    return [exchange_row(i, CHIP_LABEL.get(item, names.get(item)), 4, item, num, "exchangeneed", 1,
                         daily, (9, 0, honour), (3, 0, ingot))
            for i, (item, num, daily, honour, ingot) in enumerate(rows, start=1)]


@table("FactionShop")
def faction_shop():
    rows = [("进阶经验饮料", 2008, 100, 1, 5000, 0), ("进阶经验饮料", 2008, 100, 10, 1000, 500),
            ("突破石", 2251, 100, 1, 12000, 0), ("突破石", 2251, 100, 10, 500, 1200),
            ("突破石", 2251, 500, 1, 50000, 0), ("突破石", 2251, 500, 5, 500, 5000),
            ("中级升星石", 2215, 5, 1, 6000, 0), ("高级升星石", 2220, 5, 1, 25000, 0),
            ("3级吸血灵魄", 10803, 1, 2, 6000, 0), ("3级闪避灵魄", 10903, 1, 2, 6000, 0),
            ("3级命中灵魄", 11003, 1, 2, 6000, 0), ("3级生命灵魄", 10403, 1, 2, 6000, 0)]
    return [exchange_row(i, name, 4, item, num, "exchangeneed", 0, daily, (11, 0, contribution),
                         (3, 0, ingot) if ingot else NONE)
            for i, (name, item, num, daily, contribution, ingot) in enumerate(rows, start=1)]


@table("GodBeastExchange")
def god_beast_exchange():
    rows = [(4, 2050, 10, 2, (3, 0, 200), NONE), (4, 2050, 100, 5, (3, 0, 2000), NONE)]
    for kind, template in ((30, 1), (31, 13), (32, 25), (33, 37)):
        rows += [(kind, template, 1, 1, (10, 0, 20000), NONE),
                 (kind, template, 1, 1, (10, 0, 2000), (3, 0, 12000))]
    for item in (2020, 2022, 2021, 2023):
        rows.append((4, item, 200, 2, (10, 0, 600), (3, 0, 100)))
    rows += [(4, 2113, 1, 5, (10, 0, 200), NONE), (4, 2114, 1, 1, (10, 0, 2000), NONE),
             (4, 2113, 1, 20, (10, 0, 40), (3, 0, 100)), (4, 2114, 1, 20, (10, 0, 200), (3, 0, 1500))]
    return [exchange_row(i, None, kind, item, num, "exchange", 0, daily, c1, c2)
            for i, (kind, item, num, daily, c1, c2) in enumerate(rows, start=1)]


# ---------------------------------------------------------------- random-stock shops
@table("EquipShopA")
def equip_shop_a():
    bands = [(57001, 0, 39), (57002, 40, 50), (57002, 51, 200)]
    return [{"shoplevel": i, "refreshtime": 86400, "refreshconsume": 1000, "refreshincrement": 500,
             "higherlimit": 10000, "stuffnumber": pool, "unlocklvmin": lo, "unlocklvmax": hi}
            for i, (pool, lo, hi) in enumerate(bands, start=1)]


EQUIP_NAMES = {2: "绿色", 3: "蓝色", 4: "紫色", 5: "橙色", 6: "红色"}


@table("EquipShopB")
def equip_shop_b():
    share = 0.0307503075031
    rows = []

    def add(item, sell, label, price, pool, weight, probability, recommended=0, rare=0):
        rows.append({"id": len(rows) + 1, "itemid": item, "sellnum": sell, "itemfalsename": label,
                     "price": price, "stuffnumber": pool, "weight": weight,
                     "probability": probability, "recommended": recommended, "xiyou": rare})

    add(2251, 20, "突破石", "2#0#200000", 57001, 1000, share)
    add(2251, 50, "突破石", "2#0#500000", 57001, 200, share)
    add(2251, 100, "突破石", "2#0#1000000", 57001, 10, share)
    for n, item in enumerate((2271, 2272, 2273, 2274)):
        add(item, 100, ["初级真元", "中级真元", "高级真元", "特级真元"][n],
            f"3#0#{[1000, 2000, 5000, 10000][n]}", 57001, 0, share)
    # Pool 57001 (levels up to 39): green to purple fragments and pieces; pool 57002: purple to red.
    for pool, qualities, probability in ((57001, (2, 3, 4), share), (57002, (4, 5, 6), 0.0042016806723)):
        while sum(1 for r in rows if r["stuffnumber"] == pool) < 240:
            for quality in qualities:
                for kind in EQUIP_KINDS:
                    if sum(1 for r in rows if r["stuffnumber"] == pool) >= 240:
                        break
                    frag_count = 5 * (quality - 1)
                    gold = 20000 * (quality - 1) ** 2
                    label = f"{EQUIP_NAMES[quality]}装备碎片"
                    add(equipment("1", kind, quality), frag_count, label, f"2#0#{gold}", pool,
                        max(10, 600 - 120 * quality), probability)
                    if len(rows) % 3 == 0:
                        add(equipment("3", kind, quality), 1, f"{EQUIP_NAMES[quality]}装备",
                            f"3#0#{150 * quality * quality}", pool, max(1, 60 - 10 * quality),
                            probability, recommended=1 if quality >= 5 else 0,
                            rare=1 if quality == 6 else 0)
    return rows[:480]


@table("FlowerShop")
def flower_shop():
    rows = []

    def add(item, sell, label, price, weight, probability, recommended=0, vip=0):
        rows.append({"id": len(rows) + 1, "itemid": item, "sellnum": sell, "itemfalsename": label,
                     "price": price, "stuffnumber": 0, "weight": weight,
                     "probability": probability, "itemname": label, "recommended": recommended,
                     "xiyou": 0, "nomore": 0, "vip": vip})

    share = 0.0258064516129
    add(1027, 200, CHIP_LABEL[1027], 10000, 0, 1.0)
    for sell, price, weight, rec in ((10, 1, 1000, 0), (20, 2, 1000, 0), (50, 5, 5, 0),
                                     (100, 100, 1, 1), (200, 300, 1, 1), (500, 1000, 1, 1)):
        add(2251, sell, "突破石", price, weight, share, rec)
    goods = [(2008, 10, "中级经验药水", 2), (2008, 50, "中级经验药水", 10), (2009, 10, "高级经验药水", 5),
             (2010, 5, "特级经验药水", 10), (2004, 1, "烤肉", 3), (2004, 5, "烤肉", 15),
             (2210, 10, "进阶石", 5), (2215, 5, "精良进阶石", 20), (2220, 2, "史诗进阶石", 50),
             (2242, 20, "强化石·精", 4), (2243, 10, "强化石·极", 12), (2244, 5, "强化石·圣", 40),
             (2280, 10, "精炼石", 6), (2271, 20, "初级真元", 4), (2272, 10, "中级真元", 10),
             (2273, 5, "高级真元", 30), (2301, 5, "天晶石", 25), (2302, 10, "灵石碎片", 30),
             (2300, 50, "灵气袋", 8), (5003, 1, "蓝色武器宝箱", 60), (5004, 1, "紫色武器宝箱", 200),
             (5009, 1, "蓝色装备宝箱", 60), (5010, 1, "紫色装备宝箱", 200), (2113, 1, "银宝箱", 20),
             (2114, 1, "金宝箱", 80), (1020, 20, CHIP_LABEL[1020], 300), (1039, 20, CHIP_LABEL[1039], 300),
             (1034, 20, CHIP_LABEL[1034], 600), (1015, 20, CHIP_LABEL[1015], 600),
             (1017, 20, CHIP_LABEL[1017], 600), (1012, 10, CHIP_LABEL[1012], 1500, )]
    for n, (item, sell, label, price, *rest) in enumerate(goods):
        vip = 5 if price >= 600 else 0
        add(item, sell, label, price, max(1, 500 // price), share, 1 if price >= 300 else 0, vip)
    return rows


if __name__ == "__main__":
    import arena_camp_tables
    for name, build in {**TABLES, **arena_camp_tables.TABLES}.items():
        write_table(name, build())
    print(f"wrote {len(TABLES) + len(arena_camp_tables.TABLES)} tables")
