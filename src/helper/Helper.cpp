/*
 * Stateless helpers that turn numbers, times and hero ids into texts, plus the release of cached
 * images; bad input mostly falls back to a zero value instead of failing.
 */
#include "src/helper/Helper.h"

#include <cmath>

#include "engine/platform/Json.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"

void helper::collectMemory(bool all) {
  if (all) engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
  engine::TextureCache::getInstance().removeUnusedTextures();
}

std::string getHugeNumberWithLongNumber(const engine::json::Value& number, double limit) {
  auto n = engine::json::toNumber(number);
  if (!n) return "0";
  if (*n <= limit) return engine::json::numberText(*n);
  // The larger unit is tested first. With a limit of 10000, 123456789 gives "1亿" and 56789 gives
  // "5万".
  if (*n >= 1e8) return engine::json::numberText(std::floor(*n / 1e8)) + "亿";
  return engine::json::numberText(std::floor(*n / 1e4)) + "万";
}

std::string getCdStringWithNumber(double seconds, const CdStringOptions& options) {
  // Beyond some thousands of years a countdown makes no sense; the cap keeps the cast defined.
  long long total =
      std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::fmin(seconds, 1e15)) : 0;
  auto twoDigits = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  // 3725.9 seconds is cut to 3725 and shows as "01:02:05"; 360000 shows as "100:00:00".
  return twoDigits(total / 3600) + options.h + twoDigits(total / 60 % 60) + options.h +
         twoDigits(total % 60);
}

double getDynamicTime(double distance, double speed) {
  // Written as a negation so that a NaN speed also returns 0.
  if (!(speed > 0)) return 0;
  return std::fabs(distance) / speed;
}

std::string getHeroDubEffectNamePath(int heroId, std::string_view action) {
  std::string id = std::to_string(heroId < 0 ? 0 : heroId);
  // 7 becomes "007", 1234 stays whole, and a negative id has already become "0", hence "000".
  if (id.size() < 3) id.insert(0, 3 - id.size(), '0');
  return "res/sound/dub/" + id + "_" + std::string(action) + ".mp3";
}
