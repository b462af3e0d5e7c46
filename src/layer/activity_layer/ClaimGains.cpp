/*
 * Works out what a claim adds by comparing the new totals in its reply with the totals the client
 * holds. It therefore has to run before the reply is applied; afterwards the differences would be
 * zero. Values and items are read from separate lists into one result, and a missing or non-array
 * list adds nothing.
 */
#include "src/layer/activity_layer/ClaimGains.h"

#include <algorithm>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/data/PropertyUpdate.h"
#include "src/data/ValueBounds.h"
#include "src/db/DBTableItem.h"
#include "src/resource/Resource.h"

namespace activity {

namespace json = engine::json;
using Value = json::Value;

namespace {

// A stored 500 and a new 650 give a gain of 150. Entries that can't be read, have no reward type
// or don't rise are skipped.
void addValueGains(const Value& list, RewardList& out) {
  for (const auto& entry : list) {
    auto update = PropertyUpdate::parse(entry);
    auto code = update ? json::toInteger<int>(Value(update->code)) : std::nullopt;
    auto type = code ? vx::resource.propertyToType.find(*code) : vx::resource.propertyToType.end();
    if (type == vx::resource.propertyToType.end()) continue;
    const ValueRange* range = GameUser::propertyRange(*code);
    auto after = range ? range->read(Value(update->value)) : std::nullopt;
    auto before = json::toNumber(gameUser().getDataById(*code));
    if (!after || !before || static_cast<double>(*after) <= *before) continue;
    out.push_back({.rewardtype = type->second, .num = static_cast<double>(*after) - *before});
  }
}

void addItemGains(const Value& list, RewardList& out) {
  if (list.empty()) return;
  for (const auto& entry : list) {
    auto dbid = json::toInteger<std::int64_t>(json::member(entry, "dbId"));
    auto count = ValueBounds::kCount.member(entry, "count");
    if (!dbid || !count) continue;
    // The stored stack of the entry, looked up by its id.
    const auto stored = DBTableItem::stackOf(Value(*dbid));
    // A stack not stored yet counts from 0, so its whole count is the gain.
    const double before = stored ? static_cast<double>(stored->count) : 0;
    const std::int64_t item = json::getInt(entry, "itemId", stored ? stored->itemid : 0);
    if (item == 0 || static_cast<double>(*count) <= before) continue;
    const double gain = static_cast<double>(*count) - before;
    // Gains are merged by item: two stacks growing by 5 and 2 give one entry of 7.
    auto same = std::find_if(out.begin(), out.end(), [&](const RewardEntry& r) {
      return r.rewardtype == RewardEntry::kItem && r.id == item;
    });
    if (same != out.end()) {
      same->num += gain;
    } else {
      out.push_back({.rewardtype = RewardEntry::kItem, .id = item, .num = gain});
    }
  }
}

}  // namespace

RewardList claimGains(const Value& reply, std::string_view propertyKey, std::string_view itemsKey) {
  RewardList out;
  if (const Value& values = json::member(reply, propertyKey); values.is_array()) {
    addValueGains(values, out);
  }
  if (const Value& items = json::member(reply, itemsKey); items.is_array()) {
    addItemGains(items, out);
  }
  return out;
}

}  // namespace activity
