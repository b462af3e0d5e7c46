// Registers the resets of the socket session and the stores it feeds with the test harness, so
// every engine test starts without a session, a writer or stored pushes.
#include "src/layer/camp/CampDatas.h"
#include "src/layer/chatroom/ChatDatas.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/layer/multiCopy/MultiCopyDatas.h"
#include "src/manager/UserDataMgr.h"
#include "src/network/socket/MsgCenter.h"
#include "tests/support/ResetHooks.h"

namespace {

const bool registered = [] {
  vxtest::addResetHook([] {
    MsgCenter::resetInstance();
    ChatDatas::resetInstance();
    FriendPublic::resetInstance();
    CampDatas::resetInstance();
    MultiCopyDatas::resetInstance();
    UserDataMgr::resetInstance();
  });
  return true;
}();

}  // namespace
