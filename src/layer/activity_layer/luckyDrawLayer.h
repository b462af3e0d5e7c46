// luckyDrawLayer: the New-Year hub's lucky draw. A press on the lever's knob pulls
// ("receiveChouReward?"); the server names the prize, and the machine's word window spins
// through the prize words (a spin-up reel, then a landing reel built for the prize) and stops on
// the prize's word; fireworks and the reward pop-up follow, and only then is the reply applied
// (exactly once: at the end of the pull, or at cleanup when the page goes first). A ticker along
// the bottom shows the latest win notices of all players (REFRESH_GONGXIFACAI), frozen while a
// pull is under way. While a pull is shown a touch mask on the running scene blocks every
// touch; it goes with the page.
#pragma once

#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/activity_layer/LuckyDrawRecords.h"

class VXPushButton;
class VXDialog;
namespace engine {
class Label;
class Sprite;
}
namespace vx {
class VXTableView;
}

class luckyDrawLayer : public ActivityTabPage {
 public:
  using Value = engine::json::Value;

  static constexpr const char* kKnobName = "luckyKnob";
  static constexpr const char* kToggleName = "luckyTickerToggle";
  static constexpr const char* kPrizeListName = "luckyPrizeList";
  static constexpr const char* kPriceName = "luckyPrice";
  static constexpr const char* kRechargeName = "luckyRecharge";
  static constexpr const char* kTickerName = "luckyTicker";
  static constexpr const char* kFireworkName = "luckyFirework";
  static constexpr const char* kMaskName = "luckyTouchMask";
  static constexpr float kTickerRow = 34;
  static constexpr int kTickerRowsExpanded = 5;

  static std::shared_ptr<luckyDrawLayer> create(const ActivityTabParams& params);

  const luckyDraw::DrawPage& page() const { return _page; }
  bool isDrawing() const { return _drawing; }
  bool hasPendingReply() const { return _pending.isHeld(); }
  bool isTickerExpanded() const { return _expanded; }
  // The notices the ticker shows (as last reloaded).
  const std::vector<Value>& tickerNotices() const { return _shownNotices; }
  vx::VXTableView* ticker() const { return _ticker.get(); }
  VXPushButton* knob() const { return _knob; }
  VXPushButton* toggle() const { return _toggle; }
  VXPushButton* prizeListButton() const { return _prizeList; }
  engine::Label* price() const { return _price; }
  // The word reels: the spin-up reel and the landing reel of the last pull (null before one),
  // with their scroll distances, and the words the landing reel shows (symbols 1 to 5).
  engine::Node* spinUp() const { return _spinUp; }
  engine::Node* landing() const { return _landing; }
  double spinUpDistance() const { return _spinUpP; }
  double landingDistance() const { return _landingP; }
  const std::vector<int>& landingWords() const { return _landingWords; }
  bool isBlurShown() const;
  bool isMaskShown() const { return _mask != nullptr; }

 private:
  luckyDrawLayer() = default;
  void build(const ActivityTabParams& params);
  void buildMachine(engine::Vec2 at);
  void buildLever(engine::Vec2 at);
  void buildTicker();
  void showPrice(const Value& cost, bool freeText);
  void pull();
  void onPullReply(const HttpResponse& reply);
  void runLever();
  void runSpinUp();
  void setUpLanding();
  void runLanding();
  void endStep();
  void finishPull();
  void startFireworks();
  void stopFireworks();
  void burstFirework();
  void toggleTicker();
  void reloadTicker();
  void onNotice();
  void setControlsEnabled(bool on);
  void removeMask();
  void cleanup() override;

  luckyDraw::DrawPage _page;
  std::optional<luckyDraw::DrawReply> _reply;
  activity::HeldClaim _pending;
  std::vector<Value> _notices;       // the list as last read
  std::vector<Value> _shownNotices;  // what the ticker shows
  bool _drawing = false;
  bool _expanded = false;
  engine::Node* _window = nullptr;
  engine::Node* _spinUp = nullptr;
  engine::Node* _landing = nullptr;
  double _spinUpP = 0, _landingP = 0;
  std::vector<int> _landingWords;
  std::vector<engine::Sprite*> _blurs;
  engine::Node* _fireworks = nullptr;
  VXPushButton* _knob = nullptr;
  engine::Node* _rod = nullptr;
  engine::Vec2 _knobAt;
  VXPushButton* _toggle = nullptr;
  VXPushButton* _prizeList = nullptr;
  engine::Label* _price = nullptr;
  engine::Label* _priceCaption = nullptr;
  engine::Node* _tickerBar = nullptr;
  std::shared_ptr<vx::VXTableView> _ticker;
  std::shared_ptr<VXDialog> _mask;
  std::mt19937 _random;
};
