// The JSON value type by name only, for headers that hand values around without looking inside
// them; a unit that reads or builds a value includes engine/platform/Json.h.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine::json {

using Value = nlohmann::ordered_json;

}  // namespace engine::json
