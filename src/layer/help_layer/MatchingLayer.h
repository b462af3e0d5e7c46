// MatchingLayer: the recommended line-ups, a read-only page that shows the `tuijian` line-ups
// one at a time (name, introduction and the heroes as figures on five places) with two arrows
// that page through them without wrapping. It changes nothing and sends nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "src/layer/illustration_layer/IllustrationRecords.h"
#include "src/manager/BasePageLayer.h"

namespace engine {
class Label;
class SkeletonAnimation;
}  // namespace engine
class VXPushButton;

class MatchingLayer : public BasePageLayer {
 public:
  static constexpr float kFigureScale = 0.78f;
  // The paging arrows, normal and pressed (the catalogue's hero page pages with them too).
  static constexpr const char* kArrowLeft = "res/help/match/arrow_left_normal.png";
  static constexpr const char* kArrowLeftPressed = "res/help/match/arrow_left_selected.png";
  static constexpr const char* kArrowRight = "res/help/match/arrow_right_normal.png";
  static constexpr const char* kArrowRightPressed = "res/help/match/arrow_right_selected.png";
  // The five places of the figure area, in list order: three on the upper row from left to
  // right, two on the lower row between them.
  static constexpr engine::Vec2 kPlaces[lineups::kPlaces] = {
      {600, 330}, {790, 330}, {980, 330}, {695, 170}, {885, 170}};

  // Makes the page and shows it (LayerManager::addLayout); the opener's node is not needed.
  static std::shared_ptr<MatchingLayer> create(engine::Node* opener = nullptr);

  // Shows the line-up at currentIndex.
  void refreshInfo();
  // Places the figures of these heroes on the first places.
  void createHero(const std::vector<int>& heroIds);

  int currentIndex() const { return _currentIndex; }
  int maxIndex() const { return _maxIndex; }
  const std::vector<RecommendedLineup>& teamDatas() const { return _teamDatas; }
  // The figures on their places, place 1 first.
  const std::vector<std::shared_ptr<engine::SkeletonAnimation>>& figures() const {
    return _figures;
  }
  engine::Label* titleLabel() const { return _title.get(); }
  engine::Label* descriptionLabel() const { return _description.get(); }
  VXPushButton* leftArrow() const { return _left.get(); }
  VXPushButton* rightArrow() const { return _right.get(); }

 private:
  MatchingLayer() = default;
  void init();

  std::vector<RecommendedLineup> _teamDatas;
  int _currentIndex = 1;
  int _maxIndex = 0;
  std::shared_ptr<engine::Node> _figureArea;
  std::vector<std::shared_ptr<engine::SkeletonAnimation>> _figures;
  std::shared_ptr<engine::Label> _title, _description;
  std::shared_ptr<VXPushButton> _left, _right;
};
