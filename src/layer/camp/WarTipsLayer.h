// WarTipsLayer: the banner that announces a time-limited battle over every scene: the world
// boss has opened ("boss"), the camp war has begun ("campstart") or is ten minutes or more
// away ("camp"). It shows the battle's name and one line below the top edge; a tap removes it,
// and unless it was made to stay it fades out by itself after a few seconds.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Node.h"

class VXPushButton;
namespace engine {
class Label;
}

class WarTipsLayer : public engine::Node {
 public:
  static constexpr const char* kModulePath = "src/layer/camp/WarTipsLayer";
  static constexpr std::string_view kName = "warTipsLayer";
  static constexpr std::string_view kBackground = "res/camp/warTips/warTips_bg.png";
  static constexpr float kBelowTop = 150;   // from the screen's top to the banner's centre
  static constexpr double kShowSeconds = 5;  // before the fade starts
  static constexpr double kFadeSeconds = 0.5;

  // The banner for `what`; null for a text that names no battle. With `stay` it waits for a
  // tap instead of leaving by itself.
  static std::shared_ptr<WarTipsLayer> create(bool stay, std::string_view what);

  VXPushButton* getBanner() const { return _banner; }
  engine::Label* getTitle() const { return _title; }
  engine::Label* getMessage() const { return _message; }

 private:
  WarTipsLayer() = default;
  void init(bool stay, int kind, std::string_view message);

  VXPushButton* _banner = nullptr;
  engine::Label* _title = nullptr;
  engine::Label* _message = nullptr;
};
