/*
 * Reads single columns of a unit's row, with a fallback for those where an absent number must not
 * count as 0.
 */
#include "src/data/HeroBase.h"

#include "engine/platform/Json.h"

namespace json = engine::json;

double HeroBase::angerCapacity(const json::Value& row) {
  return json::getNumber(row, "powermax", kDefaultAngerCapacity);
}

double HeroBase::startAnger(const json::Value& row) {
  return json::getNumber(row, "beginanger");
}

int HeroBase::initialStar(const json::Value& row) {
  return json::getInteger<int>(row, "star", 1);
}

bool HeroBase::drawHighlight(const json::Value& row) {
  // A row without a star value counts as one star here, so it gets no highlight.
  return initialStar(row) >= 3;
}

double HeroBase::displayScale(const json::Value& row) {
  return json::getNumber(row, "scale", 1);
}

bool HeroBase::isStageBoss(const json::Value& row) {
  // Only the value 1 marks a boss; other nonzero marks do not.
  return json::getInt(row, "mark") == 1;
}

bool HeroBase::isControlImmune(const json::Value& row) {
  return json::getInt(row, "res") == 1;
}
