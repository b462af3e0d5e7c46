// The chapter map as the shipped tables lay it out, stage by stage of both kinds: the points,
// their stars and the stage arrow stand inside the screen, clear of each other and of the map's
// plates, buttons and bars; the title plate names the chapter; the page arrows lead only where
// their tap goes; the drifting clouds pass under the points and the tutorial's pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/platform/Json.h"
#include "engine/render/View.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/TableRows.h"
#include "src/db/CopiesData.h"
#include "src/db/LocalStore.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/VXTableView.h"
#include "src/init/GameConstants.h"
#include "src/init/ModuleList.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/UnlockCheck.h"
#include "src/manager/LayerManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/TableCheck.h"

namespace {

using Value = engine::json::Value;
using engine::Rect;

Rect unite(const Rect& a, const Rect& b) {
  const float minX = std::min(a.minX(), b.minX()), minY = std::min(a.minY(), b.minY());
  const float maxX = std::max(a.maxX(), b.maxX()), maxY = std::max(a.maxY(), b.maxY());
  return {{minX, minY}, {maxX - minX, maxY - minY}};
}

// What a node and its tree show, on the screen.
Rect shownRect(engine::Node& node) {
  std::optional<Rect> all;
  node.forSelfAndDescendants([&](engine::Node& n) {
    const auto size = n.getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const Rect r = vxtest::worldRect(n);
    all = all ? unite(*all, r) : r;
  });
  return all.value_or(Rect{node.convertToWorldSpace({0, 0}), {0, 0}});
}

std::string describe(const Rect& r) {
  return "(" + std::to_string(int(r.minX())) + "," + std::to_string(int(r.minY())) + ")-(" +
         std::to_string(int(r.maxX())) + "," + std::to_string(int(r.maxY())) + ")";
}

// The order the scene draws its nodes in.
std::map<const engine::Node*, int> drawOrder(engine::Node& root) {
  std::map<const engine::Node*, int> order;
  int next = 0;
  root.forSelfAndDescendants([&](engine::Node& n) { order[&n] = next++; });
  return order;
}

class StageChapterLayoutTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gameData().firstInit(vxtest::staticDataDir());
    vx::resetUnlockCache();
    LocalStore::getInstance().use(1001);
    ModuleList::registerAll(ModuleLoader::getInstance());
  }
  void TearDown() override {
    EngineTest::TearDown();
    GameData::reset();
    vx::resetUnlockCache();
  }

  // Every stage of the kind up to `cleared` won with three stars.
  static void clearUpTo(std::string_view kind, int cleared) {
    for (int id = 1; id <= cleared; ++id) {
      CopiesData::refreshDataBase(
          Value{{"type", kind}, {"instancingid", id}, {"star", 3}, {"surplusCount", 3}});
    }
  }
  StageChapterLayer* open(std::string_view kind) {
    auto map = vx::createScreen(StageChapterLayer::kModulePath,
                                {.data = Value{{"chapter_type", std::string(kind)}}});
    LayerManager::addLayout(map);
    return dynamic_cast<StageChapterLayer*>(map.get());
  }
  static engine::Node* cellOf(StageChapterLayer& map) {
    return map.pageStrip()->cellAtIndex(map.currentPage());
  }

  // The map's own plates, buttons and bars that show, by name.
  static std::vector<std::pair<std::string, Rect>> controls(StageChapterLayer& map) {
    std::vector<std::pair<std::string, Rect>> rects;
    const auto size = map.getContentSize();
    rects.push_back(
        {"top bar", {{0, size.height - map.topBarHeight}, {size.width, map.topBarHeight}}});
    for (const char* name : {"titlePlate", "boxPlate", "leftArrow", "rightArrow", "normalBtn",
                             "eliteBtn", "diffcultyBtn", "turntableBtn"}) {
      auto* node = map.getChildByName(name);
      if (node && node->isVisible()) rects.push_back({name, shownRect(*node)});
    }
    return rects;
  }

  // Over a bob of the stage arrow: everything it covers.
  Rect arrowSweep(engine::Node& arrow) {
    Rect all = vxtest::worldRect(arrow);
    for (int frame = 0; frame < 120; ++frame) {
      stepFrames(1);
      all = unite(all, vxtest::worldRect(arrow));
    }
    return all;
  }

  // The page shown: points, stars and arrow inside the screen and clear of the controls and of
  // each other; the title names the chapter; the clouds pass under the points and the pointer.
  void expectClearPage(StageChapterLayer& map, const std::string& what) {
    SCOPED_TRACE(what);
    const Rect screen{{0, 0}, engine::View::getInstance().getDesignSize()};
    auto* cell = cellOf(map);
    ASSERT_NE(cell, nullptr);
    const auto fixed = controls(map);
    std::vector<std::pair<int, Rect>> points;
    for (int id = 1; id <= 400; ++id) {
      if (auto* p = vxtest::findByName(cell, "stage_" + std::to_string(id))) {
        points.push_back({id, shownRect(*p)});
      }
    }
    ASSERT_FALSE(points.empty());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const auto& [id, r] = points[i];
      EXPECT_TRUE(vxtest::inside(r, screen)) << "stage " << id << " " << describe(r);
      for (const auto& [name, c] : fixed) {
        EXPECT_FALSE(vxtest::overlaps(r, c))
            << "stage " << id << " " << describe(r) << " under " << name << " " << describe(c);
      }
      for (std::size_t j = i + 1; j < points.size(); ++j) {
        EXPECT_FALSE(vxtest::overlaps(r, points[j].second))
            << "stages " << id << " and " << points[j].first;
      }
    }
    auto* arrow = map.getBlockArrow();
    ASSERT_NE(arrow, nullptr);
    const Rect sweep = arrowSweep(*arrow);
    EXPECT_TRUE(vxtest::inside(sweep, screen)) << "arrow " << describe(sweep);
    for (const auto& [name, c] : fixed) {
      EXPECT_FALSE(vxtest::overlaps(sweep, c))
          << "arrow " << describe(sweep) << " under " << name << " " << describe(c);
    }
    for (const auto& [id, r] : points) {
      if (id == map.targetStage()) continue;
      EXPECT_FALSE(vxtest::overlaps(sweep, r))
          << "arrow " << describe(sweep) << " over stage " << id << " " << describe(r);
    }
    // The title names the chapter of the page.
    auto* title = dynamic_cast<engine::Label*>(vxtest::findByName(&map, "titleLabel"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisibleInTree());
    EXPECT_EQ(title->getString(),
              engine::json::getString(map.getChapterInfoById(map.currentPage() + 1), "name"));
    // The clouds drift under every point and under the tutorial's pointer.
    const auto order = drawOrder(scene());
    const auto clouds = vxtest::findAllByName(cell, "yun1");
    ASSERT_EQ(clouds.size(), 1u);
    std::vector<engine::Node*> over;
    for (const auto& [id, r] : points) {
      over.push_back(vxtest::findByName(cell, "stage_" + std::to_string(id)));
    }
    for (const auto& child : map.getChildren()) {
      if (child->getLocalZOrder() == GuideMarg::kChapter1Z) over.push_back(child.get());
    }
    for (const char* name : {"yun1", "yun2"}) {
      auto* cloud = vxtest::findByName(cell, name);
      ASSERT_NE(cloud, nullptr) << name;
      for (auto* node : over) {
        EXPECT_LT(order.at(cloud), order.at(node)) << name << " over " << node->getName();
      }
    }
  }
};

// Each stage of the first two chapters of both kinds as the target, and chapter 4's first two.
TEST_F(StageChapterLayoutTest, PointsArrowsAndPlatesStandClearOnEveryPage) {
  gameUser().setLevel(30);
  for (std::string_view kind : {ChapterType::Normal, ChapterType::ELite}) {
    std::vector<int> targets;
    for (int id = 1; id <= 18; ++id) targets.push_back(id);
    targets.push_back(28);
    targets.push_back(29);
    // The elite kind opens behind normal progress.
    if (kind == ChapterType::ELite) clearUpTo(ChapterType::Normal, 40);
    for (int target : targets) {
      clearUpTo(kind, target - 1);
      auto* map = open(kind);
      ASSERT_NE(map, nullptr);
      stepSeconds(1);
      ASSERT_EQ(map->targetStage(), target) << kind;
      ASSERT_EQ(map->shownKind(), kind);
      const std::string what = std::string(kind) + " stage " + std::to_string(target);
      expectClearPage(*map, what);
      if (target == 28 || target == 29 ||
          (kind == ChapterType::ELite && (target == 9 || target == 10))) {
        EXPECT_TRUE(vxtest::saveScreenShot(
                        scene(), "chapter_map_" + std::string(kind) + "_" + std::to_string(target))
                        .has_value());
      }
      LayerManager::removeLayout(map);
      stepFrames(2);
    }
  }
}

// The right page arrow shows only where its tap goes: to a next page, or to the toast of the
// level the next chapter waits for. The left one shows past the first page.
TEST_F(StageChapterLayoutTest, PageArrowsLeadOnlyWhereTheirTapGoes) {
  struct Case {
    const char* what;
    std::string_view kind;
    int normalCleared, eliteCleared, level;
    long page;  // shown
    bool left, right;
  } cases[] = {
      {"elite chapter 1, chapter 2 waits for level 23, its next stage in chapter 1",
       ChapterType::ELite, 40, 3, 20, 0, false, false},
      {"elite chapter 1 done, chapter 2 waits for level 23", ChapterType::ELite, 40, 9, 20, 0,
       false, true},
      {"elite chapter 2 open", ChapterType::ELite, 40, 9, 30, 1, true, false},
      {"normal chapter 1 only", ChapterType::Normal, 3, 0, 30, 0, false, false},
      {"normal chapter 2 of 2", ChapterType::Normal, 12, 0, 30, 1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearUpTo(ChapterType::Normal, c.normalCleared);
    clearUpTo(ChapterType::ELite, c.eliteCleared);
    gameUser().setInstancingId(c.normalCleared);
    gameUser().setEliteInstancingId(c.eliteCleared);
    gameUser().setLevel(c.level);
    auto* map = open(c.kind);
    ASSERT_NE(map, nullptr);
    stepSeconds(0.5);
    ASSERT_EQ(map->currentPage(), c.page);
    EXPECT_EQ(map->getChildByName("leftArrow")->isVisible(), c.left);
    EXPECT_EQ(map->getChildByName("rightArrow")->isVisible(), c.right);
    LayerManager::removeLayout(map);
    stepFrames(2);
  }
}

}  // namespace
