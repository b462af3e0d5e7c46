// CampDatas: the camp store. Keeps the camp-war phase (0 reminder, 1 running, -1 over), the
// latest camp-war result (0 a draw, 1 or 2 the winning camp) and the player's camp force points
// of today and in total, which the player record hands over from the login and property codes.
#pragma once

#include "engine/platform/JsonValue.h"

class CampDatas {
 public:
  using Value = engine::json::Value;

  static CampDatas& getInstance();
  static void resetInstance();
  // Lets the player record hand its camp figures to this store.
  static void linkPlayerRecord();

  // The camp-war phase; null until the server first names one.
  Value _isCampWarStart;

  void setCampWarLatestResult(const Value& result) { latestResult_ = result; }
  const Value& getCampWarLatestResult() const { return latestResult_; }
  void setSelfPerDayForce(const Value& value) { perDayForce_ = value; }
  const Value& getSelfPerDayForce() const { return perDayForce_; }
  void setSelfAllForce(const Value& value) { allForce_ = value; }
  const Value& getSelfAllForce() const { return allForce_; }

 private:
  CampDatas() = default;

  Value latestResult_;
  Value perDayForce_;
  Value allForce_;
};
