// ExShowHeroRewardPop: the animated result of a hero draw of one or ten, pushed as a module with
// the accepted reply. It stores the reply's new heroes and items before the first card, reveals
// one card per result (a ten show 0.2 s after it starts, then card after card, each new hero
// holding the chain in the new-hero show until it is closed), turns owned heroes into their
// stones in a second stage, and ends with a paid draw of the same size again and OK. A draw
// again stays on the current server and hands its countdowns to the pages beneath.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "src/gui/vx/VXDialog.h"
#include "src/layer/exchange_layer/ExchangeRecords.h"
#include "src/layer/exchange_layer/RecruitDraw.h"

namespace engine {
class Label;
}
class VXPushButton;

class ExShowHeroRewardPop : public VXDialog {
 public:
  static constexpr const char* kModulePath = RecruitDraw::kHeroRewardPath;
  static constexpr const char* kBackground = "res/exchange/reward/reward_background.jpg";
  static constexpr double kFirstCardAt = 0.2;     // ten show
  static constexpr double kCardGrowth = 0.1;      // each card grows to its frame scale
  static constexpr double kOneRevealAt = 0.1333;  // single show
  static constexpr float kCardAreaWidth = 925;
  static constexpr float kCardAreaHeight = 420;

  // One card as a stage shows it.
  struct CardEntry {
    static constexpr int kHeroCard = 1;
    static constexpr int kItemCard = 2;
    std::int64_t id = 0;  // the hero id (0: none)
    int starLevel = 0;
    std::int64_t itemId = 0;
    std::optional<std::int64_t> count;  // none: the card shows no amount
    bool is_new = false;
    int show_type = kItemCard;
    bool operator==(const CardEntry&) const = default;
  };
  // The cards of stage 1 or 2, one per result in order.
  static std::vector<CardEntry> _countData(const RecruitReply& reply, int stage);
  // The slot of card n (1 to 10) in the card area of a ten show.
  static engine::Vec2 tenSlot(int n);

  static std::shared_ptr<ExShowHeroRewardPop> create(const engine::json::Value& reply);

  // What a test may read.
  bool isTenShow() const { return _param.size() > 1; }
  int getStage() const { return _stage; }
  int revealedCount() const { return _revealed; }
  const RecruitReply& getData() const { return _data; }
  engine::Node* getContainer() const { return _img_bg.get(); }
  engine::Node* getCardArea() const { return _juan_zhou_bg.get(); }

  void cleanup() override;

  ExShowHeroRewardPop() = default;

 private:
  struct Held {
    std::shared_ptr<engine::Node> card;
    std::shared_ptr<engine::Node> effect;
    std::shared_ptr<engine::Label> name;
  };

  void init(const RecruitReply& reply);
  void buildCounter();
  void dealWithData(const RecruitReply& reply);
  void loadDataForHero();
  void loadDataForEquip();
  Held createNode(const CardEntry& entry, const char* effectPath) const;
  void addMengBan(engine::Node& node);
  void emptyContainer();

  void initOne();
  void revealOne(bool withFirstOk);
  void doActionForOne();
  void initTen();
  void doActionForTen(std::size_t index);
  void showFirstOk(engine::Vec2 pos);

  void toExchangeEquip();
  void changeToStones(std::size_t index, engine::Node& parent, engine::Vec2 pos);
  void doActionForTenSecond();
  void doActionForOneSecond();
  void doActionForButton(double delay, double fade);
  std::shared_ptr<VXPushButton> getTryAgainButton(int count);
  void doHttpRequest(int count);
  void applyDrawAgain(int count, const RecruitReply& reply);
  void refreshCounter();
  engine::Vec2 cardPos() const;
  engine::Vec2 buttonsPos() const;

  RecruitReply _data;
  std::vector<CardEntry> _param;
  std::vector<Held> _heroHeld;   // stage 1: _item_tab, _effect_tab, _item_name
  std::vector<Held> _equipHeld;  // stage 2: _ex_item_tab, _ex_effect_tab, _ex_item_name
  bool _btn_is_click = true;
  std::shared_ptr<engine::Node> _img_bg;
  std::shared_ptr<engine::Node> _juan_zhou_bg;
  std::shared_ptr<engine::Label> _gold_num;
  std::shared_ptr<VXPushButton> _firstOk, _tryAgain, _closeOk;
  int _stage = 1;
  int _revealed = 0;
  bool _drawing = false;
  bool _cleanedUp = false;
};
