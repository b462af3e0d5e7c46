/*
 * Keeps a process-wide list of callbacks and runs them, in registration order, ahead of a fixed
 * sequence of engine resets. The list is never emptied, so a hook registered once runs again at
 * each later reset. The user data directory is set again right after FileUtils is reset, before
 * UserDefault and the caches have their turn.
 */
#include "tests/support/ResetHooks.h"

#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/ShaderCache.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/View.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/ui/BitmapFont.h"
#include "tests/support/TempDir.h"

namespace vxtest {

namespace {
std::vector<std::function<void()>>& hooks() {
  // Built on first use, so a hook registered during another file's static initialisation still
  // finds a live list.
  static std::vector<std::function<void()>> list;
  return list;
}
}  // namespace

void addResetHook(std::function<void()> hook) {
  // An empty function is dropped, since calling it during a reset would throw.
  if (hook) hooks().push_back(std::move(hook));
}

// The user data directory of the test process: a temporary one, so no test writes to the
// real home directory. Removed when the process ends.
const std::filesystem::path& testUserDataDir() {
  static TempDir dir;
  return dir.path();
}

void resetProcessState() {
  // A hook must not call addResetHook: growing the vector here could invalidate the loop's
  // iterators.
  for (auto& hook : hooks()) hook();
  engine::Director::reset();
  engine::HttpClient::reset();
  engine::FileUtils::reset();
  engine::FileUtils::getInstance().setUserDataDir(testUserDataDir() / "data");
  engine::UserDefault::reset();
  engine::TextureCache::reset();
  engine::SpriteFrameCache::reset();
  engine::ShaderCache::reset();
  engine::AudioEngine::reset();
  engine::SkeletonCache::reset();
  engine::View::reset();
  engine::BitmapFont::clearCache();
  engine::NativeBridge::reset();
}

}  // namespace vxtest
