/*
 * Calls resetInstance on the session singletons in a fixed order, MsgCenter first, then the
 * stores, with UserDataMgr last.
 */
#include "tests/support/SessionResets.h"

#include "src/layer/camp/CampDatas.h"
#include "src/layer/chatroom/ChatDatas.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/layer/multiCopy/MultiCopyDatas.h"
#include "src/manager/UserDataMgr.h"
#include "src/network/socket/MsgCenter.h"

namespace vxtest {

void resetSocketSession() {
  MsgCenter::resetInstance();
  ChatDatas::resetInstance();
  FriendPublic::resetInstance();
  CampDatas::resetInstance();
  MultiCopyDatas::resetInstance();
  UserDataMgr::resetInstance();
}

}  // namespace vxtest
