/*
 * Decodes the race reply into plain values and maps a race kind to its picture and caption. Both
 * lookups go through kindOf, so an unknown kind gives empty text in each.
 */
#include "src/layer/activity_layer/RankRaceRecords.h"

#include <array>

#include "engine/platform/Json.h"
#include "src/data/ValueBounds.h"
#include "src/network/http/HttpRequest.h"

namespace rankRace {

namespace json = engine::json;

namespace {
struct Kind {
  const char* image;
  const char* caption;
};
constexpr std::array<Kind, 3> kKinds{{{"res/activities/chongbang/rules1.png", "总经验"},
                                      {"res/activities/chongbang/rules2.png", "总进阶"},
                                      {"res/activities/chongbang/rules3.png", "总战力"}}};
// Kinds count from 1 and the array from 0, so sign 3 reads index 2; 0, 4 or a negative sign gives
// null.
const Kind* kindOf(int sign) {
  return sign >= 1 && sign <= 3 ? &kKinds[static_cast<std::size_t>(sign - 1)] : nullptr;
}
}  // namespace

Race Race::parse(const Value& reply) {
  Race r;
  r.hasData = isResultOk(reply);
  r.msg = json::getString(reply, "msg");
  // A refused reply keeps its msg for the caller to show, and the other fields stay at their
  // defaults.
  if (!r.hasData) return r;
  r.sign = json::getInteger<int>(reply, "sign");
  r.diffTime = json::getInt(reply, "diffTime");
  r.des = json::getString(reply, "des");
  r.myRank = json::toText(json::member(reply, "myRank"));
  const Value& list = json::member(reply, "list");
  if (list.is_array()) {
    for (const auto& entry : list) {
      // Non-object entries are dropped, so a leader's index in the result can be lower than in the
      // reply.
      if (!entry.is_object()) continue;
      r.list.push_back({.charName = json::getString(entry, "charName"),
                        .exp = ValueBounds::kBalance.member(entry, "exp").value_or(0)});
    }
  }
  return r;
}

std::string rulesImage(int sign) {
  const Kind* k = kindOf(sign);
  return k ? k->image : "";
}

std::string standingsCaption(int sign) {
  const Kind* k = kindOf(sign);
  return k ? k->caption : "";
}

}  // namespace rankRace
