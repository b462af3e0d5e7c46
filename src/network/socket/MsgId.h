// MSGID: the ids of the messages the socket server pushes (5000 to 5055; the numbers of that
// range without a name are not used). The dispatcher in MsgReceiver decodes each by its id.
#pragma once

namespace MSGID {
// Starts the socket login: its body is the server time as text, and the client replies with the
// login frame.
inline constexpr int SERVER_CONNECT_SUCCESS = 5000;
// A positive result opens the gate for outgoing frames; zero or less shuts it.
inline constexpr int SERVER_RESPONSE_LOGIN = 5001;
inline constexpr int SERVER_RESPONSE_ERROR = 5002;
inline constexpr int SERVER_RESPONSE_CHAT = 5003;
inline constexpr int SERVER_RESPONSE_EMAILS = 5004;
inline constexpr int SERVER_RESPONSE_FRIEND_GETREQUEST = 5005;
inline constexpr int SERVER_RESPONSE_ENERGY = 5006;
inline constexpr int SERVER_RESPONSE_JINGENERGY = 5007;
inline constexpr int SERVER_RESPONSE_SKILLDOT = 5008;
// 5009 is skipped, so the numbers cannot be derived by counting lines.
inline constexpr int SERVER_RESPONSE_BUILDINGS = 5010;
inline constexpr int SERVER_RESPONSE_TASKAVA = 5011;
inline constexpr int SERVER_RESPONSE_ACTIVITYCANGET = 5012;
inline constexpr int SERVER_RESPONSE_CANCHOUKA_TOOLS = 5013;
inline constexpr int SERVER_RESPONSE_CANCHOUKA_HERO = 5014;
inline constexpr int SERVER_RESPONSE_VIPREWARD = 5015;
inline constexpr int SERVER_RESPONSE_FRIEND_DOREQUEST = 5016;
inline constexpr int SERVER_RESPONSE_FRIEND_ONLINE = 5017;
inline constexpr int SERVER_RESPONSE_FRIEND_SEND = 5018;
inline constexpr int SERVER_RESPONSE_FRIEND_FIGHT = 5019;
inline constexpr int SERVER_RESPONSE_FRIEND_OFFLINE = 5020;
inline constexpr int SERVER_RESPONSE_FRIEND_DELETE = 5021;
inline constexpr int SERVER_RESPONSE_VIPOUTOFPOWER = 5022;
// Has a handler that does nothing, as has 5026, so both count as known messages.
inline constexpr int SERVER_RESPONSE_OPENSERVERPACKAGE = 5023;
// Carries one reason byte; 1 is passed on to the login screen as cheating.
inline constexpr int SERVER_RESPONSE_LOGOUT = 5024;
inline constexpr int SERVER_RESPONSE_GUILDCHANGE = 5025;
inline constexpr int SERVER_RESPONSE_WORLDBOSSKILL = 5026;
inline constexpr int SERVER_RESPONSE_WORLDBOSSOVER = 5027;
// Acted on only when the minutes it carries are 10 or more.
inline constexpr int SERVER_RESPONSE_CAMPTIPS = 5028;
inline constexpr int SERVER_RESPONSE_MATCHING = 5030;
inline constexpr int SERVER_RESPONSE_RIVALTEAM = 5031;
inline constexpr int SERVER_RESPONSE_WORLDBOSSHURT = 5033;
inline constexpr int SERVER_RESPONSE_CAMPRESULT = 5034;
inline constexpr int SERVER_RESPONSE_KICKOUTARENA = 5035;
inline constexpr int SERVER_RESPONSE_ESCORTTIPS = 5036;
// Carries a battle kind and a state; state 1 opens that battle, another value closes it.
inline constexpr int SERVER_RESPONSE_TIMEBATTLEOPEN = 5037;
inline constexpr int SERVER_RESPONSE_SEVENDAYREDPOINT = 5038;
inline constexpr int SERVER_RESPONSE_ARENASTARTRESULT = 5039;
// Raises the same event as 5035, but without a remaining time.
inline constexpr int SERVER_RESPONSE_ARENAQUITRESULT = 5040;
inline constexpr int SERVER_RESPONSE_ARENANOFIGHTER = 5041;
inline constexpr int SERVER_RESPONSE_MCCREATETEAMSU = 5042;
inline constexpr int SERVER_RESPONSE_MCCAPTAINCHANGED = 5043;
inline constexpr int SERVER_RESPONSE_MCCMEMBERQUIT = 5044;
// Shares its event with 5047; the hasPortrait value tells the two apart.
inline constexpr int SERVER_RESPONSE_MCCNEWMEMBEJOIN = 5045;
inline constexpr int SERVER_RESPONSE_MCCPREEMEMBERS = 5046;
inline constexpr int SERVER_RESPONSE_MCCEXCHANGEROLE = 5047;
inline constexpr int SERVER_RESPONSE_MCCTALK = 5048;
inline constexpr int SERVER_RESPONSE_MCCINVITEFRIEND = 5049;
inline constexpr int SERVER_RESPONSE_MCCREADY = 5050;
inline constexpr int SERVER_RESPONSE_MCCOPEN = 5051;
inline constexpr int SERVER_RESPONSE_PPRECHARGEOVER = 5052;
// Shown as friend news, although its body names no character id.
inline constexpr int SERVER_RESPONSE_CASTELLANFIGHT = 5053;
// The one message that is still used when its body is too short.
inline constexpr int SERVER_RESPONSE_NEWCHATMSG = 5055;
}  // namespace MSGID
