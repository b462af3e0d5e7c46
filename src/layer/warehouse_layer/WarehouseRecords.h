// The warehouse's records and rules, decoded once where the data arrive: the owned stacks as
// the page keeps them (WarehouseItem), the tabs' filter and order, the red-point count, the
// description lines, the action a stack offers, the level gates, the quantity bounds of the
// batch and sale choosers, the "useItem?" reply and the choose-one box's candidates.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/db/DBTableItem.h"

// One owned item stack: the stored BagItem with the catalogue's name, kind, quality and effect
// code. `dbid` is the stack's identity as text without blanks.
struct WarehouseItem {
  std::string dbid;
  std::int64_t itemid = 0;
  std::int64_t count = 0;
  std::string baseProperty;
  int strengLevel = 0;
  std::string name;
  int item_type = 0;   // ItemType
  int quality = 0;     // ItemQuality
  int effecttype = 0;  // ItemEffectType

  // A stored record (nothing without a dbid).
  static std::optional<WarehouseItem> fromStore(const engine::json::Value& record);
  // The store's answer: a list, or one bare record (one that has a dbid).
  static std::vector<WarehouseItem> listFromStore(const engine::json::Value& data);
  bool operator==(const WarehouseItem&) const = default;
};

namespace warehouse {

inline constexpr int kAllTab = 5;
inline constexpr int kPerRow = 5;
// The tab tags from top to bottom; the bottom one (consumables) opens selected.
inline constexpr int kTabTags[] = {5, 3, 2, 4, 1};

// The stacks a tab lists: every stack on the all tab, else those of its kind; ordered by kind,
// then quality (both descending), then item id (ascending); equal stacks keep the store's order.
std::vector<WarehouseItem> shownList(const std::vector<WarehouseItem>& all, int tag);

// One item the bag holds: its catalogue fields (in `item`, whose dbid is empty and whose count is
// the units of all its stacks) and the number of its stacks.
struct Kind {
  WarehouseItem item;
  std::int64_t stacks = 0;
  bool operator==(const Kind&) const = default;
};
// The holdings with their catalogue rows, each row looked up once.
std::vector<Kind> kindsOf(const std::vector<DBTableItem::Holding>& holdings);

// The stacks a tab lists, in the order of shownList, without reading them: the kinds it lists
// with the position of each one's first stack. A stack is read from the store when it is asked
// for (the rows in view), five at a time, and kept until the list has kept a few hundred.
class ShownBag {
 public:
  ShownBag() = default;
  ShownBag(const std::vector<Kind>& kinds, int tag);
  std::size_t size() const { return static_cast<std::size_t>(size_); }
  bool empty() const { return size_ == 0; }
  // The stack at `position` (from 1) with its kind's fields; nothing outside the list or when
  // the store no longer has it.
  std::optional<WarehouseItem> at(long position) const;
  // The position of a stack (from 1); 0 when it is not listed.
  long positionOf(const std::string& dbid) const;

 private:
  struct Entry {
    Kind kind;
    long first = 0;  // stacks listed before this kind's first
  };
  static constexpr std::size_t kMaxKept = 400;
  std::vector<Entry> entries_;
  long size_ = 0;
  mutable std::unordered_map<long, WarehouseItem> kept_;
};
// Grid rows of five for n stacks.
long rowCount(std::size_t n);
// Effect codes 1, 2, 3, 6, 8 and 10 carry the warehouse red point.
bool carriesRedPoint(int effecttype);
// Units of the red-point kinds the bag holds (a sum past 64 bits stays at the largest).
std::int64_t redPointCount(const std::vector<Kind>& kinds);

// The description lines of a stack: for equipment one line per base property pair,
// "name#+v" (or "name#(+v%)" for attributes 300 to 314); the line count is the number of pairs,
// an incomplete pair counting without a line. Any other item: its catalogue effect text as one
// line, line count 0.
struct Description {
  std::vector<std::string> lines;
  int lineCount = 0;
};
Description describe(const WarehouseItem& item);

// What the panel's button does for a stack.
enum class ItemAction {
  Sale,            // the sale button opens the sale pop-up
  UseVipCard,      // the use button uses the card (no level gate)
  UseOnLord,       // level gate, then use on the player
  HeroExperience,  // the hero-experience pop-up
  ChooseOne,       // the choose-one box
  Inert,           // the use button without an action
};
ItemAction actionFor(const WarehouseItem& item, int effectCode, int vipLevel);
bool isUseAction(ItemAction action);
// The toast of a level-gated item the player is too low for; nothing when it may be used.
std::optional<std::string> levelGateToast(std::int64_t itemid, double playerLevel);
// One unit per press: five or fewer owned, or a VIP card of code 10.
bool usesOneAtOnce(std::int64_t owned, int effectCode);

// The quantity of the batch dialog and the sale pop-up: from 1 in steps of 1 up to the owned
// count. Each step gives the toast of a bound it hit, or nothing.
struct CountChoice {
  std::int64_t count = 1;
  std::int64_t greatest = 1;
  std::optional<std::string> minus();
  std::optional<std::string> plus();
  std::optional<std::string> max();
};

// The success toast of "useItem?" for `used` units of a code with its effect value; nothing for
// the treasure box and the codes without a toast. A VIP code names the level reached.
std::optional<std::string> useToast(int effectCode, double effectValue, std::int64_t used);

// A "useItem?" / "useSpecialItem?" reply as the warehouse applies it.
struct UseReply {
  bool ok = false;
  std::string msg;
  engine::json::Value items = engine::json::Value::array();  // BagItem entries
  engine::json::Value rewards = engine::json::Value::array();  // RewardEntry of `addItem`
  engine::json::Value property = engine::json::Value::array();  // "id,value" texts
  bool forPlayer = true;  // charType 0
  engine::json::Value silverSurplusSum, feicuiSurplusSum, timeVipCd, expItemSurplusSum;
  static UseReply decode(const engine::json::Value& reply);
  // The count the first `items` entry gives its stack, with that stack's dbid; nothing when
  // the count is none a stack can have (ValueBounds::kCount).
  std::optional<std::pair<std::string, std::int64_t>> firstStack() const;
  // The count the `items` entry of the stack `dbid` gives it (its own entry, wherever it
  // stands), in the same range.
  std::optional<std::int64_t> countOf(const std::string& dbid) const;
};

// RewardEntry records {rewardtype 4, id, num} of "id,count" texts, in order; a bad text or a
// count out of ValueBounds::kCount is left out.
engine::json::Value rewardEntries(const engine::json::Value& addItem);

// A dbid as the page compares it: its text without blanks.
std::string dbidText(const engine::json::Value& id);

// One candidate of a choose-one box: the cell's item id and count as written, the item's name,
// rank and image, and the box's own item id.
struct ChooseCandidate {
  std::string itemid;
  std::string count;
  std::string name;
  int rank = 0;
  std::int64_t resourceid = 0;
  std::int64_t dropid = 0;
};
inline constexpr int kMaxCandidates = 12;
// The candidates of the StageDropList row `dropId`: the cells dropprops1 to dropprops12 up to the
// first empty one.
std::vector<ChooseCandidate> chooseCandidates(std::int64_t dropId, std::int64_t boxItemId);

}  // namespace warehouse
