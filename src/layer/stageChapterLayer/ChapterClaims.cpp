#include "src/layer/stageChapterLayer/ChapterClaims.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/platform/Json.h"
#include "src/data/AwardIdList.h"
#include "src/data/RewardString.h"
#include "src/data/ValueBounds.h"
#include "src/init/GameConstants.h"

namespace json = engine::json;

namespace chapterClaims {

std::string_view kindParam(std::string_view chapterType) {
  return chapterType == ChapterType::ELite ? "elite" : "normal";
}

std::optional<std::string_view> chapterTypeOf(std::string_view param) {
  if (param == "normal") return ChapterType::Normal;
  if (param == "elite") return ChapterType::ELite;
  return std::nullopt;
}

std::string_view claimMarkField(std::string_view chapterType) {
  return chapterType == ChapterType::ELite ? "elite_times" : "normal_times";
}

engine::json::Value claimMarkOf(const engine::json::Value& reply) {
  const auto& mark = json::member(reply, kClaimMarkKey);
  if (mark.is_string() && !mark.get_ref<const std::string&>().empty() &&
      mark.get_ref<const std::string&>().size() <= kMarkLength) {
    return mark;
  }
  if (mark.is_number() && ValueBounds::kBalance.read(mark)) return mark;
  if (!mark.is_null() && mark != engine::json::Value("")) {
    std::printf("chapter box: a claim mark of %.40s is none; kept as 1\n", mark.dump().c_str());
  }
  return 1;
}

RewardList boxStageRewards(const json::Value& stageRow) {
  return AwardIdList::rewardList(json::member(stageRow, "firstiawardid"));
}

RewardList stageBonus() {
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
