// The payment finish: after the server confirmed a payment on the socket (5052), the client asks
// "payFinish?" for the new player values, applies them, shows what the player gained and tells
// every open page to refresh. A failed request is repeated a bounded number of times, further
// apart each time; then the values wait for the next login or the next payment message.
#pragma once

namespace vx {

// Repeats of "payFinish?" after a failed request (each already makes its own 5 further
// attempts), the first after kPayFinishBackoff seconds, each later one twice as long after.
inline constexpr int kPayFinishRepeats = 3;
inline constexpr double kPayFinishBackoff = 2.0;

// Sends "payFinish?" and applies a reply with result 0: a gain for every mapped property that
// rose (none for the VIP level, none for a value the player record cannot give), every value
// applied, the reward pop-up with the gains, the exchange counts and the recharge total when the
// reply has both counts, then REFRESH_VIP_MSG, REFRESH_TOP_INFO, REFRESH_MAINCITY_INFO,
// REFRESH_RECHARGE_MSG and, when the VIP level was among the values, REFRESH_VIP_SHOW. A refused
// reply is dropped; so is any reply or repeat of a session that has ended meanwhile.
void doPayFinish();

}  // namespace vx
