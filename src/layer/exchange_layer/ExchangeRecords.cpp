/*
 * Turns recruitment replies and an unlock row from the game tables into plain records, so that the
 * page never handles raw field names. The parse functions take a JSON value and keep an absent
 * field apart from a zero or empty one where the page has to know. Two small helpers work out the
 * draws left in a round of five and a hero's name.
 */
#include "src/layer/exchange_layer/ExchangeRecords.h"

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/TableRows.h"
#include "src/data/ValueBounds.h"
#include "src/language/LanguageZh.h"
#include "src/network/http/HttpRequest.h"

namespace json = engine::json;
using Value = json::Value;

namespace {

// A countdown of the reply; nothing when it is absent or out of range.
std::optional<std::int64_t> countdown(const Value& reply, std::string_view key) {
  return ValueBounds::kCountdown.member(reply, key);
}

std::optional<std::string> optionalText(const Value& reply, std::string_view key) {
  // An absent field gives nothing, while one that is present but empty gives an empty string, so a
  // caller can tell the two apart.
  if (!json::has(reply, key)) return std::nullopt;
  return json::toText(json::member(reply, key));
}

Value listOf(const Value& reply, std::string_view key) {
  const Value& v = json::member(reply, key);
  // Anything that isn't an array becomes an empty one, so callers can loop without a test.
  return v.is_array() ? v : Value::array();
}

}  // namespace

int recruitRemainCount(std::int64_t recruitTotal) {
  // The result runs from 5 down to 1 and is never 0: a total of 7 gives 3, and 10 starts a new
  // round with 5. Adding 5 before the second remainder covers negative totals, whose remainder is
  // negative in C++: -1 gives 1.
  return 5 - static_cast<int>(((recruitTotal % 5) + 5) % 5);
}

std::string drawnHeroName(std::int64_t heroId) {
  std::string name = json::getString(
      gameData().getRowByPrimaryKey("HeroFoundationList", std::to_string(heroId)), "name");
  // A hero without a name in the table gets the unknown-reward text instead of a blank.
  return name.empty() ? std::string(LANGUAGE_TIPS_UNKNOWN_REWARD) : name;
}

RecruitOpenReply RecruitOpenReply::parse(const Value& reply) {
  return {.ok = isResultOk(reply),
          .msg = json::getString(reply, "msg"),
          .petCD = countdown(reply, "petCD"),
          .itemCD = countdown(reply, "itemCD"),
          .exchangeItemSum = json::getInt(reply, "exchangeItemSum")};
}

RecruitResult RecruitResult::parse(const Value& entry) {
  return {.showType = json::getInteger<int>(entry, "showType"),
          .petId = json::getInt(entry, "petId"),
          .starLevel = json::getInteger<int>(entry, "starLevel"),
          .itemId = json::getInt(entry, "itemId"),
          .itemCount = ValueBounds::kCount.member(entry, "itemCount")};
}

RecruitReply RecruitReply::parse(const Value& reply) {
  RecruitReply r;
  r.ok = isResultOk(reply);
  r.msg = json::getString(reply, "msg");
  if (json::has(reply, "ingot")) r.ingot = json::member(reply, "ingot");
  r.petCD = countdown(reply, "petCD");
  r.itemCD = countdown(reply, "itemCD");
  if (json::has(reply, "recruitTotal")) r.recruitTotal = json::member(reply, "recruitTotal");
  // Presence is noted separately, because listOf makes an absent list look the same as an empty
  // one.
  r.hasAddPets = json::has(reply, "addPets");
  r.hasResultList = json::has(reply, "resultList");
  r.addPets = listOf(reply, "addPets");
  r.bagItems = listOf(reply, "bagItems");
  for (const auto& entry : listOf(reply, "resultList")) {
    // Entries past the limit are left out of the results but remain in the whole reply kept below.
    if (r.results.size() == kMaxResults) break;
    r.results.push_back(RecruitResult::parse(entry));
  }
  r.serverAddress = optionalText(reply, "serverAddress");
  r.token = optionalText(reply, "token");
  r.whole = reply;
  return r;
}

bool ExchangeUnlockRule::isOpen(double level, double instancingId) const {
  // The limit itself counts as reached: with a parameter of 20, level 19 is locked and level 20 is
  // open. A type other than 1 or 2 sets no condition.
  if (unlockType == 1) return level >= static_cast<double>(unlockParam);
  if (unlockType == 2) return instancingId >= static_cast<double>(unlockParam);
  return true;
}

ExchangeUnlockRule ExchangeUnlockRule::parse(const Value& row) {
  ExchangeUnlockRule rule;
  // A field missing from the row leaves the record's own default in place.
  if (json::has(row, "unlocktype")) rule.unlockType = json::getInteger<int>(row, "unlocktype", 2);
  if (json::has(row, "unlockparam")) rule.unlockParam = json::getInt(row, "unlockparam", 1);
  rule.tip = json::getString(row, "tip");
  return rule;
}

ExchangeUnlockRule ExchangeUnlockRule::fromTable() {
  return parse(table_rows::findOne("FunctionInfoList", Value{{"id", kFunctionId}}));
}
