#include "src/manager/ReplySync.h"

#include <cstdio>

#include "src/data/GameUser.h"
#include "src/data/PropertyUpdate.h"
#include "src/db/DBTableItem.h"
#include "src/init/CustomEvent.h"
#include "src/vx/EventBus.h"

namespace vx {

void updateProperty(const engine::json::Value& list) {
  if (list.is_array()) {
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
  if (params.items.is_array() &&
      !DBTableItem::replaceStacks(gameUser().getUserId(), params.items)) {
    std::printf("saveItem: the item stacks could not be stored; the store is unchanged\n");
  }
  if (params.callback) params.callback();
}

void saveHero(const SaveHeroParams& params) {
  if (params.callback) params.callback();
}

void refreshUserInfoUI() {
  dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
  dispatchEvent(CUSTOM_EVENT::REFRESH_MAINCITY_INFO);
}

}  // namespace vx
