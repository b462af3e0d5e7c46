/*
 * Holds the player's state as one JSON object of named fields, d_, and guards what goes into it.
 * Setters test ranged fields against one table, replace missing values by their own rule, and some
 * of them announce the change on the event bus or through the optional callbacks in links_. A
 * login goes through initWithData, which puts back the defaults, restores a few fields and feeds
 * the record through the setters in a fixed order. Later changes arrive by property code in
 * updateDataById and mostly end in the same setters, while resetDataForTomorrow renews the daily
 * counters when the day differs.
 */
#include "src/data/GameUser.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <tuple>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/PropertyId.h"
#include "src/data/StageIds.h"
#include "src/data/ValueBounds.h"
#include "src/db/DBTableInstance.h"
#include "src/db/LocalStore.h"
#include "src/init/CustomEvent.h"
#include "src/init/GameConstants.h"
#include "src/vx/EventBus.h"
#include "src/vx/RedPointName.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// The numeric reading of a value as a value: null when it is no number; whole numbers stay whole.
Value numeric(const Value& v) {
  // Whole numbers below 9.0e15 are exact in a double (the limit is 2^53, about 9.007e15), so the
  // step to a 64-bit integer loses nothing. A reading of 12.0 becomes 12; 2.5 and larger values
  // stay doubles.
  auto n = json::toNumber(v);
  if (!n) return Value();
  if (*n == std::floor(*n) && std::fabs(*n) < 9.0e15) return *json::toInteger<std::int64_t>(*n);
  return *n;
}

// The default also replaces a value that is set but is no number, which missingTo would let
// through.
Value numericOr(const Value& v, const Value& def) {
  Value n = numeric(v);
  return n.is_null() ? def : n;
}

// Null and anything that is no number count as 0, so callers cannot tell those from a stored 0.
double toDouble(const Value& v) {
  return json::toNumber(v).value_or(0);
}

Value orDefault(const Value& stored, const Value& def) {
  return stored.is_null() ? def : stored;
}

// Replaces null and nothing else: a text that is no number passes unchanged, so a range check has
// to come before it where one is needed.
Value missingTo(const Value& v, const Value& def) {
  return v.is_null() ? def : v;
}

// The key under which a map keyed by id keeps an entry: the id's decimal text.
std::string idKey(const Value& id) {
  // The number 3 and the text "3" both give the key "3", so an entry written under one form is
  // found under the other.
  if (auto n = json::toNumber(id)) return json::numberText(*n);
  return json::toText(id);
}

// A value code as a whole number; nothing for a value that is no whole number of code size.
std::optional<int> propertyCode(const Value& v) {
  // The size test runs before the conversion, so the result fits an int. 5.5 and 2000000 both give
  // nothing, and the callers then treat the code as unknown.
  auto n = json::toNumber(v);
  if (!n || *n != std::floor(*n) || std::fabs(*n) > 1e6) return std::nullopt;
  return json::toInteger<int>(*n);
}

// A whole-number field of the player, the property code that sets it (0: none) and its range.
struct RangedField {
  int code;
  std::string_view name;
  ValueRange range;
};

// The names must be the same strings the setters use as keys of d_, because fits finds the range
// by that name. A field without a row here has no range and is accepted with any value.
constexpr RangedField kRangedFields[] = {
    {PropertyId::LEVEL, "_level", ValueBounds::kLevel},
    {PropertyId::VIP, "_vip", ValueBounds::kVipLevel},
    {PropertyId::GOLD, "_gold", ValueBounds::kBalance},
    {PropertyId::INGOT, "_ingot", ValueBounds::kBalance},
    {PropertyId::FEICUI, "_feicui", ValueBounds::kBalance},
    {0, "_totalingot", ValueBounds::kBalance},
    {PropertyId::EXP, "_curexp", ValueBounds::kBalance},
    {PropertyId::EXP_MAX, "_maxexp", ValueBounds::kBalance},
    {PropertyId::TILI, "_currTili", ValueBounds::kCount},
    {0, "_maxTili", ValueBounds::kCount},
    {PropertyId::ENERGY, "_energy", ValueBounds::kCount},
    {0, "_currSkillPoint", ValueBounds::kCount},
    {0, "_maxSkillPoint", ValueBounds::kCount},
    {PropertyId::HONOR, "_honor", ValueBounds::kBalance},
    {PropertyId::SAINT_STONE, "_saintStone", ValueBounds::kBalance},
    {PropertyId::GUILD_POINT, "_guildPoint", ValueBounds::kBalance},
    {PropertyId::SMELT_POINT, "_smeltPoint", ValueBounds::kBalance},
    {PropertyId::AWARD, "_awardPoint", ValueBounds::kBalance},
    {PropertyId::BOUNTY, "_bounty", ValueBounds::kBalance},
    {PropertyId::VOW_POINT, "_vowPoint", ValueBounds::kBalance},
    {PropertyId::SOUL, "_soul", ValueBounds::kBalance},
    {PropertyId::LUCKY_MONEY, "_luckyMoney", ValueBounds::kBalance},
    {PropertyId::ZHENQI, "_zhenqi", ValueBounds::kBalance},
};

// Null means the field has no range, which fits takes as permission to store.
const RangedField* rangedField(std::string_view name) {
  for (const auto& f : kRangedFields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

// The same scan by property code, for updates that arrive with a code instead of a field name. The
// first row with the code is returned.
const RangedField* rangedField(int code) {
  for (const auto& f : kRangedFields) {
    if (f.code == code) return &f;
  }
  return nullptr;
}

// True unless `value` is set and no whole number in the field's range; a value refused is
// printed once here and stored nowhere.
bool fits(const RangedField* f, const Value& value) {
  // Null passes on purpose: it means "missing", and the setter that asked decides what a missing
  // value becomes.
  if (!f || value.is_null() || f->range.read(value)) return true;
  // The value is printed as JSON, whatever its type, and the format cuts it to 40 characters so
  // that a huge value cannot flood the output.
  const std::string shown = value.dump();
  std::printf("player: %.*s = %.40s is no value the player can have; left out\n",
              static_cast<int>(f->name.size()), f->name.data(), shown.c_str());
  return false;
}

bool fits(std::string_view name, const Value& value) {
  return fits(rangedField(name), value);
}

// Numbers and booleans are not empty by this test, so a 0 counts as content, while null, {}, []
// and an empty text do not.
bool isEmptyRecord(const Value& v) {
  return v.is_null() || ((v.is_object() || v.is_array() || v.is_string()) && v.empty());
}

// Every field and its value at process start; fields not listed are unset.
const Value& defaults() {
  // Built once on first use and copied by setDefaults, so a change to a player's fields cannot
  // reach this object. A new field that must not read as null before login needs an entry here.
  static const Value d = {
      {"_userId", 0},
      {"_nick_name", ""},
      {"_uuid", 0},
      {"_lastUUID", 0},
      {"_passportID", 0},
      {"_token", ""},
      {"_newLoginToken", ""},
      {"_serverId", 0},
      {"_serverName", ""},
      {"_socketIP", ""},
      {"_socketPort", 0},
      {"_socketLoginTime", 0},
      {"_loginServerTime", 0},
      {"_isInGame", false},
      {"_version", "1.0.0"},
      {"_changeNameCount", 1},
      {"_level", 0},
      {"_preLevel", 0},
      {"_curexp", 0},
      {"_maxexp", 0},
      {"_vip", 0},
      {"_totalingot", 0},
      {"_vipRewardStatu", 0},
      {"_templateVIPCD", 0},
      {"_timeVipCd", 0},
      {"_vipBattleSpeedLimit", 8},
      {"_vipRechargeTime", {{"monthCard", 0}, {"zhizunCard", 0}}},
      {"_gold", 0},
      {"_preGold", 0},
      {"_ingot", 0},
      {"_preIngot", 0},
      {"_feicui", 0},
      {"_preFeicui", 0},
      {"_guildPoint", 0},
      {"_vowPoint", 0},
      {"_soul", 0},
      {"_honor", 0},
      {"_luckyMoney", 0},
      {"_bounty", 0},
      {"_zhenqi", 0},
      {"_currTili", 0},
      {"_preCurrTili", 0},
      {"_maxTili", 0},
      {"_buyTiliCount", 0},
      {"_tiliCD", 0},
      {"_energy", 0},
      {"_energyCD", 0},
      {"_currSkillPoint", 0},
      {"_maxSkillPoint", 0},
      {"_buySkillPointCount", 0},
      {"_maxBuySkillPointCount", 0},
      {"_lastbuySkillPointCount", 0},
      {"_skillPointTimeTable", {{"skillPointDot", 0}, {"loginOstime", 0}}},
      {"_instancingid", 0},
      {"_eliteinstancingid", 0},
      {"_diffcultyInstancingId", 0},
      {"_batteleinstancingid", 0},
      {"_fightBlockID", 0},
      {"_elitefightBlockID", 1},
      {"_isBlockWin", 0},
      {"_storyDisplayedID", 0},
      {"_normalcopiesData", Value::object()},
      {"_elitecopiesData", Value::object()},
      {"_diffcultycopiesData", Value::object()},
      {"_copiesReward", Value::object()},
      {"_elitecopiesReward", Value::object()},
      {"_diffcultycopiesReward", Value::object()},
      {"_refresh_state", false},
      {"_goldSurplusExchangeCount", 0},
      {"_feicuiSurplusExchangeCount", 0},
      {"_recruitExchangeSum", 0},
      {"_recruitExchangeEquipSum", 0},
      {"_recruitStateHero", 0},
      {"_recruitStateTools", 0},
      {"_recruitTotal", 0},
      {"_expItemSurplusSum", Value::object()},
      {"_godItemSurplusSum", Value::object()},
      {"_shengjiZhuanpanCount", 0},
      {"_onlineTime", 0},
      {"_emailAmount", 0},
      {"_taskGetState", 0},
      {"_loginLevelRewardState", 0},
      {"_loginRewardState", 0},
      {"_firstPayState", 0},
      {"_openServerPackage", 0},
      {"_canBigPackageGet", 0},
      {"_guildId", 0},
      {"_guildName", ""},
      {"_guildRole", 0},
      {"_campID", 0},
      {"_baseContent", {{"_duanid", 1}, {"_duanRank", 0}, {"_shengwang", 0}, {"_prestige", 0}}},
      {"_limitBattle", Value::object()},
      {"_currentBattle", 0},
      {"_worldBossOver", 0},
      {"_worldBossOver_data", Value::object()},
      {"_sevenDayRedPoint", 0},
      {"_packageRedPoint", 0},
      {"_artifactRedPoint", 0},
      {"_activitysStatu", Value::array()},
      {"_activityOpenStatus", Value::object()},
      {"_zhongjiangInfo", Value::array()},
  };
  return d;
}

// Upper limit of the list in setZhongjiangInfo, which drops its oldest notice to make room for a
// new one.
constexpr std::size_t kMaxWinNotices = 20;

// Fields a login keeps although it starts from the defaults: what the login screen set for this
// login before the reply came (credentials, the chosen server's name) and what belongs to the
// client's socket session, which only the socket reset clears.
constexpr const char* kKeptAtLogin[] = {
    "_token",           "_newLoginToken", "_serverName",  "_passportID",
    "_socketLoginTime", "_isInGame",      "_limitBattle", "_currentBattle",
};

}  // namespace

// The object is built on the first call, and its constructor fills the defaults, so the fields can
// be read before any login.
GameUser& GameUser::getInstance() {
  static GameUser instance;
  return instance;
}

GameUser::GameUser() {
  setDefaults();
}

// Replaces the fields and nothing else: the callbacks in links_ stay installed.
void GameUser::reset() {
  getInstance().setDefaults();
}

// The whole object is replaced, not merged, so fields outside the defaults, such as "_guide",
// "_today" and "tiliSystemTime", become unset again.
void GameUser::setDefaults() {
  d_ = defaults();
}

// For writing: a name not yet in d_ is created by the access. Readers use peek, which leaves d_ as
// it is.
Value& GameUser::field(std::string_view name) {
  return d_[std::string(name)];
}

// A name that is not held reads as null, which the getters turn into their own default or pass on.
const Value& GameUser::peek(std::string_view name) const {
  return json::member(d_, name);
}

// The event carries the name alone, without a visible flag; the overload below adds the flag when
// the caller already knows the state.
void GameUser::redPoint(std::string_view name) {
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT, Value{{"name", name}});
}

void GameUser::redPoint(std::string_view name, bool visible) {
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT,
                    Value{{"name", name}, {"visible", visible}});
}

// The deviceClock callback, when installed, replaces the system clock, which lets a caller control
// the time stamps. Otherwise the result is whole seconds, with the fraction cut off.
double GameUser::deviceNow() const {
  if (links_.deviceClock) return links_.deviceClock();
  using namespace std::chrono;
  return static_cast<double>(
      duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

// The accessor tables of the header, each group with its rule.
#define GAMEUSER_DEFINE_NUMBER_MISSING(getter, setter, name, def) \
  double GameUser::getter() const {                               \
    return toDouble(peek(name));                                  \
  }                                                               \
  void GameUser::setter(const Value& value) {                     \
    if (fits(name, value)) field(name) = missingTo(value, def);   \
  }
// The setter groups here and below differ in what they do with a missing value. The MISSING groups
// store the default for null; NUMDEF stores it also for what is no number; PLAIN and NUM may store
// null and let the getter supply the default; KEEP ignores null; FRESH turns an empty record into
// a new object. Where a group calls fits, a value out of range leaves the old one standing.
GAMEUSER_NUMBER_MISSING(GAMEUSER_DEFINE_NUMBER_MISSING)
#undef GAMEUSER_DEFINE_NUMBER_MISSING

#define GAMEUSER_DEFINE_VALUE_MISSING(getter, setter, name, def) \
  Value GameUser::getter() const {                               \
    return peek(name);                                           \
  }                                                              \
  void GameUser::setter(const Value& value) {                    \
    field(name) = missingTo(value, def);                         \
  }
GAMEUSER_VALUE_MISSING(GAMEUSER_DEFINE_VALUE_MISSING)
#undef GAMEUSER_DEFINE_VALUE_MISSING

#define GAMEUSER_DEFINE_TEXT_MISSING(getter, setter, name, def) \
  std::string GameUser::getter() const {                        \
    return json::toText(peek(name));                            \
  }                                                             \
  void GameUser::setter(const Value& value) {                   \
    field(name) = missingTo(value, def);                        \
  }
GAMEUSER_TEXT_MISSING(GAMEUSER_DEFINE_TEXT_MISSING)
#undef GAMEUSER_DEFINE_TEXT_MISSING

#define GAMEUSER_DEFINE_VALUE_PLAIN(getter, setter, name, def) \
  Value GameUser::getter() const {                             \
    return orDefault(peek(name), def);                         \
  }                                                            \
  void GameUser::setter(const Value& value) {                  \
    if (fits(name, value)) field(name) = value;                \
  }
GAMEUSER_VALUE_PLAIN(GAMEUSER_DEFINE_VALUE_PLAIN)
#undef GAMEUSER_DEFINE_VALUE_PLAIN

#define GAMEUSER_DEFINE_NUMBER_NUMDEF(getter, setter, name, def) \
  double GameUser::getter() const {                              \
    return toDouble(peek(name));                                 \
  }                                                              \
  void GameUser::setter(const Value& value) {                    \
    if (fits(name, value)) field(name) = numericOr(value, def);  \
  }
GAMEUSER_NUMBER_NUMDEF(GAMEUSER_DEFINE_NUMBER_NUMDEF)
#undef GAMEUSER_DEFINE_NUMBER_NUMDEF

#define GAMEUSER_DEFINE_VALUE_NUM(getter, setter, name, def) \
  Value GameUser::getter() const {                           \
    return orDefault(peek(name), def);                       \
  }                                                          \
  void GameUser::setter(const Value& value) {                \
    if (fits(name, value)) field(name) = numeric(value);     \
  }
GAMEUSER_VALUE_NUM(GAMEUSER_DEFINE_VALUE_NUM)
#undef GAMEUSER_DEFINE_VALUE_NUM

#define GAMEUSER_DEFINE_RECORD_KEEP(getter, setter, name) \
  Value GameUser::getter() const {                        \
    return peek(name);                                    \
  }                                                       \
  void GameUser::setter(const Value& value) {             \
    if (!value.is_null()) field(name) = value;            \
  }
GAMEUSER_RECORD_KEEP(GAMEUSER_DEFINE_RECORD_KEEP)
#undef GAMEUSER_DEFINE_RECORD_KEEP

#define GAMEUSER_DEFINE_RECORD_FRESH(getter, setter, name)        \
  Value GameUser::getter() const {                                \
    return peek(name);                                            \
  }                                                               \
  void GameUser::setter(const Value& value) {                     \
    field(name) = isEmptyRecord(value) ? Value::object() : value; \
  }
GAMEUSER_RECORD_FRESH(GAMEUSER_DEFINE_RECORD_FRESH)
#undef GAMEUSER_DEFINE_RECORD_FRESH

// Identity and login.

Value GameUser::getPassportID() const {
  return peek("_passportID");
}

// The default 0 means that no server is set, and it reads as server 1. A caller therefore gets a
// usable id even before login.
Value GameUser::getServerId() const {
  const Value& id = peek("_serverId");
  return toDouble(id) == 0 ? Value(1) : id;
}

// Zero, null and values that are no number are ignored, so a poor reply cannot wipe a server
// already chosen.
void GameUser::setServerId(const Value& value) {
  if (toDouble(value) != 0) field("_serverId") = value;
}

std::string GameUser::getServerName() const {
  return json::toText(peek("_serverName"));
}

// Accepts non-empty text only; a null, a number or an empty text keeps the name chosen earlier.
void GameUser::setServerName(const Value& value) {
  if (value.is_string() && !value.get<std::string>().empty()) field("_serverName") = value;
}

double GameUser::getSocketLoginTime() const {
  return toDouble(peek("_socketLoginTime"));
}

bool GameUser::isPlayerInGame() const {
  return peek("_isInGame") == true;
}

std::string GameUser::getVersion() const {
  return json::toText(peek("_version"));
}

// A null keeps the version already held, so the field does not become unset through this setter.
void GameUser::setVersion(const Value& value) {
  if (!value.is_null()) field("_version") = value;
}

// Level, currencies and stamina.

double GameUser::getLevel() const {
  // A level that is missing or no number reads as 1, not as 0 like the other number getters. The
  // default 0 is a number and still reads as 0.
  return json::toNumber(peek("_level")).value_or(1);
}

void GameUser::setLevel(const Value& value) {
  // A refused level leaves before anything is stored, so the previous level stays right and no
  // event goes out.
  if (!fits("_level", value)) return;
  Value level = missingTo(value, 0);
  // The old level has to be copied before the next line overwrites it; the wheel test further down
  // compares the two. The events are sent after both writes, so a listener reading the level gets
  // the new one.
  field("_preLevel") = peek("_level");
  field("_level") = level;
  redPoint(RedPointName::build);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCTION_BTNSHOW);
  // The level-up wheel: one spin once the level passes the next multiple of 5 below 40.
  double p = toDouble(peek("_preLevel"));
  // A previous level of 0 means there was no known level, as at login, and gives no spin.
  if (p > 0 && p < 40) {
    // With r as the levels gained since the last multiple of 5, the test asks whether that count
    // has now reached 5. From level 7, r is 2: level 9 gives 9 - 7 + 2 = 4 and no spin, level 10
    // gives 5 and one. A jump from 7 to 22 still makes a single call with 1.
    double r = std::fmod(p, 5);
    double n = toDouble(level);
    if (n - p + r >= 5) setZhuanpanCount(1);
  }
}

// Moves the current balance to the previous field and stores the new one, with 0 for null or
// unreadable input. Both fields stay untouched when the value is out of range, and the false
// result tells the caller to announce nothing. Setting the same value twice makes previous and
// current equal.
bool GameUser::swapBalance(const char* current, const char* previous, const Value& value) {
  if (!fits(current, value)) return false;
  field(previous) = peek(current);
  field(current) = numericOr(value, 0);
  return true;
}

// Balances keep the value before the change; gold and jade also announce the "build" red point.
#define GAMEUSER_DEFINE_BALANCE(getter, setter, name, previous, announces) \
  double GameUser::getter() const {                                        \
    return toDouble(peek(name));                                           \
  }                                                                        \
  void GameUser::setter(const Value& value) {                              \
    if (swapBalance(name, previous, value) && announces) {                 \
      redPoint(RedPointName::build);                                       \
    }                                                                      \
  }
// Every row names its current and previous field and says whether it announces. The announcement
// depends on swapBalance having stored the value, so a refused balance sends no event.
GAMEUSER_BALANCE(GAMEUSER_DEFINE_BALANCE)
#undef GAMEUSER_DEFINE_BALANCE

bool GameUser::hasVipReward() const {
  // Just the number 1 counts as a reward; an unset field or one that is no number compares unequal
  // and gives false.
  return json::toNumber(peek("_vipRewardStatu")) == 1.0;
}

Value GameUser::getTiliSystemTime() const {
  return peek("tiliSystemTime");
}

// Stamps the moment of the call by the device clock. initWithData calls it directly after storing
// the stamina countdown, so the two describe the same moment.
void GameUser::setTiliSysytemTime() {
  field("tiliSystemTime") = numeric(deviceNow());
}

Value GameUser::getEnergySystemTime() const {
  return peek("energySystemTime");
}

void GameUser::setEnergySystemTime() {
  field("energySystemTime") = numeric(deviceNow());
}

// A missing part of the table reads as 0, so this works before any countdown was stored.
Value GameUser::getSkillPointDot() const {
  return orDefault(json::member(peek("_skillPointTimeTable"), "skillPointDot"), 0);
}

Value GameUser::getLoginOstime() const {
  return orDefault(json::member(peek("_skillPointTimeTable"), "loginOstime"), 0);
}

// Both parts are replaced together, since the countdown has meaning only with the clock value
// taken alongside it.
void GameUser::setSkillPointTimeTable(const Value& countdown, const Value& loginClock) {
  field("_skillPointTimeTable") = Value{{"skillPointDot", countdown}, {"loginOstime", loginClock}};
}

// This getter also writes: the remaining count is stored in "_lastbuySkillPointCount", so it
// cannot be const. The result stops at 0: a maximum of 10 with 12 bought gives 0, not -2.
double GameUser::getLastskillPointBuyCount() {
  double left = std::max(0.0, getMaxSkillPointBuyCount() - getSkillPointBuyCount());
  field("_lastbuySkillPointCount") = numeric(left);
  return left;
}

// Gives 1 when either of the two recruit states is above 0, and 0 otherwise.
int GameUser::getRecruiteState() const {
  return toDouble(peek("_recruitStateHero")) > 0 || toDouble(peek("_recruitStateTools")) > 0;
}

// Stages.

double GameUser::getInstancingId() const {
  return toDouble(peek("_instancingid"));
}

// With init set, the stage is stored and the events are sent as usual, but the tutorial callback
// is left out, so loading a player does not look like clearing a stage.
void GameUser::setInstancingId(const Value& value, bool init) {
  Value id = missingTo(value, 0);
  // Must be worked out before the write below, or old and new would be equal every time. Comparing
  // as numbers keeps 101 and "101" from counting as a change.
  const bool changed = toDouble(peek("_instancingid")) != toDouble(id);
  field("_instancingid") = id;
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCTION_BTNSHOW);
  redPoint(RedPointName::build);
  // Runs last, so the callback finds the new stage already stored.
  if (!init && changed && links_.triggerGuide) links_.triggerGuide(2, toDouble(id));
}

// Daily counters.

Value GameUser::getOnlineTime() const {
  return peek("_onlineTime");
}

// Null and negative times become 0; other values are stored in the form given.
void GameUser::setOnlineTime(const Value& value) {
  field("_onlineTime") = (value.is_null() || toDouble(value) < 0) ? Value(0) : value;
}

// Arena block.

Value GameUser::getBaseContent() const {
  return peek("_baseContent");
}

Value GameUser::getDuanId() const {
  return json::member(peek("_baseContent"), "_duanid");
}

void GameUser::setDuanId(const Value& value) {
  // Writes inside the nested object, so "_baseContent" must be an object at this point; the
  // defaults and initWithData both see to that. A missing id becomes 1, while rank and
  // "_shengwang" fall back to 0.
  field("_baseContent")["_duanid"] = missingTo(value, 1);
}

Value GameUser::getDuanRank() const {
  return json::member(peek("_baseContent"), "_duanRank");
}

void GameUser::setDuanRank(const Value& value) {
  field("_baseContent")["_duanRank"] = missingTo(value, 0);
}

Value GameUser::getShengwang() const {
  return json::member(peek("_baseContent"), "_shengwang");
}

void GameUser::setShengwang(const Value& value) {
  field("_baseContent")["_shengwang"] = missingTo(value, 0);
}

// Time-limited battles.

Value GameUser::getLimitBattle(const Value& type) const {
  // Without a type the whole map is returned; with one, just that battle's state, or null when
  // none was stored.
  if (type.is_null()) return peek("_limitBattle");
  return json::member(peek("_limitBattle"), idKey(type));
}

void GameUser::setLimitBattle(const Value& type, const Value& state) {
  // A type of 0, null or unreadable text empties the whole map, and the state is then ignored.
  // Since a login keeps this map, clearing it needs a call such as this or a full reset.
  if (toDouble(type) == 0) {
    field("_limitBattle") = Value::object();
    return;
  }
  field("_limitBattle")[idKey(type)] = state;
}

// Red points and activities.

Value GameUser::getSevenDayRedPoint() const {
  return peek("_sevenDayRedPoint");
}

// Once -1 is stored, further calls here do nothing until setActivityOpenStatus overwrites the
// field directly. An unchanged state is dropped too, so repeated updates send no repeated event.
void GameUser::setSevenDayRedPoint(const Value& state) {
  double s = toDouble(state);
  double stored = toDouble(peek("_sevenDayRedPoint"));
  if (stored == -1 || s == stored) return;  // -1 keeps the carnival entry gone
  field("_sevenDayRedPoint") = numeric(s);
  redPoint(RedPointName::sevenDay);
}

Value GameUser::getPackageRedPoint() const {
  return peek("_packageRedPoint");
}

// Sends the event even when the count is unchanged, with the point visible for a count above 0. A
// null count is stored as null and hides it.
void GameUser::setPackageRedPoint(const Value& count) {
  field("_packageRedPoint") = count;
  redPoint(RedPointName::package, toDouble(count) > 0);
}

Value GameUser::getArtifactRedPoint() const {
  return peek("_artifactRedPoint");
}

void GameUser::setArtifactRedPoint(const Value& count) {
  field("_artifactRedPoint") = count;
  redPoint(RedPointName::artifact, toDouble(count) > 0);
}

Value GameUser::getActivibyStatus() const {
  return peek("_activitysStatu");
}

// Anything but a list becomes an empty list.
void GameUser::setActivityStatus(const Value& flags) {
  field("_activitysStatu") = flags.is_array() ? flags : Value::array();
}

void GameUser::setActivityStatusById(const Value& position, const Value& flag) {
  auto at = json::toNumber(position);
  // Positions count from 1. The upper limit of 1000 bounds how far the padding below can grow the
  // list, and fractions are refused because they name no entry.
  if (!at || *at < 1 || *at > 1000 || *at != std::floor(*at)) return;
  Value& list = field("_activitysStatu");
  if (!list.is_array()) list = Value::array();
  // The subtraction cannot wrap below zero, as positions under 1 have already been turned away.
  // Position 3 becomes index 2.
  auto index = *json::toInteger<std::size_t>(*at) - 1;
  while (list.size() <= index) list.push_back(0);
  // The list is long enough by now: setting position 3 in [1] first pads it to [1, 0, 0] and then
  // replaces the last 0.
  list[index] = flag;
}

Value GameUser::getActivityOpenStatus() const {
  return peek("_activityOpenStatus");
}

// An activity that is not in the map, or whose state was no number, reads as 0.
Value GameUser::getActivityOpenStatusById(const Value& id) const {
  return orDefault(json::member(peek("_activityOpenStatus"), idKey(id)), 0);
}

// Builds the map afresh, so activities missing from the new list are dropped. Entries without an
// id are skipped, and of two entries with the same id the later one wins.
void GameUser::setActivityOpenStatus(const Value& list) {
  Value map = Value::object();
  if (list.is_array()) {
    for (const auto& entry : list) {
      const Value& id = json::member(entry, "huodongId");
      if (id.is_null()) continue;
      map[idKey(id)] = numeric(json::member(entry, "state"));
    }
  }
  // Stored before the red point is announced, so a listener that looks up an activity sees the new
  // states.
  field("_activityOpenStatus") = map;
  // A new login lifts the latch of the seven-day entry, so its red point is always re-announced.
  field("_sevenDayRedPoint") = 1;
  bool sevenDayOpen = toDouble(json::member(map, "3")) == 1;
  // Both outcomes differ from the 1 just stored, so the setter cannot return early: an open entry
  // goes from 1 to 0, a closed one from 1 to -1, and either sends the event. The -1 then holds
  // until the next full list.
  setSevenDayRedPoint(sevenDayOpen ? 0 : -1);
}

// Changes one entry and leaves the seven-day latch alone, even for id 3. A null id or state
// changes nothing.
void GameUser::setActivityOpenStatusById(const Value& id, const Value& state) {
  if (id.is_null() || state.is_null()) return;
  field("_activityOpenStatus")[idKey(id)] = numeric(state);
}

Value GameUser::getZhongjiangInfo() const {
  return peek("_zhongjiangInfo");
}

void GameUser::setZhongjiangInfo(const Value& notice) {
  Value& list = field("_zhongjiangInfo");
  if (!list.is_array()) list = Value::array();
  // Making room before the push keeps the list at 20 or fewer: the 21st notice removes the first.
  if (list.size() >= kMaxWinNotices) list.erase(list.begin());
  list.push_back(notice);
}

// Tutorial position.

Value GameUser::getGuideID() const {
  return peek("_guide");
}

// An empty text starts the tutorial position at group 0, index 1. Everything else, null included,
// is stored as given.
void GameUser::setGuideID(const Value& guide) {
  if (guide.is_string() && guide.get<std::string>().empty()) {
    field("_guide") = Value{{"group", 0}, {"index", 1}};
  } else {
    field("_guide") = guide;
  }
}

// The position is stored first, so the callback can already read it through getGuideID.
void GameUser::handleGuideData(const Value& guide) {
  setGuideID(guide);
  if (links_.handleSpecial) links_.handleSpecial(guide);
}

// The login record.

void GameUser::initWithData(const Value& record) {
  // A new login starts from a clean record, so no value of an earlier account survives.
  Value kept = Value::object();
  // The kept values are copied out before setDefaults replaces d_, and written back straight after
  // it.
  for (const char* name : kKeptAtLogin) kept[name] = peek(name);
  setDefaults();
  for (auto it = kept.begin(); it != kept.end(); ++it) d_[it.key()] = it.value();
  // Absent and unreadable numbers both come out as null, which leaves the choice of default to the
  // setter that receives them.
  auto number = [&](const char* key) { return numeric(json::member(record, key)); };
  // Null is passed on as null instead of being turned into text, so the setter can still tell a
  // missing value from an empty one.
  auto text = [&](const char* key) {
    const Value& v = json::member(record, key);
    return v.is_null() ? Value() : Value(json::toText(v));
  };
  // A missing or malformed block becomes an empty object: the lookups below then give null, and
  // the later writes into "_baseContent" have an object to write to.
  Value base = json::member(record, "baseContent");
  if (!base.is_object()) base = Value::object();
  auto baseNumber = [&](const char* key) { return numeric(json::member(base, key)); };
  auto baseText = [&](const char* key) {
    const Value& v = json::member(base, key);
    return v.is_null() ? Value() : Value(json::toText(v));
  };
  Value activities = json::member(record, "activityStates");
  if (!activities.is_array()) activities = Value::array();
  // A highest cleared stage is none yet or a stage of its copy's table: another is left out.
  auto cleared = [&](std::string_view kind, const char* key) {
    const Value& v = json::member(record, key);
    if (v.is_null()) return Value();
    if (auto id = stage_ids::clearedOf(kind, v)) return Value(*id);
    std::printf("player: %s = %.40s is no stage cleared; left out\n", key, v.dump().c_str());
    return Value();
  };

  setDiffcultyInstancingId(cleared(ChapterType::Diffculty, "diffcultyInstancingId"));
  setZhuanpanCount(number("levelZhuanPanPoint"));
  setSoul(numericOr(json::member(record, "hunyu"), 0));
  setZhenqi(numericOr(json::member(record, "zhenqi"), 0));
  setLuckyMoney(number("luckMoney"));
  setOSPackageTimes(number("liucunReward"));
  setTemplateVIPCD(number("timeVipCd"));
  setNameCount(numericOr(json::member(record, "changeNameCount"), 1));
  setToday(number("today"));
  // The block goes in as received, under the record's own keys. The setters for "_duanid",
  // "_duanRank" and "_shengwang" further down add the keys the getters read, so they must run
  // after this line.
  field("_baseContent") = base;
  setLoginServerTime(number("now"));
  // Has to come before the local store is opened, which asks for this id a few lines below.
  setUserId(number("id"));
  // The local store follows the player: this user's own database on this server from now on.
  LocalStore::getInstance().setServerScope(numericOr(json::member(record, "serverId"), 1));
  // The server scope is set first, because the database belongs to a user on a server. That id is
  // read from the record, as "_serverId" is still at its default here and is filled in near the
  // end.
  LocalStore::getInstance().use(getUserId());

  // The previous level ends as 0, so the level-up wheel never fires at login.
  Value level = number("level");
  // Checked here as well as in setLevel: an out-of-range level turns into null and so is stored as
  // 0.
  if (!fits("_level", level)) level = Value();
  field("_preLevel") = level;
  // setLevel copies this 0 into "_preLevel", and its test for a previous level above 0 then fails.
  // A login at level 30 moves from 0 to 30 without a spin.
  field("_level") = 0;
  setLevel(level);

  setLastUUID(text("lastUUID"));
  setFeicui(number("feicui"));
  setTiliRestCD(number("tiliTime"));
  // Taken right after the countdown is stored, so that remaining time can be worked out from the
  // two together; energy follows the same pattern below.
  setTiliSysytemTime();
  setEnergyCD(number("energyTime"));
  setEnergySystemTime();
  setVip(number("vip"));
  setHonor(number("honor"));
  setTiliNow(number("currTili"));
  setTiliMax(number("maxTili"));
  setSkillPointNow(number("curSkillPoint"));
  setIngot(number("ingot"));
  setIngotTotal(number("totalIngot"));
  setGold(number("gold"));
  setRecruitTotal(baseNumber("recruitTotal"));
  setFreeChouHero(number("recruitPetState"));
  setFreeChouTools(number("recruitItemState"));
  setExpMax(number("maxExp"));
  setExpNow(number("curExp"));
  setEnergy(number("energy"));
  setTiliBuyCount(number("buyTiliCount"));
  setSkillPointBuyCount(number("buySkillPointCount"));
  setSaintStone(number("godStone"));
  setDuanId(baseNumber("duanId"));
  setDuanRank(baseNumber("rankId"));
  setShengwang(baseNumber("shengwang"));

  // The true marks a load, which keeps the tutorial callback from firing. A stage that was left
  // out arrives as null and is stored as 0.
  setInstancingId(cleared(ChapterType::Normal, "instancingid"), true);
  // Reads back the stage just stored, so this must follow the line above.
  field("_storyDisplayedID") = numericOr(peek("_instancingid"), 0);

  setBounty(number("bounty"));
  setGuildId(baseNumber("guildId"));
  setGuildRole(baseNumber("guildRole"));
  setGuildName(baseText("guildName"));
  setEliteInstancingId(cleared(ChapterType::ELite, "eliteinstancingid"));
  // The chapter star boxes taken, per kind: an entry by chapter with its claim mark, for the
  // chapters of the kind's table only, each only its mark in a mark's shape and size.
  for (auto [kind, key, set] :
       {std::tuple{ChapterType::Normal, "copiesReward", &GameUser::setCopiesReward},
        std::tuple{ChapterType::ELite, "eliteCopiesReward", &GameUser::setEliteCopiesReward}}) {
    // Anything but an object leaves the kept set empty, and the setter is still called with it.
    const Value& taken = json::member(record, key);
    Value kept = Value::object();
    if (taken.is_object()) {
      for (auto it = taken.begin(); it != taken.end(); ++it) {
        // The key is the chapter. One that does not belong to this kind of stage is dropped before
        // its mark is looked at.
        if (!stage_ids::chapterOf(kind, Value(it.key()))) continue;
        // The converted mark is stored, not the raw one, and an entry whose mark cannot be read is
        // left out on its own without losing the rest.
        if (auto box = stage_ids::chapterBoxTaken(kind, it.value())) kept[it.key()] = *box;
      }
    }
    (this->*set)(kept);
  }
  setTemplateId(number("templateId"));
  setNickname(text("name"));
  setUUID(text("uuid"));
  setSocketPort(text("socketPort"));
  setSocketIP(text("socketIp"));
  setAward(number("medal"));
  setRecruitExchangeSum(number("exchangePetSum"));
  setRecruitExchangeEquipSum(number("exchangeItemSum"));
  setCampID(number("campId"));
  setGoldSurplusExchangeCount(number("silverSurplusSum"));
  setFeicuiSurplusExchangeCount(number("feicuiSurplusSum"));
  setEmailAmount(number("newEmail"));
  setSmeltPoint(number("smeltPoint"));
  setTaskGettinState(number("taskState"));
  setExpItemSurplusSum(json::member(record, "expItemSurplusSum"));
  setGodItemSurplusSum(json::member(record, "stoneItemSurplusSum"));

  // The currency bar shows no change right after login.
  setPreGold(getGold());
  // The login reset left the previous values at 0, so gold going from 0 to 500 would look like a
  // gain. Copying the current values over them removes the difference, which works only after all
  // the balances above are set.
  setPreIngot(getIngot());
  setPreTiliNow(getTiliNow());
  setPreFeicui(getFeicui());

  // Falls back to server 1, the same default as used for the local store's scope, so both name the
  // same server when the record has no id.
  setServerId(numericOr(json::member(record, "serverId"), 1));
  setVersion("1.0.0");
  // Stored as received; hasVipReward does the numeric reading.
  field("_vipRewardStatu") = json::member(record, "vipRewardState");
  setTimeVipCd(number("timeVipCd"));
  setReputation(baseText("renown"));
  setAsura(baseText("asuraBlood"));
  setFirstPayState(number("fristPayState"));
  // This also restarts the seven-day latch and sends its red point, so no separate call is needed.
  // A record without a list gives an empty map and a closed entry.
  setActivityOpenStatus(activities);
  // Sends a hidden red point for the package, and the next line does so for artifacts, so points
  // lit for an earlier account go out.
  setPackageRedPoint(0);
  setArtifactRedPoint(0);

  // The camp war result is not a field of d_; it is handed over through the callback and dropped
  // when none is installed.
  if (links_.setCampWarLatestResult) links_.setCampWarLatestResult(number("lastCampResult"));
  // Comes after the fields are filled, because the callback it may run can read the player's
  // state.
  handleGuideData(json::member(record, "guide"));

  std::printf("player data initialised from the login record\n");
}

// Property codes.

bool GameUser::updateDataById(const Value& codeValue, const Value& value) {
  // Returns false for a code that is no whole number or a value out of range, with nothing
  // changed. True means the update was not refused: a code without a case below also ends in true.
  auto code = propertyCode(codeValue);
  // Checking the range here covers every case at once, including those that write a field
  // directly. Null passes and is settled by the setter.
  if (!code || !fits(rangedField(*code), value)) return false;
  switch (*code) {
    case PropertyId::LEVEL:
      // Unlike at login, "_level" holds the real old level here, so a gain can set the level-up
      // wheel.
      setLevel(value);
      break;
    case PropertyId::GOLD:
      setGold(value);
      break;
    case PropertyId::INGOT:
      setIngot(value);
      break;
    case PropertyId::VIP:
      setVip(value);
      break;
    case PropertyId::TILI:
      setTiliNow(value);
      break;
    case PropertyId::EXP:
      setExpNow(value);
      break;
    case PropertyId::EXP_MAX:
      setExpMax(value);
      break;
    case PropertyId::FEICUI:
      setFeicui(value);
      break;
    case PropertyId::ENERGY:
      setEnergy(value);
      break;
    case PropertyId::HONOR:
      setHonor(value);
      break;
    case PropertyId::SAINT_STONE:
      setSaintStone(value);
      break;
    case PropertyId::GUILD_POINT:
      setGuildPoint(value);
      break;
    case PropertyId::CAMP_FORCE_TODAY:
      // The two camp force values live outside d_ and are passed on as received; without a
      // callback the update is dropped.
      if (links_.setSelfPerDayForce) links_.setSelfPerDayForce(value);
      break;
    case PropertyId::CAMP_FORCE_TOTAL:
      if (links_.setSelfAllForce) links_.setSelfAllForce(value);
      break;
    case PropertyId::SMELT_POINT:
      setSmeltPoint(numericOr(value, 0));
      break;
    case PropertyId::AWARD:
      setAward(value);
      break;
    case PropertyId::BOUNTY:
      // Writes the field without its setter, relying on the range check at the top. A null is kept
      // as null, and getDataById returns it that way.
      field("_bounty") = value;
      break;
    case PropertyId::REPUTATION:
      setReputation(value);
      break;
    case PropertyId::ASURA:
      setAsura(value);
      break;
    case PropertyId::VOW_POINT:
      setVowPoint(value);
      break;
    case PropertyId::SOUL:
      setSoul(value);
      break;
    case PropertyId::LUCKY_MONEY:
      setLuckyMoney(value);
      break;
    case PropertyId::FIRST_PAY_STATE:
      setFirstPayState(value);
      break;
    case PropertyId::ZHENQI:
      setZhenqi(value);
      break;
    default:
      break;
  }
  return true;
}

// The pointer leads into a constant table, so it stays valid for the life of the process. Null
// means the code has no range.
const ValueRange* GameUser::propertyRange(int code) {
  const RangedField* f = rangedField(code);
  return f ? &f->range : nullptr;
}

// The reading side of updateDataById, using the same codes; a new property needs a case in both.
// An unreadable or unknown code gives null.
Value GameUser::getDataById(const Value& codeValue) const {
  auto code = propertyCode(codeValue);
  if (!code) return Value();
  switch (*code) {
    case PropertyId::LEVEL:
      // Goes through getLevel so that a missing level reads as 1; numeric turns its double back
      // into a whole number.
      return numeric(getLevel());
    case PropertyId::GOLD:
      // Read from the field itself, because the getter returns a double and a missing value would
      // come out as 0 there instead of null.
      return numeric(peek("_gold"));
    case PropertyId::INGOT:
      return numeric(peek("_ingot"));
    case PropertyId::VIP:
      return numeric(peek("_vip"));
    case PropertyId::TILI:
      return numeric(peek("_currTili"));
    case PropertyId::EXP:
      return numeric(peek("_curexp"));
    case PropertyId::EXP_MAX:
      return numeric(peek("_maxexp"));
    case PropertyId::FEICUI:
      return numeric(peek("_feicui"));
    case PropertyId::ENERGY:
      return numeric(peek("_energy"));
    case PropertyId::HONOR:
      return getHonor();
    case PropertyId::SAINT_STONE:
      return getSaintStone();
    case PropertyId::GUILD_POINT:
      return getGuildPoint();
    case PropertyId::CAMP_FORCE_TODAY:
      // Null when no callback is installed, the same answer as for an unknown code.
      return links_.getSelfPerDayForce ? links_.getSelfPerDayForce() : Value();
    case PropertyId::CAMP_FORCE_TOTAL:
      return links_.getSelfAllForce ? links_.getSelfAllForce() : Value();
    case PropertyId::SMELT_POINT:
      return getSmeltPoint();
    case PropertyId::AWARD:
      return getAward();
    case PropertyId::BOUNTY:
      return peek("_bounty");
    case PropertyId::REPUTATION:
      return getReputation();
    case PropertyId::ASURA:
      return getAsura();
    case PropertyId::VOW_POINT:
      return getVowPoint();
    case PropertyId::SOUL:
      return getSoul();
    case PropertyId::LUCKY_MONEY:
      return getLuckyMoney();
    case PropertyId::FIRST_PAY_STATE:
      return getFirstPayState();
    case PropertyId::ZHENQI:
      return getZhenqi();
    default:
      return Value();
  }
}

// The daily reset.

void GameUser::resetDataForTomorrow(const Value& day) {
  // This may refer straight into d_, so the comparison has to be finished before setToday changes
  // the field.
  const Value& stored = peek("_today");
  // With no day stored yet, the day is recorded and nothing is reset: the counters from the login
  // record still hold.
  if (stored.is_null()) {
    setToday(day);
    return;
  }
  auto a = json::toNumber(stored);
  auto b = json::toNumber(day);
  // Days that both read as numbers are compared as numbers, so 20 and "20" are the same day;
  // otherwise the values must be equal as they stand.
  if ((a && b) ? *a == *b : stored == day) return;
  // Storing the new day first makes a second call for the same day return above, so the counters
  // are reset once per day change.
  setToday(day);
  setTiliBuyCount(0);
  setSkillPointBuyCount(0);
  Value vipRows = gameData().getDataFromCSV("VipInfoList");
  // An unknown table comes back as an empty object; turning it into an empty list makes both size
  // tests below fail, and the exchange counts keep their old values.
  if (!vipRows.is_array()) vipRows = Value::array();
  // VIP level 3 gives the column "vip3".
  std::string column = "vip" + json::numberText(getVip());
  // Rows 15 and 16 (counting from 1) hold each VIP level's daily gold and jade exchanges.
  if (vipRows.size() >= 15) {
    // Index 14 is the fifteenth row. A level without a cell there leaves the old count, as a null
    // would otherwise pass for a missing value.
    const Value& cell = json::member(vipRows[14], column);
    if (!cell.is_null()) setGoldSurplusExchangeCount(cell);
  }
  if (vipRows.size() >= 16) {
    const Value& cell = json::member(vipRows[15], column);
    if (!cell.is_null()) setFeicuiSurplusExchangeCount(cell);
  }
  // The elite copies' reset counts belong to DBTableInstance and not to d_, so the day change
  // reaches them by user id.
  DBTableInstance::updateEliteResetTimes(getUserId(), Value(), 0);
}
