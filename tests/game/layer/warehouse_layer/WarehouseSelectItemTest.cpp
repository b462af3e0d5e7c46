// The choose-one box opened from the warehouse: its candidates and tiles, the pick, the
// "useSpecialItem?" parameters, a refusal that keeps it open, and an accepted pick that writes
// the store, shows the rewards on the page and closes the box.
#include <gtest/gtest.h>

#include "src/data/GameData.h"
#include "src/language/LanguageZh.h"
#include "src/layer/pub/ShowReward.h"
#include "src/layer/warehouse_layer/WarehouseSelectItem.h"
#include "src/manager/ReplySync.h"
#include "src/resource/Resource.h"
#include "tests/game/layer/warehouse_layer/WarehouseFixture.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

class WarehouseSelectItemTest : public WarehouseTest {
 protected:
  WarehouseSelectItem* box() {
    return dynamic_cast<WarehouseSelectItem*>(findByName(WarehouseSelectItem::kName));
  }
  // Opens the box of the selected stack through the use button.
  WarehouseSelectItem& openBox() {
    auto* b = actionButton();
    EXPECT_NE(b, nullptr);
    tap(*b);
    stepSeconds(0.5);
    EXPECT_NE(box(), nullptr);
    return *box();
  }
  void tapInBox(std::string_view name) {
    auto* node = vxtest::findByName(box(), name);
    ASSERT_NE(node, nullptr) << name;
    tap(*node);
    stepFrames(2);
  }
  bool boxShownOn(int position) {
    auto* tile = box()->tileAt(position);
    auto* mark = tile ? tile->getChildByName("selectBox") : nullptr;
    return mark && mark->isVisible();
  }
};

TEST_F(WarehouseSelectItemTest, TheChipBoxListsItsCandidatesAndSendsThePick) {
  storeFixtureBag();
  openPage();
  EXPECT_EQ(page->rememberedDbid(), "105");  // the orange chip box tops the consumables
  auto& b = openBox();
  ASSERT_EQ(b.candidates().size(), 4u);  // 1009, 1012, 1031, 1042
  EXPECT_EQ(b.grid()->numberOfCells(), 1);
  EXPECT_EQ(b.selectIndex(), 1);
  EXPECT_TRUE(boxShownOn(1));
  // Each chip's own rank frames it; the avatar is of hero id = item id - 1000.
  for (int i = 1; i <= 4; ++i) {
    const auto& c = b.candidates()[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(b.framePathOf(i), "res/quality/chip_" + std::to_string(c.rank) + ".png");
  }
  EXPECT_EQ(b.iconPathOf(1), "res/avatar/hero_009.png");
  EXPECT_EQ(b.iconPathOf(4), "res/avatar/hero_042.png");

  auto shot = saveScreenShot(scene(), "warehouse_choose_one");
  ASSERT_TRUE(shot);

  // A refusal keeps the box open with the same pick; a second confirm sends it again.
  server.answer("/game/useSpecialItem", {.body = R"({"result":2,"msg":"宝箱已打开"})"});
  tapInBox("tile_3");
  EXPECT_EQ(b.selectIndex(), 3);
  EXPECT_FALSE(boxShownOn(1));
  EXPECT_TRUE(boxShownOn(3));
  tapInBox("tile_3");
  EXPECT_EQ(b.selectIndex(), 3);
  tapInBox("selectConfirm");
  settle();
  EXPECT_EQ(takeToasts(), (std::vector<std::string>{"宝箱已打开"}));
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(storedCount(105), 1);
  server.answer("/game/useSpecialItem", {.body = R"({"result":2})"});
  tapInBox("selectConfirm");
  settle();
  EXPECT_EQ(takeToasts(), (std::vector<std::string>{std::string(LANGUAGE_TIPS_WEBERROR)}));
  ASSERT_NE(box(), nullptr);

  server.answer("/game/useSpecialItem", {.body = warehouseReplies::kPickChipReply});
  tapInBox("selectConfirm");
  settle();
  stepSeconds(0.5);
  auto picks = sent("/game/useSpecialItem");
  ASSERT_EQ(picks.size(), 3u);
  for (const auto& p : picks) {
    EXPECT_EQ(param(p, "baseId"), "4242");
    EXPECT_EQ(param(p, "dropid"), "84001");  // the box's item id
    EXPECT_EQ(param(p, "itemid"), "1031");
    EXPECT_EQ(param(p, "count"), "10");
    EXPECT_EQ(param(p, "charType"), "0");
  }
  // Accepted: the box stack leaves the store, the chips come, the page shows the rewards and
  // lists the store anew with its first stack selected; the box closes.
  EXPECT_EQ(box(), nullptr);
  EXPECT_EQ(storedCount(105), -1);
  EXPECT_EQ(storedCount(501), 10);
  auto* reward = dynamic_cast<ShowReward*>(findByName(ShowReward::kName));
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->rewardCount(), 1u);
  EXPECT_EQ(shownDbids(), (std::vector<std::string>{"104", "102", "106", "103", "101"}));
  EXPECT_EQ(markedDbids(), (std::vector<std::string>{"104"}));
}

// A pick whose reward list is longer than any a box can mean is refused whole with the toast:
// the box stays open and nothing is stored or shown. Amounts no reward can have are left out of
// the pop-up of an accepted pick.
TEST_F(WarehouseSelectItemTest, APickPastTheListBoundOrWithImpossibleAmounts) {
  storeFixtureBag();
  openPage();
  openBox();
  Value reply = Value::parse(warehouseReplies::kPickChipReply);
  reply["addItem"] = Value::array();
  for (std::size_t i = 0; i <= vx::kMaxItemEntries; ++i) reply["addItem"].push_back("1009,10");
  server.answer("/game/useSpecialItem", {.body = reply.dump()});
  tapInBox("selectConfirm");
  settle();
  EXPECT_EQ(takeToasts(), (std::vector<std::string>{std::string(LANGUAGE_TIPS_REPLY_TOO_LONG)}));
  EXPECT_NE(box(), nullptr);
  EXPECT_EQ(storedCount(105), 1);
  EXPECT_EQ(storedCount(501), -1);
  EXPECT_EQ(findByName(ShowReward::kName), nullptr);

  reply["addItem"] = Value::array({"1009,-1", "1009,9223372036854775808", "1009,1e+300", "1009,2.5",
                                   "1009,10"});
  server.answer("/game/useSpecialItem", {.body = reply.dump()});
  tapInBox("selectConfirm");
  settle();
  stepSeconds(0.5);
  EXPECT_EQ(box(), nullptr);
  auto* reward = dynamic_cast<ShowReward*>(findByName(ShowReward::kName));
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->rewardCount(), 1u);
  EXPECT_NE(vxtest::findByText(reward, "10"), nullptr);
  EXPECT_EQ(vxtest::findByText(reward, "-1"), nullptr);
}

TEST_F(WarehouseSelectItemTest, AnItemBoxShowsItsOwnQualityAndCellsAsWritten) {
  Value rows = Value::array(
      {Value{{"dropid", 5001}, {"dropprops1", "1001#1000#100"}, {"dropprops2", "2005#3"},
             {"dropprops3", "2004#1"}, {"dropprops4", ""}, {"dropprops5", "2006#1"}}});
  gameData().setTable("StageDropList", rows);
  gameData().analyseDataByPrimaryKey();
  storeBag(Value::array({stack(1, 5001, 2)}));
  openPage();
  auto& b = openBox();
  ASSERT_EQ(b.candidates().size(), 3u);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(b.framePathOf(i), vx::resource.getQualityItemBgPath(1));
  EXPECT_EQ(b.iconPathOf(2), vx::resource.getItemImgById(2005));
  server.answer("/game/useSpecialItem", {.body = R"({"result":0,"items":[{"dbId":1,"count":1}]})"});
  tapInBox("selectConfirm");  // without touching a tile: the first candidate
  settle();
  auto picks = sent("/game/useSpecialItem");
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(param(picks[0], "dropid"), "5001");
  EXPECT_EQ(param(picks[0], "itemid"), "1001");
  EXPECT_EQ(param(picks[0], "count"), "1000");
  EXPECT_EQ(storedCount(1), 1);
  // No rewards in the reply: the page neither shows a pop-up nor reads the store again.
  EXPECT_EQ(findByName(ShowReward::kName), nullptr);
}

TEST_F(WarehouseSelectItemTest, ABoxWithoutCandidatesSendsNothingAndCancelCloses) {
  gameData().setTable("StageDropList", Value::array());
  gameData().analyseDataByPrimaryKey();
  storeBag(Value::array({stack(1, 5002, 1)}));
  openPage();
  auto& b = openBox();
  EXPECT_TRUE(b.candidates().empty());
  EXPECT_EQ(b.grid()->numberOfCells(), 0);
  tapInBox("selectConfirm");
  settle();
  EXPECT_TRUE(sent("/game/useSpecialItem").empty());
  tapInBox("selectCancel");
  stepSeconds(0.5);
  EXPECT_EQ(box(), nullptr);
}

TEST_F(WarehouseSelectItemTest, ChipAvatarsAreOfTheHeroIdBehindTheThousand) {
  gameData().setTable("StageDropList",
                      Value::array({Value{{"dropid", 84000}, {"dropprops1", "1100#5"},
                                          {"dropprops2", "1037#10#100"}}}));
  gameData().analyseDataByPrimaryKey();
  storeBag(Value::array({stack(1, 84000, 1)}));
  openPage();
  auto& b = openBox();
  ASSERT_EQ(b.candidates().size(), 2u);
  EXPECT_EQ(b.iconPathOf(1), "res/avatar/hero_100.png");
  EXPECT_EQ(b.iconPathOf(2), "res/avatar/hero_037.png");
  // A chip without a catalogue row is framed as of rank 1.
  EXPECT_EQ(b.framePathOf(1), "res/quality/chip_1.png");
}

TEST_F(WarehouseSelectItemTest, TwelveOfSixteenCellsInTwoRows) {
  Value row{{"dropid", 5003}};
  for (int i = 1; i <= 16; ++i) row["dropprops" + std::to_string(i)] = "2005#" + std::to_string(i);
  gameData().setTable("StageDropList", Value::array({row}));
  gameData().analyseDataByPrimaryKey();
  storeBag(Value::array({stack(1, 5003, 1)}));
  openPage();
  auto& b = openBox();
  ASSERT_EQ(b.candidates().size(), 12u);
  EXPECT_EQ(b.candidates().back().count, "12");
  EXPECT_EQ(b.grid()->numberOfCells(), 2);
}

}  // namespace
}  // namespace vxtest
