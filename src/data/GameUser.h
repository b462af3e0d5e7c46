// gameUser: the client's one in-memory copy of the player's state (identity, level, currencies,
// stamina, stage progress, daily counters, guild and arena data, claim and red-point states, the
// tutorial position). Filled by the login record, kept current by property updates and pushes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/JsonValue.h"
#include "src/data/ValueBounds.h"

// The open activities of the login record's activity list (`huodongId`; open state 1 = open).
namespace ActivityId {
inline constexpr int DIAMOND_SLOT = 1;
inline constexpr int GOLD_JADE_SLOT = 2;
inline constexpr int SEVEN_DAY = 3;
inline constexpr int SINGLE_RECHARGE = 4;
inline constexpr int LAMP_GENIE = 5;
inline constexpr int LUCKY_WHEEL = 6;
inline constexpr int NEW_YEAR_BEAST = 7;
inline constexpr int NEW_YEAR_LUCKY_DRAW = 8;
inline constexpr int NEW_YEAR_TOTAL_RECHARGE = 9;
inline constexpr int TOTAL_RECHARGE = 10;
inline constexpr int LIMIT_HERO = 11;
inline constexpr int RECHARGE_REBATE = 12;
inline constexpr int SPENDING_REBATE = 13;
inline constexpr int STONE_REBATE = 14;
inline constexpr int HERO_REBATE = 15;
inline constexpr int WEAPON_REBATE = 16;
inline constexpr int ARTIFACT_REBATE = 17;
inline constexpr int LOGIN_GIFT = 18;
}  // namespace ActivityId

// Positions (from 1) of the claim flags list; flag 1 = something to claim. Position p is entry
// p - 1 of the list that getActivibyStatus gives.
namespace ActivityClaimFlags {
inline constexpr int DAILY_CHECK_IN = 1;
inline constexpr int CONSECUTIVE_LOGIN = 2;
inline constexpr int ONLINE_REWARD = 3;
inline constexpr int LEVEL_REWARD = 4;
inline constexpr int TOTAL_RECHARGE = 5;
inline constexpr int CONSECUTIVE_RECHARGE = 6;
inline constexpr int RANK_REWARD = 7;
inline constexpr int VIP_SALARY = 8;
}  // namespace ActivityClaimFlags

// Accessor tables. Setter rules: plain stores the value unchanged (also nothing); missing->D
// stores D for nothing and anything else unchanged; num->D stores the numeric reading, D when it
// is no number; num stores the numeric reading or leaves the field unset. Every setter of a
// whole-number field with a range (level, VIP, balances, stamina and energy, points) first
// refuses a value outside it: printed once, the field left as it was.
// Getters of "number" fields give a double (0 when the stored value is no number); text getters a
// std::string; the others the stored value (null while unset), or their default on read.

// getter, setter, field, default: number getter, missing->D setter.
#define GAMEUSER_NUMBER_MISSING(X)                                                   \
  X(getExpNow, setExpNow, "_curexp", 0)                                              \
  X(getExpMax, setExpMax, "_maxexp", 0)                                              \
  X(getVip, setVip, "_vip", 0)                                                       \
  X(getIngotTotal, setIngotTotal, "_totalingot", 0)                                  \
  X(getTiliMax, setTiliMax, "_maxTili", 0)                                           \
  X(getTiliBuyCount, setTiliBuyCount, "_buyTiliCount", 0)                            \
  X(getEnergy, setEnergy, "_energy", 0)                                              \
  X(getSkillPointNow, setSkillPointNow, "_currSkillPoint", 0)                        \
  X(getMaxSkillPoint, setMaxSkillPoint, "_maxSkillPoint", 0)                         \
  X(getSkillPointBuyCount, setSkillPointBuyCount, "_buySkillPointCount", 0)          \
  X(getMaxSkillPointBuyCount, setMaxSkillPointBuyCount, "_maxBuySkillPointCount", 0) \
  X(getEliteInstancingId, setEliteInstancingId, "_eliteinstancingid", 0)             \
  X(getDiffcultyInstancingId, setDiffcultyInstancingId, "_diffcultyInstancingId", 0)

// getter, setter, field, default: stored-value getter, missing->D setter.
#define GAMEUSER_VALUE_MISSING(X)                                                                \
  X(getUserId, setUserId, "_userId", 0)                                                          \
  X(getSocketIP, setSocketIP, "_socketIP", 0)                                                    \
  X(getSocketPort, setSocketPort, "_socketPort", 0)                                              \
  X(getLoginServerTime, setLoginServerTime, "_loginServerTime", 0)                               \
  X(getTiliRestCD, setTiliRestCD, "_tiliCD", 0)                                                  \
  X(getEnergyCD, setEnergyCD, "_energyCD", 0)                                                    \
  X(getGoldSurplusExchangeCount, setGoldSurplusExchangeCount, "_goldSurplusExchangeCount", 0)    \
  X(getFeicuiSurplusExchangeCount, setFeicuiSurplusExchangeCount, "_feicuiSurplusExchangeCount", \
    0)                                                                                           \
  X(getRecruitExchangeSum, setRecruitExchangeSum, "_recruitExchangeSum", 0)                      \
  X(getRecruitExchangeEquipSum, setRecruitExchangeEquipSum, "_recruitExchangeEquipSum", 0)       \
  X(getEmailAmount, setEmailAmount, "_emailAmount", 0)                                           \
  X(getTaskGettingState, setTaskGettinState, "_taskGetState", 0)                                 \
  X(getLoginRewardState, setLoginRewardState, "_loginLevelRewardState", 0)                       \
  X(getCampID, setCampID, "_campID", 0)

// getter, setter, field, default: text getter, missing->D setter.
#define GAMEUSER_TEXT_MISSING(X)                \
  X(getNickname, setNickname, "_nick_name", "") \
  X(getUUID, setUUID, "_uuid", 0)               \
  X(getLastUUID, setLastUUID, "_lastUUID", "")  \
  X(getToken, setToken, "_token", "")           \
  X(getNewLoginToken, setNewLoginToken, "_newLoginToken", "")

// getter, setter, field, default on read (null: none): stored-value getter, plain setter.
#define GAMEUSER_VALUE_PLAIN(X)                                                             \
  X(getTemplateId, setTemplateId, "_templateId", 1)                                         \
  X(getToday, setToday, "_today", nullptr)                                                  \
  X(getNameCount, setNameCount, "_changeNameCount", nullptr)                                \
  X(getTemplateVIPCD, setTemplateVIPCD, "_templateVIPCD", nullptr)                          \
  X(getVipBattleSpeedLimit, setVipBattleSpeedLimit, "_vipBattleSpeedLimit", nullptr)        \
  X(getGuildPoint, setGuildPoint, "_guildPoint", nullptr)                                   \
  X(getVowPoint, setVowPoint, "_vowPoint", nullptr)                                         \
  X(getHonor, setHonor, "_honor", nullptr)                                                  \
  X(getLuckyMoney, setLuckyMoney, "_luckyMoney", nullptr)                                   \
  X(getZhenqi, setZhenqi, "_zhenqi", 0)                                                     \
  X(getSaintStone, setSaintStone, "_saintStone", nullptr)                                   \
  X(getSmeltPoint, setSmeltPoint, "_smeltPoint", nullptr)                                   \
  X(getAward, setAward, "_awardPoint", 0)                                                   \
  X(getReputation, setReputation, "_setReputation", nullptr)                                \
  X(getAsura, setAsura, "_setAsura", nullptr)                                               \
  X(getFightingBlockStatu, setFightingBlockStatu, "_isBlockWin", nullptr)                   \
  X(getRefreshState, setRefreshState, "_refresh_state", nullptr)                            \
  X(getFreeChouHero, setFreeChouHero, "_recruitStateHero", nullptr)                         \
  X(getFreeChouTools, setFreeChouTools, "_recruitStateTools", nullptr)                      \
  X(getActivityLoginRewardState, setActivityLoginRewardState, "_loginRewardState", nullptr) \
  X(getOSPackageTimes, setOSPackageTimes, "_openServerPackage", nullptr)                    \
  X(getBigPackageGetting, setBigPackageGetting, "_canBigPackageGet", nullptr)               \
  X(getGuildName, setGuildName, "_guildName", nullptr)

// getter, setter, field, default: number getter, num->D setter.
#define GAMEUSER_NUMBER_NUMDEF(X)                                   \
  X(getPreGold, setPreGold, "_preGold", 0)                          \
  X(getPreIngot, setPreIngot, "_preIngot", 0)                       \
  X(getPreFeicui, setPreFeicui, "_preFeicui", 0)                    \
  X(getPreTiliNow, setPreTiliNow, "_preCurrTili", 0)                \
  X(getTimeVipCd, setTimeVipCd, "_timeVipCd", 0)                    \
  X(getBounty, setBounty, "_bounty", 0)                             \
  X(getZhuanpanCount, setZhuanpanCount, "_shengjiZhuanpanCount", 0) \
  X(getGuildId, setGuildId, "_guildId", 0)                          \
  X(getGuildRole, setGuildRole, "_guildRole", 0)

// getter, setter, field, previous-value field, raises red point "build": the balances, whose
// setter keeps the value before the change and stores the numeric reading (0 for no number).
#define GAMEUSER_BALANCE(X)                              \
  X(getGold, setGold, "_gold", "_preGold", true)         \
  X(getIngot, setIngot, "_ingot", "_preIngot", false)    \
  X(getFeicui, setFeicui, "_feicui", "_preFeicui", true) \
  X(getTiliNow, setTiliNow, "_currTili", "_preCurrTili", false)

// getter, setter, field, default on read (null: none): stored-value getter, num setter.
#define GAMEUSER_VALUE_NUM(X)                                                          \
  X(getSoul, setSoul, "_soul", nullptr)                                                \
  X(getNowinstancingid, setNowinstancingid, "_batteleinstancingid", nullptr)           \
  X(bIsPassNormalChapter, setPassNormalChapterStatus, "_pass_normalchapter_status", 1) \
  X(bIsPassEliteChapter, setPassEliteChapterStatus, "_pass_elitechapter_status", 1)    \
  X(getRecruitTotal, setRecruitTotal, "_recruitTotal", 0)                              \
  X(getFirstPayState, setFirstPayState, "_firstPayState", nullptr)

// getter, setter, field: records whose setter ignores a missing value.
#define GAMEUSER_RECORD_KEEP(X)                                             \
  X(GetNormalCopiesData, setNormalCopiesData, "_normalcopiesData")          \
  X(GetEliteCopiesData, setEliteCopiesData, "_elitecopiesData")             \
  X(getDiffcultyCopiesData, setDiffcultyCopiesData, "_diffcultycopiesData") \
  X(getCopiesReward, setCopiesReward, "_copiesReward")                      \
  X(getEliteCopiesReward, setEliteCopiesReward, "_elitecopiesReward")       \
  X(getDiffcultyCopiesReward, setDiffcultyCopiesReward, "_diffcultycopiesReward")

// getter, setter, field: records where nothing or an empty value stores a fresh empty record.
#define GAMEUSER_RECORD_FRESH(X)                                      \
  X(getExpItemSurplusSum, setExpItemSurplusSum, "_expItemSurplusSum") \
  X(getGodItemSurplusSum, setGodItemSurplusSum, "_godItemSurplusSum")

class GameUser {
 public:
  using Value = engine::json::Value;

  // What the player record hands on to modules that are not its own: the tutorial manager's
  // stage trigger and resume choice, the camp store's figures, and the device clock. Unset
  // entries are skipped (reads give nothing); the modules that own them fill them in.
  struct Links {
    std::function<void(int kind, double id)> triggerGuide;
    std::function<void(const Value& guide)> handleSpecial;
    std::function<void(const Value& result)> setCampWarLatestResult;
    std::function<void(const Value& value)> setSelfPerDayForce;
    std::function<Value()> getSelfPerDayForce;
    std::function<void(const Value& value)> setSelfAllForce;
    std::function<Value()> getSelfAllForce;
    std::function<double()> deviceClock;  // seconds; unset: the system clock
  };

  static GameUser& getInstance();
  // Every field back to its default (the links are kept).
  static void reset();

  Links& links() { return links_; }

  // Fields written directly by the code that owns them (`_isInGame`, `_socketLoginTime`,
  // `_vipRewardStatu`, `_storyDisplayedID`, `_currentBattle`, `_worldBossOver` ...).
  Value& field(std::string_view name);
  const Value& peek(std::string_view name) const;

#define GAMEUSER_DECLARE_DOUBLE(getter, setter, ...) \
  double getter() const;                             \
  void setter(const Value& value = Value());
#define GAMEUSER_DECLARE_VALUE(getter, setter, ...) \
  Value getter() const;                             \
  void setter(const Value& value = Value());
#define GAMEUSER_DECLARE_TEXT(getter, setter, ...) \
  std::string getter() const;                      \
  void setter(const Value& value = Value());
  GAMEUSER_NUMBER_MISSING(GAMEUSER_DECLARE_DOUBLE)
  GAMEUSER_NUMBER_NUMDEF(GAMEUSER_DECLARE_DOUBLE)
  GAMEUSER_BALANCE(GAMEUSER_DECLARE_DOUBLE)
  GAMEUSER_VALUE_MISSING(GAMEUSER_DECLARE_VALUE)
  GAMEUSER_VALUE_PLAIN(GAMEUSER_DECLARE_VALUE)
  GAMEUSER_VALUE_NUM(GAMEUSER_DECLARE_VALUE)
  GAMEUSER_RECORD_KEEP(GAMEUSER_DECLARE_VALUE)
  GAMEUSER_RECORD_FRESH(GAMEUSER_DECLARE_VALUE)
  GAMEUSER_TEXT_MISSING(GAMEUSER_DECLARE_TEXT)
#undef GAMEUSER_DECLARE_DOUBLE
#undef GAMEUSER_DECLARE_VALUE
#undef GAMEUSER_DECLARE_TEXT

  // Identity and login.
  Value getPassportID() const;
  // The stored id, or 1 while it reads as 0; a value reading as 0 (or no number) is ignored.
  Value getServerId() const;
  void setServerId(const Value& value = Value());
  std::string getServerName() const;
  void setServerName(const Value& value = Value());  // only a non-empty text is stored
  double getSocketLoginTime() const;
  bool isPlayerInGame() const;
  std::string getVersion() const;
  void setVersion(const Value& value = Value());  // nothing is ignored

  // Level.
  double getLevel() const;  // 1 when the stored level is no number
  void setLevel(const Value& value = Value());
  bool hasVipReward() const;

  // Device-clock stamps of the stamina and energy countdowns.
  Value getTiliSystemTime() const;
  void setTiliSysytemTime();
  Value getEnergySystemTime() const;
  void setEnergySystemTime();
  Value getSkillPointDot() const;
  Value getLoginOstime() const;
  void setSkillPointTimeTable(const Value& countdown, const Value& loginClock);
  // max(0, allowed purchases - purchases made); also kept in `_lastbuySkillPointCount`.
  double getLastskillPointBuyCount();
  // 1 while a free hero or equipment draw is available, else 0.
  int getRecruiteState() const;

  // Stages.
  double getInstancingId() const;
  // Stores the cleared-stage progress; unless `init`, a changed id starts its tutorial group.
  void setInstancingId(const Value& value = Value(), bool init = false);

  // Daily counters.
  Value getOnlineTime() const;
  void setOnlineTime(const Value& value = Value());  // nothing or negative stores 0

  // Arena block.
  Value getBaseContent() const;
  Value getDuanId() const;
  void setDuanId(const Value& value = Value());
  Value getDuanRank() const;
  void setDuanRank(const Value& value = Value());
  Value getShengwang() const;
  void setShengwang(const Value& value = Value());

  // Time-limited battles: a missing or 0 type empties the map.
  Value getLimitBattle(const Value& type = Value()) const;
  void setLimitBattle(const Value& type, const Value& state);

  // Red points and activities.
  Value getSevenDayRedPoint() const;
  void setSevenDayRedPoint(const Value& state = Value());
  Value getPackageRedPoint() const;
  void setPackageRedPoint(const Value& count = Value());
  Value getArtifactRedPoint() const;
  void setArtifactRedPoint(const Value& count = Value());
  Value getActivibyStatus() const;
  void setActivityStatus(const Value& flags = Value());
  void setActivityStatusById(const Value& position, const Value& flag);
  Value getActivityOpenStatus() const;
  Value getActivityOpenStatusById(const Value& id) const;  // 0 when absent
  void setActivityOpenStatus(const Value& list = Value());
  void setActivityOpenStatusById(const Value& id, const Value& state);
  Value getZhongjiangInfo() const;
  void setZhongjiangInfo(const Value& notice);

  // Tutorial position.
  Value getGuideID() const;
  // "" is stored as {group 0, index 1}.
  void setGuideID(const Value& guide = Value());
  void handleGuideData(const Value& guide = Value());

  // The login record, property codes and the daily reset.
  void initWithData(const Value& loginRecord);
  // Applies one property code's new value; false (and nothing changed) for a code that is no
  // number and for a value the player cannot have (a level, a balance, a count out of range).
  bool updateDataById(const Value& code, const Value& value);
  // The range of the whole-number value a property code sets; null for codes without one.
  static const ValueRange* propertyRange(int code);
  Value getDataById(const Value& code) const;
  void resetDataForTomorrow(const Value& day);

  // The device clock in seconds (the `deviceClock` link when set).
  double deviceNow() const;

  GameUser(const GameUser&) = delete;
  GameUser& operator=(const GameUser&) = delete;

 private:
  GameUser();
  void setDefaults();
  void redPoint(std::string_view name);
  void redPoint(std::string_view name, bool visible);
  // False (nothing changed) for a value out of the balance's range.
  bool swapBalance(const char* current, const char* previous, const Value& value);

  Value d_;
  Links links_;
};

// The process-wide player record, as the game calls it.
inline GameUser& gameUser() {
  return GameUser::getInstance();
}
