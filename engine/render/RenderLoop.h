// RenderLoop: runs the client's frames and shows them, in a window or headless with an
// off-screen image, and writes a screenshot of the last frame when asked.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {

// RenderLoop: runs the client's frames and shows them: in a window (mouse and touch become
// touches, the keyboard types into the focused edit box, Escape is the back key) or headless
// with an off-screen image, and writes a screenshot of the last frame when asked. Without a
// display a window run falls back to headless and writes its screenshot under out/.
class RenderLoop {
 public:
  static constexpr const char* kFallbackScreenshot = "out/screenshot.png";
  static constexpr double kFrameTime = 1.0 / 60;
  // A headless run without a frame count takes its screenshot after a second, once a first
  // screen has settled, and goes on until stopped. With `firstScreenReady` it waits for that
  // instead (at most kFirstScreenWaitFrames), then a second and a half more for what opens over
  // the first screen.
  static constexpr int kDefaultHeadlessFrames = 60;
  static constexpr int kFirstScreenWaitFrames = 60 * 30;
  static constexpr int kFirstScreenSettleFrames = 90;
  // A window run that falls behind real time steps at most this many frames before drawing
  // the next one.
  static constexpr int kMaxCatchUpFrames = 15;

  struct Options {
    bool headless = false;
    int frames = 0;          // 0: run until closed or stopped
    std::string screenshot;  // PNG of the last frame; "" = none
    Size windowSize;  // the window in pixels; 0 x 0: the View's design size
    std::string title = "vxclient";
    bool paceToDisplay = true;  // frames keep to 1/60 s of real time; off for scripted runs
    std::function<bool()> shouldStop;  // asked before each frame (a signal arrived); optional
    // Headless without a frame count: whether the screen to take has come (asked each frame
    // until it holds); optional.
    std::function<bool()> firstScreenReady;
  };

  // The value of "--screenshot FILE" (or "--screenshot=FILE") among the arguments.
  static std::optional<std::string> screenshotOption(int argc, char** argv);

  // Input queued as the window system would deliver it, handled at the next frame of a window
  // run (scripted runs and tests drive the window loop so). Window pixels, y down.
  static void queueMouse(bool down, int x, int y);
  static void queueEscape();
  static void queueText(std::string_view utf8);

  // Runs the frames on the Director's running scene. 0 on success; 1 when the screenshot could
  // not be written.
  static int run(const Options& options);

 private:
  static int runHeadless(const Options& options, std::string_view screenshot);
  static int runWindow(const Options& options);
  static int writeScreenshot(std::string_view screenshot);
};

}  // namespace engine
