/*
 * Turns the texts and table rows behind the chapter map's claims into kinds, claim marks and
 * reward lists, without sending or storing anything. The pop-ups show and request what these
 * functions return, so a change to a rule here changes the shown reward and the claimed one
 * together.
 */
#include "src/layer/stageChapterLayer/ChapterClaims.h"

#include <algorithm>
#include <string>

#include "engine/platform/Json.h"
#include "src/data/AwardIdList.h"
#include "src/data/RewardString.h"
#include "src/init/GameConstants.h"

namespace json = engine::json;

namespace chapterClaims {

std::string_view kindParam(std::string_view chapterType) {
  return chapterType == ChapterType::ELite ? "elite" : "normal";
}

std::optional<std::string_view> chapterTypeOf(std::string_view param) {
  // The match is exact: "Elite" or an empty text gives nothing, whereas kindParam turns an unknown
  // kind into "normal".
  if (param == "normal") return ChapterType::Normal;
  if (param == "elite") return ChapterType::ELite;
  return std::nullopt;
}

engine::json::Value claimMarkOf(const engine::json::Value& reply) {
  return stage_ids::claimMark(json::member(reply, kClaimMarkKey));
}

RewardList boxStageRewards(const json::Value& stageRow) {
  return AwardIdList::rewardList(json::member(stageRow, "firstiawardid"));
}

RewardList stageBonus() {
  // 8 rewards of 125 add up to 1,000.
  constexpr int kRewards = 8;
  constexpr double kEach = 125;
  return RewardList(kRewards, RewardEntry{.rewardtype = RewardEntry::kIngot, .num = kEach});
}

bool paysStageBonus(bool normalKind, long long stage, bool firstWin) {
  return normalKind && firstWin && stage == kBonusStage;
}

RewardList chapterBoxPrizes(const json::Value& chapterRow, int prizecount) {
  RewardList list;
  for (int i = 1; i <= std::max(prizecount, 1); ++i) {
    for (auto& r :
         RewardString::decodeF3(json::member(chapterRow, "prizeitemsid" + std::to_string(i)))) {
      list.push_back(r);
    }
  }
  return list;
}

}  // namespace chapterClaims
