/*
 * Shows a treasure-box stage's two reward rows and lets the player settle it when its turn has
 * come. The box's id is compared with the cleared id of its kind: one past it can be settled, at
 * or below it is taken, and anything further on is a plain preview. A settled box is written
 * through CopiesData like a stage without stars, and the event that follows makes the map read the
 * new cleared id.
 */
#include "src/layer/stageChapterLayer/StageBoxPopLayer.h"

#include <string>

#include "engine/platform/Json.h"
#include "src/data/AwardIdList.h"
#include "src/data/GameUser.h"
#include "src/db/CopiesData.h"
#include "src/init/GameConstants.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/stageChapterLayer/ChapterClaims.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/macro/Macro.h"
#include "src/manager/ReplySync.h"
#include "src/vx/EventBus.h"
#include "src/vx/PlainEventName.h"

namespace json = engine::json;
using Value = engine::json::Value;

std::shared_ptr<StageBoxPopLayer> StageBoxPopLayer::create(const StagePopParams& params) {
  auto pop = std::shared_ptr<StageBoxPopLayer>(new StageBoxPopLayer());
  pop->init({.isRemoveLayout = true});
  pop->setName(kName);
  pop->_params = params;
  const auto& row = params.data;
  auto& panel = stagePop::addPanel(*pop, json::getString(row, "name"));
  const float h = stagePop::kPanelSize.height;
  stagePop::addRewardRow(panel, LANGUAGE_STAGE_FIRST_REWARD, chapterClaims::boxStageRewards(row),
                         h - 120, "firstReward");
  stagePop::addRewardRow(panel, LANGUAGE_STAGE_REWARD,
                         AwardIdList::rewardList(json::member(row, "iawardid")), h - 230,
                         "stageReward");
  // With cleared id 7, box 8 gets the button if its row holds rewards, box 7 gets the taken line
  // and box 9 gets neither.
  if (pop->settleable()) {
    stagePop::addButton(
        *pop, panel, LANGUAGE_STAGE_BOX_OPEN,
        [](VXPopLayer& self) { static_cast<StageBoxPopLayer&>(self).settle(); }, kSettleName);
  } else if (pop->settled()) {
    stagePop::addLine(panel, LANGUAGE_STAGE_BOX_STATE[ChapterBoxState::Claimed + 1], 50,
                      kTakenName);
  }
  pop->show();
  return pop;
}

bool StageBoxPopLayer::settled() const {
  // Stages are cleared in the order of their ids, so one number per kind tells the state of every
  // box. A row without an id reads as 0 and counts as settled.
  return json::getNumber(_params.data, "instancingid", 0) <= clearedId();
}

double StageBoxPopLayer::clearedId() const {
  const auto& user = gameUser();
  return _params.stageType == ChapterType::ELite ? user.getEliteInstancingId()
                                                 : user.getInstancingId();
}

bool StageBoxPopLayer::settleable() const {
  return AwardIdList::holdsRewards(_params.data) &&
         json::getNumber(_params.data, "instancingid", 0) == clearedId() + 1;
}

void StageBoxPopLayer::settle() {
  // settleable() is asked again at the tap because the cleared id may have moved since the button
  // was built.
  if (_sending || !settleable()) return;
  _sending = true;
  // Stage and kind are copied out so that the state step can run without reading the pop-up.
  const Value stage = json::member(_params.data, "instancingid");
  const std::string kind = _params.stageType;
  auto self = std::static_pointer_cast<StageBoxPopLayer>(shared_from_this());
  activity::sendClaim(
      {.endpoint = std::string(chapterClaims::kStageBoxEndpoint),
       .params = Value{{"instancingid", stage}, {"kind", chapterClaims::kindParam(kind)}},
       .page = self,
       .rewards = activity::rewardListValue(chapterClaims::boxStageRewards(_params.data)),
       .rowState = [this](const HttpResponse&) { hide(); },
       // The box is cleared as a won stage is, also when the pop-up has closed meanwhile.
       .stateStep =
           [stage, kind](const HttpResponse&) {
             // The entry goes in with 0 stars: a box moves the cleared id forward but adds nothing
             // to the chapter's star count. It must be stored before the event, since the map
             // reads the cleared id while handling it.
             CopiesData::refreshDataBase(
                 Value{{"type", kind}, {"instancingid", stage}, {"star", 0}, {"surplusCount", 0}});
             vx::dispatchEvent(PlainEventName::EVENT_LEVEUP);
           },
       // A reply for another box point settles none.
       .accepts =
           [asked = json::toInteger<long long>(stage).value_or(0)](const HttpResponse& reply) {
             return vx::replyNames(reply, "instancingid", asked, StageBoxPopLayer::kName);
           },
       .settled = [this] { _sending = false; }});
}
