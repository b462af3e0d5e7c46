#include "tests/support/ResetHooks.h"

#include <vector>

#include "engine/core/Director.h"

namespace vxtest {

namespace {
std::vector<std::function<void()>>& hooks() {
  static std::vector<std::function<void()>> list;
  return list;
}
}  // namespace

void addResetHook(std::function<void()> hook) {
  if (hook) hooks().push_back(std::move(hook));
}

void resetProcessState() {
  for (auto& hook : hooks()) hook();
  engine::Director::reset();
}

}  // namespace vxtest
