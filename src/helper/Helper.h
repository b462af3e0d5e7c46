// The helper namespace (memory release) and the utility globals for numbers and times shown on
// screens and used by the hero scripts: shortened huge numbers, countdown texts and projectile
// flight times.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/JsonFwd.h"

namespace helper {
// Releases the cached images nothing uses any more; with `all` (the battle's start and end)
// unused sprite frames go first, so that the images only they held go too.
void collectMemory(bool all = false);
}  // namespace helper

// The text shown for a number (or numeric text): the number itself up to `limit`, above it
// the number of ten-thousands ("万") or hundred-millions ("亿"), cut, not rounded. A value
// that is no number (an absent figure of a reply) shows as "0".
std::string getHugeNumberWithLongNumber(const engine::json::Value& number, double limit);

struct CdStringOptions {
  std::string h = ":";  // the separator between hours, minutes and seconds
};

// A countdown text "hh:mm:ss" (hours grow beyond two digits when needed); a negative or
// fractional time counts in whole seconds, never below 0.
std::string getCdStringWithNumber(double seconds, const CdStringOptions& options = {});

// The flight time in seconds over a distance at a speed in points per second. The distance
// counts without its sign (some callers pass a signed difference); no speed gives 0.
double getDynamicTime(double distance, double speed);

// The voice clip of a hero for an animation ("idle", "atk", "atk0".."atk3", "win"):
// res/sound/dub/<hero id in three digits>_<animation>.mp3.
std::string getHeroDubEffectNamePath(int heroId, std::string_view action);
