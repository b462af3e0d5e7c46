/*
 * Builds the first-recharge page once and afterwards changes just which of its three controls is
 * visible. The gift is read at build time, drawn in up to five places and handed whole to the
 * claim. A payment event and a claim's row update both end in refreshUI, which reads the state
 * from the player's data and not from the event or the reply. cleanup stops those refreshes before
 * it releases the page's textures.
 */
#include "src/layer/activity_layer/FirstRechargeLayer.h"

#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/Animate.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "src/data/GameUser.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/NodeHelper.h"
#include "src/init/CustomEvent.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/activity_layer/RechargeLadderRecords.h"
#include "src/macro/Macro.h"
#include "src/macro/Openers.h"
#include "src/vx/EventBus.h"

namespace {

constexpr const char* kPicture = "res/activities/firstrecharge/firstrecharge_picture.png";
constexpr const char* kTitle = "res/activities/firstrecharge/firstrecharge_title.png";
constexpr const char* kFrame = "res/activities/firstrecharge/icon_frame.png";
constexpr int kSlots = 5;
constexpr float kSlotSpacing = 100;

}  // namespace

std::shared_ptr<FirstRechargeLayer> FirstRechargeLayer::create(const ActivityTabParams& params) {
  // The constructor is private, which rules out make_shared. build runs after the shared_ptr has
  // taken ownership, since shared_from_this works only from then on.
  std::shared_ptr<FirstRechargeLayer> page(new FirstRechargeLayer());
  page->build(params);
  return page;
}

void FirstRechargeLayer::build(const ActivityTabParams& params) {
  initTabPage(params);
  _gift = rechargeLadder::firstRechargeGift();
  const engine::Size size = getContentSize();

  // The left side: the picture and the rules.
  const float left = 150;
  auto picture = vx::createSprite(kPicture, {0.5f, 0.5f});
  picture->setPosition(left, size.height - 140);
  addChild(picture, 0, "picture");
  auto heading = vx::createLabel({.text = LANGUAGE_ACTIVITY_PRIVILEGEAWARD[1], .fontSize = 22, .color = {255, 220, 120}});
  heading->setPosition(left, 118);
  addChild(heading, 1, "rulesCaption");
  auto rules = vx::createLabel({.text = std::string(LANGUAGE_ACTIVITIES_FIRSTRECHARGERULES), .fontSize = 18,
                                .anchor = {0.5f, 1}});
  rules->setWidth(260);
  rules->setPosition(left, 98);
  addChild(rules, 1, "rules");

  // The right side: the title over five places for the gift, the control below.
  const float centre = (size.width + 300) / 2;
  auto title = vx::createSprite(kTitle, {0.5f, 0.5f});
  title->setPosition(centre, size.height - 60);
  addChild(title, 0, "title");
  const float iconsY = size.height / 2 + 20;
  // Centres five places around the right side: the first lies 100 * 4 / 2 = 200 left of centre and
  // the fifth 200 right of it. The offset is fixed, so a gift of three entries fills the three
  // leftmost places.
  const float firstX = centre - kSlotSpacing * (kSlots - 1) / 2;
  // Entries past the fifth are not drawn, but they stay in _gift and so still reach the claim's
  // rewards.
  for (std::size_t i = 0; i < _gift.size() && i < kSlots; ++i) {
    const RewardEntry& r = _gift[i];
    const engine::Vec2 at{firstX + kSlotSpacing * static_cast<float>(i), iconsY};
    auto frame = vx::createSprite(kFrame, {0.5f, 0.5f});
    frame->setPosition(at);
    addChild(frame, 1);
    auto icon = ItemNode::createWithParams({._type_ = r.rewardtype, .itemId = r.id, .count = r.num, .touchShowTip = true});
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(at);
    addChild(icon, 2, kIconName + std::to_string(i + 1));
    auto sparkle = vx::createSprite(std::string(kSparkle) + "1.png", {0.5f, 0.5f});
    // The sparkle starts on frame 1 and stays a still picture when no animation is returned. The
    // range of 1 to 8 must match the loop in cleanup that drops these textures.
    if (auto frames = getAnimation(kSparkle, 1, 8, 0.1)) sparkle->runAction(engine::RepeatForever::create(frames));
    sparkle->setPosition(at.x + 32, at.y + 32);
    addChild(sparkle, 3, "sparkle");
  }

  // The recharge button, the claim button and the stamp share this one spot, so exactly one of
  // them may be visible at a time.
  const engine::Vec2 controlAt{centre, 70};
  auto recharge = vx::createCommonButton({.text = LANGUAGE_ACTIVITY_SINGLERECHARGE[2],
                                          .endCallback = [this](engine::Touch&) { vx::createRechargeVipLayer(this); },
                                          .btnColor = std::string("blue"),
                                          .btnSize = engine::Size{150, 54}});
  recharge->setPosition(controlAt);
  addChild(recharge, 4, kRechargeName);
  // A plain pointer is enough here, because the page holds the control as its child; removing that
  // child elsewhere would leave the pointer dangling.
  _recharge = recharge.get();
  auto claimButton = activityWidgets::claimButton(true, [this] { claim(); });
  claimButton->setPosition(controlAt);
  addChild(claimButton, 4, kClaimName);
  _claim = claimButton.get();
  auto stamp = activityWidgets::claimedStamp();
  stamp->setPosition(controlAt);
  addChild(stamp, 4, kStampName);
  _stamp = stamp.get();

  // The listener is registered under this page, and cleanup has to remove it with the same event
  // and the same owner. The direct refreshUI call that follows picks the first control, as no
  // event has arrived yet.
  vx::addEventListener({CUSTOM_EVENT::REFRESH_RECHARGE_MSG, [this](engine::EventCustom&) { refreshUI(); }, this});
  refreshUI();
}

void FirstRechargeLayer::refreshUI() {
  if (!_exists) return;
  // A state that does not convert to a number counts as 0 and shows the recharge button. The three
  // conditions below exclude one another and cover the remaining values, so a state of 2 leaves
  // just the stamp.
  const double state = engine::json::toNumber(gameUser().getFirstPayState()).value_or(0);
  _recharge->setVisible(state == 0);
  _claim->setVisible(state == 1);
  _stamp->setVisible(state != 0 && state != 1);
}

void FirstRechargeLayer::claim() {
  // shared_from_this yields a pointer to a base class, hence the cast back to the page's own type.
  auto self = std::static_pointer_cast<FirstRechargeLayer>(shared_from_this());
  activity::sendClaim({.endpoint = "fristPayReward?",
                       .page = self,
                       .options = {.properties = activity::ClaimProperties::DBUpdateProperty},
                       .rewards = activity::rewardListValue(_gift),
                       .rowState = [this](const HttpResponse&) { refreshUI(); }});
}

void FirstRechargeLayer::cleanup() {
  // Cleared first, so that a refreshUI call arriving during or after the teardown returns before
  // it touches the controls.
  _exists = false;
  vx::removeEventListener(CUSTOM_EVENT::REFRESH_RECHARGE_MSG, this);
  auto& cache = engine::TextureCache::getInstance();
  for (const char* path : {kPicture, kTitle, kFrame}) cache.removeTextureForKey(path);
  for (int i = 1; i <= 8; ++i) cache.removeTextureForKey(std::string(kSparkle) + std::to_string(i) + ".png");
  ActivityTabPage::cleanup();
}
