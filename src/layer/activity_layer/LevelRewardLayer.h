// LevelRewardLayer: the daily-welfare tab of one-time rewards for reaching player levels: one
// row per `levelreaword` row the player has not claimed ("levelRewardRecord?" lists the claimed
// levels), with its rewards and a claim button, green while the player's level reaches the row
// when the row's view is built, red otherwise. A row's view is built once and kept while the
// page lives, so it keeps its colour. A claim ("levelReward?" with the level) is sent only when
// the player's level reaches the row; an accepted claim removes the row, and an empty list shows
// the prompt.
#pragma once

#include <memory>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/layer/activity_layer/ActivityTab.h"

namespace engine {
class Label;
}
namespace vx {
class VXTableView;
}

class LevelRewardLayer : public ActivityTabPage {
 public:
  using Value = engine::json::Value;

  static constexpr const char* kAdvert = "res/activities/levelreward/levelreward_advertsp.png";
  static constexpr const char* kCaption = "res/activities/levelreward/levelreward_titlesp.png";
  static constexpr const char* kPromptName = "levelRewardNone";

  static std::shared_ptr<LevelRewardLayer> create(const ActivityTabParams& params);

  // The rows still listed, in table order.
  const Value& rows() const { return _rows; }
  vx::VXTableView* list() const { return _list.get(); }
  // The view built for a list position, or null while it has not been in view.
  engine::Node* rowView(std::size_t position) const;
  engine::Node* prompt() const { return _prompt; }

  void cleanup() override;

 private:
  LevelRewardLayer() = default;
  void build(const ActivityTabParams& params);
  std::shared_ptr<engine::Node> buildRowView(const Value& row);
  void press(int level);
  void removeRow(int level);
  void showPromptIfEmpty();

  Value _rows = Value::array();
  std::vector<std::shared_ptr<engine::Node>> _views;
  std::shared_ptr<vx::VXTableView> _list;
  engine::Node* _prompt = nullptr;
};
