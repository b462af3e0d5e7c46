// BattleUIPauseLayer: the pause dialog over a paused battle: "继续战斗" closes it and resumes
// the battle (EVENT_NAME_BATTLE_RESUME); with a quit callback it also offers "退出战斗", which
// closes it and calls the callback once.
#pragma once

#include <functional>
#include <memory>

#include "src/gui/vx/VXDialog.h"
#include "src/init/GameConstants.h"
#include "src/manager/BackKey.h"

class BattleUIPauseLayer : public VXDialog {
 public:
  static constexpr std::string_view kGoOnCaption = "继续战斗";
  static constexpr std::string_view kQuitCaption = "退出战斗";

  static std::shared_ptr<BattleUIPauseLayer> create(BattleType type,
                                                    std::function<void()> quit = {});
  // The back key goes on with the battle, as "继续战斗" does.
  bool onBackKey() override {
    goOnWithTheBattle();
    return true;
  }

 private:
  BattleUIPauseLayer() = default;
  void build(std::function<void()> quit);
  void goOnWithTheBattle();
  void close();
  bool _closed = false;
};
