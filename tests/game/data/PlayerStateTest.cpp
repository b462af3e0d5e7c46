/*
 * Wires the fixture into the event bus and the player record. SetUp subscribes to two refresh
 * events and replaces the record's links with lambdas that log to the events list or read and
 * write fixture fields; a test then acts and compares the result of takeEvents. TearDown unhooks
 * the links again.
 */
#include "tests/game/data/PlayerStateTest.h"

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/init/CustomEvent.h"
#include "src/vx/EventBus.h"

namespace vxtest {

void PlayerStateTest::SetUp() {
  EngineTest::SetUp();
  for (std::string_view name :
       {CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT, CUSTOM_EVENT::REFRESH_FUNCTION_BTNSHOW}) {
    std::string tag(name);
    // The tag is captured as an owned string because the listener runs long after this loop. An
    // event without data logs the bare name.
    vx::addEventListener({name, [this, tag](engine::EventCustom& e) {
                            events.push_back(e.data().is_null() ? tag
                                                                : tag + ":" + e.data().dump());
                          }});
  }
  auto& links = gameUser().links();
  links.triggerGuide = [this](int kind, double id) {
    events.push_back("guide:" + std::to_string(kind) + ":" + engine::json::numberText(id));
  };
  links.handleSpecial = [this](const Value& guide) { events.push_back("guide:" + guide.dump()); };
  links.setCampWarLatestResult = [this](const Value& r) { events.push_back("camp:" + r.dump()); };
  links.setSelfPerDayForce = [this](const Value& v) { campPerDay = v; };
  links.getSelfPerDayForce = [this] { return campPerDay; };
  links.setSelfAllForce = [this](const Value& v) { campTotal = v; };
  links.getSelfAllForce = [this] { return campTotal; };
  // The clock is read at each call, so a test can move time by assigning deviceClock.
  links.deviceClock = [this] { return deviceClock; };
}

void PlayerStateTest::TearDown() {
  // The link lambdas hold this fixture's address, so they must be gone before it is destroyed.
  gameUser().links() = GameUser::Links{};
  GameData::reset();
  EngineTest::TearDown();
}

std::vector<std::string> PlayerStateTest::takeEvents() {
  std::vector<std::string> out;
  out.swap(events);
  return out;
}

}  // namespace vxtest
