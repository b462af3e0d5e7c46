// The line-up screen's figures on the stand points, the shown team, the camp defence's city
// line, the enemy bar and the escort conditions.
#include <algorithm>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameData.h"
#include "src/db/DBTableHero.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/gui/vx/VXTouchSpine.h"
#include "src/init/GlobalValues.h"
#include "src/item/HeroNode.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/selHeroLayer/LineupStage.h"
#include "src/layer/selHeroLayer/SelectHeroDatas.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// Conditions are numbered from 1 to 4, and that number also picks the wording in
// `LANGUAGE_TASKNEED` and the row on the board.
constexpr int kConditions = 4;
// This condition holds a hero id, while conditions 1 to 3 hold totals the team has to reach.
constexpr int kRequiredHero = 4;

// The value of an escort condition, 0 for none.
long long conditionValue(const Value& table, int i) {
  // The condition number counts from 1 and the array from 0, so condition 4 reads entry 3. A
  // number outside the table, or a table that is no array, gives 0, which callers treat as no
  // condition.
  if (!table.is_array() || i < 1 || i > static_cast<int>(table.size())) return 0;
  return lineupHeroId(table[i - 1]).value_or(0);
}

}  // namespace

// Builds a figure and its tap handler without putting it on the screen; `RefreshSpine` does that.
// Returns null when no figure could be created.
std::shared_ptr<VXTouchSpine> SelectHeroNewLayer::_newSkeltonton(long long heroId,
                                                                 const Value& aid) {
  // A hero missing from the screen's list is drawn with star 0.
  const LineupHero* entry = listEntry(heroId);
  const int star = entry ? entry->star : 0;
  std::optional<double> scale;
  if (aid.is_object()) scale = json::toNumber(json::member(aid, "scale"));
  auto figure = lineupStage::createFigure(heroId, star, scale);
  if (!figure) return nullptr;
  const bool aidFigure = json::getBool(aid, "isHelp");
  // The handler keeps a bare `this`, so the figure must not take touches after the screen is
  // destroyed. An aid figure answers with a toast and stays, while the player's own hero goes
  // through `onFigureTap`.
  figure->setTouchEndedCallback([this, heroId, aidFigure](engine::Touch&) {
    if (aidFigure) {
      VXTOAST(LANGUAGE_TIPS_WORDS171);
      return;
    }
    onFigureTap(heroId);
  });
  return figure;
}

// Adds or removes one figure, then rearranges the others. Team records and the fight value are
// left alone, so callers such as `onFigureTap` must update those themselves.
void SelectHeroNewLayer::RefreshSpine(const SpineRequest& request) {
  if (request.heroid == 0) return;
  if (request.remove) {
    lineupStage::removeFigure(*this, _Spine_List, request.heroid);
    positionFigures(false);
    afterFigureChange();
    return;
  }
  auto figure = _newSkeltonton(request.heroid, request.sData);
  // With no figure the list stays as it was, but the conditions and the start button are still
  // brought up to date.
  if (!figure) {
    afterFigureChange();
    return;
  }
  lineupStage::standFigure(*this, *figure, request.heroid, request.cellindex);
  double range = 0;
  // An aid brings its attack range in its own record. A listed hero's range is looked up in
  // `m_heroItem` and stays 0 when the hero is not there.
  if (request.sData.is_object()) {
    range = json::getNumber(request.sData, "attackrange", 0);
  } else {
    for (const auto& h : m_heroItem) {
      if (h.heroid == request.heroid) range = h.attackrange;
    }
  }
  _Spine_List.push_back({request.heroid, figure, range, request.sData});
  // Sorting has to come before positioning, because the points are given out from the list as it
  // then stands.
  lineupStage::sortFigures(_Spine_List);
  positionFigures(request.isInit);
  if (!request.atOnce) enterWithSmoke(*figure);
  afterFigureChange();
}

// Puts the figures on their points and marks the points still free.
void SelectHeroNewLayer::positionFigures(bool openingRow) {
  const auto figures = lineupStage::figureNodes(_Spine_List);
  lineupStage::placeFigures(figures, _getPreviewItemPos, openingRow);
  const int aids = _helps.is_array() ? static_cast<int>(_helps.size()) : 0;
  // Aids stand in addition to the player's own heroes: a hero limit of 3 with one aid asks for 4
  // points, and the result is capped at `kTeamSize`.
  lineupStage::markEmptyPoints(*this, figures, _getPreviewItemPos,
                               std::min(kTeamSize, heroLimit() + aids));
}

void SelectHeroNewLayer::enterWithSmoke(VXTouchSpine& figure) {
  lineupStage::enterWithSmoke(*this, figure);
}

// Runs after each add or remove. It recolours the escort conditions and ties the start button, its
// effect and the power labels to at least one figure standing.
void SelectHeroNewLayer::afterFigureChange() {
  _freshDartBarInfo();
  lineupStage::showWhileStanding(!_Spine_List.empty(),
                                 {_start_battle_btn.get(), _battle_effect.get(),
                                  _battle_power_label.get(), m_labTotalCombatData.get()});
}

// Takes one of the player's heroes out of the line-up, keeping team record, figure, hero table and
// fight value in step.
void SelectHeroNewLayer::onFigureTap(long long heroId) {
  // The cell is read first, since the figure's entry is gone from the list after the removal
  // below.
  const long cell = lineupStage::figureCell(_Spine_List, heroId);
  LineupHero only;
  only.heroid = heroId;
  AddOrRemoveData(only, true);
  RefreshSpine({.heroid = heroId, .remove = true});
  lineupStage::refreshAfterFigureLeft(m_tableView.get(), cell);
  // The total is kept by differences and not counted afresh: 5000 less a hero of power 1200 leaves
  // 3800.
  setFightValue(_fightValue - json::getNumber(DBTableHero::getDataByID(heroId), "power", 0));
  playSoundEffect(heroId, false);
  refreshTeamMenberCount();
}

// Redraws the player's current team from its record, then the city line and the enemy bar.
// Clearing the figures does not lower `_fightValue`; each hero's power is added to the value held
// on entry.
void SelectHeroNewLayer::RefreshEnemyTeamData(bool atOnce) {
  // The loop ends only because each removal shortens `_Spine_List`.
  while (!_Spine_List.empty()) {
    RefreshSpine({.heroid = _Spine_List.back().heroid, .remove = true});
  }
  if (auto* team = currentTeam()) {
    // The loop walks a copy, so a change to the team's list during `RefreshSpine` cannot
    // invalidate the iteration.
    for (const auto& hero : std::vector<LineupHero>(team->heroes)) {
      RefreshSpine({.heroid = hero.heroid, .atOnce = atOnce});
      setFightValue(_fightValue + hero.power);
    }
  }
  if (_battle_type == BattleType::CAMP_DEFENCE) {
    // The label is created once; later calls only change its text.
    if (!_defence_city_label) {
      _defence_city_label = vx::createLabel({.text = "", .fontSize = 22});
      _defence_city_label->setAnchorPoint({0.5f, 1});
      _defence_city_label->setPosition(winSize.width / 2, winSize.height - 20);
      _defence_city_label->enableShadow({0, 0, 0, 255}, {1, -1});
      _defence_city_label->setName("defence_city");
      addChild(_defence_city_label, 3);
    }
    // Team numbers count from 1. One arm of the choice is a temporary, so the result is a copy
    // that the reference keeps alive, and a number out of range gives a null value.
    const Value& entry = _user_data.is_array() && _current_Team_num >= 1 &&
                                 _current_Team_num <= static_cast<int>(_user_data.size())
                             ? _user_data[_current_Team_num - 1]
                             : Value();
    const bool defends = json::has(entry, "cityId") && !json::isEmpty(json::member(entry, "cityName"));
    _defence_city_label->setString(defends ? LANGUAGE_FORMAT_TIPS35(json::toText(entry["cityName"]))
                                           : "");
  }
  fillEnemyBar();
}

void SelectHeroNewLayer::fillEnemyBar() {
  if (!_enemy_team_bg) return;
  // The earlier holder is removed by name, otherwise portraits would pile up with each refresh.
  _enemy_team_bg->removeChildByName("enemy_heroes");
  auto holder = std::make_shared<engine::Node>();
  holder->setName("enemy_heroes");
  _enemy_team_bg->addChild(holder);
  const Value* heros = nullptr;
  // `campTeams` and `heros` may point into this local value, so it has to live until the portraits
  // are made.
  const Value camp = getCampBattleEnemyData();
  const Value& campTeams = json::member(camp, "team");
  // A camp battle shows the first enemy team. Without one it falls back, like the other types, to
  // the entry of the current team number.
  if (_battle_type == BattleType::CAMP_PVP && campTeams.is_array() && !campTeams.empty()) {
    heros = &json::member(campTeams[0], "heros");
  } else if (_user_data.is_array() && _current_Team_num >= 1 &&
             _current_Team_num <= static_cast<int>(_user_data.size())) {
    heros = &json::member(_user_data[_current_Team_num - 1], "heros");
  }
  const auto box = _enemy_team_bg->getContentSize();
  if (heros && heros->is_array() && !heros->empty()) {
    float x = 1;
    for (std::size_t i = 0; i < heros->size() && i < static_cast<std::size_t>(kTeamSize); ++i) {
      const Value& h = (*heros)[i];
      auto portrait = HeroNode::createWithParams(
          {.heroid = static_cast<int>(lineupHeroId(json::member(h, "petId")).value_or(0)),
           .star = json::getInteger<int>(h, "star", 0),
           .level = json::getInteger<int>(h, "level", 0),
           .advance = json::getInteger<int>(h, "phase", 1),
           .clickable = false});
      portrait->setScale(0.8f);
      portrait->setAnchorPoint({0, 0.5f});
      portrait->setPosition(x, box.height / 2);
      portrait->setName("enemy_hero");
      holder->addChild(portrait);
      // The step is scaled like the portrait: a width of 100 moves x by (100 + 3) * 0.8 = 82.4,
      // from 1 to 83.4.
      x += (portrait->getContentSize().width + 3) * 0.8f;
    }
    return;
  }
  auto none = vx::createLabel({.text = std::string(LANGUAGE_TIPS_WORDS167), .fontSize = 20});
  none->setPosition(box.width / 2, box.height / 2);
  holder->addChild(none);
}

// Creates the board and one label for each condition that has a value. `_freshDartBarInfo` has
// nothing to colour until this has filled `_dartConditionStrings`.
void SelectHeroNewLayer::addEscortConditions() {
  auto board = vx::createSprite(kConditionBoard);
  board->setAnchorPoint({0, 1});
  board->setPosition(20, winSize.height - 20);
  board->setName("condition_board");
  addChild(board, 3);
  const float top = board->getContentSize().height;
  for (int i = 1; i <= kConditions; ++i) {
    const long long value = conditionValue(_conditionTable, i);
    if (value == 0) continue;
    std::string shown = std::to_string(value);
    if (i == kRequiredHero) {
      // The required hero is shown by name, or by the id when the table has no name for it.
      Value row = gameData().getRowByPrimaryKey("HeroFoundationList", std::to_string(value));
      shown = json::getString(row, "name", shown);
    }
    // The row follows the condition number, so a skipped condition leaves a gap. Condition 3 sits
    // 60 + 30 * 2 = 120 below the top.
    const float y = top - 60 - 30.f * (i - 1);
    auto cell = vx::createSprite(kConditionCell);
    cell->setAnchorPoint({0, 0.5f});
    cell->setPosition(15, y);
    board->addChild(cell);
    auto label = vx::createLabel(
        {.text = std::string(LANGUAGE_TASKNEED[i]) + shown, .fontSize = 18});
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(40, y);
    label->setName("condition_" + std::to_string(i));
    board->addChild(label);
    _dartConditionStrings[i] = label;
  }
  board->setVisible(!_dartConditionStrings.empty());
  _freshDartBarInfo();
}

// The map keeps ownership of the label; null means that the condition is not set.
engine::Label* SelectHeroNewLayer::conditionLabel(int condition) const {
  auto it = _dartConditionStrings.find(condition);
  return it == _dartConditionStrings.end() ? nullptr : it->second.get();
}

void SelectHeroNewLayer::_freshDartBarInfo() {
  if (!lineup::isEscortDefence(_battle_type) || _dartConditionStrings.empty()) return;
  long long stars = 0, levels = 0, grades = 0;
  bool required = false;
  const long long requiredId = conditionValue(_conditionTable, kRequiredHero);
  for (const auto& f : _Spine_List) {
    // Values come from the stored hero record, and a hero without one adds 0 to the totals.
    Value owned = DBTableHero::getDataByID(f.heroid);
    stars += json::getInt(owned, "star", 0);
    levels += json::getInt(owned, "level", 0);
    grades += json::getInt(owned, "advance", 0);
    if (f.heroid == requiredId) required = true;
  }
  // The order must match conditions 1, 2 and 3, because `totals` is read at `i - 1`.
  const long long totals[] = {stars, levels, grades};
  for (auto& [i, label] : _dartConditionStrings) {
    const long long value = conditionValue(_conditionTable, i);
    if (value <= 0) continue;
    // Condition 4 must be told apart first, as `totals` has no fourth entry. Heroes of 3, 4 and 5
    // stars add up to 12 and just meet a star condition of 12.
    const bool met = i == kRequiredHero ? required : totals[i - 1] >= value;
    label->setColor(met ? kConditionMet : kConditionUnmet);
  }
}
