#include "src/layer/stageChapterLayer/StageBoxPopLayer.h"

#include "engine/platform/Json.h"
#include "src/data/AwardIdList.h"
#include "src/language/LanguageZh.h"

namespace json = engine::json;

namespace {

RewardList rewardsOf(const json::Value& cell) {
  RewardList list;
  for (const auto& r : AwardIdList::rewards(cell)) {
    list.push_back(
        {.rewardtype = static_cast<int>(r.type), .id = r.id, .num = static_cast<double>(r.count)});
  }
  return list;
}

}  // namespace

std::shared_ptr<StageBoxPopLayer> StageBoxPopLayer::create(const StagePopParams& params) {
  auto pop = std::shared_ptr<StageBoxPopLayer>(new StageBoxPopLayer());
  pop->init({.isRemoveLayout = true});
  pop->setName(kName);
  pop->_params = params;
  const auto& row = params.data;
  auto& panel = stagePop::addPanel(*pop, json::getString(row, "name"));
  const float h = stagePop::kPanelSize.height;
  stagePop::addRewardRow(panel, LANGUAGE_STAGE_FIRST_REWARD,
                         rewardsOf(json::member(row, "firstiawardid")), h - 120, "firstReward");
  stagePop::addRewardRow(panel, LANGUAGE_STAGE_REWARD, rewardsOf(json::member(row, "iawardid")),
                         h - 230, "stageReward");
  pop->show();
  return pop;
}
