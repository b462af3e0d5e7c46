/*
 * Checks the lists of a server reply and applies the accepted ones to the player record and the
 * local store. The checks end in refuseReply, so a false result has already been logged and
 * toasted and the caller only has to stop. The apply functions test the length of a property list
 * again but not the range of its values; they skip an entry they cannot parse and go on. Range
 * checks therefore have to run before the first apply call, or part of a bad reply could be
 * stored.
 */
#include "src/manager/ReplySync.h"

#include <cstdio>
#include <limits>
#include <string>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/data/PropertyId.h"
#include "src/data/PropertyUpdate.h"
#include "src/data/ValueBounds.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableItem.h"
#include "src/db/LocalStore.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Toast.h"
#include "src/vx/EventBus.h"

namespace vx {

bool refuseReply(std::string_view who, std::string_view why) {
  // A string_view need not end in a zero byte, so each text is printed with its explicit length,
  // which printf takes as an int.
  std::printf("%.*s: %.*s; nothing of the reply is applied\n", static_cast<int>(who.size()),
              who.data(), static_cast<int>(why.size()), why.data());
  VXTOAST(LANGUAGE_TIPS_REPLY_TOO_LONG);
  return false;
}

bool listFits(const engine::json::Value& list, std::size_t bound, std::string_view what) {
  if (list.is_null()) return true;
  if (!list.is_array()) {
    // The offending value is cut to 40 characters, so a huge object in place of a list cannot
    // flood the output.
    return refuseReply("reply", "its " + std::string(what) + " is no list but " +
                                    engine::json::toText(list).substr(0, 40) + " (" +
                                    list.type_name() + ")");
  }
  // The bound itself is allowed: with kMaxPropertyEntries, 82 entries pass and 83 are refused.
  if (list.size() <= bound) return true;
  return refuseReply("reply",
                     "its " + std::string(what) + " list of " + std::to_string(list.size()) +
                         " entries is longer than any it can mean (" + std::to_string(bound) + ")");
}

bool replyListsFit(const engine::json::Value& reply) {
  for (auto key : kPropertyListKeys) {
    const auto& list = engine::json::member(reply, key);
    // Hero and player values have different allowed ranges, so the key decides which rule reads
    // the list.
    const bool fits =
        key == "petProperty" ? heroPropertyFits(list, key) : playerPropertyFits(list, key);
    // Stopping at the first bad list keeps it to one toast per reply.
    if (!fits) return false;
  }
  for (auto key : kRecordListKeys) {
    // Only shape and length are tested here; what each record holds is left to the code that
    // stores it.
    if (!listFits(engine::json::member(reply, key), kMaxItemEntries, key)) return false;
  }
  return true;
}

void updateProperty(const engine::json::Value& list) {
  // The is_array test comes first because listFits accepts null, and because a value that is no
  // list is then passed over without a toast.
  if (list.is_array() && listFits(list, kMaxPropertyEntries, "property")) {
    // The batch ends with this block, so the events of the entries go out before the
    // REFRESH_TOP_INFO below, which is sent even when the list was refused.
    EventBatch batch;
    for (const auto& entry : list) {
      auto update = PropertyUpdate::parse(entry);
      if (!update) {
        std::printf("updateProperty: entry %s is no \"code,value\"\n", entry.dump().c_str());
        continue;
      }
      gameUser().updateDataById(update->code, update->value);
    }
  }
  dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
}

void saveItem(const SaveItemParams& params) {
  // A value that is no list never reaches the store. The callback below runs in every case, also
  // after a failed write, so it does not prove that the stacks were stored.
  if (params.items.is_array() &&
      !DBTableItem::replaceStacks(gameUser().getUserId(), params.items)) {
    std::printf("saveItem: the item stacks could not be stored; the store is unchanged\n");
  }
  if (params.callback) params.callback();
}

void saveChangedStacks(const engine::json::Value& items) {
  if (!items.is_array()) return;
  auto stacks = engine::json::Value::array();
  for (const auto& entry : items) {
    if (!entry.is_object()) continue;
    // Works on a copy, since the list is const. An entry {"dbId":7} leaves as {"dbId":7,"count":0}
    // and so deletes its stack; one with count 5 passes unchanged.
    auto stack = entry;
    // A stack used up may come without its count; a count no stack can have (below 0, too
    // large, no number) is left for the store to refuse, never taken as "used up".
    if (engine::json::isEmpty(engine::json::member(entry, "count"))) stack["count"] = 0;
    stacks.push_back(std::move(stack));
  }
  saveItem({.items = stacks});
}

std::optional<double> updateHeroProperty(const engine::json::Value& list,
                                         const engine::json::Value& heroId, bool toPlayer) {
  std::optional<double> power;
  if (!list.is_array() || !listFits(list, kMaxPropertyEntries, "petProperty")) return power;
  const auto userId = gameUser().getUserId();
  EventBatch batch;
  // The player's store is selected before the joint write opens, so that the write belongs to this
  // user.
  LocalStore::getInstance().use(userId);
  // Locals are destroyed in reverse order: this one ends before the batch, so the hero's values
  // are stored before any listener hears of the change. Swapping the two declarations would turn
  // that round.
  LocalStore::Together oneCommit;
  for (const auto& entry : list) {
    auto update = PropertyUpdate::parse(entry);
    // A failed parse and a code that is no integer both end as an empty code, so one test below
    // covers both.
    auto code = update ? engine::json::toInteger<int>(engine::json::Value(update->code))
                       : std::nullopt;
    if (!code) {
      std::printf("updateHeroProperty: entry %s is no \"code,value\"\n", entry.dump().c_str());
      continue;
    }
    DBTableHero::updateDataByPropId(userId, *code, update->value, heroId);
    if (toPlayer) gameUser().updateDataById(update->code, update->value);
    if (*code == PropertyId::POWER) {
      // A later power entry replaces an earlier one: "407,1200" followed by "407,1350" gives 1350.
      // A power that is no number leaves the earlier result standing.
      if (auto n = engine::json::toNumber(engine::json::Value(update->value))) power = *n;
    }
  }
  return power;
}

namespace {

// True when the list has the shape of a property list (listFits) and every entry is a
// "code,value" text of a property code and a number `fits` allows; otherwise the reply is
// refused (refuseReply with `who`, naming what `kind` of value it is).
template <typename Fits>
bool listValuesFit(const engine::json::Value& list, std::string_view who, std::string_view kind,
                   Fits fits) {
  if (!listFits(list, kMaxPropertyEntries, std::string(kind) + " values")) return false;
  // An absent list is acceptable and has no entries to check.
  if (list.is_null()) return true;
  for (const auto& entry : list) {
    auto update = PropertyUpdate::parse(entry);
    auto code =
        update ? engine::json::toInteger<int>(engine::json::Value(update->code),
                                              PropertyId::kLowestCode, PropertyId::kHighestCode)
               : std::nullopt;
    const engine::json::Value value = update ? engine::json::Value(update->value) : nullptr;
    const std::string shown = entry.dump().substr(0, 40);
    // The bounds given to toInteger are not enough, because the codes have gaps: 250 lies between
    // 204 and 300 and is only caught by isCode.
    if (!code || !PropertyId::isCode(*code) || !engine::json::toNumber(value)) {
      return refuseReply(who, std::string(kind) + " entry " + shown + " is no \"code,value\"");
    }
    // The rule is asked last, so it only ever sees a known code and a value that reads as a
    // number.
    if (!fits(*code, value)) {
      return refuseReply(who, std::string(kind) + " value " + shown + " is none it can have");
    }
  }
  return true;
}

}  // namespace

bool heroPropertyFits(const engine::json::Value& list, std::string_view who) {
  return listValuesFit(list, who, "hero", DBTableHero::valueFits);
}

bool playerPropertyFits(const engine::json::Value& list, std::string_view who) {
  return listValuesFit(list, who, "player", [](int code, const engine::json::Value& value) {
    const ValueRange* range = GameUser::propertyRange(code);
    // A code for which GameUser has no range is accepted with any number; only codes with a range
    // can be refused here.
    return !range || range->read(value).has_value();
  });
}

bool replyNames(const engine::json::Value& reply, std::string_view key, long long asked,
                std::string_view who) {
  const auto& named = engine::json::member(reply, key);
  // The full range of long long is allowed, so a negative id is still compared with the one asked.
  const auto id = engine::json::toInteger<long long>(named, std::numeric_limits<long long>::min(),
                                                     std::numeric_limits<long long>::max());
  // An empty optional equals no number, so a missing or unreadable id falls through to the
  // refusal.
  if (id == asked) return true;
  return refuseReply(who, "the reply names " + std::string(key) + " " +
                              engine::json::toText(named).substr(0, 40) + ", not " +
                              std::to_string(asked));
}

bool heroReplyFits(const engine::json::Value& reply, long long asked,
                   std::string_view propertyKey, std::string_view who) {
  // The id is checked first and a mismatch skips the value check, so a refused reply raises one
  // toast.
  return replyNames(reply, "petId", asked, who) &&
         heroPropertyFits(engine::json::member(reply, propertyKey), who);
}

void saveHero(const SaveHeroParams& params) {
  if (params.callback) params.callback();
}

void refreshUserInfoUI() {
  dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
  dispatchEvent(CUSTOM_EVENT::REFRESH_MAINCITY_INFO);
}

}  // namespace vx
