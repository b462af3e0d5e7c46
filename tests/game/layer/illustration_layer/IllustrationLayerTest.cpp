// The hero catalogue opened as the game opens it, over the shipped tables (titles and group
// order, cell places, the drop-down, the hero page) and over small authored tables (rows, gaps
// and unusable group values); also the pictures of the catalogue and the hero page.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "src/data/GameData.h"
#include "src/gui/vx/VXDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/language/LanguageZh.h"
#include "src/layer/illustration_layer/IllustrationHeroLayer.h"
#include "src/layer/illustration_layer/IllustrationLayer.h"
#include "src/macro/Openers.h"
#include "src/manager/LayerManager.h"
#include "tests/game/layer/illustration_layer/CatalogueTestBase.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/TouchDriver.h"

namespace {

using Value = engine::json::Value;

// Three views of the page are tied together by index: a heroList() entry names the hero's place in
// heroIcons(), whatever the current mode shows first, while heroData() holds the listed heroes
// split into groups. The helpers translate between these views, so the tests can speak in hero
// ids.
class IllustrationLayerTest : public vxtest::CatalogueTest {
 protected:
  // The catalogue as the opener shows it, its list scrolled to the top.
  IllustrationLayer* open() {
    // The page is not taken from the opener but from the top of LayerManager's layouts once 0.2 s
    // have run. The cast gives null when another kind of page lies on top, so callers assert the
    // result before using it.
    vx::createIllustrationLayer();
    stepSeconds(0.2);
    return dynamic_cast<IllustrationLayer*>(LayerManager::topModuleLayouts().back());
  }

  // Goes from the id through the list entry's index to the icon, because the icons are ordered
  // neither by id nor by shown place. An id the page does not list gives null.
  static engine::Node* cellOf(IllustrationLayer& page, int heroId) {
    for (const auto& hero : page.heroList()) {
      if (hero.id == heroId) return page.heroIcons()[hero.index].get();
    }
    return nullptr;
  }

  // The hero ids of each non-empty group, in their shown order.
  static std::vector<std::vector<int>> groupIds(const IllustrationLayer& page) {
    // Empty groups are dropped, so an index here counts shown groups and lines up with
    // groupTitles(), not with heroData(). If no hero stands in the middle row, ids[1] is the back
    // row.
    std::vector<std::vector<int>> ids;
    for (const auto& group : page.heroData()) {
      if (group.empty()) continue;
      ids.emplace_back();
      for (const auto& entry : group) ids.back().push_back(entry.id);
    }
    return ids;
  }

  // The captions keep the order of dropEntries(), so a caption's index is also the index of the
  // entry to tap.
  static std::vector<std::string> entryCaptions(const IllustrationLayer& page) {
    std::vector<std::string> captions;
    for (const auto& entry : page.dropEntries()) {
      captions.push_back(dynamic_cast<engine::Label*>(entry->getLabel())->getString());
    }
    return captions;
  }

  // mode2 is a Value and not an int so that a case can put text such as "前" where a group number
  // belongs. The defaults place a row in group 1 of modes 2 and 3, so a case spells out just the
  // column it is about.
  static Value introRow(int id, int mode1, const Value& mode2 = 1, int mode3 = 1) {
    return {{"id", id},         {"name", "英雄" + std::to_string(id)},
            {"mode1class", mode1}, {"mode2class", mode2},
            {"mode3class", mode3}, {"shanbushan", 0}};
  }
};

// One page is led through the three modes by its own drop-down. In each mode the sizes add up to
// the 42 heroes of the shipped table (19 + 8 + 15, 15 + 15 + 12, 2 + 10 + 10 + 15 + 5), so a hero
// lost by a grouping would show.
TEST_F(IllustrationLayerTest, ShippedTablesListTheGroupsOfEachModeInOrder) {
  auto* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->typeNum(), 3);
  EXPECT_EQ(page->sortType(), 1);
  EXPECT_EQ(page->heroIcons().size(), 42u);
  struct Case {
    int mode;
    std::vector<std::string> titles;
    std::vector<int> firstIds;  // the head of each group
    std::vector<std::size_t> sizes;
  } cases[] = {
      {1, {"前排英雄", "中排英雄", "后排英雄"}, {31, 9, 49}, {19, 8, 15}},
      {2, {"力量英雄", "魔力英雄", "敏捷英雄"}, {31, 49, 9}, {15, 15, 12}},
      {3,
       {"红色至尊英雄", "橙色顶级英雄", "紫色稀有英雄", "高级蓝色英雄", "普通绿色英雄"},
       {49, 9, 1, 4, 5},
       {2, 10, 10, 15, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // The page opens in mode 1, so the first case needs no change. The drop-down offers the other
    // modes alone, so there would be no entry to look up for the current one.
    if (page->sortType() != c.mode) {
      tap(*page->sortBar());
      stepSeconds(0.3);
      // modeOfEntry counts entries from 1 and dropEntries() from 0, hence the minus one in the
      // tap. Going from mode 2 to mode 3, the entries stand for modes 1 and 3, so the loop stops
      // at 2 and entry [1] is tapped.
      int entry = 1;
      while (IllustrationLayer::modeOfEntry(entry, page->sortType()) != c.mode) ++entry;
      tap(*page->dropEntries()[entry - 1]);
      stepSeconds(0.2);
    }
    EXPECT_EQ(page->groupTitles(), c.titles);
    auto ids = groupIds(*page);
    // Must stop the test on a mismatch, because the loop below uses the group index on the
    // expected vectors too.
    ASSERT_EQ(ids.size(), c.sizes.size());
    for (std::size_t g = 0; g < ids.size(); ++g) {
      EXPECT_EQ(ids[g].front(), c.firstIds[g]);
      EXPECT_EQ(ids[g].size(), c.sizes[g]);
    }
  }
  // Within a group higher quality first, equal quality by ascending id (mode 1, front row).
  tap(*page->sortBar());
  // The loop ended in mode 3, whose first entry is mode 1, so entry [0] leads back to the front
  // row.
  stepSeconds(0.3);
  tap(*page->dropEntries()[0]);
  stepSeconds(0.2);
  // The ids climb in four runs and fall back where the quality drops: 31 to 54, 1 to 34, 8 to 44,
  // then 40 alone, 19 in all.
  EXPECT_EQ(groupIds(*page)[0],
            (std::vector<int>{31, 42, 47, 50, 54, 1, 6, 15, 24, 29, 34, 8, 13, 20, 22, 28, 41,
                              44, 40}));
}

TEST_F(IllustrationLayerTest, CellsStandEightToARowUnderTheirGroupTitle) {
  auto* page = open();
  ASSERT_NE(page, nullptr);
  // Mode 1: 19 front-row heroes (three rows), 8 middle (one row), 15 back (two rows).
  const float height = 3 * IllustrationLayer::kTitleHeight + 6 * IllustrationLayer::kRowHeight;
  EXPECT_FLOAT_EQ(page->list()->getContainerSize().height, height);
  const float col = IllustrationLayer::kListSize.width / 8;
  const float row = IllustrationLayer::kRowHeight;
  const float title = IllustrationLayer::kTitleHeight;
  // Positions count upwards from the bottom of the content, so titles and rows are subtracted from
  // its height. Hero 9 has two titles and three full rows above its centre line, hence 2 * title
  // and row * 3.5. Hero 25 is the 15th of its group, 8 + 7, so it stands seventh in the second
  // row, at col * 6.5.
  const std::map<int, engine::Vec2> places = {
      {31, {col * 0.5f, height - title - row * 0.5f}},    // front row, first
      {40, {col * 2.5f, height - title - row * 2.5f}},    // front row, 19th: third row
      {24, {col * 0.5f, height - title - row * 1.5f}},    // ninth: second row
      {9, {col * 0.5f, height - 2 * title - row * 3.5f}},  // middle row: no gap before it
      {30, {col * 7.5f, height - 2 * title - row * 3.5f}},  // eighth of eight: the same row
      {49, {col * 0.5f, height - 3 * title - row * 4.5f}},
      {25, {col * 6.5f, height - 3 * title - row * 5.5f}},
  };
  for (const auto& [id, at] : places) {
    SCOPED_TRACE(id);
    auto* cell = cellOf(*page, id);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isVisible());
    EXPECT_FLOAT_EQ(cell->getPosition().x, at.x);
    EXPECT_FLOAT_EQ(cell->getPosition().y, at.y);
  }
  // The list is at its top: the first row is in the window.
  EXPECT_FLOAT_EQ(page->list()->getContentOffset().y,
                  IllustrationLayer::kListSize.height - height);
  // Shining heroes carry the looping effect; the others do not.
  for (const auto& hero : page->heroList()) {
    // A missing child stays null through the cast, so one comparison catches both a shine that is
    // lacking and one that should not be there.
    auto* shine = dynamic_cast<engine::SkeletonAnimation*>(
        page->heroIcons()[hero.index]->getChildByName("cellShine"));
    EXPECT_EQ(shine != nullptr, hero.shine) << hero.id;
    if (shine) {
      EXPECT_EQ(shine->getSkeletonData().path(), "res/illustration/tqkp.json");
      EXPECT_EQ(shine->getCurrentAnimationName(), "animation");
    }
  }
  // The first hero of the first group is the selected one.
  EXPECT_EQ(page->selectedId(), 31);
  EXPECT_EQ(page->selectedMarker()->getPosition(), cellOf(*page, 31)->getPosition());
}

// Each case swaps in a small table and builds a fresh page from it, without LayerManager, so no
// page has to be closed between cases.
TEST_F(IllustrationLayerTest, GroupsOfAuthoredTablesTakeRowsGapsAndUnusableValuesAsTheyShould) {
  struct Case {
    const char* what;
    std::vector<Value> rows;
    int mode;
    std::vector<std::string> titles;
    std::vector<std::size_t> sizes;
    float height;
  };
  auto rowsOf = [](int count, int mode1, int first = 1) {
    std::vector<Value> rows;
    for (int i = 0; i < count; ++i) rows.push_back(introRow(first + i, mode1));
    return rows;
  };
  // The expected height stays 420 throughout because the contents are shorter than that: nine
  // heroes need 50 + 2 * 150 = 350, two groups of one row 2 * 50 + 2 * 150 = 400.
  std::vector<Case> cases = {
      {"nine heroes take two rows", rowsOf(9, 1), 1, {"前排英雄"}, {9}, 420},
      {"eight take one", rowsOf(8, 2), 1, {"中排英雄"}, {8}, 420},
      {"a group no hero has leaves no title and no gap",
       [] {
         std::vector<Value> rows{introRow(1, 1), introRow(2, 3), introRow(3, 3)};
         return rows;
       }(),
       1,
       {"前排英雄", "后排英雄"},
       {1, 2},
       420},
      {"values that name no group leave their rows out",
       [] {
         // Rows 2, 3 and 5 carry 4, 0 and -2 in the column of mode 1 and drop out. Row 4 stays,
         // since its text stands in the column of mode 2, which mode 1 does not read; so the front
         // row holds 1 and 4, the middle row 6.
         std::vector<Value> rows{introRow(1, 1), introRow(2, 4), introRow(3, 0),
                                 introRow(4, 1, "前"), introRow(5, -2), introRow(6, 2)};
         return rows;
       }(),
       1,
       {"前排英雄", "中排英雄"},
       {2, 1},
       420},
      {"mode 2 takes no text", {introRow(1, 1, "前"), introRow(2, 1, 3)}, 2, {"敏捷英雄"}, {1}, 420},
      {"an empty table gives an empty page", {}, 1, {}, {}, 420},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The table has to be in place before create(), which builds the groups and cells from it.
    gameData().setTable("Introduction", Value(c.rows));
    auto page = IllustrationLayer::create();
    // The callback takes the entry number counted from 1. From mode 1, mode 2 is the first entry,
    // so mode - 1 fits.
    if (c.mode != 1) page->clickTypeCallback(c.mode - 1);
    EXPECT_EQ(page->groupTitles(), c.titles);
    std::vector<std::size_t> sizes;
    for (const auto& group : page->heroData()) {
      if (!group.empty()) sizes.push_back(group.size());
    }
    EXPECT_EQ(sizes, c.sizes);
    EXPECT_FLOAT_EQ(page->list()->getContainerSize().height, c.height);
    // Rows left out keep their cells hidden.
    std::size_t shown = 0;
    // There is a cell even for a row that was left out, so visible cells are counted, not icons.
    // In the case of six rows, three are shown and three stay hidden.
    for (const auto& cell : page->heroIcons()) shown += cell->isVisible() ? 1 : 0;
    std::size_t listed = 0;
    for (auto s : c.sizes) listed += s;
    EXPECT_EQ(shown, listed);
  }
  // The ninth cell starts the second row at the left; ten rows take more than the window.
  gameData().setTable("Introduction", Value(rowsOf(9, 1)));
  auto page = IllustrationLayer::create();
  const auto& group = page->heroData()[0];
  const auto first = page->heroIcons()[group[0].index]->getPosition();
  const auto ninth = page->heroIcons()[group[8].index]->getPosition();
  EXPECT_FLOAT_EQ(ninth.x, first.x);
  EXPECT_FLOAT_EQ(first.y - ninth.y, IllustrationLayer::kRowHeight);
  // 80 heroes fill ten rows of eight in the third group: 50 + 10 * 150 = 1550. The two empty
  // groups before it add no title height.
  gameData().setTable("Introduction", Value(rowsOf(80, 3)));
  EXPECT_FLOAT_EQ(IllustrationLayer::create()->list()->getContainerSize().height, 50 + 10 * 150);
  // No table rows: no modes, no drop-down entries, nothing selected.
  gameData().setTable("Introduction", Value::array());
  auto empty = IllustrationLayer::create();
  EXPECT_EQ(empty->typeNum(), 0);
  EXPECT_TRUE(empty->dropEntries().empty());
  EXPECT_EQ(empty->selectedId(), 0);
}

// Each pass changes the mode, opens the drop-down in that mode and closes it again by a touch
// outside, so the next pass starts with it closed.
TEST_F(IllustrationLayerTest, TheDropDownListsTheOtherModesAndAnOutsideTouchKeepsTheMode) {
  auto* page = open();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->dropEntries().size(), 2u);
  struct Case {
    int mode;
    std::vector<std::string> entries;
  } cases[] = {
      {1, {"按属性排序", "按能力排序"}},
      {2, {"按站位排序", "按能力排序"}},
      {3, {"按站位排序", "按属性排序"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    if (page->sortType() != c.mode) {
      // Scrolled away from the top before the change.
      page->list()->setContentOffset({0, -100});
      tap(*page->sortBar());
      stepSeconds(0.3);
      // From mode 1 the first entry is mode 2; from mode 2 the entries are modes 1 and 3, so mode
      // 3 is the second. The index therefore depends on the order of the cases.
      tap(*page->dropEntries()[c.mode == 3 ? 1 : 0]);
      stepSeconds(0.2);
    }
    ASSERT_EQ(page->sortType(), c.mode);
    // The entries leave out the current mode, so its caption must be found elsewhere on the page.
    EXPECT_TRUE(vxtest::findByText(page, std::string(LANGUAGE_ILLUSTRATION_SORT[c.mode])));
    EXPECT_FLOAT_EQ(page->list()->getContentOffset().y,
                    IllustrationLayer::kListSize.height - page->list()->getContainerSize().height)
        << "back at the top after the change";

    tap(*page->sortBar());
    // The entries come when the background has stretched.
    stepSeconds(0.1);
    EXPECT_FALSE(page->dropEntries()[0]->isVisible());
    stepSeconds(0.2);
    ASSERT_TRUE(page->isDropOpen());
    EXPECT_TRUE(page->dropEntries()[0]->isVisible());
    EXPECT_TRUE(page->catcher()->isVisible());
    EXPECT_FLOAT_EQ(page->getChildByName("sortDropBg")->getScaleY(), (44.0f + 100) / 44);
    EXPECT_EQ(entryCaptions(*page), c.entries);
    // While it is open a tap on the list's first cell reaches no cell and changes nothing.
    const auto offset = page->list()->getContentOffset();
    // The cell lies under the open drop-down's catcher, which takes the touch. The tap closes the
    // drop-down instead of opening a hero page, which the checks below tell apart.
    tap(*page->heroIcons()[page->heroData()[0][0].index]);
    stepSeconds(0.3);
    EXPECT_FALSE(page->isDropOpen());
    EXPECT_FALSE(page->catcher()->isVisible());
    EXPECT_FALSE(page->dropEntries()[0]->isVisible());
    EXPECT_EQ(page->sortType(), c.mode);
    EXPECT_EQ(page->list()->getContentOffset(), offset);
    EXPECT_EQ(LayerManager::topModuleLayouts().back(), page) << "no hero page";
    EXPECT_FLOAT_EQ(page->getChildByName("sortDropBg")->getScaleY(), 1);
  }
}

TEST_F(IllustrationLayerTest, ATapOpensTheHeroPageAndADragOnlyScrolls) {
  auto* page = open();
  ASSERT_NE(page, nullptr);
  // A drag that starts on a cell scrolls the list.
  const auto top = page->list()->getContentOffset();
  // Hero 54 is fifth in the front row, so it is in view while the list is at its top. The content
  // must be back at scale 1, because a press shrinks it and a drag has to undo that.
  drag(*cellOf(*page, 54), {0, 80});
  stepSeconds(0.05);
  EXPECT_NE(page->list()->getContentOffset(), top);
  EXPECT_EQ(LayerManager::topModuleLayouts().back(), page);
  EXPECT_FLOAT_EQ(cellOf(*page, 54)->getChildByName("cellContent")->getScale(), 1);
  // Gives the list time to come to rest before the place of a cell is read for the next touch.
  stepSeconds(2);

  // In mode 2 a tap on hero 42 (second of the strength group).
  page->clickTypeCallback(1);
  stepSeconds(0.2);
  ASSERT_EQ(page->sortType(), 2);
  auto* cell = cellOf(*page, 42);
  const auto at = vxtest::worldCentre(*cell);
  // Began and ended are sent one by one, under the same touch id, so that the shrunken state in
  // between can be checked. The hero page does not come with the release itself but within the
  // next two frames.
  events().touchBegan(901, at);
  EXPECT_FLOAT_EQ(cell->getChildByName("cellContent")->getScale(), 0.95f);
  events().touchEnded(901, at);
  EXPECT_EQ(LayerManager::topModuleLayouts().back(), page) << "0.01 s later";
  stepFrames(2);
  auto* heroPage = dynamic_cast<IllustrationHeroLayer*>(LayerManager::topModuleLayouts().back());
  ASSERT_NE(heroPage, nullptr);
  EXPECT_EQ(heroPage->heroId(), 42);
  EXPECT_EQ(heroPage->sort(), 2);
  EXPECT_EQ(page->selectedId(), 42);
  EXPECT_TRUE(LayerManager::optionsOf(heroPage)->noHide);
  EXPECT_TRUE(page->isVisible()) << "the catalogue stays beneath";
  EXPECT_FLOAT_EQ(cell->getChildByName("cellContent")->getScale(), 1);
  // The hero id is padded to three digits in the path: 42 becomes 042.
  EXPECT_EQ(heroPage->figure()->getSkeletonData().path(), "res/spine/042.json");
  EXPECT_TRUE(vxtest::findByText(heroPage, "生命评分:7.2") ||
              vxtest::findByText(heroPage, heroPage->info().name));

  // The hero page's arrows follow the mode's order and report each hero back.
  tap(*heroPage->rightArrow());
  EXPECT_EQ(heroPage->heroId(), 47);
  EXPECT_EQ(page->selectedId(), 47);
  EXPECT_EQ(page->selectedMarker()->getPosition(), cellOf(*page, 47)->getPosition());
  tap(*heroPage->leftArrow());
  tap(*heroPage->leftArrow());
  EXPECT_EQ(heroPage->heroId(), 31);
  tap(*heroPage->leftArrow());
  EXPECT_EQ(heroPage->heroId(), 31) << "the first hero has none before it";
  tap(*heroPage->closeButton());
  stepFrames(2);
  EXPECT_EQ(LayerManager::topModuleLayouts().back(), page);
  EXPECT_EQ(page->selectedId(), 31);
}

TEST_F(IllustrationLayerTest, CleanupEvictsTheImagesThePageLoaded) {
  auto* page = open();
  ASSERT_NE(page, nullptr);
  auto& cache = engine::TextureCache::getInstance();
  // Shows that the images were loaded at all; without this, their absence after the removal would
  // prove nothing.
  EXPECT_TRUE(cache.hasTexture("res/illustration/middlebg.png"));
  EXPECT_TRUE(cache.hasTexture("res/illustration/titlebg.png"));
  LayerManager::removeLayout(page);
  stepFrames(2);
  for (const auto& image : IllustrationLayer::loadedImages()) {
    EXPECT_FALSE(cache.hasTexture(image)) << image;
  }
}

TEST_F(IllustrationLayerTest, TheCatalogueAndAHeroPageRenderToPngs) {
  auto* page = open();
  ASSERT_NE(page, nullptr);
  auto shot = vxtest::saveScreenShot(scene(), "illustration_catalogue");
  ASSERT_TRUE(shot);
  // The size rules out an empty or stunted file; what the picture shows is not compared.
  EXPECT_GT(std::filesystem::file_size(shot->file), 1000u);
  tap(*cellOf(*page, 31));
  stepSeconds(0.1);
  ASSERT_NE(dynamic_cast<IllustrationHeroLayer*>(LayerManager::topModuleLayouts().back()), nullptr);
  auto heroShot = vxtest::saveScreenShot(scene(), "illustration_hero_page");
  ASSERT_TRUE(heroShot);
}

}  // namespace
