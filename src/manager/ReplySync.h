// The vx helpers that apply a reply's data: new player values (then the currency bars refresh),
// changed item stacks into the local store, new heroes, and the refresh of the figures shown.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/platform/JsonValue.h"

namespace vx {

// The longest lists a reply can mean. A property list sets each value at most once, and the
// property codes are 82 (200-204, 300-316, 400-459). An item list names the stacks one reply
// changes: a claim, draw or box gives a few dozen, a batch of boxes one per stack it fills.
inline constexpr std::size_t kMaxPropertyEntries = 82;
inline constexpr std::size_t kMaxItemEntries = 1000;

// The reply keys holding property lists, and those holding lists of stacks, heroes, war spirits,
// the items a box gave ("id,count" texts) or a month's full-attendance rewards.
inline constexpr std::string_view kPropertyListKeys[] = {"property", "playerProperty", "petProperty"};
inline constexpr std::string_view kRecordListKeys[] = {"bagItems", "items", "addPets", "gods",
                                                       "addItem", "list_allduty"};

// The shape every list of a reply has: none (absent or null) or a list of at most `bound`
// entries. False, with a toast (LANGUAGE_TIPS_REPLY_TOO_LONG) and a developer line naming
// `what`, for anything else (an object, a text, a number or a boolean where the list belongs, or
// a longer list); the caller then applies nothing of the reply.
bool listFits(const engine::json::Value& list, std::size_t bound, std::string_view what);
// Refuses a reply that cannot mean what was asked (another hero's, a value no record can have):
// a developer line naming `who` and `why`, and the toast of a malformed reply
// (LANGUAGE_TIPS_REPLY_TOO_LONG). Always false: the caller applies nothing of the reply.
bool refuseReply(std::string_view who, std::string_view why);
// Every list of the reply under the keys above in its shape (listFits), and the player's
// values under "property" and "playerProperty" and a hero's under "petProperty" each a value the
// record can have (playerPropertyFits, heroPropertyFits); false (with the toast of the first
// that is not) otherwise: the caller applies nothing of the reply.
bool replyListsFit(const engine::json::Value& reply);

struct SaveItemParams {
  engine::json::Value items;  // a list of BagItem entries as replies send them
  std::function<void()> callback;
};

struct SaveHeroParams {
  engine::json::Value hero;
  std::function<void()> callback;
};

// Applies each "code,value" entry in order, then sends REFRESH_TOP_INFO once (also for an empty
// list); the events the entries raise are delivered once, after the last. A list longer than
// kMaxPropertyEntries applies nothing (listFits).
void updateProperty(const engine::json::Value& list);
// Stores each entry as a whole in place of the stack of its dbId; a count of 0 deletes the
// stack. All entries are stored together or, on a store failure, none. Then the callback.
void saveItem(const SaveItemParams& params);
// The changed stacks of a reply: an entry whose count is above 0 is stored in place of its
// stack, one of count 0 or without a count deletes its stack, one whose count no stack can have
// (below 0, too large, no number) is printed and left out; entries without a dbId are skipped.
// Stored like saveItem, all or none.
void saveChangedStacks(const engine::json::Value& items);
// Applies each "code,value" entry of a hero's property list, in order, to the stored hero and,
// with `toPlayer`, to the player record too (which ignores the hero codes); gives the last
// power (407) among them. Entries that are no "code,value" are skipped with a developer line.
// The hero's values are stored together and the player's events delivered once, after the last;
// a list longer than kMaxPropertyEntries applies nothing (listFits).
std::optional<double> updateHeroProperty(const engine::json::Value& list,
                                         const engine::json::Value& heroId, bool toPlayer = true);
// The one rule of a reply's property list, a hero's here: none, or a list (listFits, at most
// kMaxPropertyEntries) of "code,value" texts, each code one of the property codes
// (PropertyId::isCode) and each value a number a hero can have (DBTableHero::valueFits: within
// its range). Anything else (an entry of another shape, a boolean, a code no record has, a value
// out of range) refuses the reply (refuseReply with `who`): the caller applies nothing of it.
bool heroPropertyFits(const engine::json::Value& list, std::string_view who);
// The same for the player's values (GameUser::propertyRange: a level, a balance, a count).
bool playerPropertyFits(const engine::json::Value& list, std::string_view who);
// True when the reply's `key` names `asked`: the same whole number (or a text of it). Otherwise
// (another id, a fraction, a text that is no number, none) the reply is refused (refuseReply
// with `who`): it is no answer to what was asked.
bool replyNames(const engine::json::Value& reply, std::string_view key, long long asked,
                std::string_view who);
// A hero reply (star-up, evolution, one-key equip or strengthen) that answers for the hero
// asked (`petId`, replyNames) with hero values under `propertyKey` a hero can have
// (heroPropertyFits); otherwise it is refused whole, toasted.
bool heroReplyFits(const engine::json::Value& reply, long long asked,
                   std::string_view propertyKey, std::string_view who);
// Heroes are stored by the code that receives them; this only runs the callback.
void saveHero(const SaveHeroParams& params);
// REFRESH_TOP_INFO, then REFRESH_MAINCITY_INFO.
void refreshUserInfoUI();

}  // namespace vx
