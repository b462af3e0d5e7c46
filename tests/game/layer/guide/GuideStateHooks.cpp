// Registers the tutorial's process-wide state with the test harness: every engine test starts
// with an empty tutorial manager and no links of its own.
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/guide_layer/GuideSelectHeroLayer.h"
#include "tests/support/ResetHooks.h"

namespace {

const bool registered = [] {
  vxtest::addResetHook([] {
    GuideMarg::reset();
    GuideMarg::getInstance().links() = GuideMarg::Links{};
    GuideSelectHeroLayer::links() = GuideSelectHeroLayer::Links{};
  });
  return true;
}();

}  // namespace
