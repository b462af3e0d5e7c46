/*
 * Builds the red packet page on the shared tier ladder: create constructs the page and runs build
 * at once, which sets the ladder's options, adds the title picture and the activity's dates, then
 * calls the base's buildList and render. initLadder has to come first, since the ladder rows and
 * the reply used below it are the base's.
 */
#include "src/layer/activity_layer/RedPacketLayer.h"

#include <string>

#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityHub.h"
#include "src/macro/Macro.h"

namespace {
constexpr float kTitleHeight = 92;
constexpr float kRowHeight = 126;
}  // namespace

std::shared_ptr<RedPacketLayer> RedPacketLayer::create(const ActivityTabParams& params) {
  std::shared_ptr<RedPacketLayer> page(new RedPacketLayer());
  page->build(params);
  return page;
}

void RedPacketLayer::build(const ActivityTabParams& params) {
  // Without a parent layer the page takes 640 by 428, which gives a list of 628 by 326: 12 off the
  // width, the title's 92 and 10 more off the height.
  const engine::Size size = params.parentLayer ? params.parentLayer->tabPageSize() : engine::Size{640, 428};
  initLadder(params, {.listSize = {size.width - 12, size.height - kTitleHeight - 10},
                      .rowSize = {size.width - 12, kRowHeight},
                      .ornaments = false,
                      .richTitle = true,
                      .rewardsCaption = false,
                      .claimCaption = std::string(LANGUAGE_BTN_KEY.getTheRewards),
                      .goToRecharge = true});
  // The bonus rows of the activity have no place here.
  _ladder.bonus.clear();

  auto title = vx::createSprite(kTitleImage, {0.5f, 1});
  title->setPosition(size.width / 2, size.height - 2);
  addChild(title, 1, "redPacketTitle");
  auto time = vx::createLabel({.text = LANGUAGE_PRAYER_DAYS(_reply.beginMonth, _reply.beginDay, _reply.endMonth,
                                                            _reply.endDay),
                               .fontSize = 20,
                               .color = {255, 236, 160}});
  time->setPosition(size.width / 2, size.height - kTitleHeight + 18);
  addChild(time, 2, kTimeName);

  buildList({6, 4});
  render();
}
