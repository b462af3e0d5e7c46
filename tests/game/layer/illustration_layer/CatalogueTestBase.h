// The fixture of the catalogue's and the line-ups' screen tests: the shipped tables and the
// real registration list.
#pragma once

#include "src/data/GameData.h"
#include "src/framework/ModuleLoader.h"
#include "src/init/ModuleList.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TableCheck.h"

namespace vxtest {

class CatalogueTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gameData().firstInit(staticDataDir());
    ModuleList::registerAll(ModuleLoader::getInstance());
  }
  void TearDown() override {
    EngineTest::TearDown();
    GameData::reset();
  }
};

}  // namespace vxtest
