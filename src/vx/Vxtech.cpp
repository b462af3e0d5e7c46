#include "src/vx/Vxtech.h"

#include <cstdio>

namespace vxtech {

namespace {
std::function<void(const RoleReport&)>& sink() {
  static std::function<void(const RoleReport&)> fn;
  return fn;
}
}  // namespace

void submitData(const RoleReport& report) {
  if (sink()) {
    sink()(report);
    return;
  }
  // The figures stay on the native side; the trace names only the kind.
  std::printf("native: role report kind %d\n", report.kind);
}

void setRoleReportSink(std::function<void(const RoleReport&)> fn) {
  sink() = std::move(fn);
}

}  // namespace vxtech
