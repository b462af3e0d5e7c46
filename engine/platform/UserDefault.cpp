/*
 * Holds key-value settings in one JSON object in memory, read from disk on first use. The getters,
 * hasKey, set, deleteValueForKey and flush all go through load() first, so callers need no setup
 * call. A change marks the object dirty and flush() rewrites the whole file; the mark is cleared
 * only after a successful write, so a failed one is tried again at the next change or flush.
 */
#include "engine/platform/UserDefault.h"

#include <cstdio>
#include <limits>
#include <system_error>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"
#include "engine/platform/Singleton.h"

namespace fs = std::filesystem;

namespace engine {

UserDefault& UserDefault::getInstance() {
  // The constructor is private, so the object is made by a lambda inside a member, which may call
  // it.
  return Singleton<UserDefault>::get([] { return new UserDefault(); });
}

void UserDefault::reset() {
  Singleton<UserDefault>::reset();
}

std::optional<fs::path> UserDefault::filePath() const {
  return FileUtils::getInstance().userFilePath(kFileName);
}

void UserDefault::load() {
  if (loaded_) return;
  // Set before the work, so a missing or unreadable file is dealt with once and not again on each
  // access.
  loaded_ = true;
  values_ = json::Value::object();
  auto& files = FileUtils::getInstance();
  auto file = filePath();
  std::error_code ec;
  if (!file || !fs::exists(*file, ec)) return;
  auto text = files.readUserFile(kFileName);
  auto parsed = text ? json::parse(*text) : std::nullopt;
  // Valid JSON that is no object, such as [1, 2], is also set aside, since keys could not be
  // looked up in it.
  if (parsed && parsed->is_object()) {
    values_ = std::move(*parsed);
    return;
  }
  // Keep the unreadable file for a person to look at; the store starts empty.
  fs::path aside = *file;
  aside += ".corrupt";
  fs::rename(*file, aside, ec);
  std::printf("UserDefault: %s is no readable store; starting empty (old file kept as %s)\n",
              file->c_str(), ec ? "nothing" : aside.c_str());
}

bool UserDefault::getBoolForKey(std::string_view key, bool def) {
  load();
  return json::getBool(values_, key, def);
}

int UserDefault::getIntegerForKey(std::string_view key, int def) {
  load();
  return json::getInteger<int>(values_, key, def);
}

double UserDefault::getDoubleForKey(std::string_view key, double def) {
  load();
  return json::getNumber(values_, key, def);
}

std::string UserDefault::getStringForKey(std::string_view key, std::string_view def) {
  load();
  return json::getString(values_, key, def);
}

bool UserDefault::hasKey(std::string_view key) {
  load();
  return json::has(values_, key);
}

void UserDefault::set(std::string_view key, json::Value value) {
  // Without this, a change made before the first read would write a file holding that one key and
  // lose the stored ones.
  load();
  values_[std::string(key)] = std::move(value);
  dirty_ = true;
  flush();
}

void UserDefault::setBoolForKey(std::string_view key, bool value) {
  set(key, value);
}
void UserDefault::setIntegerForKey(std::string_view key, int value) {
  set(key, value);
}
void UserDefault::setDoubleForKey(std::string_view key, double value) {
  set(key, value);
}
void UserDefault::setStringForKey(std::string_view key, std::string_view value) {
  set(key, std::string(value));
}

void UserDefault::deleteValueForKey(std::string_view key) {
  load();
  if (values_.erase(std::string(key)) == 0) return;
  dirty_ = true;
  flush();
}

bool UserDefault::flush() {
  load();
  if (!dirty_) return true;
  // The replace handler puts a substitute character for invalid UTF-8, where the default handler
  // would throw.
  std::string text = values_.dump(2, ' ', false, json::Value::error_handler_t::replace) + "\n";
  if (!FileUtils::getInstance().writeUserFile(kFileName, text)) return false;
  dirty_ = false;
  return true;
}

}  // namespace engine
