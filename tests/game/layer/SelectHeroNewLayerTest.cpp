// The general line-up screen opened as the game opens it (a module of its own above the main
// city) over a fixture of owned heroes, driven by taps through the dispatcher: what it keeps from
// its opener, the pick rules and their toasts, the figures on the stand points, the fight value,
// the camp defence's teams, the escort conditions, the automatic start, the start button and
// leaving.
#include <gtest/gtest.h>

#include <set>

#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "engine/ui/Label.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBUserTeamData.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/gui/vx/VXTouchSpine.h"
#include "src/init/ModuleList.h"
#include "src/language/LanguageZh.h"
#include "src/battle/StoryLayer.h"
#include "src/data/GameData.h"
#include "src/data/GuideTriggerMap.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/selHeroLayer/SelectHeroDatas.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/macro/ScreenModule.h"
#include "src/manager/LayerManager.h"
#include "src/vx/EventBus.h"
#include "src/vx/PlainEventName.h"
#include "tests/game/data/PlayerStateTest.h"
#include "tests/game/layer/selHeroLayer/LineupScreenTestBase.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ResetHooks.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/TableCheck.h"
#include "tests/support/TouchDriver.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
using Layer = SelectHeroNewLayer;

// The initialiser runs during static initialisation and adds the screen's reset to the shared
// hooks; the bool only gives it something to initialise.
const bool registered = [] {
  addResetHook([] { SelectHeroNewLayer::reset(); });
  return true;
}();

// SetUp gives this id to the player and own() saves the heroes under it, so both must use the same
// one.
constexpr int kUser = 1001;

// What the buttons handed over, in order.
struct HandOver {
  // "attack" and "defence" mean that a team was handed over for storing, "battle" that a fight was
  // started.
  std::vector<std::string> calls;
  // Grows with figures by one entry for each "battle" call only, so index 0 belongs to the first
  // battle and not to calls[0].
  std::vector<Value> stageIds;
  std::vector<std::vector<long long>> figures;
};

// Opens the screen with its three outgoing actions replaced by recorders, so a test reads the
// outcome of a tap from handed and no fight has to run.
class LineupTest : public LineupScreenTestBase<SelectHeroNewLayer> {
 protected:
  void SetUp() override {
    LineupScreenTestBase::SetUp();
    // Past the first chapter: no first-chapter pointer over the list (the tutorial cases
    // below move back).
    gameUser().initWithData(Value{{"id", kUser}, {"level", 30}});
    gameUser().setInstancingId(9, true);
    // Puts a module beneath the line-up, so that leaving shows as the module count falling by one.
    LayerManager::pushModule(nullptr, true);
    // The actions are static on the screen class: these recorders serve all screens a test opens,
    // and they capture this fixture.
    auto& a = Layer::actions();
    a.SaveAttackTeamInfo = [this](Layer&) { handed.calls.push_back("attack"); };
    a.SavaDefenceTeamInfo = [this](Layer&) { handed.calls.push_back("defence"); };
    a.BattleClickCallback = [this](Layer& s, const Value& id) {
      handed.calls.push_back("battle");
      handed.stageIds.push_back(id);
      // Copied at the moment of the call, since the figures on the screen may change afterwards.
      handed.figures.push_back(figureIds(s));
    };
  }

  // Call it before opening a screen. A record starts with hero id, fight value and attack range;
  // the fourth number is the star count and the sixth the grade, as the sums in the escort test
  // show.
  void own(const std::vector<LineupOwnedHero>& heroes) { saveOwnedHeroes(kUser, heroes); }

  // The ids come in the order of the stand points, not in the order of the taps.
  static std::vector<long long> figureIds(const Layer& s) {
    std::vector<long long> ids;
    for (const auto& f : s._Spine_List) ids.push_back(f.heroid);
    return ids;
  }

  // The stand point index (0 to 4) of each figure, in figure order.
  static std::vector<int> points(const Layer& s) {
    std::vector<int> out;
    for (const auto& f : s._Spine_List) {
      // Stays -1 when the position equals none of the five exactly, as for a figure that is off
      // its point.
      int found = -1;
      for (int i = 0; i < 5; ++i) {
        if (f.node->getPosition() == s._getPreviewItemPos[i]) found = i;
      }
      // Points are reported from 1: a figure at _getPreviewItemPos[0] gives 1, one at the last
      // entry gives 5 and one that stands on no point gives 0.
      out.push_back(found + 1);
    }
    return out;
  }

  std::string fightValueText() const { return screen->fightValueLabel()->getString(); }

  // Collects over the whole test; a test that opens several screens empties it by hand between
  // them.
  HandOver handed;
};

// --- Entry state ---

TEST_F(LineupTest, CreateWithParamsAppliesItsKeysInOrderWithDefaults) {
  own({{1, 100, 100}});
  struct Case {
    const char* name;
    Value params;
    BattleType type;
    Value userData;
    bool rival;
    // 0 leaves the team index unchecked, as the loop below skips it.
    int teamIndex;
  };
  const Value teams = Value::array({Value{{"heros", Value::array()}}});
  const Value campTeams = Value::array({Value{{"cityId", 3}, {"cityName", "青州"}}});
  // The rows show which key wins. With source_type 1 the param [1,2] gives way to team_data, and
  // the teams in teaminfo replace team_data and also set the rival data. A teaminfo without teams
  // leaves both at their defaults.
  const Case cases[] = {
      {"empty record", Value::object(), BattleType::PVE, Value::array(), false, 0},
      {"team_data over param",
       Value{{"battle_type", 16}, {"source_type", 1}, {"param", Value::array({1, 2})},
             {"team_data", campTeams}, {"teamIndex", 2}},
       BattleType::CAMP_DEFENCE, campTeams, false, 2},
      {"teaminfo over team_data",
       Value{{"battle_type", 16}, {"team_data", campTeams}, {"teaminfo", Value{{"teams", teams}}}},
       BattleType::CAMP_DEFENCE, teams, true, 1},
      {"teaminfo without teams", Value{{"battle_type", 1}, {"teaminfo", Value{{"charId", 9}}}},
       BattleType::PVP_CHALLENGE, Value::array(), false, 0},
      {"source_type without param", Value{{"battle_type", 6}, {"source_type", 1}},
       BattleType::PVP_DEFENCE, Value::array(), false, 1},
  };
  for (const auto& c : cases) {
    // The screen is only created and never opened, so these are the values it holds before
    // anything is drawn.
    auto s = Layer::createWithParams(c.params);
    EXPECT_EQ(s->_battle_type, c.type) << c.name;
    EXPECT_EQ(s->_user_data, c.userData) << c.name;
    EXPECT_EQ(!s->m_tmpRivalData.is_null(), c.rival) << c.name;
    if (c.teamIndex) {
      EXPECT_EQ(s->_target_teamIndex, c.teamIndex) << c.name;
    }
  }

  // Values of the wrong kind fall back to defaults: the text "many" gives a star limit of 1 and
  // "x" gives escort type 1, while the absent condition table becomes an empty array.
  auto dart = Layer::createWithParams(
      Value{{"battle_type", 11}, {"heroLimit", "many"}, {"dartInfo", Value{{"_dartType", "x"}}}});
  EXPECT_EQ(dart->_selfHeroLimitStar, 1);
  EXPECT_EQ(dart->_dartType, 1);
  EXPECT_EQ(dart->_conditionTable, Value::array());
  // A heroId that is no number ends as -1 with quality 0, and this type allows a single hero.
  auto multi = Layer::createWithParams(Value{{"battle_type", 28}, {"heroId", "none"}});
  EXPECT_EQ(multi->_multiId, -1);
  EXPECT_EQ(multi->_multiQuiltyNum, 0);
  EXPECT_EQ(multi->heroLimit(), 1);
  // Without a type the stage counts as PVE, and with an empty helps list all five places are the
  // player's.
  auto pve = Layer::createForPve(std::nullopt, 101, Value{{"helps", Value::array()}});
  EXPECT_EQ(pve->_battle_type, BattleType::PVE);
  EXPECT_EQ(pve->heroLimit(), 5);
  EXPECT_EQ(pve->getCampBattleEnemyData(), Value::object());
  EXPECT_FALSE(pve->_bHerosOnMartix());
}

TEST_F(LineupTest, PositionalCreateKeepsTheOwnTeamsAndTheGuildGroup) {
  own({{1, 100, 300}, {3, 150, 100}});
  // From here on this name hides the fixture's own(), so the heroes have to be saved before it.
  const Value own = Value::array({Value{{"team", Value::array({1})}}});
  auto defence = Layer::create(BattleType::PVP_DEFENCE, nullptr, own, Value(1), 2);
  EXPECT_EQ(defence->_user_data, own);
  EXPECT_EQ(defence->_tmp_user_data, own);
  EXPECT_EQ(defence->_current_Team_num, 2);
  EXPECT_TRUE(defence->_Spine_List.empty());  // team 2 does not exist on the server yet

  // The list mixes the text "3" with the number 1 and both are read as ids. Hero 3 stands in front
  // because its range of 100 is below 300, and the value is 100 + 150 = 250.
  auto& guild = open(Layer::create(BattleType::GUILDWAR_TEAM, nullptr,
                                   Value{{"list", Value::array({"3", 1})}}));
  EXPECT_EQ(figureIds(guild), (std::vector<long long>{3, 1}));
  EXPECT_EQ(fightValueText(), "250");
  EXPECT_NE(vxtest::findByName(&guild, "save_banner"), nullptr);
  tap(*guild.startButton());
  stepFrames(2);
  // The guild team is stored as a defence team and no battle follows.
  EXPECT_EQ(handed.calls, (std::vector<std::string>{"defence"}));
}

TEST_F(LineupTest, TheRegistryBuildsTheScreenFromAStageRecord) {
  own({{1, 100, 100}});
  // Fills the loader with the module paths; createScreen below finds the screen by its path.
  ModuleList::registerAll(ModuleLoader::getInstance());
  auto node = vx::createScreen(
      Layer::kModulePath,
      {.data = Value{{"battle_type", 2}, {"instancingid", 7},
                     {"rewardData", Value{{"helps", Value::array({Value::array(
                                                       {Value{{"heroid", 3}, {"isHelp", true}}})})}}}}});
  // The registry returns a plain node, so the cast proves that the path is bound to this class.
  auto* s = dynamic_cast<Layer*>(node.get());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->_battle_type, BattleType::ELITE_PVE);
  EXPECT_EQ(s->_instancingid, 7);
  // Five places less the one aid hero leave four.
  EXPECT_EQ(s->heroLimit(), 4);
}

// --- Picks, limits and toasts ---

TEST_F(LineupTest, StageLimitsCountTheAidHeroesAndEachRefusalToasts) {
  own({{1, 100, 100}, {3, 100, 110}, {4, 100, 120}, {5, 100, 130}, {6, 100, 140}, {7, 100, 150}});
  // Two aids take two of the five places, which leaves three for the player's own heroes.
  const Value aids = Value::array({Value{{"heroid", 8}, {"attackrange", 50}, {"isHelp", true}},
                                   Value{{"heroid", 7}, {"attackrange", 60}, {"isHelp", true}}});
  auto& s = open(Layer::createForPve(BattleType::PVE, 101, Value{{"helps", Value::array({aids})}}));
  EXPECT_EQ(figureIds(s), (std::vector<long long>{8, 7}));  // the aids stand from the opening
  tapHero(8);
  EXPECT_TRUE(toasted(LANGUAGE_TIPS_WORDS171));
  tapHero(7);  // the aid's entry comes first in the list
  EXPECT_TRUE(toasted(LANGUAGE_TIPS_WORDS171));
  for (long long id : {1, 3, 4}) tapHero(id);
  // m_heroItem holds the player's picks alone; the two aids appear only among the figures.
  EXPECT_EQ(s.m_heroItem.size(), 3u);
  // Two aids and three picks make five, so a further hero is turned away and the picks stay as
  // they were.
  tapHero(5);
  EXPECT_TRUE(toasted(LANGUAGE_TIPS_WORDS174));
  EXPECT_EQ(s.m_heroItem.size(), 3u);
  tapHero(4);  // an unpick frees a place
  tapHero(5);
  // Sorted by range: 50 and 60 for the aids, then 100, 110 and 130.
  EXPECT_EQ(figureIds(s), (std::vector<long long>{8, 7, 1, 3, 5}));
}

TEST_F(LineupTest, AnOwnCopyOfAnAidHeroIsRefused) {
  own({{1, 100, 100}, {7, 100, 150}});
  const Value aids = Value::array({Value{{"heroid", "7"}, {"isHelp", true}}});
  auto& s = open(Layer::createForPve(BattleType::PVE, 101, Value{{"helps", Value::array({aids})}}));
  // The aid and the player's own copy of hero 7 are separate entries: one aid plus two owned
  // heroes make three.
  ASSERT_EQ(s._totalHeroData.size(), 3u);
  ASSERT_FALSE(s._totalHeroData[2].isHelp);
  // Tapped through its cell, because tapHero(7) would find the aid's entry first.
  auto* cell = s.tableView()->cellAtIndex(2);
  tap(*vxtest::findByName(cell, "portrait"));
  stepFrames(2);
  EXPECT_TRUE(toasted(LANGUAGE_TIPS_WORDS211));
  EXPECT_TRUE(s.m_heroItem.empty());
}

// The limit is one and a second pick does not replace the first: hero 3 is refused until hero 1
// has been unpicked.
TEST_F(LineupTest, MulticopyTakesOneHero) {
  own({{1, 100, 100}, {3, 100, 110}});
  auto& s = open(Layer::createWithParams(Value{{"battle_type", 28}, {"heroId", -1}}));
  tapHero(1);
  tapHero(3);
  EXPECT_TRUE(toasted(LANGUAGE_TIPS_WORDS169));
  tapHero(1);
  tapHero(3);
  EXPECT_EQ(figureIds(s), (std::vector<long long>{3}));
  EXPECT_NE(vxtest::findByName(&s, "hero_limit_num"), nullptr);
}

TEST_F(LineupTest, TeamTypesRefuseDefendersAndForbiddenHeroesByType) {
  // Hero 1 is given a single star, which puts it below the limit of 2 used further down.
  own({{1, 100, 100, 1}, {3, 100, 110}, {4, 100, 120}});
  // A camp defender's portrait is masked and takes no taps.
  auto& camp = open(Layer::createWithParams(
      Value{{"battle_type", 4}, {"Camp_data", Value::array({"3"})}}));
  EXPECT_NE(vxtest::findByText(camp.tableView()->cellAtIndex(cellOf(3)), LANGUAGE_KEY_DEFENDING), nullptr);
  tapHero(3);
  // The tap must leave both records alone, the list of picks and the figures on the stand points.
  EXPECT_TRUE(camp.m_heroItem.empty());
  EXPECT_TRUE(camp._Spine_List.empty());
  camp.selfDestroy();
  stepFrames(2);

  struct Case {
    int type;
    long long hero;
    std::string_view toast;
  } cases[] = {
      {6, 1, LANGUAGE_TIPS_WORDS212},   // below the star limit of a defence team
      {11, 1, LANGUAGE_TIPS_WORDS228},  // below the star limit of an escort team
      {11, 4, LANGUAGE_TIPS_WORDS229},  // in the other escort team
  };
  // One record serves each type: heroLimit 2 turns away hero 1 with its one star, and _teamTable
  // puts hero 4 into the second team while the team being edited is the first.
  for (const auto& c : cases) {
    auto& s = open(Layer::createWithParams(
        Value{{"battle_type", c.type}, {"source_type", 1}, {"heroLimit", 2},
              {"dartInfo", Value{{"_dartType", 1},
                                 {"_teamTable", Value::array({Value::array(), Value::array({4})})}}}}));
    tapHero(c.hero);
    EXPECT_TRUE(toasted(c.toast)) << c.type << " " << c.hero;
    EXPECT_TRUE(s.m_heroItem.empty());
    // Hero 3 is accepted on the same screen, so a refusal does not block the next pick.
    tapHero(3);
    EXPECT_EQ(figureIds(s), (std::vector<long long>{3}));
    s.selfDestroy();
    stepFrames(2);
  }
}

TEST_F(LineupTest, TheListFillsSevenCellsAndOpensOnTheFirstSelectedHero) {
  std::vector<LineupOwnedHero> three = {{1, 300, 100}, {3, 200, 100}, {4, 100, 100}};
  own(three);
  auto& small = open(Layer::createForPve(BattleType::PVE, 101, Value::object()));
  // Three heroes are padded to seven cells. Cell 2 holds the last portrait and cell 3 is the first
  // empty frame.
  EXPECT_EQ(small.tableView()->numberOfCells(), 7);
  EXPECT_EQ(vxtest::findByName(small.tableView()->cellAtIndex(3), "portrait"), nullptr);
  EXPECT_NE(vxtest::findByName(small.tableView()->cellAtIndex(2), "portrait"), nullptr);
  // Seven cells fill the view exactly, so there is nothing to scroll to on either side.
  EXPECT_FALSE(vxtest::findByName(&small, "left_arrow")->isVisible());
  EXPECT_FALSE(vxtest::findByName(&small, "right_arrow")->isVisible());
  small.selfDestroy();
  stepFrames(2);

  std::vector<LineupOwnedHero> twelve;
  const int ids[] = {1, 3, 4, 5, 6, 7, 8, 9, 12, 13, 15, 17};
  // The fight values fall from 1200 to 100, which makes the list follow the order of ids; hero 13
  // ends in cell 9.
  for (int i = 0; i < 12; ++i) twelve.push_back({ids[i], 1200 - 100 * i, 100});
  own(twelve);
  DBUserTeamData::UpdatePVETeamData(Value{{"heroid1", "13"}});  // tenth in the list
  auto& big = open(Layer::createForPve(BattleType::PVE, 101, Value::object()));
  EXPECT_EQ(big.tableView()->numberOfCells(), 12);
  // As far towards cell 9 as the list's end allows.
  const float width = big.tableView()->getViewSize().width;
  // A cell is a seventh of the view. For a view 700 wide the list is 1200 wide and can move by 500
  // at most, while bringing cell 9 to the left edge would take 900.
  EXPECT_NEAR(big.tableView()->getContentOffset().x, -(12 * width / 7 - width), 0.5);
  // The list stands at its end, so only the way back is offered.
  EXPECT_TRUE(vxtest::findByName(&big, "left_arrow")->isVisible());
  EXPECT_FALSE(vxtest::findByName(&big, "right_arrow")->isVisible());
  EXPECT_EQ(figureIds(big), (std::vector<long long>{13}));
}

// Both arrows show in the middle of a long list; while they bob, neither lies over the list
// (its first and last cards) and both stay on the screen.
TEST_F(LineupTest, TheScrollArrowsNeverCoverTheListsCards) {
  std::vector<LineupOwnedHero> twelve;
  const int ids[] = {1, 3, 4, 5, 6, 7, 8, 9, 12, 13, 15, 17};
  for (int i = 0; i < 12; ++i) twelve.push_back({ids[i], 1200 - 100 * i, 100});
  own(twelve);
  auto& s = open(Layer::createForPve(BattleType::PVE, 101, Value::object()));
  // Three cells of the five that can be scrolled, so cards are hidden on both sides and both
  // arrows must show.
  s.tableView()->scrollToCell(3, false);
  stepFrames(1);
  auto* left = vxtest::findByName(&s, "left_arrow");
  auto* right = vxtest::findByName(&s, "right_arrow");
  ASSERT_TRUE(left && right);
  ASSERT_TRUE(left->isVisible() && right->isVisible());
  const auto list = vxtest::worldRect(*s.tableView());
  // Samples the arrows at 0, 0.2 and so on up to 1.4 seconds, because an arrow that is clear at
  // rest could still swing over a card.
  for (int step = 0; step < 8; ++step) {
    SCOPED_TRACE(step);
    for (auto* arrow : {left, right}) {
      const auto box = vxtest::worldRect(*arrow);
      EXPECT_FALSE(vxtest::overlaps(box, list)) << arrow->getName();
      EXPECT_TRUE(vxtest::inside(box, {{0, 0}, {1136, 640}})) << arrow->getName();
    }
    stepSeconds(0.2);
  }
  EXPECT_TRUE(saveScreenShot(scene(), "lineup_arrows"));
}

// --- Figures ---

TEST_F(LineupTest, FiguresStandByAttackRangeThenHeroId) {
  own({{1, 100, 300}, {3, 100, 100}, {4, 100, 200}, {5, 100, 200}, {6, 100, 50}, {7, 100, 400}});
  auto& s = open(Layer::createForPve(BattleType::PVE, 101, Value::object()));
  tapHero(1);
  EXPECT_EQ(points(s), (std::vector<int>{2}));  // a lone figure stands on point 2
  tapHero(3);
  EXPECT_EQ(figureIds(s), (std::vector<long long>{3, 1}));
  EXPECT_EQ(points(s), (std::vector<int>{1, 2}));
  // Heroes 4 and 5 share a range of 200 and the higher id is tapped first, so the result shows
  // that the id decides and not the order of the taps.
  tapHero(5);
  tapHero(4);
  EXPECT_EQ(figureIds(s), (std::vector<long long>{3, 4, 5, 1}));
  EXPECT_EQ(points(s), (std::vector<int>{1, 2, 3, 4}));
  tapHero(4);  // removing the second moves the others up
  EXPECT_EQ(figureIds(s), (std::vector<long long>{3, 5, 1}));
  EXPECT_EQ(points(s), (std::vector<int>{1, 2, 3}));
  tapHero(3);
  tapHero(5);
  // Hero 1 alone is left and goes back from point 3 to point 2.
  EXPECT_EQ(points(s), (std::vector<int>{2}));
  EXPECT_EQ(s._Spine_List[0].node->getLocalZOrder(), 1);
}

// Every stand point the team may fill shows an empty frame until a figure stands on it, and the
// start button says what it does, its effect ringing the caption without covering it.
TEST_F(LineupTest, EmptyStandPointsShowAndTheStartButtonSaysFight) {
  own({{1, 100, 300}, {3, 100, 100}, {4, 100, 200}, {5, 100, 250}, {6, 100, 50}});
  auto& s = open(Layer::createForPve(BattleType::PVE, 101, Value::object()));
  // Reads the marks empty_point_1 to empty_point_5; a hidden mark and an absent one both count as
  // not shown.
  auto emptyPoints = [&] {
    std::vector<int> shown;
    for (int i = 1; i <= 5; ++i) {
      auto* mark = s.getChildByName("empty_point_" + std::to_string(i));
      if (mark && mark->isVisible()) shown.push_back(i);
    }
    return shown;
  };
  EXPECT_EQ(emptyPoints(), (std::vector<int>{1, 2, 3, 4, 5})) << "an empty line-up";
  tapHero(1);
  EXPECT_EQ(emptyPoints(), (std::vector<int>{1, 3, 4, 5})) << "a lone figure on point 2";
  tapHero(3);
  tapHero(4);
  // Three figures fill points 1 to 3, so point 1 loses its frame only now that the team is more
  // than one hero.
  EXPECT_EQ(emptyPoints(), (std::vector<int>{4, 5}));
  for (long long id : {5, 6}) tapHero(id);
  EXPECT_TRUE(emptyPoints().empty()) << "five figures, no empty place";

  stepSeconds(1);
  auto* start = s.startButton();
  ASSERT_TRUE(start && start->isVisible());
  auto* caption = vxtest::findByText(start, std::string(LANGUAGE_KEY_DOFIGHT));
  ASSERT_NE(caption, nullptr) << "the start button has a label";
  EXPECT_TRUE(vxtest::inside(worldRect(*caption), worldRect(*start)));
  auto* effect = s.fightEffect();
  ASSERT_NE(effect, nullptr);
  // The comparison may yield no result; value_or(1) turns that into a failure instead of a pass.
  EXPECT_EQ(pixelsChangedBy(scene(), *effect, worldRect(*caption)).value_or(1), 0u)
      << "the effect leaves the caption readable";
}

TEST_F(LineupTest, FightValueFollowsPicksFigureTapsAndTheStartButton) {
  own({{1, 120, 100}, {3, 300, 110}});
  auto& s = open(Layer::createForPve(BattleType::PVE, 101, Value::object()));
  // Without a figure there is nothing to start, so the button and the value stay hidden.
  EXPECT_FALSE(s.startButton()->isVisible());
  EXPECT_FALSE(s.fightValueLabel()->isVisible());
  tapHero(1);
  tapHero(3);
  // 120 + 300.
  EXPECT_EQ(fightValueText(), "420");
  EXPECT_TRUE(s.startButton()->isVisible());
  EXPECT_TRUE(s.fightEffect()->isVisible());
  EXPECT_TRUE(s.fightValueIcon()->isVisible());
  // Keeps an entry for a hero whose voice line plays, keyed by hero id.
  EXPECT_EQ(s._effSoundTb.count(1), 1u);
  tapHero(1);
  EXPECT_EQ(fightValueText(), "300");
  EXPECT_EQ(s._effSoundTb.count(1), 0u);  // its voice line stopped
  // A figure tap takes the owned record's power, which may differ from the list's.
  DBTableHero::updateDataByPropId(kUser, 407, 250, 3);
  tapFigure(3);
  // The list had counted 300 for hero 3 and its changed record takes off 250, so 50 is left
  // although nobody stands any more.
  EXPECT_EQ(fightValueText(), "50");
  EXPECT_TRUE(s._Spine_List.empty());
  EXPECT_TRUE(s.m_heroItem.empty());
  EXPECT_FALSE(vxtest::findByName(s.tableView()->cellAtIndex(cellOf(3)), "selected_tick"));
  EXPECT_FALSE(s.startButton()->isVisible());
  EXPECT_FALSE(s.fightEffect()->isVisible());
  EXPECT_FALSE(s.fightValueIcon()->isVisible());
  // What shows depends on the figures and not on the number: the label is hidden while its text
  // still reads 50.
  EXPECT_FALSE(s.fightValueLabel()->isVisible());
}

TEST_F(LineupTest, PresetFiguresPlaceBehindACoverThatAlwaysGoes) {
  // Hero 2 has no skeleton: its figure cannot be made.
  own({{1, 100, 300}, {2, 100, 100}, {3, 100, 200}, {4, 100, 50}});
  struct Case {
    // Hero ids in the order they are stored, as heroid1, heroid2 and so on.
    std::vector<int> stored;
    std::vector<long long> figures;
    std::vector<int> points;
    double power;
  } cases[] = {
      {{3}, {3}, {2}, 100},
      {{1, 2, 3}, {3, 1}, {1, 2}, 300},
  };
  for (const auto& c : cases) {
    Value team = Value::object();
    for (std::size_t i = 0; i < c.stored.size(); ++i)
      team["heroid" + std::to_string(i + 1)] = c.stored[i];
    DBUserTeamData::UpdatePVETeamData(team);
    // Shown by hand and not through open(), so that the test controls the frames: the cover is
    // looked for after one frame and must be gone a second later.
    auto s = Layer::createForPve(BattleType::PVE, 101, Value::object());
    // The helpers of the fixture work on this pointer, so it has to be set here.
    screen = s;
    Layer::show(s);
    stepFrames(1);
    EXPECT_NE(vxtest::findByName(s.get(), "loading_cover"), nullptr);
    stepSeconds(1);
    EXPECT_EQ(vxtest::findByName(s.get(), "loading_cover"), nullptr);
    EXPECT_EQ(vxtest::findByName(s.get(), "loading_label"), nullptr);
    EXPECT_EQ(figureIds(*s), c.figures);
    EXPECT_EQ(points(*s), c.points);
    // The stored team 1, 2, 3 counts 3 x 100 = 300 although hero 2 gets no figure; the value
    // follows the team and not what could be drawn.
    EXPECT_EQ(s->fightValue(), c.power);
    s->selfDestroy();
    stepFrames(2);
  }
}

TEST_F(LineupTest, ALaterJoiningAidWaitsAsAnEmptyFrameUntilItJoins) {
  own({{1, 100, 100}});
  // isNewHelp holds the aid back: it has a cell from the start but neither a portrait nor a figure
  // until showOneHelp names it.
  const Value aids = Value::array(
      {Value{{"heroid", 9}, {"isHelp", true}, {"isNewHelp", true}, {"attackrange", 10}}});
  auto& s = open(Layer::createForPve(BattleType::PVE, 101, Value{{"helps", Value::array({aids})}}));
  EXPECT_TRUE(s._Spine_List.empty());
  EXPECT_EQ(vxtest::findByName(s.tableView()->cellAtIndex(0), "portrait"), nullptr);
  s.showOneHelp(1);  // not an aid that joins later
  EXPECT_TRUE(s._Spine_List.empty());
  s.showOneHelp(9);
  // Gives the new figure time to be made and placed.
  stepSeconds(1);
  EXPECT_EQ(figureIds(s), (std::vector<long long>{9}));
  EXPECT_NE(vxtest::findByName(s.tableView()->cellAtIndex(0), "portrait"), nullptr);
  // A tap on an aid's figure is refused with the same toast as a tap on its list entry.
  tapFigure(9);
  EXPECT_TRUE(toasted(LANGUAGE_TIPS_WORDS171));
  EXPECT_EQ(figureIds(s), (std::vector<long long>{9}));
}

// --- Attack and team-setting types ---

TEST_F(LineupTest, EnemyBarShowsTheFirstFiveOrSaysThereIsNoTeam) {
  own({{1, 100, 100}});
  Value seven = Value::array();
  for (int i = 1; i <= 7; ++i) seven.push_back(Value{{"petId", std::to_string(i)}, {"phase", 2}});
  auto& s = open(Layer::createWithParams(
      Value{{"battle_type", 9}, {"teaminfo", Value{{"teams", Value::array({Value{{"heros", seven}}})}}}}));
  // Seven enemies are given and five are drawn; their petId values are text here.
  EXPECT_EQ(findAllByName(s.enemyBar(), "enemy_hero").size(), 5u);
  s.selfDestroy();
  stepFrames(2);
  // An empty list of teams is valid input and shows a sentence in place of the heroes.
  auto& none = open(Layer::createWithParams(
      Value{{"battle_type", 9}, {"teaminfo", Value{{"teams", Value::array()}}}}));
  EXPECT_NE(vxtest::findByText(none.enemyBar(), LANGUAGE_TIPS_WORDS167), nullptr);
}

TEST_F(LineupTest, CampDefenceEditsThreeTeamsAndMovesHeroesBetweenThem) {
  own({{1, 100, 100}, {3, 200, 110}, {4, 300, 120}, {5, 400, 130}, {6, 500, 140}, {7, 600, 150},
       {8, 700, 160}});
  const Value teams = Value::array(
      {Value{{"team", Value::array({1, 3, 4, 5})}, {"cityId", 2}, {"cityName", "青州"}},
       Value{{"team", Value::array({"6", 3})}},  // hero 3 is in two teams: team 2 holds it
       Value{{"team", Value::array({7})}}});
  auto& s = open(Layer::createWithParams(Value{{"battle_type", 16}, {"team_data", teams}}));
  EXPECT_EQ(s._current_Team_num, 1);
  // Hero 3 is stored in teams 1 and 2, and the lookup gives the later one.
  EXPECT_EQ(s.CheckTargetTeamId(3), 2);
  EXPECT_EQ(s.cityLine()->getString(), "该队伍当前防守:青州");
  EXPECT_EQ(figureIds(s), (std::vector<long long>{1, 3, 4, 5}));
  // 100 + 200 + 300 + 400: hero 3 still counts in team 1, although the lookup above names team 2.
  EXPECT_EQ(fightValueText(), "1000");
  auto* row2 = vxtest::findByName(vxtest::findByName(&s, "team_btn2"), "member_row");
  // One tick each for heroes 6 and 3, so the text id "6" is read as a hero too.
  EXPECT_EQ(findAllByName(row2, "member_tick").size(), 2u);

  tapHero(7);  // in team 3: asks first
  auto* dialog = dynamic_cast<VXConfirmDialog*>(vxtest::findByName(&s, "move_dialog"));
  ASSERT_NE(dialog, nullptr);
  tap(*dialog->getRightButton());
  stepFrames(2);
  // _PVP_Teams counts from 0 while team numbers count from 1, so entry 2 is team 3.
  EXPECT_FALSE(s._PVP_Teams[2].holds(7));
  EXPECT_EQ(s._PVP_Teams[0].heroes.size(), 5u);
  // The moved hero adds its 600 to the 1000 of before.
  EXPECT_EQ(fightValueText(), "1600");
  tapHero(6);  // team 1 is full
  EXPECT_TRUE(toasted(LANGUAGE_TIPS_WORDS169));
  // After its answer the dialog stays in the tree, hidden. Hero 6 belongs to team 2, but a full
  // team refuses it before the question would be asked again.
  EXPECT_EQ(vxtest::findByName(&s, "move_dialog")->isVisible(), false);

  // Hero 7 was the only member of team 3 and has moved away.
  tap(*vxtest::findByName(&s, "team_btn3"));  // an empty team
  stepFrames(2);
  EXPECT_TRUE(s._Spine_List.empty());
  EXPECT_FALSE(s.startButton()->isVisible());
  // The record of team 3 names no city.
  EXPECT_EQ(s.cityLine()->getString(), "");
  tap(*vxtest::findByName(&s, "team_btn3"));  // the selected button changes nothing
  tap(*vxtest::findByName(&s, "team_btn2"));
  stepFrames(2);
  EXPECT_EQ(figureIds(s), (std::vector<long long>{3, 6}));
  // Hero 3 with 200 and hero 6 with 500.
  EXPECT_EQ(fightValueText(), "700");
  // Hero 1 stands in team 1, so its list entry carries a badge while team 2 is being edited.
  EXPECT_NE(vxtest::findByName(s.tableView()->cellAtIndex(cellOf(1)), "team_badge"), nullptr);
}

TEST_F(LineupTest, EscortConditionsColourBothWays) {
  // Stars and grades of the three heroes: 6 and 3 for hero 1, 4 and 2 for hero 3, 1 and 1 for hero
  // 4.
  own({{1, 100, 100, 6, 10, 3}, {3, 100, 110, 4, 10, 2}, {4, 100, 120, 1, 10, 1}});
  // Position in the table is the number of the condition and 0 means none, so [10, 0, "5", 0]
  // gives label 1 for ten stars and label 3 for five grades.
  auto& s = open(Layer::createWithParams(
      Value{{"battle_type", 11},
            {"source_type", 1},
            {"dartInfo", Value{{"_conditionTable", Value::array({10, 0, "5", 0})}}}}));
  ASSERT_NE(s.conditionLabel(1), nullptr);
  EXPECT_EQ(s.conditionLabel(2), nullptr);
  ASSERT_NE(s.conditionLabel(3), nullptr);
  EXPECT_EQ(s.conditionLabel(1)->getString(), "上阵英雄总星数达到10");
  const auto colour = [](engine::Label* l) { return l->getColor(); };
  tapHero(1);
  // Hero 1 alone brings 6 of the 10 stars.
  EXPECT_EQ(colour(s.conditionLabel(1)), Layer::kConditionUnmet);
  tapHero(3);  // stars 10, grades 5
  EXPECT_EQ(colour(s.conditionLabel(1)), Layer::kConditionMet);
  EXPECT_EQ(colour(s.conditionLabel(3)), Layer::kConditionMet);
  // Removing a figure has to work the sums out again: back to 6 stars and 3 grades, both below the
  // targets.
  tapFigure(3);
  EXPECT_EQ(colour(s.conditionLabel(1)), Layer::kConditionUnmet);
  EXPECT_EQ(colour(s.conditionLabel(3)), Layer::kConditionUnmet);
  tapHero(4);
  tapHero(3);
  // Going past a target also meets it: 6 + 1 + 4 = 11 stars and 3 + 1 + 2 = 6 grades.
  EXPECT_EQ(colour(s.conditionLabel(3)), Layer::kConditionMet);
  EXPECT_EQ(colour(s.conditionLabel(1)), Layer::kConditionMet);

  s.selfDestroy();
  stepFrames(2);
  auto& bare = open(Layer::createWithParams(
      Value{{"battle_type", 18}, {"dartInfo", Value{{"_conditionTable", Value::array({0, 0, 0, 0})}}}}));
  // With four zeros there is no condition to list, so the board itself is hidden.
  EXPECT_FALSE(vxtest::findByName(&bare, "condition_board")->isVisible());
}

// --- Start, automatic start and leaving ---

TEST_F(LineupTest, TheStartButtonHandsOverByTypeBehindAShield) {
  own({{1, 100, 100}, {3, 100, 110}});
  struct Case {
    Value params;
    std::vector<std::string> calls;
  } cases[] = {
      {Value{{"battle_type", 9}}, {"attack", "battle"}},
      {Value{{"battle_type", 6}, {"source_type", 1}}, {"defence"}},
      {Value{{"battle_type", 13}}, {"attack"}},  // outside the groups: nothing starts
  };
  for (const auto& c : cases) {
    handed = {};
    auto& s = open(Layer::createWithParams(c.params));
    tapHero(1);
    // Both owned heroes are picked now, so nobody is left for a free place and the start asks no
    // question.
    tapHero(3);
    tap(*s.startButton());
    tap(*s.startButton());  // within the shield's 0.01 s: reaches nothing
    stepFrames(2);
    // A single set of calls shows that the second tap started nothing.
    EXPECT_EQ(handed.calls, c.calls) << c.params.dump();
    s.selfDestroy();
    stepFrames(2);
  }
}

TEST_F(LineupTest, AFreePlaceAsksBeforeTheStartAndTheStageIdGoesAlong) {
  own({{1, 100, 100}, {3, 100, 110}});
  auto& s = open(Layer::createForPve(BattleType::PVE, 204, Value::object()));
  // Hero 3 stays behind while places are free, and that is what raises the question on the start
  // button.
  tapHero(1);
  tap(*s.startButton());
  stepFrames(2);
  auto* dialog = dynamic_cast<VXConfirmDialog*>(vxtest::findByName(&s, "start_tip_dialog"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(handed.calls.empty());
  // The left button takes the question away and starts nothing; the next tap on the start button
  // has to ask anew.
  tap(*dialog->getLeftButton());
  stepFrames(2);
  EXPECT_EQ(vxtest::findByName(&s, "start_tip_dialog"), nullptr);
  tap(*s.startButton());
  stepFrames(2);
  dialog = dynamic_cast<VXConfirmDialog*>(vxtest::findByName(&s, "start_tip_dialog"));
  tap(*dialog->getRightButton());
  stepFrames(2);
  // The team is stored before the battle starts.
  EXPECT_EQ(handed.calls, (std::vector<std::string>{"attack", "battle"}));
  EXPECT_EQ(handed.stageIds[0], 204);
  EXPECT_EQ(handed.figures[0], (std::vector<long long>{1}));
  EXPECT_NE(vxtest::findByName(&s, "start_tip_dialog"), nullptr);  // stays until the battle takes over
}

TEST_F(LineupTest, TheChallengeStartsByItselfAfter45SecondsWithAFilledTeam) {
  own({{1, 100, 100}, {3, 100, 110}, {4, 100, 120}, {5, 100, 130}, {6, 100, 140},
       {7, 100, 150}, {8, 100, 160}});
  auto& s = open(Layer::createWithParams(Value{{"battle_type", 1}}));
  tapHero(1);
  tapHero(4);
  // The back button's question stands the countdown still.
  tap(*vxtest::findByName(&s, "back_btn"));
  stepFrames(2);
  auto* leave = dynamic_cast<VXConfirmDialog*>(vxtest::findByName(&s, "leave_dialog"));
  ASSERT_NE(leave, nullptr);
  // Longer than the 45 seconds, so only a countdown that stands still keeps the calls empty.
  stepSeconds(50);
  EXPECT_TRUE(handed.calls.empty());
  // Staying on the screen lets the countdown go on.
  tap(*leave->getLeftButton());
  stepFrames(2);
  // The start question does not.
  tap(*s.startButton());
  stepFrames(2);
  ASSERT_NE(vxtest::findByName(&s, "start_tip_dialog"), nullptr);
  stepSeconds(30);
  EXPECT_TRUE(handed.calls.empty());
  // 30 + 16 = 46 seconds since the question was closed, just past the 45.
  stepSeconds(16);
  ASSERT_EQ(handed.calls, (std::vector<std::string>{"battle"}));  // nothing stored
  // The screen was opened without a stage, so the battle receives a null id.
  EXPECT_TRUE(handed.stageIds[0].is_null());
  std::vector<long long> ids;
  for (const auto& h : s.m_heroItem) ids.push_back(h.heroid);
  // The player's picks 1 and 4 keep their places at the front and the free ones are filled in list
  // order with 3, 5 and 6; heroes 7 and 8 are left over.
  EXPECT_EQ(ids, (std::vector<long long>{1, 4, 3, 5, 6}));
  EXPECT_EQ(s._PVP_Teams[0].heroes.size(), 5u);
}

TEST_F(LineupTest, LeavingAChallengeStoresTheTeamAndGoesAfterTheAnswer) {
  own({{1, 100, 100}});
  auto& s = open(Layer::createWithParams(Value{{"battle_type", 7}}));
  // Counted with the line-up already open, so one less means that it has gone.
  const std::size_t before = LayerManager::moduleCount();
  tap(*vxtest::findByName(&s, "back_btn"));
  stepFrames(2);
  auto* leave = dynamic_cast<VXConfirmDialog*>(vxtest::findByName(&s, "leave_dialog"));
  ASSERT_NE(leave, nullptr);
  tap(*leave->getRightButton());
  stepFrames(2);
  EXPECT_EQ(handed.calls, (std::vector<std::string>{"attack"}));
  // The team has been handed over but the screen still stands two frames later; it goes within the
  // next quarter of a second.
  EXPECT_EQ(LayerManager::moduleCount(), before);
  stepSeconds(0.25);
  EXPECT_EQ(LayerManager::moduleCount(), before - 1);
  // Past the 45 seconds of the automatic start, which must not fire for a screen that has been
  // left.
  stepSeconds(50);
  EXPECT_EQ(handed.calls, (std::vector<std::string>{"attack"}));  // no start after leaving
}

TEST_F(LineupTest, LeavingPopsTheScreenAndAsksForUnusedSkeletonsToGo) {
  own({{1, 100, 100}});
  int removals = 0;
  vx::addEventListener({PlainEventName::REMOVE_UNUSED_SPINES, [&](engine::EventCustom&) { ++removals; }});
  auto& s = open(Layer::createForPve(BattleType::PVE, 101, Value::object()));
  tapHero(1);
  EXPECT_EQ(s._effSoundTb.size(), 1u);  // the picked hero's voice line plays
  const std::size_t before = LayerManager::moduleCount();
  tap(*vxtest::findByName(&s, "back_btn"));
  stepFrames(2);
  EXPECT_EQ(handed.calls, (std::vector<std::string>{"attack"}));
  // A stage asks nothing on leaving: two frames after the tap the module is gone.
  EXPECT_EQ(LayerManager::moduleCount(), before - 1);
  EXPECT_EQ(removals, 1);
  // The module stack has let go of the screen, but the fixture's pointer still holds it, so its
  // fields can be read.
  EXPECT_TRUE(s._effSoundTb.empty());
  EXPECT_TRUE(s._challengeActionPause);
}

// --- Tutorial ---

class LineupGuideTest : public LineupTest {
 protected:
  void SetUp() override {
    LineupTest::SetUp();
    gameData().firstInit(staticDataDir());  // the shipped stories
    // Hands the guide the rows below in place of those of the shipped table.
    guide().useSteps(GuideTriggerMap(lineupSteps()));
  }
  // The line-up's steps of the ladder and gold-copy groups, as a table gives them once those
  // functions' screens are built (the shipped table starts neither group yet).
  static Value lineupSteps() {
    // Builds one row of the table. The condition follows from the group: 47 for group 11 and 56
    // for group 20.
    auto row = [](int group, int step, int final, Value words, int sound, int story) {
      return Value{
          {"group", group}, {"steps", step}, {"trigger", 1},     {"condition", 36 + group},
          {"final", final}, {"touch", 2},    {"stroyid", story}, {"characters", std::move(words)},
          {"sound", sound}};
    };
    // The two steps of group 11 carry words and no story; step 7 of group 20 carries story 34 and
    // a 0 where its words would be.
    return Value::array({row(11, 5, 1, "把最强的英雄派上场！", 43, 0),
                         row(11, 6, 0, "准备好了就开战吧！", 44, 0), row(20, 7, 1, 0, 0, 34)});
  }
  static GuideMarg& guide() { return GuideMarg::getInstance(); }
  // The first-chapter pointers on the screen.
  std::vector<Guide*> pointers() const {
    std::vector<Guide*> found;
    // Looks at direct children only. The z-order tells a first-chapter pointer from the overlay of
    // a guide step, which is a Guide as well.
    for (const auto& child : screen->getChildren()) {
      if (auto* g = dynamic_cast<Guide*>(child.get());
          g && g->getLocalZOrder() == GuideMarg::kChapter1Z)
        found.push_back(g);
    }
    return found;
  }
};

// The ladder's group 11 ends on the line-up: step 6 points at the start button, lets nothing
// else through and completes with the start.
TEST_F(LineupGuideTest, TheLadderStepPointsAtTheStartButtonAndCompletesWithTheStart) {
  own({{1, 100, 100}, {3, 100, 110}});
  // With a stored team the figures stand from the opening, so the start button is already there
  // for the step to point at.
  DBUserTeamData::UpdatePVPTeamData(Value::array({Value{{"heroid1", 1}, {"heroid2", 3}}}));
  // Set before the screen opens, because the step shows itself during the opening.
  guide().skipGuideOnGI(11, 6, false);
  auto& s = open(Layer::createWithParams(Value{{"battle_type", 7}}));
  ASSERT_TRUE(s.startButton()->isVisible());
  // The first of the pair is the pointing overlay, the second the story layer.
  auto* shown = guide().getCurrentGuideLayer().first;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getParent(), &s);
  EXPECT_EQ(shown->getCurrentElement(), s.startButton());
  EXPECT_EQ(guide().getLastShownSteps(), (GuidePosition{11, 6}));
  EXPECT_NE(vxtest::findByText(&s, "准备好了就开战吧！"), nullptr);
  EXPECT_TRUE(pointers().empty()) << "no first-chapter pointer beside a step";
  stepSeconds(1);
  ASSERT_TRUE(saveScreenShot(scene(), "lineup_tutorial_start"));

  tapHero(1);  // kept from the player by the overlay
  // Hero 1 is already in the team, so a tap that got through would have unpicked it and left one.
  EXPECT_EQ(s.m_heroItem.size(), 2u);
  EXPECT_TRUE(handed.calls.empty());
  tap(*s.startButton());
  stepFrames(2);
  EXPECT_EQ(handed.calls, (std::vector<std::string>{"attack", "battle"}));
  EXPECT_FALSE(guide().isGuiding());
  // The position moves on to step 7 although the table has no such row for group 11.
  EXPECT_EQ(guide().getGuideSteps(), (GuidePosition{11, 7}));
  EXPECT_EQ(guide().getCurrentGuideLayer().first, nullptr);
}

// Group 20 shows its story on the line-up at step 7; a step shown elsewhere leaves the screen
// alone, and a tap on a portrait completes the step shown on it.
TEST_F(LineupGuideTest, TheGoldCopyStoryShowsOnTheLineupAndPortraitTapsReportToTheGuide) {
  own({{1, 100, 100}, {3, 100, 110}});
  guide().skipGuideOnGI(20, 7, false);
  auto& s = open(Layer::createForPve(BattleType::PVE, 101, Value::object()));
  auto* story = dynamic_cast<StoryLayer*>(guide().getCurrentGuideLayer().second);
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->getParent(), &s);
  EXPECT_EQ(guide().getLastShownSteps(), (GuidePosition{20, 7}));
  // Proves that the story's text was found in the static data.
  EXPECT_GT(story->lineCount(), 0u);
  // The player reads it through, a tap a line.
  for (int i = 0; i < 40 && guide().getCurrentGuideLayer().second; ++i) {
    tap(*guide().getCurrentGuideLayer().second);
    stepFrames(2);
  }
  EXPECT_EQ(guide().getCurrentGuideLayer().second, nullptr);
  EXPECT_FALSE(guide().isGuiding());
  s.selfDestroy();
  stepFrames(2);

  // A step that points at a portrait completes when the portrait is tapped.
  GuideMarg::reset();
  // The reset drops the guide's state, so the steps are handed over again.
  guide().useSteps(GuideTriggerMap(lineupSteps()));
  auto& again = open(Layer::createForPve(BattleType::PVE, 101, Value::object()));
  // Here the screen is open before the position is set, so the step has to be registered by hand
  // and shown with doNextGuide.
  guide().skipGuideOnGI(11, 5, false);
  guide().addGuide({.parent = screen, .target = again._canSelectedHeros[0].lock(), .index = 5,
                    .needNext = false},
                   11);
  guide().doNextGuide();
  ASSERT_NE(guide().getCurrentGuideLayer().first, nullptr);
  tapHero(1);
  // One tap does both jobs: it picks the hero and completes the step.
  EXPECT_EQ(again.m_heroItem.size(), 1u);
  EXPECT_FALSE(guide().isGuiding());
  EXPECT_EQ(guide().getGuideSteps(), (GuidePosition{11, 6}));
}

// In the first chapter a pointer leads through the list: the second portrait, then the start
// button; with a single portrait and no figure yet, that portrait first.
TEST_F(LineupGuideTest, TheFirstChapterPointerLeadsFromAHeroToTheStartButton) {
  // Undoes the progress set in LineupTest::SetUp, which keeps these pointers away.
  gameUser().setInstancingId(0, true);
  own({{1, 100, 100}});
  auto& single = open(Layer::createForPve(BattleType::PVE, 101, Value::object()));
  auto shown = pointers();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->getCurrentElement(), single._canSelectedHeros[0].lock().get());
  tapHero(1);
  EXPECT_EQ(single.m_heroItem.size(), 1u);
  shown = pointers();
  // Still one pointer: the one on the portrait is replaced, not joined by another.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->getCurrentElement(), single.startButton());
  tap(*single.startButton());
  stepFrames(2);
  EXPECT_EQ(handed.calls, (std::vector<std::string>{"attack", "battle"}));
  single.selfDestroy();
  stepFrames(2);

  handed = {};
  own({{1, 100, 100}, {3, 100, 110}, {4, 100, 120}});
  auto& s = open(Layer::createForPve(BattleType::PVE, 101, Value::object()));
  ASSERT_GE(s._canSelectedHeros.size(), 3u);
  shown = pointers();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->getCurrentElement(), s._canSelectedHeros[1].lock().get());
  // Read from the list and not written out, as all three heroes have the same fight value.
  const long long first = s._totalHeroData[0].heroid, second = s._totalHeroData[1].heroid;
  ASSERT_TRUE(s.m_heroItem.empty());
  // The pointer lets only its own target be tapped, so the first hero stays unpicked.
  tapHero(first);  // not the one pointed at: nothing
  EXPECT_TRUE(s.m_heroItem.empty());
  tapHero(second);
  ASSERT_EQ(s.m_heroItem.size(), 1u);
  EXPECT_EQ(s.m_heroItem[0].heroid, second);
  shown = pointers();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->getCurrentElement(), s.startButton());
}

TEST_F(LineupTest, ScreenShot) {
  own({{1, 3000, 300, 6}, {3, 2500, 100}, {4, 2200, 200}, {5, 1800, 150}, {6, 900, 120}});
  auto& s = open(Layer::createWithParams(
      Value{{"battle_type", 1},
            {"teaminfo", Value{{"teams", Value::array({Value{{"heros", Value::array(
                                                             {Value{{"petId", 7}, {"star", 3}},
                                                              Value{{"petId", 8}, {"star", 2}}})}}})}}}}));
  for (long long id : {1, 3, 4}) tapHero(id);
  stepSeconds(1);
  auto shot = saveScreenShot(scene(), "select_hero_new_layer");
  ASSERT_TRUE(shot);
  // Tapped as 1, 3, 4 but standing by their ranges of 100, 200 and 300.
  EXPECT_EQ(figureIds(s), (std::vector<long long>{3, 4, 1}));
}

// Five different heroes show five different heads, each with the frame of its advance value:
// every one a picture (a stand-in of its own name), none an empty sprite.
TEST_F(LineupTest, FiveDifferentHeroesShowTheirOwnHeadsAndFrames) {
  // The last number of each record differs, so the heroes cover five advance values.
  own({{49, 5000, 300, 5, 50, 12}, {9, 4000, 250, 4, 45, 7}, {12, 3000, 200, 3, 40, 4},
       {1, 2000, 100, 2, 30, 2}, {21, 1000, 150, 1, 20, 1}});
  auto& s = open(Layer::createForPve(BattleType::PVE, 101, Value::object()));
  // Collects the picture paths of the heads; five entries mean that no two heroes share one. The
  // frames are only checked for having a picture.
  std::set<std::string> heads;
  for (long long id : {49, 9, 12, 1, 21}) {
    SCOPED_TRACE(id);
    auto* portrait = portraitOf(id);
    ASSERT_NE(portrait, nullptr);
    for (const char* part : {"heroAvatar", "heroFrame"}) {
      auto* sprite = dynamic_cast<engine::Sprite*>(vxtest::findByName(portrait, part));
      ASSERT_NE(sprite, nullptr) << part;
      ASSERT_NE(sprite->getTexture(), nullptr) << part << " has no picture";
      if (std::string_view(part) == "heroAvatar") heads.insert(sprite->getTexture()->path);
    }
  }
  EXPECT_EQ(heads.size(), 5u);
  for (long long id : {49, 9, 12, 1, 21}) tapHero(id);
  stepSeconds(1);
  // All five places are taken, so each of these heroes also gets a figure.
  EXPECT_EQ(s._Spine_List.size(), 5u);
  ASSERT_TRUE(saveScreenShot(scene(), "lineup_five_heroes"));
}

}  // namespace
}  // namespace vxtest
