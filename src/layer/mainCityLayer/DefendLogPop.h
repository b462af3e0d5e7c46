// DefendLogPop: the attacks on the player's defence while the player was away, each with its
// age, the attacker and the outcome, and the jade and gold lost. Modal; only its close button
// removes it.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/JsonValue.h"
#include "src/gui/vx/VXDialog.h"

namespace engine {
class ScrollView;
}

class DefendLogPop : public VXDialog {
 public:
  static constexpr std::string_view kName = "defendLogPop";
  static constexpr std::string_view kBackground = "res/setting/defend_bg.png";
  static constexpr std::string_view kLine = "res/setting/line.png";
  static constexpr float kListHeight = 230;
  static constexpr float kRowHeight = 35;
  static constexpr float kLossGap = 150;

  // The reply of "defendList?" shows a log when it succeeded and lists at least one attack.
  static bool hasLog(const engine::json::Value& reply);
  // How long ago an attack was, from its age in minutes.
  static std::string ageText(double minutes);
  // The pop-up for a reply, centred in `area`.
  static std::shared_ptr<DefendLogPop> create(const engine::json::Value& reply,
                                              engine::Size area);

  engine::Node* getBackground() const { return _bg; }
  engine::ScrollView* getList() const { return _list; }

 private:
  DefendLogPop() = default;
  void init(const engine::json::Value& reply, engine::Size area);
  void addLosses(const engine::json::Value& reply);

  engine::Node* _bg = nullptr;
  engine::ScrollView* _list = nullptr;
};
