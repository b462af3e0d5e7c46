/*
 * Checks which red dots light for a hero's operations and for the hero, equipment and compose
 * buttons. The fixture builds small game tables, a player and one hero, and its helpers write
 * heroes, items, worn pieces and skills into the local store. RedPointManage works from what it
 * last read, so after a change a test has to call create or one of the refresh methods before it
 * asks for a state. Most cases sit right at a limit, such as 99 jade where 100 are needed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableEquipment.h"
#include "src/db/DBTableHeroSkill.h"
#include "src/db/LocalStore.h"
#include "src/manager/RedPointManage.h"
#include "tests/game/data/PlayerStateTest.h"
#include "tests/support/ResetHooks.h"

// Lets a failed comparison print the flags by name. It stands outside the unnamed namespace
// because the test library finds it through the namespace of its argument.
void PrintTo(const HeroOperateState& s, std::ostream* os) {
  *os << "{advance " << s.isCanAdvance << ", starUp " << s.isCanStarUp << ", skillUp "
      << s.isCanSkillUp << ", streng " << s.isCanStreng << ", equip " << s.isCanEquip
      << ", levelUp " << s.isCanLevelUp << "}";
}

namespace {

using Value = engine::json::Value;

// Runs while the program starts, before any test. The hook makes each reset of the process state
// drop the manager as well, so nothing it read in one test reaches the next.
const bool registered = [] {
  vxtest::addResetHook([] { RedPointManage::resetInstance(); });
  return true;
}();

constexpr int kUser = 1001;
constexpr int kShard = 1001;          // hero 1's shards
constexpr int kAdvanceStone = 2251;   // hero 1's advance material
constexpr int kExpPotion = 2002;      // gives hero experience
constexpr int kSword = 110011;        // slot 1, hero type 1, any level
constexpr int kHighHelmet = 110012;   // slot 2, hero type 1, from hero level 50
constexpr int kSwordPiece = 1110021;  // compose material
constexpr int kMage = 2;              // an owned hero of type 2

// A small world: hero 1 (type 1) at level 10, star 1, advance 0; player level 20 (heroes up to
// 25); no items, no gold, no jade, no skill points.
class RedPointManageTest : public vxtest::PlayerStateTest {
 public:
  void SetUp() override {
    PlayerStateTest::SetUp();
    auto& data = gameData();
    data.setTable("HeroFoundationList", Value::array({Value{{"heroid", 1}, {"type", 1}},
                                                      Value{{"heroid", kMage}, {"type", 2}}}));
    // The next star costs 10 shards and 100 jade. The cases pay goldcost2star with setFeicui, not
    // with gold, in spite of the field's name.
    data.setTable("HeroStarupList",
                  Value::array({Value{{"id", 1}, {"starcount2", 10}, {"goldcost2star", 100}}}));
    // Rank 1 is the step taken from advance 0. It needs hero level 5, three stones and 50 jade,
    // and there is no row for rank 2.
    data.setTable("HeroAdvancedList", Value::array({Value{{"heroid", 1},
                                                          {"rank", 1},
                                                          {"needlevel", 5},
                                                          {"itemid1", kAdvanceStone},
                                                          {"itemid1count", 3},
                                                          {"feicuicost", 50}}}));
    data.setTable("ItemInfoList",
                  Value::array({Value{{"itemid", kAdvanceStone}, {"type", 1}},
                                Value{{"itemid", kShard}, {"type", 2}},
                                Value{{"itemid", kExpPotion}, {"type", 1}, {"effecttype", 5}},
                                Value{{"itemid", kSword}, {"type", 3}, {"rank", 1}},
                                Value{{"itemid", kHighHelmet}, {"type", 3}, {"levelfloor", 50}},
                                Value{{"itemid", kSwordPiece}, {"type", 4}}}));
    data.setTable("ItemEquipList",
                  Value::array({Value{{"itemid", kSword}, {"herotype", 1}, {"equippos", 1}},
                                Value{{"itemid", kHighHelmet}, {"herotype", 1}, {"equippos", 2}}}));
    // The first row is the one used by a piece at strengthening level 0: the cases light at 100
    // gold and stay dark at 99.
    data.setTable("ItemEquipUp", Value::array({Value{{"itemlevel", 1}, {"consume1", 100}},
                                               Value{{"itemlevel", 2}, {"consume1", 150}}}));
    // The player's level sets the heroes' cap: at player level 20 a hero can reach 25.
    data.setTable("PlayerInfoList",
                  Value::array({Value{{"id", 20}, {"level", 20}, {"maxlevel", 25}},
                                Value{{"id", 31}, {"level", 31}, {"maxlevel", 35}}}));
    Value recipe{
        {"needlv", 10}, {"need1", kSwordPiece}, {"num1", 10}, {"needgold", 1000}, {"needfc", 0}};
    // The same recipe goes into both compose tables, so the two compose dots differ only through
    // their own rules.
    data.setTable("ItemComposeList", Value::array({recipe}));
    data.setTable("ItemEquipComposeList", Value::array({recipe}));
    // Has to follow the setTable calls. Tests that replace a table later call it again before they
    // read a state.
    data.analyseDataByPrimaryKey();

    gameUser().initWithData(Value{{"id", kUser}, {"level", 20}, {"gold", 0}, {"feicui", 0}});
    hero(Value{{"level", 10}});
  }

  // Starts from the default hero and overwrites just the fields given, so a test names only what
  // matters to it. The final argument of the save is 1 for heroes and 2 for items.
  void hero(Value fields, int id = 1) {
    Value entry{{"id", id}, {"starLevel", 1}, {"level", 10}, {"advance", 0}};
    entry.update(fields);
    gameData().saveDataToDB(Value::array({entry}), 1);
  }
  // Without a dbId the item's own id serves as the id of the stack. Two stacks of one item
  // therefore need explicit, different ids.
  void items(int itemId, int count, int dbId = 0) {
    gameData().saveDataToDB(
        Value::array({Value{{"dbId", dbId ? dbId : itemId}, {"itemId", itemId}, {"count", count}}}),
        2);
  }
  void wear(Value fields) {
    Value piece{{"heroid", 1},   {"itemid", kSword}, {"dbid", 900},
                {"bagindex", 1}, {"quality", 1},     {"strengLevel", 0}};
    // With wear({}) there is nothing to merge, and the default sword at strengthening level 0
    // stays as it is.
    if (fields.is_object()) piece.update(fields);
    DBTableEquipment::insertData(kUser, piece, Value());
  }
  // Only the talent has been learned; the other skill is stored at level 0.
  void skills(int talentLevel) {
    DBTableHeroSkill::saveData(kUser, 1, Value{{"talentlv", talentLevel}, {"skillidlv", 0}});
  }

  HeroOperateState stateOfHero1() {
    auto& red = RedPointManage::getInstance();
    // Reads the store anew on each call, so whatever a test has just written counts.
    red.create();
    return red.getTheHeroAllOperateRedPointState(1);
  }
};

// The whole state is compared, so a case also fails when some other operation lights by mistake.
struct Case {
  const char* name;
  std::function<void(RedPointManageTest&)> arrange;
  HeroOperateState expected;
};

TEST_F(RedPointManageTest, EachOperationLightsOnlyWhenItsNeedsAreMet) {
  auto& user = gameUser();
  const std::vector<Case> cases = {
      {"nothing held", [](auto&) {}, {}},
      {"advance materials and jade",
       [&](auto& t) {
         // Exactly the three stones and 50 jade of the step, so reaching the limit is enough.
         t.items(kAdvanceStone, 3);
         user.setFeicui(50);
       },
       {.isCanAdvance = true}},
      {"advance one stone short",
       [&](auto& t) {
         t.items(kAdvanceStone, 2);
         user.setFeicui(50);
       },
       {}},
      {"advance below the step's hero level",
       [&](auto& t) {
         // Level 4 is one below the step's 5, while stones and jade are sufficient, so the level
         // alone decides.
         t.hero(Value{{"level", 4}});
         t.items(kAdvanceStone, 3);
         user.setFeicui(50);
       },
       {}},
      {"advance past the last step",
       [&](auto& t) {
         // From advance 1 the next step would be rank 2, which the table doesn't have.
         t.hero(Value{{"advance", 1}});
         t.items(kAdvanceStone, 3);
         user.setFeicui(50);
       },
       {}},
      {"shards and jade for the next star",
       [&](auto& t) {
         // Stacks 1 and 2 hold 6 and 4 shards, together the 10 required. Neither would be enough
         // alone.
         t.items(kShard, 6, 1);
         t.items(kShard, 4, 2);  // counted over every stack
         user.setFeicui(100);
       },
       {.isCanStarUp = true}},
      {"shards without the jade",
       [&](auto& t) {
         t.items(kShard, 10);
         user.setFeicui(99);
       },
       {}},
      {"a learned skill below the hero's level and a point",
       [&](auto& t) {
         // The talent at 5 is below the hero's level 10, so there is room to raise it, and one
         // point is left to pay for it.
         t.skills(5);
         user.setSkillPointNow(1);
       },
       {.isCanSkillUp = true}},
      {"skills at the hero's level",
       [&](auto& t) {
         // At 10 the talent has caught up with the hero, so the point in hand can't be used.
         t.skills(10);
         user.setSkillPointNow(1);
       },
       {}},
      {"no skill points left",
       [&](auto& t) {
         t.skills(5);
         user.setSkillPointNow(0);
       },
       {}},
      {"a worn piece below the player's level and its gold",
       [&](auto& t) {
         t.wear({});
         user.setGold(100);
       },
       {.isCanStreng = true}},
      {"a worn piece at the player's level",
       [&](auto& t) {
         // Strengthening is bounded by the player's level, 20 here, not by the hero's 10. The gold
         // is plentiful so that it can't be the reason.
         t.wear(Value{{"strengLevel", 20}});
         user.setGold(100000);
       },
       {}},
      {"strengthening short of gold",
       [&](auto& t) {
         t.wear({});
         user.setGold(99);
       },
       {}},
      {"an empty slot and a fitting piece in the bag",
       [](auto& t) { t.items(kSword, 1); },
       {.isCanEquip = true}},
      {"the slot is taken",
       [](auto& t) {
         // The worn sword has dbid 900 and the one in the bag is a different stack, so it is the
         // occupied slot that keeps the dot dark.
         t.wear({});
         t.items(kSword, 1);
       },
       {}},
      {"the piece worn is its own stack",
       [](auto& t) {
         // The other hero wears the piece with id 77, and the only stack in the bag has that same
         // id. It isn't spare, so hero 1's empty slot gets no dot.
         t.wear(Value{{"heroid", kMage}, {"dbid", 77}});
         t.items(kSword, 1, 77);
       },
       {}},
      {"a piece above the hero's level", [](auto& t) { t.items(kHighHelmet, 1); }, {}},
      {"an experience item below the level cap",
       [](auto& t) { t.items(kExpPotion, 1); },
       {.isCanLevelUp = true}},
      {"an experience item at the level cap",
       [](auto& t) {
         // Level 25 is the cap for player level 20, so the potion has no use.
         t.hero(Value{{"level", 25}});
         t.items(kExpPotion, 1);
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the previous case and builds the world again, so that items and currency don't add up
    // from case to case. The calls stay paired, because the framework has already run the first
    // SetUp and will run the last TearDown. The lambdas keep using `user` across this, which
    // relies on gameUser() returning the same object each time.
    TearDown();
    SetUp();
    c.arrange(*this);
    EXPECT_EQ(stateOfHero1(), c.expected);
  }
}

// A stored advance level no hero can have (kept by an older store) has no next step: it is never
// raised by one, so no wrapped-around step of the table lights the point either.
TEST_F(RedPointManageTest, AnAdvanceNoHeroCanHaveIsNoStepToTake) {
  // The second row is where 2147483647 + 1 would land if it wrapped around. Its needs are all met,
  // so a wrapped step would light the dot and fail the test.
  Value steps = Value::array();
  for (const char* rank : {"1", "-2147483648"}) {
    steps.push_back(Value{{"heroid", 1}, {"rank", rank}, {"needlevel", 5}, {"itemid1", kAdvanceStone},
                          {"itemid1count", 3}, {"feicuicost", 50}});
  }
  gameData().setTable("HeroAdvancedList", steps);
  gameData().analyseDataByPrimaryKey();
  items(kAdvanceStone, 3);
  gameUser().setFeicui(50);
  // The largest int, a negative number, a number far beyond the int range and a text: none of them
  // is a level that has a next step.
  for (const Value& advance : {Value(2147483647), Value(-1), Value(1e300), Value("abc")}) {
    SCOPED_TRACE(advance.dump());
    auto& store = LocalStore::getInstance();
    ASSERT_TRUE(store.use(kUser));
    const Value record{{"heroid", 1}, {"star", 1}, {"level", 10}, {"advance", advance}};
    // Writes the row directly in the store, because the test needs exactly this raw value to be in
    // the record.
    ASSERT_TRUE(store.exec("UPDATE hero SET data = ? WHERE heroid = 1", {record.dump()}));
    EXPECT_FALSE(stateOfHero1().isCanAdvance);
  }
  // Advance 0 has its next step, 1.
  ASSERT_TRUE(LocalStore::getInstance().exec(
      "UPDATE hero SET data = ? WHERE heroid = 1",
      {Value{{"heroid", 1}, {"star", 1}, {"level", 10}, {"advance", 0}}.dump()}));
  // The items and jade are the same as before, so this shows that the dark results above came from
  // the stored advance alone.
  EXPECT_TRUE(stateOfHero1().isCanAdvance);
}

TEST_F(RedPointManageTest, ButtonsFollowTheHeroesAndTheRecipes) {
  auto& red = RedPointManage::getInstance();
  red.create();
  EXPECT_FALSE(red.getHeroRedPointState());
  EXPECT_FALSE(red.getEquipRedPointState());
  EXPECT_FALSE(red.getComposeRedPointState());
  EXPECT_FALSE(red.getEquipComposeRedPointState());
  // A hero the player doesn't own gives a state with nothing lit.
  EXPECT_EQ(red.getTheHeroAllOperateRedPointState(99), HeroOperateState{});

  // Only the type-2 hero could wear nothing: the sword is for type 1, and it lights hero 1.
  hero(Value{{"level", 10}}, kMage);
  items(kSword, 1);
  // Ten pieces and 1000 gold are just what the recipe asks for, and the player's level 20 is above
  // its 10.
  items(kSwordPiece, 10);
  gameUser().setGold(1000);
  // The states were worked out by create, before these items came in, so they have to be worked
  // out again.
  red.startSetRedpoint();
  EXPECT_TRUE(red.getHeroRedPointState());
  EXPECT_TRUE(red.getEquipRedPointState());
  EXPECT_TRUE(red.getComposeRedPointState());
  EXPECT_TRUE(red.getEquipComposeRedPointState());
  EXPECT_TRUE(red.getTheHeroAllOperateRedPointState(1).isCanEquip);
  // The second hero has an empty slot too, but the sword's hero type is 1 and this hero's is 2.
  EXPECT_FALSE(red.getTheHeroAllOperateRedPointState(kMage).isCanEquip);

  // From player level 31 on the equipment compose dot stays off.
  gameUser().initWithData(Value{{"id", kUser}, {"level", 31}, {"gold", 1000}});
  red.startSetRedpoint();
  // The recipe is still affordable at level 31, so the difference between the two dots comes from
  // the level limit and not from missing material.
  EXPECT_TRUE(red.getComposeRedPointState());
  EXPECT_FALSE(red.getEquipComposeRedPointState());

  // A recipe above the player's level or short of gold composes nothing.
  gameUser().initWithData(Value{{"id", kUser}, {"level", 9}, {"gold", 1000}});
  // Level 9 is one below the recipe's 10. The next step restores the level and takes away one gold
  // instead, so each need is tested by itself.
  red.startSetRedpoint();
  EXPECT_FALSE(red.getComposeRedPointState());
  gameUser().initWithData(Value{{"id", kUser}, {"level", 20}, {"gold", 999}});
  red.startSetRedpoint();
  EXPECT_FALSE(red.getComposeRedPointState());
}

TEST_F(RedPointManageTest, StoreChangesCountOnlyAfterTheyAreReadAgain) {
  auto& red = RedPointManage::getInstance();
  red.create();
  items(kExpPotion, 1);
  // The potion is already in the store, but the manager still answers from the items it read in
  // create.
  EXPECT_FALSE(red.getTheHeroAllOperateRedPointState(1).isCanLevelUp);
  red.getDynamicItemData();
  EXPECT_TRUE(red.getTheHeroAllOperateRedPointState(1).isCanLevelUp);

  hero(Value{{"level", 25}});
  red.getDynamicHeroData();
  // The potion is still held, but the hero has now reached the cap of 25, and reading the heroes
  // again is enough to turn the dot off.
  EXPECT_FALSE(red.getTheHeroAllOperateRedPointState(1).isCanLevelUp);

  gameUser().setSkillPointNow(3);
  skills(5);
  red.reFreshDynamicHeroData();
  // The hero is now at level 25 and the talent at 5, so the points can be used.
  EXPECT_TRUE(red.getTheHeroAllOperateRedPointState(1).isCanSkillUp);
  // Raises the talent to the hero's level, so the dot must go off once the skills are read again.
  skills(25);
  red.getDynamicDBHeroSkillData();
  EXPECT_FALSE(red.getTheHeroAllOperateRedPointState(1).isCanSkillUp);

  wear({});
  gameUser().setGold(100);
  // Picks up the worn piece and the gold in a single call, and updates the button for equipment
  // along with the hero's own state.
  red.setDynamicData();
  EXPECT_TRUE(red.getTheHeroAllOperateRedPointState(1).isCanStreng);
  EXPECT_TRUE(red.getEquipRedPointState());
}

// A slot the hero's skill row leaves empty has nothing to raise, whatever level the store keeps
// for it; the same level in a slot that names a skill lights the point.
TEST_F(RedPointManageTest, AnEmptySkillSlotIsNothingToRaise) {
  auto& red = RedPointManage::getInstance();
  gameUser().setSkillPointNow(3);
  // Level 1 is stored for one slot only, well below the hero's 10, so this slot alone decides
  // whether the dot lights.
  DBTableHeroSkill::saveData(kUser, 1, Value{{"skillid3lv", 1}});
  // With 0 the hero's row names no skill in that slot, while 6 names one. The stored level is the
  // same in both rounds.
  for (int skill3 : {0, 6}) {
    SCOPED_TRACE(skill3);
    gameData().setTable("HeroSkillList", Value::array({Value{{"heroid", 1},
                                                             {"talent", 1},
                                                             {"skillid", 2},
                                                             {"skillid0", 3},
                                                             {"skillid1", 4},
                                                             {"skillid2", 5},
                                                             {"skillid3", skill3}}}));
    gameData().analyseDataByPrimaryKey();
    // Reads the replaced table and the store again. Without it the second round would answer from
    // the first round's data.
    red.create();
    EXPECT_EQ(red.getTheHeroAllOperateRedPointState(1).isCanSkillUp, skill3 != 0);
  }
}

}  // namespace
