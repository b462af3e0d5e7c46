/*
 * Checks stage and chapter ids against limits taken from the game tables, and brings chapter box
 * marks into a form fit to store. A kind is looked up in a fixed list for its table names, and the
 * highest id found in that table becomes the upper bound of the range check. An unknown kind has
 * an empty table name and so a bound of 0: no stage or chapter id passes, and a cleared stage can
 * be nothing but 0.
 */
#include "src/data/StageIds.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/ValueBounds.h"
#include "src/init/GameConstants.h"

namespace json = engine::json;

namespace stage_ids {

namespace {

// Each copy's stage and chapter tables.
struct Copy {
  std::string_view kind, stages, chapters;
};
constexpr Copy kCopies[] = {
    {ChapterType::Normal, "StageInfoList", "StageChaptersList"},
    {ChapterType::ELite, "EliteStageInfoList", "EliteStageChaptersList"},
    {ChapterType::Diffculty, "EXStageInfoList", "EXStageChaptersList"},
};

// The pointer leads into a static array and stays valid; null for an unknown kind, which both
// table name lookups turn into an empty name.
const Copy* copyOf(std::string_view kind) {
  for (const auto& c : kCopies) {
    if (c.kind == kind) return &c;
  }
  return nullptr;
}

std::string_view chapterTableOf(std::string_view kind) {
  const Copy* c = copyOf(kind);
  return c ? c->chapters : std::string_view();
}

// The highest id in a column of a table, kept while the tables stand; 0 without the table.
std::int64_t highestOf(std::string_view table, std::string_view column) {
  // Keyed by the table name alone, not by the column, so a table must be asked for the same column
  // each time: "instancingid" for stage tables, "chapterid" for chapter tables. The keys are
  // views, which is fine for the string literals of kCopies.
  static DecodedRows<std::string_view, std::int64_t> highest;
  if (table.empty()) return 0;
  return highest.get(table, [column](std::string_view t) {
    std::int64_t top = 0;
    for (const auto& row : gameData().getDataFromCSV(t)) {
      // An id that is no whole number of 0 to kMaxStageId counts as 0 and so cannot raise the
      // maximum.
      top = std::max(top, json::toInteger<std::int64_t>(json::member(row, column), 0, kMaxStageId)
                              .value_or(0));
    }
    return top;
  });
}

}  // namespace

std::string_view tableOf(std::string_view kind) {
  const Copy* c = copyOf(kind);
  return c ? c->stages : std::string_view();
}

std::int64_t lastStage(std::string_view kind) {
  return highestOf(tableOf(kind), "instancingid");
}

std::optional<std::int64_t> chapterOf(std::string_view kind, const json::Value& id) {
  return json::toInteger<std::int64_t>(id, 1, highestOf(chapterTableOf(kind), "chapterid"));
}

std::optional<std::int64_t> stageOf(std::string_view kind, const json::Value& id) {
  return json::toInteger<std::int64_t>(id, 1, lastStage(kind));
}

std::optional<std::int64_t> clearedOf(std::string_view kind, const json::Value& id) {
  return json::toInteger<std::int64_t>(id, 0, lastStage(kind));
}

std::string_view claimMarkField(std::string_view kind) {
  return kind == ChapterType::ELite ? "elite_times" : "normal_times";
}

json::Value claimMark(const json::Value& mark) {
  if (mark.is_string() && !mark.get_ref<const std::string&>().empty() &&
      mark.get_ref<const std::string&>().size() <= kMarkLength) {
    return mark;
  }
  // The is_number test keeps texts out of this branch; a numeric text too long for the one above
  // could otherwise pass as a number.
  if (mark.is_number() && ValueBounds::kBalance.read(mark)) return mark;
  // Null and "" become 1 without a message; any other refused mark is logged, its dump cut to 40
  // bytes.
  if (!mark.is_null() && mark != json::Value("")) {
    std::printf("chapter box: a claim mark of %.40s is none; kept as 1\n", mark.dump().c_str());
  }
  return 1;
}

std::optional<json::Value> chapterBoxTaken(std::string_view kind, const json::Value& record) {
  const std::string field(claimMarkField(kind));
  const json::Value& mark = json::member(record, field);
  // Must come before claimMark, which would turn both into 1 and so show an unclaimed box as
  // taken.
  if (mark.is_null() || mark == json::Value("")) return std::nullopt;
  return json::Value{{field, claimMark(mark)}};
}

int playerCleared(std::string_view kind) {
  const auto& user = gameUser();
  const double stored = kind == ChapterType::ELite       ? user.getEliteInstancingId()
                        : kind == ChapterType::Diffculty ? user.getDiffcultyInstancingId()
                                                         : user.getInstancingId();
  const auto id = json::toInteger<int>(stored);
  // Bounded by kMaxStageId and not by the kind's last stage, so no table is read here.
  return id && *id >= 0 && *id <= kMaxStageId ? *id : 0;
}

}  // namespace stage_ids
