/*
 * Keeps one process-wide map from jump number to the function that opens its screen, and
 * replaceLayer runs that function. The gate check comes before the lookup, so a closed battle
 * shows its tip even when no screen is registered for it.
 */
#include "src/macro/ReplaceLayer.h"

#include <cstdio>
#include <map>
#include <utility>

#include "engine/platform/Json.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Toast.h"
#include "src/macro/UnlockCheck.h"

namespace {

std::map<int, JumpTargets::Target>& targets() {
  // Built on first use, so registrations made during static initialisation find a ready map.
  static std::map<int, JumpTargets::Target> t;
  return t;
}

// The time-limited battles: world boss, guild war, wild battlefield, camp battlefield.
constexpr std::pair<int, int> kGates[] = {{JumpId::WORLD_BOSS, 75},
                                          {JumpId::GUILD_WAR, 72},
                                          {JumpId::WILD_BATTLEFIELD, 77},
                                          {JumpId::CAMP_BATTLEFIELD, 47}};

}  // namespace

void JumpTargets::registerTarget(int jumpId, Target target) {
  targets()[jumpId] = std::move(target);
}

bool JumpTargets::has(int jumpId) {
  return targets().count(jumpId) > 0;
}

void JumpTargets::remove(int jumpId) {
  targets().erase(jumpId);
}

void JumpTargets::clear() {
  targets().clear();
}

int JumpTargets::gateOf(int jumpId) {
  for (auto [jump, function] : kGates) {
    if (jump == jumpId) return function;
  }
  return 0;
}

void replaceLayer(const ReplaceLayerParams& params) {
  if (int gate = JumpTargets::gateOf(params.id)) {
    auto available = isTheFunctionAvailable(gate);
    if (!available.isOpen) {
      // Closed with no row: there is no tip to read, so the jump ends without a toast.
      if (!available.row) return;
      std::string tip = engine::json::getString(*available.row, "tip");
      VXTOAST(tip.empty() ? std::string(LANGUAGE_CAMP_TIPSWORDS34) : tip);
      return;
    }
  }
  auto it = targets().find(params.id);
  // An id registered with an empty function counts as missing here, as calling it would throw.
  if (it == targets().end() || !it->second) {
    std::printf("replaceLayer: no screen for jump %d yet\n", params.id);
    VXTOAST(LANGUAGE_TIPS_WORDS11);
    return;
  }
  // A copy: the target may register jumps itself.
  auto target = it->second;
  target(params);
}
