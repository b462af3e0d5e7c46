// The developer game server's player (StandIn.h) as one JSON record and back, as its players'
// file keeps it (PlayerFile.h). `fields` names every field of the player once, and both
// directions walk it, so a field the player gains is kept by adding one line there; the kept
// records of the player's parts (a stack, a hero, a slot machine, a pack, a reward) are listed
// the same way. Reading is all or nothing: a missing field, a value of another type or a number
// outside its type's range refuses the whole record, and so do parts that must go together but
// do not.
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "devserver/StandIn.h"
#include "engine/platform/Json.h"

namespace devserver::returning {

using Value = engine::json::Value;
namespace json = engine::json;

// A kept part of type T, to read into or to write from.
template <class Self, class T>
concept RecordOf = std::same_as<std::remove_const_t<Self>, T>;
// A count, an id or a level: an integer type other than a flag.
template <class T>
concept WholeNumber = std::integral<T> && !std::same_as<T, bool>;

struct PlayerState::Record {
  template <class Self, class Visit>
  static void fields(Self& p, Visit& field) {
    field("player", p.player_);
    field("userId", p.userId_);
    field("level", p.level_);
    field("atLogin", p.atLogin_);
    field("balances", p.balances_);
    field("stacks", p.stacks_);
    field("owned", p.owned_);
    field("heroes", p.heroes_);
    field("claimed", p.claimed_);
    field("loginDays", p.loginDays_);
    field("loginStreak", p.loginStreak_);
    field("firstPayState", p.firstPayState_);
    field("singlePaid", p.singlePaid_);
    field("singleClaimed", p.singleClaimed_);
    field("totalPay", p.totalPay_);
    field("payStreak", p.payStreak_);
    field("dayTotalPay", p.dayTotalPay_);
    field("vip", p.vip_);
    field("luckyPulls", p.luckyPulls_);
    field("freeCuts", p.freeCuts_);
    field("cutsLeft", p.cutsLeft_);
    field("heldStones", p.heldStones_);
    field("checkInDays", p.checkInDays_);
    field("checkInStatus", p.checkInStatus_);
    field("makeUpCost", p.makeUpCost_);
    field("allDuty", p.allDuty_);
    field("allDutyPaid", p.allDutyPaid_);
    field("wishPoints", p.wishPoints_);
    field("wishesLeft", p.wishesLeft_);
    field("wished", p.wished_);
    field("wishDay", p.wishDay_);
    field("rechargedDiamonds", p.rechargedDiamonds_);
    field("pendingDiamonds", p.pendingDiamonds_);
    field("packs", p.packs_);
    field("slots", p.slots_);
    field("recruitTens", p.recruitTens_);
    field("wheelRows", p.wheelRows_);
    field("wheelStars", p.wheelStars_);
    field("wheelRate", p.wheelRate_);
    field("freeRefreshes", p.freeRefreshes_);
    field("carnival", p.carnival_);
    field("rebate", p.rebate_);
    field("worn", p.worn_);
    field("gearProperty", p.gearProperty_);
    field("wheelPoints", p.wheelPoints_);
    field("flipsTotal", p.flipsTotal_);
    field("flipsPaid", p.flipsPaid_);
    field("nextFreeFlipAt", p.nextFreeFlipAt_);
    field("flipCards", p.flipCards_);
    field("flipTaken", p.flipTaken_);
    field("onlineMinutes", p.onlineMinutes_);
    field("nianFree", p.nianFree_);
    field("nianKills", p.nianKills_);
    field("wheelSpins", p.wheelSpins_);
    field("wheelEndsAt", p.wheelEndsAt_);
    field("rng", p.rng_);
    field("stageAttempts", p.stageAttempts_);
    field("cleared", p.cleared_);
    field("stars", p.stars_);
    field("guide", p.guide_);
    field("boxesTaken", p.boxesTaken_);
    field("starterPicked", p.starterPicked_);
    field("tutorialDrawDue", p.tutorialDrawDue_);
    field("freeDrawAt", p.freeDrawAt_);
    field("nextStackId", p.nextStackId_);
    field("claimable", p.claimable_);
    field("requested", p.requested_);
    field("claimFlagsDue", p.claimFlagsDue_);
    field("paymentDue", p.paymentDue_);
  }

  template <RecordOf<Stack> Self, class Visit>
  static void fields(Self& s, Visit& field) {
    field("itemId", s.itemId);
    field("atLogin", s.atLogin);
    field("now", s.now);
  }

  template <RecordOf<Hero> Self, class Visit>
  static void fields(Self& h, Visit& field) {
    field("star", h.star);
    field("advance", h.advance);
    field("power", h.power);
    field("level", h.level);
    field("exp", h.exp);
    field("grown", h.grown);
  }

  template <RecordOf<Slot> Self, class Visit>
  static void fields(Self& s, Visit& field) {
    field("digits", s.digits);
    field("spunToday", s.spunToday);
    field("claimed", s.claimed);
  }

  template <RecordOf<PrivilegeGift::PackState> Self, class Visit>
  static void fields(Self& s, Visit& field) {
    field("buyState", s.buyState);
    field("rewardState", s.rewardState);
    field("surplusCount", s.surplusCount);
  }

  template <RecordOf<RewardEntry> Self, class Visit>
  static void fields(Self& r, Visit& field) {
    field("rewardtype", r.rewardtype);
    field("id", r.id);
    field("num", r.num);
    field("isLightAct", r.isLightAct);
    field("dbId", r.dbId);
  }

  // Writes each field under its key.
  struct Out {
    Value& record;
    template <class T>
    void operator()(const char* key, const T& value) {
      record[key] = put(value);
    }
  };
  // Reads each field from its key; `ok` stays true while every field so far was usable.
  struct In {
    const Value& record;
    bool ok = true;
    template <class T>
    void operator()(const char* key, T& value) {
      ok = ok && record.contains(key) && take(record[key], value);
    }
  };

  template <class T>
  static Value putFields(const T& s) {
    Value out = Value::object();
    Out o{out};
    fields(s, o);
    return out;
  }
  template <class T>
  static bool takeFields(const Value& v, T& s) {
    if (!v.is_object()) return false;
    In in{v};
    fields(s, in);
    return in.ok;
  }

  // The values, one pair of overloads per kind.
  static Value put(bool b) { return b; }
  static bool take(const Value& v, bool& b) {
    if (!v.is_boolean()) return false;
    b = v.get<bool>();
    return true;
  }

  template <WholeNumber T>
  static Value put(T n) {
    return n;
  }
  template <WholeNumber T>
  static bool take(const Value& v, T& n) {
    if (!v.is_number_integer()) return false;
    const auto read =
        json::toInteger<T>(v, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max());
    if (read) n = *read;
    return read.has_value();
  }

  static Value put(double d) { return d; }
  static bool take(const Value& v, double& d) {
    if (!v.is_number()) return false;
    d = v.get<double>();
    return true;
  }

  static Value put(const std::string& s) { return s; }
  static bool take(const Value& v, std::string& s) {
    if (!v.is_string()) return false;
    s = v.get<std::string>();
    return true;
  }

  // A reply or table value the player keeps as it came.
  static Value put(const Value& v) { return v; }
  static bool take(const Value& v, Value& out) {
    out = v;
    return true;
  }

  static Value put(Player p) { return p == Player::New ? "new" : "returning"; }
  static bool take(const Value& v, Player& p) {
    if (v == "new" || v == "returning") p = v == "new" ? Player::New : Player::Returning;
    return v == "new" || v == "returning";
  }

  // A time of the server's clock: its ticks since the epoch.
  static Value put(Clock::time_point t) { return put(t.time_since_epoch().count()); }
  static bool take(const Value& v, Clock::time_point& t) {
    Clock::rep ticks = 0;
    if (!take(v, ticks)) return false;
    t = Clock::time_point(Clock::duration(ticks));
    return true;
  }

  // The generator's whole state, in the standard library's text form.
  static Value put(const std::mt19937& g) {
    std::ostringstream text;
    text << g;
    return text.str();
  }
  static bool take(const Value& v, std::mt19937& g) {
    if (!v.is_string()) return false;
    std::istringstream text(v.get<std::string>());
    std::mt19937 read;
    text >> read;
    if (text.fail()) return false;
    g = read;
    return true;
  }

  static Value put(const Stack& s) { return putFields(s); }
  static bool take(const Value& v, Stack& s) { return takeFields(v, s); }
  static Value put(const Hero& h) { return putFields(h); }
  static bool take(const Value& v, Hero& h) { return takeFields(v, h); }
  static Value put(const Slot& s) { return putFields(s); }
  static bool take(const Value& v, Slot& s) { return takeFields(v, s); }
  static Value put(const PrivilegeGift::PackState& s) { return putFields(s); }
  static bool take(const Value& v, PrivilegeGift::PackState& s) { return takeFields(v, s); }
  static Value put(const RewardEntry& r) { return putFields(r); }
  static bool take(const Value& v, RewardEntry& r) { return takeFields(v, r); }

  // Lists, sets and fixed arrays as lists.
  template <class T>
  static Value putList(const T& list) {
    Value out = Value::array();
    for (const auto& e : list) out.push_back(put(e));
    return out;
  }
  template <class T>
  static Value put(const std::vector<T>& list) {
    return putList(list);
  }
  static Value put(const std::vector<bool>& list) {
    Value out = Value::array();
    for (bool b : list) out.push_back(b);
    return out;
  }
  template <class T>
  static bool take(const Value& v, std::vector<T>& list) {
    if (!v.is_array()) return false;
    std::vector<T> read(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      T e{};
      if (!take(v[i], e)) return false;
      read[i] = std::move(e);
    }
    list = std::move(read);
    return true;
  }
  template <class T>
  static Value put(const std::set<T>& set) {
    return putList(set);
  }
  template <class T>
  static bool take(const Value& v, std::set<T>& set) {
    std::vector<T> read;
    if (!take(v, read)) return false;
    set = std::set<T>(read.begin(), read.end());
    return true;
  }
  template <class T, std::size_t N>
  static Value put(const T (&array)[N]) {
    return putList(array);
  }
  template <class T, std::size_t N>
  static bool take(const Value& v, T (&array)[N]) {
    if (!v.is_array() || v.size() != N) return false;
    T read[N];
    for (std::size_t i = 0; i < N; ++i) {
      if (!take(v[i], read[i])) return false;
    }
    for (std::size_t i = 0; i < N; ++i) array[i] = std::move(read[i]);
    return true;
  }

  // Maps as objects by their keys' texts.
  static std::string keyText(const std::string& key) { return key; }
  template <std::integral K>
  static std::string keyText(K key) {
    return std::to_string(key);
  }
  static bool takeKey(const std::string& text, std::string& key) {
    key = text;
    return true;
  }
  template <std::integral K>
  static bool takeKey(const std::string& text, K& key) {
    // Only the texts keyText writes: an optional minus and digits.
    const std::size_t digits = text.starts_with('-') ? 1 : 0;
    if (text.size() <= digits ||
        text.find_first_not_of("0123456789", digits) != std::string::npos) {
      return false;
    }
    return take(json::parse(text).value_or(Value()), key);
  }
  template <class K, class V>
  static Value put(const std::map<K, V>& map) {
    Value out = Value::object();
    for (const auto& [k, v] : map) out[keyText(k)] = put(v);
    return out;
  }
  template <class K, class V>
  static bool take(const Value& v, std::map<K, V>& map) {
    if (!v.is_object()) return false;
    std::map<K, V> read;
    for (auto it = v.begin(); it != v.end(); ++it) {
      K key{};
      V value{};
      if (!takeKey(it.key(), key) || !take(it.value(), value)) return false;
      read[key] = std::move(value);
    }
    map = std::move(read);
    return true;
  }
};

Value PlayerState::toJson() const {
  return Record::putFields(*this);
}

std::optional<PlayerState> PlayerState::fromJson(const Value& record) {
  PlayerState player{Blank{}};
  if (!Record::takeFields(record, player)) return std::nullopt;
  // The open deal's cards and which are taken go together.
  if (player.flipTaken_.size() != player.flipCards_.size()) return std::nullopt;
  return player;
}

}  // namespace devserver::returning
