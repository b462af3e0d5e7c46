// The device's key-value store: a few bool, integer, real and text values that survive restarts,
// kept as one JSON object in the user's data directory (owner-only). Every change is written
// through at once; a file that cannot be read back is set aside and the store starts empty.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/JsonValue.h"

namespace engine {

class UserDefault {
 public:
  static UserDefault& getInstance();
  // Forgets the values in memory; the next use reads the file again (from the user data
  // directory as it is then).
  static void reset();

  // The store's file name in the user data directory.
  static constexpr std::string_view kFileName = "UserDefault.json";

  // Reads give the default for a key never stored or holding a value of no use for the type.
  bool getBoolForKey(std::string_view key, bool def = false);
  int getIntegerForKey(std::string_view key, int def = 0);
  double getDoubleForKey(std::string_view key, double def = 0);
  std::string getStringForKey(std::string_view key, std::string_view def = "");
  bool hasKey(std::string_view key);

  void setBoolForKey(std::string_view key, bool value);
  void setIntegerForKey(std::string_view key, int value);
  void setDoubleForKey(std::string_view key, double value);
  void setStringForKey(std::string_view key, std::string_view value);
  void deleteValueForKey(std::string_view key);

  // Writes what is not yet on disk (after a failed write); true when the file is current.
  bool flush();

  // Where the store lives; nothing when the user data directory cannot be made.
  std::optional<std::filesystem::path> filePath() const;

 private:
  UserDefault() = default;
  void load();
  void set(std::string_view key, json::Value value);

  bool loaded_ = false;
  bool dirty_ = false;
  json::Value values_ = json::Value::object();
};

}  // namespace engine
