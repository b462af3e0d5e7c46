/*
 * Checks how server replies reach local state and the screens: property strings go into
 * gameUser(), item records into the DBTableItem rows, and refreshes go out as events. The fixture
 * records the two refresh events in one list, so a test can compare their order and number as well
 * as their names.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableItem.h"
#include "src/init/CustomEvent.h"
#include "src/manager/ReplySync.h"
#include "src/vx/EventBus.h"
#include "tests/support/EngineTest.h"

using engine::json::Value;

namespace {

class ReplySyncTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (auto name : {CUSTOM_EVENT::REFRESH_TOP_INFO, CUSTOM_EVENT::REFRESH_MAINCITY_INFO}) {
      vx::addEventListener({.name = name, .callback = [this, name](engine::EventCustom&) {
                              sent.emplace_back(name);
                            }});
    }
  }

  std::vector<std::string> sent;
};

TEST_F(ReplySyncTest, PropertyListSetsEachValueThenRefreshesTheBarsOnce) {
  // Each entry is "id,value": 402 sets gold to 1500 and 403 sets ingot to 20. The text without a
  // comma and the bare 7 change neither value.
  vx::updateProperty(Value::parse(R"(["402,1500", "403,20", "no comma", 7])"));
  EXPECT_EQ(gameUser().getGold(), 1500);
  EXPECT_EQ(gameUser().getIngot(), 20);
  EXPECT_EQ(sent, std::vector<std::string>{"REFRESH_TOP_INFO"});

  sent.clear();
  vx::updateProperty(Value::array());
  EXPECT_EQ(sent, std::vector<std::string>{"REFRESH_TOP_INFO"});
}

TEST_F(ReplySyncTest, RefreshOfTheUserInfoSendsBothEventsInOrder) {
  vx::refreshUserInfoUI();
  EXPECT_EQ(sent, (std::vector<std::string>{"REFRESH_TOP_INFO", "REFRESH_MAINCITY_INFO"}));
}

TEST_F(ReplySyncTest, SavedItemReplacesTheStoredStackOrDeletesItAtCountZero) {
  gameUser().initWithData(Value{{"id", 77}});
  ASSERT_TRUE(DBTableItem::insertData(77, {{"dbId", 5}, {"itemId", 2001}, {"count", 3}}));
  ASSERT_TRUE(DBTableItem::insertData(77, {{"dbId", 6}, {"itemId", 2002}, {"count", 1}}));
  int callbacks = 0;
  // saveItem is given no user id, yet the rows are looked up under 77, the id loaded above. Row 5
  // goes at count 0, row 6 changes from 1 to 5 although its count comes as text, and row 8 is new.
  vx::saveItem({.items = Value::parse(R"([{"dbId":5,"itemId":2001,"count":0},
                                           {"dbId":6,"itemId":2002,"count":"5"},
                                           {"dbId":8,"itemId":2003,"count":2}])"),
                .callback = [&] { ++callbacks; }});
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(DBTableItem::getData(77, {{"dbid", 5}}).empty());
  EXPECT_EQ(engine::json::getInt(DBTableItem::getData(77, {{"dbid", 6}}), "count"), 5);
  EXPECT_EQ(engine::json::getInt(DBTableItem::getData(77, {{"dbid", 8}}), "itemid"), 2003);

  vx::saveHero({.hero = {{"id", 1}}, .callback = [&] { ++callbacks; }});
  EXPECT_EQ(callbacks, 2);
}

}  // namespace
