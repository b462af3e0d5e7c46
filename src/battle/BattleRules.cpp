/*
 * Turns slot numbers, target codes and measurements into positions, picks and an order. Nothing is
 * kept between calls, so the same arguments give the same answer, apart from what the draw
 * callback returns. Placement goes by parity: odd slots take one stand row and even slots the
 * other, z goes with the row, and x steps by a share of the screen width. Picks come back as
 * positions in the caller's list, not as stand slots.
 */
#include "src/battle/BattleRules.h"

#include <algorithm>
#include <numeric>

namespace battleRules {

float rowY(float r) { return 180 + 15 * r; }

// With w 1000, slot 1 starts at x -170 (-50 - 70 - 50) and y 285, slot 2 at x -240 and y 225.
Placement playerStart(float w, int k) {
  const bool even = k % 2 == 0;
  return {{-0.05f * w - 0.07f * w * k - 50, rowY(even ? kRowFront : kRowBack)}, even ? 10 : 0};
}

Placement enemyStart(float w, int k, int count) {
  const bool even = k % 2 == 0;
  Placement p{{1.05f * w + 0.07f * w * k + 80, rowY(even ? kRowFront : kRowBack)}, even ? 10 : 0};
  if (count > 5) {
    // The shift must come before the next line, which keeps this x. With w 1000 and six units,
    // slot 6 stands at 1050 + 420 + 80 + 480 = 2030.
    p.pos.x += 80.0f * k;
    if (k > 5) p = {{p.pos.x, rowY(kRowMiddle)}, 5};
  }
  return p;
}

Placement worldBossStand(float w, float h) { return {{w - 160, h / 2 - 100}, 0}; }

Placement reentry(float w, int j) {
  const bool odd = j % 2 == 1;
  return {{-0.05f * w - 0.07f * w * j - 50, rowY(odd ? kRowBack : kRowFront)}, odd ? 0 : 10};
}

Placement regroupStand(float w, int j) {
  const bool odd = j % 2 == 1;
  return {{0.45f * w - 0.07f * w * j, rowY(odd ? kRowBack : kRowFront)}, odd ? 0 : 10};
}

double widenedReach(double reach, double standRange, int k) {
  // Slot 1 gains nothing and slot 3 gains 120; a stand range of exactly 250 is not widened.
  return standRange > kLongRange ? reach + kReachPerSlot * (k - 1) : reach;
}

std::string countdownText(int seconds) {
  seconds = std::max(seconds, 0);
  const int s = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

bool inActionBand(float x, float w) { return x >= kActionBandMargin && x <= w - kActionBandMargin; }

bool onScreen(float x, float w) { return x >= kScreenMargin && x <= w - kScreenMargin; }

bool takesOnScreen(int code) { return code == 3 || code == 13; }

namespace {

// The position whose key is smallest (or largest); the first of equal keys.
template <typename Key>
std::vector<std::size_t> extreme(const std::vector<InReach>& list, Key key, bool largest) {
  // Needs a non-empty list, which pickInReach makes sure of before it calls this.
  std::size_t best = 0;
  for (std::size_t i = 1; i < list.size(); ++i) {
    const double k = key(list[i]), b = key(list[best]);
    if (largest ? k > b : k < b) best = i;
  }
  return {best};
}

}  // namespace

std::vector<std::size_t> pickInReach(int code, const std::vector<InReach>& inReach,
                                     const std::function<int(int)>& draw) {
  if (inReach.empty()) return {};
  switch (code) {
    case 1:
      return extreme(inReach, [](const InReach& u) { return u.distance; }, false);
    case 2:
      return extreme(inReach, [](const InReach& u) { return u.distance; }, true);
    case 4:
      return extreme(inReach, [](const InReach& u) { return u.hpFraction; }, false);
    case 5:
      return extreme(inReach, [](const InReach& u) { return u.hpFraction; }, true);
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: {
      // Codes 6 to 10 want slots 1 to 5. Code 8 tries slots 3, 4, 5, then 1, 2. Slots beyond 5 are
      // not tried, so the pick can be empty although units are in reach.
      const int wanted = code - 5;
      auto inSlot = [&](int slot) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < inReach.size(); ++i)
          if (inReach[i].standId == slot) return i;
        return std::nullopt;
      };
      for (int slot = wanted; slot <= 5; ++slot)
        if (auto i = inSlot(slot)) return {*i};
      for (int slot = 1; slot < wanted; ++slot)
        if (auto i = inSlot(slot)) return {*i};
      return {};
    }
    case 11: {
      // A lone unit is picked without a draw, so the random sequence does not advance.
      if (inReach.size() == 1) return {0};
      const int max = static_cast<int>(inReach.size()) - 1;
      const int r = draw ? std::clamp(draw(max), 0, max) : 0;
      return {static_cast<std::size_t>(r)};
    }
    case 15:
      return extreme(inReach, [](const InReach& u) { return u.hp; }, false);
    case 16:
      return extreme(inReach, [](const InReach& u) { return u.magicAttack; }, true);
    case 17:
      return extreme(inReach, [](const InReach& u) { return u.physicalAttack; }, true);
    default:
      return {};
  }
}

bool drawsBefore(const DrawKey& a, const DrawKey& b) {
  // A later field decides only when the earlier ones are equal. Equal keys answer false both ways,
  // as a sort needs.
  if (a.worldBoss != b.worldBoss) return a.worldBoss;
  if (a.rootY != b.rootY) return a.rootY > b.rootY;
  if (a.lineNum != b.lineNum) return a.lineNum < b.lineNum;
  return a.standId < b.standId;
}

}  // namespace battleRules
