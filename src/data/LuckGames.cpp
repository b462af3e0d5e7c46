/*
 * Holds the arithmetic and row handling behind several luck-game pages. Most functions work on
 * rows the caller passes in and keep no state; only the lucky draw's row lookup reaches the table
 * store. For the wish page, the server day gives ten table positions, and positions of that same
 * kind are what the claim turns into a merged reward list.
 */
#include "src/data/LuckGames.h"

#include <algorithm>
#include <cstdlib>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/RewardString.h"
#include "src/data/TableRows.h"

namespace json = engine::json;

namespace LuckGames {

RewardList luckyDrawReward(const json::Value& row) {
  return RewardString::readF2(row, {"rewardtype%", "rewardcanshu%", 1});
}

std::string blessing(const json::Value& row) {
  std::string text = json::getString(row, "miaoshu");
  auto colon = text.find("\xEF\xBC\x9A");  // "："
  // A text without the colon is returned whole.
  return colon == std::string::npos ? text : text.substr(0, colon);
}

std::array<int, 5> reelStops(int prize) {
  std::array<int, 5> out{};
  for (int i = 0; i < 5; ++i) {
    int v = prize - 4 + i;
    // The remainder of a negative number is negative in C++, so the prize count is added before
    // the second remainder. Prize 2 gives v from -2 to 2 and the stops 17, 18, 19, 1, 2.
    out[i] = ((v - 1) % kLuckyDrawPrizes + kLuckyDrawPrizes) % kLuckyDrawPrizes + 1;
  }
  return out;
}

int luckyWheelBand(int vipLevel) {
  // Integer division makes bands of four levels: VIP 1 to 4 give 1, VIP 5 gives 2, and VIP 17
  // would give 5 but is held at 4.
  return std::clamp(std::abs(vipLevel - 1) / 4 + 1, 1, 4);
}

int wishDay(int serverDay) {
  return std::clamp(serverDay, 1, 7);
}

std::vector<int> wishSlotPositions(int serverDay) {
  std::vector<int> out;
  // Day 3 starts at position 21 and covers 21 to 30; a day past 7 repeats the slots 61 to 70.
  int first = (wishDay(serverDay) - 1) * 10 + 1;
  for (int i = 0; i < 10; ++i) out.push_back(first + i);
  return out;
}

RewardList wishClaim(const json::Value& rows, const std::vector<int>& positions) {
  RewardList out;
  if (!rows.is_array()) return out;
  for (int pos : positions) {
    if (pos < 1 || pos > static_cast<int>(rows.size())) continue;
    auto e = RewardString::decodeF8(json::member(rows[pos - 1], "typeA"),
                                    json::member(rows[pos - 1], "itemID"),
                                    json::member(rows[pos - 1], "itemnum"));
    if (!e) continue;
    // Clearing the id of a currency lets entries of one type merge below even when their cells
    // carry different ids.
    if (e->rewardtype != RewardEntry::kItem) e->id = 0;
    auto same = std::find_if(out.begin(), out.end(), [&](const RewardEntry& r) {
      return r.rewardtype == e->rewardtype && r.id == e->id;
    });
    if (same == out.end()) {
      out.push_back(*e);
    } else {
      same->num += e->num;
    }
  }
  return out;
}

json::Value stoneOrder(const json::Value& rows) {
  json::Value out = rows.is_array() ? rows : json::Value::array();
  // The stable sort keeps stones with equal ids in table order.
  std::stable_sort(out.begin(), out.end(), [](const json::Value& a, const json::Value& b) {
    return json::getInt(a, "id") > json::getInt(b, "id");
  });
  return out;
}

bool isBurst(double amount, const json::Value& row1) {
  auto threshold = json::toNumber(json::member(row1, "sold4"));
  // A threshold that is absent or not a number means no amount bursts.
  return threshold && amount >= *threshold;
}

json::Value luckyDrawRow(std::int64_t prizeId) {
  return table_rows::findOne("GongXiFaCai", {{"id", prizeId}});
}

}  // namespace LuckGames
