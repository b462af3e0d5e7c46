#include "engine/render/RenderLoop.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/View.h"
#include "engine/ui/LayerColor.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using engine::RenderLoop;

class RenderLoopTest : public vxtest::EngineTest {};

TEST_F(RenderLoopTest, HeadlessRunStepsTheFramesAndWritesTheScreenshot) {
  scene().addChild(engine::LayerColor::create({200, 30, 30, 255}));
  vxtest::TempDir tmp;
  auto shot = tmp.path() / "shots" / "frame.png";
  RenderLoop::Options o{.headless = true, .frames = 5, .screenshot = shot.string()};
  EXPECT_EQ(RenderLoop::run(o), 0);
  EXPECT_EQ(director().getTotalFrames(), 5u);
  EXPECT_GT(std::filesystem::file_size(shot), 100u);
  // A screenshot that cannot be written is a failure, not a crash.
  o.screenshot = (tmp.path() / "frame.png" / "x" / "y.png").string();
  std::filesystem::create_directories(tmp.path() / "frame.png");
  tmp.write("frame.png/x", "a file where a folder should be");
  EXPECT_EQ(RenderLoop::run(o), 1);
}

TEST_F(RenderLoopTest, ScreenshotOption) {
  const char* a[] = {"vxclient", "--headless", "--screenshot", "out/a.png"};
  const char* b[] = {"vxclient", "--screenshot=b.png"};
  const char* c[] = {"vxclient", "--screenshot"};
  EXPECT_EQ(RenderLoop::screenshotOption(4, const_cast<char**>(a)), "out/a.png");
  EXPECT_EQ(RenderLoop::screenshotOption(2, const_cast<char**>(b)), "b.png");
  EXPECT_EQ(RenderLoop::screenshotOption(2, const_cast<char**>(c)), std::nullopt);
}

}  // namespace
