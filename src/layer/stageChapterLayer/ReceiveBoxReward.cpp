#include "src/layer/stageChapterLayer/ReceiveBoxReward.h"

#include "engine/platform/Json.h"
#include "src/data/RewardString.h"
#include "src/language/LanguageZh.h"
#include "src/layer/stageChapterLayer/StagePopParams.h"

namespace json = engine::json;

int ReceiveBoxReward::state() const {
  if (!_data.get_time.is_null() && _data.get_time != json::Value("")) {
    return ChapterBoxState::Claimed;
  }
  return _data.getstar >= _data.totalstar ? ChapterBoxState::Claimable : ChapterBoxState::NotEarned;
}

std::shared_ptr<ReceiveBoxReward> ReceiveBoxReward::create(const ChapterBoxData& data) {
  auto pop = std::shared_ptr<ReceiveBoxReward>(new ReceiveBoxReward());
  pop->init({});
  pop->setName(kName);
  pop->_data = data;
  auto& panel = stagePop::addPanel(*pop, json::getString(data.chapter_reward, "name"));
  const float h = stagePop::kPanelSize.height;
  stagePop::addLine(panel,
                    std::string(LANGUAGE_STAGE_BOX_STARS) + std::to_string(data.getstar) + "/" +
                        std::to_string(data.totalstar),
                    h - 90, "boxStars");
  float y = h - 160;
  for (int i = 1; i <= std::max(data.prizecount, 1); ++i) {
    const std::string column = "prizeitemsid" + std::to_string(i);
    stagePop::addRewardRow(
        panel, "", RewardString::decodeF3(json::member(data.chapter_reward, column)), y, column);
    y -= 90;
  }
  stagePop::addLine(panel, LANGUAGE_STAGE_BOX_STATE[pop->state() + 1], 50, "boxState");
  pop->show();
  return pop;
}
