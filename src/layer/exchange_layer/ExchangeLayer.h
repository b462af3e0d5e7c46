// ExchangeLayer: the recruitment page. The hero draw on the left, the treasure draw on the
// right, one or ten at a time, with one free single draw on a side whenever its countdown has
// run out; each side shows its stones and an entry into its exchange. The page asks
// "openRecruit?" for both countdowns when it opens, counts them down itself (one ticker, tag
// SCHEDULE_TAY_ONE), sends the draws and applies each reply in order; a hero draw reply may move
// the player to another game server first (RecruitDraw).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/layer/exchange_layer/ExchangeRecords.h"
#include "src/layer/exchange_layer/RecruitDraw.h"
#include "src/macro/Openers.h"
#include "src/manager/BasePageLayer.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class VXPushButton;
class TopBarLayer;

class ExchangeLayer : public BasePageLayer {
 public:
  static constexpr const char* kFreeEffectName = RecruitDraw::kFreeEffectName;
  static constexpr const char* kModulePath = vx::screens::EXCHANGE;
  static constexpr const char* kHeroSubPath = "src/layer/exchange_layer/ExchangeHeroSubLayer";
  static constexpr const char* kEquipSubPath = "src/layer/exchange_layer/ExchangeEquipSubLayer";
  // The tag of the page's one ticker.
  static constexpr int SCHEDULE_TAY_ONE = 10000;
  static constexpr const char* kBackground = "res/exchange/exchange_bg.jpg";
  static constexpr const char* kHeroPanelImage = "res/exchange/exchange_hero_img.png";
  static constexpr const char* kEquipPanelImage = "res/exchange/exchange_equip_img.png";
  static constexpr const char* kRewardBackground = "res/exchange/reward/reward_background.jpg";

  enum class Ticker { None, Hero, Equip, Both };

  // The page; the opening request is sent at once.
  static std::shared_ptr<ExchangeLayer> create();

  // The free-state evaluation of both sides (of the hero side alone until the treasure panel
  // exists); stops the running ticker and starts the one the states ask for.
  void checkFreeExchange();
  // Re-read a side's stone count and its exchange red point.
  void refreshData();
  void refreshData_Equip();
  // The draws: 1 or 10 of the hero side (recruitType 1) or of the treasure side (2).
  void doHttpRequest(int times);
  void doHttpRequest_Equip(int times);
  // The ten-draw count as the hint shows it.
  void refreshRemainCount();

  // What the page shows, for tests and tools.
  Ticker ticker() const { return _ticker; }
  std::int64_t heroCountdown() const { return _one_times_cd; }
  std::int64_t equipCountdown() const { return _one_times_cd_Equip; }
  bool isOpened() const { return _equip.built; }
  bool isDrawing(bool hero) const { return hero ? _hero.drawing : _equip.drawing; }

  void onEnter() override;
  void cleanup() override;

  ExchangeLayer() = default;

 private:
  // The widgets and state of one side.
  struct Side {
    bool built = false;
    bool hero = true;
    bool counting = false;  // the running ticker still counts this side
    bool drawing = false;   // a draw of this side is in flight
    bool unlocked = false;
    RecruitDraw::SecondCounter seconds;  // restarted whenever the side's countdown is set
    std::shared_ptr<engine::Node> panel;
    std::shared_ptr<VXPushButton> oneButton, tenButton;
    std::shared_ptr<engine::Label> countdown, freeWord, freeThisTime, stones, remain;
    // The one draw's price and its diamond, hidden while that draw is free.
    std::shared_ptr<engine::Node> onePrice, onePriceIcon;
    std::shared_ptr<engine::Node> redPoint;
  };

  void init();
  void buildBackground();
  void initHeroUI();
  void initEquipUI(const RecruitOpenReply& reply);
  void buildDrawButtons(Side& side, std::int64_t recruitId);
  void buildStoneRow(Side& side, const char* name, const char* icon, const char* entryImage,
                     const char* entryPressed, const char* subPath);
  void requestOpening();
  void onOpeningReply(const RecruitOpenReply& reply);

  // The display of one side at an evaluation; `bothCounting` picks the hero side's text.
  void showSide(Side& side, std::int64_t countdown, bool bothCounting);
  // The free side says so once, on its button ("本次免费"), with no price; the countdown row
  // keeps its text for when the side counts again.
  void setFreeLook(Side& side);
  void setCountingLook(Side& side, const std::string& text);
  // The counting look (price, countdown row) or the free one ("本次免费" alone).
  void showPrice(Side& side, bool shown);
  void addFreeEffect(Side& side);
  void removeFreeEffect(Side& side);
  void startTicker(Ticker which);
  // Counts, for each side the ticker covers, every whole second gone since that side's own
  // start, so the countdowns keep real time while the page is off the scene (a result show
  // pushed over it holds its actions) and a draw on one side takes no time from the other.
  // Also run when the page comes back, so it never shows a stale wait.
  void tick();
  // The whole seconds of one side since it was last counted; true while it still counts.
  bool tickSide(Side& side, std::int64_t& countdown);
  // One second of one side; true while it still counts.
  bool tickSecond(Side& side, std::int64_t& countdown);

  void refreshStones(Side& side, std::int64_t itemId, double exchangesLeft);
  void refreshTopBarData(const RecruitReply* reply);
  void refreshTopBarData_Equip(const RecruitReply* reply);
  void draw(Side& side, int times);
  void applyHeroDraw(int times, const RecruitReply& reply);
  void takeHeroCountdowns(std::optional<std::int64_t> petCD, std::optional<std::int64_t> itemCD);
  void applyEquipDraw(const RecruitReply& reply);
  void getHeroReward_Equip(const RecruitReply& reply);
  void setDrawing(Side& side, bool on);
  void addGuide();
  TopBarLayer* topBar();

  Side _hero, _equip;
  std::int64_t _one_times_cd = 0;
  std::int64_t _one_times_cd1 = 0;
  std::int64_t _one_times_cd_Equip = 0;
  std::int64_t _one_times_cd1_Equip = 0;
  Ticker _ticker = Ticker::None;
  ExchangeUnlockRule _unlock;
  bool _cleanedUp = false;
};
