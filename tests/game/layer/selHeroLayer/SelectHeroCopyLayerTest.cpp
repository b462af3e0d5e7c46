// The copy line-up screen opened as a copy page opens it (a module of its own above the main
// city) over a fixture of owned heroes, driven by taps: the pick rules and their toasts, the
// figures on the stand points, the fight value, the preset line-up, the start and the back
// button, and the carried HP of the saint beast copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBUserTeamData.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/gui/vx/VXTouchSpine.h"
#include "src/item/HeroNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/selHeroLayer/SelectHeroCopyLayer.h"
#include "src/layer/selHeroLayer/SelectHeroDatas.h"
#include "src/manager/LayerManager.h"
#include "src/vx/EventBus.h"
#include "src/vx/PlainEventName.h"
#include "tests/game/data/PlayerStateTest.h"
#include "tests/game/layer/selHeroLayer/LineupScreenTestBase.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ResetHooks.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/TableCheck.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
using CopyLayer = SelectHeroCopyLayer;

// The lambda runs while this constant is initialised, so the hook is registered without a call
// from a test. The bool is there only to give that call a place to run; its value means nothing.
const bool kCopyLineupResetRegistered = [] {
  addResetHook([] { SelectHeroCopyLayer::reset(); });
  return true;
}();

// The same id goes to the player data in SetUp and to the rows saved by own(), so the saved heroes
// belong to the player who is logged in.
constexpr int kCopyLineupUser = 1001;

// An owned hero: id, power, attack range.
struct CopyOwned {
  int id;
  int power;
  int range;
  // The default lets the tests list a hero as three values.
  int star = 3;
};

// A test saves its heroes with own() before it creates the screen, then reads the result from the
// screen's own fields: m_heroItem for the picks, _Spine_List for the figures. Table changes such
// as heroTableHp() also come before the screen.
class CopyLineupTest : public LineupScreenTestBase<SelectHeroCopyLayer> {
 protected:
  void SetUp() override {
    LineupScreenTestBase::SetUp();
    gameData().firstInit(staticDataDir());
    gameUser().initWithData(Value{{"id", kCopyLineupUser}, {"level", 30}});
    LayerManager::pushModule(nullptr, true);
    // Stands in for the battle launch. The copy id and the stage line-up are taken in the same
    // call, so started[i] and startedWith[i] describe the same start.
    CopyLayer::actions().BattleClickCallback = [this](CopyLayer& s, const Value& id) {
      started.push_back(id);
      startedWith.push_back(s.stageHeroIds());
    };
  }
  // The fixture lets go of the screen first, while the tables and the base class's state still
  // exist, and drops the game data last.
  void TearDown() override {
    screen.reset();
    LineupScreenTestBase::TearDown();
    GameData::reset();
  }

  // Every hero at level 10 and grade 1.
  void own(const std::vector<CopyOwned>& heroes) {
    std::vector<LineupOwnedHero> owned;
    for (const auto& h : heroes) {
      owned.push_back({.id = h.id,
                       .power = h.power,
                       .range = h.range,
                       .star = h.star,
                       .level = 10,
                       .advance = 1});
    }
    saveOwnedHeroes(kCopyLineupUser, owned);
  }

  // Every listed hero's table HP set to `hp`.
  static void heroTableHp(double hp) {
    // The rows are edited in a local value, so they go back through setTable, and the data by
    // primary key is then worked out again from them. One round HP for every hero keeps the
    // recovery sums simple.
    Value rows = gameData().getDataFromCSV("HeroFoundationList");
    for (auto& r : rows) r["hp"] = hp;
    gameData().setTable("HeroFoundationList", rows);
    gameData().analyseDataByPrimaryKey();
  }

  // The stand point (1 to 5) of each figure, in stage order.
  std::vector<int> points() const {
    // Positions are compared exactly: a figure that stands on none of the five points gives 0,
    // which makes the expected list fail rather than being skipped.
    std::vector<int> out;
    for (const auto& f : screen->_Spine_List) {
      int found = 0;
      for (int i = 0; i < 5; ++i) {
        if (f.node->getPosition() == SelectHeroDatas::kStandPoints[i]) found = i + 1;
      }
      out.push_back(found);
    }
    return out;
  }
  // Looks at the picks, not at the figures, so the tests can check the two lists apart.
  bool selected(long long heroId) const {
    for (const auto& h : screen->m_heroItem) {
      if (h.heroid == heroId) return true;
    }
    return false;
  }

  std::vector<Value> started;
  std::vector<std::vector<long long>> startedWith;
};

TEST_F(CopyLineupTest, OpensWithSevenCellsAndNothingOnTheStage) {
  own({{1, 100, 100}, {3, 50, 300}});
  auto& s = open(CopyLayer::create(BattleType::GOLD_COPY_PVE, 1));
  // Two owned heroes still give seven cells: index 1 holds the second hero's portrait, while index
  // 4, past the owned ones, exists without a portrait.
  EXPECT_EQ(s.tableView()->numberOfCells(), 7);
  EXPECT_NE(vxtest::findByName(s.tableView()->cellAtIndex(1), "portrait"), nullptr);
  EXPECT_EQ(vxtest::findByName(s.tableView()->cellAtIndex(4), "portrait"), nullptr);
  EXPECT_EQ(vxtest::findByName(&s, "loading_cover"), nullptr);
  EXPECT_TRUE(s._Spine_List.empty());
  EXPECT_FALSE(s.startButton()->isVisible());
  EXPECT_FALSE(s.fightEffect()->isVisible());
  EXPECT_FALSE(s.fightValueIcon()->isVisible());
  // Only the equipment, jade and bounty copies show their hero limit.
  EXPECT_EQ(vxtest::findByName(&s, "hero_limit_sign"), nullptr);
  for (BattleType t : {BattleType::EQUIP_PVE, BattleType::JADITE_COPY_PVE,
                       BattleType::OFFERREWARD_PVE}) {
    // These screens are created but never shown, so the limit sign has to be built during
    // creation.
    auto other = CopyLayer::create(t, 1);
    // The cast gives null both for a missing node and for one that is not a label; the assertion
    // stops the test before the pointer is used and prints the battle type as a number.
    auto* number = dynamic_cast<engine::Label*>(vxtest::findByName(other.get(), "hero_limit_num"));
    ASSERT_NE(number, nullptr) << static_cast<int>(t);
    EXPECT_EQ(number->getString(), "5");
  }
  EXPECT_EQ(CopyLayer::createWithParams(Value{{"battle_type", static_cast<int>(BattleType::PVE)}}),
            nullptr);
}

TEST_F(CopyLineupTest, FiguresStandInStageOrderAndTheFightValueFollowsThem) {
  own({{1, 100, 300}, {3, 50, 100}, {5, 30, 100}, {2, 20, 100}});
  auto& s = open(CopyLayer::create(BattleType::EQUIP_PVE, 1));
  // Hero 2 has no skeleton to stand with: it stays out of the line-up and the value.
  tapHero(2);
  EXPECT_FALSE(selected(2));
  EXPECT_EQ(vxtest::findByName(portraitOf(2), "selected_tick"), nullptr);
  tapHero(1);
  EXPECT_EQ(points(), (std::vector<int>{2}));  // a lone hero stands on point 2
  EXPECT_TRUE(s.startButton()->isVisible());
  EXPECT_TRUE(s.fightValueLabel()->isVisible());
  // The taps come in the order 1, 5, 3, the reverse of the expected stage order, so a line-up kept
  // in tap order would fail here.
  tapHero(5);
  tapHero(3);
  // Range 100 before 300; equal ranges by the lower id.
  EXPECT_EQ(s.stageHeroIds(), (std::vector<long long>{3, 5, 1}));
  EXPECT_EQ(points(), (std::vector<int>{1, 2, 3}));
  // 50 + 30 + 100. Hero 2's 20 would have made it 200.
  EXPECT_EQ(s.fightValue(), 180);
  stepSeconds(0.5);
  ASSERT_TRUE(saveScreenShot(scene(), "copy_lineup_three"));

  // Off by its figure and by its portrait: the same line-up, value and cells.
  tapFigure(5);
  tapHero(3);
  EXPECT_EQ(s.stageHeroIds(), (std::vector<long long>{1}));
  // Hero 1 moves from point 3 back to the lone hero's point 2 once the two in front are gone.
  EXPECT_EQ(points(), (std::vector<int>{2}));
  EXPECT_EQ(s.fightValue(), 100);
  EXPECT_EQ(vxtest::findByName(portraitOf(5), "selected_tick"), nullptr);
  EXPECT_EQ(vxtest::findByName(portraitOf(3), "selected_tick"), nullptr);
  EXPECT_NE(vxtest::findByName(portraitOf(1), "selected_tick"), nullptr);
  tapHero(1);
  EXPECT_FALSE(s.startButton()->isVisible());
  EXPECT_FALSE(s.fightValueIcon()->isVisible());
}

// The refusals in the order a tap meets them.
TEST_F(CopyLineupTest, TapsAreRefusedInOrderAndTheLineupStopsAtFive) {
  own({{1, 10, 100}, {3, 10, 100}, {4, 10, 100}, {5, 10, 100}, {6, 10, 100}, {7, 10, 100}});
  auto& s = open(CopyLayer::create(BattleType::OFFERREWARD_PVE, 1));
  // The flags are written straight into the row data by cell index after the screen is open;
  // reloadData then rebuilds the cells, which is what brings up the badges.
  s._totalHeroData[static_cast<std::size_t>(cellOf(6))].isForcedCannot = true;
  s._totalHeroData[static_cast<std::size_t>(cellOf(1))].isForcedCan = true;
  s.tableView()->reloadData();
  EXPECT_NE(vxtest::findByName(portraitOf(6), "barred_badge"), nullptr);
  EXPECT_NE(vxtest::findByName(portraitOf(1), "must_join_badge"), nullptr);

  // The stage is still empty here, so being barred is the only ground for refusal.
  tapHero(6);
  EXPECT_TRUE(toasted(LANGUAGE_TIPS_WORDS212));
  EXPECT_FALSE(selected(6));
  for (long long id : {1, 3, 4, 5, 7}) tapHero(id);
  EXPECT_EQ(s._Spine_List.size(), 5u);
  // Full: the barred hero now meets the full line-up first.
  tapHero(6);
  EXPECT_TRUE(toasted(LANGUAGE_TIPS_WORDS174));
  // The must-join hero leaves neither way.
  tapHero(1);
  EXPECT_TRUE(toasted(LANGUAGE_TIPS_WORDS171));
  tapFigure(1);
  EXPECT_TRUE(toasted(LANGUAGE_TIPS_WORDS171));
  EXPECT_TRUE(selected(1));
  EXPECT_EQ(s._Spine_List.size(), 5u);
}

TEST_F(CopyLineupTest, TheLineupIsCappedAtFiveWhateverIsOffered) {
  std::vector<CopyOwned> heroes;
  // Id 2 is left out because that hero cannot stand on the stage and would not count towards the
  // five.
  for (int id : {1, 3, 4, 5, 6, 7, 8}) heroes.push_back({id, 10, 100});
  own(heroes);
  auto& s = open(CopyLayer::create(BattleType::WORLDBOSS_PVE));
  for (long long id : {1, 3, 4, 5, 6, 7}) tapHero(id);
  EXPECT_TRUE(toasted(LANGUAGE_TIPS_WORDS174));
  EXPECT_EQ(s.m_heroItem.size(), 5u);
  // Heroes 7 and 8 are owned and not chosen, yet the answer is false: a full line-up outweighs the
  // heroes left over.
  EXPECT_FALSE(s.haveCanOnTeam());
}

TEST_F(CopyLineupTest, ThePresetLineupIsPlacedBehindACoverInTheOpeningRow) {
  own({{1, 100, 300}, {3, 50, 100}, {5, 30, 200}});
  ASSERT_TRUE(DBUserTeamData::UpdatePVETeamData(
      Value{{"heroid1", 1}, {"heroid2", 5}, {"heroid3", 3}, {"heroid4", 0}, {"heroid5", 0},
            {"teamid", 1}}));
  auto s = CopyLayer::create(BattleType::GOLD_COPY_PVE, 1);
  screen = s;
  // The screen is shown and stepped by hand because the first checks fall inside the opening row,
  // before all the presets stand.
  CopyLayer::show(s);
  stepFrames(1);
  EXPECT_NE(vxtest::findByName(s.get(), "loading_cover"), nullptr);
  // 100 + 30 + 50: the value counts the whole preset line-up although only one figure stands after
  // the next step.
  EXPECT_EQ(s->fightValue(), 180);
  stepSeconds(0.04);
  // The first preset hero takes point 1, not the lone hero's point 2.
  ASSERT_EQ(s->_Spine_List.size(), 1u);
  EXPECT_EQ(points(), (std::vector<int>{1}));
  // Long enough for the row to end. The figures are then in range order 100, 200, 300, not in the
  // saved order 1, 5, 3.
  stepSeconds(1);
  EXPECT_EQ(vxtest::findByName(s.get(), "loading_cover"), nullptr);
  EXPECT_EQ(vxtest::findByName(s.get(), "loading_label"), nullptr);
  EXPECT_EQ(s->stageHeroIds(), (std::vector<long long>{3, 5, 1}));
  EXPECT_EQ(points(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(s->startButton()->isVisible());
}

TEST_F(CopyLineupTest, StartAsksWhileRoomIsLeftAndSavesTheStageLineup) {
  own({{1, 10, 300}, {3, 10, 100}});
  auto& s = open(CopyLayer::create(BattleType::JADITE_COPY_PVE, 7));
  tapHero(1);
  stepSeconds(0.5);
  tap(*s.startButton());
  stepFrames(2);
  auto* dialog = dynamic_cast<VXConfirmDialog*>(vxtest::findByName(&s, "start_tip_dialog"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(started.empty());
  // The left button closes the dialog without a launch: the single entry in started further down
  // would otherwise be two.
  tap(*dialog->getLeftButton());
  stepFrames(3);
  EXPECT_EQ(vxtest::findByName(&s, "start_tip_dialog"), nullptr);

  tapHero(3);
  stepSeconds(0.5);
  tap(*s.startButton());
  stepFrames(2);
  // Nobody left to join: straight to the launch with the copy id.
  EXPECT_EQ(vxtest::findByName(&s, "start_tip_dialog"), nullptr);
  ASSERT_EQ(started.size(), 1u);
  // 7 is the copy id given to create().
  EXPECT_EQ(started[0], 7);
  EXPECT_EQ(startedWith[0], (std::vector<long long>{3, 1}));
  // The line-up is saved in stage order, so hero 3 with range 100 comes before hero 1 with range
  // 300 although it was tapped second. Unused places are written as 0.
  EXPECT_EQ(DBUserTeamData::getPVETeamData(),
            (Value{{"heroid1", 3}, {"heroid2", 1}, {"heroid3", 0}, {"heroid4", 0}, {"heroid5", 0},
                   {"teamid", 1}}));
}

TEST_F(CopyLineupTest, BackPopsTheModuleWithoutSaving) {
  own({{1, 10, 300}});
  std::vector<std::string> heard;
  vx::addEventListener({PlainEventName::REMOVE_UNUSED_SPINES,
                        [&heard](engine::EventCustom&) { heard.push_back("spines"); }});
  auto& s = open(CopyLayer::create(BattleType::GUILD_BOSS_PVE, 1));
  tapHero(1);
  // Counted with the screen already open, so the drop by one comes from the back button alone.
  const std::size_t modules = LayerManager::moduleCount();
  tap(*vxtest::findByName(&s, "back_btn"));
  stepFrames(3);
  EXPECT_EQ(LayerManager::moduleCount(), modules - 1);
  EXPECT_EQ(heard, std::vector<std::string>{"spines"});
  // Two states count as not saved: no record at all, or a record whose first place is empty.
  EXPECT_TRUE(DBUserTeamData::getPVETeamData().empty() ||
              DBUserTeamData::getPVETeamData().value("heroid1", 0) == 0);
}

// --- The saint beast copy ---

Value saintBeastRecord(Value players, Value recover) {
  Value record{{"hps", Value{{"players", std::move(players)}, {"enemys", Value::array()}}}};
  // A null recovery leaves the key out of the record altogether, while a value of the wrong type,
  // such as "x", is still put in.
  if (!recover.is_null()) record["hprecover"] = std::move(recover);
  return record;
}

TEST_F(CopyLineupTest, SaintBeastHeroesRecoverOnceAndTheFallenStayOut) {
  heroTableHp(1000);
  own({{1, 10, 100}, {5, 10, 100}, {3, 10, 100}, {4, 10, 100}});
  // Hero 5's id is a string and the others are numbers; both forms must find their hero. Hero 4 is
  // left out on purpose.
  const Value players = Value::array({Value{{"petId", 1}, {"hp", 300}, {"sp", 30}},
                                      Value{{"petId", "5"}, {"hp", 950}, {"sp", 0}},
                                      Value{{"petId", 3}, {"hp", 0}, {"sp", 0}}});
  struct SaintCase {
    const char* name;
    Value recover;
    // The expected HP of heroes 1 and 5, in that order; hero2 is not the hero with id 2.
    double hero1, hero2;
  };
  // Recovery is a percentage of the full HP: 20 percent of 1000 is 200, so 300 becomes 500, and
  // 950 would reach 1150 but stops at 1000. A missing or non-numeric recovery leaves the carried
  // HP as it is.
  const SaintCase cases[] = {{"recovery 20", 20, 500, 1000}, {"no recovery", nullptr, 300, 950},
                             {"recovery not a number", "x", 300, 950}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& s = open(CopyLayer::createWithParams(
        Value{{"battle_type", static_cast<int>(BattleType::GODBEASE_PVE)},
              {"instancingid", 1},
              {"godBeast_data", saintBeastRecord(players, c.recover)}}));
    ASSERT_NE(portraitOf(1), nullptr);
    EXPECT_EQ(portraitOf(1)->getHp(), c.hero1);
    EXPECT_EQ(portraitOf(5)->getHp(), c.hero2);
    // Recovery does not raise the fallen: hero 3 stays at 0 even in the first case.
    EXPECT_EQ(portraitOf(3)->getHp(), 0);
    EXPECT_EQ(portraitOf(4)->getHp(), 1000);  // not carried: full
    // A rebuilt cell recovers nothing more.
    s.tableView()->reloadData();
    // If each build of a cell added the recovery, hero 1 would stand at 700 here in the first
    // case.
    EXPECT_EQ(portraitOf(1)->getHp(), c.hero1);
    EXPECT_EQ(s._godBeast_selfInfo.at(1).maxHp, 1000);
    EXPECT_EQ(s._godBeast_selfInfo.at(1).sp, 30);
    // A hero missing from the record still gets an entry, with no sp.
    EXPECT_EQ(s._godBeast_selfInfo.at(4).sp, 0);

    tapHero(3);
    EXPECT_TRUE(toasted(LANGUAGE_TIPS_WORDS165));
    EXPECT_FALSE(selected(3));
    // The screen is closed and given a second to go before the next case opens its own.
    s.selfDestroy();
    stepSeconds(1);
  }
}

TEST_F(CopyLineupTest, SaintBeastPresetsFollowTheCarriedHpToo) {
  heroTableHp(1000);
  // The ranges rise in the saved order 1, 5, 3, so leaving out hero 5 is the only change to the
  // line-up.
  own({{1, 10, 100}, {5, 10, 200}, {3, 10, 300}});
  ASSERT_TRUE(DBUserTeamData::UpdatePVETeamData(
      Value{{"heroid1", 1}, {"heroid2", 5}, {"heroid3", 3}, {"heroid4", 0}, {"heroid5", 0},
            {"teamid", 1}}));
  const Value players = Value::array(
      {Value{{"petId", 1}, {"hp", 400}, {"sp", 5}}, Value{{"petId", 5}, {"hp", 0}, {"sp", 0}}});
  auto& s = open(CopyLayer::createWithParams(
      Value{{"battle_type", static_cast<int>(BattleType::GODBEASE_PVE)},
            {"instancingid", 1},
            {"godBeast_data", saintBeastRecord(players, 50)}}));
  // The fallen hero 5 is no preset; hero 1 recovered although its cell was never asked for.
  EXPECT_EQ(s.stageHeroIds(), (std::vector<long long>{1, 3}));
  // 400 plus 50 percent of 1000. Hero 3 is not in the record and so starts at the full 1000.
  EXPECT_EQ(s._godBeast_selfInfo.at(1).hp, 900);
  EXPECT_EQ(s._godBeast_selfInfo.at(1).maxHp, 1000);
  EXPECT_EQ(s._godBeast_selfInfo.at(3).hp, 1000);
  // The recovery figure is also handed on unchanged; the default 0 would show that it was missing.
  EXPECT_EQ(s.getCallbackFuncs_GODBEASE().value("hprecover", 0), 50);
}

}  // namespace
}  // namespace vxtest
