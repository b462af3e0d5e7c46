// vxtech: the calls the client makes to the phone's native publishing layer. The layer lies
// outside the client; here a replaceable sink receives each call (a one-line trace by default).
#pragma once

#include <functional>
#include <string>

#include "engine/platform/Json.h"

namespace vxtech {

// A role report, in the order the native side takes its arguments.
struct RoleReport {
  engine::json::Value userId;
  std::string nickname;
  double level = 0;
  std::string serverName;
  double vip = 0;
  int kind = 0;  // 2: the starter hero was granted
  double diamonds = 0;
  double serverId = 0;
  double campId = 0;
};

void submitData(const RoleReport& report);

// Replaces where reports go (an empty function restores the trace).
void setRoleReportSink(std::function<void(const RoleReport&)> sink);

}  // namespace vxtech
