/*
 * Lays out the harness dialog and starts battles from what is typed in it. startBattle reads the
 * boxes, builds the parameters through the HarnessParams functions, sets up a BattleLayer and
 * pushes it in a scene of its own. The dialog's scene stays on the Director's stack beneath it, so
 * popping the battle scene returns to the same boxes. The end callback prints the record and does
 * that pop after a delay.
 */
#include "app/battle_dev/TestBattleLayer.h"

#include <cstdio>

#include "app/battle_dev/HarnessParams.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Scale9Sprite.h"
#include "src/battle/BattleLayer.h"
#include "src/battle/hud/BattleUIExploreLayer.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/vx/VXLabel.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"

namespace {

std::shared_ptr<engine::EditBox> makeBox(std::string_view placeholder) {
  auto box = engine::EditBox::create({200, 40}, engine::Scale9Sprite::create("res/common/op_white.png"));
  box->setPlaceHolder(placeholder);
  box->setMaxLength(30);
  box->setFontSize(24);
  box->setFontColor({0, 0, 0, 255});
  box->setAnchorPoint({0.5f, 0.5f});
  return box;
}

}  // namespace

std::shared_ptr<TestBattleLayer> TestBattleLayer::create() {
  // The constructor is private, which rules out std::make_shared. init comes before build, which
  // reads the layer's content size.
  auto layer = std::shared_ptr<TestBattleLayer>(new TestBattleLayer());
  layer->init(0);
  layer->build();
  return layer;
}

void TestBattleLayer::build() {
  setName("testBattleLayer");
  const engine::Size size = getContentSize();
  const float cx = size.width / 2, cy = size.height / 2;
  auto panel = vx::getScaleNode("res/common/scale9_bg_34.png", {819, 515});
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(cx, cy);
  addChild(panel);
  addChild(VXLabel::createWithParams({.text = "第一波对战怪物", .fontSize = 26, .pos = {cx, cy + 225}}));
  auto close = vx::getBtnFrame("res/common/btn/btn_red_close_normal.png",
                               "res/common/btn/btn_red_close_selected.png", {60, 60});
  close->setName("harnessClose");
  close->setPosition(cx + 380, cy + 225);
  close->setTouchEndedCallback([](engine::Touch&) { engine::Director::getInstance()->popScene(); });
  addChild(close);
  addChild(VXLabel::createWithParams({.text = "左边人物", .fontSize = 22, .pos = {cx - 200, cy + 180}}));
  addChild(VXLabel::createWithParams({.text = "右边怪物", .fontSize = 22, .pos = {cx + 200, cy + 180}}));
  for (std::size_t i = 0; i < harness::kTeamBound; ++i) {
    // Rows step down by 55 from cy + 130, so a fifth row sits at cy - 90, above the stage box at
    // cy - 150.
    const float y = cy + 130 - 55.0f * static_cast<float>(i);
    _heroes[i] = makeBox("输入heroId");
    _heroes[i]->setName("heroBox" + std::to_string(i + 1));
    _heroes[i]->setPosition(cx - 200, y);
    addChild(_heroes[i]);
    _monsters[i] = makeBox("输入monsterId");
    _monsters[i]->setName("monsterBox" + std::to_string(i + 1));
    _monsters[i]->setPosition(cx + 200, y);
    addChild(_monsters[i]);
  }
  // Hero 1 is filled in, so the start button works without typing a hero.
  _heroes[0]->setText("1");
  _stage = makeBox("输入关卡id");
  _stage->setName("stageBox");
  _stage->setPosition(cx + 200, cy - 150);
  addChild(_stage);
  auto [fight, effect] = vx::createFightBtn({.par = this, .pos = {cx, cy - 210}});
  fight->setName("harnessStart");
  fight->setTouchEndedCallback([this](engine::Touch&) { startBattle(); });
}

void TestBattleLayer::startBattle() {
  std::vector<std::string> heroTexts, monsterTexts;
  for (const auto& b : _heroes) heroTexts.push_back(b->getText());
  for (const auto& b : _monsters) monsterTexts.push_back(b->getText());
  const auto heroes = harness::idsOfBoxes(heroTexts);
  // Any text in the stage box wins, and the monster boxes are then ignored, even if no such stage
  // exists.
  BattleParams params = _stage->getText().empty()
                            ? harness::manualParams(heroes, harness::idsOfBoxes(monsterTexts))
                            : harness::stageParams(heroes, _stage->getText());
  // Checked before a battle is created, so the dialog stays open with a toast.
  if (harness::nothingToFight(params)) {
    VXTOAST(harness::kAddHeroToast);
    return;
  }
  auto battle = BattleLayer::create();
  // The callback is handed to the battle itself, so it takes a plain pointer; a shared one could
  // keep the battle alive through its own callback.
  BattleLayer* raw = battle.get();
  params.battleEndCallback = [raw](const BattleResult& result) {
    // The timer is tied to the battle node and leaves 1.5 s between the end of the battle and the
    // return to the dialog. The result is captured by value because the reference may be gone by
    // then.
    framework::performWithDelay(
        raw,
        [result] {
          std::printf("%s\n", result.toJson().dump().c_str());
          engine::Director::getInstance()->popScene();
        },
        1.5);
  };
  // A refused set-up returns before any scene is pushed, so the dialog stays in front.
  if (!battle->initWithParams(params)) return;
  auto scene = engine::Scene::create();
  // The scene takes shared hold of the battle here, which keeps it alive after the local pointer
  // goes.
  scene->addChild(battle);
  scene->addChild(BattleUIExploreLayer::create());
  battle->start();
  engine::Director::getInstance()->pushScene(scene);
}

void battle_test() {
  // Pushing rather than replacing keeps the caller's scene, to which the close button's pop
  // returns.
  auto scene = engine::Scene::create();
  scene->addChild(TestBattleLayer::create());
  engine::Director::getInstance()->pushScene(scene);
}
