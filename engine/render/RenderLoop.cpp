/*
 * Steps the Director at a fixed frame time and shows the result, either in an SDL window or
 * headless. A window frame first drains the SDL queue through handle(), which turns events into
 * touches, keys and edit box input, then steps the Director once or more, draws once and sleeps
 * until the next frame is due. A headless run only steps, and builds an off-screen renderer at the
 * frame chosen for the screenshot. The queue functions push made-up events into the same SDL
 * queue, so they take the same path as real input.
 */
#include "engine/render/RenderLoop.h"

#include <chrono>
#include <thread>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/View.h"
#include "engine/ui/EditBox.h"

namespace engine {

namespace {

constexpr int kMouseTouchId = 0;

// Keeps the low 30 bits of SDL's 64-bit id so that it fits an int, and adds 1 so that no finger
// gets the mouse's id 0: finger 0 becomes touch 1.
int fingerTouchId(SDL_FingerID id) {
  return 1 + static_cast<int>(id & 0x3FFFFFFF);
}

// One window event into the engine's touches, keys and text input; false on quit.
bool handle(const SDL_Event& e, Size design, bool& mouseDown) {
  auto& events = Director::getInstance()->getEventDispatcher();
  // SDL counts y down from the top and the engine counts it up, so both helpers flip it: with a
  // design height of 600, mouse y 100 becomes 500. Finger positions come as fractions from 0 to 1
  // and are scaled as well.
  auto mouseAt = [&](int x, int y) { return Vec2{static_cast<float>(x), design.height - y}; };
  auto fingerAt = [&](float x, float y) { return Vec2{x * design.width, (1 - y) * design.height}; };
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a finger as a mouse. Those copies are skipped because the finger
      // events below already deliver the touch, which would otherwise begin twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown = true;
      events.touchBegan(kMouseTouchId, mouseAt(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
      events.touchMoved(kMouseTouchId, mouseAt(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      // A release whose press was not seen here is dropped, so touchEnded follows a touchBegan.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown)
        break;
      mouseDown = false;
      events.touchEnded(kMouseTouchId, mouseAt(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN:
      events.touchBegan(fingerTouchId(e.tfinger.fingerId), fingerAt(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      events.touchMoved(fingerTouchId(e.tfinger.fingerId), fingerAt(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      events.touchEnded(fingerTouchId(e.tfinger.fingerId), fingerAt(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_KEYDOWN:
      // Holding Escape repeats the key down event, but Back is pressed once; Backspace is left to
      // repeat and goes on deleting.
      if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) events.keyPressed(KeyCode::Back);
      if (auto* box = EditBox::focused()) {
        if (e.key.keysym.sym == SDLK_BACKSPACE) box->deleteBackward();
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) box->returnKey();
      }
      break;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_ESCAPE) events.keyReleased(KeyCode::Back);
      break;
    case SDL_TEXTINPUT:
      if (auto* box = EditBox::focused()) box->insertText(e.text.text);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

// The first usable form wins. The option as last argument has no value and is passed over, as is
// "--screenshot=" with nothing after it; "--screenshot=a.png" gives "a.png", the text from index
// 13 on.
std::optional<std::string> RenderLoop::screenshotOption(int argc, char** argv) {
  constexpr std::string_view kOpt = "--screenshot";
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == kOpt && i + 1 < argc) return std::string(argv[i + 1]);
    if (a.size() > kOpt.size() + 1 && a.substr(0, kOpt.size() + 1) == "--screenshot=") {
      return std::string(a.substr(kOpt.size() + 1));
    }
  }
  return std::nullopt;
}

void RenderLoop::queueMouse(bool down, int x, int y) {
  // Zeroing leaves the mouse id at 0, which is not SDL_TOUCH_MOUSEID, so handle() accepts the
  // event.
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void RenderLoop::queueEscape() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  // SDL_PushEvent copies the event, so the same struct can be changed to the release; the key
  // symbol set above carries over.
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
}

void RenderLoop::queueText(std::string_view utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // One byte of SDL's fixed buffer is left alone, so the zeroed struct keeps the text terminated;
  // longer text is cut.
  std::size_t n = std::min(utf8.size(), sizeof(e.text.text) - 1);
  std::memcpy(e.text.text, utf8.data(), n);
  SDL_PushEvent(&e);
}

int RenderLoop::run(const Options& options) {
  if (!options.headless) {
    int rc = runWindow(options);
    // Only -1, no window, leads to the headless fallback; a failed screenshot in a window run
    // returns 1 and ends here.
    if (rc >= 0) return rc;
    std::printf("RenderLoop: no display; running headless\n");
    return runHeadless(options,
                       options.screenshot.empty() ? kFallbackScreenshot : options.screenshot);
  }
  return runHeadless(options, options.screenshot);
}

int RenderLoop::runHeadless(const Options& options, std::string_view screenshot) {
  auto* director = Director::getInstance();
  // With a frame count the run ends there and the screenshot shows the last frame; without one
  // it runs until stopped, and the screenshot is taken once the first second has settled, or
  // once the first screen asked for has come and settled.
  bool waits = options.frames <= 0 && options.firstScreenReady;
  int shotAt = options.frames > 0 ? options.frames
               : waits            ? kFirstScreenWaitFrames
                                  : kDefaultHeadlessFrames;
  using Clock = std::chrono::steady_clock;
  const auto frameLength =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameTime));
  auto next = Clock::now();
  int rc = 0;
  for (int i = 0; options.frames <= 0 || i < options.frames; ++i) {
    if (options.shouldStop && options.shouldStop()) break;
    director->step(kFrameTime);
    if (waits && options.firstScreenReady()) {
      waits = false;
      // Counts the settling frames from the one just stepped, but never past the limit: ready at i
      // = 10 gives min(1800, 101) = 101, ready at i = 1750 stays at 1800.
      shotAt = std::min(shotAt, i + 1 + kFirstScreenSettleFrames);
    }
    // Frame numbers start at 1 here, and shotAt is met at most once. A run stopped earlier writes
    // no image and returns 0.
    if (i + 1 == shotAt && !screenshot.empty()) rc = writeScreenshot(screenshot);
    // Frames keep to real time so that network replies can arrive between them.
    if (options.paceToDisplay) {
      // Adding to the deadline, not to the current time, keeps sleep errors from piling up; a late
      // frame simply does not sleep.
      next += frameLength;
      std::this_thread::sleep_until(next);
    }
  }
  return rc;
}

int RenderLoop::writeScreenshot(std::string_view screenshot) {
  auto renderer = SdlRenderer::createOffscreen(View::getInstance().getDesignSize());
  if (!renderer) return 1;
  renderer->renderFrame();
  if (!renderer->savePng(std::string(screenshot))) return 1;
  std::error_code error;
  const auto where = std::filesystem::absolute(std::filesystem::path(screenshot), error);
  std::printf("RenderLoop: screenshot written to %s\n",
              error ? std::string(screenshot).c_str() : where.string().c_str());
  // The run may go on for long after this, so the line is pushed out now and does not wait in the
  // buffer.
  std::fflush(stdout);
  return 0;
}

// -1 when no window can be opened.
int RenderLoop::runWindow(const Options& options) {
  Size design = View::getInstance().getDesignSize();
  Size window = options.windowSize.width >= 1 && options.windowSize.height >= 1
                    ? options.windowSize
                    : design;
  auto renderer = SdlRenderer::createWindow(options.title, design, window);
  if (!renderer) return -1;
  auto* director = Director::getInstance();
  bool running = true, mouseDown = false, typing = false;
  using Clock = std::chrono::steady_clock;
  const auto frameLength =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameTime));
  auto due = Clock::now();  // when the next frame of 1/60 s is due
  for (int frame = 0; running && (options.frames <= 0 || frame < options.frames);) {
    if (options.shouldStop && options.shouldStop()) break;
    SDL_Event e;
    while (running && SDL_PollEvent(&e)) running = handle(e, design, mouseDown);
    // Checked after the events, so a click that focuses an edit box turns text input on in the
    // same frame. SDL is called only when the state changes.
    bool wantsText = EditBox::focused() != nullptr;
    if (wantsText != typing) {
      wantsText ? SDL_StartTextInput() : SDL_StopTextInput();
      typing = wantsText;
    }
    // The clock keeps to real time: after a frame that took longer than 1/60 s to draw, the
    // frames it missed are stepped before the next drawing (at most kMaxCatchUpFrames; a longer
    // stall is dropped). Every step stays 1/60 s, so nothing sees a longer frame.
    int steps = 1;
    if (options.paceToDisplay) {
      const auto now = Clock::now();
      // Being 40 ms late means two whole frames were missed, so three steps are made; due then
      // moves on by three frames, to 10 ms from now.
      if (now >= due) steps += static_cast<int>((now - due) / frameLength);
      if (steps > kMaxCatchUpFrames) {
        steps = kMaxCatchUpFrames;
        // Moves the deadline so that adding the capped steps below lands one frame after now;
        // otherwise the dropped time would be caught up in later rounds.
        due = now - (steps - 1) * frameLength;
      }
    }
    // The frame count is checked per step too, so catching up cannot run past the number of frames
    // asked for.
    for (int i = 0; i < steps && (options.frames <= 0 || frame < options.frames); ++i, ++frame) {
      director->step(kFrameTime);
    }
    renderer->renderFrame();
    // Without vsync the loop is paced to about sixty frames a second.
    if (options.paceToDisplay) {
      due += steps * frameLength;
      std::this_thread::sleep_until(due);
    }
  }
  if (typing) SDL_StopTextInput();
  // The image comes from the window's own renderer, which must still be alive here and holds the
  // last frame drawn.
  if (!options.screenshot.empty() && !renderer->savePng(options.screenshot)) return 1;
  return 0;
}

}  // namespace engine
