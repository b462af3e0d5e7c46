// The game server's replies to the session's own requests: the probe the socket session sends
// over HTTP while its connection is down ("pingServer?": state 1, the socket server is up), and
// the account logout's "exit?". The socket and bridge tests answer with them, and so does the
// developer loopback server.
#pragma once

#include "devserver/Namespace.h"
#include "devserver/FixtureReply.h"

namespace devserver::sessionreplies {

inline constexpr const char* kPingPath = "/game/pingServer";
inline constexpr const char* kPingUpReply = R"({"result":0,"state":1})";
inline constexpr const char* kExitPath = "/game/exit";
inline constexpr const char* kExitReply = R"({"result":0})";

inline constexpr fixture::Reply kSessionReplies[] = {
    {kPingPath, kPingUpReply},
    {kExitPath, kExitReply},
};

}  // namespace devserver::sessionreplies
