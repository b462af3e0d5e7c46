#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/render/RenderLoop.h"
#include "engine/render/View.h"
#include "engine/ui/EditBox.h"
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

// Without a frame count the screenshot waits for the first screen asked for, then lets it settle.
TEST_F(RenderLoopTest, HeadlessScreenshotWaitsForTheFirstScreenThenItsSettling) {
  vxtest::TempDir tmp;
  auto shot = tmp.path() / "first.png";
  RenderLoop::Options o{.headless = true,
                        .screenshot = shot.string(),
                        .paceToDisplay = false,
                        .shouldStop = [&] { return std::filesystem::exists(shot); },
                        .firstScreenReady = [&] { return director().getTotalFrames() >= 200; }};
  EXPECT_EQ(RenderLoop::run(o), 0);
  EXPECT_EQ(director().getTotalFrames(), 200u + RenderLoop::kFirstScreenSettleFrames);
}

TEST_F(RenderLoopTest, ScreenshotOption) {
  const char* a[] = {"vxclient", "--headless", "--screenshot", "out/a.png"};
  const char* b[] = {"vxclient", "--screenshot=b.png"};
  const char* c[] = {"vxclient", "--screenshot"};
  EXPECT_EQ(RenderLoop::screenshotOption(4, const_cast<char**>(a)), "out/a.png");
  EXPECT_EQ(RenderLoop::screenshotOption(2, const_cast<char**>(b)), "b.png");
  EXPECT_EQ(RenderLoop::screenshotOption(2, const_cast<char**>(c)), std::nullopt);
}

// SDL's dummy video driver gives a window without a display, so the window loop runs here.
class RenderLoopWindowTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const char* old = std::getenv("SDL_VIDEODRIVER");
    saved = old ? old : "";
    hadDriver = old != nullptr;
  }
  void TearDown() override {
    if (hadDriver) {
      setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
    EngineTest::TearDown();
  }
  std::string saved;
  bool hadDriver = false;
};

TEST_F(RenderLoopWindowTest, MouseBecomesTouchesEscapeIsBackAndTypingFillsTheEditBox) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto& events = director().getEventDispatcher();
  std::vector<std::string> seen;
  auto touch = engine::EventListenerTouchOneByOne::create();
  touch->onTouchBegan = [&](engine::Touch& t) {
    seen.push_back("began " + std::to_string(static_cast<int>(t.location.x)) + "," +
                   std::to_string(static_cast<int>(t.location.y)));
    return true;
  };
  touch->onTouchEnded = [&](engine::Touch&) { seen.push_back("ended"); };
  events.addEventListenerWithFixedPriority(touch, 1);
  auto keys = engine::EventListenerKeyboard::create();
  keys->onKeyPressed = [&](engine::KeyCode k) {
    if (k == engine::KeyCode::Back) seen.push_back("back");
  };
  events.addEventListenerWithFixedPriority(keys, 1);
  auto box = engine::EditBox::create({200, 40});
  scene().addChild(box);
  box->attachWithIME();

  // The loop opens the window first; events pushed before it would be dropped by SDL's init,
  // so the first frame pushes them from a scheduled call.
  int frame = 0;
  scene().schedule(
      [&](float) {
        if (frame++ != 0) return;
        RenderLoop::queueText("勇者");          // before the tap, which takes the focus away
        RenderLoop::queueMouse(true, 100, 40);  // 40 from the top of 640
        RenderLoop::queueMouse(false, 100, 40);
        RenderLoop::queueEscape();
      },
      engine::TimerSpec{.tag = "inject"});
  RenderLoop::Options o{.headless = false, .frames = 3, .paceToDisplay = false};
  ASSERT_EQ(RenderLoop::run(o), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"began 100,600", "ended", "back"}));
  EXPECT_EQ(box->getText(), "勇者");
}

// A window whose frames take longer than 1/60 s to show still keeps the clock to real time: the
// frames it missed are stepped before the next one is shown, each of 1/60 s.
TEST_F(RenderLoopWindowTest, SlowFramesStillKeepTheClockToRealTime) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  int shown = 0;
  RenderLoop::Options o{
      .headless = false,
      .shouldStop =
          [&] {
            // Asked once per shown frame: each takes 50 ms, three frames' time.
            ++shown;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return Clock::now() - started >= std::chrono::milliseconds(600);
          }};
  ASSERT_EQ(RenderLoop::run(o), 0);
  const double real = std::chrono::duration<double>(Clock::now() - started).count();
  // Stepping one frame per shown frame would give shown/60 s, a third of the real time.
  EXPECT_GT(director().getTotalTime(), 0.75 * real) << shown << " frames shown in " << real << " s";
  EXPECT_LE(director().getTotalTime(), real + RenderLoop::kFrameTime);
  EXPECT_GT(director().getTotalFrames(), 2u * static_cast<unsigned>(shown));
}

TEST_F(RenderLoopWindowTest, WithoutADisplayItRunsHeadlessAndStillWritesTheScreenshot) {
  vxtest::TempDir tmp;
  int run = 0;
  // No driver at all, and SDL's own fall-back to its display-less driver, are both no display.
  for (const char* driver : {"no-such-driver", ""}) {
    if (*driver) {
      setenv("SDL_VIDEODRIVER", driver, 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
      if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) continue;  // a real display
    }
    auto shot = tmp.path() / ("fallback" + std::to_string(run++) + ".png");
    RenderLoop::Options o{.headless = false, .frames = 2, .screenshot = shot.string()};
    EXPECT_EQ(RenderLoop::run(o), 0);
    EXPECT_TRUE(std::filesystem::exists(shot)) << driver;
  }
  EXPECT_EQ(director().getTotalFrames(), 2u * run);
}

}  // namespace
