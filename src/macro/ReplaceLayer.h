// The jump service: replaceLayer opens the screen of a JumpId (from code, FunctionInfoList's
// goid and the task rows' gotype). Each screen registers its jump target here; a jump to the
// four time-limited battles first checks the battle's function. A number without a target opens
// nothing and says so in one developer line.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Node.h"

namespace JumpId {
inline constexpr int ADVENTURE_CHAPTERS = 1;
inline constexpr int CAMP_BATTLEFIELD = 27;
inline constexpr int WORLD_BOSS = 46;
inline constexpr int GOLD_JADE_TOPUP = 48;
inline constexpr int WILD_BATTLEFIELD = 51;
inline constexpr int GUILD_WAR = 52;
// The go-to destinations of the seven-day carnival's tasks.
inline constexpr int RECHARGE = 42;
inline constexpr int STONE_CUTTING = 60;
inline constexpr int RECRUITMENT = 61;
}  // namespace JumpId

struct ReplaceLayerParams {
  int id = 0;                      // the JumpId
  engine::Node* parent = nullptr;  // the node the screen opens over (the main city)
  engine::Node* fNode = nullptr;   // or the calling node
  std::optional<int> chapterId;    // a task row's goparam
  std::function<void()> callback;  // run when the player comes back from the screen
};

class JumpTargets {
 public:
  using Target = std::function<void(const ReplaceLayerParams&)>;
  // The screen behind a JumpId; a later registration of the id replaces the earlier one.
  static void registerTarget(int jumpId, Target target);
  static bool has(int jumpId);
  // Forgets the target of a JumpId (tests of a jump without a screen).
  static void remove(int jumpId);
  // Forgets every target: the jumps as a process finds them before its registration list has
  // run (the tests' reset between tests).
  static void clear();
  // The FunctionId a jump is gated by; 0 for none.
  static int gateOf(int jumpId);
};

// Opens the screen of params.id. A gated jump whose function is closed toasts the function's
// tip (LANGUAGE_CAMP_TIPSWORDS34 when it has none) and opens nothing.
void replaceLayer(const ReplaceLayerParams& params);
