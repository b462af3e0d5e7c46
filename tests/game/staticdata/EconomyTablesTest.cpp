// Checks over the shipped economy tables: shapes, the rows the designers fixed, the rules the
// readers rely on, a decode of every reward cell and the item and hero references.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/platform/Json.h"
#include "src/data/LuckGames.h"
#include "src/data/RewardString.h"
#include "tests/support/TableCheck.h"

namespace {

namespace json = engine::json;
using RewardString::Family;
using RewardString::PairFamily;
using RewardString::Stop;
using vxtest::loadTableFile;

// Passes -999 as the fallback, a value that no equality below asks for, so an absent cell shows up
// as a mismatch instead of passing for a plausible 0. Where a cell is used as a filter, as with
// costType in TeGift, the fallback makes the loop skip the row instead.
std::int64_t economyInt(const json::Value& row, const char* key) {
  return json::getInt(row, key, -999);
}

TEST(EconomyTablesTest, EveryTableShipsWithItsRowCount) {
  // Adding or removing a row in one of these tables means changing its number here as well. The
  // loops further down visit whatever rows they find, so this is where a truncated table is
  // noticed.
  const std::map<std::string, std::size_t> counts = {{"RecruitList", 2},
                                                     {"RecruitInfoList", 83},
                                                     {"RecruitExchange", 49},
                                                     {"RecruitShow", 30},
                                                     {"PubList", 46},
                                                     {"PubStone", 5},
                                                     {"PubStoneB", 6},
                                                     {"TimeHeroTurnLayerItem", 8},
                                                     {"TimeHeroTurnLayerReward", 6},
                                                     {"NiuBiYingXiong", 1},
                                                     {"recharge", 28},
                                                     {"chargeForOne", 8},
                                                     {"FirstTime", 1},
                                                     {"LeiJiChongZhi", 14},
                                                     {"LianXuChongZhi", 35},
                                                     {"VipInfoList", 48},
                                                     {"vipGongZi", 17},
                                                     {"vipReward", 17},
                                                     {"vipfanli", 18},
                                                     {"vipreword", 17},
                                                     {"TeGift", 12},
                                                     {"supermaket", 8},
                                                     {"supermaketTime", 9},
                                                     {"goldexchange", 30},
                                                     {"feicuiexchange", 30},
                                                     {"BuyPhysical", 100},
                                                     {"clickziyuan", 1},
                                                     {"clickyuanbao", 1},
                                                     {"GongXiFaCai", 19},
                                                     {"LuckTurnTable", 84},
                                                     {"LuckTurnTableLv", 4},
                                                     {"Mywish", 70},
                                                     {"ZhuanPan", 8},
                                                     {"CutFeicui", 2},
                                                     {"nianshoureward", 3},
                                                     {"Destiny", 38},
                                                     {"GiftInfoList", 24},
                                                     {"SignIn", 2},
                                                     {"signinB", 17},
                                                     {"loginreword", 6},
                                                     {"loginrewordB", 5},
                                                     {"levelreaword", 10},
                                                     {"TimeReward", 9},
                                                     {"HuoDongOpen", 11},
                                                     {"LVpaihang", 15},
                                                     {"SevenDayTask", 156},
                                                     {"TaskInfoList", 318},
                                                     {"DayAction", 57}};
  // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run names every table
  // whose size has drifted.
  for (const auto& [table, count] : counts) EXPECT_EQ(loadTableFile(table).size(), count) << table;
}

TEST(EconomyTablesTest, PositionalTablesAreGapless) {
  // For these tables the row with id n sits at index n - 1, which lets other code index by id
  // instead of searching; the TeGift check does so with recharge[id - 1]. A table appears twice
  // when two of its columns both count the rows, as id and VIP do in vipGongZi.
  const std::vector<std::pair<const char*, const char*>> positional = {
      {"RecruitList", "id"},
      {"RecruitInfoList", "id"},
      {"RecruitExchange", "id"},
      {"RecruitShow", "showId"},
      {"PubStone", "id"},
      {"PubStoneB", "id"},
      {"TimeHeroTurnLayerItem", "id"},
      {"TimeHeroTurnLayerReward", "id"},
      {"recharge", "id"},
      {"chargeForOne", "id"},
      {"FirstTime", "id"},
      {"VipInfoList", "id"},
      {"vipGongZi", "id"},
      {"vipGongZi", "VIP"},
      {"vipReward", "id"},
      {"vipfanli", "id"},
      {"vipreword", "viplevel"},
      {"TeGift", "id"},
      {"TeGift", "tpyeA"},
      {"supermaket", "id"},
      {"goldexchange", "times"},
      {"feicuiexchange", "times"},
      {"BuyPhysical", "buyphysicaltimes"},
      {"GongXiFaCai", "id"},
      {"LuckTurnTable", "id"},
      {"LuckTurnTableLv", "bandid"},
      {"Mywish", "id"},
      {"ZhuanPan", "id"},
      {"Destiny", "id"},
      {"nianshoureward", "id"},
      {"signinB", "id"},
      {"loginreword", "id"},
      {"loginrewordB", "id"},
      {"loginrewordB", "days"},
      {"TimeReward", "id"},
      {"LVpaihang", "id"}};
  for (const auto& [table, column] : positional) vxtest::expectRowNumberIsId(table, column);
  // These ids need not follow the row number, as LianXuChongZhi has 35 rows and an id 101. They
  // are only held to be unique: a repeated id collapses in the key set and leaves it smaller than
  // the table.
  for (const char* table : {"LeiJiChongZhi", "LianXuChongZhi", "SevenDayTask", "DayAction"}) {
    vxtest::expectColumnPresent(table, "id");
    EXPECT_EQ(vxtest::keyTexts(table).size(), loadTableFile(table).size())
        << table << " ids repeat";
  }
  // Key columns that are neither row numbers nor held to be unique here; only their presence is
  // checked.
  vxtest::expectColumnPresent("TaskInfoList", "taskid");
  vxtest::expectColumnPresent("GiftInfoList", "gifttype");
  vxtest::expectColumnPresent("levelreaword", "level");
  vxtest::expectColumnPresent("SignIn", "rewordtpye");
  vxtest::expectColumnPresent("supermaketTime", "group");
}

TEST(EconomyTablesTest, FixedRowsStandAsGiven) {
  // Comparing the whole object also fails on an extra or a lost column, which checks on single
  // cells would let through. Index 1 is the row with id 2.
  EXPECT_EQ(
      loadTableFile("RecruitList")[1],
      *json::parse(R"({"id":2,"type":2,"costtype":3,"costparam":600,"getitems":2301,"num":1})"));
  EXPECT_FALSE(loadTableFile("RecruitList")[0].contains("getitems"));
  // This row also illustrates rules checked elsewhere: 5 rmb gives 5000 yuanbao1, typeA 6 leaves
  // yuanbao2 at 0, and miaoshu2 holds a reward cell instead of a description.
  EXPECT_EQ(loadTableFile("recharge")[17],
            *json::parse(R"({"id":18,"typeA":6,"yuanbao1":5000,"rmb":5,"yuanbao2":0,
                "miaoshu":"战力助力礼包1","miaoshu2":"4#5004#1","orderID":18})"));
  EXPECT_EQ(json::getString(loadTableFile("recharge")[0], "miaoshu"), "获得6000钻石，首次充值翻倍");
  auto pub = loadTableFile("PubList");
  EXPECT_EQ(pub[0],
            *json::parse(
                R"({"col1":1,"col2":1,"col3":1,"col4":1,"col5":0,"col6":0,"col7":21,"col8":400})"));
  // This table is turned on its side: a row is one function and the columns vip0 to vip17 are the
  // levels. Row 5, for example, changes from 0 at vip13 to 1 at vip14.
  auto vip = loadTableFile("VipInfoList");
  EXPECT_EQ(json::getString(vip[0], "functionname"), "需要累计充值钻石：");
  EXPECT_EQ(economyInt(vip[0], "vip17"), 2000000);
  EXPECT_EQ(economyInt(vip[2], "vip16"), 80);
  EXPECT_EQ(economyInt(vip[4], "vip13"), 0);
  EXPECT_EQ(economyInt(vip[4], "vip14"), 1);
  auto tegift = loadTableFile("TeGift");
  EXPECT_EQ(json::getString(tegift[6], "name"), "特惠体力礼包");
  EXPECT_EQ(economyInt(tegift[6], "costID"), 23);
  EXPECT_EQ(economyInt(tegift[6], "num1"), 10);
  auto race = loadTableFile("LVpaihang")[14];
  EXPECT_EQ(json::getString(race, "Lv"), "11");
  EXPECT_EQ(json::getString(race, "canshu4"), "2300#50");
  // Slot 3 has no type although canshu4 is filled, so a reader that stopped at the first absent
  // type would never reach slot 4. That is why the decode of this table skips absent types.
  EXPECT_FALSE(race.contains("rewardtype3"));
  auto signin = loadTableFile("SignIn");
  auto day31 = RewardString::decodeF3(signin[0]["12yue"]);
  // Has to be an ASSERT, because the next line reads index 30 and a shorter list would be read
  // past its end.
  ASSERT_EQ(day31.size(), 31u);
  EXPECT_EQ(day31[30], (RewardEntry{.rewardtype = 6, .id = 0, .num = 500000}));
  EXPECT_EQ(json::getString(signin[1], "1yue"), "3,0,5000");
}

TEST(EconomyTablesTest, RecruitmentAndTavernRules) {
  auto info = loadTableFile("RecruitInfoList");
  // The min to max ranges must join without gap or overlap, starting at 1. The variable next
  // carries the only min the following row may have: row 9 ends at 5029, so row 10 has to begin at
  // 5030.
  std::int64_t next = 1;
  for (const auto& row : info) {
    EXPECT_EQ(economyInt(row, "min"), next) << "row " << economyInt(row, "id");
    EXPECT_GE(economyInt(row, "max"), economyInt(row, "min"));
    // The chip item of a hero has the hero's id plus 1000, so hero 13 goes with item 1013. The
    // label check on TimeHeroTurnLayerItem relies on the same offset in the other direction.
    EXPECT_EQ(economyInt(row, "get2"), 1000 + economyInt(row, "get"));
    next = economyInt(row, "max") + 1;
  }
  EXPECT_EQ(economyInt(info[8], "max"), 5029);
  const std::vector<int> cycle = {1, 5, 8, 9, 12, 15, 17, 31};
  auto show = loadTableFile("RecruitShow");
  // The eight values repeat over all 30 rows without starting again at a group boundary. Rows 1 to
  // 5 are group 1, 6 to 23 group 2 and 24 to 30 group 3, so group 2 opens with cycle[5], which is
  // 15.
  for (std::size_t r = 0; r < show.size(); ++r) {
    EXPECT_EQ(economyInt(show[r], "showValue"), cycle[r % 8]);
    EXPECT_EQ(economyInt(show[r], "showGroup"), r < 5 ? 1 : (r < 23 ? 2 : 3));
  }
  std::set<std::int64_t> heroes;
  for (const auto& row : loadTableFile("PubList")) {
    auto col2 = economyInt(row, "col2"), col3 = economyInt(row, "col3"),
         hero = economyInt(row, "col1");
    heroes.insert(hero);
    // These arrays are indexed straight from the row, so col2 has to stay within 1 to 3 and col3
    // within 1 to 4. A new rank or grade needs a new array element before the table may use it.
    const std::int64_t byRank[] = {0, 150, 400}, byGrade[] = {800, 1200, 1800};
    const std::int64_t stones[] = {400, 1200, 3200};
    // At col3 1 the value depends on col2 alone, and from col3 2 upwards on col3 alone. A row with
    // col2 3 and col3 1 expects 400; with col3 2 it expects 800 whatever col2 is.
    EXPECT_EQ(economyInt(row, "col6"), col3 == 1 ? byRank[col2 - 1] : byGrade[col3 - 2]);
    EXPECT_EQ(economyInt(row, "col7"), 20 + col3);
    // Heroes 13 and 9 are exceptions that cost 1200 at any rank; the others pay 400, 1200 or 3200
    // by col2.
    EXPECT_EQ(economyInt(row, "col8"), (hero == 13 || hero == 9) ? 1200 : stones[col2 - 1]);
  }
  // As many distinct heroes as the table has rows, so no hero is listed twice.
  EXPECT_EQ(heroes.size(), 46u);
  for (const auto& row : loadTableFile("PubStone")) {
    auto tips = json::getString(row, "tips");
    auto point = json::getString(row, "getpoint");
    // The tip must end with the same range as getpoint, written with a dash: 3#5 in the cell means
    // a tip ending in 3-5. The replacement swaps one character for one, so the length taken from
    // point is right whichever argument is evaluated first.
    EXPECT_EQ(tips.substr(tips.size() - point.size()), point.replace(point.find('#'), 1, "-"));
  }
  // The probabilities are cumulative upper bounds, so they must rise strictly and end at 10000. A
  // row's own chance is the difference from the row before: bounds of 500 and then 1200 would give
  // the second row 700 in 10000.
  std::int64_t previous = 0;
  for (const auto& row : loadTableFile("TimeHeroTurnLayerItem")) {
    EXPECT_GT(economyInt(row, "probability"), previous);
    previous = economyInt(row, "probability");
    EXPECT_EQ(RewardString::decodeF1(row["price"]).size(), 1u);
  }
  EXPECT_EQ(previous, 10000);
  for (const auto& row : loadTableFile("TimeHeroTurnLayerReward")) {
    EXPECT_EQ(RewardString::decodeF1(row["reward1type"]).size(), 1u);
    EXPECT_FALSE(row.contains("info"));
  }
}

TEST(EconomyTablesTest, RechargeVipAndPackRules) {
  auto recharge = loadTableFile("recharge");
  std::set<std::int64_t> orders;
  for (const auto& row : recharge) {
    // One rmb buys 1000 yuanbao1. Only typeA 3 rows carry a yuanbao2, and it equals yuanbao1; for
    // the other types it has to be 0.
    EXPECT_EQ(economyInt(row, "yuanbao1"), economyInt(row, "rmb") * 1000);
    EXPECT_EQ(economyInt(row, "yuanbao2"),
              economyInt(row, "typeA") == 3 ? economyInt(row, "yuanbao1") : 0);
    orders.insert(economyInt(row, "orderID"));
  }
  EXPECT_EQ(orders.size(), 28u);
  for (const auto& pack : loadTableFile("TeGift")) {
    // Only costType 2 packs are paid for through a recharge row, and costID is then that row's id.
    // The other packs have no rmb price to compare.
    if (economyInt(pack, "costType") != 2) continue;
    auto id = economyInt(pack, "costID");
    // Stops the test before id - 1 is used as an index; 28 is the row count of recharge and has to
    // grow with it.
    ASSERT_TRUE(id >= 1 && id <= 28);
    EXPECT_EQ(economyInt(recharge[id - 1], "rmb"), economyInt(pack, "cost"))
        << "pack " << economyInt(pack, "id");
  }
  // What yuanbao counts depends on typeR. With 1 it is an amount that the tip shows divided by
  // 1000, so 5000 reads as 5元; otherwise it is a number of tasks and appears unchanged.
  for (const auto& row : loadTableFile("LeiJiChongZhi")) {
    auto y = economyInt(row, "yuanbao");
    EXPECT_EQ(json::getString(row, "tips"),
              economyInt(row, "typeR") == 1 ? "活动期间累计充值" + std::to_string(y / 1000) + "元"
                                            : "完成" + std::to_string(y) + "个任务");
  }
  EXPECT_TRUE(vxtest::keyTexts("LianXuChongZhi").count("101"));
  auto vip = loadTableFile("VipInfoList");
  for (const auto& row : vip) {
    // Each function row must give a number for all 18 levels, 0 to 17, so that no level is left
    // without a value.
    for (int l = 0; l <= 17; ++l) {
      EXPECT_TRUE(json::toNumber(json::member(row, "vip" + std::to_string(l))))
          << "VipInfoList row " << economyInt(row, "id") << " vip" << l;
    }
  }
  // This agrees with goldexchange, where the seventh purchase asks for VIP 7 - 2 = 5. Changing one
  // table without the other would let the limit and the required level disagree.
  EXPECT_EQ(vip[14]["vip5"], 7) << "gold exchanges of VIP 5";
  for (int l = 0; l <= 17; ++l) {
    auto column = "vip" + std::to_string(l);
    EXPECT_EQ(vip[15][column], vip[14][column]) << "gold and jade exchanges alike";
  }
  // The two tables hold identical rows, so an edit to one must be repeated in the other.
  EXPECT_EQ(loadTableFile("vipGongZi"), loadTableFile("vipReward"));
  for (const auto& row : loadTableFile("supermaket")) {
    // The discounted price is rounded down. The small addend absorbs binary rounding: 100 * 0.29
    // comes out just below 29 and would floor to 28 without it.
    EXPECT_EQ(economyInt(row, "ingotprice2"),
              static_cast<std::int64_t>(std::floor(
                  economyInt(row, "ingotprice") * json::getNumber(row, "dazhe") + 1e-9)));
  }
  for (const auto& row : loadTableFile("vipreword")) {
    // Unlike decode() below, this stops at the first absent type, so the filled slots must be
    // contiguous from the first. With slots 1, 2 and 4 filled the count would be 2, and a
    // rewordnum of 3 would fail.
    auto n = RewardString::readF8(row, {"reward%type", "reward%ID", "reward%Num", 4},
                                  Stop::AtAbsentType);
    EXPECT_EQ(static_cast<std::int64_t>(n.size()), economyInt(row, "rewordnum"));
  }
}

TEST(EconomyTablesTest, CurrencyPurchaseRules) {
  auto gold = loadTableFile("goldexchange");
  EXPECT_EQ(gold, loadTableFile("feicuiexchange"));
  for (const auto& row : gold) {
    auto t = economyInt(row, "times");
    // Worked values: purchase 1 costs 20 and purchase 30 costs 890. The level needed is 0 for the
    // first two purchases, 5 for the seventh, and stays at 17 from the nineteenth on.
    EXPECT_EQ(economyInt(row, "yuanbao"), 30 * t - 10);
    EXPECT_EQ(economyInt(row, "vip"), std::clamp<std::int64_t>(t - 2, 0, 17));
    // The gain grows by 10000 a purchase up to the twentieth and by 30000 after it. Both branches
    // meet at 220000 for t = 20, and t = 21 gives 250000.
    EXPECT_EQ(economyInt(row, "mix"), t <= 20 ? 20000 + 10000 * t : 220000 + 30000 * (t - 20));
  }
  for (const auto& row : loadTableFile("BuyPhysical")) {
    auto n = economyInt(row, "buyphysicaltimes");
    // The price steps up after purchases 2, 5 and 10, then stays at 20000 through purchase 100.
    EXPECT_EQ(economyInt(row, "costingot"), n <= 2    ? 3000
                                            : n <= 5  ? 6000
                                            : n <= 10 ? 10000
                                                      : 20000);
  }
  for (const char* table : {"clickziyuan", "clickyuanbao"}) {
    const json::Value row = loadTableFile(table)[0];
    for (const char* reel : {"one", "two", "three", "four", "five", "six", "senve"}) {
      const auto& cell = row[reel];
      // A reel cell is either the number 0 or a text range of two single digits such as 3#7. The
      // numeric form has to be dealt with first, since the length and character checks below fit
      // only the text form.
      if (cell.is_number()) {
        EXPECT_EQ(cell, 0);
        continue;
      }
      auto text = json::getString(row, reel);
      ASSERT_EQ(text.size(), 3u) << table << " " << reel;
      EXPECT_EQ(text[1], '#');
      // The three comparisons together keep both ends within 0 to 9 and the low end no higher than
      // the high one. The length assertion above makes the three positions safe to read.
      EXPECT_TRUE(text[0] >= '0' && text[0] <= text[2] && text[2] <= '9') << table << " " << reel;
    }
  }
}

TEST(EconomyTablesTest, LuckAndWelfareRules) {
  double weights = 0;
  for (const auto& row : loadTableFile("GongXiFaCai")) {
    weights += json::getNumber(row, "gailv");
    EXPECT_EQ(LuckGames::blessing(row).size(), 12u) << "four characters of three bytes";
  }
  EXPECT_EQ(weights, 10780);
  // A repeated column name leaves one entry in the parsed row, so the size counts distinct names,
  // and the value kept is the later one: 388 for the second wheel. The reward list below therefore
  // reads seven slots for this table, not eight.
  auto wheels = loadTableFile("ZhuanPan");
  for (const auto& row : wheels)
    EXPECT_EQ(row.size(), 24u) << "the eighth prize replaces the seventh";
  EXPECT_EQ(wheels[1]["rewardnum7"], 388);
  for (const auto& row : loadTableFile("Mywish")) {
    // Integer division rounded up, giving ten wishes a day: ids 1 to 10 fall on day 1, id 11 on
    // day 2 and id 70 on day 7.
    EXPECT_EQ(economyInt(row, "appearday"), (economyInt(row, "id") + 9) / 10);
  }
  // The first and last VIP bands are fixed on every row, so together they reach both ends of the 0
  // to 17 levels.
  for (const auto& row : loadTableFile("LuckTurnTable")) {
    EXPECT_EQ(json::getString(row, "vipgroup1"), "0#4");
    EXPECT_EQ(json::getString(row, "vipgroup4"), "13#17");
  }
  for (const auto& row : loadTableFile("GiftInfoList")) {
    EXPECT_EQ(row.size(), 7u) << "the second giftinfo is the one kept";
  }
  EXPECT_EQ(json::getString(loadTableFile("GiftInfoList")[20], "giftinfo"),
            "520钻石+5个玫瑰+5个巧克力");
  auto signin = loadTableFile("signinB");
  int classOne = 0;
  for (std::size_t i = 0; i < signin.size(); ++i) {
    if (economyInt(signin[i], "rewardclass") == 1) {
      // The counter equals the index only while no row of another class has come before. If index
      // 3 held another class, the next day row would be at index 4 with the counter still at 3,
      // and this would fail.
      EXPECT_EQ(i, static_cast<std::size_t>(classOne)) << "day rows come first";
      EXPECT_EQ(economyInt(signin[i], "rewardday"), economyInt(signin[i], "id"));
      ++classOne;
    }
  }
  // Fourteen day rows out of 17, which leaves the last three rows to other classes.
  EXPECT_EQ(classOne, 14);
  auto flips = loadTableFile("TimeReward");
  for (std::size_t i = 0; i < flips.size(); ++i) {
    // Rows 1 to 5 are type 1, rows 6 to 8 type 2 and row 9 type 3, so the types stand in blocks
    // and a new row has to go inside its own block.
    EXPECT_EQ(economyInt(flips[i], "typeA"), i < 5 ? 1 : (i < 8 ? 2 : 3)) << "row " << i + 1;
  }
  for (const auto& row : loadTableFile("SevenDayTask")) {
    EXPECT_TRUE(economyInt(row, "day") >= 1 && economyInt(row, "day") <= 7);
    EXPECT_TRUE(economyInt(row, "tagpart") >= 1 && economyInt(row, "tagpart") <= 4);
  }
}

// How each table's reward cells decode; every present cell must give at least one entry and
// every piece of a text cell must decode.
enum class Form { F1, F3, F4, F5, F7, F2, F2Bare, F8 };

// Says where one set of rewards sits in a table's rows and how to read it. The form decides which
// of the later fields counts: members for F8, pairs for F2 and F2Bare, textColumn for the text
// forms. The helpers below fill it by position, so the order of the fields matters.
struct RewardCells {
  const char* table;
  Form form;
  Family members{};
  PairFamily pairs{};
  // Null for the column-based forms; the decode test relies on that to tell which specs have a
  // text cell whose pieces can be counted.
  const char* textColumn = nullptr;  // F1 and F3 to F7: the text cell
};

RewardCells f8(const char* table, Family f) {
  return {table, Form::F8, f};
}
// The empty braces keep the place of members, so that the pair family lands in pairs. Pass F2Bare
// for the tables that need the bare reading, as the two task tables do.
RewardCells f2(const char* table, PairFamily f, Form form = Form::F2) {
  return {table, form, {}, f};
}
RewardCells economyText(const char* table, Form form, const char* column) {
  return {table, form, {}, {}, column};
}

// Brings the different readers to one list type, so both tests below can treat all tables alike.
// Absent slots are skipped, so a gap between filled slots is allowed. A form without a case ends
// in the empty list, which the decode test reports as a failure.
RewardList decode(const RewardCells& c, const json::Value& row) {
  switch (c.form) {
    case Form::F1:
      return RewardString::decodeF1(json::member(row, c.textColumn));
    case Form::F3:
      return RewardString::decodeF3(json::member(row, c.textColumn));
    case Form::F4:
      return RewardString::decodeF4(json::member(row, c.textColumn));
    case Form::F5:
      return RewardString::decodeF5(json::member(row, c.textColumn));
    case Form::F7: {
      RewardList out;
      // An F7 entry wraps its reward in a larger record; only the reward is kept. One output per
      // entry keeps the list comparable with the number of pieces in the cell.
      for (const auto& e : RewardString::decodeF7(json::member(row, c.textColumn))) {
        out.push_back(e.reward);
      }
      return out;
    }
    case Form::F2:
      return RewardString::readF2(row, c.pairs, Stop::SkipAbsentType);
    case Form::F2Bare:
      return RewardString::readF2(row, c.pairs, Stop::SkipAbsentType, 0, true);
    case Form::F8:
      return RewardString::readF8(row, c.members, Stop::SkipAbsentType);
  }
  return {};
}

// clang-format off
const std::vector<RewardCells>& rewardCells() {
  // Built once, on the first call, and shared by both tests. A % in a column name stands for the
  // slot number and the count gives the number of slots, so item%type with 5 covers item1type to
  // item5type; an empty name means the table has no such column. A table with several reward sets
  // has one line for each. Every row must yield a reward for every line, so a column that is blank
  // in some rows can't be listed.
  static const std::vector<RewardCells> cells = {
      f8("RecruitList", {"costtype", "", "costparam"}),
      f8("RecruitExchange", {"", "equipid", "exchangeNum"}),
      f8("RecruitExchange", {"", "exchangeNeedEquip", "needNum"}),
      f8("PubStoneB", {"typeA", "typeID", "num"}),
      f8("TimeHeroTurnLayerItem", {"type", "itemid", "sellnum"}),
      economyText("TimeHeroTurnLayerItem", Form::F1, "price"),
      economyText("TimeHeroTurnLayerReward", Form::F1, "reward1type"),
      f8("NiuBiYingXiong", {"costtype", "itemid", "itemnum"}),
      f8("chargeForOne", {"item%type", "item%ID", "item%num", 5}),
      f8("FirstTime", {"rewardtype%", "rewardID%", "rewardnum%", 5}),
      f2("LeiJiChongZhi", {"rewardtype%", "canshu%", 5}),
      f2("LianXuChongZhi", {"rewardtype%", "canshu%", 4}),
      f2("vipGongZi", {"rewardtype%", "canshu%", 4}),
      f2("vipReward", {"rewardtype%", "canshu%", 4}),
      f2("vipfanli", {"rewardtype%", "rewardcanshu%", 4}),
      f8("vipreword", {"reward%type", "reward%ID", "reward%Num", 4}),
      f8("TeGift", {"tpye%", "typeid%", "num%", 5}),
      f8("supermaket", {"resourcetype", "resourceid", "num"}),
      f2("GongXiFaCai", {"rewardtype%", "rewardcanshu%", 1}),
      f2("LuckTurnTable", {"itemtype", "itemid", 1}),
      f8("Mywish", {"typeA", "itemID", "itemnum"}),
      f8("ZhuanPan", {"rewardtype%", "rewardID%", "rewardnum%", 7, true}),
      f8("CutFeicui", {"soldtype", "", "sold%", 5}),
      f2("nianshoureward", {"type%", "num%", 2}),
      f8("Destiny", {"rewardtype%", "id%", "num%", 5}),
      economyText("GiftInfoList", Form::F1, "gift"),
      economyText("SignIn", Form::F3, "1yue"),
      f8("signinB", {"reward1type", "reward1id", "reward1count"}),
      f8("loginreword", {"reword%type", "reword%id", "reword%num", 7}),
      f8("loginrewordB", {"reword%type", "reword%id", "reword%num", 4}),
      f8("levelreaword", {"type%", "id%", "num%", 4}),
      f8("TimeReward", {"reward%", "reward%id", "reward%num", 5}),
      f2("LVpaihang", {"rewardtype%", "canshu%", 5}),
      f2("SevenDayTask", {"reward%type", "reward%param", 4}, Form::F2Bare),
      f2("TaskInfoList", {"reward%type", "reward%param", 4}, Form::F2Bare),
      f2("DayAction", {"rewardtype%", "canshu%", 4}),
      f8("ArenaShop", {"", "itemid", "num"}),
      f8("WantedShop", {"", "itemid", "num"}),
      f8("XiuluoShop", {"", "itemid", "num"}),
      f8("YunBiaoShop", {"", "itemid", "num"}),
      f8("itemsmeltexchange", {"", "itemid", "num"}),
      f8("CampShop", {"resourcetype", "resourceid", "num"}),
      f8("CampShop", {"type%", "id%", "num%", 2}),
      f8("FactionShop", {"resourcetype", "resourceid", "num"}),
      f8("FactionShop", {"type%", "id%", "num%", 2}),
      f8("GodBeastExchange", {"resourcetype", "resourceid", "num"}),
      f8("GodBeastExchange", {"type%", "id%", "num%", 2}),
      f8("EquipShopB", {"", "itemid", "sellnum"}),
      economyText("EquipShopB", Form::F1, "price"),
      f8("FlowerShop", {"", "itemid", "sellnum"}),
      economyText("ArenaAward", Form::F4, "reward"),
      f2("WinReward", {"rewardtype%", "rewardcanshu%", 4}),
      economyText("RankAllReward", Form::F7, "rewards"),
      f8("rankreward", {"reward%type", "reward%id", "reward%num", 2}),
      f8("CampPointB", {"rewardType", "", "rewardAmount"}),
      f8("CampReword", {"rewardItemType", "", "rewardAmoun"}),
      f8("CampWarCityList", {"rewardType", "", "rewardAmount"}),
      f8("CampWarCityReward", {"pickreward", "rewardID", "rewardnum"}),
      f8("CampWorship", {"costType", "", "costAmount"}),
      f8("CampWorship", {"rewardType", "", "rewardAmount"}),
      f8("CampWorship", {"ownerRewardType", "", "ownerRewardAmount"}),
      economyText("MiJing", Form::F5, "tianzhongm"),
      economyText("MiJing", Form::F5, "dizhongm"),
      economyText("YunBiao", Form::F1, "reward1"),
      economyText("YunBiao", Form::F1, "reward2"),
      economyText("YunBiao", Form::F1, "reward3"),
      economyText("YunBiao", Form::F1, "reward4"),
  };
  return cells;
}
// clang-format on

TEST(EconomyTablesTest, EveryRewardCellDecodes) {
  for (const auto& spec : rewardCells()) {
    auto rows = loadTableFile(spec.table);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Declared outside the macro so that it outlives it. If decode throws, the list stays empty
      // and the next expectation fails too, this time naming the table and row.
      RewardList list;
      EXPECT_NO_THROW(list = decode(spec, rows[i]));
      EXPECT_FALSE(list.empty()) << spec.table << " row " << i + 1;
      for (const auto& e : list) {
        EXPECT_GT(e.rewardtype, 0) << spec.table << " row " << i + 1;
        // Only items need an id. Other types may leave it 0, as the SignIn cell 3,0,5000 does.
        if (e.rewardtype == RewardEntry::kItem) {
          EXPECT_GT(e.id, 0) << spec.table << " row " << i + 1;
        }
      }
      if (spec.textColumn) {
        std::string cell = json::getString(rows[i], spec.textColumn);
        // The separator between entries differs by form. F3 and F4 put # between entries, while
        // the other text forms use a comma there, so 3,0,5000 is one F3 entry and 4#5004#1 is one
        // F1 entry.
        char sep = (spec.form == Form::F3 || spec.form == Form::F4) ? '#' : ',';
        std::size_t pieces = 0;
        // Counts the pieces without help from the decoder, so an entry it silently dropped shows
        // up as a difference. Empty pieces don't count: in a cell with a trailing separator the
        // last round starts at cell.size(), finds end equal to at and adds nothing.
        for (std::size_t at = 0; at <= cell.size();) {
          auto end = cell.find(sep, at);
          if (end == std::string::npos) end = cell.size();
          if (end > at) ++pieces;
          at = end + 1;
        }
        EXPECT_EQ(list.size(), pieces) << spec.table << " row " << i + 1 << " " << cell;
      }
    }
  }
  // Every recharge row's miaoshu2 is either a description or, for the boost packs, contents.
  for (const auto& row : loadTableFile("recharge")) {
    // Types 4 to 6 must decode to exactly one entry. For the other types the text is a
    // description, and decodeF1 has to return an empty list for it.
    bool pack = economyInt(row, "typeA") >= 4 && economyInt(row, "typeA") <= 6;
    EXPECT_EQ(RewardString::decodeF1(row["miaoshu2"]).size(), pack ? 1u : 0u)
        << economyInt(row, "id");
  }
}

TEST(EconomyTablesTest, RewardsNameRealItemsAndHeroes) {
  auto tables = vxtest::shippedTables();
  // Both tables are needed, since the checks below look up items as well as heroes; without either
  // one the test is reported as skipped rather than failed.
  if (!tables.count("ItemInfoList") || !tables.count("HeroFoundationList")) {
    GTEST_SKIP() << "the item and hero tables are not shipped in this tree";
  }
  // The keys are held as text, so numeric ids are turned into decimal strings before each lookup.
  auto items = vxtest::keyTexts("ItemInfoList");
  for (const auto& spec : rewardCells()) {
    auto rows = loadTableFile(spec.table);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      for (const auto& e : decode(spec, rows[i])) {
        if (e.rewardtype != RewardEntry::kItem) continue;
        EXPECT_TRUE(items.count(std::to_string(e.id)))
            << spec.table << " row " << i + 1 << " names item " << e.id;
      }
    }
  }
  // A chip prize is labelled with its hero's name.
  std::map<std::string, std::string> heroNames;
  for (const auto& hero : loadTableFile("HeroFoundationList")) {
    heroNames[json::toText(hero["heroid"])] = json::getString(hero, "name");
  }
  for (const auto& row : loadTableFile("TimeHeroTurnLayerItem")) {
    auto item = economyInt(row, "itemid");
    // Items 1001 to 1099 are hero chips, with the hero's id being the item id less 1000. Anything
    // else on the wheel is not named after a hero and is passed over.
    if (item <= 1000 || item >= 1100) continue;
    auto label = json::getString(row, "itemfalsename");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // and the label may go on after the name and 碎片. For an unknown hero the map lookup gives an
    // empty name, and the label would then have to begin with 碎片 itself.
    EXPECT_EQ(label.rfind(heroNames[std::to_string(item - 1000)] + "碎片", 0), 0u) << label;
  }
  vxtest::expectReferences("RecruitInfoList", "get", "HeroFoundationList");
  vxtest::expectReferences("RecruitInfoList", "get2", "ItemInfoList");
  vxtest::expectReferences("PubList", "col1", "HeroFoundationList");
  vxtest::expectReferences("NiuBiYingXiong", "heroid", "HeroFoundationList");
  vxtest::expectReferences("recharge", "id", "recharge");
}

}  // namespace
