// A unit's identity, skeleton, skills, attack cycle and start values decide what the battle
// record holds, so each kind of unit description is built from the shipped tables here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonCache.h"
#include "src/battle/AnimalScripts.h"
#include "tests/game/battle/BattleUnitFixture.h"

namespace {

using vxtest::BattleUnitTest;
using Value = engine::json::Value;

// Joins the attack cycle into one string, so that a whole cycle is compared in one assertion and a
// failure prints it readably.
std::string steps(const Animal& unit) {
  const auto& p = unit.getAttackProcess();
  return std::string(p.begin(), p.end());
}

// Loads the same two files at scale 1 again and compares the result with what the unit holds, so
// it relies on the cache handing back the same data for a repeated load.
bool usesSkeleton(const Animal& unit, const std::string& stem) {
  return unit.getSharedData() ==
         engine::SkeletonCache::getInstance().load(stem + ".json", stem + ".atlas", 1);
}

// Three numbers must not be mixed up here: the id of the monster row, its model, and the hero id
// the model folds to. Model 10801 picks the skeleton unfolded and becomes hero 801, while id
// 9001001 stays as it is.
TEST_F(BattleUnitTest, FactoryChoosesByTheUnfoldedModelAndFoldsOnlyTheModel) {
  // A server record of the 10801 model: its own skeleton, the hero id and skills of 801.
  Value record = gameData().getRowByPrimaryKey("MonsterList", "9001001");
  auto boss = build({.id = 9001001, ._type = ANIMAL_TYPE::MONSTER, .monster = record});
  ASSERT_TRUE(boss);
  EXPECT_TRUE(usesSkeleton(*boss, "res/spine/10801"));
  EXPECT_EQ(boss->getHeroId(), 801);
  EXPECT_EQ(boss->getId(), 9001001);
  EXPECT_TRUE(boss->isWorldBoss());
  EXPECT_EQ(boss->getSkill(SkillSlot::skillid).skillid, 4802);

  // The same model from the table row alone: the monster's own row, not the row of id % 1000.
  auto tableBoss = monster(9001001);
  ASSERT_TRUE(tableBoss);
  EXPECT_EQ(tableBoss->getId(), 9001001);
  // Row 1, where 9001001 % 1000 would lead, has 22 hp, so this figure tells which row was read.
  EXPECT_EQ(tableBoss->getHpTotal(), 626700);
  EXPECT_EQ(tableBoss->getHeroId(), 801);
  EXPECT_TRUE(usesSkeleton(*tableBoss, "res/spine/10801"));

  auto plain = monster(1001);  // model 314, an id above 1000 of its own
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->getId(), 1001);
  // A model below 1000 has nothing to fold, so the hero id equals the model. The unit id 1001
  // plays no part in it.
  EXPECT_EQ(plain->getHeroId(), 314);
  EXPECT_EQ(plain->getHpTotal(), 2677);
  EXPECT_TRUE(usesSkeleton(*plain, "res/spine/314"));

  auto panda = hero(1);
  ASSERT_TRUE(panda);
  // The skeleton's file name pads a short id to three digits, so hero 1 is looked for as 001.
  EXPECT_TRUE(usesSkeleton(*panda, "res/spine/001"));
  EXPECT_EQ(panda->getHeroId(), 1);
  EXPECT_EQ(panda->getType(), ANIMAL_TYPE::PLAYER);
}

// An id without a script gives an empty result instead of a partly built unit, so whoever builds a
// unit has to test what comes back.
TEST_F(BattleUnitTest, UnitsWithoutAScriptAreRefused) {
  EXPECT_FALSE(hero(2));
  EXPECT_FALSE(hero(45));
  EXPECT_FALSE(hero(99));
  // Every lookup path has a constructor on the script list.
  for (long long id : {1LL, 57LL, 301LL, 322LL, 801LL, 10801LL}) {
    // The path is dereferenced unchecked, so each id listed must have one. Both 801 and 10801 are
    // listed because the lookup takes the model before folding.
    EXPECT_TRUE(AnimalScripts::find(*vx::battle::getAnimalPathByHeroId(id))) << id;
  }
}

// A monster record from a reply may carry any scale and range: each is held to its sane range
// as the unit reads it, so nothing downstream turns an overflowed figure into an integer.
TEST_F(BattleUnitTest, OutsideScalesAndRangesAreHeldToTheirBounds) {
  // Scale and range are kept as raw JSON values, so that a row can also carry a wrong type such as
  // a string.
  struct Case {
    Value scale, range;
    float wantScale;
    double wantRange;
  };
  // Scales of 1e37 and 3.4e38 end at the upper bound, -2 and 0 at the lower one. A range of 1e300
  // ends at its maximum, while -1e300 and the text "x" both give 0. The last row lies inside both
  // ranges and passes unchanged.
  const Case cases[] = {
      {1e37, 1e300, static_cast<float>(Animal::kMaxScale), Animal::kMaxAttackRange},
      {3.4e38, -1e300, static_cast<float>(Animal::kMaxScale), 0},
      {-2, 250, static_cast<float>(Animal::kMinScale), 250},
      {0, "x", static_cast<float>(Animal::kMinScale), 0},
      {0.8, 300, 0.8f, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale.dump() + " " + c.range.dump());
    // A new copy of the row for each case keeps the overrides of one case out of the next.
    Value record = gameData().getRowByPrimaryKey("MonsterList", "1001");
    record["scale"] = c.scale;
    record["attackrange"] = c.range;
    auto unit = build({.id = 1001, ._type = ANIMAL_TYPE::MONSTER, .monster = record});
    ASSERT_TRUE(unit);
    EXPECT_FLOAT_EQ(unit->getScale(), c.wantScale);
    EXPECT_DOUBLE_EQ(unit->getStandRange(), c.wantRange);
    // Without an argument the ground line is computed from the unit's root slot and stored as a
    // whole number, so this is where an unbounded scale would do its damage.
    unit->setDefualtRootY();
    EXPECT_LT(std::abs(unit->getDefualtRootY()), 100000);
  }
  // A figure that is not finite takes the fallback, the last argument. Infinity is therefore not
  // held to the upper bound: the result is 0.5, not 1.
  EXPECT_EQ(Animal::boundedFigure(std::nan(""), 0, 1, 0.5), 0.5);
  EXPECT_EQ(Animal::boundedFigure(HUGE_VAL, 0, 1, 0.5), 0.5);
}

TEST_F(BattleUnitTest, StarVisualsFollowTheDescriptionsStarFirst) {
  struct Case {
    UnitParams params;
    bool glow;
  };
  Value six{{"level", 10}, {"star", 6}, {"phase", 1}, {"skill", Value::array({1, 1, 1, 1, 1, 1})}};
  // Star 0 in the description counts as present and hides the record's 6. Without it the record's
  // 6 is used. The last two rows mark the threshold: 5 has no glow, 6 has one.
  const Case cases[] = {
      {{.id = 1, .data = six, .star = 0}, false},  // the description's star wins when present
      {{.id = 1, .data = six}, true},
      {{.id = 1, .star = 5}, false},
      {{.id = 1, .star = 6}, true},
  };
  for (const auto& c : cases) {
    auto unit = build(c.params);
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->hasGlow(), c.glow);
    // The outline shader comes and goes with the glow. A unit without glow has no program state at
    // all, which is why the uniform is read only under the condition below.
    EXPECT_EQ(unit->getGLProgramState() != nullptr, c.glow);
    if (c.glow) {
      auto colour = unit->getGLProgramState()->getUniform("lineColor");
      ASSERT_TRUE(colour);
      EXPECT_FLOAT_EQ(colour->values[1], 0.834f);
      EXPECT_FLOAT_EQ(unit->getGlow()->getScaleX(), 0.95f);
      EXPECT_FLOAT_EQ(unit->getGlow()->getPositionY(), 5);
    }
  }
}

// A step is dropped when its skill has level 0, but only where the levels come from the player's
// own data or a server record.
TEST_F(BattleUnitTest, AttackProcessLosesUnlearntSkillsOnlyForOwnAndServerHeroes) {
  // Hero 1's cycle is "#01201222".
  own(1, Value::object(), Value{{"skillid1lv", 2}, {"skillid2lv", 0}, {"skillid3lv", 1}});
  // Skill 2 has level 0, so each 2 leaves 01201222 and 0101 remains. The leading "#" of the table
  // text is not a step.
  EXPECT_EQ(steps(*hero(1)), "0101");

  Value record{
      {"level", 20}, {"star", 3}, {"phase", 4}, {"skill", Value::array({1, 1, 1, 0, 3, 0})}};
  // In a record's skill array the fourth entry belongs to step 1 and the fifth to step 2. Here
  // they are 0 and 3, so the 1s go and the 2s stay: 020222.
  EXPECT_EQ(steps(*build({.id = 1, .data = record})), "020222");

  // An assistant keeps every step, whatever its skill levels.
  Value helps{{"heroid", 1}, {"skilllevel", "1#1#1#0#0#0"}};
  EXPECT_EQ(steps(*build({.id = 1, .helps = helps})), "01201222");

  // A monster keeps every step too.
  Value row = gameData().getRowByPrimaryKey("MonsterList", "8001001");
  row["skilllevel"] = "1#1#1#0#0#0";
  EXPECT_EQ(steps(*build({.id = 8001001, ._type = ANIMAL_TYPE::MONSTER, .monster = row})), "0123");
}

TEST_F(BattleUnitTest, SkillLevelsBySource) {
  Value row = gameData().getRowByPrimaryKey("MonsterList", "1");
  // Only the first two slots are named in this text. The four that follow fall back to level 1.
  row["skilllevel"] = "2#3";
  auto m = build({.id = 1, ._type = ANIMAL_TYPE::MONSTER, .monster = row});
  std::vector<int> levels;
  // The -1 makes a slot without a level visible, as it could not be told from a real level 1
  // otherwise.
  for (auto slot : kSkillSlots) levels.push_back(m->getSkill(slot).level.value_or(-1));
  EXPECT_EQ(levels, (std::vector<int>{2, 3, 1, 1, 1, 1}));

  own(3, Value::object(), Value{{"talentlv", 4}, {"skillidlv", 5}, {"skillid0lv", 6}});
  auto local = hero(3);
  EXPECT_EQ(local->getSkill(SkillSlot::skillid).level, 5);
  EXPECT_EQ(local->getSkill(SkillSlot::skillid0).level, 6);
  EXPECT_FALSE(local->getSkill(SkillSlot::skillid1).level);  // no source names it

  // Each unit owns its skill copies, with the buff rows of its slots.
  auto other = hero(3);
  // Writes into one unit's copy and then reads the other unit of the same hero. A skill row shared
  // between them would show 999 in both.
  other->getSkill(SkillSlot::skillid).range = 999;
  EXPECT_NE(local->getSkill(SkillSlot::skillid).range, 999);
  const SkillRow& normal = hero(1)->getSkill(SkillSlot::skillid);
  ASSERT_TRUE(normal.buffSlots[0].id > 0);
  ASSERT_TRUE(normal._buffData[0]);
  EXPECT_EQ(normal._buffData[0]->buffid, normal.buffSlots[0].id);
}

// Each figure in the record differs from its neighbours, so a value read from the wrong property
// key shows up as a wrong number.
TEST_F(BattleUnitTest, ServerHeroTakesItsRecordsValuesOverTheTableRow) {
  Value record{{"petId", 4},
               {"level", 33},
               {"star", 4},
               {"phase", 7},
               {"charId", 777},
               {"property", Value{{"200", 5000}, {"201", 321}, {"302", 15}, {"407", 9000}}},
               {"skill", Value::array({1, 1, 1, 1, 1, 1})}};
  auto unit = build({.id = 4, .data = record});
  EXPECT_EQ(unit->getLevel(), 33);
  EXPECT_EQ(unit->getHpTotal(), 5000);
  EXPECT_EQ(unit->getAttackWuLiNow(), 321);
  EXPECT_EQ(unit->getCritNow(), 15);
  EXPECT_EQ(unit->getDefenseWuLiNow(), 0);  // a property the record lacks is 0
  EXPECT_EQ(unit->getHeroData().power, 9000);
  EXPECT_EQ(unit->getHeroData().charId, 777);
  // Quality is derived from the phase, here 7, and not from the star that happens to have the same
  // figure.
  EXPECT_EQ(unit->getQuality(), 4);

  Value anonymous = record;
  anonymous.erase("charId");
  // Without a charId the hero counts as the local player's, the same owner an own hero gets below.
  EXPECT_EQ(build({.id = 4, .data = anonymous})->getHeroData().charId, kUser);

  // The second argument carries the hero's values and the third its skill levels. Both hp and
  // level must win over the table row.
  own(5, Value{{"level", 12}, {"hp", 4321}}, Value{{"skillid1lv", 1}});
  auto local = hero(5);
  EXPECT_EQ(local->getLevel(), 12);
  EXPECT_EQ(local->getHpTotal(), 4321);
  EXPECT_EQ(local->getHeroData().charId, kUser);
}

// A unit's rows are decoded once for all units while the tables stand; a table set again is
// what the next unit is built from, and so is the table set back.
TEST_F(BattleUnitTest, UnitsAreBuiltFromTheTablesAsTheyNowStand) {
  const long long normalAttack = hero(1)->getSkill(SkillSlot::skillid).skillid;
  const long long otherAttack = hero(3)->getSkill(SkillSlot::skillid).skillid;
  // The skill case below swaps one id for the other, which would prove nothing if both heroes had
  // the same normal attack.
  ASSERT_NE(normalAttack, otherAttack);
  struct Case {
    std::string table, key, column;
    Value changed;
    // Builds a new unit on each call. A unit already built keeps the figures it was built from and
    // could not show a changed table.
    std::function<double()> read;
  };
  // The cases follow the chain a unit is built along: its own row, the row naming its skills, and
  // the skill row itself. That last one is keyed by the id read above.
  const Case cases[] = {
      {"MonsterList", "1001", "hp", 1234, [&] { return monster(1001)->getHpTotal(); }},
      {"HeroFoundationList", "1", "attackrange", 250, [&] { return hero(1)->getStandRange(); }},
      {"HeroSkillList", "1", "skillid", otherAttack,
       [&] { return static_cast<double>(hero(1)->getSkill(SkillSlot::skillid).skillid); }},
      {"SkillInfoList", std::to_string(normalAttack), "range", 777,
       [&] { return hero(1)->getSkill(SkillSlot::skillid).range; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table + " " + c.column);
    // Reading before the change gets the rows decoded first, so a decoded row that outlived its
    // table would be caught below.
    const double before = c.read();
    const Value shipped = gameData().getDataFromCSV(c.table);
    const Value row = gameData().getRowByPrimaryKey(c.table, c.key);
    Value changed = shipped;
    // The row is found by comparing whole rows, so the test need not know which column holds the
    // key.
    auto it = std::find(changed.begin(), changed.end(), row);
    ASSERT_NE(it, changed.end());
    (*it)[c.column] = c.changed;
    ASSERT_NE(before, c.changed.get<double>());

    gameData().setTable(c.table, changed);
    // Each setTable is followed by this call before the next read, so that lookups by key answer
    // from the new rows.
    gameData().analyseDataByPrimaryKey();
    EXPECT_EQ(c.read(), c.changed.get<double>());
    // Putting the shipped table back is a check of its own, and it also gives the next case
    // unchanged tables to start from.
    gameData().setTable(c.table, shipped);
    gameData().analyseDataByPrimaryKey();
    EXPECT_EQ(c.read(), before);
  }
}

TEST_F(BattleUnitTest, HpAndMpStartValues) {
  struct Case {
    const char* name;
    UnitParams params;
    double total, begin, mp;
  };
  Value rec = gameData().getRowByPrimaryKey("MonsterList", "1");  // hp 22, powermax 1200
  // Each variant starts from its own copy of the row, so the plain record stays usable in the
  // cases.
  Value carried = rec;
  carried["hp"] = 1000;
  carried["curHp"] = 300;
  Value noHp = rec;
  noHp.erase("hp");
  noHp["curHp"] = 300;
  Value angry = rec;
  angry["beginanger"] = 150;
  const auto M = ANIMAL_TYPE::MONSTER;
  // Start values in the description beat the row: 500 of 2000 instead of 22. A start hp of 0
  // counts as not given, so the unit does not begin dead. A start sp of 5000 is cut to the row's
  // powermax of 1200. The guiding hero ignores its 10 of 20 and gets a fixed 80000.
  const Case cases[] = {
      {"table values", {.id = 1, ._type = M, .monster = rec}, 22, 22, 0},
      {"curHp carried", {.id = 1, ._type = M, .monster = carried}, 1000, 300, 0},
      {"curHp without hp", {.id = 1, ._type = M, .monster = noHp}, 300, 300, 0},
      {"start values",
       {.id = 1, ._type = M, .monster = angry, .startHp = 500, .startMaxHp = 2000},
       2000,
       500,
       150},
      {"zero start hp", {.id = 1, ._type = M, .monster = rec, .startHp = 0}, 22, 22, 0},
      {"start sp clamped", {.id = 1, ._type = M, .monster = rec, .startSp = 5000}, 22, 22, 1200},
      {"guiding hero",
       {.id = 1, .startHp = 10, .startMaxHp = 20, .isGuidingHero = true},
       80000,
       80000,
       0},
  };
  for (const auto& c : cases) {
    auto unit = build(c.params);
    ASSERT_TRUE(unit) << c.name;
    EXPECT_EQ(unit->getHpTotal(), c.total) << c.name;
    EXPECT_EQ(unit->getHpBegin(), c.begin) << c.name;
    EXPECT_EQ(unit->getHpNow(), c.begin) << c.name;
    EXPECT_EQ(unit->getMp(), c.mp) << c.name;
  }
  auto carriedUnit = build({.id = 1, ._type = M, .monster = rec, .startHp = 11});
  // 11 of 22 hp is half. Both bars must begin there, or the second would visibly run down at the
  // start of a battle.
  EXPECT_FLOAT_EQ(carriedUnit->getHpBar()->getPercentage(), 50);
  EXPECT_FLOAT_EQ(carriedUnit->getHpActionBar()->getPercentage(), 50);
}

TEST_F(BattleUnitTest, InitialStateAndBossMarkers) {
  auto unit = hero(1);
  EXPECT_EQ(unit->getStatus(), BATTLE_STATUS::IDLE);
  EXPECT_EQ(unit->getSide(), BATTLE_SIDE::LEFT);
  EXPECT_EQ(unit->getWave(), 1);
  // -1 stands before the first step, so the first advance lands on step 0.
  EXPECT_EQ(unit->getProcessIndex(), -1);
  EXPECT_TRUE(unit->isAlive());
  EXPECT_TRUE(unit->isHurtable());
  EXPECT_EQ(unit->getAnimationName(), "");
  EXPECT_FLOAT_EQ(unit->getScaleX(), 0.58f);
  EXPECT_EQ(unit->getStandRange(), 180);
  EXPECT_EQ(unit->getMpMax(), 1500);
  ASSERT_TRUE(unit->getHpBarBG());
  EXPECT_FALSE(unit->getHpBarBG()->isVisible());
  // The bar hangs under a unit scaled by 0.58. The inverse scale cancels that, 0.58 * (1 / 0.58) =
  // 1, so bars keep one size whatever the unit's scale.
  EXPECT_FLOAT_EQ(unit->getHpBarBG()->getScaleX(), 1 / 0.58f);
  EXPECT_EQ(unit->getHpBarBG()->getParent(), unit->getNodeForSlot("hpBarPoint"));
  EXPECT_EQ(unit->getUnPauseNode()->getParent(), unit.get());
  EXPECT_FALSE(unit->isStageBoss());

  auto boss = monster(8001001);  // mark 1, res 1
  EXPECT_TRUE(boss->isStageBoss());
  EXPECT_TRUE(boss->isMonsterImmunize());
  EXPECT_EQ(boss->getNodeForSlot("root")->getLocalZOrder(), -10);
  EXPECT_EQ(boss->getNodeForSlot("root")->getChildrenCount(), 1u);
  EXPECT_EQ(boss->getNodeForSlot("midPoint")->getChildrenCount(), 1u);
}

TEST_F(BattleUnitTest, SlotHelpers) {
  auto unit = hero(1);
  unit->setPosition(200, 100);
  // An unknown slot gives the origin and not the unit's place, which is (200, 100) here. A caller
  // cannot tell it from a real slot at the origin.
  EXPECT_EQ(unit->getSlotPositionInWorld("noSuchSlot"), (engine::Vec2{0, 0}));
  engine::Vec2 root = unit->getSlotPositionInWorld("root");
  EXPECT_FLOAT_EQ(root.x, 200);
  EXPECT_FLOAT_EQ(root.y, 100);
  EXPECT_GT(unit->getSlotPositionInWorld("hpBarPoint").y, root.y);

  auto node = engine::Node::create();
  // The node comes in with the unit's own scale, and adding it divides that scale out again: 0.58
  // / 0.58 = 1.
  node->setScale(unit->getScaleY());
  unit->addNodeForSlot({.node = node, .slotName = "midPoint", .zorder = 10});
  EXPECT_FLOAT_EQ(node->getScaleX(), 1);
  EXPECT_EQ(node->getParent(), unit->getNodeForSlot("midPoint"));
  // The z order goes to the slot's node, not to the node added, so it moves everything in that
  // slot.
  EXPECT_EQ(unit->getNodeForSlot("midPoint")->getLocalZOrder(), 10);

  auto effect = unit->getEffectSpineFromCache("res/effect/jineng/jineng");
  EXPECT_TRUE(effect->bIsExistAnimation("animation"));
  // The effect comes without a parent, so it is up to the caller to attach it.
  EXPECT_EQ(effect->getParent(), nullptr);
}

}  // namespace
