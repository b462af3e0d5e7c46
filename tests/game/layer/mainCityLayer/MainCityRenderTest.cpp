// Renders the main city off-screen to a PNG under the build directory, for a person to look at:
// the town with its nine buildings under the head-up display.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/SdlRenderer.h"
#include "engine/render/View.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "tests/game/layer/mainCityLayer/MainCityFixture.h"

namespace {

std::filesystem::path cityFile() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::temp_directory_path() : exe.parent_path()) / "gallery" /
         "main_city.png";
}

class MainCityRenderTest : public vxtest::MainCityTest {};

TEST_F(MainCityRenderTest, TheCityAndItsMenusRenderToAPng) {
  givePlayer(20, 8);  // some buildings and menus still closed
  auto renderer = engine::SdlRenderer::createOffscreen(engine::View::getInstance().getDesignSize());
  ASSERT_TRUE(renderer);
  auto* city = openCity(builds({1, 2, 3, 4, 6, 8, 10}));
  ASSERT_NE(city, nullptr);
  stepSeconds(3);  // past the opening effect

  renderer->beginFrame({0, 0, 0, 255});
  renderer->drawTree(scene());
  renderer->endFrame();
  const auto file = cityFile();
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(renderer->savePng(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  std::printf("main city: %s\n", file.c_str());
}

}  // namespace
