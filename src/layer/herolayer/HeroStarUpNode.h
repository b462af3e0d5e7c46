// HeroStarUpNode: the star-up panel of the hero details screen. Previews the hero's five growth
// values at its star and, while it can still gain one, at the next; shows what the next star
// costs (the hero's chips below five stars, evolution stones for the sixth, and jade); sends the
// star-up or evolution request, applies the reply to the local store and the player, has the
// screen refresh, shows the result pop-up and the power banner, and redraws itself in place:
// star-up state, evolution state (five stars, rank 6 or more) or top state.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/JsonValue.h"
#include "engine/render/RenderTypes.h"
#include "src/layer/herolayer/HeroFunctionPanel.h"

class VXPushButton;
namespace engine {
class Label;
}

class HeroStarUpNode : public HeroFunctionPanel {
 public:
  using Value = engine::json::Value;

  enum class State { StarUp, Evolution, Top };

  static constexpr engine::Size kSize{365, 470};
  static constexpr const char* kGlowName = "starupGlow";
  static constexpr const char* kDropPopName = "ItemDropPop";
  static constexpr int kEvolutionStone = 9000;
  static constexpr double kGuideDelay = 0.1;
  static constexpr double kJadeShortenAbove = 1000000;
  // The attribute keys of the preview rows, top to bottom.
  static constexpr std::array<std::string_view, 5> detail_ziduan{
      "hp", "physicalattack", "manaattack", "physicaldefence", "manadefence"};

  static std::shared_ptr<HeroStarUpNode> create(const Value& hero, HeroInfoLayer* screen);

  void reFreshHeroFunctionInfo(const Value& hero) override;
  bool offersCostFeicui() const override { return true; }
  void reFreshCostFeicui() override;

  static std::optional<engine::Color4B> getStarUpTextColor(std::string_view key);
  // The growth value of an attribute key at star s, rounded up to one decimal; 0 above star 6,
  // for a star without a row or a key not in detail_ziduan.
  double getAddNumber(std::string_view key, int star) const;

  State state() const { return _state; }
  double chipNumber() const { return chip_number; }
  double evolutionRock() const { return evolution_rock; }
  double startUpList() const { return startUp_list; }
  VXPushButton* starUpButton() const { return start_star_up_btn.get(); }
  VXPushButton* reHandlingButton() const { return start_ReHandling_btn.get(); }
  engine::Label* costTitle() const { return _starupCostTitle_label.get(); }
  engine::Label* ownedLabel() const { return _ownedLabel.get(); }
  engine::Label* needLabel() const { return _needLabel.get(); }
  engine::Label* itemNameLabel() const { return _itemName.get(); }
  engine::Label* jadeLabel() const { return _jadeLabel.get(); }
  engine::Label* promptLabel() const { return _prompt.get(); }
  engine::Node* costIcon() const { return _costIcon.get(); }
  engine::Node* propertyArea() const { return property_bg.get(); }

  void onEnter() override;
  void cleanup() override;

 private:
  HeroStarUpNode() = default;
  void init(const Value& hero, HeroInfoLayer* screen);
  void readRecord(const Value& hero);
  void countPieces();
  void buildFrame();
  void setPropertyPart(const Value& hero);
  void buildCostArea();
  void buildButton();
  void showPrompt();
  void removeAdvanceElement();
  void applyState();
  void reFreshCostItemInfo(double have, double need);
  void setButtonEffect();
  void removeStarUpButtonEffect();
  void onStarUpTap();
  void onReHandlingTap();
  void sendRequest(bool evolution);
  void reFreshHeroStarupData(const Value& reply);
  void addGuide();
  double jadeCost() const;
  VXPushButton* stateButton() const;

  HeroInfoLayer* infoLayer = nullptr;
  Value data = Value::object();
  long long hero_id = 0;
  int current_star = 0;
  int current_rank = 0;
  Value costItemStaticData = Value::object();
  Value hero_grow = Value::array();
  Value starUp_list_arr = Value::object();
  double startUp_list = 0;
  double chip_number = 0;
  double evolution_rock = 0;
  double _oldFightValue = 0;
  double _newFightValue = 0;
  float starup_fontSize = 18;
  State _state = State::Top;

  std::shared_ptr<engine::Node> property_bg, costBg, _costIcon;
  std::shared_ptr<VXPushButton> start_star_up_btn, start_ReHandling_btn, _addButton;
  std::shared_ptr<engine::Label> _starupCostTitle_label, _ownedLabel, _needLabel, _itemName,
      _jadeLabel, _prompt;
};
