// DamageCap: the bound on each hit of a skill, read from its `maxdamage` cell ("code#factor").
// Codes 1 to 6 name a value of the unit using the skill; any other code means no cap.
#pragma once

#include <optional>

#include "engine/platform/JsonFwd.h"

class DamageCap {
 public:
  // The values of the unit using the skill that a cap can name, as they are now.
  struct UnitValues {
    double maxHp = 0;
    double hp = 0;
    double physicalattack = 0;
    double physicaldefence = 0;
    double manaattack = 0;
    double manadefence = 0;
  };

  // A missing or non-numeric code counts as 0, a missing or non-numeric factor as 1.
  static DamageCap parse(const engine::json::Value& cell);

  int code() const { return code_; }
  double factor() const { return factor_; }
  bool hasCap() const { return code_ >= 1 && code_ <= 6; }
  // factor x the named value; nothing when the cap does not apply.
  std::optional<double> limit(const UnitValues& unit) const;
  // The amount cut to the cap where its size exceeds it, sign kept.
  double apply(double amount, const UnitValues& unit) const;

 private:
  int code_ = 0;
  double factor_ = 1;
};
