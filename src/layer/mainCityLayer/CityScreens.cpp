/*
 * Looks the path up in the screen registry first and builds the screen only when it is there.
 */
#include "src/layer/mainCityLayer/CityScreens.h"

std::shared_ptr<engine::Node> buildCityScreen(std::string_view from, const char* path,
                                              const ScreenArgs& args, vx::MissingScreen missing) {
  if (!vx::hasScreen(from, path, missing)) return nullptr;
  return vx::createScreen(path, args);
}
