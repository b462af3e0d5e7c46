/*
 * Builds the result panel of a finished battle. The small per-family create functions pick a Kind
 * and forward to GameResultLayer::create, which stores the kind and the reply before it calls
 * build, because build reads both. build settles the outcome first, since the title, its colour
 * and the stars depend on it, and then adds the rival line, the rewards and the button. The button
 * and the back key both end in back(). The free functions at the end show the failure notice on
 * the running scene and push a layer as a module.
 */
#include "src/layer/gameresult_layer/GameResultLayer.h"

#include <algorithm>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/battle/BattleConst.h"
#include "src/data/RewardEntry.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/language/LanguageZh.h"
#include "src/layer/guide/GuideHold.h"
#include "src/layer/stageChapterLayer/StagePopParams.h"
#include "src/macro/Macro.h"
#include "src/manager/LayerManager.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

constexpr engine::Size kPanelSize{640, 420};
constexpr engine::Color3B kWinColor{255, 210, 60};
constexpr engine::Color3B kLossColor{200, 200, 200};
constexpr engine::Color3B kStarOff{90, 90, 90};
constexpr int kFailZOrder = 20000;

// Anything but a list gives no rewards, and entries that are not objects are skipped, so the
// result can be shorter than the reply's list. An entry without `rewardtype` counts as an item.
RewardList rewardsOf(const Value& reply) {
  RewardList out;
  const auto& list = json::member(reply, "reward");
  if (!list.is_array()) return out;
  for (const auto& e : list) {
    if (!e.is_object()) continue;
    RewardEntry r;
    r.rewardtype = json::getInteger<int>(e, "rewardtype", RewardEntry::kItem);
    r.id = json::getInt(e, "id");
    r.num = json::getNumber(e, "num");
    out.push_back(r);
  }
  return out;
}

}  // namespace

std::shared_ptr<GameResultLayer> GameResultLayer::create(Kind kind, GameResultReply reply,
                                                         const Value& rival) {
  auto layer = std::shared_ptr<GameResultLayer>(new GameResultLayer());
  layer->VXDialog::init(180);
  layer->setName(kName);
  GuideHold::holdWhileShown(*layer, GuideHold::Kind::PopUp);
  layer->_kind = kind;
  layer->_reply = std::move(reply);
  layer->build(rival);
  return layer;
}

void GameResultLayer::build(const Value& rival) {
  const Value& data = _reply.data;
  // A `fightResult` in the reply outranks the battle's own outcome. If the reply carries 0 while
  // the battle reported a win, the screen shows a loss; the battle's own value then only decides
  // between a time-out and a plain loss. Without the field the battle's outcome is taken as it is.
  if (json::getInt(data, "fightResult", -1) == BATTLE_RESULT::WIN) {
    _outcome = BATTLE_RESULT::WIN;
  } else if (json::has(data, "fightResult")) {
    _outcome = _reply.outcome == BATTLE_RESULT::TIMEOUT ? BATTLE_RESULT::TIMEOUT
                                                         : BATTLE_RESULT::FAIL;
  } else {
    _outcome = _reply.outcome;
  }
  bool won = _outcome == BATTLE_RESULT::WIN;

  auto screen = getContentSize();
  auto panel = vx::getScaleNode(kPanelImage, kPanelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);
  addChild(panel, 1, "resultPanel");

  // The title table is indexed by the outcome plus one, so a win (1) reads entry 2.
  _title = VXLabel::create(LANGUAGE_GAMERESULT_TITLE[static_cast<std::size_t>(_outcome) + 1], 36);
  _title->setName("resultTitle");
  _title->setAnchorPoint({0.5f, 0.5f});
  _title->setPosition(kPanelSize.width / 2, kPanelSize.height - 50);
  _title->setColor(won ? kWinColor : kLossColor);
  panel->addChild(_title, 1);

  // A PVE win shows the star row even when the reply has no `star`, with all of them grey; the
  // other kinds show it only when the field is there. On a loss `_stars` stays 0.
  if (won && (_kind == Kind::PVE || json::has(data, "star"))) {
    // Clamped while still 64 bits wide, so a huge value cannot wrap when narrowed: 5 becomes 3 and
    // -1 becomes 0.
    _stars = static_cast<int>(std::clamp<std::int64_t>(json::getInt(data, "star"), 0, kStars));
    for (int i = 0; i < kStars; ++i) {
      auto star = vx::createSprite(kStarImage);
      star->setName("star_" + std::to_string(i + 1));
      star->setScale(1.6f);
      // The middle star sits on the panel's centre line: x is 250, 320 and 390.
      star->setPosition(kPanelSize.width / 2 + (i - 1) * 70.0f, kPanelSize.height - 120);
      // Stars not earned are drawn grey rather than left out, so the row keeps its width.
      if (i >= _stars) star->setColor(kStarOff);
      panel->addChild(star, 1);
    }
  }

  if (_kind == Kind::Robbery && rival.is_object()) {
    std::string line = std::string(LANGUAGE_GAMERESULT_RIVAL) + json::getString(rival, "name");
    stagePop::addLine(*panel, line, kPanelSize.height - 175, "resultRival");
  }

  auto rewards = rewardsOf(data);
  // Counts the entries that rewardsOf accepted, not the length of the reply's list.
  _rewards = rewards.size();
  if (!rewards.empty()) {
    stagePop::addRewardRow(*panel, LANGUAGE_GAMERESULT_REWARD, rewards, kPanelSize.height - 245,
                           "resultRewards");
  }

  // The callback holds a plain `this`. The layer owns the button through `_back`, so a shared
  // pointer here would form a cycle and the layer would not be freed.
  _back = VXPushButton::createWithParams({
      .normalFile = "res/common/btn/btn_green_up.png",
      .selectedFile = "res/common/btn/btn_green_down.png",
      .text = std::string(LANGUAGE_GAMERESULT_BACK),
      .fontSize = 22.0f,
      .endCallback = [this](engine::Touch&) { back(); },
  });
  _back->setName(kBackName);
  _back->setPosition(kPanelSize.width / 2, 60);
  panel->addChild(_back, 2);
}

void GameResultLayer::back() {
  if (_reply.backCallback) {
    // Called through a local copy, because the callback may remove this layer and destroy `_reply`
    // while the function is still running. With a callback set, the layer does not remove itself;
    // leaving is then the callback's job.
    auto fn = _reply.backCallback;
    fn();
    return;
  }
  removeFromParent();
}

std::shared_ptr<GameResultLayer> GameResultPVELayer::create(GameResultReply reply) {
  return GameResultLayer::create(GameResultLayer::Kind::PVE, std::move(reply));
}
std::shared_ptr<GameResultLayer> GameResultPVPLayer::create(GameResultReply reply) {
  return GameResultLayer::create(GameResultLayer::Kind::PVP, std::move(reply));
}
std::shared_ptr<GameResultLayer> GameResultRobberyLayer::create(GameResultReply reply,
                                                                const Value& rival) {
  return GameResultLayer::create(GameResultLayer::Kind::Robbery, std::move(reply), rival);
}
std::shared_ptr<GameResultLayer> GameResultWorldBossLayer::create(GameResultReply reply) {
  return GameResultLayer::create(GameResultLayer::Kind::WorldBoss, std::move(reply));
}

void createFailHttpTipToPop(const HttpResponse* refusal) {
  createFailHttpTip([] { LayerManager::popModule(); }, refusal);
}

void createFailHttpTip(std::function<void()> leave, const HttpResponse* refusal) {
  auto* scene = engine::Director::getInstance()->getRunningScene();
  // Without a running scene no notice appears and `leave` is not called.
  if (!scene) return;
  // The button and the close path share this wrapper. It checks for an empty `leave`, since
  // calling an empty std::function throws.
  auto close = [leave = std::move(leave)] {
    if (leave) leave();
  };
  // `refusal` is read only here and not captured by the callbacks, so it need not outlive this
  // call.
  auto dialog = VXConfirmDialog::createWithParams({.msg = refusal ? refusalText(*refusal)
                                                                   : std::string(LANGUAGE_TIPS_WEBERROR),
                                                   .leftVisible = false,
                                                   .rightCallback = close,
                                                   .closeCallback = close});
  dialog->setName("battleFailTip");
  scene->addChild(dialog, kFailZOrder);
}

void fnMyPushScene(const std::shared_ptr<engine::Node>& layer) { LayerManager::pushModule(layer); }
