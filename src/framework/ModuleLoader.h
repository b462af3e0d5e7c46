// The module loader: what the game finds by a module path ("src/layer/exchange_layer/
// ExchangeLayer", a hub tab named by data) comes from one explicit registration list. A module
// is made on its first load and the same object is handed back afterwards, so what a module
// class keeps lives for the whole process. A path that is not registered is an error.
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

  // Registers a module path; a second registration of a path replaces the first.
  void registerModule(std::string path, Factory factory);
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
