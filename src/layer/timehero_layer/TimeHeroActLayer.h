// TimeHeroActLayer: the limited-time hero offer. A pop-up that sells one hero for a fixed price:
// its figure (a tap opens the skill preview), name, the event's dates, five aptitude scores and
// five skills, the player's balance of the price's currency, the price and the heroes left
// server-wide; the buy button sends "exchangeLimitPet?" and waits for its reply.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/JsonFwd.h"
#include "src/gui/VXPopLayer.h"
#include "src/layer/timehero_layer/TimeHeroRecords.h"

namespace engine {
class Label;
}
class VXPushButton;

class TimeHeroActLayer : public VXPopLayer {
 public:
  static constexpr const char* kModulePath = "src/layer/timehero_layer/TimeHeroActLayer";
  static constexpr const char* kName = "TimeHeroActLayer";

  // Shown at once (no pop animation); the caller adds it to a parent.
  static std::shared_ptr<TimeHeroActLayer> create(const engine::json::Value& data);

  // The balance of the price's currency and its icon; nothing for an unknown currency.
  struct Resource {
    std::optional<double> balance;
    std::string icon;
  };
  static Resource currentCostResource(const TimeHero::Offer& offer);

  void buyBtnCallback();
  void openPreview();
  const TimeHero::Offer& offer() const { return _offer; }
  bool isBuying() const { return _buying; }

  TimeHeroActLayer() = default;

 private:
  void initLayer();
  void refreshFigures();
  void applyPurchase(const engine::json::Value& reply);

  TimeHero::Offer _offer;
  bool _buying = false;
  std::shared_ptr<VXPushButton> _buy;
  std::shared_ptr<engine::Label> _balance, _surplus;
};
