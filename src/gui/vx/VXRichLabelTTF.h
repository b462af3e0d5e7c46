// VXRichLabelTTF: a label of text in bracket markup: [color=AARRGGBB], [size=N], [b], [i], [u]
// and [image=PATH offsety=N w=N h=N][/image], nested. "[[" is a literal "["; text from other
// players or the server goes through escape() so it can never open a tag.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "src/gui/vx/RichRuns.h"
#include "src/gui/vx/VXTouch.h"

class VXRichLabelTTF : public engine::Node {
 public:
  static constexpr float kDefaultFontSize = 20;

  struct Params {
    std::optional<float> fontSize;
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 pos;
    bool clickable = false;
  };
  static std::shared_ptr<VXRichLabelTTF> createWithParams(const Params& params);

  // Shows a bracket text.
  void setString(std::string_view text);
  // The segments of a bracket text; none for an empty text.
  static std::vector<RichRun> parse(std::string_view text, float fontSize = kDefaultFontSize);
  // Shows segments in order.
  void setStringByDatas(const std::vector<RichRun>& segments);
  const std::vector<RichRun>& getDatas() const { return _segments; }
  // The shown text without tags.
  std::string getPlainString() const { return RichRuns::textOf(_segments); }
  // A shadow under every run; colour as 0xAARRGGBB.
  void enableShadow(engine::Size offset, std::uint32_t colour, int blur);
  // The text with every "[" doubled, shown as it stands inside a bracket text.
  static std::string escape(std::string_view text);
  // A colour of eight (or six, opaque) hexadecimal digits, with or without "0x".
  static std::optional<engine::Color4B> parseColour(std::string_view text);

  float getFontSize() const { return _fontSize; }
  VXTouch* touch() { return _touch.get(); }

  // Kept by the typewriter effect: the full text and whether it plays.
  std::string _showInfo;
  bool _isPlaying = false;

 private:
  VXRichLabelTTF() = default;
  void relayout();

  float _fontSize = kDefaultFontSize;
  std::vector<RichRun> _segments;
  std::optional<RichShadow> _shadow;
  std::shared_ptr<VXTouch> _touch;
};
