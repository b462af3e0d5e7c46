"""Luck games, gift codes, sign-in and login rewards, online rewards, the activity schedule,
the ranking race and the task tables (written by gen_economy_tables.py)."""
from tablewriter import Registry, f2_pairs, f8_members

TABLES = Registry()
table = TABLES


# ---------------------------------------------------------------- luck games
@table("GongXiFaCai")
def gong_xi_fa_cai():
    prizes = [
        ("新年快乐", 2000, 0, 4, "2008#20", "20个中级经验药水"),
        ("万事如意", 100, 0, 3, "0#100", "100钻石"),
        ("年年有余", 1000, 0, 2, "0#100000", "100000金币"),
        ("吉星高照", 1000, 0, 6, "0#100000", "100000勾玉"),
        ("洪福齐天", 1000, 0, 2, "0#200000", "200000金币"),
        ("恭喜发财", 500, 0, 6, "0#200000", "200000勾玉"),
        ("财气冲天", 50, 4, 3, "0#200", "200钻石"),
        ("战无不胜", 20, 5, 4, "5004#1", "1个紫色装备箱"),
        ("天赐神符", 10, 9, 4, "5005#1", "1个橙色装备箱"),
        ("身体力行", 1000, 0, 4, "2004#1", "1个烤肉"),
        ("旗开得胜", 500, 0, 4, "5003#1", "1个蓝色装备箱"),
        ("马到成功", 1000, 0, 4, "2251#20", "20个突破石"),
        ("平步青云", 500, 0, 4, "2251#50", "50个突破石"),
        ("龙腾虎跃", 100, 4, 4, "2251#100", "100个突破石"),
        ("五福临门", 200, 0, 6, "0#500000", "500000勾玉"),
        ("财运亨通", 200, 0, 2, "0#500000", "500000金币"),
        ("喜气盈门", 1000, 0, 4, "2008#20", "20个中级经验药水"),
        ("鸿运通天", 100, 0, 4, "2010#10", "10个高级经验药水"),
        ("心想事成", 500, 0, 4, "81703#5", "5个紫色英雄碎片箱"),
    ]
    return [{"id": i, "gailv": weight, "vip": vip, "rewardtype1": kind, "rewardcanshu1": param,
             "miaoshu": f"{blessing}：获得{words}"}
            for i, (blessing, weight, vip, kind, param, words) in enumerate(prizes, start=1)]


BANDS = ["0#4", "5#8", "9#12", "13#17"]


@table("LuckTurnTable")
def luck_turn_table():
    # (group, type, id, count, rare, weights per band)
    rows = [(8, 4, chip, 5, 1, (1000, 1000, 1000, 1000))
            for chip in (1046, 1032, 1004, 1009, 1012, 1034)]
    pools = {
        1: [(2, 0, 20000), (2, 0, 30000), (2, 0, 50000), (6, 0, 20000), (6, 0, 30000),
            (6, 0, 50000), (4, 2008, 5), (4, 2008, 10), (4, 2003, 2), (4, 2003, 5), (4, 2004, 1)],
        2: [(4, 2251, 10), (4, 2251, 20), (4, 2251, 30), (4, 2008, 15), (4, 2008, 20),
            (4, 2009, 5), (4, 2004, 2), (2, 0, 80000), (6, 0, 80000), (4, 2300, 20), (4, 2300, 30)],
        3: [(4, 2251, 50), (4, 2009, 10), (4, 2210, 20), (4, 2215, 10), (4, 2300, 50),
            (2, 0, 100000), (6, 0, 100000), (4, 2004, 3), (4, 2003, 10), (4, 2242, 10),
            (4, 2243, 10)],
        4: [(4, 2251, 80), (4, 2009, 20), (4, 2010, 5), (4, 2220, 5), (4, 2301, 2), (4, 2302, 2),
            (3, 0, 50), (2, 0, 150000), (6, 0, 150000), (4, 2244, 5), (4, 5003, 1)],
        5: [(4, 2251, 100), (4, 2010, 10), (4, 2301, 5), (4, 2302, 5), (3, 0, 100),
            (2, 0, 200000), (6, 0, 200000), (4, 5003, 2), (4, 2220, 10), (4, 2225, 5),
            (4, 2245, 5)],
        6: [(4, 2251, 150), (4, 2301, 10), (4, 2302, 10), (3, 0, 200), (4, 5004, 1),
            (2, 0, 300000), (6, 0, 300000), (4, 2010, 15), (4, 9000, 1), (4, 2244, 10),
            (4, 2225, 10)],
        7: [(4, 2251, 200), (4, 2301, 20), (4, 2302, 20), (3, 0, 300), (4, 5004, 2),
            (4, 5010, 1), (2, 0, 500000), (6, 0, 500000), (4, 9000, 2), (4, 5005, 1),
            (4, 2245, 10)],
    }
    for group in range(1, 8):
        for n, (kind, item, count) in enumerate(pools[group]):
            rare = 1 if (group == 7 and item in (5005, 9000)) else 0
            low = 1000 - 60 * n
            rows.append((group, kind, item, count, rare, (low, low + 20, low + 40, low + 60)))
    rows.append((8, 4, 1046, 10, 1, (200, 400, 600, 800)))
    out = []
    for i, (group, kind, item, count, rare, weights) in enumerate(rows, start=1):
        row = [("id", i), ("itemtype", kind), ("itemid", f"{item}#{count}"), ("itemname", i),
               ("itemgroup", group), ("rare", rare)]
        for band in range(4):
            row += [(f"vipgroup{band + 1}", BANDS[band]), (f"rate{band + 1}", weights[band])]
        out.append(row)
    return out


@table("LuckTurnTableLv")
def luck_turn_table_lv():
    return [{"bandid": b, "vipband": band, "bandlv": b}
            for b, band in enumerate(["1#4", "5#8", "9#12", "13#16"], start=1)]


@table("Mywish")
def my_wish():
    day1 = [(2, 0, 30000), (6, 0, 30000), (3, 0, 500), (4, 2251, 30), (4, 2004, 1),
            (4, 2009, 10), (4, 2301, 1), (4, 2300, 12), (4, 2271, 10), (4, 2302, 2)]
    days = {1: day1, 2: day1[:8] + [(4, 2008, 20), (4, 2003, 5)]}
    for d in range(3, 8):
        step = d - 2
        days[d] = [(2, 0, 30000 + 10000 * step), (6, 0, 30000 + 10000 * step),
                   (3, 0, 500 + 100 * step), (4, 2251, 30 + 10 * step), (4, 2004, 1 + step // 2),
                   (4, 2009, 10 + 5 * step), (4, 2301, 1 + step // 2), (4, 2300, 12 + 4 * step),
                   (4, 2271, 10 + 5 * step), (4, 2302, 2 + step)]
    rows = []
    for d in range(1, 8):
        for kind, item, num in days[d]:
            rows.append({"id": len(rows) + 1, "typeA": kind, "itemID": item, "itemnum": num,
                         "appearday": d})
    return rows


@table("ZhuanPan")
def zhuan_pan():
    wheels = [
        ("紫色英雄灵石箱", 1, 4, [(84000, 1), (1013, 10), (1001, 10), (1013, 10), (1008, 10),
                            (1028, 10), (1005, 10), (1003, 10)]),
        ("1000钻石", 4, 3, [(0, n) for n in (1000, 158, 98, 58, 288, 188, 88, 388)]),
        ("紫色武器箱", 6, 4, [(5004, 1), (3110021, 1), (3120021, 1), (3130031, 1), (3210031, 1),
                          (3310031, 1), (3610021, 1), (3510021, 1)]),
        ("紫色装备箱", 7, 4, [(5010, 1), (3120021, 1), (3210021, 1), (3340031, 1), (3210031, 1),
                          (3310031, 1), (3610021, 1), (3410031, 1)]),
        ("500000金币", 2, 2, [(0, n) for n in (500000, 10000, 15000, 20000, 30000, 50000,
                                              100000, 200000)]),
        ("500000勾玉", 3, 6, [(0, n) for n in (500000, 10000, 15000, 20000, 30000, 50000,
                                              100000, 200000)]),
        ("500突破石", 8, 4, [(2251, n) for n in (500, 50, 80, 100, 120, 200, 200, 180)]),
        ("高级资源宝箱", 5, 4, [(2442, 1), (2008, 10), (2003, 2), (2009, 5), (2010, 1), (2008, 15),
                           (2008, 20), (2008, 20)]),
    ]
    rows = []
    for i, (tips, times, kind, prizes) in enumerate(wheels, start=1):
        row = [("id", i), ("tips", tips), ("times", times)]
        # The designers wrote the eighth prize under the seventh prize's column names again.
        for n, (item, num) in enumerate(prizes, start=1):
            suffix = "" if n == 1 else str(min(n, 7))
            row += [(f"rewardtype{suffix}", kind), (f"rewardID{suffix}", item),
                    (f"rewardnum{suffix}", num)]
        rows.append(row)
    return rows


@table("CutFeicui")
def cut_feicui():
    rows = []
    for rid, kind, name, words, sold_type in [
            (1, 101, "翡翠原石", "极为稀有的翡翠原石，切开后可获得大量勾玉", 6),
            (2, 102, "金矿原石", "蕴藏金脉的矿石，切开后可获得大量金币", 2)]:
        row = [("id", rid), ("typeA", kind), ("tips1", name), ("tips2", words),
               ("tips3", "切石常有失手，一旦切中必有重赏"), ("need", 1000),
               ("soldtype", sold_type), ("sold", 100000)]
        for n, chance in enumerate([1, 2, 2, 5, 90], start=1):
            row += [(f"suc{n}", chance), (f"sold{n}", 100000)]
        rows.append(row)
    return rows


@table("nianshoureward")
def nian_shou_reward():
    return [{"id": i, "type1": 4, "num1": f"2251#{n}"}
            for i, n in enumerate([1000, 800, 500], start=1)]


@table("Destiny")
def destiny():
    given = [(50, 10000, 10000, 0, 0), (100, 20000, 20000, 0, 0), (200, 30000, 30000, 10, 0),
             (300, 50000, 50000, 20, 100), (500, 100000, 100000, 30, 150)]
    rows = []

    def add(type_a, level, need, exp, gold, jade, books, stones):
        members = [(1, 0, exp), (2, 0, gold), (6, 0, jade),
                   (4, 2008, books) if books else (0, 0, 0),
                   (10, 0, stones) if stones else (0, 0, 0)]
        rows.append([("id", len(rows) + 1), ("typeA", type_a), ("level", level), ("need", need)]
                    + f8_members(members, "rewardtype%", "id%", "num%"))

    for need, (exp, gold, jade, books, stones) in enumerate(given):
        add(1, 0, need, exp, gold, jade, books, stones)
    # Later ladders: three more dice kinds by player level band, then a second run of kind 1.
    for level in range(1, 4):
        for need in range(0, 11):
            if len(rows) >= 38:
                break
            scale = level + 1
            add(1 + level // 3, level, need, 50 * scale * (need + 1), 10000 * scale * (need + 1),
                10000 * scale * (need + 1), 10 * need if need >= 2 else 0,
                50 * need if need >= 3 else 0)
    return rows[:38]


# ---------------------------------------------------------------- gift codes
@table("GiftInfoList")
def gift_info_list():
    p1 = "3#0#500,4#2008#10,4#2003#5"
    p2 = "3#0#1000,4#2243#10,4#2219#20"
    p3 = "3#0#500,4#1111#1,4#1201#5,4#2004#2"
    batches = [
        (1, "奥瓦新手礼包", "500钻石+10个中级经验药水+5个初级技能书", 0, 50000, p1, "2018-8-1", "2019-8-31"),
        (2, "奥瓦特权礼包", "1000钻石+10个强化石+20个洗炼石", 0, 50000, p2, "2018-8-1", "2019-8-31"),
        (3, "公测预约礼包", "500钻石、1个英雄招募令、5个英雄灵石、2个烤肉", 0, 50000, p3, "2019-1-1",
         "2019-12-31"),
        (4, "补偿礼包", "1个补偿宝箱", 1, 100, "4#2431#1", "2018-8-1", "2019-12-31"),
        (5, "充值返利", "返还活动期间充值的全部钻石", 3, 1, "5#100#1", "2019-1-1", "2019-12-31"),
        (6, "充值返利", "500钻石+50个初级技能书+50000金币", 4, 1, "3#0#500,4#2003#50,2#0#50000",
         "2019-1-1", "2019-12-31"),
        (7, "公测预约礼包", "500钻石、1个英雄招募令、5个英雄灵石、2个烤肉", 0, 50000, p3, "2019-1-1",
         "2019-12-31"),
        (8, "新手礼包", "50钻石+初级装备材料各5个", 0, 50000,
         "3#0#50,4#2011#5,4#2015#5,4#2007#5,4#2003#5", "2019-1-1", "2019-12-31"),
        (9, "初出茅庐礼包", "100钻石+中级装备材料各5个", 0, 50000,
         "3#0#100,4#2012#5,4#2016#5,4#2008#5,4#2003#5", "2019-1-1", "2019-12-31"),
        (10, "小有名气礼包", "100钻石+银宝箱+进阶丹+铜钥匙", 0, 50000,
         "3#0#100,4#2113#1,4#2055#1,4#2200#1", "2019-1-1", "2019-12-31"),
        (11, "声名远扬礼包", "200钻石+10个精炼石+10个灵玉+5个强化石·精", 0, 50000,
         "3#0#200,4#2280#10,4#2350#10,4#2242#5", "2019-1-1", "2019-12-31"),
        (12, "独步天下礼包", "200钻石+补偿宝箱+VIP体验卡+5个宝石袋", 0, 50000,
         "3#0#200,4#2431#1,4#2601#1,4#2805#5", "2019-1-1", "2019-12-31"),
        (13, "玩家群礼包", "50钻石+5个技能书+5个精华+100个英雄经验", 2, 1,
         "3#0#50,4#2013#5,4#2217#5,4#1100000#100", "2019-1-1", "2019-12-31"),
        (14, "玩家群反馈码礼包", "500钻石+100个装备经验", 1, 100, "3#0#500,4#1200000#100", "2019-1-1",
         "2019-12-31"),
        (15, "春节礼包", "188钻石+10个烤肉+500个灵石结晶+1个春节福袋", 0, 31000,
         "3#0#188,4#2004#10,4#2000#500,4#2609#1", "2019-1-1", "2019-3-31"),
        (16, "春节帮派礼包", "288钻石+20个烤肉+500个灵石精华+1个春节宝箱", 0, 11000,
         "3#0#288,4#2004#20,4#2001#500,4#2610#1", "2019-1-1", "2019-3-31"),
        (17, "春节VIP礼包", "888钻石+1个春节至尊宝箱+5个VIP体验卡", 0, 1100,
         "3#0#888,4#2611#1,4#2601#5", "2019-1-1", "2019-3-31"),
        (18, "寒假礼包", "100钻石+10个烤肉+500个灵石结晶+1个蓝色武器箱", 0, 31000,
         "3#0#100,4#2004#10,4#2000#500,4#5008#1", "2019-1-1", "2019-3-31"),
        (19, "寒假帮派礼包", "200钻石+20个烤肉+500个灵石结晶+1个蓝色装备箱", 0, 11000,
         "3#0#200,4#2004#20,4#2000#500,4#5009#1", "2019-1-1", "2019-3-31"),
        (20, "寒假VIP礼包", "500钻石+5个紫色武器箱+1个紫色装备箱", 0, 11000,
         "3#0#500,4#5004#5,4#5010#1", "2019-1-1", "2019-3-31"),
        (21, "情人节礼包", "520钻石+5个玫瑰+5个巧克力", 0, 31000, "3#0#520,4#2014#5,4#2018#5,",
         "2019-1-1", "2019-4-31"),
        (22, "情人节帮派礼包", "521钻石+5个玫瑰+5个巧克力", 0, 11000, "3#0#521,4#2014#5,4#2018#5,",
         "2019-1-1", "2019-4-31"),
        (101, "奥瓦群新手礼包", "500钻石+10个中级经验药水+5个初级技能书", 2, 1, p1, "2018-8-1",
         "2019-8-31"),
        (102, "奥瓦群特权礼包", "1000钻石+10个强化石+20个洗炼石", 2, 1, p2, "2018-8-1", "2019-8-31"),
    ]
    return [[("gifttype", gid), ("giftinfo", name), ("unique", unique), ("count", count),
             ("gift", gift), ("giftinfo", contents), ("start", start), ("end", end)]
            for gid, name, contents, unique, count, gift, start, end in batches]


# ---------------------------------------------------------------- sign-in and login
@table("SignIn")
def sign_in():
    cycle = ["4,2003,25", "2,0,500000", "6,0,500000", "4,2251,750", "4,2301,60", "3,0,1000",
             "4,2302,50"]
    daily = "#".join(cycle[(d - 1) % 7] for d in range(1, 32))
    return [[("rewordtpye", 1)] + [(f"{m}yue", daily) for m in range(1, 13)],
            [("rewordtpye", 2)] + [(f"{m}yue", "3,0,5000") for m in range(1, 13)]]


@table("signinB")
def signin_b():
    day = {1: (3, 0, 1000), 2: (3, 0, 2000), 3: (4, 5002, 5), 4: (3, 0, 3000), 7: (4, 5005, 5),
           14: (4, 5005, 5)}
    rows = []
    for d in range(1, 15):
        kind, item, num = day.get(d, (3, 0, 4000))
        rows.append({"id": d, "rewardday": d, "rewardclass": 1, "reward1type": kind,
                     "reward1id": item, "reward1count": num})
    for i, (days, num) in enumerate([(3, 6000), (7, 10000), (14, 20000)], start=15):
        rows.append({"id": i, "rewardday": days, "rewardclass": 2, "reward1type": 3,
                     "reward1id": 0, "reward1count": num})
    return rows


@table("loginreword")
def login_reword():
    rows = [[(4, 1028, 200), (2, 0, 10000), (6, 0, 10000), (4, 2008, 10)],
            [(4, 1028, 40), (6, 0, 15000), (4, 210021, 1), (4, 2008, 15)],
            [(4, 1028, 60), (2, 0, 20000), (6, 0, 20000), (4, 2008, 20)],
            [(4, 1028, 80), (6, 0, 25000), (4, 410021, 1), (4, 2008, 30)],
            [(4, 1028, 100), (2, 0, 30000), (6, 0, 30000), (4, 2008, 40)],
            [(4, 1028, 150), (6, 0, 50000), (4, 130031, 1), (4, 2008, 50)]]
    return [[("id", i), ("needlogin", i + 1)]
            + f8_members(r, "reword%type", "reword%id", "reword%num")
            for i, r in enumerate(rows, start=1)]


@table("loginrewordB")
def login_reword_b():
    days = [(15, 2003, 10), (30, 2003, 20), (35, 2003, 30), (40, 2003, 40), (45, 2004, 50)]
    return [[("id", d), ("days", d), ("level", level)]
            + f8_members([(4, item, num), (0, 0, 0), (0, 0, 0), (0, 0, 0)],
                         "reword%type", "reword%id", "reword%num")
            for d, (level, item, num) in enumerate(days, start=1)]


@table("levelreaword")
def level_reaword():
    rows = [(20, 500, 2008, 1000, 250000), (30, 1000, 1036, 200, 500000),
            (40, 1500, 1036, 80, 1000000), (50, 2000, 1036, 120, 1500000),
            (60, 2500, 1036, 200, 2000000), (70, 3000, 1036, 400, 2500000),
            (80, 4000, 2008, 3500, 3000000), (90, 6000, 2008, 4000, 3500000),
            (100, 8000, 2008, 4500, 4000000), (110, 10000, 2008, 5000, 5000000)]
    out = []
    for level, ingot, item, count, money in rows:
        out.append([("level", level), ("tips", f"{level}级等级奖励")]
                   + f8_members([(3, 0, ingot), (4, item, count), (2, 0, money), (6, 0, money)],
                                "type%", "id%", "num%"))
    return out


# ---------------------------------------------------------------- online rewards, schedule, race
@table("TimeReward")
def time_reward():
    flips = [(10000, 81901, 300), (20000, 81801, 300), (30000, 81901, 300), (40000, 81801, 300),
             (50000, 81802, 500)]
    rows = []
    for i, (money, box, ingot) in enumerate(flips, start=1):
        rows.append([("id", i), ("typeA", 1), ("typeB", 1), ("needTime", 5), ("needTimes", 0)]
                    + f8_members([(4, 2008, 10), (2, 0, money), (6, 0, money), (4, box, 1),
                                  (3, 0, ingot)], "reward%", "reward%id", "reward%num"))
    empty = [(0, 0, 0)] * 4
    for i, (times, ingot) in enumerate([(4, 300), (8, 500), (12, 1000)], start=6):
        rows.append([("id", i), ("typeA", 2), ("typeB", 2), ("needTime", 0), ("needTimes", times)]
                    + f8_members([(3, 0, ingot)] + empty, "reward%", "reward%id", "reward%num"))
    rows.append([("id", 9), ("typeA", 3), ("typeB", 2), ("needTime", 30), ("needTimes", 0)]
                + f8_members([(3, 0, 1000)] + empty, "reward%", "reward%id", "reward%num"))
    return rows


@table("HuoDongOpen")
def huo_dong_open():
    week = ("2020-06-09 00:00:00", "2020-06-15 23:59:59")
    runs = [(3, "钻石转盘", 3, 7) + week, (2, "大富翁", 3, 7) + week, (3, "七日狂欢", 2, 7) + week,
            (4, "单笔充值", 3, 7) + week, (5, "许愿池", 3, 7) + week, (6, "幸运转盘", 3, 7) + week,
            (10, "累计充值", 3, 7) + week,
            (11, "限时英雄", 3, 3, "2020-06-09 00:00:00", "2020-06-11 23:59:59"),
            (21, "等级冲榜", 3, 2, "2020-06-09 00:00:00", "2020-06-10 23:59:59"),
            (22, "橙色及以上英雄进阶冲榜", 3, 2, "2020-06-11 00:00:00", "2020-06-12 23:59:59"),
            (23, "橙色及以上英雄战力冲榜", 3, 3, "2020-06-13 00:00:00", "2020-06-15 23:59:59")]
    rows = []
    for n, (aid, name, last_type, days, start, end) in enumerate(runs):
        rows.append({"id": aid, "name": name,
                     "tips": "同一活动两次开启之间至少间隔两天" if n == 0 else None,
                     "serverID": "10001", "team": 1, "typeA": 1, "lasttype": last_type,
                     "lastdays": days, "starttime": start, "endtime": end})
    return rows


@table("LVpaihang")
def lv_paihang():
    races = {
        1: [[(2116, 5), (2251, 1000), (2300, 300)], [(2116, 2), (2251, 700), (2300, 200)],
            [(2116, 1), (2251, 500), (2300, 120)], [(2115, 3), (2251, 300), (2300, 80)],
            [(2113, 5), (2251, 100), (2300, 50)]],
        2: [[(1054, 300), (2009, 200), (2300, 300)], [(1020, 200), (2009, 100), (2300, 200)],
            [(1020, 200), (2009, 60), (2300, 120)], [(1020, 120), (2008, 100), (2300, 80)],
            [(1020, 80), (2008, 60), (2300, 50)]],
        3: [[(5012, 3), (5006, 5), (2300, 300)], [(5006, 2), (5011, 3), (2300, 200)],
            [(5011, 2), (5005, 2), (2300, 120)], [(5005, 2), (5010, 2), (2300, 80)],
            [(5010, 2), None, (2300, 50)]],
    }
    places = [("1-1", "第1名可获得奖励", 200000), ("2-2", "第2名可获得奖励", 150000),
              ("3-3", "第3名可获得奖励", 100000), ("4-10", "第4-10名可获得奖励", 80000),
              ("11", "剩余玩家可获得奖励", 10000)]
    rows = []
    for sign in (1, 2, 3):
        for (lv, caption, ingot), goods in zip(places, races[sign]):
            row = [("id", len(rows) + 1), ("signtype", sign), ("miaoshu", caption), ("Lv", lv),
                   ("rewardtype1", 3), ("canshu1", f"0#{ingot}")]
            for n, good in enumerate(goods, start=2):
                if good:
                    row += [(f"rewardtype{n}", 4), (f"canshu{n}", f"{good[0]}#{good[1]}")]
            # Member 5 is written twice by the designers, the second time empty: it loads
            # as absent, so it is left out.
            rows.append(row)
    return rows


# ---------------------------------------------------------------- tasks
DAY_WORDS = ["第一天", "第二天", "第三天", "第四天", "第五天", "第六天", "第七天"]


def bare_pairs(rewards):
    """F2 with bare amounts: items as "id#count", other types the amount as a number."""
    pairs = []
    for n, (kind, item, num) in enumerate(rewards, start=1):
        pairs += [(f"reward{n}type", kind),
                  (f"reward{n}param", f"{item}#{num}" if kind == 4 else num)]
    return pairs


@table("SevenDayTask")
def seven_day_task():
    rows = []

    def add(day, tab, name, text, go, need, param, rewards):
        rows.append([("id", len(rows) + 1), ("taskname", name), ("description", text),
                     ("info", DAY_WORDS[day - 1]), ("day", day), ("tagpart", tab),
                     ("gotype", go), ("goparam", 0), ("needtype", need), ("taskparam", param)]
                    + bare_pairs(rewards))

    add(1, 1, "福利", "活动期间累计登录1天", 0, 1, 1, [(3, 0, 1000), (4, 2251, 100), (4, 2008, 100)])
    add(1, 1, "福利", "活动期间累计充值6000钻石", 42, 2, 6000,
        [(3, 0, 6000), (4, 2251, 500), (2, 0, 500000), (6, 0, 500000)])
    add(1, 1, "福利", "活动期间切玉石10次", 60, 29, 10, [(3, 0, 1000)])
    add(1, 1, "福利", "活动期间招募英雄10次", 61, 30, 10, [(4, 2251, 50)])
    add(1, 1, "福利", "活动期间抽取宝物10次", 61, 31, 10, [(4, 2251, 50)])
    # Tabs 2 to 4 of each day, and tab 1 of the later days: (label, needtype, go, targets, text).
    tabs = {
        2: [("等级冲刺", 3, 0, [10, 15, 20, 25, 30, 35], "主角等级达到{}级"),
            ("英雄收集", 4, 61, [3, 5, 8, 10, 12, 15], "拥有{}名英雄"),
            ("副本挑战", 5, 0, [5, 10, 15, 20, 25, 30], "通关{}个普通关卡"),
            ("精英挑战", 6, 0, [3, 6, 9, 12, 15, 18], "通关{}个精英关卡"),
            ("竞技排名", 7, 0, [3000, 2000, 1500, 1000, 500, 200], "竞技场排名达到{}名"),
            ("战力提升", 8, 0, [5000, 10000, 20000, 30000, 40000, 50000], "总战力达到{}"),
            ("装备强化", 9, 0, [10, 20, 30, 40, 50, 60], "装备强化总等级达到{}")],
        3: [("英雄进阶", 10, 0, [1, 2, 3, 4, 5, 6], "拥有{}名进阶+1的英雄"),
            ("英雄升星", 11, 0, [1, 2, 3, 4, 5, 6], "拥有{}名三星英雄"),
            ("技能升级", 12, 0, [10, 20, 30, 40, 50, 60], "技能总等级达到{}"),
            ("悬赏猎人", 13, 0, [3, 6, 9, 12, 15, 18], "完成{}次悬赏任务"),
            ("押镖达人", 14, 0, [1, 2, 3, 5, 8, 10], "完成{}次押镖"),
            ("修罗试炼", 15, 0, [1, 3, 5, 8, 10, 12], "通过修罗场第{}层"),
            ("神兽试炼", 16, 0, [1, 2, 3, 4, 5, 6], "完成{}次神兽试炼")],
        4: [("半价抢购", 17, 42, [1, 2, 3, 4, 5], "活动期间累计消费{}000钻石"),
            ("限时兑换", 18, 0, [1, 2, 3, 4, 5], "活动期间兑换金币{}次"),
            ("限时兑换", 19, 0, [1, 2, 3, 4, 5], "活动期间兑换勾玉{}次"),
            ("半价抢购", 17, 42, [2, 4, 6, 8, 10], "活动期间累计消费{}000钻石"),
            ("限时兑换", 20, 0, [5, 10, 15, 20, 25], "活动期间购买体力{}次"),
            ("半价抢购", 17, 42, [3, 6, 9, 12, 15], "活动期间累计消费{}000钻石"),
            ("限时兑换", 21, 0, [2, 4, 6, 8, 10], "活动期间熔炼装备{}次")],
    }
    welfare = [(1, 0, "活动期间累计登录{}天"), (2, 42, "活动期间累计充值{}钻石"),
               (29, 60, "活动期间切玉石{}次"), (30, 61, "活动期间招募英雄{}次"),
               (31, 61, "活动期间抽取宝物{}次")]
    for day in range(1, 8):
        if day > 1:
            for need, go, text in welfare:
                target = {1: day, 2: 6000 * day, 29: 10 * day, 30: 10 * day, 31: 10 * day}[need]
                rewards = [(3, 0, 500 * day), (4, 2251, 50 * day)]
                if need == 2:
                    rewards += [(2, 0, 500000), (6, 0, 500000)]
                add(day, 1, "福利", text.format(target), go, need, target, rewards)
        for tab in (2, 3, 4):
            name, need, go, targets, text = tabs[tab][day - 1]
            count = len(targets) + (2 if (day == 7 and tab == 4) else 0)
            for n in range(count):
                target = targets[min(n, len(targets) - 1)] * (1 if n < len(targets) else n)
                rewards = [(3, 0, 100 * (n + 1)), (4, 2008, 20 * (n + 1))]
                if n % 2:
                    rewards.append((4, 2302, 5 * (n + 1)))
                add(day, tab, name, text.format(target), go, need, target, rewards)
    return rows


@table("TaskInfoList")
def task_info_list():
    rows = []

    def add(title, text, go, goparam, need, param, ingot, icon):
        n = len(rows) + 1
        rows.append([("taskid", n), ("taskname", f"目标{n}：{title}"), ("description", text),
                     ("type", 1), ("supertaskphase", 1), ("conditiontype", 1),
                     ("conditionparam", 1), ("dailyreset", 0), ("gotype", go),
                     ("goparam", goparam), ("needtype", need), ("taskparam", param),
                     ("reward1type", 3), ("reward1param", ingot), ("icon", icon)])

    add("初露锋芒", "主角等级达到30级", 1, 255, 2, "30", 200, 25)
    add("群英荟萃", "集齐三名指定英雄", 18, 0, 44, "12#49#3", 200, 21)
    add("小有所成", "拥有5名进阶+1的英雄", 31, 0, 3, "2#5", 300, 27)
    add("踏平四章", "通关冒险第四章全部关卡", 1, 23, 1, "35#1", 300, 32)
    # Goals in rotation: level, stage, advance ranks and hero counts, rising as they go.
    titles = ["步步高升", "勇闯关卡", "精益求精", "兵强马壮"]
    n = 0
    while len(rows) < 318:
        step = n // 4 + 1
        kind = n % 4
        if kind == 0:
            level = 30 + 2 * step
            add(titles[0], f"主角等级达到{level}级", 1, 255, 2, str(level), 200 + 20 * step, 25)
        elif kind == 1:
            stage = 35 + 5 * step
            add(titles[1], f"通关第{stage}关", 1, 23 + step, 1, f"{stage}#1", 200 + 20 * step, 32)
        elif kind == 2:
            rank = 2 + step // 20
            count = 5 + step % 20
            add(titles[2], f"拥有{count}名进阶+{rank - 1}的英雄", 31, 0, 3, f"{rank}#{count}",
                300 + 20 * step, 27)
        else:
            heroes = 5 + step
            add(titles[3], f"拥有{heroes}名英雄", 18, 0, 4, str(heroes), 300 + 20 * step, 21)
        n += 1
    return rows


@table("DayAction")
def day_action():
    rows = []

    def add(text, actype, target, rewards):
        rows.append([("id", len(rows) + 1), ("describe", text), ("actype", actype), ("typeA", 9),
                     ("canshu", target)] + f2_pairs(rewards))

    login = [(3, 0, 50, 4, 1130031, 25), (3, 0, 288, 4, 2401, 1), (3, 0, 150, 4, 1130031, 25),
             (3, 0, 180, 4, 2251, 50), (3, 0, 200, 4, 2402, 1), (4, 2010, 88, 4, 2302, 20),
             (3, 0, 500, 4, 5005, 1)]
    for day, (k1, i1, n1, k2, i2, n2) in enumerate(login, start=1):
        add(f"活动期间累计登录{day}天", 18, day, [(k1, i1, n1), (k2, i2, n2)])
    rebates = [(12, "活动期间累计充值{}钻石", [6000, 30000, 100000, 200000, 500000, 1000000,
                                            2000000, 3000000], (4, 2251), (4, 2302)),
               (13, "活动期间累计消费{}钻石", [1000, 5000, 10000, 20000, 50000, 100000, 200000,
                                            300000], (4, 2008), (4, 2004)),
               (14, "活动期间累计切玉石{}次", [5, 10, 20, 30, 50, 80, 100, 150], (6, 0),
                (4, 2251)),
               (15, "活动期间累计招募英雄{}次", [10, 20, 50, 80, 100, 150, 200, 300], (4, 2302),
                (4, 1049)),
               (16, "活动期间累计抽取宝物{}次", [10, 20, 50, 80, 100, 150, 200, 300], (4, 2301),
                (4, 5004)),
               (17, "活动期间累计神兽升级{}次", [5, 10, 20, 30, 50, 80, 100, 150, 200, 300],
                (2, 0), (4, 2251))]
    for actype, text, targets, first, second in rebates:
        for n, target in enumerate(targets, start=1):
            amount1 = 50000 * n if first[0] in (2, 6) else 20 * n
            add(text.format(target), actype, target,
                [(first[0], first[1], amount1), (second[0], second[1], 5 * n)])
    return rows
