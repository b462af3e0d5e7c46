// The module loader (requires): modules found by path come from one registration list, are
// made on first load and handed back the same afterwards, so a module's class-level state lives
// for the process. A path that is not registered is an error, never a load.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// What a module hands back: a class with its own create functions, or a record of functions.
class ModuleClass {
 public:
  virtual ~ModuleClass() = default;
};

class ModuleLoader {
 public:
  using Factory = std::function<std::shared_ptr<ModuleClass>()>;

  static ModuleLoader& getInstance();
  // Forgets every loaded module (the registrations stay).
  static void reset();
  // Forgets every registration and loaded module: the loader as a process finds it before its
  // registration list has run (the tests' reset between tests).
  static void clear();

  // Registers a module path; a second registration of a path replaces the first.
  void registerModule(std::string path, Factory factory);
  // Forgets a registration and its loaded module (tests of a screen not built yet).
  void unregisterModule(std::string_view path);
  bool isRegistered(std::string_view path) const;
  bool isLoaded(std::string_view path) const;

  // The module of that path, made on first use; null (with a printed error) for a path that
  // is not registered or whose factory gave nothing.
  std::shared_ptr<ModuleClass> load(std::string_view path);

 private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::string, std::shared_ptr<ModuleClass>, std::less<>> loaded_;
};

// The module of `path` as the class the caller expects; null when it is absent or of
// another class.
template <typename T>
std::shared_ptr<T> requireModule(std::string_view path) {
  return std::dynamic_pointer_cast<T>(ModuleLoader::getInstance().load(path));
}
