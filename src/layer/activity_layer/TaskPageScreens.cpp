#include "src/layer/activity_layer/TaskPageScreens.h"

#include "src/layer/activity_layer/ActivityDailyLayer.h"
#include "src/layer/activity_layer/CarnivalSevenDay.h"
#include "src/layer/activity_layer/LoginTaskLayer.h"
#include "src/macro/Openers.h"
#include "src/macro/ReplaceLayer.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/UnlockCheck.h"

namespace {

// The functions that open the recharge screen (systemName row 42) and the recruitment page
// (systemName rows 18 and 19).
constexpr int kRechargeFunction = 58;
constexpr int kRecruitmentFunction = 8;

void registerTaskJumps() {
  JumpTargets::registerTarget(JumpId::RECHARGE, [](const ReplaceLayerParams& params) {
    if (!vx::getUnlockStatus(kRechargeFunction, true)) return;
    vx::createRechargeVipLayer(params.fNode ? params.fNode : params.parent);
  });
  JumpTargets::registerTarget(JumpId::STONE_CUTTING, [](const ReplaceLayerParams& params) {
    vx::createStoneGambling(params.callback);
  });
  JumpTargets::registerTarget(JumpId::RECRUITMENT, [](const ReplaceLayerParams& params) {
    if (!vx::getUnlockStatus(kRecruitmentFunction, true)) return;
    vx::createExchangeHero(params.fNode ? params.fNode : params.parent);
  });
}

}  // namespace

void registerTaskPages(ModuleLoader& loader) {
  // The carnival asks for its list and shows itself on the reply (args.node: the caller).
  ScreenModule::add(loader, CarnivalSevenDay::kModulePath, [](const ScreenArgs& args) {
    return CarnivalSevenDay::create(args.node);
  });
  // The rebate page from the "totalActivateList?" reply of ActivityDailyLayer::firstActivityId;
  // the caller shows it (ActivityDailyLayer::open does all of it).
  ScreenModule::add(loader, ActivityDailyLayer::kModulePath,
                    [](const ScreenArgs& args) { return ActivityDailyLayer::create(args.data); });
  ActivityTabModule::add(loader, LoginTaskLayer::kModulePath,
                         [](const ActivityTabParams& p) { return LoginTaskLayer::create(p); });
  registerTaskJumps();
}
