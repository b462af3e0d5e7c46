// Easing: wraps an interval action and reshapes its progress. Rate easings follow t^rate (in)
// and t^(1/rate) (out); every curve starts at 0 and ends exactly at 1, and a rate of 0 or below
// jumps (in) or holds (out) rather than producing a NaN.
#pragma once

#include <memory>

#include "engine/core/Action.h"

namespace engine {

enum class EaseKind {
  In,
  Out,
  InOut,
  ExponentialIn,
  ExponentialOut,
  ExponentialInOut,
  SineIn,
  SineOut,
  SineInOut,
  BackIn,
  BackOut,
};

// The eased progress for t in 0..1 (the rate is used by In, Out and InOut only).
double easeProgress(EaseKind kind, double t, double rate = 1);

class ActionEase : public ActionInterval {
 public:
  static std::shared_ptr<ActionEase> create(EaseKind kind, std::shared_ptr<ActionInterval> inner,
                                            double rate = 1);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double t) override;
  EaseKind getKind() const { return _kind; }

 private:
  ActionEase(EaseKind kind, std::shared_ptr<ActionInterval> inner, double rate);
  EaseKind _kind;
  std::shared_ptr<ActionInterval> _inner;
  double _rate;
};

// The usual spellings.
inline std::shared_ptr<ActionEase> EaseIn(std::shared_ptr<ActionInterval> a, double rate) {
  return ActionEase::create(EaseKind::In, std::move(a), rate);
}
inline std::shared_ptr<ActionEase> EaseOut(std::shared_ptr<ActionInterval> a, double rate) {
  return ActionEase::create(EaseKind::Out, std::move(a), rate);
}
inline std::shared_ptr<ActionEase> EaseInOut(std::shared_ptr<ActionInterval> a, double rate) {
  return ActionEase::create(EaseKind::InOut, std::move(a), rate);
}

}  // namespace engine
