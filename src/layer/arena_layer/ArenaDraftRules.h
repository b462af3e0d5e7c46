// The rules of the wild battlefield's hero draft, apart from its screen: the matched rival's
// record and the rival's pick list as typed records, who picks first, how many heroes each turn
// asks for, where picks land on the two slot bars, and the picks of one running turn kept in slot
// order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"

namespace arenaDraft {

using Value = engine::json::Value;

// Heroes each side drafts.
inline constexpr int kTeamSize = 5;

// The rival found by the matching (socket message 5030). A missing or broken record reads as
// an empty one: no rival id, camp 0 and a `first` that names neither side.
struct RivalData {
  std::int64_t charId = 0;
  std::string name;
  int level = 0;
  int templateId = 1;
  int campId = 0;
  int first = -1;  // 1: the player picks first; 0: the rival does; anything else: neither

  static RivalData parse(const Value& record);
  Value toJson() const;
  bool operator==(const RivalData&) const = default;
};

// One hero of the rival's pick list (socket message 5031).
struct RivalPick {
  std::int64_t heroID = 0;
  int level = 0;
  int star = 0;
  int advance = 1;

  // Nothing without a hero id.
  static std::optional<RivalPick> parse(const Value& record);
  Value toJson() const;
  bool operator==(const RivalPick&) const = default;
};

// A pick list as the rival's client sends it: entries in pick order, a hero that appears again
// counts once, at most kTeamSize entries.
std::vector<RivalPick> rivalPickList(const Value& list);

enum class Side { Player, Rival };

// The side of the first turn: the player only when `first` is 1.
Side firstSide(int first);

// Heroes the side's next turn asks for when it holds `have` picks: 2, except on its first turn
// (no picks yet), 1 for the side that picks first and 3 for the other. A `first` naming neither
// side asks for 2 on both first turns. Never more than the side still lacks.
int turnQuota(Side side, int have, int first);

// The slot (1 to 5, counted from the left of its bar) of the rival's pick `pick` (from 1):
// the rival's bar fills from the right.
int rivalSlot(int pick);

// The group tag image of a slot (1 to 5): on the player's bar slot 1 has the first image, slots
// 2 and 3 the second, 4 and 5 the third; the rival's bar is the mirror.
std::string playerSlotTag(int slot);
std::string rivalSlotTag(int slot);

// The picks of one running turn: one place per hero the turn asks for, in slot order.
class TurnPicks {
 public:
  TurnPicks() = default;
  explicit TurnPicks(int quota) : _places(static_cast<std::size_t>(quota > 0 ? quota : 0)) {}

  int quota() const { return static_cast<int>(_places.size()); }
  int count() const;
  bool full() const { return count() >= quota(); }
  bool contains(std::int64_t heroId) const;
  // Puts the hero into the first free place; its place (from 0), or nothing when the turn is
  // full or already holds the hero.
  std::optional<int> add(std::int64_t heroId);
  // Frees the hero's place; its place, or nothing when the turn does not hold it.
  std::optional<int> remove(std::int64_t heroId);
  // The picks in slot order.
  std::vector<std::int64_t> ids() const;

 private:
  std::vector<std::optional<std::int64_t>> _places;
};

// The automatic pick: fills the free places from `byPower` (strongest first) with heroes the
// turn does not hold yet. Returns the heroes added, in the order they were picked.
std::vector<std::int64_t> autoPick(TurnPicks& turn, const std::vector<std::int64_t>& byPower);

}  // namespace arenaDraft
