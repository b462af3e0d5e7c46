/*
 * Reshapes the progress of an interval action without changing its length. The wrapper copies the
 * inner action's duration, starts and stops it along with itself, and on update hands it the
 * curve's value in place of t. The curves hold no state: a value depends only on kind, t and rate.
 */
#include "engine/core/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr double kBackOvershoot = 1.70158;

double powRate(double t, double exponent) {
  if (std::isinf(exponent)) return t >= 1 ? 1 : 0;
  return std::pow(t, exponent);
}
}  // namespace

double easeProgress(EaseKind kind, double t, double rate) {
  // The ends are returned directly because the exponential formulas miss them: ExponentialOut at t
  // = 1 would give 1 - 2^-10, about 0.999.
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  if (!(rate > 0)) rate = 0;
  // Out uses 1/rate: a rate of 0 gives an infinite exponent, which holds at 0 until the end.
  const double inverse = rate > 0 ? 1 / rate : INFINITY;
  constexpr double pi = std::numbers::pi;
  switch (kind) {
    case EaseKind::In:
      return powRate(t, rate);
    case EaseKind::Out:
      return powRate(t, inverse);
    case EaseKind::InOut:
      // Two half-size curves meet at 0.5. With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t =
      // 0.75 gives 0.875.
      return t < 0.5 ? 0.5 * powRate(2 * t, rate) : 1 - 0.5 * powRate(2 - 2 * t, rate);
    case EaseKind::ExponentialIn:
      return std::pow(2.0, 10 * (t - 1));
    case EaseKind::ExponentialOut:
      return 1 - std::pow(2.0, -10 * t);
    case EaseKind::ExponentialInOut:
      return t < 0.5 ? 0.5 * std::pow(2.0, 10 * (2 * t - 1))
                     : 0.5 * (2 - std::pow(2.0, -10 * (2 * t - 1)));
    case EaseKind::SineIn:
      return 1 - std::cos(t * pi / 2);
    case EaseKind::SineOut:
      return std::sin(t * pi / 2);
    case EaseKind::SineInOut:
      return -0.5 * (std::cos(pi * t) - 1);
    case EaseKind::BackIn:
      // Dips below 0 first: t = 0.5 gives about -0.088, so inner actions can receive progress
      // outside 0..1.
      return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case EaseKind::BackOut: {
      double u = t - 1;
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
  }
  return t;
}

std::shared_ptr<ActionEase> ActionEase::create(EaseKind kind, std::shared_ptr<ActionInterval> inner,
                                               double rate) {
  // The constructor reads the duration through inner, so null has to be turned away here.
  if (!inner) return nullptr;
  return std::shared_ptr<ActionEase>(new ActionEase(kind, std::move(inner), rate));
}

ActionEase::ActionEase(EaseKind kind, std::shared_ptr<ActionInterval> inner, double rate)
    : ActionInterval(inner->getDuration()), _kind(kind), _inner(std::move(inner)), _rate(rate) {}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _inner->startWithTarget(target);
}

void ActionEase::stop() {
  if (_target) _inner->stop();
  ActionInterval::stop();
}

void ActionEase::update(double t) {
  _inner->update(easeProgress(_kind, t, _rate));
}

}  // namespace engine
