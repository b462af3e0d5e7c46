/*
 * Carries a team battle from the start request to the result screen. The reply is turned into
 * battle parameters, the room gives way to the battle, and the battle's end sends the result for
 * validation before the result screen is shown. Each step that waits holds the room or the battle
 * weakly and stops quietly if it has gone.
 */
#include "src/layer/multiCopy/MultiCopyBattle.h"

#include <memory>
#include <string>

#include "engine/platform/Json.h"
#include "src/battle/BattleLayer.h"
#include "src/battle/hud/BattleUIExploreLayer.h"
#include "src/framework/NodeTimers.h"
#include "src/language/LanguageZh.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/gameresult_layer/GameResultMultiCopyLayer.h"
#include "src/layer/multiCopy/MultiCopyPrepareLayer.h"
#include "src/layer/selHeroLayer/SelectHeroLaunch.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/ClientHttp.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace multiCopyBattle {

std::optional<BattleParams> params(const MultiCopyRow& row, const Value& reply) {
  BattleParams p;
  auto team = lineupLaunch::replyHeroUnits(json::member(reply, "myTeam"));
  auto monsters = lineupLaunch::replyMonsterUnits(json::member(reply, "monsters"));
  // A battle needs units on both sides, so an empty list on either one yields nothing.
  if (team.empty() || monsters.empty()) return std::nullopt;
  p.teamListLeft.push_back(std::move(team));
  // All monsters go in as a single entry, which makes them one wave.
  p.teamListRight.push_back({std::move(monsters), std::nullopt});
  p.bgList = {"res/background/bg_" + std::to_string(row.background) + ".jpg"};
  p.bgm = "res/sound/" + row.bgm + ".mp3";
  p.instancingid = row.id;
  p.battleType = BattleType::MULTICOPY_FIGHT;
  p.battleTime = row.time;
  return p;
}

namespace {

void showTeamResult(BattleLayer& battle, const Value& reply, int outcome) {
  battle.hideWithoutBg();
  LayerManager::addShieldLayout();
  if (auto* root = battle.getParent()) {
    root->addChild(GameResultMultiCopyLayer::create(reply, outcome), 10);
  }
}

void onTeamBattleEnd(const std::weak_ptr<BattleLayer>& weak, const BattleResult& result) {
  auto battle = weak.lock();
  if (!battle) return;
  // Copied out of the result, which is only a reference here, because the later callbacks run
  // after this function has returned.
  int outcome = result.result;
  ClientHttp::http_SendFightValidation(
      battle,
      [weak, outcome](const HttpResponse& reply) {
        // The battle may close during the request or during the delay after it, so the pointer is
        // locked afresh at each stage.
        auto battle = weak.lock();
        if (!battle) return;
        framework::performWithDelay(
            battle.get(),
            [weak, reply, outcome] {
              if (auto b = weak.lock()) showTeamResult(*b, reply, outcome);
            },
            MultiCopyPrepareLayer::kResultDelay);
      },
      [](const HttpResponse*) { createFailHttpTipToPop(); }, result.toJson());
}

// The start reply: the room goes (by itself, never the screen beneath it) and the battle is
// pushed. A reply the battle cannot be set up from keeps the room.
void launchTeamBattle(MultiCopyPrepareLayer& room, const Value& reply) {
  auto p = params(room.copyRow(), reply);
  if (!p) {
    VXTOAST(LANGUAGE_TIPS_WORDS233);
    return;
  }
  auto battle = BattleLayer::create();
  std::weak_ptr<BattleLayer> weak = battle;
  // Set before initWithParams receives the parameters. The weak pointer keeps the battle from
  // owning itself through its own callback.
  p->battleEndCallback = [weak](const BattleResult& r) { onTeamBattleEnd(weak, r); };
  if (!battle->initWithParams(*p)) {
    VXTOAST(LANGUAGE_TIPS_WORDS233);
    return;
  }
  auto hud = BattleUIExploreLayer::create(BattleType::MULTICOPY_FIGHT);
  battle->setUILay(hud.get());
  // The room is removed only once the battle is set up, so both failures above leave the player in
  // it. The caller's locked pointer keeps the object alive through this call.
  LayerManager::removeLayout(&room);
  fnMyPushScene(battle);
  // The battle has a parent only after the push, so the HUD joins it there, before the fight
  // starts.
  if (auto* root = battle->getParent()) root->addChild(hud);
  battle->start();
}

}  // namespace
}  // namespace multiCopyBattle

void MultiCopyPrepareLayer::getInBattle() {
  auto self = std::static_pointer_cast<MultiCopyPrepareLayer>(shared_from_this());
  std::weak_ptr<MultiCopyPrepareLayer> weak = self;
  ClientHttp::http_StartChallenge(self, BattleType::MULTICOPY_FIGHT, Value::object(),
                                  [weak](const HttpResponse& reply) {
                                    if (auto room = weak.lock()) {
                                      multiCopyBattle::launchTeamBattle(*room, reply);
                                    }
                                  });
}
