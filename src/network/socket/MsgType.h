// MsgType: the types of the messages the client sends on the socket (1001 to 1016). The socket
// login is built by MsgCenter itself; every other message by the writer SocketSend.
#pragma once

namespace MsgType {
inline constexpr int CLIENT_REQUEST_LOGIN = 1001;
inline constexpr int CLIENT_REQUEST_CHAT = 1002;
inline constexpr int CLIENT_REQUEST_ARENASTART = 1003;
inline constexpr int CLIENT_REQUEST_ARENASTOP = 1004;
inline constexpr int CLIENT_REQUEST_ARENACHOOSE = 1005;
inline constexpr int CLIENT_REQUEST_CREATEMULTITEAM = 1006;
inline constexpr int CLIENT_REQUEST_EXITMULTITEAM = 1007;
inline constexpr int CLIENT_REQUEST_JOINMULTITEAM = 1008;
inline constexpr int CLIENT_REQUEST_EXCHANGEROLEMULTI = 1009;
inline constexpr int CLIENT_REQUEST_KICKOUTSOMEONE = 1010;
inline constexpr int CLIENT_REQUEST_MULTISPEEKOUT = 1011;
inline constexpr int CLIENT_REQUEST_INVITEFROMWORLD = 1012;
inline constexpr int CLIENT_REQUEST_INVITEFRIEND = 1013;
inline constexpr int CLIENT_REQUEST_PREPARE = 1014;
inline constexpr int CLIENT_REQUEST_DOFIGHT = 1015;
inline constexpr int CLIENT_REQUEST_FASTJOINTEAM = 1016;
}  // namespace MsgType
