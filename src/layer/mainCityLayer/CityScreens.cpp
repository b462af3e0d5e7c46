#include "src/layer/mainCityLayer/CityScreens.h"

std::shared_ptr<engine::Node> buildCityScreen(std::string_view from, const char* path,
                                              const ScreenArgs& args) {
  if (!vx::hasScreen(from, path)) return nullptr;
  return vx::createScreen(path, args);
}
