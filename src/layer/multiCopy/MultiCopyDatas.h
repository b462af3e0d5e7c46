// MultiCopyDatas: the team-copy store. Keeps the one function that waits for the member list of
// the team being joined; the member list of that copy calls it once.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/platform/JsonFwd.h"

class MultiCopyDatas {
 public:
  using Value = engine::json::Value;
  using JoinCall = std::function<void(const Value& joined)>;

  static MultiCopyDatas& getInstance();
  static void resetInstance();

  // Joins team `teamID` of the team copy `configID` ({parent, configID, teamID}) and keeps
  // `call` for the member list of that copy: {configID, teams}.
  void joinATeam(const Value& params, JoinCall call);

  // A member list arrived: calls the waiting function when the list is of the copy that was
  // joined, and clears it. True when it was called.
  bool onMembers(std::int64_t configID, const Value& joined);

  bool isWaiting() const { return static_cast<bool>(afterInvitedCall); }

  JoinCall afterInvitedCall;

 private:
  MultiCopyDatas() = default;
  std::int64_t joinedConfigID_ = 0;
};
