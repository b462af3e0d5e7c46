// Renders a running battle off-screen to a PNG under the build directory, for a person to look
// at: background, both teams mid-fight, the bottom bar with the avatar buttons, clock, speed and
// wave label.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/SdlRenderer.h"
#include "src/init/GlobalValues.h"
#include "tests/game/battle/BattleSceneFixture.h"

namespace {

class BattleRenderTest : public vxtest::BattleSceneTest {};

TEST_F(BattleRenderTest, ARunningBattleRendersToAPng) {
  auto renderer = engine::SdlRenderer::createOffscreen(kDesignSize);
  ASSERT_TRUE(renderer);
  auto p = params(heroes({1, 3, 4, 5, 6}), {monsters({1, 2, 3, 4, 5}), monsters({6})});
  p.bgList = {"res/background/bg_60.jpg", "res/background/bg_61.jpg"};
  auto& b = battle(p);
  ASSERT_TRUE(b.start());
  stepSeconds(6);
  renderer->beginFrame({0, 0, 0, 255});
  renderer->drawTree(scene());
  renderer->endFrame();
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto file = (ec ? std::filesystem::temp_directory_path() : exe.parent_path()) / "gallery" /
                    "battle_scene.png";
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(renderer->savePng(file));
  // The bottom bar is drawn across the foot of the screen.
  const auto bar = renderer->pixelAt(568, 20);
  const auto sky = renderer->pixelAt(568, 600);
  EXPECT_FALSE(bar.r == sky.r && bar.g == sky.g && bar.b == sky.b);
  std::printf("battle scene: %s\n", file.c_str());
}

}  // namespace
