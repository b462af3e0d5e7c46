// War-spirit rules over GodBeastUpgrade (row = template id): the order in which the main city
// offers owned war spirits, and the art of the hero screen's war-spirit button.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/JsonFwd.h"

namespace warSpirits {

// Owned war-spirit records (each with `templateId` and `godid`) ordered for the main city: by
// their template rows' `rank`, highest first, then by `_type`, lowest first; records that tie
// keep their order.
engine::json::Value orderForMainCity(const engine::json::Value& owned,
                                     const engine::json::Value& upgradeRows);
// The `godid` the main city's war-spirit button opens; nothing when no war spirit is owned.
std::optional<std::int64_t> firstForMainCity(const engine::json::Value& owned,
                                             const engine::json::Value& upgradeRows);

// The art name of the war-spirit button of a hero: "Shenqi_k" for a bound war spirit with a
// template id of 1 or more, k = its row's `_type` - row 1's `_type` + 1, at least 1 (a missing
// `_type` counts as 30); "Shenqi" without one.
std::string buttonArtName(std::optional<std::int64_t> boundTemplateId,
                          const engine::json::Value& upgradeRows);
// The button's image: "res/plugin/hero/hero" + art + "_normal.png" or "_selected.png".
std::string buttonImage(const std::string& artName, bool selected);

}  // namespace warSpirits
