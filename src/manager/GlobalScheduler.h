// GlobalScheduler: the named countdowns of one screen. Each ticks once a second on the owner
// node's clock (so it pauses with the node and ends with it), reports the seconds left, and
// ends with 0 and its end call.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Node.h"

struct CountdownSpec {
  int cdTime = 0;                    // whole seconds left
  std::function<void(int)> perCall;  // each second with the seconds left, and with 0 at the end
  std::function<void()> endCall;     // after the last perCall
};

class GlobalScheduler {
 public:
  static std::shared_ptr<GlobalScheduler> create(const std::shared_ptr<engine::Node>& owner);
  ~GlobalScheduler();

  // Starts the named countdown; one already running under the name is replaced. The first
  // perCall comes a second later (the caller shows the starting value itself).
  void addCallback(const std::string& name, CountdownSpec spec);
  // Stops the named countdown; a name that is not running is ignored.
  void removeCallback(std::string_view name);
  // Stops every countdown (owners call it in their cleanup).
  void destroy(bool all = true);
  bool isRunning(std::string_view name) const;

 private:
  explicit GlobalScheduler(const std::shared_ptr<engine::Node>& owner) : owner_(owner) {}
  struct Countdown;
  void finish(const std::string& name, std::uint64_t id);

  std::weak_ptr<engine::Node> owner_;
  std::map<std::string, std::uint64_t, std::less<>> running_;  // name -> countdown id
  std::uint64_t nextId_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
