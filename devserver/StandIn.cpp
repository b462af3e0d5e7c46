/*
 * Replays fixture replies to a game client over HTTP and a socket, rewriting them to agree with
 * what one player has done so far. PlayerState holds that player; its follow() gets each request
 * with the scripted body and either answers by rule or carries the fixture's changes onto the
 * running balances, stacks and heroes. StandIn hangs follow() on the HTTP server's rewrite hook,
 * and its poll() sends over the socket what follow() marked as due. Both reach the player through
 * one Shared object and its mutex. Fixture numbers are read as changes from the values at login,
 * so the code keeps each login value beside the current one.
 */
#include "devserver/StandIn.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <iterator>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "devserver/ActivityReplies.h"
#include "devserver/CarnivalReplies.h"
#include "devserver/GameLoopReplies.h"
#include "devserver/HeroReplies.h"
#include "devserver/LevelRules.h"
#include "devserver/LuckDrawReplies.h"
#include "devserver/PacksReplies.h"
#include "devserver/PlayerFile.h"
#include "devserver/RechargeReplies.h"
#include "devserver/RecruitReplies.h"
#include "devserver/ReturningPlayer.h"
#include "devserver/ServerTables.h"
#include "devserver/WarehouseReplies.h"
#include "engine/platform/Json.h"
#include "src/data/AttributeColumns.h"
#include "src/data/PropertyId.h"
#include "src/data/RecruitPrice.h"
#include "src/macro/TextHelpers.h"
#include "tests/support/SocketFrames.h"

namespace devserver::returning {

using vxtest::body;
using vxtest::makeFrame;

namespace {

using Value = engine::json::Value;
namespace json = engine::json;

// Codes under which atLogin_ and balances_ keep their amounts. The "code,value" texts of the
// replies use them too, and follow() leaves a text alone when its code has no balance.
constexpr int kGold = 402, kDiamonds = 403, kJade = 418, kStamina = 410, kExperience = 413,
              kEnergy = 419, kHonour = 426;
constexpr std::uint16_t kClaimFlagsMessage = 5012;
constexpr std::uint16_t kPaymentOverMessage = 5052;
constexpr std::uint16_t kStaminaMessage = 5006;
constexpr std::uint16_t kWinNoticeMessage = 5055;

// The balances a reply names by key, and the lists of "code,value" texts it may carry.
constexpr std::pair<const char*, int> kBalanceKeys[] = {
    {"ingot", kDiamonds}, {"gold", kGold}, {"silver", kGold}, {"feicui", kJade}};
constexpr const char* kPropertyLists[] = {"property", "playerProperty"};
constexpr const char* kStackLists[] = {"items", "bagItems"};

// Equipment: one record per piece, never merged (ItemEquipList numbers pieces with six digits).
bool isGear(long long itemId) {
  return itemId >= 100000 && itemId < 1000000;
}

std::optional<long long> number(const Value& v) {
  return json::toInteger<long long>(v);
}

// The list under `key`, or null when the reply has none.
Value* listAt(Value& reply, const char* key) {
  auto it = reply.find(key);
  return it != reply.end() && it->is_array() ? &*it : nullptr;
}

// "code,value" as its two numbers.
std::optional<std::pair<long long, long long>> pairOf(const Value& text) {
  const std::string t = json::toText(text);
  // Splits at the first comma, so "402,1500" gives {402, 1500}. A text without a comma, or with a
  // half that is no number, gives nullopt, and the loops in follow() then keep the entry as it
  // was.
  const auto comma = t.find(',');
  if (comma == std::string::npos) return std::nullopt;
  auto first = number(Value(t.substr(0, comma)));
  auto second = number(Value(t.substr(comma + 1)));
  if (!first || !second) return std::nullopt;
  return std::pair{*first, *second};
}

std::string pairText(long long first, long long second) {
  return std::to_string(first) + "," + std::to_string(second);
}

// An absent parameter reads as an empty text, so the callers give number() a fallback of their
// own.
std::string param(const RecordedRequest& request, const std::string& name) {
  auto it = request.params.find(name);
  return it == request.params.end() ? "" : it->second;
}

// Every reply list whose later replies the player moves on to.
constexpr std::span<const fixture::LaterReply> kLaterLists[] = {
    packsreplies::kAfterPaymentReplies,
    luckdrawreplies::kLaterReplies,
};

// The first entry that fits wins, so the order of the lists counts. follow() asks before it
// records the current path, so an entry whose `after` is its own path takes effect from the second
// request on.
const char* laterReply(const std::set<std::string>& requested, const std::string& path) {
  for (const auto& list : kLaterLists) {
    for (const auto& later : list) {
      if (path == later.path && requested.count(later.after)) return later.body;
    }
  }
  return nullptr;
}

// A hero the player owns comes out of a draw as fragments on the fixture's fragment stack.
void drawOwnedAsFragments(Value& reply, std::set<int>& owned) {
  Value* petList = listAt(reply, "addPets");
  if (!petList) return;
  Value& pets = *petList;
  std::map<int, long long> fragments;  // hero id -> fragments it turns into
  Value kept = Value::array();
  for (const auto& pet : pets) {
    // insert() both tests and records ownership: a hero that comes twice in one reply stays in
    // addPets the first time and counts as owned the second time. This has to run before
    // keepHero(), which would mark every drawn hero as owned.
    const int id = static_cast<int>(json::getInt(pet, "id"));
    if (owned.insert(id).second) {
      kept.push_back(pet);
    } else {
      // A three-star hero gives three times the per-star amount; a missing or zero star level
      // counts as one star.
      fragments[id] = recruit::kOwnedHeroFragmentsPerStar *
                      std::max<long long>(1, json::getInt(pet, "starLevel"));
    }
  }
  pets = kept;
  if (fragments.empty()) return;
  long long total = 0;
  Value* cards = listAt(reply, "resultList");
  if (!cards) return;
  for (auto& card : *cards) {
    auto it = fragments.find(static_cast<int>(json::getInt(card, "petId")));
    // Only cards of showType 1 stand for a hero. The chip cards drawCards() writes have showType 3
    // and petId 0.
    if (json::getInt(card, "showType") != 1 || it == fragments.end()) continue;
    card["showType"] = 2;
    card["itemId"] = recruit::kOwnedHeroFragmentItem;
    card["itemCount"] = it->second;
    total += it->second;
  }
  Value& bag = reply["bagItems"];
  if (!bag.is_array()) bag = Value::array();
  // An entry from drawCards() already holds the login count plus the chips gained, so adding the
  // fragments keeps that form for the stack step in follow(). The return after the first match
  // keeps the gain from being counted on two entries.
  for (auto& entry : bag) {
    if (json::getInt(entry, "itemId") != recruit::kOwnedHeroFragmentItem) continue;
    entry["count"] = json::getInt(entry, "count") + total;
    return;
  }
  bag.push_back({{"dbId", recruit::kFragmentStack},
                 {"itemId", recruit::kOwnedHeroFragmentItem},
                 {"count", total}});
}

// The user id the fixture's login record gives the player.
long long fixtureUserId(Player player) {
  if (player == Player::Returning) return kUserId;
  return json::getInt(json::parse(gameloop::kLoginReply).value_or(Value::object()), "id");
}

}  // namespace

PlayerState::PlayerState(Player player) : PlayerState(player, fixtureUserId(player)) {}

// Fills the state from the login record of the chosen player. atLogin_ and balances_ start equal,
// and atLogin_ then serves as the base against which follow() reads each fixture value. A base
// taken from another record than the fixtures were written against would shift each balance by the
// difference.
PlayerState::PlayerState(Player player, long long userId) : player_(player), userId_(userId) {
  staminaFrom_ = clock_();
  if (player == Player::New) {
    const Value record = json::parse(gameloop::kLoginReply).value_or(Value::object());
    level_ = static_cast<int>(json::getInt(record, "level"));
    atLogin_ = {{kGold, json::getInt(record, "gold")},
                {kDiamonds, json::getInt(record, "ingot")},
                {kJade, 0},
                {kStamina, json::getInt(record, "currTili")},
                {kExperience, json::getInt(record, "curExp")}};
    balances_ = atLogin_;
    loginDays_ = loginStreak_ = 1;
    checkInDays_ = allDuty_ = Value::array();
    carnival_ = rebate_ = Value{{"result", 0}, {"list", Value::array()}};
    slots_[0].digits.assign(7, -1);
    slots_[1].digits.assign(4, -1);
    stageAttempts_[1] = kStageAttemptsPerDay;
    nextStackId_ = kNewStackIdBase;
    // drawCards() uses this up at the first draw of kind 1.
    tutorialDrawDue_ = true;
    return;
  }
  // From here on only the returning player is set up; the new player left with the return above.
  const Value record = loginRecord(0);
  level_ = static_cast<int>(json::getInt(record, "level"));
  atLogin_ = {{kGold, json::getInt(record, "gold")},
              {kDiamonds, json::getInt(record, "ingot")},
              {kJade, json::getInt(record, "feicui")},
              {kStamina, json::getInt(record, "currTili")},
              {kExperience, json::getInt(record, "curExp")},
              {kEnergy, json::getInt(record, "energy")},
              {PropertyId::LUCKY_MONEY, json::getInt(record, "luckMoney")},
              {kHonour, json::getInt(record, "honor")}};
  balances_ = atLogin_;
  const auto dbIds = bagDbIds();
  // bagDbIds() and kBag run in parallel: the id at index i belongs to the item at index i, so
  // there must be at least as many ids as items. Count at login and count now start out the same.
  for (std::size_t i = 0; i < std::size(kBag); ++i) {
    stacks_[dbIds[i]] = {kBag[i].itemId, kBag[i].count, kBag[i].count};
  }
  for (const auto& entry : json::member(record, "items")) {
    if (json::has(entry, "property")) {
      gearProperty_[json::getInt(entry, "dbId")] = json::member(entry, "property");
    }
  }
  for (const auto& hero : kHeroes) owned_.insert(hero.id);
  // Star, advance, power and level come from the record's pets, while ownership came from kHeroes.
  // A hero without an entry in heroes_ reads as star 0 and power 0 in heroStar() and heroPower().
  for (const auto& pet : json::member(record, "pets")) {
    heroes_[static_cast<int>(json::getInt(pet, "id"))] = {
        .star = static_cast<int>(json::getInt(pet, "starLevel", 1)),
        .advance = static_cast<int>(json::getInt(pet, "advance", 1)),
        .power = json::getInt(pet, "power"),
        .level = static_cast<int>(json::getInt(pet, "level", 1)),
        .exp = json::getInt(pet, "curexp")};
    // Shaped like an equip reply, with petId and petItems, so that wearPieces() can read the
    // login's pieces too.
    Value worn = {{"petId", json::getInt(pet, "id")}, {"petItems", json::member(pet, "petItems")}};
    wearPieces(worn);
  }
  // std::copy checks no bounds, so claimable_ must have room for each entry of kClaimableAtLogin.
  std::copy(std::begin(activityreplies::kClaimableAtLogin),
            std::end(activityreplies::kClaimableAtLogin), claimable_);
  starterPicked_ = true;
  const PlayerAtLogin& at = playerAtLogin();
  // Countdowns are kept as points in time, so they run on between requests without any upkeep;
  // secondsUntil() turns them back into the seconds a reply shows.
  freeDrawAt_[0] = clock_() + at.heroDrawFreeIn;
  freeDrawAt_[1] = clock_() + at.treasureDrawFreeIn;
  freeCuts_ = at.freeCuts;
  cutsLeft_ = at.cutsLeft;
  heldStones_ = at.heldStones;
  // The calendar as the check-in tab opens it.
  const Value month =
      json::parse(activityreplies::kCheckInDailyListReply).value_or(Value::object());
  checkInDays_ = json::member(month, "list_everyday");
  allDuty_ = json::member(month, "list_allduty");
  makeUpCost_ = json::getInt(month, "cost");
  for (const auto& day : checkInDays_) {
    checkInStatus_[static_cast<int>(json::getInt(day, "day"))] =
        static_cast<int>(json::getInt(day, "status"));
  }
  wheelSpins_ = at.wheelSpins;
  freeRefreshes_ = at.freeRefreshes;
  carnival_ = json::parse(carnivalreplies::kCarnivalListReply).value_or(Value::object());
  rebate_ = json::parse(carnivalreplies::kActivateListReply).value_or(Value::object());
  wishPoints_ = at.wishPoints;
  wishesLeft_ = at.wishesLeft;
  wished_ = at.wished;
  packs_ = at.packs;
  rechargedDiamonds_ = at.rechargedDiamonds;
  slots_[0].digits = at.goldSlot;
  slots_[1].digits = at.diamondSlot;
  flipsTotal_ = at.flipsMade;
  onlineMinutes_ = at.onlineMinutes;
  nextFreeFlipAt_ = clock_();
  nianFree_ = at.nianFree;
  nianKills_ = at.nianKills;
  // Counts ten-draws of kind 1; priceDraw() adds one for each and writes the total into replies
  // that carry the field.
  recruitTens_ = json::getInt(json::member(record, "baseContent"), "recruitTotal");
  wheelEndsAt_ = clock_() + at.wheelEndsIn;
  claimed_ = at.claimed;
  loginDays_ = at.loginDays;
  loginStreak_ = at.loginStreak;
  firstPayState_ = static_cast<int>(json::getInt(record, "fristPayState"));
  singlePaid_ = at.singlePaid;
  singleClaimed_ = at.singleClaimed;
  totalPay_ = at.totalPay;
  payStreak_ = at.payStreak;
  dayTotalPay_ = at.dayTotalPay;
  vip_ = static_cast<int>(json::getInt(record, "vip"));
  for (const auto& stage : json::member(record, "stageRecords")) {
    stageAttempts_[json::getInt(stage, "instancingid")] = json::getInt(stage, "surplusCount");
  }
  // In boxesTaken_, cleared_ and stars_ index 0 holds the normal stages and index 1 the elite
  // ones, which the record keeps under keys of their own.
  for (int kind : {0, 1}) {
    const char* field = kind ? "elite_times" : "normal_times";
    for (const auto& [chapter, taken] :
         json::member(record, kind ? "eliteCopiesReward" : "copiesReward").items()) {
      // The keys must be chapter numbers written as text, since std::stoll throws on anything that
      // does not start as a number.
      boxesTaken_[kind][std::stoll(chapter)] = json::toText(json::member(taken, field));
    }
    for (const auto& stage : json::member(record, kind ? "eliteStageRecords" : "stageRecords")) {
      cleared_[kind].insert(json::getInt(stage, "instancingid"));
      stars_[kind][json::getInt(stage, "instancingid")] =
          static_cast<int>(json::getInt(stage, "star"));
    }
  }
  // Set after the records are read, so this stage has the full day's attempts even where a record
  // gave it fewer.
  stageAttempts_[kNormalStage + 1] = kStageAttemptsPerDay;
  nextStackId_ = kNewStackIdBase;
}

// `itemId` counts only for a stack that is added here; an existing one keeps its item. Where the
// id may belong to another item, callers pick it with stackOf() first.
PlayerState::Stack& PlayerState::stack(long long dbId, long long itemId) {
  auto [it, added] = stacks_.try_emplace(dbId);
  if (added) it->second.itemId = itemId;
  return it->second;
}

// Finds a stack of the item that still holds something, else an id where one may go. From
// `fallback` it steps past ids taken by other items: with 10 and 11 so taken, a fallback of 10
// gives 12. An emptied stack of the same item at that id is used again. Nothing is added here, so
// the result may be an id no stack has yet.
long long PlayerState::stackOf(long long itemId, long long fallback) const {
  for (const auto& [dbId, s] : stacks_) {
    if (s.itemId == itemId && s.now > 0) return dbId;
  }
  long long dbId = fallback;
  for (auto it = stacks_.find(dbId); it != stacks_.end() && it->second.itemId != itemId;
       it = stacks_.find(dbId)) {
    ++dbId;
  }
  return dbId;
}

long long PlayerState::secondsUntil(Clock::time_point at) const {
  // Rounds up, so 0.2 seconds left reads as 1 and 0 is reached only once the time has come.
  // priceDraw() relies on this when it tests for a free draw. A point in the past also gives 0.
  const auto left = std::chrono::ceil<std::chrono::seconds>(at - clock_());
  return std::max<long long>(0, left.count());
}

Value PlayerState::recruitCountdowns() const {
  return {{"petCD", secondsUntil(freeDrawAt_[0])}, {"itemCD", secondsUntil(freeDrawAt_[1])}};
}

// Gives a refusal, or nullopt once price, countdowns and cards are written into `reply`. The
// refusals come before the cooldown or the counter changes, so a refused draw costs nothing. The
// diamonds are not taken here: follow() takes them from reply["ingot"] afterwards.
std::optional<Value> PlayerState::priceDraw(const RecordedRequest& request, Value& reply) {
  const int kind = static_cast<int>(number(Value(param(request, "recruitType"))).value_or(1));
  const int times = static_cast<int>(number(Value(param(request, "sum"))).value_or(1));
  const Value row = devserver::ServerTables::get().rowWhere("RecruitList", "id", kind);
  const auto price = RecruitPrice::drawPrice(row, times);
  if (!price || (kind != 1 && kind != 2)) {
    return Value{{"result", 1}, {"msg", "没有这种招募"}};
  }
  // The test above leaves only kinds 1 and 2, which keeps this index at 0 or 1.
  auto& freeAt = freeDrawAt_[kind - 1];
  // Only a single draw can be free. A ten-draw pays the full price even when a free draw is
  // waiting, and leaves that free draw in place.
  const bool free = times == 1 && secondsUntil(freeAt) == 0;
  const long long cost = free ? 0 : *price;
  if (balance(kDiamonds) < cost) return Value{{"result", 1}, {"msg", "钻石不足"}};
  if (free) freeAt = clock_() + kFreeDrawEvery;
  // The price as a change from the login balance, which the balance step applies.
  reply["ingot"] = atLogin_[kDiamonds] - cost;
  reply.update(recruitCountdowns());
  if (kind == 1 && times == 10) ++recruitTens_;
  if (json::has(reply, "recruitTotal")) reply["recruitTotal"] = recruitTens_;
  drawCards(kind, times, reply);
  // What each draw of the row gives besides its card (the treasure draw's stone), as many
  // times as drawn, on the fixture's stack of it.
  const long long item = json::getInt(row, "getitems");
  if (Value* stacks = item ? listAt(reply, "bagItems") : nullptr) {
    for (auto& entry : *stacks) {
      if (json::getInt(entry, "itemId") != item) continue;
      const auto own = stacks_.find(json::getInt(entry, "dbId"));
      entry["count"] = (own != stacks_.end() ? own->second.atLogin : 0) +
                       times * json::getInt(row, "num");
    }
  }
  return std::nullopt;
}

void PlayerState::drawCards(int kind, int times, Value& reply) {
  // RecruitInfoList: a number drawn over every row's [min, max] of the kind picks the row; by
  // its `chance` ("20#100") the card is the row's hero, else `num` ("5#10") of its chips.
  // The new player's first hero draw is the tutorial's free one, whose steps promise a new hero
  // and field it at the next stage: its card is the hero of the kind's first row the player does
  // not own (the first row, 极地企鹅, whichever starter was picked: a one-star hero of the
  // commonest chance), not drawn.
  const bool tutorial = kind == 1 && std::exchange(tutorialDrawDue_, false);
  const auto& tables = devserver::ServerTables::get();
  std::vector<const Value*> rows;
  long long top = 0;
  for (const auto& row : tables.rows("RecruitInfoList")) {
    // Rows that ask for a higher vip than the player has are left out, which may leave gaps
    // between the ranges that remain.
    if (json::getInt(row, "typeA") != kind || json::getInt(row, "vip") > vip_) continue;
    // The address is kept, not a copy, so the table must stay unchanged while the draw runs.
    rows.push_back(&row);
    top = std::max<long long>(top, json::getInt(row, "max"));
  }
  if (rows.empty() || top < 1) return;  // no table draw for the kind: the fixture's cards
  // Reads a cell of two numbers: "20#100" gives {20, 100}. A cell with one number gives it twice,
  // an unreadable first number becomes `fallback`, and an unreadable second one repeats the first.
  auto pair = [](const Value& cell, long long fallback) {
    const std::string text = json::toText(cell);
    const auto hash = text.find('#');
    const auto first = number(Value(text.substr(0, hash))).value_or(fallback);
    const auto second =
        hash == std::string::npos ? first : number(Value(text.substr(hash + 1))).value_or(first);
    return std::pair{first, second};
  };
  Value pets = Value::array(), cards = Value::array();
  auto heroCard = [&](long long hero) {
    const Value base = tables.rowWhere("HeroFoundationList", "heroid", hero);
    // A hero without a usable star in the table still gets one star, and its power follows from
    // that: 100 for one star, 300 for three.
    const long long star = std::max<long long>(1, json::getInt(base, "star"));
    Value pet = {{"id", hero},   {"starLevel", star},   {"level", 1},
                 {"advance", 1}, {"power", 100 * star}, {"skillLevels", "1#1#1#1#1#1"}};
    // The attributes of its level, star and advance, as the login then carries them.
    for (const auto& [code, value] :
         devserver::levels::heroAttributes(hero, static_cast<int>(star), 1, 1)) {
      pet[std::string(AttributeColumns::columnOf(code))] = value;
    }
    pets.push_back(pet);
    cards.push_back({{"showType", 1}, {"petId", hero}, {"starLevel", star}, {"itemId", 0},
                     {"itemCount", 0}});
  };
  // Searched in table order before any card is added, so ownership is judged as it stood when the
  // draw began.
  const auto unowned = std::find_if(rows.begin(), rows.end(), [this](const Value* r) {
    return !owns(static_cast<int>(json::getInt(*r, "get")));
  });
  // The tutorial draw is used up by now even if no unowned hero was found; all the cards are then
  // rolled as usual.
  const bool given = tutorial && unowned != rows.end();
  if (given) heroCard(json::getInt(**unowned, "get"));
  std::map<long long, long long> chips;  // item -> drawn
  // The given hero counts as one of the draws, so a single tutorial draw rolls nothing and a
  // ten-draw rolls nine more.
  for (int i = given ? 1 : 0; i < times; ++i) {
    const long long at = std::uniform_int_distribution<long long>(1, top)(rng_);
    // The last row stands in for a number that no range covers, such as one in a gap left by a row
    // skipped for vip. The loop does not stop at a match, so where ranges overlap the later row
    // wins.
    const Value* row = rows.back();
    for (const Value* r : rows) {
      if (at >= json::getInt(*r, "min") && at <= json::getInt(*r, "max")) row = r;
    }
    const auto [chance, outOf] = pair(json::member(*row, "chance"), 100);
    const long long hero = json::getInt(*row, "get");
    // With "20#100" the rolls 1 to 20 give the hero and 21 to 100 give chips. The upper bound is
    // held at 1 or more because the distribution requires its low end not to exceed its high end;
    // the count below is guarded likewise.
    const long long roll =
        std::uniform_int_distribution<long long>(1, std::max<long long>(1, outOf))(rng_);
    if (roll <= chance) {
      heroCard(hero);
      continue;
    }
    const auto [low, high] = pair(json::member(*row, "num"), 1);
    const long long count =
        std::uniform_int_distribution<long long>(low, std::max(low, high))(rng_);
    const long long item = json::getInt(*row, "get2");
    // Each draw has its own card, but chips of one item are summed, so the bag gets one entry per
    // item. Draws of 5 and 8 of one item show as two cards and a single gain of 13.
    chips[item] += count;
    cards.push_back({{"showType", 3}, {"petId", 0}, {"starLevel", 0}, {"itemId", item},
                     {"itemCount", count}});
  }
  // The stacks as the fixture replies write them: the login count of the stack plus the gain.
  Value bag = Value::array();
  for (const auto& [item, count] : chips) {
    // With fallback 0 the id may be one that no stack has, and the item then gets a new id.
    // count() is tested first so that the lookup with [] after it cannot add an empty stack.
    long long dbId = stackOf(item, 0);
    if (!stacks_.count(dbId) || stacks_[dbId].itemId != item) dbId = newStackId();
    const auto own = stacks_.find(dbId);
    bag.push_back({{"dbId", dbId}, {"itemId", item},
                   {"count", (own != stacks_.end() ? own->second.atLogin : 0) + count}});
  }
  // All three lists replace those of the fixture. The stacks are not changed here; follow() books
  // the gains when it reads bagItems.
  reply["addPets"] = pets;
  reply["resultList"] = cards;
  reply["bagItems"] = bag;
}

// Takes a hero from a reply into the player's own, overwriting star, advance, power and level if
// it is there already. Missing or zero star, advance and level become 1, and a missing power
// becomes 100 per star. Experience is left as it was, and an entry without a positive id is
// ignored.
void PlayerState::keepHero(const Value& pet) {
  const int id = static_cast<int>(json::getInt(pet, "id"));
  if (id <= 0) return;
  owned_.insert(id);
  Hero& hero = heroes_[id];
  hero.star = static_cast<int>(std::max<long long>(1, json::getInt(pet, "starLevel", 1)));
  hero.advance = static_cast<int>(std::max<long long>(1, json::getInt(pet, "advance", 1)));
  hero.power = json::getInt(pet, "power", 100 * hero.star);
  hero.level = static_cast<int>(std::max<long long>(1, json::getInt(pet, "level", 1)));
}

void PlayerState::wearPieces(const Value& reply) {
  const int hero = static_cast<int>(json::getInt(reply, "petId"));
  auto& pieces = worn_[hero];
  for (const auto& entry : json::member(reply, "petItems")) {
    const long long position = json::getInt(entry, "position");
    // A position holds one piece, so what was there goes before the new one is added. Positions
    // the reply does not name keep their piece.
    std::erase_if(pieces, [&](const Value& p) { return json::getInt(p, "position") == position; });
    Value piece = {{"position", position},
                   {"dbId", json::getInt(entry, "dbId")},
                   {"itemId", json::getInt(entry, "itemId")},
                   {"power", json::getInt(entry, "power")},
                   {"quality", json::getInt(entry, "quality")},
                   {"strengLevel", json::getInt(json::member(entry, "property"), "strengLevel")}};
    pieces.push_back(piece);
    if (json::has(entry, "property")) {
      // Kept by the piece's id and not by hero, so the property stays known after another piece
      // takes the position.
      gearProperty_[json::getInt(entry, "dbId")] = json::member(entry, "property");
    }
  }
}

// Plans the upgrade from the server's own state and either gives a refusal or writes costs, new
// levels and power into `reply`. The levels are stored here, but gold and materials are only
// written as changes, which follow() then books. It must therefore run before the balance and
// stack steps.
std::optional<Value> PlayerState::strengthen(const RecordedRequest& request, Value& reply) {
  // The plan the hero screen's cost dialog shows, with the server's gold, level, stacks and
  // ItemEquipUp rows: the pieces in slot order, each raised a level a pass.
  const int hero = static_cast<int>(number(Value(param(request, "petId"))).value_or(0));
  auto& pieces = worn_[hero];
  // Sorts by position, then level, then quality: position 2, level 15, quality 4 gives the key
  // 2015004. This holds while level and quality stay below 1000. The sort is done in place because
  // the plan's results are matched to the pieces by index further down.
  std::stable_sort(pieces.begin(), pieces.end(), [](const Value& a, const Value& b) {
    auto key = [](const Value& p) {
      return json::getInt(p, "position") * 1000000 + json::getInt(p, "strengLevel") * 1000 +
             json::getInt(p, "quality");
    };
    return key(a) < key(b);
  });
  Value table = Value::array();
  for (const auto& piece : pieces) table.push_back(piece);
  Value items = {{"0", {{"count", 0}}}};  // never empty: the plan counts these stacks only
  for (const auto& [dbId, stack] : stacks_) {
    const std::string key = std::to_string(stack.itemId);
    // The plan counts by item, not by stack, so stacks of 30 and 12 of one item appear as 42.
    items[key]["count"] = json::getInt(json::member(items, key), "count") + stack.now;
  }
  const vx::EquipStrengthPlan plan = vx::getEquipStrengthCostItems(
      {.equipmentsTable = table,
       .itemsData = items,
       .gold = static_cast<double>(balance(kGold)),
       .levelCap = static_cast<double>(level_),
       .upTable = &devserver::ServerTables::get().rows("ItemEquipUp")});
  const auto gold = plan.costs.find(std::string(vx::kStrengthGoldKey));
  const long long cost =
      gold == plan.costs.end() ? 0 : static_cast<long long>(gold->second.allNeedNum);
  // A plan without a gold cost is refused like one that raises nothing. At this point neither a
  // level nor a cost has been written.
  if (cost <= 0 || !plan.raised) {
    return Value{{"result", 1}, {"msg", "没有可以强化的装备"}};
  }
  // The price as a change from the login balance, which the balance step applies.
  reply["gold"] = atLogin_[kGold] - cost;
  Value used = Value::array();
  for (const auto& [key, c] : plan.costs) {
    // Only costs of itemType 4 are taken from stacks; the gold has already gone into
    // reply["gold"].
    if (c.itemType != 4) continue;
    auto remaining = static_cast<long long>(c.allNeedNum);
    for (auto& [dbId, stack] : stacks_) {
      if (stack.itemId != c.itemId || remaining <= 0) continue;
      // Spreads one cost over several stacks: 40 needed from stacks of 30 and 15 takes 30 and then
      // 10. Each entry is written as the login count less the amount taken, so the stack step in
      // follow() subtracts just that amount. `now` itself is not touched here, or the cost would
      // be taken twice.
      const long long take = std::min(remaining, stack.now);
      remaining -= take;
      used.push_back({{"dbId", dbId}, {"itemId", stack.itemId}, {"count", stack.atLogin - take}});
    }
  }
  if (!used.empty()) reply["bagItems"] = used;
  Value raised = Value::array();
  // `pieces` refers into worn_, so this stores the new levels for later requests. The shorter of
  // the two lists sets the end.
  for (std::size_t i = 0; i < pieces.size() && i < plan.raised->size(); ++i) {
    pieces[i]["strengLevel"] = json::getInt((*plan.raised)[i], "strengLevel");
    raised.push_back(pieces[i]);
  }
  reply["petId"] = hero;
  reply["items"] = raised;
  // The strength levels leave the hero's power as it was.
  reply["property"] = Value::array({pairText(PropertyId::POWER, owns(hero) ? heroOf(hero).power : 0)});
  return std::nullopt;
}

long long PlayerState::wornPower(int heroId) const {
  long long power = 0;
  if (const auto worn = worn_.find(heroId); worn != worn_.end()) {
    for (const auto& piece : worn->second) power += json::getInt(piece, "power");
  }
  return power;
}

int PlayerState::heroStar(int id) const {
  const auto at = heroes_.find(id);
  return owns(id) && at != heroes_.end() ? at->second.star : 0;
}

long long PlayerState::heroPower(int id) const {
  const auto at = heroes_.find(id);
  return owns(id) && at != heroes_.end() ? at->second.power : 0;
}

long long PlayerState::itemCount(long long itemId) const {
  long long n = 0;
  for (const auto& [dbId, s] : stacks_) n += s.itemId == itemId ? s.now : 0;
  return n;
}

// Emptied stacks stay in the map with a count of 0, so they are left out here.
int PlayerState::stacksOf(long long itemId) const {
  int n = 0;
  for (const auto& [dbId, s] : stacks_) n += s.itemId == itemId && s.now > 0;
  return n;
}

long long PlayerState::balance(int code) const {
  auto it = balances_.find(code);
  return it == balances_.end() ? 0 : it->second;
}

// The order of the steps matters. Stamina is brought up to date first, so that rules and balances
// see its present value. A rule's answer replaces the body and ends the work; otherwise the steps
// for single paths rewrite the fixture's reply, still in terms of the login values. Only then do
// the balance and stack steps turn those numbers into what the player holds now. A body that is no
// object, or whose result is missing or not 0, goes out without these changes.
void PlayerState::follow(const RecordedRequest& request, std::string& body) {
  const std::string& path = request.path;
  recoverStamina();
  if (auto answer = answerByRule(request)) {
    // Recorded for rule answers too, so that replies waiting for this path become available.
    requested_.insert(path);
    if (json::getInt(*answer, "result", -1) == 0) {
      for (const auto& claim : activityreplies::kClaims) {
        if (path == claim.path) claimFlagsDue_ = true;
      }
    }
    body = answer->dump();
    return;
  }
  if (const char* later = laterReply(requested_, path)) body = later;
  requested_.insert(path);
  auto parsed = json::parse(body);
  if (!parsed || !parsed->is_object() || json::getInt(*parsed, "result", -1) != 0) return;
  Value& reply = *parsed;
  // Returns before the steps below, so what intoLogin() writes goes out without being read as a
  // change.
  if (path == gameloop::kLoginPath) {
    intoLogin(reply);
    body = reply.dump();
    return;
  }
  if (path == gameloop::kGuideSavePath) {
    // Progress that does not parse to an object is ignored, and the guide saved before stays.
    if (auto saved = json::parse(param(request, "guides")); saved && saved->is_object()) {
      guide_ = *saved;
    }
  }
  // A use of several at once changes by as many times the one use's change.
  long long times = 1;
  if (path == warehouseReplies::kUseItemPath) {
    // With a count of 5, a fixture use that takes 1 item and gives 100 gold takes 5 and gives 500.
    // A missing, zero or negative count is treated as 1.
    times = std::max<long long>(1, number(Value(param(request, "param"))).value_or(1));
  }

  if (path == hero::kOneKeyStrengthPath) {
    if (auto refused = strengthen(request, reply)) {
      body = refused->dump();
      return;
    }
  }
  if (path == recruit::kOpenPath) reply.update(recruitCountdowns());
  if (path == recruit::kDrawPath) {
    if (auto refused = priceDraw(request, reply)) {
      body = refused->dump();
      return;
    }
    // Runs while owned_ still shows the heroes from before this draw. Only those left in addPets
    // go on to keepHero().
    drawOwnedAsFragments(reply, owned_);
    if (Value* pets = listAt(reply, "addPets")) {
      for (auto& pet : *pets) {
        withExperienceCap(pet);
        keepHero(pet);
      }
    }
  }
  if (path == recruit::kOfferBuyPath && json::has(reply, "petInfo")) {
    withExperienceCap(reply["petInfo"]);
    keepHero(reply["petInfo"]);
  }
  // The choose-one box grants the pick and the count the request names, and one box is used.
  Value* gains = listAt(reply, "addItem");
  if (path == warehouseReplies::kUseSpecialItemPath && gains && !gains->empty()) {
    const long long box = number(Value(param(request, "dropid"))).value_or(0);
    const long long pick = number(Value(param(request, "itemid"))).value_or(0);
    const long long count = number(Value(param(request, "count"))).value_or(0);
    const auto fixtureGain = pairOf((*gains)[0]).value_or(std::pair{0LL, 0LL});
    Value items = Value::array();
    for (const auto& entry : reply["items"]) {
      // The fixture's addItem text tells which entry is the granted item; any other entry is taken
      // to be the box. With a pick of 2 pieces, the granted entry becomes its login count plus 2
      // and the box entry its login count less 1, each on the stack where the player holds that
      // item.
      const bool granted = json::getInt(entry, "itemId") == fixtureGain.first;
      const long long itemId = granted ? pick : box;
      const long long dbId = stackOf(itemId, json::getInt(entry, "dbId"));
      items.push_back({{"dbId", dbId},
                       {"itemId", itemId},
                       {"count", stack(dbId, itemId).atLogin + (granted ? count : -1)}});
    }
    reply["items"] = items;
    *gains = Value::array({pairText(pick, count)});
  }

  // Balances: the reply's change from the login values, on the values now.
  auto moved = [&](int code, long long fixtureValue) {
    long long& now = balances_[code];
    // Example: 5000 diamonds at login, 1200 now, and a price of 280 written as 4720. The change is
    // 4720 - 5000 = -280, which leaves 920, and 920 goes into the reply. The result stops at 0.
    // Each call books a change, so a step that rewrites the reply should name a balance in one
    // place only.
    now = std::max<long long>(0, now + times * (fixtureValue - atLogin_[code]));
    return now;
  };
  for (const auto& [key, code] : kBalanceKeys) {
    if (auto v = number(json::member(reply, key))) reply[key] = moved(code, *v);
  }
  for (const char* list : kPropertyLists) {
    Value* entries = listAt(reply, list);
    if (!entries) continue;
    for (auto& entry : *entries) {
      auto update = pairOf(entry);
      // Codes without a balance keep the fixture's text.
      if (!update || !balances_.count(static_cast<int>(update->first))) continue;
      entry = pairText(update->first, moved(static_cast<int>(update->first), update->second));
    }
  }
  // Stacks: the same, from the count at login (0 for a stack the player did not have).
  for (const char* list : kStackLists) {
    Value* entries = listAt(reply, list);
    if (!entries) continue;
    for (auto& entry : *entries) {
      // Replies spell the id as dbId or dbid; the one found here is also the one written back when
      // the entry moves to another stack.
      const Value& id =
          json::has(entry, "dbId") ? json::member(entry, "dbId") : json::member(entry, "dbid");
      auto dbId = number(id);
      auto count = number(json::member(entry, "count"));
      if (!dbId || !count) continue;
      const long long itemId = json::getInt(entry, "itemId");
      const auto own = stacks_.find(*dbId);
      const long long atLogin = own != stacks_.end() ? own->second.atLogin : 0;
      // A fixture's stack of an item the player holds in a stack of another id grows that one.
      long long target = *dbId;
      // Gear keeps the id of the reply because each piece is a record of its own; only other items
      // are joined to a stack the player holds already.
      if ((own == stacks_.end() || own->second.itemId != itemId) && !isGear(itemId)) {
        target = stackOf(itemId, *dbId);
      }
      Stack& s = stack(target, itemId);
      // Example: 30 at login, 12 now, and a fixture count of 35. The gain is 5, so the stack goes
      // to 17 and the reply says 17. The base is that of the stack the reply names, even when the
      // gain lands on another one.
      s.now = std::max<long long>(0, s.now + times * (*count - atLogin));
      entry["count"] = s.now;
      if (target != *dbId) entry[json::has(entry, "dbId") ? "dbId" : "dbid"] = target;
    }
  }
  if (gains && times > 1) {
    // Only the addItem texts are multiplied here; balances and stacks have already been moved by
    // `times`.
    for (auto& gain : *gains) {
      if (auto item = pairOf(gain)) gain = pairText(item->first, times * item->second);
    }
  }

  for (const auto& claim : activityreplies::kClaims) {
    if (path != claim.path) continue;
    // Positions count from 1, and a claim without one has nothing to take down. The count stops at
    // 0, and the flags are sent again either way.
    if (claim.position > 0 && claimable_[claim.position - 1] > 0) --claimable_[claim.position - 1];
    claimFlagsDue_ = true;
  }
  if (path == rechargereplies::kDesktopRechargePath) {
    // A payment opens one more claim and leaves two messages for the next poll(): the payment
    // notice and the new flags.
    ++claimable_[packsreplies::kPaymentClaimPosition - 1];
    paymentDue_ = true;
    claimFlagsDue_ = true;
  }
  body = reply.dump();
}

std::vector<int> PlayerState::claimFlags() const {
  std::vector<int> flags;
  // One flag for each of the positions 1 to 8, in that order: 1 while something is left to claim,
  // else 0.
  for (int position = 1; position <= 8; ++position) {
    flags.push_back(claimableAt(position) > 0 ? 1 : 0);
  }
  return flags;
}

// Reads and clears in one step, so that one change leads to one message.
bool PlayerState::takeClaimFlagsDue() {
  return std::exchange(claimFlagsDue_, false);
}

bool PlayerState::takePaymentDue() {
  return std::exchange(paymentDue_, false);
}

// The player with its optional file and the mutex that guards both. It is held by shared_ptr
// because the rewrite hook keeps its own reference, so the state lives as long as a hook that uses
// it.
struct StandIn::Shared {
  explicit Shared(Player p) : player(p) {}
  // The player kept in `kept`: the new player a new account, the returning player as kept.
  Shared(Player p, const KeptPlayers& kept, const std::function<void(const std::string&)>& log)
      : file(std::in_place, kept.file, log),
        player(p == Player::New ? file->newPlayer() : file->returningPlayer(kept.fresh)) {
    // The first save shows whether the file can be written. If not, the file is dropped and the
    // player lives in memory only, which keptOnDisk() reports as false.
    if (!file->save(player)) file.reset();
  }

  // Answers `request` for the player; with a file, the change is written before the reply
  // goes out, and one that cannot be written is undone and answered as a server failure.
  void follow(const RecordedRequest& request, ScriptedReply& reply) {
    std::lock_guard lock(mutex);
    if (!file) return player.follow(request, reply.body);
    // follow() can change many members, so undoing it means putting a full copy back. The copy is
    // made only when there is a file. The lock is held across change and save, so no other request
    // sees a player that may still be undone.
    PlayerState before = player;
    player.follow(request, reply.body);
    if (file->save(player)) return;
    player = std::move(before);
    reply.status = kNotKeptStatus;
    reply.body = R"({"result":1})";
  }

  static constexpr int kNotKeptStatus = 503;
  std::mutex mutex;
  // Must stay declared before `player`: members are initialised in declaration order, and the
  // constructor above reads the player from the file.
  std::optional<PlayerFile> file;
  PlayerState player;
};

namespace {

// The new player: the login, the starter pick, the tutorial's saves, the first stage, the
// city's own requests (kCityReplies), the one-key equip and strengthen and the recruitment's
// page and draws.
void answerNewPlayer(LoopbackHttpServer& server) {
  server.answer(gameloop::kLoginPath, {.body = gameloop::kLoginReply});
  server.answer(gameloop::kStarterPickPath, {.body = gameloop::kStarterPickReply});
  server.answer(gameloop::kGuideSavePath, {.body = gameloop::kGuideSaveReply});
  server.answer(gameloop::kStageStartPath, {.body = gameloop::kStageStartReply});
  server.answer(gameloop::kValidationPath, {.body = gameloop::kStageWonReply});
  for (const auto& reply : kCityReplies) server.answer(reply.path, {.body = reply.body});
  // The hero screen's one-key buttons, where the tutorial leads after 1-3 to wear its piece.
  server.answer(hero::kOneKeyEquipPath, {.body = hero::kOneKeyEquipReply});
  server.answer(hero::kOneKeyStrengthPath, {.body = hero::kOneKeyStrengthReply});
  // The recruitment page, where the tutorial leads after 1-6 for the free draw.
  for (const auto& reply : recruit::kRecruitReplies) {
    // A std::string, so that the comparisons below are by text and not by address.
    const std::string path = reply.path;
    if (path != recruit::kOpenPath && path != recruit::kDrawPath) continue;
    if (reply.when) {
      server.answerWhen(reply.path, reply.when, {.body = reply.body});
    } else {
      server.answer(reply.path, {.body = reply.body});
    }
  }
}

constexpr std::uint16_t kChatSent = 1002;
constexpr std::uint16_t kChatMessage = 5003;

}  // namespace

// greeter_ is given `log` before log_ moves it away. Members are initialised in declaration order,
// so greeter_ has to stay declared ahead of log_.
StandIn::StandIn(LoopbackHttpServer& http, LoopbackSocketServer& socket,
                 std::function<void(const std::string&)> log, Player player,
                 std::optional<KeptPlayers> kept)
    : http_(http),
      socket_(socket),
      greeter_(socket, log),
      log_(std::move(log)),
      lastNotice_(std::chrono::steady_clock::now()) {
  devserver::ServerTables::get();  // read here, on the owner's thread
  shared_ = kept ? std::make_shared<Shared>(player, *kept, log_) : std::make_shared<Shared>(player);
  if (player == Player::New) {
    answerNewPlayer(http);
  } else {
    answerAll(http, socket.port());
  }
  // Captures the shared state and not `this`, so the hook uses nothing of the StandIn itself.
  // Replies marked asIs skip the player altogether: they are not rewritten and leave no trace in
  // its state.
  http.rewriteReplies([shared = shared_](const RecordedRequest& request, ScriptedReply& reply) {
    if (reply.asIs) return;
    shared->follow(request, reply);
  });
}

// Takes the hook out of the server, which therefore has to outlive this object.
StandIn::~StandIn() {
  http_.rewriteReplies({});
}

// Gives a copy made under the lock, so later requests do not show in it.
PlayerState StandIn::player() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->player;
}

bool StandIn::keptOnDisk() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->file.has_value();
}

void StandIn::setStaminaEvery(std::chrono::seconds every) {
  std::lock_guard lock(shared_->mutex);
  shared_->player.setStaminaEvery(every);
}

void StandIn::setClock(std::function<PlayerState::Clock::time_point()> clock) {
  std::lock_guard lock(shared_->mutex);
  shared_->player.setClock(std::move(clock));
}

void StandIn::pushClaimFlags() {
  std::vector<int> flags;
  {
    // The lock is held only to read the flags, so sending does not hold up HTTP requests. poll()
    // has let go of the mutex before it calls this; std::mutex must not be locked twice by one
    // thread.
    std::lock_guard lock(shared_->mutex);
    flags = shared_->player.claimFlags();
  }
  const bool any = std::find(flags.begin(), flags.end(), 1) != flags.end();
  // Layout: whether any flag is set, the number of flags, then the flags. With only position 2
  // open this is 1, 8, 0, 1 and six zeros.
  auto frame = body().c(any ? 1 : 0).c(static_cast<int>(flags.size()));
  for (int flag : flags) frame.c(flag);
  socket_.sendRaw(makeFrame(kClaimFlagsMessage, frame));
  if (log_) log_("socket: claim flags sent");
}

void StandIn::pushWinNotice() {
  // Goes through the notices in turn and starts again at the first after the last.
  const auto& notice =
      luckdrawreplies::kWinNotices[nextNotice_++ % std::size(luckdrawreplies::kWinNotices)];
  socket_.sendRaw(makeFrame(kWinNoticeMessage, body().str(notice.name).i(notice.prizeId)));
  lastNotice_ = std::chrono::steady_clock::now();
  if (log_) log_("socket: win notice sent");
}

// A chat line the player sent (channel, 0, text) comes back to the session as the chat message
// a live server sends every player of the channel, from the player.
void StandIn::echoChat(const SocketGreeter::Frame& frame) {
  ByteArray in(frame.body, 0);
  // The reads follow the order in the frame, so the second number has to be read even though it is
  // not used.
  const int channel = in.readInt();
  in.readInt();
  const std::string text = in.readString();
  const Value record = loginRecord(0);
  const auto now = std::to_string(static_cast<long long>(std::time(nullptr)));
  // Order and width of these fields are the message's layout; a field added, dropped or resized
  // shifts all that follow it.
  auto line = body()
                  .c(channel)
                  .i(json::getInt(record, "id"))
                  .i(0)
                  .str(json::getString(record, "name"))
                  .i(1)
                  .i(0)
                  .str("")
                  .str(text)
                  .c(static_cast<int>(json::getInt(record, "level")))
                  .c(static_cast<int>(json::getInt(record, "campId")))
                  .str("")
                  .c(0)
                  .c(static_cast<int>(json::getInt(record, "vip")))
                  .str(now)
                  .c(0)
                  .i(0)
                  .i(0)
                  .s(0)
                  .c(0);
  socket_.sendRaw(makeFrame(kChatMessage, line));
  if (log_) log_("socket: chat line sent back");
}

void StandIn::poll() {
  // A login is noticed by comparing this count with the one after greeter_.poll(), so it must be
  // read first.
  const int logins = greeter_.loginsAccepted();
  greeter_.poll();
  for (const auto& frame : greeter_.takeFrames()) {
    if (frame.type == kChatSent) echoChat(frame);
  }
  const bool loggedIn = greeter_.loginsAccepted() != logins;
  bool claimFlags = loggedIn;
  bool payment = false;
  std::optional<PlayerState::StaminaState> stamina;
  {
    std::lock_guard lock(shared_->mutex);
    PlayerState& player = shared_->player;
    // The take call stands on the left so that it runs even after a login. The other way round, ||
    // would skip it, the mark would stay set, and the next poll would send the same flags again.
    // The stamina test below has the same order for the same reason.
    claimFlags = player.takeClaimFlagsDue() || claimFlags;
    payment = player.takePaymentDue();
    if (player.takeStaminaDue() || loggedIn) stamina = player.staminaState();
  }
  // The marks are cleared by now even if there is nobody to send to. A login sends claim flags and
  // stamina whether or not they were marked.
  if (greeter_.loginsAccepted() == 0 || !socket_.hasClient()) return;
  if (stamina) {
    // Stamina, cap, purchases made today, the countdown to the next point, purchases allowed.
    socket_.sendRaw(makeFrame(kStaminaMessage, body()
                                                   .i(stamina->now)
                                                   .i(stamina->cap)
                                                   .s(0)
                                                   .i(stamina->countdown)
                                                   .s(stamina->purchasesAllowed)));
    if (log_) log_("socket: stamina sent");
  }
  if (payment) {
    socket_.sendRaw(makeFrame(kPaymentOverMessage, {}));
    if (log_) log_("socket: payment over sent");
  }
  if (claimFlags) pushClaimFlags();
  // At most one notice goes out per poll, however long the pause was, because pushWinNotice()
  // restarts the interval. The first interval runs from the construction of this object.
  if (std::chrono::steady_clock::now() - lastNotice_ >= kWinNoticeEvery) pushWinNotice();
}

}  // namespace devserver::returning
