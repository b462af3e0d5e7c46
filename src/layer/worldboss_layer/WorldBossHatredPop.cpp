/*
 * Shows who finished the world boss, read from the end record in the player state. create sets up
 * an empty dialog; show then builds the panel with title, name, rank and close button, and works
 * on a pop-up that has no parent yet. The pop-up must be owned by a shared_ptr when show runs,
 * since show takes a weak reference to it for the close button.
 */
#include "src/layer/worldboss_layer/WorldBossHatredPop.h"

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/data/GameUser.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"
#include "src/manager/PageFrame.h"

namespace json = engine::json;

namespace {

constexpr const char* kPanel = "res/common/scale9_bg_34.png";
constexpr engine::Size kPanelSize{460, 260};

}  // namespace

std::shared_ptr<WorldBossHatredPop> WorldBossHatredPop::create() {
  std::shared_ptr<WorldBossHatredPop> p(new WorldBossHatredPop());
  p->init(150);
  p->setName(kName);
  return p;
}

void WorldBossHatredPop::show() {
  // A second call replaces the panel instead of laying another one over it.
  removeChildByName("hatred_panel");
  const json::Value end = gameUser().field("_worldBossOver_data");
  auto panel = vx::getScaleNode(kPanel, kPanelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(winSize.width / 2, winSize.height / 2);
  panel->setName("hatred_panel");
  addChild(panel);

  auto title = vx::createLabel({.text = std::string(LANGUAGE_WORLDBOSS_OVER_TITLE), .fontSize = 26});
  title->setPosition(kPanelSize.width / 2, kPanelSize.height - 40);
  panel->addChild(title);
  // Camp 2 is kept; anything else, a missing campid included, counts as camp 1.
  const std::string who = LANGUAGE_KEY_WORLDBOSS_RANKLIST_SHOWNAME(
      json::getNumber(end, "campid", 1) == 2 ? 2 : 1, json::getString(end, "name"));
  auto name = vx::createLabel({.text = who, .fontSize = 22});
  name->setPosition(kPanelSize.width / 2, kPanelSize.height / 2 + 20);
  name->setName("hatred_name");
  panel->addChild(name);
  auto rank = vx::createLabel(
      {.text = LANGUAGE_KEY_WORLDBOSS_HURTRANK(json::member(end, "rank")), .fontSize = 22});
  rank->setPosition(kPanelSize.width / 2, kPanelSize.height / 2 - 20);
  rank->setName("hatred_rank");
  panel->addChild(rank);

  // The button sits inside the pop-up, so a strong reference in its handler would let the pop-up
  // keep itself alive through its own child.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  auto close = vx::createBtnClose([weak] {
    if (auto self = weak.lock()) framework::removeAfterHandling(*self);
  });
  close->setPosition(kPanelSize.width - 10, kPanelSize.height - 10);
  close->setName("hatred_close");
  panel->addChild(close);
  vx::runActionPop(*panel);
}
