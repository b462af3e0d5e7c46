/*
 * Builds the race header out of labels on the page and ties its countdown to the scheduler. A tab
 * first calls openRace, which fills the race and hands back the scheduler, then passes both to
 * addBand. A null scheduler means there is no race to draw, and the message has already been
 * shown.
 */
#include "src/layer/activity_layer/RankRaceBand.h"

#include <algorithm>
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/manager/GlobalScheduler.h"

namespace rankRace {

namespace {
constexpr engine::Color3B kValueColour{0, 252, 255};
constexpr float kFontSize = 18;

// The page holds both labels; the returned raw pointer to the value label is valid only while the
// page keeps that child.
engine::Label* addPair(engine::Node& page, const char* caption, const std::string& value,
                       engine::Vec2 at, const char* valueName) {
  auto head = vx::createLabel({.text = caption, .fontSize = kFontSize, .anchor = {0, 0.5f}});
  head->setPosition(at);
  page.addChild(head, 2);
  auto text = vx::createLabel(
      {.text = value, .fontSize = kFontSize, .color = kValueColour, .anchor = {0, 0.5f}});
  // The value starts 4 after the caption's measured width: a caption at x 8 that is 100 wide puts
  // it at 112.
  text->setPosition(at.x + head->getContentSize().width + 4, at.y);
  page.addChild(text, 2, valueName);
  return text.get();
}
}  // namespace

std::shared_ptr<GlobalScheduler> openRace(engine::Node& page, const engine::json::Value& reply,
                                          Race& race) {
  // The caller's race is overwritten even when the reply carries no race data.
  race = Race::parse(reply);
  if (!race.hasData) {
    VXTOAST(race.msg);
    return nullptr;
  }
  return GlobalScheduler::create(page.shared_from_this());
}

// The time left is capped at 1 << 30 seconds before the cast, so a huge 64-bit value still fits
// the int the countdown takes.
void addBand(engine::Node& page, const Race& race, GlobalScheduler& scheduler,
             const std::string& countdownName, float y, float width) {
  const bool running = race.diffTime > 0;
  engine::Label* countdown =
      addPair(page, "活动结算时间:",
              running ? LANGUAGE_KEY_CARNIVALTIME_DAY(static_cast<double>(race.diffTime))
                      : std::string(LANGUAGE_TIPS_WORDS249),
              {8, y}, kCountdownLabel);
  auto des = vx::createLabel({.text = race.des, .fontSize = kFontSize});
  des->setPosition(width / 2 + 40, y);
  page.addChild(des, 2, "raceDescription");
  addPair(page, "我的排名:", race.myRank, {width - 150, y}, "raceMyRank");

  if (!running) {
    // Clears a countdown registered earlier under this name, which would otherwise go on writing
    // to its own label.
    scheduler.removeCallback(countdownName);
    return;
  }
  // The label lives as long as the page, and the runner's countdowns end with the page.
  scheduler.addCallback(
      countdownName,
      {.cdTime = static_cast<int>(std::min<std::int64_t>(race.diffTime, 1LL << 30)),
       .perCall = [countdown](int left) { countdown->setString(LANGUAGE_KEY_CARNIVALTIME_DAY(left)); },
       .endCall = [countdown] { countdown->setString(std::string(LANGUAGE_TIPS_WORDS249)); }});
}

void addRulesPicture(engine::Node& page, int sign, engine::Vec2 anchor, engine::Vec2 pos) {
  const std::string image = rulesImage(sign);
  if (image.empty()) return;
  auto rules = vx::createSprite(image, anchor);
  rules->setPosition(pos);
  page.addChild(rules, 1, "raceRules");
}

}  // namespace rankRace
