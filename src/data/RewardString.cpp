/*
 * Decodes reward cells in two layers. The text forms share one list splitter, which cuts a cell
 * into entries and fields and hands them to a triple or item-pair decoder. The column forms build
 * each member's column names, let a stop rule decide whether to read, skip or end, and then decode
 * the member's cells. The entries are built in one helper that drops amounts below 1, so every
 * path keeps that rule. Nothing is stored between calls, and a piece that fails to decode yields
 * no entry instead of an error.
 */
#include "src/data/RewardString.h"

#include "engine/platform/Json.h"
#include "src/data/CellText.h"
#include "src/data/GameData.h"
#include "src/data/PlayerLevel.h"
#include "src/framework/Functions.h"

namespace json = engine::json;

namespace RewardString {
namespace {

// The view points into the cell's own string, so the cell must outlive it. A cell that is not text
// reads as empty and therefore decodes to an empty list.
std::string_view textOf(const json::Value& cell) {
  return cell.is_string() ? std::string_view(cell.get_ref<const std::string&>())
                          : std::string_view();
}

bool isBlank(std::string_view s) {
  return s.find_first_not_of(" \t") == std::string_view::npos;
}

std::optional<RewardEntry> entry(std::int64_t type, std::int64_t id, double num) {
  // This applies to computed amounts too: an experience result of 0.5 gives no entry.
  if (num < 1) return std::nullopt;
  return RewardEntry{.rewardtype = static_cast<int>(type), .id = id, .num = num};
}

// A triple type/id/amount from the fields of one piece; at least three fields.
std::optional<RewardEntry> triple(const std::vector<std::string>& f) {
  if (f.size() < 3) return std::nullopt;
  auto type = cellText::wholeNumber(f[0]);
  auto id = cellText::wholeNumber(f[1]);
  auto num = cellText::wholeNumber(f[2]);
  if (!type || !id || !num) return std::nullopt;
  return entry(*type, *id, static_cast<double>(*num));
}

// An item pair id/amount, type item implied.
std::optional<RewardEntry> itemPair(const std::vector<std::string>& f) {
  if (f.size() < 2) return std::nullopt;
  auto id = cellText::wholeNumber(f[0]);
  auto num = cellText::wholeNumber(f[1]);
  if (!id || !num) return std::nullopt;
  return entry(RewardEntry::kItem, *id, static_cast<double>(*num));
}

// For "3#0#500,4#2008#10" with ',' and '#', the piece decoder receives the fields 3, 0, 500 and
// then 4, 2008, 10. The forms differ only in the separators and the decoder they pass in.
template <typename PieceDecoder>
RewardList decodeList(const json::Value& cell, char entrySep, char fieldSep, PieceDecoder piece) {
  RewardList out;
  for (const std::string& part : framework::split(textOf(cell), std::string(1, entrySep))) {
    // A trailing or doubled separator leaves a blank part, which is passed over.
    if (isBlank(part)) continue;
    if (auto e = piece(framework::split(part, std::string(1, fieldSep)))) out.push_back(*e);
  }
  return out;
}

}  // namespace

RewardList decodeF1(const json::Value& cell) {
  return decodeList(cell, ',', '#', triple);
}
RewardList decodeF3(const json::Value& cell) {
  return decodeList(cell, '#', ',', triple);
}
RewardList decodeF4(const json::Value& cell) {
  return decodeList(cell, '#', ',', itemPair);
}
RewardList decodeF5(const json::Value& cell) {
  return decodeList(cell, ',', '#', itemPair);
}
RewardList decodeF6(const json::Value& cell) {
  return decodeList(cell, '#', '_', itemPair);
}

std::optional<RewardEntry> decodeF2(const json::Value& typeCell, const json::Value& paramCell,
                                    double lordExperience, bool bareAmounts) {
  auto type = cellText::wholeNumber(json::toText(typeCell));
  if (!type) return std::nullopt;
  std::vector<std::string> fields;
  // A parameter stored as a number leaves the fields empty, so it takes the same bare-amount
  // branch below as text without "#".
  if (paramCell.is_string()) fields = framework::split(textOf(paramCell), "#");
  if (fields.size() < 2) {
    // An item needs an id beside its amount, so a lone number can never describe one.
    if (!bareAmounts || *type == RewardEntry::kItem) return std::nullopt;
    auto amount = json::toNumber(paramCell);
    if (!amount) return std::nullopt;
    return entry(*type, 0, *amount);
  }
  if (*type == RewardEntry::kExp) {
    // Both parts are checked before the pair is rebuilt from them, which also drops a third field.
    // With "100#50" and a lordexperience of 300 the result is 100 + 50 * 300 / 100 = 250.
    if (!cellText::wholeNumber(fields[0]) || !cellText::wholeNumber(fields[1])) return std::nullopt;
    json::Value expRow = {{"lordexperience", lordExperience}};
    std::string pair = std::string(fields[0]) + "#" + std::string(fields[1]);
    return entry(*type, 0, PlayerLevel::experienceReward(pair, expRow));
  }
  auto id = cellText::wholeNumber(fields[0]);
  auto num = cellText::wholeNumber(fields[1]);
  // The id must be a whole number even for types that discard it: "7#500" under type 2 gives 500
  // with id 0, while "x#500" gives nothing.
  if (!id || !num) return std::nullopt;
  return entry(*type, *type == RewardEntry::kItem ? *id : 0, static_cast<double>(*num));
}

double lordExperienceAt(int playerLevel) {
  json::Value row = gameData().getDataFromCSV("HeroExpList", {{"level", playerLevel}});
  return row.is_object() ? json::getNumber(row, "lordexperience") : 0;
}

std::optional<RewardEntry> decodeF8(const json::Value& typeCell, const json::Value& idCell,
                                    const json::Value& numCell) {
  std::int64_t type = RewardEntry::kItem;
  if (!json::isEmpty(typeCell)) {
    auto t = cellText::wholeNumber(json::toText(typeCell));
    // Only an absent type falls back to the item. A filled cell that reads as 0 or is not a whole
    // number rejects the member.
    if (!t || *t == 0) return std::nullopt;
    type = *t;
  }
  std::int64_t id = 0;
  if (!json::isEmpty(idCell)) {
    auto i = cellText::wholeNumber(json::toText(idCell));
    if (!i) return std::nullopt;
    id = *i;
  }
  auto num = cellText::wholeNumber(json::toText(numCell));
  if (!num) return std::nullopt;
  return entry(type, id, static_cast<double>(*num));
}

std::string memberColumn(std::string_view pattern, int n, bool firstUnnumbered) {
  std::string out(pattern);
  auto at = out.find('%');
  // "item%type" with member 3 becomes "item3type", and with firstUnnumbered member 1 becomes
  // "itemtype". Only the first "%" is replaced; a pattern without one names the same column for
  // every member.
  if (at != std::string::npos) {
    out.replace(at, 1, (firstUnnumbered && n == 1) ? std::string() : std::to_string(n));
  }
  return out;
}

namespace {

const json::Value& cellOf(const json::Value& row, std::string_view pattern, int n, bool first) {
  // Static because the function returns a reference, which must stay valid after the call.
  static const json::Value kNull;
  if (pattern.empty()) return kNull;
  return json::member(row, memberColumn(pattern, n, first));
}

// Whether reading goes on past member n, given its type and amount cells.
enum class Step { Read, Skip, End };

Step stepFor(Stop stop, const json::Value& typeCell, bool hasTypeColumn,
             const json::Value& amount) {
  bool typeAbsent = hasTypeColumn && json::isEmpty(typeCell);
  switch (stop) {
    case Stop::AtAbsentType:
      return typeAbsent ? Step::End : Step::Read;
    case Stop::SkipAbsentType:
      return typeAbsent ? Step::Skip : Step::Read;
    // With typed members whose amounts are 5, absent and 3, this rule reads member 1 alone. The
    // next rule goes on past the gap and reaches member 3.
    case Stop::AtMissingAmount: {
      auto n = json::toNumber(amount);
      return (!n || *n < 1) ? Step::End : Step::Read;
    }
    case Stop::AtLowAmount: {
      auto n = json::toNumber(amount);
      return (n && *n < 1) ? Step::End : Step::Read;
    }
  }
  return Step::Read;
}

}  // namespace

RewardList readF8(const json::Value& row, const Family& family, Stop stop) {
  RewardList out;
  for (int n = 1; n <= family.members; ++n) {
    const auto& type = cellOf(row, family.type, n, family.firstUnnumbered);
    const auto& id = cellOf(row, family.id, n, family.firstUnnumbered);
    const auto& num = cellOf(row, family.num, n, family.firstUnnumbered);
    bool typeColumn = !family.type.empty();
    // Without a type column the item id stands in for it.
    Step step = stepFor(stop, typeColumn ? type : id, true, num);
    if (step == Step::End) break;
    if (step == Step::Skip) continue;
    // A member that fails to decode is left out without ending the loop, so a position in the list
    // does not tell the member number.
    if (auto e = decodeF8(type, id, num)) out.push_back(*e);
  }
  return out;
}

std::vector<std::optional<RewardEntry>> readF2Slots(const json::Value& row,
                                                    const PairFamily& family, Stop stop,
                                                    double lordExperience, bool bareAmounts) {
  std::vector<std::optional<RewardEntry>> out;
  for (int n = 1; n <= family.members; ++n) {
    const auto& type = cellOf(row, family.type, n, false);
    const auto& param = cellOf(row, family.param, n, false);
    auto decoded = decodeF2(type, param, lordExperience, bareAmounts);
    // The amount of a pair is inside its parameter: absent when the pair does not decode.
    json::Value amount = decoded ? json::Value(decoded->num) : json::Value();
    // A filled parameter that yields no entry counts as amount 0, which ends the reading under
    // both amount rules. An empty parameter stays null, which AtLowAmount reads past.
    if (!decoded && !json::isEmpty(param)) amount = 0;
    Step step = stepFor(stop, type, true, amount);
    if (step == Step::End) break;
    // Skipped and undecodable members still take a slot, which keeps entry k - 1 matched to member
    // k.
    out.push_back(step == Step::Skip ? std::nullopt : decoded);
  }
  return out;
}

RewardList readF2(const json::Value& row, const PairFamily& family, Stop stop,
                  double lordExperience, bool bareAmounts) {
  RewardList out;
  for (const auto& slot : readF2Slots(row, family, stop, lordExperience, bareAmounts)) {
    if (slot) out.push_back(*slot);
  }
  return out;
}

std::vector<RankedReward> decodeF7(const json::Value& cell) {
  std::vector<RankedReward> out;
  // Blank pieces at the end are removed before the loop, so that a trailing comma does not hide
  // which range is the last.
  auto pieces = framework::split(textOf(cell), ",");
  while (!pieces.empty() && isBlank(pieces.back())) pieces.pop_back();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    auto bar = pieces[i].find('|');
    if (bar == std::string_view::npos) continue;
    // In "1-10|4#2301#500,11|4#2301#200" only the "11" is parsed as the last range. A malformed
    // final piece still holds the last position, so the range before it is not treated as last.
    auto range = RankRange::parseText(pieces[i].substr(0, bar), i + 1 == pieces.size());
    auto reward = triple(framework::split(pieces[i].substr(bar + 1), "#"));
    if (range && reward) out.push_back({*range, *reward});
  }
  return out;
}

RewardList rewardsForPlace(const json::Value& cell, int place) {
  RewardList out;
  for (const auto& e : decodeF7(cell)) {
    // Ranges may overlap: a place covered by two entries collects both rewards, in cell order.
    if (e.range.contains(place)) out.push_back(e.reward);
  }
  return out;
}

}  // namespace RewardString
