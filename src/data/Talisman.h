// The adventure talismans (AdventureLingFu): the bonus a talisman gives at a level and the
// attribute it raises.
#pragma once

#include <string>

#include "engine/platform/JsonFwd.h"

namespace talisman {

// basenum + addnum x (level - 1); 0 below level 1, and a level above `limitlv` counts as
// `limitlv`.
double valueAtLevel(const engine::json::Value& row, int level);

// The attribute column the talisman raises (the one marked 1: "hp", "physicalattack%" ...);
// empty when none is marked.
std::string raisedAttribute(const engine::json::Value& row);

}  // namespace talisman
