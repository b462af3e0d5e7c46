// The warehouse page opened from the HUD's backpack button on the fixture bag: the tabs, the
// grid order and the selection marks, the selection kept by dbid across recycled rows and a
// re-read, the panel, the empty notice, the red dot, upDateJson and the box refresh event.
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "src/item/ItemNode.h"
#include "src/resource/RewardType.h"
#include "src/layer/pub/ShowReward.h"
#include "tests/game/layer/warehouse_layer/WarehouseFixture.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

class WarehouseLayerTest : public WarehouseTest {};

using Strings = std::vector<std::string>;

TEST_F(WarehouseLayerTest, TheBackpackOpensTheConsumablesWithTheFirstSelected) {
  storeFixtureBag();
  auto& p = openPage();
  EXPECT_EQ(p.currentTab(), 1);
  EXPECT_TRUE(p.tabButton(1)->isSelected());
  EXPECT_FALSE(p.tabButton(5)->isSelected());
  EXPECT_EQ(shownDbids(), (Strings{"105", "104", "102", "106", "103", "101"}));
  EXPECT_EQ(p.grid()->numberOfCells(), 2);
  EXPECT_EQ(markedDbids(), (Strings{"105"}));
  EXPECT_EQ(p.rememberedDbid(), "105");
  EXPECT_TRUE(p.isPanelShown());
  EXPECT_EQ(p.nameLabel()->getString(), "橙色英雄灵石宝箱");
  EXPECT_EQ(p.countLabel()->getString(), "1");
  EXPECT_FALSE(p.isEmptyNoticeVisible());
  // 3 gold pouches, 20 VIP cards, 6 stamina items and one treasure box carry the red point.
  EXPECT_EQ(p.redPointNum(), 30);
  EXPECT_TRUE(p.isRedDotVisible());
  // The page asks nothing of the server.
  for (const auto& r : server.requests()) {
    EXPECT_TRUE(r.path != "/game/useItem" && r.path != "/game/sellItem" &&
                r.path != "/game/useSpecialItem")
        << r.path;
  }

  auto shot = saveScreenShot(scene(), "warehouse_consumables");
  ASSERT_TRUE(shot);
}

TEST_F(WarehouseLayerTest, TabsListTheirKindAndOpenAtTheirTopWithTheFirstSelected) {
  storeFixtureBag();
  auto& p = openPage();
  tapTab(5);
  EXPECT_EQ(shownDbids(), (Strings{"401", "302", "301", "201", "105", "104", "102", "106", "103", "101"}));
  EXPECT_EQ(markedDbids(), (Strings{"401"}));
  EXPECT_EQ(p.panelPosition(), 1);
  tapTab(3);
  EXPECT_EQ(shownDbids(), (Strings{"302", "301"}));
  EXPECT_EQ(markedDbids(), (Strings{"302"}));
  // The badge shows the level of strengthened equipment only; quality 4 gets the aura.
  EXPECT_EQ(vxtest::findByName(page->iconOf("301"), "levelBadge") != nullptr, true);
  EXPECT_EQ(vxtest::findByName(page->iconOf("302"), "levelBadge"), nullptr);
  EXPECT_NE(vxtest::findByName(page->iconOf("302"), "qualitySpine"), nullptr);
  EXPECT_EQ(vxtest::findByName(page->iconOf("301"), "qualitySpine"), nullptr);
  // The aura lies on its own piece's frame, clear of the piece beside it.
  auto* aura = vxtest::findByName(page->iconOf("302"), "qualitySpine");
  ASSERT_NE(aura, nullptr);
  EXPECT_TRUE(vxtest::inside(worldRect(*aura), worldRect(*page->iconOf("302"))));
  EXPECT_FALSE(vxtest::overlaps(worldRect(*aura), worldRect(*page->iconOf("301"))));
  // Tapping an icon moves the mark and the panel; the selected tab again changes nothing.
  tapIcon("301");
  EXPECT_EQ(markedDbids(), (Strings{"301"}));
  EXPECT_EQ(p.nameLabel()->getString(), "青铜刀");
  EXPECT_TRUE(showsSale());
  EXPECT_EQ(p.priceLabel()->getString(), "100");
  ASSERT_TRUE(saveScreenShot(scene(), "warehouse_equipment"));
  tapTab(3);
  EXPECT_EQ(markedDbids(), (Strings{"301"}));
  EXPECT_EQ(p.rememberedDbid(), "301");
  tapTab(2);
  EXPECT_EQ(shownDbids(), (Strings{"201"}));
  EXPECT_EQ(markedDbids(), (Strings{"201"}));
}

// The tip an item icon opens on any screen shows what the detail panel shows of that item: its
// name, its description and the count owned (every stack of it together); a currency's tip has
// no count.
TEST_F(WarehouseLayerTest, TheItemTipShowsWhatTheDetailPanelShows) {
  storeBag(Value::array({stack(501, 2001, 7), stack(502, 2001, 5), stack(503, 1001, 1)}));
  auto& p = openPage();
  tapIcon("501");
  auto text = [](engine::Node* root, std::string_view name) {
    auto* label = dynamic_cast<engine::Label*>(vxtest::findByName(root, name));
    return label ? label->getString() : std::string("<none>");
  };
  const std::string name = text(&p, "itemName");
  auto* block = vxtest::findByName(&p, "description");
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->getChildren().size(), 1u);
  const std::string description = static_cast<engine::Label&>(*block->getChildren()[0]).getString();
  EXPECT_FALSE(description.empty());
  EXPECT_EQ(p.countLabel()->getString(), "7");

  struct Case {
    ItemNodeParams params;
    std::string name, description, owned;
  } cases[] = {
      {{.itemId = 2001}, name, description, "拥有: 12 件"},
      {{.itemId = 1002}, "灵石.金鬃狮王", "<some>", "拥有: 0 件"},
      {{._type_ = RewardType.gold}, "<some>", "<none>", "<none>"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto icon = ItemNode::createWithParams(c.params);
    icon->showTip();
    auto* tip = scene().getChildByName(ItemNode::kTipName);
    ASSERT_NE(tip, nullptr);
    if (c.name != "<some>") {
      EXPECT_EQ(text(tip, "itemTipName"), c.name);
    }
    EXPECT_NE(text(tip, "itemTipName"), "");
    if (c.description == "<some>") {
      EXPECT_NE(text(tip, "itemTipEffect"), "<none>");
    } else {
      EXPECT_EQ(text(tip, "itemTipEffect"), c.description);
    }
    EXPECT_EQ(text(tip, "itemTipOwned"), c.owned);
    if (c.name == name) {
      EXPECT_TRUE(saveScreenShot(scene(), "item_tip"));
    }
    tip->removeFromParent();
  }
}

TEST_F(WarehouseLayerTest, AnEmptyTabShowsTheNoticeAndHidesThePanel) {
  storeBag(Value::array({stack(1, 2005, 3)}));
  auto& p = openPage();
  EXPECT_EQ(shownDbids(), (Strings{"1"}));
  tapTab(4);
  EXPECT_EQ(p.shownCount(), 0u);
  EXPECT_TRUE(p.isEmptyNoticeVisible());
  EXPECT_FALSE(p.isPanelShown());
  EXPECT_EQ(p.grid()->numberOfCells(), 0);
  tapTab(1);
  EXPECT_FALSE(p.isEmptyNoticeVisible());
  EXPECT_TRUE(p.isPanelShown());
  EXPECT_EQ(markedDbids(), (Strings{"1"}));
}

TEST_F(WarehouseLayerTest, AnEmptyStoreShowsOnlyTheNotice) {
  auto& p = openPage();
  EXPECT_TRUE(p.isEmptyNoticeVisible());
  EXPECT_FALSE(p.isPanelShown());
  EXPECT_FALSE(p.isRedDotVisible());
  EXPECT_EQ(p.grid()->numberOfCells(), 0);
}

TEST_F(WarehouseLayerTest, SelectionIsKeptByDbidAcrossRecycledRows) {
  Value bag = Value::array();
  for (int i = 0; i < 60; ++i) bag.push_back(stack(1000 + i, 110011, 1));  // 12 rows of equipment
  storeBag(bag);
  auto& p = openPage();
  tapTab(3);
  ASSERT_EQ(p.grid()->numberOfCells(), 12);
  tapIcon("1002");
  const std::size_t madeAtFirst = p.cellsCreated();
  // Scroll to the end and back: the rows are recycled and the mark follows the stack.
  auto* grid = p.grid();
  grid->setContentOffset({0, grid->maxContainerOffset().y});
  stepFrames(2);
  EXPECT_EQ(p.iconOf("1002"), nullptr);
  EXPECT_TRUE(markedDbids().empty());
  grid->setContentOffset({0, grid->minContainerOffset().y});
  stepFrames(2);
  EXPECT_EQ(markedDbids(), (Strings{"1002"}));
  EXPECT_EQ(p.rememberedDbid(), "1002");
  EXPECT_EQ(p.cellsCreated(), madeAtFirst);
  EXPECT_LE(p.cellsCreated(), static_cast<std::size_t>(grid->getViewSize().height / 88) + 2);
}

TEST_F(WarehouseLayerTest, UsingUpAStackSelectsTheOneThatTakesItsPlace) {
  struct Case {
    int removedAt;  // position from 1 in a tab of nine
    int count;
    std::string selected;
  } cases[] = {{4, 9, "3004"}, {9, 9, "3007"}, {1, 1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.removedAt);
    Value bag = Value::array();
    for (int i = 0; i < c.count; ++i) bag.push_back(stack(3000 + i, 1001, 1));
    LocalStore::getInstance().use(kUser);
    for (const auto& s : DBTableItem::getDataByID()) DBTableItem::deleteData(kUser, s["dbid"]);
    storeBag(bag);
    auto& p = openPage();
    tapTab(2);
    const std::string gone = shownDbids()[static_cast<std::size_t>(c.removedAt - 1)];
    tapIcon(gone);
    p.sellCallback(Value{{"silver", 100}, {"dbId", gone}, {"itemCount", 0}});
    stepSeconds(0.5);
    EXPECT_EQ(storedCount(std::stoll(gone)), -1);
    EXPECT_EQ(p.shownCount(), static_cast<std::size_t>(c.count - 1));
    EXPECT_EQ(p.rememberedDbid(), c.selected);
    if (c.selected.empty()) {
      EXPECT_FALSE(p.isPanelShown());
      EXPECT_TRUE(p.isEmptyNoticeVisible());
    } else {
      EXPECT_EQ(markedDbids(), (Strings{c.selected}));
      EXPECT_TRUE(p.isPanelShown());
    }
    LayerManager::removeLayout(&p);
    stepFrames(2);
  }
}

TEST_F(WarehouseLayerTest, ACountChangeKeepsTheSelectionAndAnUnknownDbidStoresNothing) {
  storeFixtureBag();
  auto& p = openPage();
  tapIcon("103");
  p.upDateJson("103", 4);
  p.ShowItemDetailPanel(*p.panelPosition(), true);
  EXPECT_EQ(markedDbids(), (Strings{"103"}));
  EXPECT_EQ(p.countLabel()->getString(), "4");
  EXPECT_EQ(page->iconOf("103")->countText(), "4");
  EXPECT_EQ(storedCount(103), 4);
  const auto stacks = DBTableItem::getDataByID().size();
  p.upDateJson("999", 5);
  EXPECT_EQ(DBTableItem::getDataByID().size(), stacks);
  EXPECT_EQ(storedCount(999), -1);
}

TEST_F(WarehouseLayerTest, TheBoxEventShowsTheRewardsAndReadsTheStoreAgain) {
  storeFixtureBag();
  auto& p = openPage();
  // No list, or an empty one: nothing.
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_ITEM, Value{{"show_data", Value::array()}});
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_ITEM, Value::object());
  EXPECT_EQ(findByName(ShowReward::kName), nullptr);
  // The remembered stack still listed stays selected, where the new order puts it.
  tapIcon("103");
  ASSERT_TRUE(DBTableItem::insertData(kUser, stack(107, 2006, 1)));  // quality 3: before 2004
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_ITEM,
                    Value{{"show_data", Value::parse(R"([{"rewardtype":4,"id":2006,"num":1},)"
                                                     R"({"rewardtype":4,"id":2005,"num":2}])")}});
  stepSeconds(0.5);
  auto* reward = dynamic_cast<ShowReward*>(findByName(ShowReward::kName));
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->rewardCount(), 2u);
  EXPECT_EQ(shownDbids(), (Strings{"105", "104", "107", "102", "106", "103", "101"}));
  EXPECT_EQ(markedDbids(), (Strings{"103"}));
  EXPECT_EQ(p.panelPosition(), 6);
  // A remembered stack used up meanwhile: the first stack is selected, not the gone one.
  reward->close();
  tapIcon("101");
  DBTableItem::deleteData(kUser, 101);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_ITEM,
                    Value{{"show_data", Value::parse(R"([{"rewardtype":4,"id":2005,"num":1}])")}});
  stepSeconds(0.5);
  EXPECT_EQ(markedDbids(), (Strings{"105"}));
  EXPECT_EQ(p.rememberedDbid(), "105");
  EXPECT_EQ(p.nameLabel()->getString(), "橙色英雄灵石宝箱");
  // The red point follows the store: the gold pouches are gone, one large pouch came.
  EXPECT_EQ(p.redPointNum(), 28);
}

TEST_F(WarehouseLayerTest, ElevenStacksMakeThreeRowsTheLastWithOne) {
  Value bag = Value::array();
  for (int i = 0; i < 11; ++i) bag.push_back(stack(10 + i, 2000, 1));
  storeBag(bag);
  auto& p = openPage();
  EXPECT_EQ(p.grid()->numberOfCells(), 3);
  auto* last = p.grid()->cellAtIndex(2);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->getChildren().size(), 1u);
  EXPECT_FLOAT_EQ(last->getChildren()[0]->getPositionX(), 44);
}

}  // namespace
}  // namespace vxtest
