// LuckGames: what the luck-game pages take from their tables: the lucky draw's prize and
// blessing (`GongXiFaCai`) and its reel stops, the lucky wheel's VIP band, the wish page's
// day slots and claim totals (`Mywish`), and stone cutting's order and burst (`CutFeicui`).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "src/data/RewardEntry.h"

namespace LuckGames {

inline constexpr int kLuckyDrawPrizes = 19;

// The prize of a `GongXiFaCai` row; nothing usable gives no entry.
RewardList luckyDrawReward(const engine::json::Value& row);
// The blessing that heads `miaoshu`: the text before the full-width colon (never a split
// character).
std::string blessing(const engine::json::Value& row);
// The five word pictures the reel stops on for prize t: t-4 .. t, cyclic over 1..19.
std::array<int, 5> reelStops(int prize);

// The lucky wheel's level shown for a VIP level: floor(|vip - 1| / 4) + 1, within 1..4.
int luckyWheelBand(int vipLevel);

// The wish page: the activity day within 1..7, and the positions (from 1) of its ten slots.
int wishDay(int serverDay);
std::vector<int> wishSlotPositions(int serverDay);
// A claim of the wished rows (positions from 1 in the whole table): one entry per item id
// with the amounts summed, one per currency type; in order of first appearance.
RewardList wishClaim(const engine::json::Value& rows, const std::vector<int>& positions);

// Stone cutting: the stones sorted by id descending, and whether a cut's amount bursts
// (at least `sold4` of row 1).
engine::json::Value stoneOrder(const engine::json::Value& rows);
bool isBurst(double amount, const engine::json::Value& row1);

// From the table store: the prize row the server names (an empty object outside 1..19).
engine::json::Value luckyDrawRow(std::int64_t prizeId);

}  // namespace LuckGames
