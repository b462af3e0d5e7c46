// Fixture of the battle-unit suites: a clean engine with the shipped tables, a logged-in player
// whose local store the tests fill, and units built through the factory onto the running scene.
#pragma once

#include <memory>

#include "engine/platform/JsonValue.h"
#include "src/battle/Animal.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHeroSkill.h"
#include "tests/game/data/PlayerStateTest.h"
#include "tests/support/TableCheck.h"

namespace vxtest {

class BattleUnitTest : public PlayerStateTest {
 public:
  static constexpr int kUser = 4242;

 protected:
  void SetUp() override {
    PlayerStateTest::SetUp();
    gameData().firstInit(staticDataDir());
    gameUser().initWithData(Value{{"id", kUser}, {"level", 30}});
  }
  void TearDown() override {
    GameData::reset();
    PlayerStateTest::TearDown();
  }

  // A unit built by the factory and added to the running scene; null when refused.
  std::shared_ptr<Animal> build(const UnitParams& params) {
    auto unit = Animal::createWithParams(params);
    if (unit) scene().addChild(unit);
    return unit;
  }
  std::shared_ptr<Animal> hero(long long id) { return build({.id = id}); }
  std::shared_ptr<Animal> monster(long long id) {
    return build({.id = id, ._type = ANIMAL_TYPE::MONSTER});
  }
  // Stores an owned hero and its skill levels in the player's local store.
  void own(long long heroId, Value fields, Value skillLevels) {
    Value entry{{"id", heroId}, {"starLevel", 1}, {"level", 10}};
    entry.update(fields);
    gameData().saveDataToDB(Value::array({entry}), 1);
    DBTableHeroSkill::saveData(kUser, heroId, skillLevels);
  }
};

}  // namespace vxtest
