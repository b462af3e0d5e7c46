/*
 * Remembers one pending team join and completes it when the members of that configID arrive. A new
 * join replaces the earlier one.
 */
#include "src/layer/multiCopy/MultiCopyDatas.h"

#include "engine/platform/Json.h"
#include "engine/platform/Singleton.h"
#include "src/network/socket/SocketSend.h"

namespace json = engine::json;

MultiCopyDatas& MultiCopyDatas::getInstance() {
  return engine::Singleton<MultiCopyDatas>::get([] { return new MultiCopyDatas(); });
}

void MultiCopyDatas::resetInstance() {
  engine::Singleton<MultiCopyDatas>::reset();
}

void MultiCopyDatas::joinATeam(const Value& params, JoinCall call) {
  joinedConfigID_ = json::getInt(params, "configID");
  afterInvitedCall = std::move(call);
  if (auto* writer = SocketSend::getInstance()) {
    writer->sendJoinMultiTeam(joinedConfigID_, json::getInt(params, "teamID"));
  }
}

bool MultiCopyDatas::onMembers(std::int64_t configID, const Value& joined) {
  if (!afterInvitedCall || configID != joinedConfigID_) return false;
  // Moved out and cleared before it runs, so the callback may start another join without losing
  // it, and a repeated members message returns false.
  JoinCall call = std::move(afterInvitedCall);
  afterInvitedCall = nullptr;
  call(joined);
  return true;
}
