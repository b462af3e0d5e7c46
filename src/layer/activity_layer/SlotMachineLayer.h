// SlotMachineLayer: the daily number slot machine the gold-and-jade slot (SlotsGoldLayer, seven
// digits) and the diamond slot (SlotsIngotLayer, four) share. One spin a day: the server names
// the digit of today's window ("yaoSilver?" / "yaoGold?") and the page runs that window's reel
// until it rests on it; when every digit is drawn the prize is claimed ("yaoSilverReward?" /
// "yaoGoldReward?", a totals reply) and the claim closes the activity. The page's shape is fixed
// when it is built: a spin changes the reel, today's strip label and, on the last digit, the
// strip; a claim changes only the button.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/SlotMachineRecords.h"

class VXPushButton;
namespace engine {
class Label;
class Sprite;
}

class SlotMachineLayer : public ActivityTabPage {
 public:
  static constexpr const char* kSpinName = "slotSpin";
  static constexpr const char* kClaimName = "slotClaim";
  static constexpr const char* kClaimedName = "slotClaimed";
  static constexpr const char* kOpenStripName = "slotOpenStrip";
  static constexpr const char* kFinalStripName = "slotFinalStrip";
  static constexpr const char* kPeriodName = "slotPeriod";
  static constexpr const char* kRuleName = "slotRule";
  static constexpr const char* kMachineName = "slotMachine";
  static constexpr const char* kReelTag = "slotReel";

  const slots::SlotPage& page() const { return _page; }
  std::optional<std::size_t> todayPosition() const { return _today; }
  // The reel of today's window (null without one) and its scroll distance.
  engine::Node* reel() const { return _reel; }
  double reelDistance() const { return _distance; }
  bool isSpinning() const { return _spinning; }
  // The static image of a window, and the strip's labels (of the strip now shown).
  engine::Sprite* windowImage(std::size_t position) const;
  std::vector<engine::Label*> stripLabels() const;
  VXPushButton* spinButton() const { return _spin; }

 protected:
  explicit SlotMachineLayer(const slots::SlotTwin& twin) : _twin(twin) {}
  // Builds the page; `pictureLeft`: the diamond slot's layout.
  void build(const ActivityTabParams& params, bool pictureLeft);
  void cleanup() override;

 private:
  void buildWindows(float left, float width, float centreY);
  void buildReel(engine::Node& window);
  void buildButton(engine::Vec2 at);
  engine::Node* buildStrip(const std::vector<int>& digits, bool open);
  void callHttp();
  void beginSlot(const slots::SpinReply& reply);
  void endHandle(const slots::SpinReply& reply);
  void getReward();
  void setDistance(double p);

  const slots::SlotTwin& _twin;
  slots::SlotPage _page;
  std::optional<std::size_t> _today;
  std::vector<engine::Sprite*> _windowImages;
  engine::Node* _reel = nullptr;
  engine::Node* _strip = nullptr;
  engine::Node* _stripHost = nullptr;
  VXPushButton* _spin = nullptr;
  VXPushButton* _claim = nullptr;
  engine::Vec2 _stripAt;
  double _distance = 0;
  bool _spinning = false;
  bool _requesting = false;
};
