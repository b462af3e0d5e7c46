// FriendInfoPop: the detail pop-up of another player (a FriendRecord or the same fields of a
// player-detail reply): avatar with level, name, camp, combat power and whether they are online.
#pragma once

#include <memory>

#include "engine/platform/JsonFwd.h"
#include "src/gui/VXPopLayer.h"

class FriendInfoPop : public VXPopLayer {
 public:
  static constexpr const char* kName = "FriendInfoPop";

  // Shown at once; the caller adds it to a node of its own.
  static std::shared_ptr<FriendInfoPop> create(const engine::json::Value& record);

 protected:
  FriendInfoPop() = default;

 private:
  void build(const engine::json::Value& record);
};
