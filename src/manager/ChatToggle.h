// The chat toggle of vx: a chat button opens the chat panel over a screen, or slides an open one
// out; the chat entries that a function's screen (the team room, the camp) adds for itself.
#pragma once

#include <string_view>

#include "engine/core/Node.h"
#include "engine/platform/JsonValue.h"

namespace vx {

inline constexpr std::string_view kChatRoomName = "chat_room";
inline constexpr std::uint8_t kChatShadeOpacity = 100;

// Opens the chat panel over `parent` for `chatButton`, or slides it out when one is open.
void showChatroom(engine::Node* parent, engine::Node* chatButton,
                  const engine::json::Value& origin = {});

}  // namespace vx
