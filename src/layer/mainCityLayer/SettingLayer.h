// SettingLayer: the settings pop-up the main city's avatar opens. It shows the player's name,
// level and avatar, and the avatars of the player's heroes to choose from: a tap on one reports
// it as the new avatar (kind 1 with the hero id). While it is open, a change of the player's
// figures (REFRESH_TOP_INFO) refreshes its own line and is reported as kind 2.
#pragma once

#include <memory>
#include <vector>

#include "src/gui/VXPopLayer.h"
#include "src/layer/mainCityLayer/CityScreens.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class SettingLayer : public VXPopLayer, public SettingCallbackTarget {
 public:
  static constexpr const char* kName = "SettingLayer";
  static constexpr std::size_t kAvatarsPerRow = 6;

  static std::shared_ptr<SettingLayer> create();
  ~SettingLayer() override;

  void setSettingCallback(SettingCallback callback) override { _callback = std::move(callback); }
  // The hero ids offered as avatars, in the order shown.
  const std::vector<long long>& avatarIds() const { return _avatarIds; }
  // The avatar button of hero `id`, named "avatar_" followed by the id.
  static std::string avatarName(long long id) { return "avatar_" + std::to_string(id); }

 private:
  SettingLayer() = default;
  void build();
  void refreshPlayerLine();
  void choose(long long heroId);

  SettingCallback _callback;
  std::vector<long long> _avatarIds;
  std::shared_ptr<engine::Label> _playerLine;
  std::shared_ptr<engine::Sprite> _current;
};
