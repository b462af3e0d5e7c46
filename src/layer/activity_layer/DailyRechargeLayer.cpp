/*
 * Shows today's recharge goal with its rewards and lets the player recharge or claim. initData
 * turns a reply into the state record, today's table row and its rewards; drawToday and
 * refreshButton draw from these three, so initData has to run before them, on creation as after a
 * refetch by request. A claim changes only the record's state and redraws the control. The
 * milestone pop-up shares the record and reports its claims back through the record's callback.
 */
#include "src/layer/activity_layer/DailyRechargeLayer.h"

#include <cstdio>
#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/RechargeRewards.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/activity_layer/DailyRechargePop.h"
#include "src/layer/activity_layer/PackTabWidgets.h"
#include "src/macro/Macro.h"
#include "src/macro/Openers.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/ClientHttp.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;

namespace {
// Left edge of the content: the rules column with a gap of 6. The width left for the rest is the
// page width less this.
constexpr float kRight = packWidgets::kRulesColumnWidth + 6;
constexpr float kBoxHeight = 130;
}  // namespace

// initUI goes before refreshButton, which writes into the labels initUI makes.
std::shared_ptr<DailyRechargeLayer> DailyRechargeLayer::create(const ActivityTabParams& params) {
  std::shared_ptr<DailyRechargeLayer> page(new DailyRechargeLayer());
  page->initTabPage(params);
  page->initData(params.httpData);
  page->initUI();
  page->refreshButton();
  // The callback holds a raw pointer, so the listener must be gone before the page is; cleanup
  // removes it by the same event and owner.
  vx::addEventListener({.name = CUSTOM_EVENT::REFRESH_RECHARGE_MSG,
                        .callback = [raw = page.get()](engine::EventCustom&) { raw->request(); },
                        .owner = page.get()});
  return page;
}

void DailyRechargeLayer::initData(const json::Value& reply) {
  // A new record is made for each reply, so a milestone pop-up that is still open keeps the
  // earlier one.
  _state = std::make_shared<dailyRecharge::State>(dailyRecharge::State::parse(reply));
  _todayRow = RechargeRewards::dailyRechargeRow(_state->configId);
  if (_todayRow.empty()) {
    std::printf("continuous recharge: today's row %lld is not in the table; no goal shown\n",
                static_cast<long long>(_state->configId));
  }
  _today = RechargeRewards::dailyRechargeRewards(_todayRow);
}

void DailyRechargeLayer::initUI() {
  const engine::Size size = getContentSize();
  const float width = size.width - kRight;
  packWidgets::addRulesColumn(*this, kFigure, LANGUAGE_ACTIVITY_PRIVILEGEAWARD[4]);

  const float topY = size.height - 20;
  auto days = vx::createLabel({.text = "", .fontSize = 20, .anchor = {0, 0.5f}});
  days->setPosition(kRight + 10, topY);
  _days = days.get();
  addChild(days, 1, "dailyRechargeDays");
  auto recharged = vx::createLabel({.text = "", .fontSize = 20, .anchor = {1, 0.5f}});
  recharged->setPosition(size.width - 10, topY);
  _recharged = recharged.get();
  addChild(recharged, 1, "dailyRechargeToday");

  auto title = vx::createSprite(kGoalTitle, {0.5f, 0.5f});
  title->setPosition(kRight + width / 2, size.height - 86);
  addChild(title, 1, "goalTitle");
  auto goal = vx::createBMFontLabel({.fnt = std::string(kGoalFont), .text = ""});
  goal->setPosition(title->getContentSize().width / 2, title->getContentSize().height / 2);
  _goal = goal.get();
  title->addChild(goal, 1, "goalNumber");

  auto box = vx::getScaleNode(kRewardBox, {width - 20, kBoxHeight});
  box->setPosition(kRight + 10, size.height - 136 - kBoxHeight);
  _rewardBox = box.get();
  addChild(box, 1, "rewardBox");

  _milestones = vx::createButton({.normalFile = kMilestoneButton,
                                  .needSwallow = false,
                                  .endCallback = [this](engine::Touch&) { rewardList(); }});
  _milestones->setPosition(kRight + 70, 56);
  _milestones->setName("milestoneButton");
  addChild(_milestones, 2);
  drawToday();
}

// Today's goal and its four rewards, from today's row.
void DailyRechargeLayer::drawToday() {
  _goal->setString(_todayRow.empty() ? "" : json::toText(json::member(_todayRow, "needcanshu")));
  // drawToday runs again after a refetch; without clearing the box the new icons would lie over
  // the old ones.
  _rewardBox->removeAllChildren();
  const engine::Size box = _rewardBox->getContentSize();
  packWidgets::addRewardIcons(*_rewardBox, packWidgets::slotsOf(_today),
                              {.centre = {box.width / 2, box.height / 2}, .spacing = 120, .sparkle = true});
}

void DailyRechargeLayer::refreshButton() {
  // The old control goes first because the new one takes the same name, and control() looks it up
  // by that name.
  removeChildByName(kControlName);
  const engine::Vec2 at{kRight + (getContentSize().width - kRight) / 2, 56};
  std::shared_ptr<engine::Node> control;
  // A state that is neither of these two gets the claimed stamp, so a value the page does not know
  // offers no button.
  if (_state->state == dailyRecharge::kNotReached || _state->state == dailyRecharge::kClaimable) {
    const bool claim = _state->state == dailyRecharge::kClaimable;
    control = vx::createButton({.normalFile = claim ? kFetchUp : kRechargeUp,
                                .selectedFile = claim ? kFetchDown : kRechargeDown,
                                .endCallback = [this, claim](engine::Touch&) {
                                  // claim is the state the button was drawn for, so a tap does
                                  // what its picture says even if the record has changed since.
                                  if (claim) {
                                    getTadayReward();
                                  } else {
                                    vx::createRechargeVipLayer(this);
                                  }
                                }});
  } else {
    control = activityWidgets::claimedStamp();
  }
  control->setPosition(at);
  addChild(control, 2, kControlName);
  _days->setString(LANGUAGE_DAILYRECHARGE_DAYS(json::toText(_state->continuousPayDay)));
  _recharged->setString(std::string(LANGUAGE_RECHARGED_INGOTS) + ": " + json::toText(_state->dayTotalPay));
}

void DailyRechargeLayer::getTadayReward() {
  if (_claiming) return;
  // Blocks a second tap while the claim is under way. settled lifts it after success, refusal and
  // transport failure alike.
  _claiming = true;
  activity::sendClaim({.endpoint = "receiveContinuousPayReward?",
                       .page = shared_from_this(),
                       .options = {.properties = activity::ClaimProperties::DBUpdateProperty},
                       .rewards = activity::rewardListValue(_today),
                       .rowState = [this](const HttpResponse&) {
                         // Runs only while the page lives, as applyClaimReply tests, hence the
                         // plain this. It marks the record held now, which may come from a refetch
                         // made after the tap.
                         _state->state = dailyRecharge::kClaimed;
                         refreshButton();
                       },
                       .settled = [this] { _claiming = false; }});
}

void DailyRechargeLayer::rewardList() {
  LayerManager::addShieldLayout();
  // The record holds the callback and the page holds the record, so a strong pointer here would
  // make a ring that keeps the page alive.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  // Marks the milestone in the record the page holds at the time of the claim's reply.
  _state->callback = [weak](std::int64_t id) {
    if (auto page = std::static_pointer_cast<DailyRechargeLayer>(weak.lock())) {
      page->_state->markClaimed(id);
    }
  };
  LayerManager::addLayout(DailyRechargePop::create(_state), {.noHide = true});
  LayerManager::removeShieldLayout();
}

void DailyRechargeLayer::request() {
  std::weak_ptr<engine::Node> weak = shared_from_this();
  ClientHttp::httpCommon("continuousPayRewardList?", shared_from_this(), json::Value::object(),
                         [weak](const HttpResponse& reply) {
                           auto page = std::static_pointer_cast<DailyRechargeLayer>(weak.lock());
                           // The page may be gone or taken out of its parent by the time the reply
                           // comes; then the reply is dropped.
                           if (!page || !page->getParent()) return;
                           page->initData(reply);
                           page->drawToday();
                           page->refreshButton();
                         });
}

void DailyRechargeLayer::cleanup() {
  vx::removeEventListener(CUSTOM_EVENT::REFRESH_RECHARGE_MSG, this);
  auto& cache = engine::TextureCache::getInstance();
  // The recharge and fetch button images lie in another activity's folder and are left in the
  // cache.
  for (const char* path : {kFigure, kGoalTitle, kRewardBox, kMilestoneButton}) {
    cache.removeTextureForKey(path);
  }
  ActivityTabPage::cleanup();
}
