// Screens found by module path: each feature screen registers a ScreenModule in the module
// registry (src/init/ModuleList) under its path, and the openers build it from one ScreenArgs
// record. An opener whose screen is not registered yet sends nothing and says so in one line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/platform/JsonValue.h"
#include "src/framework/ModuleLoader.h"

// What an opener hands to a screen's create; each screen reads the fields its opener fills.
struct ScreenArgs {
  engine::json::Value data;            // the reply (or the record) the screen is made from
  engine::json::Value list;            // a list the screen shows (the war spirits owned)
  std::shared_ptr<engine::Node> node;  // the caller's node the screen works with
  std::function<void()> callback;      // the caller's callback
  engine::json::Value needPoint;       // the arena's pending FunctionId, or null
  int index = 0;                       // a tab (the task screen)
  int heroId = 0;
  int dbId = 0;
  int type = 0;
  int godId = 0;
  int count = 0;
};

class ScreenModule : public ModuleClass {
 public:
  using Factory = std::function<std::shared_ptr<engine::Node>(const ScreenArgs&)>;

  explicit ScreenModule(Factory factory) : factory_(std::move(factory)) {}
  std::shared_ptr<engine::Node> create(const ScreenArgs& args) const {
    return factory_ ? factory_(args) : nullptr;
  }

  // Registers the screen of `path` (the registration list's one line per screen).
  static void add(ModuleLoader& loader, std::string path, Factory factory);

 private:
  Factory factory_;
};

namespace vx {

// Whether a missing screen also tells the player: a tap toasts the generic not-open text; a
// screen the game opens by itself (at a city's entry, on a pushed event) stays quiet.
enum class MissingScreen { Toast, Quiet };

// True when the screen of `path` is registered; otherwise prints one developer line naming the
// opener and the path and, unless quiet, toasts the not-open text and removes the tutorial
// overlay of a step the tap completed (GuideMarg::releaseCompletedGuideLayer).
bool hasScreen(std::string_view opener, std::string_view path,
               MissingScreen missing = MissingScreen::Toast);
// The screen of `path` built from `args`; null (with a developer line) when it is not
// registered or gave nothing.
std::shared_ptr<engine::Node> createScreen(std::string_view path, const ScreenArgs& args);

}  // namespace vx
