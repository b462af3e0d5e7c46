"""Arena, ranking, camp, guild and escort tables (written by gen_shop_tables.py)."""
from tablewriter import Registry, f2_pairs

TABLES = Registry()
table = TABLES


# ---------------------------------------------------------------- arena and rankings
@table("ArenaAward")
def arena_award():
    rows = [(2, "2008,20#2251,15"), (5, "2008,25#2251,30"), (9, "2008,50#2251,50"),
            (15, "2008,100#2251,80")]
    return [{"id": i, "needwin": win, "description": f"今日连胜次数达到{win}次后可领取", "reward": reward}
            for i, (win, reward) in enumerate(rows, start=1)]


@table("ArenaMessage")
def arena_message():
    msgs = [
        (1, "手下败将，回去再练练吧，下次别让我等太久！", "胜利者可选择留给失败者的留言"),
        (1, "实力差距一目了然，想翻身还得多多努力才行。", "胜利者可选择留给失败者的留言"),
        (1, "这点本事也敢来挑战？我劝你还是先去升级吧。", "胜利者可选择留给失败者的留言"),
        (1, "承让承让，今日手感正好，改日再来切磋一番。", "胜利者可选择留给失败者的留言"),
        (1, "竞技场可不是游乐园，输了就要心服口服哦！", "胜利者可选择留给失败者的留言"),
        (2, "三战全胜，对手毫无还手之力，干得漂亮！", "玩家胜利，对手一场未胜"),
        (2, "虽然丢了一场，但最终还是笑到了最后，不错！", "玩家胜利，对手胜一场"),
        (2, "有惊无险的胜利，下次阵容还可以再调整一下。", "玩家胜利，对手胜一场"),
        (3, "一场未胜，差距不小，先去提升英雄的实力吧。", "玩家失败，玩家一场未胜"),
        (3, "只差一点就能赢了，调整阵容后再来挑战吧！", "玩家失败，玩家胜一场"),
        (3, "虽败犹荣，拿下一场说明你已接近对手的实力。", "玩家失败，玩家胜一场"),
    ]
    return [{"id": i, "challengeStatus": status, "msg": msg, "remark": remark}
            for i, (status, msg, remark) in enumerate(msgs, start=1)]


DIVISIONS = [("青铜组", 400, -1, 1000, 0, 5, 200, 50), ("白银组", 800, -1, 2000, 500, 10, 400, 40),
             ("黄金组", 1200, -1, 4000, 1000, 15, 600, 35), ("合金组", 1800, -1, 6000, 2000, 20, 800, 30),
             ("铂金组", 2400, -1, 10000, 5000, 30, 1000, 20), ("玄铁组", 3000, -1, 15000, 10000, 40, 2000, 10),
             ("振金组", 3600, 20, 20000, 20000, 50, 3000, 0)]


@table("ArenaRankList")
def arena_rank_list():
    rows = []
    for i, (name, need, limit, gold, ingot, medal, yuanbao, up) in enumerate(DIVISIONS, start=1):
        rows.append({"id": i, "rankname": name, "rankicon": i + 1, "rankfloat": 43 - 3 * i,
                     "needprestige": need, "failedprestige": need * 95 // 100,
                     "limitperson": limit, "extragold": gold, "extraemerald": gold,
                     "rewardingot": ingot, "jiangpai": medal, "yuanbao": yuanbao, "up": up})
    return rows


# Heroes by base star in the hero catalogue; robots of higher divisions field rarer heroes.
HEROES_BY_STAR = {
    1: [2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 18, 19, 20, 21, 22, 23, 25, 26, 28, 30, 32, 33, 35, 36,
        38, 39, 40, 41, 43, 44, 45, 46],
    2: [1, 3, 6, 15, 17, 24, 27, 29, 34, 37],
    3: [9, 12, 31, 42],
}
FIRST_TEAMS = [[22, 1, 8, 13], [21, 3, 17, 24, 25], [29, 30, 35, 37, 44], [1, 3, 8, 21, 22],
               [13, 17, 24, 25, 29], [30, 35, 37, 44, 22], [21, 25, 29, 37, 1]]
GUARD = ["青铜守卫", "白银守卫", "黄金守卫", "合金守卫", "铂金守卫", "玄铁守卫", "振金守卫"]


@table("ArenaRobot")
def arena_robot():
    rows = []
    for division in range(1, 8):
        pool = HEROES_BY_STAR[1] if division <= 2 else (
            HEROES_BY_STAR[1] + HEROES_BY_STAR[2] if division <= 5 else
            HEROES_BY_STAR[2] + HEROES_BY_STAR[3] + HEROES_BY_STAR[1][:6])
        for place in range(1, 51):
            n = len(rows)
            if n < 7:
                team = FIRST_TEAMS[n]
                cells = [f"{h}#1#1" for h in team]
                level = 10 if n == 0 else 20
                icon = 300 + 2 * n
            else:
                start = (place * 3 + division * 7) % len(pool)
                team = [pool[(start + k * 5) % len(pool)] for k in range(5)]
                grade = min(division, 5)
                cells = [f"{h}#{grade}#{division}" for h in team]
                level = min(100, 10 * division + place // 5 + 10)
                icon = 300 + (n % 13)
            row = [("id", 100000001 + n), ("name", GUARD[division - 1]), ("icon", icon), ("lv", level),
                   ("camp", 1 + n % 2), ("rank", division), ("rank2", place),
                   ("gold", 100000 * division), ("feicui", 100000 * division)]
            row += [(f"hero{k + 1}", cell) for k, cell in enumerate(cells)]
            rows.append(row)
    return rows


FIGHTER_NAMES = ["小狐狸", "大灰狼", "铁甲龟", "火焰鸟", "独角兽", "小老虎", "胖熊猫", "白头鹰", "黑豹子",
                 "金丝猴", "小刺猬", "海豚君"]
ADJECTIVES = ["勇敢的", "狡猾的", "沉默的", "暴躁的", "机灵的", "懒散的", "无敌的", "神秘的"]


@table("Arenafightinfo")
def arena_fight_info():
    def row(n, name, heroes):
        last = n % 100
        return ([("col1", 50000000 + n), ("col2", name), ("col3", 300 + last),
                 ("col4", 10 + 2 * ((n - 1) // 10)), ("col5", 1), ("col6", 1),
                 ("col7", 5 * (last - 1)), ("col8", 5000), ("col9", 5000), ("col10", 1)]
                + [(f"col{11 + k}", f"{h}#1#1") for k, h in enumerate(heroes)]
                + [(f"col{c}", 0) for c in range(14, 26)])

    def name(n):
        # The first opponents share one adjective; later ones vary it.
        adjective = ADJECTIVES[0] if n <= 5 else ADJECTIVES[n % len(ADJECTIVES)]
        return adjective + FIGHTER_NAMES[n % len(FIGHTER_NAMES)]

    rows = [row(1, name(1), [1, 32, 40])]
    rows += [row(n, name(n), [1, 25, 40]) for n in range(2, 6)]
    heroes = HEROES_BY_STAR[1] + HEROES_BY_STAR[2]
    for n in range(6, 89):
        rows.append(row(n, name(n), [heroes[(n + 3 * k) % len(heroes)] for k in range(3)]))
    return rows


@table("WinReward")
def win_reward():
    rows = [(3, [(207, 0, 5000), (4, 2271, 20), (4, 2272, 5)]),
            (5, [(207, 0, 10000), (4, 2271, 40), (4, 2272, 10)]),
            (7, [(207, 0, 20000), (4, 2271, 80), (4, 2272, 20), (4, 2273, 15)])]
    return [[("id", i), ("times", times)] + f2_pairs(rewards, "rewardtype", "rewardcanshu")
            for i, (times, rewards) in enumerate(rows, start=1)]


@table("XiuluoReward")
def xiuluo_reward():
    rows = [(1, 1, 5000, 2500), (1, 2, 4500, 1500), (1, 3, 4000, 1200), (1, 4, 3500, 1000),
            (1, 5, 3000, 800), (1, "6#10", 2500, 700), (1, "11#20", 2000, 600), (1, "21#50", 1000, 400),
            (2, 0, 0, 50), (3, 0, 0, 25), (4, 0, 0, 10), (5, 5000, 0, 250), (5, 10000, 0, 500),
            (5, 15000, 0, 750), (5, 20000, 0, 1000), (5, 30000, 0, 1250), (5, 50000, 0, 1500),
            (5, 100000, 0, 2500)]
    return [{"id": i, "rewardtype": kind, "rewardcanshu": param, "rewardyuanbao": ingot,
             "rewardxiuluoxue": blood}
            for i, (kind, param, ingot, blood) in enumerate(rows, start=1)]


@table("RankAllReward")
def rank_all_reward():
    first = ("1-10|4#2301#500,1-10|4#2302#500,1-10|4#2303#500,1-10|2#0#10,1-10|3#0#10,1-10|6#0#10,"
             "11-20|4#2301#400,11-20|4#2302#400,21-100|4#2301#300,101-200|4#2301#200")
    notes = ["类型1为跨服实力排行奖励，类型2为跨服积分排行奖励，四周为一个轮回",
             "奖励格式：名次区间|类型#ID#数量，多个奖励用逗号分隔，同一区间可配置多个奖励",
             "最后一个区间只填起始名次时，表示该名次及以后所有名次均可获得该奖励"]
    rows = [(1, 1, first)]
    for week, last in ((2, 200), (3, 201), (4, 202)):
        rows.append((1, week, f"1-2|4#2301#500,3-4|4#2301#200,5|4#2301#{last}"))
    for week, last in ((1, 200), (2, 201), (3, 202), (4, 203)):
        rows.append((2, week, f"1-2|4#2302#500,3-4|4#2302#200,5|4#2302#{last}"))
    return [{"type": kind, "weeks": 4, "week": week, "rewards": rewards,
             "说明": notes[i] if i < len(notes) else None}
            for i, (kind, week, rewards) in enumerate(rows)]


@table("rankreward")
def rank_reward():
    given = [("1#1", 50, 0, 50000, 30, 50), ("2#2", 40, 0, 37500, 20, 40), ("3#3", 35, 0, 30000, 15, 35),
             ("4#4", 30, 0, 25000, 12, 30), ("5#10", 20, 0, 20000, 10, 25),
             ("11#20", 0, 0, 15000, 8, 20), ("21#100", 0, 0, 10000, 5, 15)]
    rows = [(1, *g, 2251, 2020) for g in given]
    # Further rankings: 2 the level ranking, 3 the power ranking, 4 the asura ranking.
    ranges = ["1#1", "2#2", "3#3", "4#5", "6#10", "11#20", "21#50", "51#100", "101#200"]
    for kind, count, items in ((2, 9, (2008, 2251)), (3, 9, (2251, 2302)), (4, 8, (2301, 2251))):
        for n, order in enumerate(ranges[:count]):
            scale = count - n
            rows.append((kind, order, 10 * scale if n < 5 else 0, 10000 * scale, 5000 * scale,
                         4 * scale, 5 * scale, *items))
    out = []
    for i, (kind, order, ingot, gold, jade, num1, num2, item1, item2) in enumerate(rows, start=1):
        out.append({"id": i, "type": kind, "order": order, "rewardingot": ingot, "rewardgold": gold,
                    "rewardjade": jade, "reward1type": 4, "reward1id": item1, "reward1num": num1,
                    "reward2type": 4, "reward2id": item2, "reward2num": num2})
    return out


# ---------------------------------------------------------------- camp
@table("CampPoint")
def camp_point():
    rows = [("完成日常任务", "每个任务+25势力点", 25, 8), ("阵营战获得胜利", "每次+200势力点", 200, 7),
            ("竞技场挑战敌对阵营玩家", "每次+25势力点", 25, 3), ("通关普通副本", "每次+25势力点", 25, 1),
            ("进入神兽副本", "每次+25势力点", 25, 5), ("通关精英副本", "每次+50势力点", 50, 2),
            ("掠夺任意玩家", "每次+25势力点", 25, 3), ("参与排位赛挑战", "每次+25势力点", 25, 3)]
    return [{"id": i, "describe1": d1, "describe2": d2, "getPowerPoint": points, "gotoFunctionID": goto}
            for i, (d1, d2, points, goto) in enumerate(rows, start=1)]


@table("CampPointB")
def camp_point_b():
    rows = [(50000, 500), (100000, 1000), (200000, 2000), (300000, 4000), (500000, 7500)]
    return [{"id": i, "needPowerPoint": need, "rewardType": 9, "rewardAmount": amount}
            for i, (need, amount) in enumerate(rows, start=1)]


@table("CampReword")
def camp_reword():
    rows = [(1, "参与阵营战战斗，邮件发放", 1, 0, 3, 1000),
            (2, "所在阵营赢得阵营战，每日一次，邮件发放", 2, 0, 9, 1000),
            (3, "所在阵营赢得本周势力总值，邮件发放", 3, 0, 9, 10000),
            (5, "所在阵营赢得阵营战，每次胜利发放，邮件发放", 2, 0, 9, 15000)]
    for need, honour in ((5000, 2500), (10000, 5000), (20000, 7500), (50000, 10000), (100000, 15000),
                         (200000, 25000), (500000, 50000), (1000000, 75000), (2000000, 100000)):
        rows.append((4, f"本周阵营势力值达到{need}，每周重置，邮件发放", 4, need, 9, honour))
    rows.append((6, "阵营战中赢得一场战斗，立即发放", 6, 0, 9, 250))
    rows.append((7, "阵营战中输掉一场战斗，立即发放", 7, 0, 9, 75))
    for place, honour in enumerate((25000, 17500, 15000, 7500, 10000, 7500, 5000, 4000, 2500, 2000),
                                   start=1):
        rows.append((7 + place, f"阵营战杀敌排行第{place}名，阵营战结束后发放", 7 + place, 0, 9, honour))
    rows.append((18, "每派出一名英雄参与防守，阵营战结束后发放", 18, 0, 9, 1000))
    return [{"id": i, "rewardType": code, "remark": remark, "requireType": require,
             "parameter": parameter, "rewardItemType": kind, "isTools": 0, "rewardAmoun": amount}
            for i, (code, remark, require, parameter, kind, amount) in enumerate(rows, start=1)]


@table("CampWarCityList")
def camp_war_city_list():
    cities = [("前线哨塔", 0, 300, 1000, -1, "5#1#2#3#4", "20#5#5#10#10", "10#1#1#2#2", 50000,
               "207001#207031#207025#207035#207007"),
              ("守卫哨塔", 1, 300, 1500, 100, "5#6#1#2#8", "200#100#10#10#10", "20#5#2#2#2", 30000,
               "207001#207031#207025#207035#207007"),
              ("支援哨塔", 2, 300, 2000, 50, "5#6#1#9#7", "500#50#15#10#100", "50#5#2#1#20", 30000,
               "208001#208031#208025#208035#208007"),
              ("火力哨塔", 2, 300, 2000, 50, "5#6#2#10#7", "500#50#15#10#100", "50#5#2#1#20", 15000,
               "208001#208031#208025#208035#208007"),
              ("天玄城", "3#4", 500, 5000, 20, "5#6#9#10#7", "1000#20#20#20#300", "100#1#2#2#60", 8000,
               "210001#210031#209025#210035#210007")]
    rows = []
    for i, (name, before, point, honour, limit, effect, start, up, exp, team) in enumerate(cities, 1):
        picks = "#".join(str(7 * (i - 1) + k) for k in range(1, 8))
        rows.append({"id": i, "cityName": name, "previouseCity": before, "cityPoint": point,
                     "rewardType": 9, "rewardAmount": honour, "limit": limit, "cityeffect": effect,
                     "starteffect": start, "upadd": up, "maxlv": 20, "needexp": exp,
                     "pickreward": picks, "daili": team})
    return rows


@table("CampWarCityReward")
def camp_war_city_reward():
    amounts = {1: (10000, 10000, 5, 5, 5, 10, 10), 2: (15000, 15000, 10, 10, 5, 10, 15),
               3: (20000, 20000, 10, 15, 5, 15, 25), 4: (25000, 2500, 10, 15, 5, 15, 25),
               5: (30000, 30000, 5, 25, 10, 25, 50)}
    rows = []
    for city in range(1, 6):
        egg = 81802 if city == 5 else 81801
        kinds = [(2, 0), (6, 0), (4, egg), (4, 2008), (4, 2302), (4, 2242), (4, 2280)]
        for (kind, item), num in zip(kinds, amounts[city]):
            rows.append({"id": len(rows) + 1, "cityName": city, "pickreward": kind, "rewardID": item,
                         "rewardnum": num})
    return rows


@table("CampWorship")
def camp_worship():
    rows = [("领袖膜拜", 3, 1000, 500, 30, 500), ("战神膜拜", 2, 500000, 150, 15, 300),
            ("武圣膜拜", 2, 100000, 50, 5, 100)]
    return [{"id": i, "worshipType": name, "costType": cost_type, "costAmount": cost,
             "rewardType": 9, "rewardAmount": reward, "ownerRewardType": 9,
             "ownerRewardAmount": owner, "ownerMaxAmount": cap}
            for i, (name, cost_type, cost, reward, owner, cap) in enumerate(rows, start=1)]


@table("MiJing")
def mi_jing():
    rows = []
    kinds = {1: ("270#450", 1.0), 2: ("520#380", 1.5), 3: ("760#460", 2.0), 4: ("640#220", 3.0)}
    fixed = {1: (1000, 5, 1, 6000, 30, 6, 20, 100000), 2: (1500, 8, 2, 9000, 48, 12, 40, 200000),
             3: (2000, 12, 3, 12000, 72, 18, 90, 400000), 4: (2500, 16, 4, 15000, 94, 24, 180, 600000),
             5: (3000, 20, 5, 18000, 120, 30, 360, 800000), 6: (3500, 25, 6, 21000, 150, 36, 540, 1000000)}
    for kind, (pos, scale) in kinds.items():
        for level in range(1, 7):
            energy, tian, di, energy2, tian2, di2, time, money = fixed[level]
            if kind > 1:
                energy, tian, di = int(energy * scale), int(tian * scale), int(di * scale)
                energy2, tian2, di2 = 6 * energy, 6 * tian, 6 * di
                money = int(money * scale)
            rows.append({"id": len(rows) + 1, "typeA": kind, "level": level, "zhenqim": energy,
                         "tianzhongm": f"2292#{tian}", "dizhongm": f"2291#{di}", "zhenqid": energy2,
                         "tianzhongd": tian2, "dizhongd": di2, "costtime": time, "maxtime": 12,
                         "chuxian": 0, "reward": 0, "pos": pos, "needmoney": money,
                         "needjadeite": money})
    return rows


# ---------------------------------------------------------------- guild and escort
@table("FactionInfoList")
def faction_info_list():
    needs = [5000, 10000, 20000, 30000, 50000, 80000, 100000, 200000, 500000, 0]
    return [{"id": lv, "level": lv, "needexp": need, "unlockfunction": 0, "Tup1": 10 * lv,
             "Gup2": 2 * lv, "num": 50} for lv, need in enumerate(needs, start=1)]


@table("FactionRightList")
def faction_right_list():
    rows = [("帮主", 1, "111111111"), ("副帮主", 2, "111110100"), ("长老", 4, "111100100"),
            ("护法", 8, "001100000"), ("精英弟子", 0, "001100000"), ("弟子", 0, "001100000")]
    out = []
    for i, (name, limit, rights) in enumerate(rows, start=1):
        row = [("id", i), ("name", name), ("limit", limit)]
        row += [(f"right{n}", int(flag)) for n, flag in enumerate(rights, start=1)]
        out.append(row)
    return out


@table("FactionWarship")
def faction_warship():
    rows = [(1, 0, 0, 5, 200, 20, 0, 0), (2, 0, 500, 10, 600, 50, 0, 0), (3, 0, 3000, 50, 2000, 200, 0, 0),
            (4, 20, 0, 0, 20, 0, 5000, 5000), (4, 50, 0, 0, 40, 0, 10000, 10000),
            (4, 150, 0, 0, 80, 0, 20000, 20000), (4, 300, 0, 0, 150, 0, 50000, 50000)]
    return [{"id": i, "name": kind, "need": need, "cost": cost, "jibaidian": points, "gongxian": gx,
             "exp": exp, "gold": gold, "feicui": jade}
            for i, (kind, need, cost, points, gx, exp, gold, jade) in enumerate(rows, start=1)]


@table("GodofWarReward")
def godof_war_reward():
    rows = [("被帮主选为城主并击败3名对手", 1, 3, 3000, 200), ("被城主选为战将并击败1名对手", 2, 1, 1500, 100),
            ("被帮主选为城主并击败10名对手", 1, 10, 9000, 600), ("被城主选为战将并击败5名对手", 2, 3, 4500, 300)]
    return [{"id": i, "tips": tips, "typeA": role, "canshu": count, "yuanbao": ingot, "gongxian": gx}
            for i, (tips, role, count, ingot, gx) in enumerate(rows, start=1)]


@table("YunBiao")
def yun_biao():
    clients = ["江南布庄老板", "西域药材商", "北城米铺掌柜", "东海珠宝商", "镖局老镖头", "城南铁匠铺",
               "边关粮草官", "京城大户人家", "丝绸之路商队", "皇家御用商人", "神秘的黑衣人", "武林盟主府",
               "天下第一钱庄", "海外仙岛使者", "隐世高人弟子"]
    tips = [("路上小心，山贼最近很猖狂", "听说竞技场最近来了不少高手", "押镖成功，报酬少不了你的"),
            ("这批药材可是救命用的", "多去副本转转，英雄成长更快", "早去早回，我在城门口等你"),
            ("米价又涨了，这一趟可不能出错", "帮派里人多力量大，记得常去看看", "天色不早，快点出发吧"),
            ("这些珠宝价值连城，千万别弄丢", "英雄进阶之后实力会大增哦", "别看我，我只是个生意人"),
            ("老夫押镖三十年，从没失过手", "年轻人，多练练阵容搭配", "镖旗一插，山贼也要让三分")]
    heroes = "7#35#21#25#1#8#17#37#22"
    rows = []
    for n in range(15):
        grade = n // 5 + 1
        star = n % 5 + 1 if n >= 4 else 1
        if n < 4:
            conditions = (2, 100, 10, heroes)
            rewards = ["4#2008#10", "2#0#300000" if n % 2 == 0 else "6#0#300000", "4#2251#20",
                       "4#2251#40"]
            time, ingot = 30, 200
        else:
            conditions = (2 + 2 * grade + star, 100 * grade + 20 * star, 10 * grade + 2 * star,
                          "9#12#31#42" if grade == 3 else heroes)
            money = 300000 * grade + 50000 * star
            rewards = [f"4#2008#{10 * grade + 5 * star}",
                       f"2#0#{money}" if n % 2 == 0 else f"6#0#{money}",
                       f"4#2251#{20 * grade + 10 * star}", f"4#2251#{40 * grade + 20 * star}"]
            time, ingot = 30 * grade, 200 * grade
        row = [("id", n + 1), ("clent", clients[n]), ("_type", grade), ("type1", 1), ("star", star),
               ("needtime", time), ("needyuanbao", ingot), ("typeCan1", conditions[0]),
               ("type2", 2), ("typeCan2", conditions[1]), ("type3", 3), ("typeCan3", conditions[2]),
               ("type4", 4), ("typeCan4", conditions[3])]
        row += [(f"reward{k + 1}", r) for k, r in enumerate(rewards)]
        row += [(f"tip{k + 1}", t) for k, t in enumerate(tips[n % len(tips)])]
        rows.append(row)
    return rows
