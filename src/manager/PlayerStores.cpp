#include "src/manager/PlayerStores.h"

#include "src/data/GameUser.h"
#include "src/db/LocalStore.h"
#include "src/layer/camp/CampDatas.h"
#include "src/layer/chatroom/ChatDatas.h"
#include "src/layer/chatroom/ChatRoomLayer.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/layer/guide/FunctionGuide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/multiCopy/MultiCopyDatas.h"
#include "src/macro/Openers.h"
#include "src/macro/UnlockCheck.h"
#include "src/manager/RedPointManage.h"
#include "src/manager/UserDataMgr.h"

// MailData and GuildData keep nothing between their requests, so they have no line here; a
// store that starts keeping state adds its line.
const std::vector<PlayerStores::Store>& PlayerStores::all() {
  static const std::vector<Store> stores = {
      {"gameUser", [] { GameUser::reset(); }},
      {"LocalStore", [] { LocalStore::getInstance().close(); }},  // the next login opens its own
      {"ChatDatas", [] { ChatDatas::resetInstance(); }},
      // The send cooldowns of one account are not the next one's.
      {"ChatRoomLayer", [] { ChatRoomLayer::resetClassState(); }},
      {"FriendPublic", [] { FriendPublic::resetInstance(); }},
      {"CampDatas", [] { CampDatas::resetInstance(); }},
      {"MultiCopyDatas", [] { MultiCopyDatas::resetInstance(); }},
      {"UserDataMgr", [] { UserDataMgr::resetInstance(); }},
      {"RedPointManage", [] { RedPointManage::resetInstance(); }},
      {"FUNCTION_INFO_DATA", [] { vx::resetUnlockCache(); }},
      {"vipScreenFlags", [] { vx::setVIPExist(false), vx::setVIPRewardExist(false); }},
      {"GuideMarg", [] { GuideMarg::reset(); }},
      {"FunctionGuide", [] { FunctionGuide::resetInstance(); }},
  };
  return stores;
}

void PlayerStores::resetAll() {
  for (const auto& store : all()) store.reset();
}
