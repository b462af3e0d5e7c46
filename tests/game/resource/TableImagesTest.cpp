// Every image path the client composes from a table id has a picture: a file or a placeholder
// of the manifest (tools/gen_placeholder_tables.py writes the table ones). Walks the shipped
// tables through the client's own path rules: each hero's head and the frame of every advance
// value, each item's icon and quality frames, and the head of every stage boss.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "src/data/ItemQuality.h"
#include "src/resource/AssetPaths.h"
#include "src/resource/Resource.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TableCheck.h"

namespace vxtest {
namespace {

namespace json = engine::json;

class TableImagesTest : public EngineTest {
 protected:
  void TearDown() override {
    engine::TextureCache::reset();
    EngineTest::TearDown();
  }

  // Records a composed path; the check runs once every table was walked.
  void need(const std::string& path, const std::string& from) { needed_.insert({path, from}); }

  void expectAllAvailable() {
    auto& cache = engine::TextureCache::getInstance();
    std::size_t missing = 0;
    for (const auto& [path, from] : needed_) {
      if (cache.isImageAvailable(path)) continue;
      if (++missing <= 20) ADD_FAILURE() << path << " (" << from << ") has no picture";
    }
    EXPECT_EQ(missing, 0u) << "paths without a picture";
  }

  std::set<std::pair<std::string, std::string>> needed_;
};

TEST_F(TableImagesTest, EveryHeroItemAndBossImageComposedFromTheTablesHasAPicture) {
  const auto& res = vx::resource;
  for (const auto& hero : loadTableFile("HeroFoundationList")) {
    const auto id = json::getInt(hero, "heroid");
    need(res.getHeroAvatarImgPath({{"_type", 1}, {"heroid", id}}), "hero " + std::to_string(id));
    need(vx::AssetPaths::qualityRank(static_cast<int>(json::getInt(hero, "rank"))),
         "hero " + std::to_string(id));
  }
  need(res.getHeroFrameImgPath(0), "advance 0");
  for (const auto& row : loadTableFile("HeroAdvancedList")) {
    need(res.getHeroFrameImgPath(static_cast<int>(json::getInt(row, "rank"))),
         "advance " + std::to_string(json::getInt(row, "rank")));
  }
  for (const auto& item : loadTableFile("ItemInfoList")) {
    const auto id = json::getInt(item, "itemid");
    const int rank = static_cast<int>(json::getInt(item, "rank"));
    need(res.getItemImgById(id), "item " + std::to_string(id));
    need(res.getQualityItemBgPath(rank), "item " + std::to_string(id));
    need(ItemQuality::chipFramePath(rank), "item " + std::to_string(id));
  }
  for (const char* table : {"StageInfoList", "EliteStageInfoList", "EXStageInfoList"}) {
    for (const auto& stage : loadTableFile(table)) {
      const auto boss = json::getInt(stage, "bossid");
      if (boss > 0) need(res.getBossAvatarImgPath(boss), std::string(table) + " boss");
    }
  }
  ASSERT_GT(needed_.size(), 1000u);
  expectAllAvailable();
}

}  // namespace
}  // namespace vxtest
