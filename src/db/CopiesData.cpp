#include "src/db/CopiesData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/db/LocalStore.h"
#include "src/init/GameConstants.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// The player record's side of one kind: its stage records and its highest cleared stage.
struct PlayerSide {
  std::string_view kind;
  Value (GameUser::*records)() const;
  void (GameUser::*setRecords)(const Value&);
  double (GameUser::*cleared)() const;
};

void raiseCleared(GameUser& user, std::string_view kind, const Value& id) {
  if (kind == ChapterType::Normal) return user.setInstancingId(id);
  if (kind == ChapterType::ELite) return user.setEliteInstancingId(id);
  user.setDiffcultyInstancingId(id);
}

void mirrorIntoPlayer(std::string_view kind, const Value& stored) {
  static const PlayerSide kSides[] = {
      {ChapterType::Normal, &GameUser::GetNormalCopiesData, &GameUser::setNormalCopiesData,
       &GameUser::getInstancingId},
      {ChapterType::ELite, &GameUser::GetEliteCopiesData, &GameUser::setEliteCopiesData,
       &GameUser::getEliteInstancingId},
      {ChapterType::Diffculty, &GameUser::getDiffcultyCopiesData, &GameUser::setDiffcultyCopiesData,
       &GameUser::getDiffcultyInstancingId},
  };
  auto& user = gameUser();
  const Value& id = stored["instancingid"];
  for (const auto& side : kSides) {
    if (side.kind != kind) continue;
    Value records = (user.*side.records)();
    if (!records.is_object()) records = Value::object();
    records[std::to_string(json::getInt(stored, "instancingid", 0))] =
        Value{{"star", stored["star"]}, {"surplusCount", stored["surplusCount"]}};
    (user.*side.setRecords)(records);
    if (json::toNumber(id).value_or(0) > (user.*side.cleared)()) raiseCleared(user, kind, id);
  }
}

// A count of the record kept within its range; a count that is no number stays 0.
Value countIn(const Value& record, std::string_view key, double lo, double hi) {
  const double n = json::toNumber(json::member(record, key)).value_or(0);
  return LocalStore::numberValue(Value(std::clamp(std::isfinite(n) ? n : 0.0, lo, hi)));
}

}  // namespace

bool CopiesData::refreshDataBase(const Value& record) {
  auto& store = LocalStore::getInstance();
  std::string kind = json::getString(record, "type");
  const Value& stage = json::member(record, "instancingid");
  if (store.currentUser().empty() || kind.empty() || !json::toNumber(stage)) return false;
  // Stars no stage can be won with are no record of a win: it is left out.
  const Value& star = json::member(record, "star");
  if (!json::isEmpty(star) && !json::toInteger<int>(star, 0, static_cast<int>(kMaxStars))) {
    std::printf("stage %s: %.40s stars is no win; left out\n", json::toText(stage).c_str(),
                star.dump().c_str());
    return false;
  }
  Value stored = Value::object();
  stored["type"] = kind;
  stored["instancingid"] = LocalStore::numberValue(stage);
  stored["star"] = countIn(record, "star", 0, kMaxStars);
  stored["surplusCount"] = countIn(record, "surplusCount", 0, kMaxSurplusCount);
  if (!store.exec("INSERT OR REPLACE INTO copies (kind, instancingid, data) VALUES (?, ?, ?)",
                  {kind, LocalStore::bindOf(stage), stored.dump()})) {
    return false;
  }
  mirrorIntoPlayer(kind, stored);
  return true;
}

Value CopiesData::getRecord(std::string_view chapterType, const Value& stageId) {
  auto& store = LocalStore::getInstance();
  if (store.currentUser().empty()) return Value::object();
  auto found = store.queryRecords("SELECT data FROM copies WHERE kind = ? AND instancingid = ?",
                                  {std::string(chapterType), LocalStore::bindOf(stageId)});
  return found.empty() ? Value::object() : found.front();
}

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
  return store.exec("INSERT OR REPLACE INTO copyrecord (id, data) VALUES (1, ?)", {reply.dump()});
}

Value CopiesData::getInstancingData() {
  auto& store = LocalStore::getInstance();
  auto found = store.queryRecords("SELECT data FROM copyrecord WHERE id = 1");
  return found.empty() ? Value::object() : found.front();
}
