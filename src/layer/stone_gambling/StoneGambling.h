// StoneGambling: the stone-cutting page (opened by vx::createStoneGambling with the reply of
// "openCutJade?"). Two panels, the gold ore and the jade stone (CutFeicui rows by id
// descending), each with a multiplier (×1, ×10, ×100) scaling the price shown. A cut
// ("okeyCutJade?" with the stone type and the multiplier position) yields what the server
// decides, shown in the reward pop-up; a yield at or above the table's burst threshold also
// bursts. The server counts the free cuts and the cuts left; none left opens a dialog.
// Leaving the page raises REFRESH_TASKLIST, then REFRESH_UIANDDATA_DROPTURNBACK, then the
// opener's callback. Tutorial group 3 steps 4 to 6 are registered each time it enters.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/platform/JsonValue.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "src/manager/BasePageLayer.h"
#include "src/network/http/HttpRequest.h"

class VXPushButton;
namespace engine {
class Label;
}

class StoneGambling : public BasePageLayer {
 public:
  using Value = engine::json::Value;

  static constexpr const char* kDir = "res/daily_task/stone_gambling/";
  static constexpr const char* kBackground = "res/daily_task/stone_gambling/bgImg.jpg";
  static constexpr const char* kLastTimes = "res/daily_task/stone_gambling/lastTimes.png";
  static constexpr const char* kBurst = "res/common/exchange_burstsp.png";
  static constexpr const char* kStoneSpine = "res/effect/stone_gambling/qs";
  static constexpr const char* kLightSpine = "res/effect/stone_gambling/jkysg";
  static constexpr int kGuideGroup = 3;
  static constexpr double kBurstDelay = 0.5;

  static std::shared_ptr<StoneGambling> create(const Value& data, std::function<void()> callback = {});

  // Panel 1 or 2.
  VXPushButton* cutButton(int panel) const;
  VXPushButton* rateButton(int panel) const;
  // The price line of a panel, null when none shows.
  engine::Node* priceLine(int panel) const;
  int rateOf(int panel) const;
  int stoneType(int panel) const;
  bool busy() const { return _isAction; }
  const Value& heldStones() const { return _data; }
  double freeCuts() const { return _free; }
  double cutsLeft() const { return _left; }

  void onEnter() override;
  void cleanup() override;

 private:
  struct Panel {
    Value row;
    int rate = 1;
    engine::Node* board = nullptr;
    engine::Node* price = nullptr;
    VXPushButton* cut = nullptr;
    VXPushButton* rateButton = nullptr;
    engine::SkeletonAnimation* stone = nullptr;
  };

  StoneGambling() = default;
  void build(const Value& data);
  void buildPanel(int index, float x);
  void refreshPanels();
  void refreshPrice(Panel& panel);
  bool holds(int type) const;
  void pressRate(int index);
  void pressCut(int index);
  void takeReply(const HttpResponse& reply);
  void showYield(const HttpResponse& reply, int type);

  std::array<Panel, 2> _panels;
  Value _data = Value::array();
  double _free = 0, _left = 0;
  double _burstAt = 100000;
  bool _isAction = false;
  engine::Label* _leftLabel = nullptr;
  std::function<void()> _callback;
};
