#include "src/network/http/HttpEndpoints.h"

#include <algorithm>
#include <array>

namespace HttpEndpoints {

namespace {

// Sorted, so that a lookup is a binary search.
constexpr auto kNames = [] {
  auto names = std::to_array<std::string_view>(
      {// screen openers, scene change and payment
       "arenaLog?", "arenaTeams?", "baodianWindow?", "diffcultyEctypeRecord?", "exit?",
       "feicuiEctypeBase?", "getDartList?", "godBeastEctype?", "goldEctypeBase?",
       "levelZhuanPanList?", "liemingBase?", "limitPetList?", "openAsura?", "openCutJade?",
       "openDestiny?", "payFinish?", "payWindows?", "taskList?", "topRewardData?",
       "vipRewardRecord?",
       // session
       "pingServer?", "newLogin?",
       // main city, chapters and world boss
       "allDuanRank?", "clearBossCD?", "defendList?", "liucunRewardRecord?", "openBossWindown?",
       "stageBoxReward?", "chapterBoxReward?",
       // line-ups and battle launch
       "addMoreEctypeRobot?", "setCampGroup?", "setDartTeam?", "setOrderTeam?", "setTeam?",
       "setVeinsResourcePointTeam?",
       // tutorial
       "guidePet?", "updateGuide?",
       // heroes and inventory
       "sellItem?", "useItem?", "useSpecialItem?",
       // recruitment
       "exchangeLimitPet?", "getLimitReward?", "openRecruit?", "recruitRequest?", "turnLimitPet?",
       // activities
       "allRank?", "buyPowerGift?", "chouRewardList?", "continueLoginReward?",
       "continuousPayRewardList?", "doCheckInDaily?", "fristPayReward?", "getCheckInDailyList?",
       "levelReward?", "levelRewardRecord?", "loginRecord?", "loginTaskList?", "powerGiftList?", "powerGiftReward?",
       "receiveContinuousPayDayReward?", "receiveContinuousPayReward?", "receiveTotalPayReward?",
       "receiveTotalPaySumReward?", "singlePayReward?", "singlePayRewardList?", "timeRewardRecord?",
       "totalActivateList?", "totalActivateReward?", "totalLoginReward?", "totalPayRewardList?",
       "turnTableWindow?", "vipDayReward?", "wishState?", "yaoGoldWindow?", "yaoSilverWindow?",
       // chance games
       "challengeYearBeast?", "chouPaiReward?", "makeWish?", "okeyCutJade?", "receiveChouReward?",
       "refreshTurnTable?", "timeReward?", "turnTableReward?", "wishReward?", "yaoGold?",
       "yaoGoldReward?", "yaoSilver?", "yaoSilverReward?", "yaoTurnTable?", "yearBeastInfo?",
       // the typed wrappers of ClientHttp
       "startChallenge?", "ectypeBattleBegin?", "fightValidation?", "asuraBattleResult?",
       "setGuildDefenceGroup?", "openServerActivityList?", "openServerActivityReward?",
       "loginTaskReward?", "replayBattle?", "heroResetBackInfo?", "heroOneKeyEquip?",
       "heroOneKeyStrength?", "heroStarUp?", "reHandling?",
       // the data stores' fetches: mail, friends and another player's details
       "mailList?", "friendList?", "lookPlayerInfo?",
       // the chat store's history
       "chatRecord?",
       // the login notice on the user centre
       "versionNotice?",
       // the desktop's payment report
       "desktopRecharge?"});
  std::sort(names.begin(), names.end());
  return names;
}();

bool wellFormed(std::string_view name) {
  if (name.size() < 2 || name.back() != '?') return false;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!letter(name.front())) return false;
  return std::all_of(name.begin(), name.end() - 1,
                     [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '_'; });
}

}  // namespace

bool isKnown(std::string_view name) {
  return wellFormed(name) && std::binary_search(kNames.begin(), kNames.end(), name);
}

std::span<const std::string_view> knownNames() {
  return kNames;
}

}  // namespace HttpEndpoints
