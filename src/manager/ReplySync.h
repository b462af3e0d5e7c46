// The vx helpers that apply a reply's data: new player values (then the currency bars refresh),
// changed item stacks into the local store, new heroes, and the refresh of the figures shown.
#pragma once

#include <functional>
#include <optional>

#include "engine/platform/JsonValue.h"

namespace vx {

struct SaveItemParams {
  engine::json::Value items;  // a list of BagItem entries as replies send them
  std::function<void()> callback;
};

struct SaveHeroParams {
  engine::json::Value hero;
  std::function<void()> callback;
};

// Applies each "code,value" entry in order, then sends REFRESH_TOP_INFO once (also for an empty
// list).
void updateProperty(const engine::json::Value& list);
// Stores each entry as a whole in place of the stack of its dbId; a count of 0 deletes the
// stack. All entries are stored together or, on a store failure, none. Then the callback.
void saveItem(const SaveItemParams& params);
// The changed stacks of a reply: an entry whose count is above 0 is stored in place of its
// stack, any other (count 0, none, no number) deletes its stack; entries without a dbId are
// skipped. Stored like saveItem, all or none.
void saveChangedStacks(const engine::json::Value& items);
// Applies each "code,value" entry of a hero's property list, in order, to the stored hero and,
// with `toPlayer`, to the player record too (which ignores the hero codes); gives the last
// power (407) among them. Entries that are no "code,value" are skipped with a developer line.
std::optional<double> updateHeroProperty(const engine::json::Value& list,
                                         const engine::json::Value& heroId, bool toPlayer = true);
// Heroes are stored by the code that receives them; this only runs the callback.
void saveHero(const SaveHeroParams& params);
// REFRESH_TOP_INFO, then REFRESH_MAINCITY_INFO.
void refreshUserInfoUI();

}  // namespace vx
