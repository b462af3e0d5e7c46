// The player's stamina as the developer game server keeps it (StandIn.h): spent by the stages,
// coming back a point an interval up to the cap PlayerInfoList gives the player's level.
#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "devserver/ServerTables.h"
#include "devserver/StandIn.h"
#include "engine/platform/Json.h"
#include "src/data/PropertyId.h"

namespace devserver::returning {

namespace {

namespace json = engine::json;
using Clock = std::chrono::steady_clock;

// The stamina and the start of the running interval at `now`, from `stamina` settled up to
// `from`: each whole interval passed adds a point while the stamina is below `cap`; at the cap
// no interval runs (it starts again from `now`).
std::pair<long long, Clock::time_point> settled(long long stamina, Clock::time_point from,
                                                Clock::time_point now, long long cap,
                                                std::chrono::seconds every) {
  if (stamina >= cap || every.count() <= 0) return {stamina, now};
  const auto passed = (now - from) / every;
  if (passed <= 0) return {stamina, from};
  const long long gained = std::min<long long>(passed, cap - stamina);
  stamina += gained;
  if (stamina >= cap) return {stamina, now};
  return {stamina, from + std::chrono::duration_cast<Clock::duration>(gained * every)};
}

// VipInfoList's row of the stamina purchases a day, one column per VIP level.
constexpr long long kStaminaPurchasesRow = 3;

}  // namespace

void PlayerState::setStaminaEvery(std::chrono::seconds every) {
  recoverStamina();
  staminaEvery_ = every;
}

long long PlayerState::staminaCap() const {
  return json::getInt(devserver::ServerTables::get().rowWhere("PlayerInfoList", "level", level_),
                      "maxphysical");
}

long long PlayerState::stamina() const {
  return settled(balance(PropertyId::TILI), staminaFrom_, clock_(), staminaCap(), staminaEvery_)
      .first;
}

long long PlayerState::staminaCountdown() const {
  const auto now = clock_();
  const auto [stamina, from] =
      settled(balance(PropertyId::TILI), staminaFrom_, now, staminaCap(), staminaEvery_);
  if (stamina >= staminaCap()) return 0;
  const auto left = std::chrono::ceil<std::chrono::seconds>(staminaEvery_ - (now - from));
  return std::clamp<long long>(left.count(), 0, staminaEvery_.count());
}

void PlayerState::recoverStamina() {
  long long& stamina = balances_[PropertyId::TILI];
  std::tie(stamina, staminaFrom_) =
      settled(stamina, staminaFrom_, clock_(), staminaCap(), staminaEvery_);
}

bool PlayerState::takeStaminaDue() {
  recoverStamina();
  const std::pair now{balance(PropertyId::TILI), staminaCap()};
  return std::exchange(staminaPushed_, now) != now;
}

PlayerState::StaminaState PlayerState::staminaState() const {
  const auto row =
      devserver::ServerTables::get().rowWhere("VipInfoList", "id", kStaminaPurchasesRow);
  return {.now = stamina(),
          .cap = staminaCap(),
          .countdown = staminaCountdown(),
          .purchasesAllowed = static_cast<int>(json::getInt(row, "vip" + std::to_string(vip_)))};
}

}  // namespace devserver::returning
