/*
 * Shows one chapter's star box from a copied ChapterBoxData and claims it on request. state()
 * decides between a claim button and a line of text when the pop-up is built, and is asked again
 * by claim() before anything is sent. An accepted reply writes the claim mark into the user's
 * records through markTaken and then announces it, so that listeners read the records already
 * updated.
 */
#include "src/layer/stageChapterLayer/ReceiveBoxReward.h"

#include <string>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/data/RewardString.h"
#include "src/init/GameConstants.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/stageChapterLayer/ChapterClaims.h"
#include "src/layer/stageChapterLayer/StagePopParams.h"
#include "src/macro/Macro.h"
#include "src/manager/ReplySync.h"
#include "src/vx/EventBus.h"
#include "src/vx/PlainEventName.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// Keeps the claim mark of a chapter's box in the kind's chapter box records.
void markTaken(std::string_view kind, int chapter, const Value& mark) {
  auto& user = gameUser();
  const bool elite = kind == ChapterType::ELite;
  Value records = elite ? user.getEliteCopiesReward() : user.getCopiesReward();
  // Records that are no object, such as none yet or a list, are replaced by an empty object before
  // the chapter's entry is written. The entry gets the same treatment, so the mark can be stored
  // in either case.
  if (!records.is_object()) records = Value::object();
  Value& record = records[std::to_string(chapter)];
  if (!record.is_object()) record = Value::object();
  record[std::string(chapterClaims::claimMarkField(kind))] = mark;
  elite ? user.setEliteCopiesReward(records) : user.setCopiesReward(records);
}

}  // namespace

int ReceiveBoxReward::state() const {
  // The claim mark is tested before the stars: a box once taken stays claimed whatever the star
  // count says. Null and an empty text both mean that no mark is kept.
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
  // Each prize cell gets its own row, named after its column, 90 lower than the one before: 160,
  // 250 and 340 below the top. A count of 0 still shows the first cell.
  for (int i = 1; i <= std::max(data.prizecount, 1); ++i) {
    const std::string column = "prizeitemsid" + std::to_string(i);
    stagePop::addRewardRow(
        panel, "", RewardString::decodeF3(json::member(data.chapter_reward, column)), y, column);
    y -= 90;
  }
  if (pop->state() == ChapterBoxState::Claimable) {
    stagePop::addButton(
        *pop, panel, LANGUAGE_KEY_GET,
        [](VXPopLayer& self) { static_cast<ReceiveBoxReward&>(self).claim(); }, kClaimName);
  } else {
    stagePop::addLine(panel, LANGUAGE_STAGE_BOX_STATE[pop->state() + 1], 50, "boxState");
  }
  pop->show();
  return pop;
}

void ReceiveBoxReward::claim() {
  // _sending drops further taps until the settled step resets it, so one pop-up has at most one
  // claim under way.
  if (_sending || state() != ChapterBoxState::Claimable) return;
  _sending = true;
  const int chapter = _data.chapterid;
  const std::string kind = _data.instancint_type;
  auto self = std::static_pointer_cast<ReceiveBoxReward>(shared_from_this());
  activity::sendClaim(
      {.endpoint = std::string(chapterClaims::kChapterBoxEndpoint),
       .params = Value{{"chapterid", chapter}, {"kind", chapterClaims::kindParam(kind)}},
       .page = self,
       .rewards = activity::rewardListValue(
           chapterClaims::chapterBoxPrizes(_data.chapter_reward, _data.prizecount)),
       .rowState = [this](const HttpResponse&) { hide(); },
       // The box stays taken also when the pop-up has closed meanwhile.
       .stateStep =
           [chapter, kind](const HttpResponse& reply) {
             // The step works on the captured chapter and kind and not on the pop-up's members, so
             // it does not need the pop-up.
             markTaken(kind, chapter, chapterClaims::claimMarkOf(reply));
             vx::dispatchEvent(PlainEventName::EVENT_LEVEUP);
           },
       // A reply for another chapter's box takes none.
       .accepts =
           [chapter](const HttpResponse& reply) {
             return vx::replyNames(reply, "chapterid", chapter, ReceiveBoxReward::kName);
           },
       .settled = [this] { _sending = false; }});
}
