// The recommended line-ups opened from the city menu's third right-top entry: the shipped
// line-ups paged through and back, the arrows at both ends, short, long and unusable id lists
// and an empty table; also the page's picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/layer/help_layer/MatchingLayer.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/manager/LayerManager.h"
#include "tests/game/layer/illustration_layer/CatalogueTestBase.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace {

using Value = engine::json::Value;

class MatchingLayerTest : public vxtest::CatalogueTest {
 protected:
  // The page as the city menu opens it.
  MatchingLayer* open() {
    auto opener = addNode("menu");
    buildCityScreen("MainCityMenuLayer", cityScreens::MATCHING, {.node = opener});
    stepFrames(1);
    return dynamic_cast<MatchingLayer*>(LayerManager::topModuleLayouts().back());
  }

  // The skeleton of each place, place 1 first.
  static std::vector<std::string> figurePaths(const MatchingLayer& page) {
    std::vector<std::string> paths;
    for (const auto& figure : page.figures()) {
      paths.push_back(figure->getSkeletonData().path());
      EXPECT_EQ(figure->getCurrentAnimationName(), "idle");
      EXPECT_FLOAT_EQ(figure->getScale(), MatchingLayer::kFigureScale);
      EXPECT_EQ(figure->getChildByName("ishower"), nullptr) << "no evolved look";
    }
    return paths;
  }

  static std::string spine(int id) {
    char path[32];
    std::snprintf(path, sizeof path, "res/spine/%03d.json", id);
    return path;
  }

  static Value lineup(int id, const char* heroes) {
    return {{"nameid", id},
            {"name", "阵容" + std::to_string(id)},
            {"heroid", heroes},
            {"hero", ""},
            {"description", "说明" + std::to_string(id)}};
  }
};

TEST_F(MatchingLayerTest, PagingRightThroughTheShippedLineUpsAndBackShowsEachInTableOrder) {
  auto* page = open();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->maxIndex(), 6);
  const auto rows = gameData().getDataFromCSV("tuijian");
  auto expectShown = [&](int index) {
    SCOPED_TRACE(index);
    const auto& row = rows[index - 1];
    EXPECT_EQ(page->currentIndex(), index);
    EXPECT_EQ(page->titleLabel()->getString(), row["name"].get<std::string>());
    EXPECT_EQ(page->descriptionLabel()->getString(), row["description"].get<std::string>());
    std::vector<std::string> expected;
    const std::string ids = row["heroid"].get<std::string>();
    std::size_t from = 0;
    while (from < ids.size()) {
      auto to = ids.find(',', from);
      if (to == std::string::npos) to = ids.size();
      expected.push_back(spine(std::stoi(ids.substr(from, to - from))));
      from = to + 1;
    }
    EXPECT_EQ(figurePaths(*page), expected);
    // Each figure on its place: 1, 2, 3 above from left to right, 4 and 5 below between them.
    for (std::size_t i = 0; i < page->figures().size(); ++i) {
      EXPECT_EQ(page->figures()[i]->getPosition(), MatchingLayer::kPlaces[i]);
    }
  };
  expectShown(1);
  tap(*page->leftArrow());
  expectShown(1);  // no wrap to the last
  for (int i = 2; i <= 6; ++i) {
    tap(*page->rightArrow());
    expectShown(i);
  }
  tap(*page->rightArrow());
  expectShown(6);  // no wrap to the first
  for (int i = 5; i >= 1; --i) {
    tap(*page->leftArrow());
    expectShown(i);
  }
  EXPECT_TRUE(page->leftArrow()->isVisible() && page->leftArrow()->isEnable());
  // The places' rule: the upper row left to right, the lower row between its neighbours.
  const auto* p = MatchingLayer::kPlaces;
  EXPECT_TRUE(p[0].y == p[1].y && p[1].y == p[2].y && p[3].y == p[4].y && p[3].y < p[0].y);
  EXPECT_TRUE(p[0].x < p[3].x && p[3].x < p[1].x && p[1].x < p[4].x && p[4].x < p[2].x);
}

TEST_F(MatchingLayerTest, ShortLongAndUnusableIdListsAndAnEmptyTable) {
  struct Case {
    const char* what;
    Value rows;
    std::vector<int> shown;  // the ids on the places of line-up 1
  } cases[] = {
      {"fewer than five fill the first places", Value::array({lineup(1, "6,9")}), {6, 9}},
      {"more than five show the first five",
       Value::array({lineup(1, "1,3,4,5,6,7,8")}),
       {1, 3, 4, 5, 6}},
      {"ids that are no hero are left out",
       Value::array({lineup(1, "6,,abc,-3,9,2.5,12")}),
       {6, 9, 12}},
      {"an empty table shows an empty page", Value::array(), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gameData().setTable("tuijian", c.rows);
    auto* page = open();
    ASSERT_NE(page, nullptr);
    std::vector<std::string> expected;
    for (int id : c.shown) expected.push_back(spine(id));
    EXPECT_EQ(figurePaths(*page), expected);
    // Arrows of a one-row (or empty) table change nothing.
    tap(*page->rightArrow());
    tap(*page->leftArrow());
    EXPECT_EQ(page->currentIndex(), 1);
    EXPECT_EQ(figurePaths(*page), expected);
    if (c.rows.empty()) {
      EXPECT_EQ(page->titleLabel()->getString(), "");
      EXPECT_EQ(page->descriptionLabel()->getString(), "");
    }
    LayerManager::removeLayout(page);
    stepFrames(2);
  }
}

TEST_F(MatchingLayerTest, TheBackButtonClosesThePageAndThePageRendersToAPng) {
  auto* page = open();
  ASSERT_NE(page, nullptr);
  auto shot = vxtest::saveScreenShot(scene(), "matching_lineups");
  ASSERT_TRUE(shot);
  EXPECT_GT(std::filesystem::file_size(shot->file), 1000u);
  auto* back = vxtest::findByName(page, "topBarBackBtn");
  ASSERT_NE(back, nullptr);
  tap(*back);
  stepFrames(2);
  EXPECT_TRUE(LayerManager::topModuleLayouts().empty() ||
              LayerManager::topModuleLayouts().back() != page);
}

}  // namespace
