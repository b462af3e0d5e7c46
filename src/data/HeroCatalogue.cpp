/*
 * Arranges the hero introductions into the sections of a chosen sort mode. Both methods build the
 * same column name from a mode number, modeCount to find how many modes exist and sections to read
 * each hero's group. Quality comes from the second table by position and serves just to order the
 * heroes within a section.
 */
#include "src/data/HeroCatalogue.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/platform/Json.h"

namespace json = engine::json;

namespace {

std::string modeColumn(int mode) {
  return "mode" + std::to_string(mode) + "class";
}

// The hero's quality from the foundation row at position `heroId`; 0 without one.
std::int64_t qualityOf(const json::Value& foundationRows, std::int64_t heroId) {
  // Hero 1 is at index 0, so ids below 1 must be turned away before the cast and the subtraction.
  if (!foundationRows.is_array() || heroId < 1 ||
      static_cast<std::size_t>(heroId) > foundationRows.size()) {
    return 0;
  }
  return json::getInt(foundationRows[static_cast<std::size_t>(heroId - 1)], "rank");
}

}  // namespace

int HeroCatalogue::modeCount(const json::Value& introRows) {
  if (!introRows.is_array() || introRows.empty()) return 0;
  int count = 0;
  while (json::has(introRows[0], modeColumn(count + 1))) ++count;
  return count;
}

std::vector<CatalogueSection> HeroCatalogue::sections(const json::Value& introRows,
                                                      const json::Value& foundationRows, int mode) {
  struct Card {
    std::int64_t id;
    std::int64_t quality;
  };
  // Keyed by group number, so the sections come out in ascending order and a group without heroes
  // gets no section.
  std::map<std::int64_t, std::vector<Card>> groups;
  if (introRows.is_array()) {
    std::string column = modeColumn(mode);
    for (const auto& row : introRows) {
      std::int64_t group = json::getInt(row, column);
      std::int64_t id = json::getInt(row, "id");
      // A group or id below 1 leaves the hero out of this mode's sections.
      if (group < 1 || id < 1) continue;
      groups[group].push_back({id, qualityOf(foundationRows, id)});
    }
  }
  std::vector<CatalogueSection> result;
  for (auto& [group, cards] : groups) {
    std::stable_sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) {
      // Heroes 7, 3 and 5 with qualities 2, 4 and 4 come out as 3, 5, 7.
      return a.quality != b.quality ? a.quality > b.quality : a.id < b.id;
    });
    CatalogueSection section{static_cast<int>(group), {}};
    for (const auto& card : cards) section.heroIds.push_back(static_cast<int>(card.id));
    result.push_back(std::move(section));
  }
  return result;
}
