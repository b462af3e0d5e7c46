/*
 * Orders owned war spirits by the rank and kind in their template rows, and builds the art name
 * and image path of the war-spirit button. A template is found by position, id 1 being the first
 * row, and an id outside the table reads as an empty record. firstForMainCity takes the head of
 * the same ordering, so a change to the sort also changes which war spirit the button opens.
 */
#include "src/data/WarSpirits.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Json.h"

namespace json = engine::json;

namespace warSpirits {

namespace {

constexpr std::int64_t kDefaultKind = 30;

// Template row `templateId` by position; an empty record when there is none.
const json::Value& templateRow(const json::Value& upgradeRows, std::int64_t templateId) {
  static const json::Value kNone = json::Value::object();
  // Both bounds are checked before the id is lowered by 1 and cast to an unsigned index, where an
  // id of 0 would wrap to a huge one.
  if (!upgradeRows.is_array() || templateId < 1 ||
      templateId > static_cast<std::int64_t>(upgradeRows.size())) {
    return kNone;
  }
  return upgradeRows[static_cast<std::size_t>(templateId - 1)];
}

std::int64_t kindOf(const json::Value& row) {
  return json::getInt(row, "_type", kDefaultKind);
}

}  // namespace

json::Value orderForMainCity(const json::Value& owned, const json::Value& upgradeRows) {
  struct Entry {
    std::int64_t rank;
    std::int64_t kind;
    // Points into owned, which stands for the whole call, so records are copied once, after the
    // sort.
    const json::Value* record;
  };
  std::vector<Entry> entries;
  if (owned.is_array()) {
    for (const auto& record : owned) {
      const auto& row = templateRow(upgradeRows, json::getInt(record, "templateId"));
      // A record with an unknown template is not dropped; it sorts with the default rank and kind
      // 30.
      entries.push_back({json::getInt(row, "rank"), kindOf(row), &record});
    }
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // Rank and kind pairs 3/30, 5/32, 5/31 come out as 5/31, 5/32, 3/30.
    if (a.rank != b.rank) return a.rank > b.rank;
    return a.kind < b.kind;
  });
  json::Value ordered = json::Value::array();
  for (const auto& e : entries) ordered.push_back(*e.record);
  return ordered;
}

std::optional<std::int64_t> firstForMainCity(const json::Value& owned,
                                             const json::Value& upgradeRows) {
  auto ordered = orderForMainCity(owned, upgradeRows);
  if (ordered.empty()) return std::nullopt;
  return json::getInt(ordered[0], "godid");
}

std::string buttonArtName(std::optional<std::int64_t> boundTemplateId,
                          const json::Value& upgradeRows) {
  if (!boundTemplateId || *boundTemplateId < 1) return "Shenqi";
  // With row 1 of kind 30 and the bound row of kind 32, k is 32 - 30 + 1 = 3 and the name
  // "Shenqi_3". A kind below row 1's gives 0 or less, which the next step raises to 1.
  std::int64_t k =
      kindOf(templateRow(upgradeRows, *boundTemplateId)) - kindOf(templateRow(upgradeRows, 1)) + 1;
  return "Shenqi_" + std::to_string(std::max<std::int64_t>(k, 1));
}

std::string buttonImage(const std::string& artName, bool selected) {
  return "res/plugin/hero/hero" + artName + (selected ? "_selected.png" : "_normal.png");
}

}  // namespace warSpirits
