// The hero screens' fixture: a level-40 player past stage 12 (level-up, skill and star-up tabs
// open, advance closed) with a store of two heroes, a piece that hero 1 could put on and the
// chips and jade of hero 1's next star, over the main city with the hero screens registered.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableEquipment.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableItem.h"
#include "src/db/LocalStore.h"
#include "src/init/ModuleList.h"
#include "src/layer/herolayer/HeroInfoLayer.h"
#include "src/layer/herolayer/HeroLayer.h"
#include "src/manager/LayerManager.h"
#include "src/manager/RedPointManage.h"
#include "src/manager/ReplySync.h"
#include "tests/game/layer/mainCityLayer/MainCityFixture.h"

namespace vxtest {

inline constexpr int kHeroUser = 4242;
inline constexpr int kPanda = 1;   // type 1 ("力量"), its chips are item 1001
inline constexpr int kRhino = 8;   // type 1
inline constexpr int kPeacock = 4; // type 2
inline constexpr int kBronzeBlade = 110011;  // slot 1, hero type 1, any level

class HeroScreenTest : public MainCityTest {
 protected:
  using Value = engine::json::Value;

  void SetUp() override {
    MainCityTest::SetUp();
    ModuleList::registerAll(ModuleLoader::getInstance());
    givePlayer(40, 12);
    gameUser().setUserId(kHeroUser);
    LocalStore::getInstance().use(kHeroUser);
    gameUser().setFeicui(20000);
    saveHero(kPanda, {{"level", 12}, {"curexp", 120}, {"maxexp", 300}, {"power", 1500}});
    saveHero(kRhino, {{"level", 10}, {"curexp", 50}, {"maxexp", 200}, {"power", 900}});
    items(1000 + kPanda, 40, 7001);
    items(kBronzeBlade, 1, 7002);
    city = openCity();
  }

  void TearDown() override {
    RedPointManage::resetInstance();
    MainCityTest::TearDown();
  }

  static void saveHero(int id, Value fields) {
    Value entry{{"id", id}, {"starLevel", 1}, {"advance", 1}};
    entry.update(fields);
    ASSERT_TRUE(DBTableHero::saveHeroes(kHeroUser, Value::array({entry})));
  }
  static void items(int itemId, int count, int dbId) {
    ASSERT_TRUE(DBTableItem::insertData(
        kHeroUser, Value{{"dbId", dbId}, {"itemId", itemId}, {"count", count}}));
  }
  static void wear(int heroId, int itemId, int dbId, int slot) {
    ASSERT_TRUE(DBTableEquipment::insertData(kHeroUser,
                                             Value{{"heroid", heroId},
                                                   {"itemid", itemId},
                                                   {"dbid", dbId},
                                                   {"bagindex", slot},
                                                   {"quality", 1},
                                                   {"strengLevel", 0}},
                                             Value()));
  }

  // The details screen pushed as a module the way the hero list opens it, its cells loaded and
  // the carousel's first page change run.
  HeroInfoLayer& openDetails(HeroInfoParams params = {}) {
    details = HeroInfoLayer::create(std::move(params));
    EXPECT_NE(details, nullptr);
    LayerManager::pushModule(details);
    stepSeconds(0.3);
    return *details;
  }

  std::string text(engine::Node* node) const {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->getString() : "<no label>";
  }

  // A parameter of the last request the loopback server received on `path`; "" when none.
  std::string sentParam(const std::string& path, const std::string& name) {
    std::string value;
    for (const auto& r : server.requests()) {
      if (r.path != path) continue;
      auto it = r.params.find(name);
      value = it == r.params.end() ? "" : it->second;
    }
    return value;
  }

  // A property list one entry past its bound (all `entry`), and a list of stacks of `itemId` one
  // past its bound whose first entry uses up the stack `dbId`.
  static Value propertiesPastTheBound(const char* entry) {
    Value list = Value::array();
    while (list.size() <= vx::kMaxPropertyEntries) list.push_back(entry);
    return list;
  }
  static Value stacksPastTheBound(int dbId, int itemId) {
    Value list = Value::array();
    for (std::size_t i = 0; i <= vx::kMaxItemEntries; ++i) {
      list.push_back(Value{{"dbId", i == 0 ? dbId : 9000 + static_cast<int>(i)}, {"itemId", itemId}, {"count", 0}});
    }
    return list;
  }

  static bool hasRedPoint(engine::Node* node) {
    return node && node->getChildByName("redPoint") != nullptr;
  }

  MainCitylayer* city = nullptr;
  std::shared_ptr<HeroInfoLayer> details;
};

}  // namespace vxtest
