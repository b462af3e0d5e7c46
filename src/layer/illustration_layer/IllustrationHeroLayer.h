// IllustrationHeroLayer: the catalogue's page of one hero, laid over the catalogue: the hero's
// figure, name and role, its feature and story and its six scores, with arrows to the previous
// and next hero in the order the catalogue lists them in its current sort mode. Every hero the
// page turns to is reported to the catalogue through the callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "src/gui/vx/VXDialog.h"
#include "src/layer/illustration_layer/IllustrationRecords.h"

class VXPushButton;
namespace engine {
class Label;
class SkeletonAnimation;
}  // namespace engine

struct IllustrationHeroParams {
  int id = 0;    // the hero shown first
  int sort = 1;  // the catalogue's sort mode: the order the arrows follow
  std::function<void(int heroId)> callBack;
};

class IllustrationHeroLayer : public VXDialog {
 public:
  static constexpr const char* kModulePath = "src/layer/illustration_layer/IllustrationHeroLayer";
  static constexpr engine::Size kPanelSize{900, 500};
  static constexpr std::uint8_t kShade = 160;

  // The page; the caller shows it (LayerManager::addLayout with noHide).
  static std::shared_ptr<IllustrationHeroLayer> create(const IllustrationHeroParams& params);

  int heroId() const { return _info.id; }
  int sort() const { return _sort; }
  const IllustrationHeroInfo& info() const { return _info; }
  engine::SkeletonAnimation* figure() const { return _figure.get(); }
  VXPushButton* leftArrow() const { return _left.get(); }
  VXPushButton* rightArrow() const { return _right.get(); }
  VXPushButton* closeButton() const { return _close.get(); }

 private:
  IllustrationHeroLayer() = default;
  void build();
  void show(int heroId);
  void step(int delta);

  int _sort = 1;
  std::function<void(int)> _callBack;
  std::vector<int> _order;
  IllustrationHeroInfo _info;
  std::shared_ptr<engine::Node> _panel, _figureBase;
  std::shared_ptr<engine::SkeletonAnimation> _figure;
  std::shared_ptr<engine::Label> _name, _autograph, _feature, _description;
  std::vector<std::shared_ptr<engine::Label>> _scores;
  std::shared_ptr<VXPushButton> _left, _right, _close;
};
