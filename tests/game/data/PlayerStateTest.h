// PlayerStateTest: the fixture of the player-record and local-store suites: a clean engine with
// the player record's links recorded, and a log of the events the record raises.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/data/GameUser.h"
#include "tests/support/EngineTest.h"

namespace vxtest {

class PlayerStateTest : public EngineTest {
 protected:
  using Value = engine::json::Value;

  void SetUp() override;
  void TearDown() override;

  // The events logged so far, then an empty log.
  std::vector<std::string> takeEvents();

  // Each event as "name" or "name:<data>", in delivery order; tutorial and camp hand-offs as
  // "guide:..." and "camp:...".
  std::vector<std::string> events;
  double deviceClock = 5000;
  Value campPerDay;
  Value campTotal;
};

}  // namespace vxtest
