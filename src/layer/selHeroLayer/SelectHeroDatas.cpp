/*
 * Fills the hero list, the teams and the selection of a `SelectHeroNewLayer` and answers later
 * questions about them. `init` stores the screen in `g_screen` first, since helpers such as
 * `aidList` read it there, then builds either a stage line-up or teams, and marks barred heroes
 * last. Queries that need the screen fall back to an empty, zero or default answer while none is
 * set. `ownedHeroes` and `storedStageIds` work without a screen, which lets `SelectHeroCopyLayer`
 * use them.
 */
#include "src/layer/selHeroLayer/SelectHeroDatas.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBUserTeamData.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// A plain pointer that owns nothing: it is set by `init` and cleared by `forget` or `reset`, so
// the screen has to outlive that span. A second `init` replaces it.
SelectHeroNewLayer* g_screen = nullptr;

// The owned heroes, strongest first (equal power by the lower id).
std::vector<LineupHero> ownedHeroes() {
  std::vector<LineupHero> list;
  Value all = DBTableHero::getData(gameUser().getUserId());
  if (!all.is_array()) return list;
  for (const auto& record : all) {
    auto id = lineupHeroId(json::member(record, "heroid"));
    if (!id) continue;
    // The record supplies only the id; a hero for which `owned` returns nothing is left out.
    if (auto hero = LineupHero::owned(*id)) list.push_back(*hero);
  }
  std::stable_sort(list.begin(), list.end(), [](const LineupHero& a, const LineupHero& b) {
    return a.power != b.power ? a.power > b.power : a.heroid < b.heroid;
  });
  return list;
}

// The hero ids of a team handed in: a list of ids, or of records with `heroid` / `petId`.
std::vector<long long> idsOf(const Value& team) {
  std::vector<long long> ids;
  if (!team.is_array()) return ids;
  for (const auto& h : team) {
    // A plain id is tried first, then `heroid`, then `petId`, so 12, {heroid 7} and {petId 9} give
    // 12, 7, 9. Repeats are kept here and dropped by `teamOf`.
    auto id = lineupHeroId(h);
    if (!id && h.is_object()) {
      id = lineupHeroId(json::member(h, "heroid"));
      if (!id) id = lineupHeroId(json::member(h, "petId"));
    }
    if (id) ids.push_back(*id);
  }
  return ids;
}

// A team of the owned heroes among the ids, in their order, at most five.
LineupTeam teamOf(const std::vector<long long>& ids) {
  LineupTeam team;
  for (long long id : ids) {
    // The limit counts accepted heroes, not ids: 4, 4, 99, 6 with 99 not owned gives a team of 4
    // and 6.
    if (team.heroes.size() >= static_cast<std::size_t>(SelectHeroNewLayer::kTeamSize)) break;
    if (team.holds(id)) continue;
    if (auto hero = LineupHero::owned(id)) team.heroes.push_back(*hero);
  }
  return team;
}

// The hero ids of a stored line-up record (heroid1..heroid5, 0 for an empty place).
std::vector<long long> storedIds(const Value& record) {
  std::vector<long long> ids;
  for (int i = 1; i <= SelectHeroNewLayer::kTeamSize; ++i) {
    // Empty places close up while the order stays: 12, 0, 7, 0, 0 gives 12, 7.
    auto id = lineupHeroId(json::member(record, "heroid" + std::to_string(i)));
    if (id && *id > 0) ids.push_back(*id);
  }
  return ids;
}

const Value& aidList() {
  // The function returns a reference, so the empty list has to outlive the call; a static one
  // does.
  static const Value none = Value::array();
  return g_screen && g_screen->_helps.is_array() ? g_screen->_helps : none;
}

void initStage(SelectHeroNewLayer& s, std::vector<LineupHero> owned) {
  std::vector<LineupHero> list;
  for (const auto& aid : aidList()) {
    auto hero = LineupHero::fromJson(aid);
    if (!hero) continue;
    hero->isHelp = true;
    list.push_back(*hero);
    // Aid heroes are cached with their record, the presets below with null. Aids join neither the
    // selection nor the power total here.
    s._heroIdCacheTb.push_back({hero->heroid, aid});
  }
  const int limit = s.heroLimit();
  for (long long id : storedIds(DBUserTeamData::getPVETeamData())) {
    if (static_cast<int>(s.m_heroItem.size()) >= limit) break;
    // A stored id that an aid also carries is not preselected, as the selection tells heroes apart
    // by id alone.
    if (SelectHeroDatas::isHelpId(id)) continue;
    auto it = std::find_if(owned.begin(), owned.end(),
                           [id](const LineupHero& h) { return h.heroid == id; });
    if (it == owned.end()) continue;
    if (std::any_of(s.m_heroItem.begin(), s.m_heroItem.end(),
                    [id](const LineupHero& h) { return h.heroid == id; }))
      continue;
    s.m_heroItem.push_back(*it);
    s._heroIdCacheTb.push_back({id, nullptr});
    s._total_power += it->power;
  }
  list.insert(list.end(), owned.begin(), owned.end());
  s._totalHeroData = std::move(list);
}

void initTeams(SelectHeroNewLayer& s) {
  const BattleType t = s._battle_type;
  s._current_Team_num = 1;
  if (t == BattleType::CAMP_DEFENCE) {
    for (int n = 0; n < SelectHeroNewLayer::kCampTeams; ++n) {
      const Value& entry =
          s._user_data.is_array() && n < static_cast<int>(s._user_data.size()) ? s._user_data[n]
                                                                              : Value();
      s._PVP_Teams.push_back(teamOf(idsOf(json::member(entry, "team"))));
    }
    s._current_Team_num = std::clamp(s._target_teamIndex, 1, SelectHeroNewLayer::kCampTeams);
  } else if (t == BattleType::PVP_DEFENCE || t == BattleType::PVP_LADDER_DEFENCE) {
    // Two saved teams and a target of 4 give four teams, the last two empty, so the target number
    // has a team behind it.
    const int count = std::max<int>(s._user_data.is_array() ? s._user_data.size() : 0,
                                    std::max(s._target_teamIndex, 1));
    for (int n = 0; n < count; ++n) {
      const Value& entry =
          n < static_cast<int>(s._user_data.size()) ? s._user_data[n] : Value();
      s._PVP_Teams.push_back(teamOf(idsOf(json::member(entry, "team"))));
    }
    s._current_Team_num = std::max(s._target_teamIndex, 1);
  } else if (lineup::isEscortDefence(t)) {
    // `_dartType` counts from 1, hence the range test and the minus one; a number outside the
    // table gives an empty team.
    const Value& own = s._teamTable.is_array() && s._dartType >= 1 &&
                               s._dartType <= static_cast<int>(s._teamTable.size())
                           ? s._teamTable[s._dartType - 1]
                           : Value();
    s._PVP_Teams.push_back(teamOf(idsOf(own)));
  } else if (t == BattleType::GUILDWAR_TEAM) {
    s._PVP_Teams.push_back(teamOf(idsOf(s.perGuildData)));
  } else if (t == BattleType::MULTICOPY_DEFENCE) {
    std::vector<long long> ids;
    if (s._multiId > 0) ids.push_back(s._multiId);
    s._PVP_Teams.push_back(teamOf(ids));
    s._hero_num_limit = 1;
  } else {
    // The attack types start from the stored attack line-up.
    Value stored = DBUserTeamData::getPVPTeamData();
    s._PVP_Teams.push_back(teamOf(stored.empty() ? std::vector<long long>{}
                                                 : storedIds(stored[0])));
  }
  // The selection: every camp team, else the team being edited.
  for (int n = 0; n < static_cast<int>(s._PVP_Teams.size()); ++n) {
    // Camp teams are all merged into one selection, where a hero found in two teams appears once.
    // For the other types only the team with the current number, counted from 1, is taken.
    if (t != BattleType::CAMP_DEFENCE && n + 1 != s._current_Team_num) continue;
    for (const auto& h : s._PVP_Teams[n].heroes) {
      if (std::none_of(s.m_heroItem.begin(), s.m_heroItem.end(),
                       [&h](const LineupHero& m) { return m.heroid == h.heroid; }))
        s.m_heroItem.push_back(h);
    }
  }
}

// The flags go on the entries of `_totalHeroData` only. The selection and the teams hold copies
// made earlier, so a hero already placed there does not receive the mark.
void markForbidden(SelectHeroNewLayer& s) {
  const BattleType t = s._battle_type;
  for (auto& h : s._totalHeroData) {
    if (lineup::takesDefenceLimits(t) && h.star < s._selfHeroLimitStar) h.isForcedCannot = true;
    if (lineup::isEscortDefence(t) && SelectHeroDatas::getTargetOtherTeam(h.heroid) > 0)
      h.isForcedCannot = true;
    if (t == BattleType::MULTICOPY_DEFENCE && h.advance < s._multiQuiltyNum)
      h.isForcedCannot = true;
  }
}

}  // namespace

void SelectHeroDatas::init(SelectHeroNewLayer& screen) {
  g_screen = &screen;
  screen._getPreviewItemPos = kStandPoints;
  auto owned = ownedHeroes();
  if (lineup::isStageType(screen._battle_type) || !lineup::isTeamType(screen._battle_type)) {
    initStage(screen, std::move(owned));
  } else {
    screen._totalHeroData = std::move(owned);
    initTeams(screen);
  }
  markForbidden(screen);
}

void SelectHeroDatas::reset() { g_screen = nullptr; }

// The leading `::` picks the file's own function; without it the name would resolve to this
// member, which would call itself without end.
std::vector<LineupHero> SelectHeroDatas::ownedHeroes() { return ::ownedHeroes(); }

std::vector<long long> SelectHeroDatas::storedStageIds() {
  return storedIds(DBUserTeamData::getPVETeamData());
}

void SelectHeroDatas::forget(const SelectHeroNewLayer* screen) {
  // The comparison lets a closing screen clear only its own registration, not that of a screen
  // opened since.
  if (g_screen == screen) g_screen = nullptr;
}

std::string SelectHeroDatas::getBackFileStr() {
  return g_screen && g_screen->_battle_type == BattleType::PVP_CUTGOODS ? kSeaBackground
                                                                        : kLandBackground;
}

std::string SelectHeroDatas::getAniId(long long heroId) {
  char stem[32];
  // Pads to three digits: 7 becomes 007, while 1234 stays 1234. The buffer has room for the
  // longest `long long`.
  std::snprintf(stem, sizeof stem, "%03lld", heroId);
  return stem;
}

bool SelectHeroDatas::haveCanOnTeam() {
  if (!g_screen) return false;
  auto& s = *g_screen;
  // The figures, the selection and the current team are each held to a limit; after that at least
  // one listed hero must still be free to join.
  if (s._Spine_List.size() >= static_cast<std::size_t>(SelectHeroNewLayer::kTeamSize)) return false;
  if (static_cast<int>(s.m_heroItem.size()) >= s.heroLimit()) return false;
  if (auto* team = s.currentTeam();
      team && team->heroes.size() >= static_cast<std::size_t>(SelectHeroNewLayer::kTeamSize))
    return false;
  return std::any_of(s._totalHeroData.begin(), s._totalHeroData.end(), [&](const LineupHero& h) {
    return !s._bTheItemIsSelect(h) && !h.isForcedCannot && !isHelpId(h.heroid) &&
           !s.chencIsInDefenceListWhenCampPVP(h.heroid) && s.CheckTargetTeamId(h.heroid) == 0;
  });
}

bool SelectHeroDatas::isNewHelps(long long heroId) {
  for (const auto& aid : aidList()) {
    // The first aid with this id decides. An aid whose id cannot be read is an empty optional and
    // equals no number.
    if (lineupHeroId(json::member(aid, "heroid")) == heroId) return json::getBool(aid, "isNewHelp");
  }
  return false;
}

bool SelectHeroDatas::isHelpId(long long heroId) {
  return std::any_of(aidList().begin(), aidList().end(), [heroId](const Value& aid) {
    return lineupHeroId(json::member(aid, "heroid")) == heroId;
  });
}

bool SelectHeroDatas::checkHaveCampPvpDefDeadInfo(long long) { return false; }

int SelectHeroDatas::getTargetOtherTeam(long long heroId) {
  if (!g_screen || !lineup::isEscortDefence(g_screen->_battle_type)) return 0;
  const Value& teams = g_screen->_teamTable;
  if (!teams.is_array()) return 0;
  for (int n = 1; n <= static_cast<int>(teams.size()); ++n) {
    // The team being edited is skipped, so its own heroes do not count as taken. With `_dartType`
    // 2 and the hero in team 3 the result is 3; 0 means no other team holds it.
    if (n == g_screen->_dartType) continue;
    auto ids = idsOf(teams[n - 1]);
    if (std::find(ids.begin(), ids.end(), heroId) != ids.end()) return n;
  }
  return 0;
}
