/*
 * Turns a star-up result record into a finished panel in one pass: creation stores the record,
 * builds the children from it and then shows the layer. The build reads nothing but that stored
 * record, so it has to be in place first. Nodes are laid out from the panel's height downwards,
 * the star row first and the growth rows below it.
 */
#include "src/layer/herolayer/HeroStarupResultPopLayer.h"

#include <string>

#include "engine/platform/Json.h"
#include "engine/ui/Sprite.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"
#include "src/manager/PageFrame.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

constexpr engine::Size kPanelSize{460, 320};
// Row order: entry i is labelled by text i + 1 of LANGUAGE_TIPS_WORDS112, so reordering the keys
// alone would put values beside the wrong names.
constexpr const char* kGrowKeys[] = {"hpgrow", "physicalattackgrow", "manaattackgrow",
                                     "physicaldefencegrow", "manadefencegrow"};
constexpr const char* kArrow = "res/plugin/hero/hero_propertyadd.png";
constexpr int kStars = 5;

}  // namespace

std::shared_ptr<HeroStarupResultPopLayer> HeroStarupResultPopLayer::create(const Value& result,
                                                                           HeroInfoLayer*) {
  // The constructor is private, which rules out std::make_shared here.
  std::shared_ptr<HeroStarupResultPopLayer> pop(new HeroStarupResultPopLayer());
  pop->init({});
  pop->setName(kName);
  // A reply that is not an object becomes an empty record, so the star below falls back to 1.
  pop->_result = result.is_object() ? result : Value::object();
  pop->build();
  pop->show();
  return pop;
}

void HeroStarupResultPopLayer::build() {
  auto* panel = &addClosablePanel(kPanelSize);

  const int star = std::max(1, json::getInteger<int>(_result, "star", 1));
  const bool evolved = star > kStars;
  // Star 4 lights four of five stars; star 6 gives 6 - 5 = 1, one lit diamond and four dark.
  const int lit = evolved ? star - kStars : star;
  for (int i = 0; i < kStars; ++i) {
    const std::string kind = evolved ? "zhuanshi" : "star";
    auto slot = vx::createSprite("res/common/" + kind + (i < lit ? "_light" : "_dark") + ".png",
                                 {0.5f, 0.5f});
    // Slot 2 sits on the centre line: x runs 158, 194, 230, 266, 302.
    slot->setPosition(kPanelSize.width / 2 + (static_cast<float>(i) - 2) * 36,
                      kPanelSize.height - 45);
    panel->addChild(slot, 1, "resultStar" + std::to_string(i + 1));
  }

  const Value& before = json::member(_result, "oldProperty");
  const Value& after = json::member(_result, "newProperty");
  // Five rows 36 apart run from y = 225 down to 81.
  float y = kPanelSize.height - 95;
  for (std::size_t i = 0; i < std::size(kGrowKeys); ++i) {
    auto name = VXLabel::create(LANGUAGE_TIPS_WORDS112[i + 1], 20);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(80, y);
    panel->addChild(name, 1, "resultName" + std::to_string(i + 1));
    auto old = VXLabel::create(json::numberText(json::getNumber(before, kGrowKeys[i])), 20);
    old->setAnchorPoint({0, 0.5f});
    old->setPosition(180, y);
    panel->addChild(old, 1, "resultOld" + std::to_string(i + 1));
    auto arrow = vx::createSprite(kArrow, {0.5f, 0.5f});
    arrow->setRotation(90);
    arrow->setPosition(270, y);
    panel->addChild(arrow, 1);
    auto now = VXLabel::create(json::numberText(json::getNumber(after, kGrowKeys[i])), 20);
    now->setAnchorPoint({0, 0.5f});
    now->setColor({104, 157, 0});
    now->setPosition(300, y);
    panel->addChild(now, 1, "resultNew" + std::to_string(i + 1));
    y -= 36;
  }

}
