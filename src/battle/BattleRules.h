// The battle scene's fixed rules as plain functions: where units stand and enter, how far a
// long-range unit reaches, the countdown's text, the action band, which of the units in reach a
// skill's target code picks and the draw order of a side.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace battleRules {

inline constexpr float kRowFront = 3, kRowMiddle = 5, kRowBack = 7;
inline constexpr float kActionBandMargin = 70;
inline constexpr float kScreenMargin = 20;
inline constexpr double kDecisionTick = 0.1;
// The battle's clock step: while a battle runs, the Director advances it in whole steps of this
// many seconds of battle time, whatever the frame rate and the speed, so that one seed gives one
// record. The walk and the decision tick count these battle frames.
inline constexpr double kBattleFrame = 1.0 / 60;
inline constexpr float kMoveSpeed = 4.0f;
inline constexpr float kLongRange = 250;
inline constexpr float kReachPerSlot = 60;

// y of stand row r: 180 + 15 r.
float rowY(float r);

// The k-th unit (from 1) of the player team: off screen at the left; odd k on the back row at
// z 0, even k on the front row at z 10.
struct Placement {
  engine::Vec2 pos;
  int z = 0;
};
Placement playerStart(float w, int k);
// The k-th unit of an enemy wave of `count` units: off screen at the right; beyond five units
// every unit moves a further 80 k right and units after the fifth stand on row 5 at z 5.
Placement enemyStart(float w, int k, int count);
// The world boss's stand.
Placement worldBossStand(float w, float h);
// Survivor j re-entering after a run-off, and survivor j's new stand after a bridge regroup.
Placement reentry(float w, int j);
Placement regroupStand(float w, int j);

// The normal attack's reach of a unit in slot k: wider by 60 (k - 1) for a stand range above 250.
double widenedReach(double reach, double standRange, int k);

// "m:ss" with the minutes without a leading zero (90 -> "1:30", 605 -> "10:05").
std::string countdownText(int seconds);

// A unit may attack or start a super only while 70 <= x <= w - 70.
bool inActionBand(float x, float w);
// 20 <= x <= w - 20.
bool onScreen(float x, float w);

// A unit in reach of a skill, as the target codes compare them.
struct InReach {
  int standId = 0;
  double distance = 0;
  double hpFraction = 0;
  double hp = 0;
  double magicAttack = 0;
  double physicalAttack = 0;
};

// Codes 3, 12 and 13 are chosen by the caller (on-screen units, the caster). For every other
// code: the positions in `inReach` the code picks; empty for codes that pick nothing or an empty
// list. Code 11 asks `draw(max)` for a position from 0 to max when more than one is in reach.
std::vector<std::size_t> pickInReach(int code, const std::vector<InReach>& inReach,
                                     const std::function<int(int)>& draw);
// True for the codes that take the whole on-screen list.
bool takesOnScreen(int code);

// What orders a side's draw: world boss first, higher ground line first, lower row number,
// lower stand slot. True when a is drawn before (behind) b.
struct DrawKey {
  bool worldBoss = false;
  float rootY = 0;
  int lineNum = 0;
  int standId = 0;
};
bool drawsBefore(const DrawKey& a, const DrawKey& b);

}  // namespace battleRules
