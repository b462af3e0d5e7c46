// GuideIconRef: the `icon` cell of a tutorial step: 0 for none, or "M,N" naming entry N of the
// `firstiawardid` cell of StageInfoList row M (by position), read as type#id#count triples.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/platform/JsonFwd.h"

namespace GuideIconRef {

struct Icon {
  int rewardType = 0;
  std::int64_t itemId = 0;
  std::int64_t count = 0;
};

// The reward the cell names, looked up in the table store; nothing when any part is missing.
std::optional<Icon> resolve(const engine::json::Value& iconCell);
// The same over a given StageInfoList row list (positions from 1).
std::optional<Icon> resolve(const engine::json::Value& iconCell, const engine::json::Value& stageRows);

}  // namespace GuideIconRef
