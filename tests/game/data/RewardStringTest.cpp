/*
 * Pins how reward cells decode into entries of type, id and amount. F1 and F3 to F6 read one text
 * cell, F2 joins a type cell with a parameter cell, F8 joins type, id and amount cells, and F7
 * picks entries by ranking place. The family readers walk the numbered columns of a row, and a
 * Stop value decides whether a gap ends the walk or is passed over.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/RewardString.h"
#include "tests/game/data/ShippedTablesFixture.h"

namespace {

namespace json = engine::json;
using RewardString::Stop;

json::Value V(const char* text) {
  return *json::parse(text);
}

constexpr auto stringEntry = vxtest::reward;

// One row of the table test; the cell is a JSON value so that numbers and null can be tried as
// well as text.
struct TextCase {
  const char* name;
  RewardList (*decode)(const json::Value&);
  json::Value cell;
  RewardList expected;
};

TEST(RewardStringTest, TextFormsDecodeEveryEntryAndSkipMalformedPieces) {
  // F1 splits entries at commas and fields at #, as type#id#amount; F3 swaps the two separators.
  // F4, F5 and F6 carry just id and amount, so their entries get type 4. A malformed piece is
  // dropped alone: in "4#2008,3#0#5" the first piece lacks a field and the second still decodes.
  const std::vector<TextCase> cases = {
      {"F1 three entries",
       RewardString::decodeF1,
       "3#0#500,4#2008#10,4#2003#5",
       {stringEntry(3, 0, 500), stringEntry(4, 2008, 10), stringEntry(4, 2003, 5)}},
      {"F1 trailing comma adds nothing",
       RewardString::decodeF1,
       "3#0#520,4#2014#5,4#2018#5,",
       {stringEntry(3, 0, 520), stringEntry(4, 2014, 5), stringEntry(4, 2018, 5)}},
      {"F1 fourth field is no part of it",
       RewardString::decodeF1,
       "6#0#500000#250000",
       {stringEntry(6, 0, 500000)}},
      {"F1 number cell 0 is no cost", RewardString::decodeF1, 0, {}},
      {"F1 too few fields", RewardString::decodeF1, "4#2008,3#0#5", {stringEntry(3, 0, 5)}},
      {"F1 non-numeric field",
       RewardString::decodeF1,
       "4#x#5,4#2008#五,4#2003#2",
       {stringEntry(4, 2003, 2)}},
      {"F1 amount 0 is empty", RewardString::decodeF1, "3#0#0", {}},
      {"F1 plain text", RewardString::decodeF1, "获得6000钻石，首次充值翻倍", {}},
      {"F1 absent", RewardString::decodeF1, nullptr, {}},
      {"F3",
       RewardString::decodeF3,
       "3,0,600#4,2251,50#4,2301,5#4,2616,2",
       {stringEntry(3, 0, 600), stringEntry(4, 2251, 50), stringEntry(4, 2301, 5),
        stringEntry(4, 2616, 2)}},
      {"F4",
       RewardString::decodeF4,
       "2008,20#2251,15",
       {stringEntry(4, 2008, 20), stringEntry(4, 2251, 15)}},
      {"F5",
       RewardString::decodeF5,
       "2210#5,1004#2,2242#5",
       {stringEntry(4, 2210, 5), stringEntry(4, 1004, 2), stringEntry(4, 2242, 5)}},
      {"F6",
       RewardString::decodeF6,
       "2020_30#10001_2#2113_1",
       {stringEntry(4, 2020, 30), stringEntry(4, 10001, 2), stringEntry(4, 2113, 1)}},
      {"F6 wrong separators", RewardString::decodeF6, "2020#30", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.decode(c.cell), c.expected) << c.name;
  }
}

TEST(RewardStringTest, F2PairsKeepTheIdForItemsOnlyAndApplyTheExperienceRule) {
  struct Case {
    const char* name;
    json::Value type, param;
    // The amount that the percentage of a type 1 entry is taken from; 0 stands for no level row.
    double lordExperience;
    bool bare;
    std::optional<RewardEntry> expected;
  };
  // For type 1 the parameter is base#percent: 100 + 2000 * 50 / 100 = 1100, and 10 + 333 * 5 / 100
  // = 26.65 with no rounding. Types 1, 2 and 3 come out with id 0, even for "77#100".
  const std::vector<Case> cases = {
      {"item", 4, "2251#50", 0, false, stringEntry(4, 2251, 50)},
      {"diamonds", 3, "0#50", 0, false, stringEntry(3, 0, 50)},
      {"currency id ignored", 2, "77#100", 0, false, stringEntry(2, 0, 100)},
      {"amount 0", 4, "2251#0", 0, false, std::nullopt},
      {"one field", 4, "2251", 0, false, std::nullopt},
      {"number without bare amounts", 3, 1000.0, 0, false, std::nullopt},
      {"bare amount", 3, 1000.0, 0, true, stringEntry(3, 0, 1000)},
      {"bare item still needs its id", 4, 100, 0, true, std::nullopt},
      {"bare item", 4, "2251#100", 0, true, stringEntry(4, 2251, 100)},
      {"experience with its level row", 1, "100#50", 2000, false, stringEntry(1, 0, 1100)},
      {"experience without a level row", 1, "100#50", 0, false, stringEntry(1, 0, 100)},
      {"experience unrounded", 1, "10#5", 333, false, stringEntry(1, 0, 26.65)},
      {"type absent", nullptr, "0#50", 0, false, std::nullopt},
      {"type text", "3", "0#50", 0, false, stringEntry(3, 0, 50)},
  };
  for (const auto& c : cases) {
    auto got = RewardString::decodeF2(c.type, c.param, c.lordExperience, c.bare);
    // Presence is asserted first, since the block below reads c.expected whenever got holds a
    // value.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
    if (got) {
      EXPECT_EQ(got->rewardtype, c.expected->rewardtype) << c.name;
      EXPECT_EQ(got->id, c.expected->id) << c.name;
      EXPECT_DOUBLE_EQ(got->num, c.expected->num) << c.name;
    }
  }
}

TEST(RewardStringTest, FamiliesStopOrSkipByTheirRule) {
  // Member 3 absent, member 4 filled: the designers' last ranking-race row.
  json::Value race = V(R"({"rewardtype1":3,"canshu1":"0#10000","rewardtype2":4,"canshu2":"5010#2",
                          "rewardtype4":4,"canshu4":"2300#50"})");
  // The % in a pattern is replaced by the member number, here 1 to 5.
  RewardString::PairFamily pairs{"rewardtype%", "canshu%", 5};
  // The walk ends at the absent rewardtype3, so member 4 is not reached.
  EXPECT_EQ(RewardString::readF2(race, pairs, Stop::AtAbsentType),
            (RewardList{stringEntry(3, 0, 10000), stringEntry(4, 5010, 2)}));
  EXPECT_EQ(
      RewardString::readF2(race, pairs, Stop::SkipAbsentType),
      (RewardList{stringEntry(3, 0, 10000), stringEntry(4, 5010, 2), stringEntry(4, 2300, 50)}));

  // By slot: a pair that gives nothing leaves its place free, so the icons keep their columns.
  json::Value salary = V(R"({"rewardtype1":4,"canshu1":"2008#10","rewardtype2":4,"canshu2":"2003#0",
                            "rewardtype3":4,"canshu3":"2003","rewardtype4":3,"canshu4":"0#5"})");
  using Slots = std::vector<std::optional<RewardEntry>>;
  // Members 2 and 3 have a type but decode to nothing (amount 0, then a missing field), so they
  // hold empty slots and member 4 stays fourth.
  EXPECT_EQ(RewardString::readF2Slots(salary, {"rewardtype%", "canshu%", 4}, Stop::AtAbsentType),
            (Slots{stringEntry(4, 2008, 10), std::nullopt, std::nullopt, stringEntry(3, 0, 5)}));
  EXPECT_EQ(RewardString::readF2Slots(race, pairs, Stop::AtAbsentType),
            (Slots{stringEntry(3, 0, 10000), stringEntry(4, 5010, 2)}))
      << "the walk still ends at the first absent type";

  // num2 absent, num3 filled.
  json::Value level = V(R"({"type1":3,"id1":0,"num1":500,"type2":4,"id2":2008,
                           "type3":2,"id3":0,"num3":250000})");
  RewardString::Family members{"type%", "id%", "num%", 4};
  // The absent num2 ends this walk after member 1, even though member 3 is complete.
  EXPECT_EQ(RewardString::readF8(level, members, Stop::AtMissingAmount),
            (RewardList{stringEntry(3, 0, 500)}));
  // AtLowAmount passes over an absent amount and goes on to member 3; the login row below shows
  // that a written 0 does stop it.
  EXPECT_EQ(RewardString::readF8(level, members, Stop::AtLowAmount),
            (RewardList{stringEntry(3, 0, 500), stringEntry(2, 0, 250000)}));

  // Amount 0 in member 2 stops both amount rules; type 0 is an empty member.
  json::Value login =
      V(R"({"t1":4,"i1":2003,"n1":10,"t2":0,"i2":0,"n2":0,"t3":4,"i3":2004,"n3":5})");
  RewardString::Family loginMembers{"t%", "i%", "n%", 4};
  EXPECT_EQ(RewardString::readF8(login, loginMembers, Stop::AtLowAmount),
            (RewardList{stringEntry(4, 2003, 10)}));
  EXPECT_EQ(RewardString::readF8(login, loginMembers, Stop::SkipAbsentType),
            (RewardList{stringEntry(4, 2003, 10), stringEntry(4, 2004, 5)}));
}

TEST(RewardStringTest, F8VariantsWithoutIdOrTypeAndTheUnnumberedFirstMember) {
  json::Value row = V(R"({"rewardType":9,"rewardAmount":300,"itemid":2251,"sellnum":20,
                         "rewardtype":3,"rewardID":0,"rewardnum":1000,
                         "rewardtype2":3,"rewardID2":0,"rewardnum2":158})");
  // This family has no id column, so its entry takes id 0; the next one has no type column, and
  // its entry comes out as type 4.
  EXPECT_EQ(RewardString::readF8(row, {"rewardType", "", "rewardAmount", 1}),
            (RewardList{stringEntry(9, 0, 300)}));
  EXPECT_EQ(RewardString::readF8(row, {"", "itemid", "sellnum", 1}),
            (RewardList{stringEntry(4, 2251, 20)}));
  // The trailing true makes member 1 use the names without a number, rewardtype rather than
  // rewardtype1.
  EXPECT_EQ(RewardString::readF8(row, {"rewardtype%", "rewardID%", "rewardnum%", 2, true}),
            (RewardList{stringEntry(3, 0, 1000), stringEntry(3, 0, 158)}));
  EXPECT_EQ(RewardString::memberColumn("reward%type", 3), "reward3type");
  EXPECT_FALSE(RewardString::decodeF8("x", 0, 5));
  EXPECT_FALSE(RewardString::decodeF8(4, 2008, "many"));
}

TEST(RewardStringTest, F7PaysEveryEntryWhoseRangeHoldsThePlace) {
  // Entries read as range|type#id#amount. Both ends of a range count and ranges may repeat, so
  // place 7 collects two entries. The bare 101 is the last range and therefore covers the places
  // beyond it too, which is why place 5000 is paid.
  json::Value cell = "1-10|4#2301#500,1-10|4#2302#500,11-100|4#2301#200,101|4#2301#50";
  EXPECT_EQ(RewardString::rewardsForPlace(cell, 7),
            (RewardList{stringEntry(4, 2301, 500), stringEntry(4, 2302, 500)}));
  EXPECT_EQ(RewardString::rewardsForPlace(cell, 100), (RewardList{stringEntry(4, 2301, 200)}));
  EXPECT_EQ(RewardString::rewardsForPlace(cell, 5000), (RewardList{stringEntry(4, 2301, 50)}));
  // A bare place that is not the last range pays that place alone.
  json::Value inner = "5|3#0#10,6-9|3#0#5";
  EXPECT_EQ(RewardString::rewardsForPlace(inner, 5), (RewardList{stringEntry(3, 0, 10)}));
  EXPECT_TRUE(RewardString::rewardsForPlace(inner, 10).empty());
  // Malformed entries give nothing.
  EXPECT_TRUE(RewardString::decodeF7("1-2 4#2301#5,x|4#1#1,3-4|4#1").empty());
  EXPECT_TRUE(RewardString::decodeF7(12).empty());
}

}  // namespace
