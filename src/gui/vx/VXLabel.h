// VXLabel: the text label every screen uses, made from a text and size or from a LabelParams
// record: a system, TrueType or bitmap-font label, with optional touch handling.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/event/Touch.h"
#include "engine/ui/Label.h"
#include "src/gui/vx/VXTouch.h"

namespace vx {

// The record given to VXLabel::createWithParams (and vx::createLabel); every field optional.
struct LabelParams {
  std::string text;
  std::optional<float> fontSize;
  std::optional<float> size;  // the same as fontSize (older callers)
  std::string ttf;            // empty = the system font
  std::string fnt;            // given: a bitmap-font label
  std::optional<float> kerning;
  engine::Vec2 pos;
  engine::Color3B color{255, 255, 255};
  engine::Vec2 anchor{0.5f, 0.5f};
  bool needSwallow = false;
  bool clickable = true;
  VXTouch::Callback beganCallback;
  VXTouch::Callback endCallback;
  engine::Size touchSize;
};

}  // namespace vx

class VXLabel {
 public:
  static constexpr float kDefaultFontSize = 20;
  // The system font every label without a TrueType file uses.
  static constexpr std::string_view kSystemFont = "SystemFont";

  // A system-font label of the text.
  static std::shared_ptr<engine::Label> create(std::string_view text,
                                               float fontSize = kDefaultFontSize);
  static std::shared_ptr<engine::Label> create(double number, float fontSize = kDefaultFontSize);
  static std::shared_ptr<engine::Label> createWithParams(const vx::LabelParams& params);
  // The touch behaviour a label gets when its record asks for callbacks (else null).
  static std::shared_ptr<VXTouch> touchOf(const engine::Label& label);
};
