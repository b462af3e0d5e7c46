// TimeHeroTurnLayer: the limited-hero wheel. Eight prize slots from the server, spun once or ten
// times for diamonds; the arrow turns in 22.5-degree steps to the slot the reply names, the ring
// following it from slot to slot, and the rewards show once it stops. Cumulative spin rewards
// are claimed row by row; the event's time left counts down. A spin's items are stored when the
// reply arrives, so closing the page mid-turn loses nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "src/layer/timehero_layer/TimeHeroRecords.h"
#include "src/macro/Openers.h"
#include "src/manager/BasePageLayer.h"

namespace engine {
class Label;
class ListView;
class Node;
}  // namespace engine
class GlobalScheduler;
class VXPushButton;

class TimeHeroTurnLayer : public BasePageLayer {
 public:
  static constexpr const char* kModulePath = vx::screens::TIME_HERO_TURN;
  static constexpr const char* _timeUpdateName = "TIME_HERO_TURN";
  static constexpr float kListHeight = 370;
  // The slot points in the wheel image (origin at its lower left), slots 1 to 8.
  static const std::vector<engine::Vec2>& slotPoints();

  // From the whole "limitPetList?" reply.
  static std::shared_ptr<TimeHeroTurnLayer> create(const engine::json::Value& data);

  // Sends a spin of 1 or 10.
  void getReard(int count);
  // A claim of the row at `index` (0-based).
  void claim(std::size_t index);

  // What a test may read.
  double arrowAngle() const { return _arrowAngle; }
  int lastTar() const { return _lastTar; }
  int ringSlot() const { return _ringSlot; }
  bool isSpinning() const { return _spinning; }
  const TimeHero::WheelList& data() const { return _data; }
  engine::Node* wheel() const { return _wheel.get(); }
  engine::ListView* rowList() const { return _list.get(); }

  void onEnter() override;
  void cleanup() override;

  TimeHeroTurnLayer() = default;

 private:
  void initUI();
  void buildLeftColumn();
  void buildWheel();
  void buildSpinButtons();
  void buildRightColumn();
  void refreshItem();
  void refreshTableView();
  std::shared_ptr<engine::Node> makeRow(std::size_t index);
  void startCountdown();
  void setSpinButtonsClickable(bool on);
  void onSpinReply(const TimeHero::SpinReply& reply);
  void turn(const TimeHero::SpinReply& reply);
  void stepDone();
  void endHandle(const TimeHero::SpinReply& reply);
  void refreshData();
  void moveRingTo(int slot);

  TimeHero::WheelList _data;
  int _lastTar = 0;
  bool _first = true;
  bool _spinning = false;
  bool _cleanedUp = false;
  double _arrowAngle = 0;
  int _ringSlot = 1;
  std::vector<bool> _claiming;
  std::shared_ptr<GlobalScheduler> _scheduler;
  std::shared_ptr<engine::Node> _wheel, _arrow, _ring, _mid;
  std::vector<std::shared_ptr<engine::Node>> _slotNodes;
  std::shared_ptr<VXPushButton> _oneBtn, _tenBtn;
  std::shared_ptr<engine::Label> _timeValue, _countValue;
  std::vector<std::shared_ptr<engine::Node>> _prices;
  std::shared_ptr<engine::ListView> _list;
};
