// The screens of the draft battle series: the short tip after each battle of the series (its
// outcome and the heroes of both sides) and the series result screen made from the server's
// series reply.
#pragma once

#include <functional>
#include <memory>

#include "engine/platform/JsonValue.h"
#include "src/gui/vx/VXDialog.h"
#include "src/init/GameConstants.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"

namespace engine {
class Label;
}

// The series result: the outcome the reply's `fightResult` names (1 won, anything else lost)
// and its rewards; the back button calls the reply's back callback.
struct GameResultNVN {
  static std::shared_ptr<GameResultLayer> create(GameResultReply reply, BattleType type);
};

// The tip after one battle of the series: {result (BATTLE_RESULT), leftInfos, rightInfos (lists
// of {level, petId})}. It closes after kSeconds or at a tap, and calls its close callback once.
class OneFightTips : public VXDialog {
 public:
  static constexpr const char* kName = "oneFightTips";
  static constexpr double kSeconds = 3;

  static std::shared_ptr<OneFightTips> create(const engine::json::Value& record,
                                              std::function<void()> onClose);
  engine::Label* titleLabel() const { return _title.get(); }
  std::size_t leftCount() const { return _left; }
  std::size_t rightCount() const { return _right; }
  void close();

 private:
  OneFightTips() = default;
  void build(const engine::json::Value& record);

  std::function<void()> _onClose;
  std::shared_ptr<engine::Label> _title;
  std::size_t _left = 0;
  std::size_t _right = 0;
  bool _closed = false;
};

// Shows the tip in `scene`.
void createOneFightTips(engine::Node& scene, const engine::json::Value& record,
                        std::function<void()> onClose);
