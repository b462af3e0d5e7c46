/*
 * Answers chapter-map questions for one pair of stage and chapter tables, which elite or nightmare
 * picks. The object holds just the two table names and queries the store on each call, so
 * progress, level and stars come in as arguments. Progress is a stage id, and the rules count on
 * ids running on from one stage to the next, so that progress + 1 and progress + 2 name the
 * following stages.
 */
#include "src/data/HardChapterRules.h"

#include <utility>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/TableRows.h"
#include "src/framework/Functions.h"

namespace json = engine::json;

namespace {

json::Value byColumn(std::string_view table, const char* column, std::int64_t value) {
  json::Value condition = json::Value::object();
  condition[column] = value;
  return gameData().getDataFromCSV(table, condition);
}

}  // namespace

HardChapterRules::HardChapterRules(std::string stageTable, std::string chapterTable)
    : stageTable_(std::move(stageTable)), chapterTable_(std::move(chapterTable)) {}

HardChapterRules HardChapterRules::elite() {
  return HardChapterRules("EliteStageInfoList", "EliteStageChaptersList");
}

HardChapterRules HardChapterRules::nightmare() {
  return HardChapterRules("EXStageInfoList", "EXStageChaptersList");
}

json::Value HardChapterRules::stageRow(std::int64_t stageId) const {
  auto rows = table_rows::asList(byColumn(stageTable_, "instancingid", stageId));
  return rows.empty() ? json::Value::object() : rows[0];
}

json::Value HardChapterRules::chapterRows(std::int64_t chapterId) const {
  return table_rows::asList(byColumn(stageTable_, "chapterid", chapterId));
}

std::int64_t HardChapterRules::lastReachableChapter(std::int64_t progress,
                                                    std::int64_t playerLevel) const {
  std::int64_t current = json::getInt(stageRow(progress), "chapterid");
  auto next = stageRow(progress + 1);
  if (!json::has(next, "chapterid")) return current;
  std::int64_t nextChapter = json::getInt(next, "chapterid");
  // If progress 10 ends chapter 2 and stage 11 opens chapter 3 with a levelfloor of 30, a level 29
  // player stays at chapter 2 and a level 30 player reaches 3. A chapter without a row sets no
  // floor. When both stages share a chapter the floor changes nothing, since both returns give the
  // same number.
  auto chapter = table_rows::asList(byColumn(chapterTable_, "chapterid", nextChapter));
  if (!chapter.empty() && json::getInt(chapter[0], "levelfloor") > playerLevel) return current;
  return nextChapter;
}

std::vector<HardChapterRules::PageStage> HardChapterRules::pageStages(std::int64_t chapterId,
                                                                      std::int64_t progress) const {
  std::vector<PageStage> page;
  for (auto& r : chapterRows(chapterId)) {
    std::int64_t id = json::getInt(r, "instancingid");
    // With progress 7, stages up to 7 are passed, 8 is open, 9 is grey and 10 onward is left out.
    // Skipping instead of stopping means the rows need not be sorted by id.
    if (id > progress + 2) continue;
    PageStage stage;
    stage.grey = id == progress + 2;
    stage.chest = json::getInt(r, "bossid") == -1;
    stage.passed = id <= progress;
    // The move empties r, so it must come after the reads of the id and bossid. The list belongs
    // to this loop alone.
    stage.row = std::move(r);
    page.push_back(std::move(stage));
  }
  return page;
}

int HardChapterRules::pageStars(std::int64_t chapterId,
                                const std::map<std::int64_t, int>& starsByStage) const {
  int sum = 0;
  for (const auto& r : chapterRows(chapterId)) {
    // A stage with no entry in the map adds nothing to the sum.
    auto it = starsByStage.find(json::getInt(r, "instancingid"));
    if (it != starsByStage.end()) sum += it->second;
  }
  return sum;
}

int HardChapterRules::chapterTotalStars(std::int64_t chapterId) const {
  auto chapter = table_rows::asList(byColumn(chapterTable_, "chapterid", chapterId));
  return chapter.empty() ? 0 : json::getInteger<int>(chapter[0], "totalstar");
}

bool HardChapterRules::chapterBoxFull(std::int64_t chapterId, int stars, bool taken) const {
  // A box already taken stays full whatever the stars or the table say.
  if (taken) return true;
  int total = chapterTotalStars(chapterId);
  // A missing chapter row gives a total of 0, and without the first test 0 stars would already
  // fill that box.
  return total > 0 && stars >= total;
}

HardChapterRules::IconPosition HardChapterRules::iconPosition(const json::Value& row) {
  IconPosition pos;
  auto pieces = framework::split(json::toText(json::member(row, "pos")), "#");
  // Each coordinate falls back on its own: "200" sets x to 200 and leaves y at 150, and a piece
  // that is no number leaves its default too.
  auto coordinate = [&](std::size_t i, double& out) {
    if (i >= pieces.size()) return;
    if (auto n = json::toNumber(json::Value(pieces[i]))) out = *n;
  };
  coordinate(0, pos.x);
  coordinate(1, pos.y);
  return pos;
}
