// LayerManager: the screen stack after login. A base layer (the main city) with the pages and
// pop-ups opened above it, and module screens pushed above the whole stack; a layout hides the
// ones below unless it was opened with noHide. Also lays the self-expiring touch shield.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/platform/JsonValue.h"

struct LayoutOptions {
  engine::Node* par = nullptr;  // the node the layout opens for
  std::optional<int> zz;        // its z-order relative to par
  bool noHide = false;          // true keeps the layout below visible
};

struct ChatRoomParams {
  std::string sType;  // the function: "multiplyCopy" or "camp"
};

class LayerManager {
 public:
  // How long a shield stays when its caller names no time, in seconds.
  static constexpr double kDefaultShieldSeconds = 1.0;
  static constexpr const char* kShieldName = "shieldLayer";
  // A screen closed from a tap shields the touches that follow for this long: the second tap of
  // a double tap, which a window may hand over in the same or the next frame, and taps in a row
  // do not reach the screen beneath while it shows again.
  static constexpr double kClosedByTapShieldSeconds = 0.15;

  // Shows the layer on top of the stack (the caller never adds it to a parent itself).
  static void addLayout(const std::shared_ptr<engine::Node>& layer, LayoutOptions options = {});
  // Closes the layout wherever it lies in the stack (removed and destroyed). Closed from a tap
  // (this one and popModule), it shields the next taps for kClosedByTapShieldSeconds.
  static void removeLayout(engine::Node* layer);
  // Closes the layout on top.
  static void removeLayout();

  // Opens the layer as a new module above the whole stack; the screens below leave the display
  // (exit handlers run, node-bound listeners pause) but stay alive.
  static void pushModule(const std::shared_ptr<engine::Node>& layer);
  // Without a layer and with `fresh` true: everything that runs is replaced by a new main city,
  // made with `mark`, as the base of a new, empty stack on a new scene.
  static void pushModule(std::nullptr_t, bool fresh, const engine::json::Value& mark = {});
  // Closes the top module; the one below enters the display again.
  static void popModule();

  // The main city at the base of the stack, or null.
  static engine::Node* getBaseLayer();

  // A full-screen layer above everything on the running scene that swallows every touch, gone
  // by itself after `seconds` (the default when absent or not above 0).
  static void addShieldLayout(engine::Node* unused = nullptr,
                              std::optional<double> seconds = std::nullopt);
  // Lifts the shield at once (a page opened, or the request it covered ended without one).
  static void removeShieldLayout();

  // The chat entry of a function: a chat button on the running screen that opens the chat panel;
  // it stays until removeChatRoom with the same function.
  static void addChatRoom(const ChatRoomParams& params);
  static void removeChatRoom(std::string_view sType);
  static std::string chatRoomEntryName(std::string_view sType);

  // Back to the login screen (vx::replaceToLoginScene): the stack, the sessions and the player's
  // stores reset; `cheat` reaches the screen.
  static void backToLoginLayer(bool cheat = false);
  // Forgets every module and layout (each is destroyed) and drops the replies still awaited.
  static void reset();

  // The layouts of the top module, bottom first, the base included (tests and tools).
  static std::vector<engine::Node*> topModuleLayouts();
  static std::size_t moduleCount();
  // The options a layout of the stack was opened with; nothing for a layer not in the stack.
  static std::optional<LayoutOptions> optionsOf(const engine::Node* layer);
};
