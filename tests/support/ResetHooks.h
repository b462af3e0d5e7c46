// The registry of process-wide state that every test starts without: game singletons register
// a reset here, and resetProcessState() runs them all before the engine itself is reset.
#pragma once

#include <filesystem>
#include <functional>

namespace vxtest {

// Registers a reset to run at the start and end of every engine test (in registration order).
void addResetHook(std::function<void()> hook);

// Runs every registered hook, then resets the engine: the Director (scenes, timers, actions,
// listeners), requests in flight, the platform caches and stores, audio and skeletons. The user
// data directory then lies in a temporary directory of the test process.
void resetProcessState();

// That temporary directory.
const std::filesystem::path& testUserDataDir();

}  // namespace vxtest
