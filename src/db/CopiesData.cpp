/*
 * Keeps the won stages in the local store and carries them over into the player record.
 * `storeWins` is the way in: `refreshDataBase` wraps a single record for it, `storeWin` checks and
 * writes each row, and `mirrorIntoPlayer` then copies what was stored into the GameUser object.
 * Stage reads go through `getRecord`, on which `getStar` and the best-stars rule of `storeWin`
 * rest. Stage reads and all writes need a current user in the store.
 */
#include "src/db/CopiesData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/data/StageIds.h"
#include "src/db/LocalStore.h"
#include "src/init/GameConstants.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// The player record's side of one kind: its stage records and its highest cleared stage.
struct PlayerSide {
  std::string_view kind;
  // Member pointers let one loop serve the three kinds, which differ only in the GameUser methods
  // they use.
  Value (GameUser::*records)() const;
  void (GameUser::*setRecords)(const Value&);
  double (GameUser::*cleared)() const;
};

// Any kind but the first two ends at the last setter, so callers must pass a kind they have
// already matched, as `mirrorIntoPlayer` does through its table.
void raiseCleared(GameUser& user, std::string_view kind, const Value& id) {
  if (kind == ChapterType::Normal) return user.setInstancingId(id);
  if (kind == ChapterType::ELite) return user.setEliteInstancingId(id);
  user.setDiffcultyInstancingId(id);
}

// Brings the player record's side of the kind up to the stored records: their entries, then the
// highest cleared stage once, when one of them lies beyond it.
void mirrorIntoPlayer(std::string_view kind, const std::vector<Value>& stored) {
  static const PlayerSide kSides[] = {
      {ChapterType::Normal, &GameUser::GetNormalCopiesData, &GameUser::setNormalCopiesData,
       &GameUser::getInstancingId},
      {ChapterType::ELite, &GameUser::GetEliteCopiesData, &GameUser::setEliteCopiesData,
       &GameUser::getEliteInstancingId},
      {ChapterType::Diffculty, &GameUser::getDiffcultyCopiesData, &GameUser::setDiffcultyCopiesData,
       &GameUser::getDiffcultyInstancingId},
  };
  auto& user = gameUser();
  for (const auto& side : kSides) {
    if (side.kind != kind || stored.empty()) continue;
    // Starts from the entries the player already has, so stages outside `stored` keep theirs.
    Value records = (user.*side.records)();
    if (!records.is_object()) records = Value::object();
    std::int64_t highest = 0;
    for (const Value& record : stored) {
      const std::int64_t id = json::getInt(record, "instancingid", 0);
      // The key is the id as decimal text; when a stage occurs twice in `stored`, the later record
      // stands.
      records[std::to_string(id)] =
          Value{{"star", record["star"]}, {"surplusCount", record["surplusCount"]}};
      highest = std::max(highest, id);
    }
    (user.*side.setRecords)(records);
    // Compared once, after the loop, and only ever upwards: with 104 cleared, the stages 101, 105
    // and 103 lead to one call with 105; with 105 cleared, to none.
    if (static_cast<double>(highest) > (user.*side.cleared)()) raiseCleared(user, kind, highest);
  }
}

// A count of the record kept within its range; a count that is no number stays 0.
Value countIn(const Value& record, std::string_view key, double lo, double hi) {
  const double n = json::toNumber(json::member(record, key)).value_or(0);
  // A NaN or an infinity becomes 0 first, since clamp cannot order a NaN. For attempts left, -3
  // gives 0 and 2000000 gives 1000000.
  return LocalStore::numberValue(Value(std::clamp(std::isfinite(n) ? n : 0.0, lo, hi)));
}

// Stores one won stage of the kind and gives the record stored; nothing for a stage the kind's
// table does not have and for stars no win can have (no record of a win). A stage keeps the best
// stars it has been won with.
std::optional<Value> storeWin(std::string_view kind, const Value& record) {
  const auto id = stage_ids::stageOf(kind, json::member(record, "instancingid"));
  const Value& star = json::member(record, "star");
  // An empty star passes this test and is stored as a count of 0, while a star of 4 refuses the
  // whole record.
  if (!id || (!json::isEmpty(star) &&
              !json::toInteger<int>(star, 0, static_cast<int>(CopiesData::kMaxStars)))) {
    return std::nullopt;
  }
  Value stored = Value::object();
  stored["type"] = std::string(kind);
  stored["instancingid"] = *id;
  stored["star"] = countIn(record, "star", 0, CopiesData::kMaxStars);
  // Has to be read before the REPLACE below overwrites the row. A stage held with 3 stars and won
  // again with 1 keeps 3, but takes the new attempts left.
  const auto before = CopiesData::getStar(kind, stored["instancingid"]);
  if (before && *before > stored["star"].get<int>()) stored["star"] = *before;
  stored["surplusCount"] = countIn(record, "surplusCount", 0, CopiesData::kMaxSurplusCount);
  if (!LocalStore::getInstance().exec(
          "INSERT OR REPLACE INTO copies (kind, instancingid, data) VALUES (?, ?, ?)",
          {std::string(kind), *id, stored.dump()})) {
    return std::nullopt;
  }
  return stored;
}

}  // namespace

bool CopiesData::refreshDataBase(const Value& record) {
  if (!record.is_object()) return false;
  // The record becomes a list of one, so a single win follows the same checks and mirroring as the
  // login's list; a count of 1 means it was stored.
  return storeWins(json::getString(record, "type"), Value::array({record})) == 1;
}

std::size_t CopiesData::storeWins(std::string_view kind, const Value& records) {
  auto& store = LocalStore::getInstance();
  if (store.currentUser().empty() || stage_ids::tableOf(kind).empty() || !records.is_array()) {
    return 0;
  }
  std::vector<Value> stored;
  const Value* firstLeftOut = nullptr;
  std::size_t leftOut = 0;
  {
    // Lives only to the end of this block, so the shared commit is over before the player record
    // is touched.
    LocalStore::Together oneCommit;
    for (const Value& record : records) {
      auto win = record.is_object() ? storeWin(kind, record) : std::nullopt;
      if (win) {
        stored.push_back(std::move(*win));
      } else if (leftOut++ == 0) {
        // Points into `records`, which outlives the print below. The count goes up for each
        // refused record, but only the first one is remembered.
        firstLeftOut = &record;
      }
    }
  }
  if (firstLeftOut) {
    std::printf("%.*s: %zu stage record(s) of no stage or no win left out, first %.80s\n",
                static_cast<int>(kind.size()), kind.data(), leftOut, firstLeftOut->dump().c_str());
  }
  // Gets the records as stored, with clamped counts and best stars, not as they came in; refused
  // ones never reach the player record.
  mirrorIntoPlayer(kind, stored);
  return stored.size();
}

Value CopiesData::getRecord(std::string_view chapterType, const Value& stageId) {
  auto& store = LocalStore::getInstance();
  if (store.currentUser().empty()) return Value::object();
  auto found = store.queryRecords("SELECT data FROM copies WHERE kind = ? AND instancingid = ?",
                                  {std::string(chapterType), LocalStore::bindOf(stageId)});
  return found.empty() ? Value::object() : found.front();
}

// Tells a stage without a record (nothing) from one whose record has no star (0); `storeWin`
// relies on this to know whether there are earlier stars to keep.
std::optional<int> CopiesData::getStar(std::string_view chapterType, const Value& stageId) {
  Value record = getRecord(chapterType, stageId);
  if (record.empty()) return std::nullopt;
  return json::getInteger<int>(record, "star", 0);
}

std::optional<int> CopiesData::GetNormalStar(const Value& stageId) {
  return getStar(ChapterType::Normal, stageId);
}

std::optional<int> CopiesData::GetEliteStar(const Value& stageId) {
  return getStar(ChapterType::ELite, stageId);
}

bool CopiesData::UpdateInstancingData(const Value& reply) {
  auto& store = LocalStore::getInstance();
  if (store.currentUser().empty() || !reply.is_object()) return false;
  // The fixed id 1 keeps the table at one row: each reply replaces the one before.
  return store.exec("INSERT OR REPLACE INTO copyrecord (id, data) VALUES (1, ?)", {reply.dump()});
}

Value CopiesData::getInstancingData() {
  auto& store = LocalStore::getInstance();
  auto found = store.queryRecords("SELECT data FROM copyrecord WHERE id = 1");
  return found.empty() ? Value::object() : found.front();
}
