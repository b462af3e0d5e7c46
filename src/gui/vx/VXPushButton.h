// VXPushButton: the push button of every screen. It shows one of its looks (normal, pressed or
// selected, disabled; disabled wins), a caption, plays its click sound and runs its release
// callback when a click completes, with the shared touch behaviour.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "src/gui/vx/VXTouch.h"
#include "src/gui/vx/VXTouchable.h"
#include "src/manager/BackKey.h"

namespace vx {

// The record given to VXPushButton::createWithParams and the button factories; every field is
// optional and the button applies the defaults.
struct ButtonParams {
  std::shared_ptr<engine::Node> normalNode, selectedNode, disableNode;
  // Images for a state whose node is not given.
  std::string normalFile, selectedFile, disableFile;
  std::shared_ptr<engine::Node> label;  // a ready caption
  std::string text, ttf, fnt;
  std::optional<float> fontSize;             // 18
  std::optional<engine::Color3B> fontColor;  // white
  std::optional<std::string> musicFile;      // the common click
  bool needSwallow = true;
  bool clickable = true;
  bool enable = true;
  VXTouch::Callback beganCallback, endCallback, moveCallback;
  engine::Size touchSize;
  float touchScale = 1;
  engine::Vec2 anchor{0.5f, 0.5f};
  std::optional<engine::Vec2> pos;
  float x = 0, y = 0;
  bool needEnableWhenMoving = false;
  bool needEnableWhenOut = false;
  std::optional<bool> isEnableShadow;  // createCommonButton only
  bool btnDisable = false;             // carried with disableNode by some pages; no effect
  // createCommonButton only.
  std::optional<std::string> btnColor;
  std::optional<engine::Size> btnSize;
};

}  // namespace vx

class VXPushButton : public engine::Node, public VXTouchable, public BackKeyTarget {
 public:
  static constexpr float kDefaultFontSize = 18;
  static constexpr std::string_view kDefaultClickSound = "res/sound/sound_clickBtn_effect.mp3";

  static std::shared_ptr<VXPushButton> createWithParams(const vx::ButtonParams& params);
  static std::shared_ptr<VXPushButton> create(std::shared_ptr<engine::Node> normalNode);
  // The two state images by path (either may be empty).
  static std::shared_ptr<VXPushButton> createWithFile(std::string_view normalFile,
                                                      std::string_view selectedFile,
                                                      std::string_view musicFile,
                                                      VXTouch::Callback endCallback);

  // false: the disabled look, and no click.
  void setEnable(bool on);
  bool isEnable() const { return _enabled; }
  // Keeps the selected look (the current tab).
  void setSelected(bool on);
  bool isSelected() const { return _selected; }
  // Replace a state's look by a node or an image path.
  void setStateNormal(std::shared_ptr<engine::Node> node);
  void setStateNormal(std::string_view file);
  void setStateSelected(std::shared_ptr<engine::Node> node);
  void setStateSelected(std::string_view file);
  engine::Node* getStateNormal() const { return _normal.get(); }
  engine::Node* getStateSelected() const { return _selectedNode.get(); }
  engine::Node* getStateDisabled() const { return _disabled.get(); }
  // The caption: a label the button made, or the node given as `label`.
  engine::Node* getLabel() const { return _label.get(); }
  void setText(std::string_view text);
  void setString(std::string_view text) { setText(text); }
  void setLabelColor(engine::Color3B c);
  void setLabelSize(float size);
  const std::string& getMusicFile() const { return _musicFile; }

  // Which look shows now.
  enum class Look { Normal, Selected, Disabled };
  Look currentLook() const;

  // A close button (vx::createBtnClose) answers the back key as a tap while it can be tapped,
  // so the back key closes the topmost pop-up or dialog as its close button does.
  void setClosesOnBackKey(bool on) { _closesOnBackKey = on; }
  bool onBackKey() override;

 private:
  VXPushButton() = default;
  void init(const vx::ButtonParams& p);
  void place(const std::shared_ptr<engine::Node>& node, int z);
  void replaceState(std::shared_ptr<engine::Node>& slot, std::shared_ptr<engine::Node> node);
  engine::Label* captionLabel() const;
  void refreshLook();

  std::shared_ptr<engine::Node> _normal, _selectedNode, _disabled, _label;
  std::string _musicFile;
  float _touchScale = 1;
  float _baseScaleX = 1, _baseScaleY = 1;
  bool _enabled = true;
  bool _closesOnBackKey = false;
  bool _selected = false;
  bool _pressed = false;
};
