/*
 * Turns store records, config rows and use replies into plain values that the inventory page can
 * show and act on, without touching a widget. Holdings become kinds, each joined once with its
 * config row; a shown bag filters and sorts those kinds and gives each a run of positions. Single
 * stacks are read from the store when a position is asked for, then kept. The remaining functions
 * are rules without state: which action an item offers, what a use announces, how a reply or a
 * choose-one box is read. Ids are compared as text, so records and replies pass through the same
 * normalising step first.
 */
#include "src/layer/warehouse_layer/WarehouseRecords.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/ValueBounds.h"
#include "src/language/LangArg.h"
#include "src/language/LanguageZh.h"
#include "src/resource/Resource.h"
#include "src/resource/RewardType.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

constexpr int kEquipment = 3;
constexpr int kConsumable = 1;
// Inside this range the distance from the first id is the card's level: 2405 stands for level 5,
// and 2417 for level 17.
constexpr std::int64_t kFirstVipCard = 2400;
constexpr std::int64_t kLastVipCard = 2417;
// Attribute ids from 300 to 314, both ends included, are written as percentages by describe.
constexpr int kFirstPercentAttribute = 300;
constexpr int kLastPercentAttribute = 314;
constexpr std::int64_t kOneAtOnce = 5;

struct LevelGate {
  std::int64_t itemid;
  int level;
};
constexpr std::array<LevelGate, 5> kLevelGates{
    {{3950, 15}, {3951, 35}, {3952, 55}, {3953, 75}, {3954, 110}}};

// Gives at least one part: empty text yields one empty part, and "a,,b" yields three with an empty
// middle. Callers may therefore read the first part unchecked, but must check the size before
// reading a second.
std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == sep) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

// Blanks inside the text go too, not just those at the ends, so "12 3" becomes "123".
std::string withoutBlanks(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
  return text;
}

std::string shortNumber(double n) {
  return shortNumberText(n);
}

}  // namespace

// A record without a usable dbid is refused, since the dbid is what identifies a stack everywhere
// else.
std::optional<WarehouseItem> WarehouseItem::fromStore(const Value& record) {
  if (!record.is_object()) return std::nullopt;
  WarehouseItem item;
  item.dbid = warehouse::dbidText(json::member(record, "dbid"));
  if (item.dbid.empty()) return std::nullopt;
  item.itemid = json::getInt(record, "itemid");
  item.count = json::getInt(record, "count");
  item.baseProperty = json::getString(record, "baseProperty");
  item.strengLevel = json::getInteger<int>(record, "strengLevel");
  item.name = json::getString(record, "name");
  item.item_type = json::getInteger<int>(record, "item_type");
  item.quality = json::getInteger<int>(record, "quality");
  item.effecttype = json::getInteger<int>(record, "effecttype");
  return item;
}

// Accepts one record object as well as an array of them. Refused records are skipped, so the
// result can be shorter than the input.
std::vector<WarehouseItem> WarehouseItem::listFromStore(const Value& data) {
  std::vector<WarehouseItem> out;
  if (data.is_object()) {
    if (auto one = fromStore(data)) out.push_back(std::move(*one));
    return out;
  }
  if (!data.is_array()) return out;
  out.reserve(data.size());
  for (const auto& record : data) {
    if (auto item = fromStore(record)) out.push_back(std::move(*item));
  }
  return out;
}

namespace warehouse {

std::vector<WarehouseItem> shownList(const std::vector<WarehouseItem>& all, int tag) {
  std::vector<WarehouseItem> shown;
  for (const auto& item : all) {
    if (tag == kAllTab || item.item_type == tag) shown.push_back(item);
  }
  // Higher type first, then higher quality, then lower item id: type 3 of quality 1 stands before
  // type 1 of quality 5. The sort is stable, so items equal in all three keep their incoming
  // order.
  std::stable_sort(shown.begin(), shown.end(), [](const WarehouseItem& a, const WarehouseItem& b) {
    if (a.item_type != b.item_type) return a.item_type > b.item_type;
    if (a.quality != b.quality) return a.quality > b.quality;
    return a.itemid < b.itemid;
  });
  return shown;
}

// Each result describes a whole kind, not a stack: its item has no dbid, and its count is the sum
// of units over the kind's stacks. The config row is read once per kind, however many stacks there
// are.
std::vector<Kind> kindsOf(const std::vector<DBTableItem::Holding>& holdings) {
  std::vector<Kind> kinds;
  kinds.reserve(holdings.size());
  for (const auto& held : holdings) {
    const Value row = gameData().getRowByPrimaryKey("ItemInfoList", std::to_string(held.itemid));
    Kind kind{.stacks = held.stacks};
    kind.item.itemid = held.itemid;
    kind.item.count = held.units;
    kind.item.name = json::getString(row, "name");
    kind.item.item_type = json::getInteger<int>(row, "type");
    kind.item.quality = json::getInteger<int>(row, "rank");
    kind.item.effecttype = json::getInteger<int>(row, "effecttype");
    kinds.push_back(std::move(kind));
  }
  return kinds;
}

ShownBag::ShownBag(const std::vector<Kind>& kinds, int tag) {
  // The kinds in the tab's order; item ids are distinct, so a kind's stacks, which all compare
  // equal, stand together in stored order.
  std::vector<WarehouseItem> items;
  std::unordered_map<std::int64_t, std::int64_t> stacks;
  for (const auto& kind : kinds) {
    // A kind without stacks takes up no position. Dropping it keeps `first` strictly rising from
    // entry to entry, the order that the binary search in at() needs.
    if (kind.stacks <= 0) continue;
    items.push_back(kind.item);
    stacks[kind.item.itemid] = kind.stacks;
  }
  for (auto& item : shownList(items, tag)) {
    const std::int64_t n = stacks[item.itemid];
    // `first` is the number of stacks standing before this kind. Kinds with 7 and 3 stacks get 0
    // and 7, and the size ends at 10.
    entries_.push_back({.kind = {.item = std::move(item), .stacks = n}, .first = size_});
    size_ += static_cast<long>(n);
  }
}

// Positions count from 1, and one outside the list gives nothing. A kept position is answered
// without reading the store again; a miss reads ahead to the end of the grid row, because the
// neighbours are likely to be asked for next.
std::optional<WarehouseItem> ShownBag::at(long position) const {
  if (position < 1 || position > size_) return std::nullopt;
  if (auto found = kept_.find(position); found != kept_.end()) return found->second;
  auto entry = std::upper_bound(entries_.begin(), entries_.end(), position - 1,
                                [](long at, const Entry& e) { return at < e.first; });
  // The search finds the first kind that starts after the position, so the one before it holds the
  // stack. There is always one before: the first kind starts at 0, and the range check has ruled
  // out an empty list.
  --entry;
  // The stacks of this kind from `position` to the end of its row of five.
  const long offset = position - 1 - entry->first;
  const long rowEnd = (position - 1) / kPerRow * kPerRow + kPerRow;
  // The read stops at the row's end or the kind's end, whichever comes first. With kinds starting
  // at 0 (7 stacks) and 7 (3 stacks), position 7 has offset 6 and reads min(4, 1) = 1 stack;
  // position 8 has offset 0 and reads min(3, 3) = 3.
  const long wanted = std::min<long>(rowEnd - (position - 1), entry->kind.stacks - offset);
  // Everything is dropped at once rather than the oldest entries. Callers receive copies, so
  // clearing leaves the stacks they already hold intact.
  if (kept_.size() > kMaxKept) kept_.clear();
  long at = position;
  for (const auto& record : DBTableItem::stacksOf(entry->kind.item.itemid, offset, wanted)) {
    auto stack = WarehouseItem::fromStore(record);
    if (!stack) continue;
    // These four fields come from the kind, so a stack shows the same config values that its place
    // in the list was sorted by.
    stack->name = entry->kind.item.name;
    stack->item_type = entry->kind.item.item_type;
    stack->quality = entry->kind.item.quality;
    stack->effecttype = entry->kind.item.effecttype;
    kept_[at++] = std::move(*stack);
  }
  // The store may have returned fewer stacks than were asked for, so the position is looked up
  // again instead of being assumed present.
  auto found = kept_.find(position);
  if (found == kept_.end()) return std::nullopt;
  return found->second;
}

// The inverse of at(): 0 means the stack is not listed, either because the store does not know it
// or because its kind is filtered out by the tab.
long ShownBag::positionOf(const std::string& dbid) const {
  if (dbid.empty()) return 0;
  auto place = DBTableItem::placeOf(Value(dbid));
  if (!place) return 0;
  for (const auto& entry : entries_) {
    if (entry.kind.item.itemid != place->itemid) continue;
    // The store's index counts from 0 within the kind, so index 2 in a kind starting at 7 is
    // position 10. An index past the stacks counted when the bag was built has no position here.
    return place->index < entry.kind.stacks ? entry.first + static_cast<long>(place->index) + 1 : 0;
  }
  return 0;
}

// Rounds up, so 11 stacks need 3 rows and none need 0.
long rowCount(std::size_t n) {
  return static_cast<long>((n + kPerRow - 1) / kPerRow);
}

bool carriesRedPoint(int effecttype) {
  switch (effecttype) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 8:
    case 10:
      return true;
    default:
      return false;
  }
}

std::int64_t redPointCount(const std::vector<Kind>& kinds) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  std::int64_t sum = 0;
  for (const auto& kind : kinds) {
    const std::int64_t units = kind.item.count;
    if (!carriesRedPoint(kind.item.effecttype) || units <= 0) continue;
    // The sum stops at the largest value instead of overflowing. Comparing against the remaining
    // room avoids doing the addition that would overflow.
    sum = units > kMost - sum ? kMost : sum + units;
  }
  return sum;
}

// Equipment lines come from the stack's own baseProperty, written as "id,value" pairs joined by
// '#'; other types get a single line from the config. In "301,5#12,40" the first value becomes
// "(+5%)" and the second "+40", each after its attribute's name and a '#'.
Description describe(const WarehouseItem& item) {
  Description out;
  if (item.item_type != kEquipment) {
    Value row = gameData().getRowByPrimaryKey("ItemInfoList", std::to_string(item.itemid));
    out.lines.push_back(json::getString(row, "effect"));
    return out;
  }
  // Splitting empty text would still give one piece and count a line that does not exist.
  if (item.baseProperty.empty()) return out;
  for (const auto& piece : split(item.baseProperty, '#')) {
    // Counted before the piece is checked, so lineCount can be larger than the number of lines
    // when a piece is malformed.
    ++out.lineCount;
    auto pair = split(piece, ',');
    if (pair.size() < 2 || pair[0].empty() || pair[1].empty()) continue;
    auto id = json::toInteger<int>(Value(pair[0]));
    if (!id) continue;
    std::string line(vx::resource.getAttributes(*id));
    line += "#";
    if (*id >= kFirstPercentAttribute && *id <= kLastPercentAttribute) {
      line += "(+" + pair[1] + "%)";
    } else {
      line += "+" + pair[1];
    }
    out.lines.push_back(std::move(line));
  }
  return out;
}

ItemAction actionFor(const WarehouseItem& item, int effectCode, int vipLevel) {
  if (item.item_type != kConsumable) return ItemAction::Sale;
  // The card range is tested before the effect code, so a card's own code has no say. Card 2405
  // can be used at VIP level 4 and is for sale from level 5 on.
  if (item.itemid >= kFirstVipCard && item.itemid <= kLastVipCard) {
    const auto cardLevel = item.itemid - kFirstVipCard;
    return vipLevel >= cardLevel ? ItemAction::Sale : ItemAction::UseVipCard;
  }
  switch (effectCode) {
    case 0:
      return ItemAction::Sale;
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 8:
    case 9:
    case 11:
      return ItemAction::UseOnLord;
    case 5:
      return ItemAction::HeroExperience;
    case 13:
    case 14:
      return ItemAction::ChooseOne;
    default:  // 7, 10, 12 and codes above 14
      return ItemAction::Inert;
  }
}

// Inert counts as a use too, although it names no effect; Sale alone is excluded.
bool isUseAction(ItemAction action) {
  return action != ItemAction::Sale;
}

// The level itself is enough: item 3951 gives the message at 34 and nothing at 35. Items without a
// gate give nothing at any level.
std::optional<std::string> levelGateToast(std::int64_t itemid, double playerLevel) {
  for (const auto& gate : kLevelGates) {
    if (gate.itemid == itemid && playerLevel < gate.level) {
      return "需要等级达到" + std::to_string(gate.level) + "级";
    }
  }
  return std::nullopt;
}

// Owning 5 units still uses one directly, while 6 leads to a choice of count, unless the effect
// code is 10.
bool usesOneAtOnce(std::int64_t owned, int effectCode) {
  return owned <= kOneAtOnce || effectCode == 10;
}

// Like plus() and max(), returns the message to show when the limit is already reached, and
// nothing when the count was changed.
std::optional<std::string> CountChoice::minus() {
  if (count <= 1) {
    count = 1;
    return std::string(LANGUAGE_SHOP_TIPS3);
  }
  --count;
  return std::nullopt;
}

std::optional<std::string> CountChoice::plus() {
  if (count >= greatest) return std::string(LANGUAGE_KEY_TOLIMIT);
  ++count;
  return std::nullopt;
}

std::optional<std::string> CountChoice::max() {
  // Tests for equality rather than "at least", so a count above `greatest` is brought down to it.
  // The count is set to 1 even when `greatest` is 0 or less.
  if (count == greatest) return std::string(LANGUAGE_KEY_TOLIMIT);
  count = std::max<std::int64_t>(greatest, 1);
  return std::nullopt;
}

std::optional<std::string> useToast(int effectCode, double effectValue, std::int64_t used) {
  // The total gained: an effect value of 100 used 3 times announces 300, in shortened form.
  const double amount = effectValue * static_cast<double>(used);
  switch (effectCode) {
    case 1:
      return std::string(LANGUAGE_SHOP_TIPS4) + shortNumber(amount);
    case 2:
      return std::string(LANGUAGE_SHOP_TIPS5) + shortNumber(amount);
    case 3:
      return std::string(LANGUAGE_SHOP_TIPS6) + shortNumber(amount);
    case 4:
      return std::string(LANGUAGE_SHOP_TIPS7) + shortNumber(amount);
    case 8:
      return std::string(LANGUAGE_SHOP_TIPS9) + shortNumber(amount);
    case 9:
      return std::string(LANGUAGE_SHOP_TIPS10) + shortNumber(amount);
    case 10:
    case 11:
      // The level a card raises to, whatever the count used.
      return std::string(LANGUAGE_SHOP_TIPS11) + shortNumber(effectValue);
    default:
      return std::nullopt;
  }
}

UseReply UseReply::decode(const Value& reply) {
  UseReply out;
  // A reply without a result reads as -1 and so counts as failed, while a missing charType below
  // reads as 0, the player.
  out.ok = json::getInteger<int>(reply, "result", -1) == 0;
  out.msg = json::getString(reply, "msg");
  if (const auto& items = json::member(reply, "items"); items.is_array()) out.items = items;
  out.rewards = rewardEntries(json::member(reply, "addItem"));
  if (const auto& property = json::member(reply, "property"); property.is_array()) {
    out.property = property;
  }
  out.forPlayer = json::getInteger<int>(reply, "charType", 0) == 0;
  // These four are passed on as raw values, so whoever applies the reply has to check and convert
  // them.
  out.silverSurplusSum = json::member(reply, "silverSurplusSum");
  out.feicuiSurplusSum = json::member(reply, "feicuiSurplusSum");
  out.timeVipCd = json::member(reply, "timeVipCd");
  out.expItemSurplusSum = json::member(reply, "expItemSurplusSum");
  return out;
}

namespace {

// An `items` entry's dbid and count, when it has both.
std::optional<std::pair<std::string, std::int64_t>> stackEntry(const Value& entry) {
  // Both spellings of the key are accepted, with "dbId" tried first.
  Value id = json::member(entry, "dbId");
  if (json::isEmpty(id)) id = json::member(entry, "dbid");
  std::string dbid = dbidText(id);
  auto count = ValueBounds::kCount.member(entry, "count");
  if (dbid.empty() || !count) return std::nullopt;
  return std::pair{dbid, *count};
}

}  // namespace

// Looks at the first entry alone; if that one is unusable the result is empty, even when later
// entries are good.
std::optional<std::pair<std::string, std::int64_t>> UseReply::firstStack() const {
  if (items.empty()) return std::nullopt;
  return stackEntry(items.front());
}

// The dbid must already be in the form dbidText gives, since the comparison is exact. An empty
// result means no usable entry names the stack, which is different from a count of zero.
std::optional<std::int64_t> UseReply::countOf(const std::string& dbid) const {
  for (const auto& entry : items) {
    auto stack = stackEntry(entry);
    if (stack && stack->first == dbid) return stack->second;
  }
  return std::nullopt;
}

// Each entry is text of the form "id,num": "3950,2" becomes an item reward with id 3950 and num 2.
// Further fields are ignored, and entries with an unreadable id or number are left out.
Value rewardEntries(const Value& addItem) {
  Value out = Value::array();
  if (!addItem.is_array()) return out;
  for (const auto& text : addItem) {
    auto parts = split(json::toText(text), ',');
    if (parts.size() < 2) continue;
    auto id = json::toInteger<std::int64_t>(Value(parts[0]));
    auto num = ValueBounds::kCount.read(Value(parts[1]));
    if (!id || !num) continue;
    out.push_back(Value{{"rewardtype", RewardType.item}, {"id", *id}, {"num", *num}});
  }
  return out;
}

// The one text form for ids, whether they arrive as numbers or strings; empty text means there is
// no id.
std::string dbidText(const Value& id) {
  if (json::isEmpty(id)) return {};
  return withoutBlanks(json::toText(id));
}

std::vector<ChooseCandidate> chooseCandidates(std::int64_t dropId, std::int64_t boxItemId) {
  std::vector<ChooseCandidate> out;
  Value rows = gameData().getDataFromCSV("StageDropList", Value{{"dropid", dropId}});
  // Points into `rows`, which may be a list of rows or a single row object, so `rows` must stay
  // alive and unchanged while the cells are read.
  const Value* row = nullptr;
  if (rows.is_array() && !rows.empty()) row = &rows.front();
  if (rows.is_object() && !rows.empty()) row = &rows;
  if (!row) return out;
  for (int i = 1; i <= kMaxCandidates; ++i) {
    std::string cell = json::getString(*row, "dropprops" + std::to_string(i));
    // The first empty cell ends the list, so the columns must be filled without gaps: with
    // dropprops2 empty, a filled dropprops3 is not read.
    if (cell.empty()) break;
    auto fields = split(cell, '#');
    ChooseCandidate c;
    // A cell such as "3950#2" gives item 3950 and count "2"; without a '#' the count stays empty
    // text.
    c.itemid = fields[0];
    c.count = fields.size() > 1 ? fields[1] : "";
    Value item = gameData().getRowByPrimaryKey("ItemInfoList", c.itemid);
    c.name = json::getString(item, "name");
    c.rank = json::getInteger<int>(item, "rank");
    c.resourceid = json::getInt(item, "resourceid");
    // Carries the box's item id, not the `dropId` that the row was looked up with.
    c.dropid = boxItemId;
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace warehouse
