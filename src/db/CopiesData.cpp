#include "src/db/CopiesData.h"

#include "engine/platform/Json.h"
#include "src/db/LocalStore.h"
#include "src/init/GameConstants.h"

namespace json = engine::json;
using Value = engine::json::Value;

bool CopiesData::refreshDataBase(const Value& record) {
  auto& store = LocalStore::getInstance();
  std::string kind = json::getString(record, "type");
  const Value& stage = json::member(record, "instancingid");
  if (store.currentUser().empty() || kind.empty() || !json::toNumber(stage)) return false;
  Value stored = Value::object();
  stored["type"] = kind;
  stored["instancingid"] = LocalStore::numberValue(stage);
  stored["star"] = LocalStore::numberValue(json::member(record, "star"));
  stored["surplusCount"] = LocalStore::numberValue(json::member(record, "surplusCount"));
  return store.exec("INSERT OR REPLACE INTO copies (kind, instancingid, data) VALUES (?, ?, ?)",
                    {kind, LocalStore::bindOf(stage), stored.dump()});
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
