/*
 * Parses a cap from its cell and then limits hit amounts by it. A code outside 1 to 6 is stored as
 * 0, for which limit returns nothing and apply passes the amount through. The cap keeps no unit
 * values, so each call uses those handed in.
 */
#include "src/data/DamageCap.h"

#include <cmath>

#include "engine/platform/Json.h"
#include "src/data/CellText.h"
#include "src/framework/Functions.h"

namespace json = engine::json;

DamageCap DamageCap::parse(const json::Value& cell) {
  DamageCap cap;
  auto parts = framework::split(json::toText(cell), "#");
  if (!parts.empty()) {
    auto code = cellText::wholeNumber<int>(parts[0]);
    cap.code_ = code && *code >= 1 && *code <= 6 ? *code : 0;
  }
  if (parts.size() > 1) cap.factor_ = cellText::number(parts[1]).value_or(1);
  return cap;
}

std::optional<double> DamageCap::limit(const UnitValues& unit) const {
  switch (code_) {
    case 1:
      return factor_ * unit.maxHp;
    case 2:
      return factor_ * unit.hp;
    case 3:
      return factor_ * unit.physicalattack;
    case 4:
      return factor_ * unit.physicaldefence;
    case 5:
      return factor_ * unit.manaattack;
    case 6:
      return factor_ * unit.manadefence;
    default:
      return std::nullopt;
  }
}

// With code 1, factor 0.1 and maxHp 5000 the bound is 500: 800 becomes 500, -800 becomes -500 and
// 300 stays.
double DamageCap::apply(double amount, const UnitValues& unit) const {
  auto cap = limit(unit);
  if (!cap) return amount;
  double bound = std::fabs(*cap);
  if (std::fabs(amount) <= bound) return amount;
  return amount < 0 ? -bound : bound;
}
