// ExchangeHeroLayer: the single hero draw page. Hero draws alone (one or ten) with their prices,
// the free single draw and its countdown, the hero stones with the entry to their exchange, and a
// button to the recruitment page for treasure draws. Made from an "openRecruit?" reply; its draws
// are the recruitment page's hero draws (RecruitDraw), server move included.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/platform/JsonFwd.h"
#include "src/layer/exchange_layer/ExchangeRecords.h"
#include "src/layer/exchange_layer/RecruitDraw.h"
#include "src/manager/BasePageLayer.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class VXPushButton;
class TopBarLayer;

class ExchangeHeroLayer : public BasePageLayer {
 public:
  static constexpr const char* kModulePath = "src/layer/exchange_layer/ExchangeHeroLayer";
  static constexpr int SCHEDULE_TAY_ONE = 10000;
  static constexpr const char* kFrameImage = "res/exchange/exchange_frame.png";

  // From the whole "openRecruit?" reply; the callback runs when the page is cleaned up.
  static std::shared_ptr<ExchangeHeroLayer> create(const engine::json::Value& reply,
                                                   std::function<void()> callback = {});

  void checkFreeExchange();
  // Re-reads the stone count and the exchange red point (stones, exchanges left, unlock).
  void refreshData();
  void doHttpRequest(int count);

  // What a test may read.
  std::int64_t heroCountdown() const { return _one_times_cd; }
  bool isCounting() const { return _counting; }
  bool isDrawing() const { return _drawing; }

  void onEnter() override;
  void cleanup() override;

  ExchangeHeroLayer() = default;

 private:
  void initUI(const engine::json::Value& reply);
  void buildTreasureEntry(bool treasureFree);
  void buildFrame();
  void buildDrawButtons();
  void buildExchangePanel();
  void setFreeLook(bool free);
  // Counts every whole second gone since the countdown was set or last counted, so the wait
  // keeps real time under a result show; also run when the page comes back.
  void timeCountDowmOne();
  void countOneSecond();
  void applyDraw(int count, const RecruitReply& reply);
  void takeCountdowns(std::optional<std::int64_t> petCD, std::optional<std::int64_t> itemCD);
  void addGuide();
  TopBarLayer* topBar();

  std::int64_t _one_times_cd = 0;
  std::int64_t _one_times_cd1 = 0;
  bool _counting = false;
  RecruitDraw::SecondCounter _seconds;  // restarted whenever _one_times_cd is set
  bool _drawing = false;
  bool _cleanedUp = false;
  ExchangeUnlockRule _unlock;
  bool _unlocked = false;
  std::function<void()> _callback;
  std::shared_ptr<VXPushButton> _one_times_btn, _ten_times_btn;
  std::shared_ptr<engine::Node> _one_times_gold, _one_spend_diamond_num;
  std::shared_ptr<engine::Label> _this_free_label, _one_times_timeDown, _free_font, _soul_piece_num;
  std::shared_ptr<engine::Node> _redPoint;
};
