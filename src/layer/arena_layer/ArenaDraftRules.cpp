/*
 * Keeps the draft's rules as plain functions and small records, with no screen or network in them.
 * Loose JSON is read into typed records with defaults for missing fields, and turn sizes and slot
 * numbers are worked out from the picks held so far. A running turn is a fixed row of places that
 * are filled from the lowest free one and emptied without shifting the others.
 */
#include "src/layer/arena_layer/ArenaDraftRules.h"

#include <algorithm>

#include "engine/platform/Json.h"
#include "src/layer/selHeroLayer/LineupRecords.h"

namespace arenaDraft {

namespace json = engine::json;

RivalData RivalData::parse(const Value& record) {
  RivalData r;
  if (!record.is_object()) return r;
  r.charId = json::getInt(record, "charId");
  r.name = json::getString(record, "name");
  r.level = json::getInteger<int>(record, "level");
  r.templateId = json::getInteger<int>(record, "templateId", 1);
  r.campId = json::getInteger<int>(record, "campId");
  r.first = json::getInteger<int>(record, "first", -1);
  return r;
}

Value RivalData::toJson() const {
  return Value{{"charId", charId},         {"name", name},     {"level", level},
               {"templateId", templateId}, {"campId", campId}, {"first", first}};
}

std::optional<RivalPick> RivalPick::parse(const Value& record) {
  auto id = lineupHeroId(json::member(record, "heroID"));
  // An id that cannot be read and one of 0 or below are both refused, so a parsed pick has a
  // positive hero id.
  if (!id || *id <= 0) return std::nullopt;
  return RivalPick{.heroID = *id,
                   .level = json::getInteger<int>(record, "level"),
                   .star = json::getInteger<int>(record, "star"),
                   .advance = json::getInteger<int>(record, "advance", 1)};
}

Value RivalPick::toJson() const {
  return Value{{"heroID", heroID}, {"level", level}, {"star", star}, {"advance", advance}};
}

std::vector<RivalPick> rivalPickList(const Value& list) {
  std::vector<RivalPick> out;
  if (!list.is_array()) return out;
  for (const auto& entry : list) {
    // The limit counts accepted entries only: a list of 7 with two repeats still gives 5 picks.
    if (out.size() >= static_cast<std::size_t>(kTeamSize)) break;
    auto pick = RivalPick::parse(entry);
    if (!pick) continue;
    bool seen = std::any_of(out.begin(), out.end(),
                            [&](const RivalPick& p) { return p.heroID == pick->heroID; });
    if (!seen) out.push_back(*pick);
  }
  return out;
}

Side firstSide(int first) {
  return first == 1 ? Side::Player : Side::Rival;
}

int turnQuota(Side side, int have, int first) {
  int quota = 2;
  // With `first` 1 the turns run player 1, rival 3, player 2, rival 2, player 2, which makes 5
  // each.
  if (have == 0 && (first == 0 || first == 1)) quota = firstSide(first) == side ? 1 : 3;
  // With 4 picks held the quota of 2 shrinks to 1; with 5 or more it is 0.
  return std::clamp(kTeamSize - have, 0, quota);
}

int rivalSlot(int pick) {
  // Pick 1 lands in slot 5 and pick 5 in slot 1.
  return kTeamSize + 1 - pick;
}

std::string playerSlotTag(int slot) {
  int group = slot <= 1 ? 1 : slot <= 3 ? 2 : 3;
  return "res/imgSelHero/teambg_" + std::to_string(group) + ".png";
}

std::string rivalSlotTag(int slot) {
  return playerSlotTag(kTeamSize + 1 - slot);
}

int TurnPicks::count() const {
  return static_cast<int>(
      std::count_if(_places.begin(), _places.end(), [](const auto& p) { return p.has_value(); }));
}

bool TurnPicks::contains(std::int64_t heroId) const {
  return std::find(_places.begin(), _places.end(), heroId) != _places.end();
}

std::optional<int> TurnPicks::add(std::int64_t heroId) {
  if (contains(heroId)) return std::nullopt;
  // An empty optional is a free place. If places 0 and 1 are taken and 0 is freed, the next hero
  // goes to 0.
  auto free = std::find(_places.begin(), _places.end(), std::nullopt);
  if (free == _places.end()) return std::nullopt;
  *free = heroId;
  return static_cast<int>(free - _places.begin());
}

std::optional<int> TurnPicks::remove(std::int64_t heroId) {
  auto it = std::find(_places.begin(), _places.end(), heroId);
  if (it == _places.end()) return std::nullopt;
  // Emptied, not erased: the other heroes keep their places, and quota(), the number of places,
  // stays the same.
  it->reset();
  return static_cast<int>(it - _places.begin());
}

std::vector<std::int64_t> TurnPicks::ids() const {
  std::vector<std::int64_t> out;
  for (const auto& p : _places) {
    if (p) out.push_back(*p);
  }
  return out;
}

std::vector<std::int64_t> autoPick(TurnPicks& turn, const std::vector<std::int64_t>& byPower) {
  std::vector<std::int64_t> added;
  for (auto id : byPower) {
    if (turn.full()) break;
    // A hero already held is refused by add(), so the next strongest is tried.
    if (turn.add(id)) added.push_back(id);
  }
  return added;
}

}  // namespace arenaDraft
