// Instant actions, done on their first step: a function call, removing the node from its
// parent (with cleanup), showing and hiding it.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
 public:
  static std::shared_ptr<CallFunc> create(std::function<void()> fn);
  void update(double t) override;

 private:
  explicit CallFunc(std::function<void()> fn) : _fn(std::move(fn)) {}
  std::function<void()> _fn;
};

class RemoveSelf : public ActionInstant {
 public:
  static std::shared_ptr<RemoveSelf> create(bool cleanup = true);
  void update(double t) override;

 private:
  explicit RemoveSelf(bool cleanup) : _cleanup(cleanup) {}
  bool _cleanup;
};

class Show : public ActionInstant {
 public:
  static std::shared_ptr<Show> create();
  void update(double t) override;
};

class Hide : public ActionInstant {
 public:
  static std::shared_ptr<Hide> create();
  void update(double t) override;
};

}  // namespace engine
