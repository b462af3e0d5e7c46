// The complete JSON value type, for headers that hold values or build them inline; the readers
// with defaults are declared in engine/platform/Json.h.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/platform/JsonFwd.h"
