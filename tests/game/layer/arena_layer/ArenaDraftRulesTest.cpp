// The draft's rules apart from its screen: the turn schedule for each value of `first`, the
// rival's pick list as it is accepted, the slot tags and the running turn's picks in slot order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/layer/arena_layer/ArenaDraftRules.h"

namespace {

using Value = engine::json::Value;
using arenaDraft::Side;

// The turns of a whole draft as "P1 R3 ...": each side takes its quota until both hold five.
std::string draftScheduleOf(int first) {
  int have[2] = {0, 0};
  Side side = arenaDraft::firstSide(first);
  std::string out;
  for (int turn = 0; turn < 12 && (have[0] < 5 || have[1] < 5); ++turn) {
    int i = side == Side::Player ? 0 : 1;
    int n = arenaDraft::turnQuota(side, have[i], first);
    have[i] += n;
    out += (out.empty() ? "" : " ") + std::string(i == 0 ? "P" : "R") + std::to_string(n);
    side = side == Side::Player ? Side::Rival : Side::Player;
  }
  return out;
}

TEST(ArenaDraftRulesTest, ScheduleFollowsWhoPicksFirst) {
  struct DraftScheduleCase {
    int first;
    std::string turns;
  };
  const DraftScheduleCase cases[] = {
      {1, "P1 R3 P2 R2 P2"},
      {0, "R1 P3 R2 P2 R2"},
      // Neither side named: both first turns ask for two and the rival begins; a side never
      // asks for more than it lacks.
      {-1, "R2 P2 R2 P2 R1 P1"},
      {7, "R2 P2 R2 P2 R1 P1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(draftScheduleOf(c.first), c.turns);
  }
}

TEST(ArenaDraftRulesTest, RivalRecordAndPickListAreReadDefensively) {
  auto rival = arenaDraft::RivalData::parse(
      Value{{"charId", "42"}, {"name", "阿明"}, {"level", 30}, {"campId", 2}, {"first", 1}});
  EXPECT_EQ(rival.charId, 42);
  EXPECT_EQ(rival.first, 1);
  EXPECT_EQ(rival.campId, 2);
  // A missing record is an empty one that names neither side first.
  auto none = arenaDraft::RivalData::parse(Value());
  EXPECT_EQ(none.charId, 0);
  EXPECT_EQ(arenaDraft::firstSide(none.first), Side::Rival);
  EXPECT_EQ(arenaDraft::turnQuota(Side::Player, 0, none.first), 2);

  Value list = Value::array();
  for (int id : {7, 8, 7, 0, 9, 10, 11, 12, 13}) {
    list.push_back(Value{{"heroID", id}, {"level", 30}, {"star", 5}, {"advance", 2}});
  }
  list.insert(list.begin() + 1, Value("broken"));
  auto picks = arenaDraft::rivalPickList(list);
  std::vector<std::int64_t> ids;
  for (const auto& p : picks) ids.push_back(p.heroID);
  // The repeated 7, the id 0 and the broken entry add nothing; never more than five.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{7, 8, 9, 10, 11}));
  EXPECT_EQ(picks[0].star, 5);
  EXPECT_TRUE(arenaDraft::rivalPickList(Value("x")).empty());
}

TEST(ArenaDraftRulesTest, SlotsFillFromTheirOwnEndsWithMirroredTags) {
  const std::string tag = "res/imgSelHero/teambg_";
  std::vector<std::string> player, rival;
  for (int slot = 1; slot <= 5; ++slot) {
    player.push_back(arenaDraft::playerSlotTag(slot).substr(tag.size(), 1));
    rival.push_back(arenaDraft::rivalSlotTag(slot).substr(tag.size(), 1));
  }
  EXPECT_EQ(player, (std::vector<std::string>{"1", "2", "2", "3", "3"}));
  EXPECT_EQ(rival, (std::vector<std::string>{"3", "3", "2", "2", "1"}));
  EXPECT_EQ(arenaDraft::rivalSlot(1), 5);
  EXPECT_EQ(arenaDraft::rivalSlot(5), 1);
}

TEST(ArenaDraftRulesTest, TurnPicksKeepSlotOrderAndTheAutomaticPickTakesTheStrongest) {
  arenaDraft::TurnPicks turn(3);
  EXPECT_EQ(turn.add(11), 0);
  EXPECT_EQ(turn.add(12), 1);
  EXPECT_EQ(turn.add(13), 2);
  EXPECT_EQ(turn.add(14), std::nullopt);  // full
  EXPECT_EQ(turn.remove(12), 1);
  EXPECT_EQ(turn.add(11), std::nullopt);  // already held
  // The freed middle place takes the next pick, so the picks stay in slot order.
  EXPECT_EQ(turn.add(15), 1);
  EXPECT_EQ(turn.ids(), (std::vector<std::int64_t>{11, 15, 13}));

  arenaDraft::TurnPicks two(2);
  two.add(5);
  EXPECT_EQ(arenaDraft::autoPick(two, {5, 3, 9}), (std::vector<std::int64_t>{3}));
  EXPECT_EQ(two.ids(), (std::vector<std::int64_t>{5, 3}));
  // Too few candidates: the turn ends with fewer picks.
  arenaDraft::TurnPicks three(3);
  EXPECT_EQ(arenaDraft::autoPick(three, {4}), (std::vector<std::int64_t>{4}));
  EXPECT_FALSE(three.full());
}

}  // namespace
