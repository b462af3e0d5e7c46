// The battle result screens: a full-screen layer over the battle's background with the outcome
// (won, lost, timed out), the stars, the rewards of the validation reply, the rival of an arena
// challenge and a button back. Each screen kind is made from the validation reply; its back
// button calls the caller's back callback. And the helpers around a battle launch: the pop-up
// of a failed validation and the module push of a line-up screen. While a result screen is up the
// tutorial waits (GuideHold).
#pragma once

#include <functional>
#include <memory>

#include "engine/platform/JsonValue.h"
#include "src/network/http/HttpRequest.h"
#include "src/gui/vx/VXDialog.h"
#include "src/manager/BackKey.h"

class VXPushButton;
namespace engine {
class Label;
}

// What a result screen is made from.
struct GameResultReply {
  engine::json::Value data;            // the validation reply
  std::function<void()> backCallback;  // the way back; none: the screen removes itself
  int outcome = 1;  // the battle's own BATTLE_RESULT, for a reply without `fightResult`
};

class GameResultLayer : public VXDialog {
 public:
  enum class Kind { PVE, PVP, Robbery, WorldBoss, MultiCopy };
  static constexpr const char* kName = "gameResult";
  static constexpr const char* kBackName = "resultBack";
  static constexpr const char* kPanelImage = "res/common/dialog_bg.png";
  static constexpr const char* kStarImage = "res/common/item_star.png";
  static constexpr int kStars = 3;

  static std::shared_ptr<GameResultLayer> create(Kind kind, GameResultReply reply,
                                                 const engine::json::Value& rival = {});

  Kind kind() const { return _kind; }
  // BATTLE_RESULT: a reply's `fightResult` 1 is a win; otherwise the battle's own outcome (a
  // loss or a time-out).
  int outcome() const { return _outcome; }
  // The stars shown (the reply's `star`, 0 to 3; none on a loss).
  int stars() const { return _stars; }
  std::size_t rewardCount() const { return _rewards; }
  engine::Label* titleLabel() const { return _title.get(); }
  VXPushButton* backButton() const { return _back.get(); }
  // What the back button does; the back key does the same.
  void back();
  bool onBackKey() override {
    back();
    return true;
  }

 private:
  GameResultLayer() = default;
  void build(const engine::json::Value& rival);

  Kind _kind = Kind::PVE;
  GameResultReply _reply;
  int _outcome = 0;
  int _stars = 0;
  std::size_t _rewards = 0;
  std::shared_ptr<engine::Label> _title;
  std::shared_ptr<VXPushButton> _back;
};

// The screens by battle family.
struct GameResultPVELayer {
  static std::shared_ptr<GameResultLayer> create(GameResultReply reply);
};
struct GameResultPVPLayer {
  static std::shared_ptr<GameResultLayer> create(GameResultReply reply);
};
struct GameResultRobberyLayer {
  // `rival`: the rival record (`name`, `level`).
  static std::shared_ptr<GameResultLayer> create(GameResultReply reply,
                                                 const engine::json::Value& rival);
};
struct GameResultWorldBossLayer {
  static std::shared_ptr<GameResultLayer> create(GameResultReply reply);
};

// A failed validation: the notice of a refusal (its `msg`, when `refusal` is given) or of the
// network failure; its button (or a tap beside it) leaves the battle's module.
void createFailHttpTipToPop(const HttpResponse* refusal = nullptr);
// The same notice on the running scene; its button (or a tap beside it) calls `leave` (none:
// the notice only closes).
void createFailHttpTip(std::function<void()> leave, const HttpResponse* refusal = nullptr);
// Pushes a module holding the layer.
void fnMyPushScene(const std::shared_ptr<engine::Node>& layer);
