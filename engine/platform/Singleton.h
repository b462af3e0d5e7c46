// Process-wide objects with a reset: one slot per type, filled on first use and emptied by
// reset, so that each test starts from a clean process state.
#pragma once

#include <memory>

namespace engine {

template <class T>
class Singleton {
 public:
  // The object, made by `make` (a callable giving a new T*) when there is none.
  template <class Make>
  static T& get(Make make) {
    auto& s = slot();
    if (!s) s.reset(make());
    return *s;
  }
  static void reset() { slot().reset(); }

 private:
  static std::unique_ptr<T>& slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

}  // namespace engine
