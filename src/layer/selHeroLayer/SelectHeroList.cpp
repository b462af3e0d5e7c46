// The line-up screen's hero list: its cells and marks, the tests a tap passes with their toasts,
// picking and unpicking, moving a hero out of another team, the camp defence's team buttons,
// the voice lines and the fight value.
#include <algorithm>

#include "engine/ui/Label.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/Sprite.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/NodeHelper.h"
#include "src/init/GlobalValues.h"
#include "src/item/HeroNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/selHeroLayer/LineupStage.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/selHeroLayer/SelectHeroDatas.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/manager/MusicManager.h"
#include "src/resource/Resource.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// A tap arrives as a list index: onPortraitTap sorts out refusals and heroes standing in another
// team, then ItemClickCallback applies the limits and changes the pick. The pick lives in two
// places that must agree, m_heroItem for all teams together and, for team types, the current entry
// of _PVP_Teams; AddOrRemoveData writes both. Cells, badges and button rows are redrawn from that
// state, while the fight value is carried along by adding and subtracting powers. On the camp
// defence, switchTeam decides which team later taps change.
constexpr const char* kTick = "res/common/heroSelected_sp.png";
constexpr const char* kCampTick = "res/imgSelHero/campuse/img_markTick.png";
constexpr const char* kAidBadge = "res/imgSelHero/battleHeroType_yuan.png";
constexpr const char* kForbiddenBadge = "res/imgSelHero/battleHeroType_jin.png";
constexpr const char* kTeamButtonNormal = "res/imgSelHero/campuse/image_unselectBack.png";
constexpr const char* kTeamButtonSelected = "res/imgSelHero/campuse/image_selectBack.png";
constexpr const char* kTeamSelectTick = "res/imgSelHero/campuse/img_selectTick.png";
constexpr const char* kEmptySlot = "res/imgSelHero/campuse/img_empty.png";

// Number 2 gives img_select_2.png when selected and img_unselect_2.png when not.
std::string teamNumberImage(int n, bool selected) {
  return std::string("res/imgSelHero/campuse/") + (selected ? "img_select_" : "img_unselect_") +
         std::to_string(n) + ".png";
}

using lineupStage::centredSprite;

}  // namespace

bool SelectHeroNewLayer::_bTheItemIsSelect(const LineupHero& entry) const {
  // An aid counts as picked although AddOrRemoveData keeps aids out of m_heroItem, so its cell
  // gets the tick and ItemClickCallback never tries to add it.
  if (entry.isHelp) return true;
  return std::any_of(m_heroItem.begin(), m_heroItem.end(),
                     [&](const LineupHero& h) { return h.heroid == entry.heroid; });
}

int SelectHeroNewLayer::CheckTargetTeamId(long long heroId) const {
  // Searches from the last team down, so a hero found in teams 1 and 3 gives 3. Numbers count from
  // 1, which leaves 0 for "in no team".
  for (int n = static_cast<int>(_PVP_Teams.size()); n >= 1; --n) {
    if (_PVP_Teams[n - 1].holds(heroId)) return n;
  }
  return 0;
}

bool SelectHeroNewLayer::chencIsInDefenceListWhenCampPVP(long long heroId) const {
  if (!_camp_pvp_def_data.is_array()) return false;
  // An id that lineupHeroId cannot read equals no hero id and is passed over.
  return std::any_of(_camp_pvp_def_data.begin(), _camp_pvp_def_data.end(),
                     [heroId](const Value& id) { return lineupHeroId(id) == heroId; });
}

const LineupHero* SelectHeroNewLayer::listEntry(long long heroId) const {
  // The loop does not stop at a match, so of several entries with one id the last wins. The
  // pointer aims into _totalHeroData and holds only until that vector changes.
  const LineupHero* found = nullptr;
  for (const auto& h : _totalHeroData) {
    if (h.heroid == heroId) found = &h;
  }
  return found;
}

void SelectHeroNewLayer::setFightValue(double value) {
  _fightValue = value;
  if (m_labTotalCombatData) m_labTotalCombatData->setString(commonNumberText(value));
}

// --- Cells ---

std::shared_ptr<vx::VXTableView::Cell> SelectHeroNewLayer::tableCellAtIndex(vx::VXTableView& view,
                                                                            long idx) {
  auto cell = lineupStage::reuseCell(view);
  const bool has = idx >= 0 && idx < static_cast<long>(_totalHeroData.size());
  // A new aid keeps an empty frame until showOneHelp sets isInit, so its place in the list is held
  // without showing it. An index outside the list gets the same frame.
  if (!has || (_totalHeroData[idx].isHelp && SelectHeroDatas::isNewHelps(_totalHeroData[idx].heroid) &&
               !_totalHeroData[idx].isInit)) {
    lineupStage::addEmptyFrame(*cell);
    return cell;
  }
  const LineupHero& entry = _totalHeroData[idx];
  const bool dead = SelectHeroDatas::checkHaveCampPvpDefDeadInfo(entry.heroid);
  auto portrait = lineupStage::addPortrait(*cell, entry, idx, dead, 0);
  const auto size = portrait->getContentSize();
  const engine::Vec2 middle{size.width / 2, size.height / 2};

  if (_battle_type == BattleType::CAMP_PVP && chencIsInDefenceListWhenCampPVP(entry.heroid)) {
    auto mask = engine::LayerColor::create({0, 0, 0, 100}, size.width, size.height);
    portrait->addChild(mask);
    auto text = vx::createLabel({.text = std::string(LANGUAGE_KEY_DEFENDING), .fontSize = 20});
    text->setPosition(middle);
    portrait->addChild(text);
    portrait->setClickable(false);
  }
  if (_bTheItemIsSelect(entry)) {
    const bool camp = _battle_type == BattleType::CAMP_DEFENCE;
    auto tick = centredSprite(camp ? kCampTick : kTick, middle);
    tick->setName("selected_tick");
    portrait->addChild(tick);
    // The camp defence list shows heroes of several teams at once, so a picked hero also carries
    // its team's number: one of team 2 gets teambg_2.png at the top left.
    if (const int n = CheckTargetTeamId(entry.heroid); camp && n > 0) {
      auto badge = vx::createSprite("res/imgSelHero/teambg_" + std::to_string(n) + ".png");
      badge->setAnchorPoint({0, 1});
      badge->setPosition(0, size.height);
      badge->setName("team_badge");
      portrait->addChild(badge);
    }
  }
  if (entry.isHelp) {
    auto badge = vx::createSprite(kAidBadge);
    badge->setAnchorPoint({1, 1});
    badge->setPosition(size.width - 10, size.height - 10);
    badge->setName("aid_badge");
    portrait->addChild(badge);
  }
  if (entry.isForcedCannot) {
    // The number of another team holding the hero comes first; with 0, escort defences and the
    // multicopy defence show the forbidden badge. For other types badgeFile stays empty and the
    // portrait is neither dimmed nor marked.
    const int other = SelectHeroDatas::getTargetOtherTeam(entry.heroid);
    std::string badgeFile;
    if (other > 0) {
      badgeFile = "res/daily_task/escort_task/team_" + std::to_string(other) + ".png";
    } else if (lineup::isEscortDefence(_battle_type) ||
               _battle_type == BattleType::MULTICOPY_DEFENCE) {
      badgeFile = kForbiddenBadge;
    }
    if (!badgeFile.empty()) {
      portrait->addChild(engine::LayerColor::create({0, 0, 0, 75}, size.width, size.height));
      auto badge = vx::createSprite(badgeFile);
      badge->setAnchorPoint({0, 1});
      badge->setPosition(0, size.height);
      badge->setName("forbidden_badge");
      portrait->addChild(badge);
    }
  }
  // The callback takes the index, not the entry reference, which a change of the vector could
  // leave dangling; onPortraitTap checks the index against the list as it is at the tap.
  portrait->setTouchEndedCallback([this, idx](engine::Touch&) { onPortraitTap(idx); });
  // Kept in the order portraits are built; addGuide picks its target from here by position.
  _canSelectedHeros.push_back(portrait);
  return cell;
}

void SelectHeroNewLayer::updateCell(long idx) {
  if (m_tableView) m_tableView->updateCellAtIndex(idx);
}

void SelectHeroNewLayer::reloadList() {
  // switchTeam first runs before addHeroHeads has made the table; this test lets that early call
  // pass.
  if (m_tableView) m_tableView->reloadDataAndScrollToCurrentCell();
}

// --- Taps ---

void SelectHeroNewLayer::onPortraitTap(long idx) {
  GuideMarg::getInstance().guideTouchEnd();
  musicManager().playEffect(vx::resource.music.effect_btn_common);
  if (idx < 0 || idx >= static_cast<long>(_totalHeroData.size())) return;
  const LineupHero& entry = _totalHeroData[idx];
  if (_battle_type == BattleType::CAMP_PVP && chencIsInDefenceListWhenCampPVP(entry.heroid)) {
    VXTOAST(LANGUAGE_TIPS_WORDS168);
    return;
  }
  if (lineup::isTeamType(_battle_type)) {
    // Membership of another team is tested before isForcedCannot, so such a hero gets the move
    // question, or the toast when the current team is full, and nothing below runs. A hero of the
    // current team goes on, as its tap means taking it out.
    const int n = CheckTargetTeamId(entry.heroid);
    if (n > 0 && n != _current_Team_num) {
      auto* team = currentTeam();
      if (team && team->heroes.size() >= static_cast<std::size_t>(kTeamSize)) {
        VXTOAST(LANGUAGE_TIPS_WORDS169);
      } else {
        ChangeDataLocation(n, idx);
      }
      return;
    }
    if (entry.isForcedCannot) {
      if (lineup::isEscortDefence(_battle_type)) {
        VXTOAST(SelectHeroDatas::getTargetOtherTeam(entry.heroid) > 0 ? LANGUAGE_TIPS_WORDS229
                                                                       : LANGUAGE_TIPS_WORDS228);
      } else {
        VXTOAST(LANGUAGE_TIPS_WORDS212);
      }
      return;
    }
    ItemClickCallback(idx, false);
    return;
  }
  // Outside the team types an aid cannot be taken out: it counts as selected, so ItemClickCallback
  // would treat the tap as a removal.
  if (entry.isHelp) {
    VXTOAST(LANGUAGE_TIPS_WORDS171);
    return;
  }
  ItemClickCallback(idx, false);
}

void SelectHeroNewLayer::ItemClickCallback(long idx, bool refreshAll) {
  const LineupHero entry = _totalHeroData[idx];
  // Read before anything changes: after AddOrRemoveData the same test gives the opposite answer
  // for an own hero, and the figure, the sign of the power and the voice below need the state
  // before the tap.
  const bool selected = _bTheItemIsSelect(entry);
  const int limit = heroLimit();
  if (!selected) {
    if (lineup::isTeamType(_battle_type)) {
      auto* team = currentTeam();
      // Two ceilings apply: kTeamSize for the current team and heroLimit() for the pick of all
      // teams together. A removal skips both, so a full team can still be reduced.
      if ((team && team->heroes.size() >= static_cast<std::size_t>(kTeamSize)) ||
          static_cast<int>(m_heroItem.size()) >= limit) {
        VXTOAST(LANGUAGE_TIPS_WORDS169);
        return;
      }
    } else {
      // With two aids heroLimit() is kTeamSize less 2; that many own heroes fit and the next one
      // brings the toast.
      if (static_cast<int>(m_heroItem.size()) >= limit) {
        VXTOAST(LANGUAGE_TIPS_WORDS174);
        return;
      }
      if (SelectHeroDatas::isHelpId(entry.heroid)) {
        VXTOAST(LANGUAGE_TIPS_WORDS211);
        return;
      }
    }
  }
  AddOrRemoveData(entry, selected);
  RefreshSpine({.heroid = entry.heroid, .remove = selected, .cellindex = idx});
  // Adjusted, not summed anew: 12000 with a hero of 1500 picked becomes 13500, and taking the hero
  // out leads back to 12000.
  setFightValue(_fightValue + (selected ? -entry.power : entry.power));
  playSoundEffect(entry.heroid, !selected);
  if (refreshAll) {
    reloadList();
  } else {
    updateCell(idx);
  }
  if (lineup::isTeamType(_battle_type)) refreshTeamMenberCount();
}

void SelectHeroNewLayer::removeFromTeam(LineupTeam& team, long long heroId) {
  auto it = std::find_if(team.heroes.begin(), team.heroes.end(),
                         [heroId](const LineupHero& h) { return h.heroid == heroId; });
  // Takes out the first match alone; an id the team does not hold leaves it as it was.
  if (it != team.heroes.end()) team.heroes.erase(it);
}

// Changes the records only, without limit test, toast or figure, so the caller must have checked
// that the hero fits. `selected` is the state before the call: false adds, true removes.
void SelectHeroNewLayer::AddOrRemoveData(const LineupHero& entry, bool selected) {
  const bool teams = lineup::isTeamType(_battle_type);
  if (!selected) {
    if (teams) {
      if (auto* team = currentTeam()) team->heroes.push_back(entry);
    }
    // An aid joins the team but not m_heroItem, so it is not counted against the limit a second
    // time.
    if (!entry.isHelp) m_heroItem.push_back(entry);
    return;
  }
  if (!entry.isHelp) {
    auto it = std::find_if(m_heroItem.begin(), m_heroItem.end(),
                           [&](const LineupHero& h) { return h.heroid == entry.heroid; });
    if (it != m_heroItem.end()) m_heroItem.erase(it);
  }
  if (teams) {
    if (auto* team = currentTeam()) removeFromTeam(*team, entry.heroid);
  }
}

void SelectHeroNewLayer::ChangeDataLocation(int fromTeam, long idx) {
  const long long heroId = _totalHeroData[idx].heroid;
  // Both lists are touched only in the confirm callback, so declining changes nothing. The
  // callback runs later, hence the hero id taken now and the second check of the team number.
  auto dialog = VXConfirmDialog::createWithParams(
      {.msg = std::string(LANGUAGE_TIPS_WORDS172), .rightCallback = [this, fromTeam, idx, heroId] {
         if (fromTeam < 1 || fromTeam > static_cast<int>(_PVP_Teams.size())) return;
         auto it = std::find_if(m_heroItem.begin(), m_heroItem.end(),
                                [heroId](const LineupHero& h) { return h.heroid == heroId; });
         // The hero must leave both lists before ItemClickCallback runs, or _bTheItemIsSelect
         // would still find it and the call would be a removal. Moved from team 2 while team 1 is
         // current, it leaves team 2 here and joins team 1 there.
         if (it != m_heroItem.end()) m_heroItem.erase(it);
         removeFromTeam(_PVP_Teams[fromTeam - 1], heroId);
         ItemClickCallback(idx, true);
       }});
  dialog->setName("move_dialog");
  addChild(dialog, 6);
}

// The silent form of onPortraitTap's tests, for the automatic start. A hero of another team counts
// as refused, though a tap would offer to move it, because that start asks no questions.
bool SelectHeroNewLayer::tapWouldRefuse(const LineupHero& entry) const {
  if (entry.isForcedCannot) return true;
  if (_battle_type == BattleType::CAMP_PVP && chencIsInDefenceListWhenCampPVP(entry.heroid))
    return true;
  const int n = CheckTargetTeamId(entry.heroid);
  return n > 0 && n != _current_Team_num;
}

void SelectHeroNewLayer::fillForAutoStart() {
  // Goes in list order: a team two short of kTeamSize gets the next two entries that are neither
  // picked nor refused, if kSelectedCap allows. AddOrRemoveData is called directly, so no figure,
  // voice or fight value follows.
  for (const auto& entry : std::vector<LineupHero>(_totalHeroData)) {
    auto* team = currentTeam();
    if ((team && team->heroes.size() >= static_cast<std::size_t>(kTeamSize)) ||
        m_heroItem.size() >= static_cast<std::size_t>(kSelectedCap))
      break;
    if (_bTheItemIsSelect(entry) || tapWouldRefuse(entry)) continue;
    AddOrRemoveData(entry, false);
  }
}

// --- Camp defence team buttons ---

void SelectHeroNewLayer::addTeamButtons() {
  for (int n = 1; n <= kCampTeams; ++n) {
    auto button = vx::createButton({.normalFile = kTeamButtonNormal,
                                    .selectedFile = kTeamButtonSelected,
                                    .endCallback = [this, n](engine::Touch&) { switchTeam(n); }});
    button->setAnchorPoint({0, 0.5f});
    button->setPosition(0, winSize.height - 50 - 65.f * (n - 1));
    button->setName("team_btn" + std::to_string(n));
    button->setTag(n);
    addChild(button, 3);
    _teamButtons.push_back(button);
  }
  // Waits until all buttons exist, as setSelectedOne ignores a number beyond _teamButtons. The
  // clamp below turns a target of 0 into 1 and one past kCampTeams into the last team.
  for (int n = 1; n <= kCampTeams; ++n) setSelectedOne(n, false);
  switchTeam(std::clamp(_target_teamIndex, 1, kCampTeams));
}

void SelectHeroNewLayer::switchTeam(int n) {
  if (n < 1 || n > static_cast<int>(_teamButtons.size()) || n == _last_team_btn) return;
  // _last_team_btn is 0 until the first switch, which has no button to unmark. A tap on the team
  // already shown has returned above.
  const bool opening = _last_team_btn == 0;
  if (!opening) setSelectedOne(_last_team_btn, false);
  setFightValue(0);
  // Must change before setSelectedOne(n, true), which redraws the member rows: their ticks depend
  // on _current_Team_num.
  _current_Team_num = n;
  RefreshEnemyTeamData(opening);
  setSelectedOne(n, true);
  _last_team_btn = n;
  reloadList();
}

void SelectHeroNewLayer::setSelectedOne(int n, bool selected) {
  if (n < 1 || n > static_cast<int>(_teamButtons.size())) return;
  auto& button = *_teamButtons[n - 1];
  button.setSelected(selected);
  // Old marks go by name before new ones are added, so repeated calls do not stack them.
  button.removeChildByName("select_tick");
  button.removeChildByName("team_number");
  const float midY = button.getContentSize().height / 2;
  if (selected) {
    auto tick = vx::createSprite(kTeamSelectTick);
    tick->setAnchorPoint({0, 0.5f});
    tick->setPosition(0, midY);
    button.addChild(tick, 2, "select_tick");
  }
  auto number = vx::createSprite(teamNumberImage(n, selected));
  number->setAnchorPoint({0.5f, 0.5f});
  number->setPosition(20, midY);
  button.addChild(number, 2, "team_number");
  refreshTeamMenberCount();
}

void SelectHeroNewLayer::refreshTeamMenberCount() {
  if (_battle_type != BattleType::CAMP_DEFENCE) return;
  for (std::size_t b = 0; b < _teamButtons.size(); ++b) {
    auto& button = *_teamButtons[b];
    button.removeChildByName("member_row");
    auto row = std::make_shared<engine::Node>();
    row->setName("member_row");
    const float midY = button.getContentSize().height / 2;
    // A button without a team record shows empty slots throughout.
    const LineupTeam* team = b < _PVP_Teams.size() ? &_PVP_Teams[b] : nullptr;
    for (int j = 0; j < kTeamSize; ++j) {
      // The first slot is 65 from the left and the rest follow 50 apart, so the third is at 165.
      const engine::Vec2 at{65.f + 50.f * j, midY};
      if (team && j < static_cast<int>(team->heroes.size())) {
        const auto& hero = team->heroes[j];
        auto slot = HeroNode::createWithParams(
            {.heroid = static_cast<int>(hero.heroid), .advance = hero.advance, .clickable = false});
        slot->setAnchorPoint({0.5f, 0.5f});
        slot->setScale(0.5f);
        slot->setPosition(at);
        slot->setName("member_" + std::to_string(hero.heroid));
        row->addChild(slot);
        // Ticks mark members of teams not being edited; the current team's heroes stand without
        // one.
        if (static_cast<int>(b) + 1 != _current_Team_num) {
          auto tick = centredSprite(kCampTick, at);
          tick->setName("member_tick");
          row->addChild(tick);
        }
      } else {
        auto empty = centredSprite(kEmptySlot, at);
        empty->setName("member_empty");
        row->addChild(empty);
      }
    }
    button.addChild(row, 1);
  }
}

// --- Voice lines ---

void SelectHeroNewLayer::playSoundEffect(long long heroId, bool play) {
  // _effSoundTb is also what selfDestroy hands to stopVoices, so voices must go through it to be
  // stopped when the screen leaves.
  lineupStage::playVoice(_effSoundTb, heroId, play);
}
