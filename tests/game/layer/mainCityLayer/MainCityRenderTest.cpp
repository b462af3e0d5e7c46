// Renders the main city off-screen to a PNG under the build directory, for a person to look at:
// the town with its nine buildings under the head-up display.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/View.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "tests/game/layer/mainCityLayer/MainCityFixture.h"
#include "tests/support/GalleryPng.h"

namespace {

class MainCityRenderTest : public vxtest::MainCityTest {};

TEST_F(MainCityRenderTest, TheCityAndItsMenusRenderToAPng) {
  givePlayer(20, 8);  // some buildings and menus still closed
  auto renderer = engine::SdlRenderer::createOffscreen(engine::View::getInstance().getDesignSize());
  ASSERT_TRUE(renderer);
  ASSERT_NE(openCity(builds({1, 2, 3, 4, 6, 8, 10})), nullptr);
  stepSeconds(3);  // past the opening effect
  auto file = vxtest::saveGalleryPng(*renderer, scene(), "main_city.png");
  ASSERT_FALSE(file.empty());
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  std::printf("main city: %s\n", file.c_str());
}

}  // namespace
