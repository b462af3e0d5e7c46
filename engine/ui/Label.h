// Label: a node that shows text in the system font, a TrueType font or a bitmap font, measured
// with the real font so that its content size is the text's.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// Label: a node that shows text in the system font, a TrueType font or a bitmap font. Text is
// measured with the real font: the content size is the measured text (or the fixed box), and it
// is current as soon as any setter returns. A fixed width wraps the text (Chinese text between
// any two characters); alignment places the lines in the box; shadow and outline are drawn
// under the text. A bitmap font is drawn from its .fnt file and page images; where the file is
// absent, in the TrueType font, in the colour and size its stand-in entry (res/fonts/bmfonts.json)
// gives.
class Label : public Node, public Drawable {
 public:
  enum class Type { SYSTEM, TTF, BMFONT };
  static constexpr float kDefaultFontSize = 20;

  // `font` names a system font, which is always the packaged CJK font here.
  static std::shared_ptr<Label> createWithSystemFont(std::string_view text, std::string_view font,
                                                     float size, Size dimensions = {},
                                                     TextHAlignment h = TextHAlignment::LEFT,
                                                     TextVAlignment v = TextVAlignment::TOP);
  static std::shared_ptr<Label> createWithTTF(std::string_view text, std::string_view fontFile,
                                              float size, Size dimensions = {},
                                              TextHAlignment h = TextHAlignment::LEFT,
                                              TextVAlignment v = TextVAlignment::TOP);
  // Laid out once, with the extra space between characters already applied.
  static std::shared_ptr<Label> createWithBMFont(std::string_view fntFile, std::string_view text,
                                                 TextHAlignment h = TextHAlignment::LEFT,
                                                 float maxLineWidth = 0,
                                                 float additionalKerning = 0);
  static std::shared_ptr<Label> create();

  Type getLabelType() const { return _type; }
  void setString(std::string_view text);
  const std::string& getString() const { return _text; }

  void setSystemFontSize(float size) { setFontSize(size); }
  float getSystemFontSize() const { return _fontSize; }
  void setFontSize(float size);
  float getFontSize() const { return _fontSize; }
  // A TrueType file (asset path); "" = the system font.
  void setFontFile(std::string_view file);
  const std::string& getFontFile() const { return _style.font.file; }
  const std::string& getBMFontFile() const { return _bmFont; }
  // The bitmap font drawn with; null when the file is absent (the TrueType stand-in draws).
  const BitmapFont* getBitmapFont() const { return _bitmap.get(); }

  // A fixed box: width > 0 wraps, height > 0 fixes the height (the text is aligned in it).
  void setDimensions(float width, float height);
  Size getDimensions() const { return _dimensions; }
  void setWidth(float width) { setDimensions(width, _dimensions.height); }
  void setMaxLineWidth(float width) { setWidth(width); }
  float getMaxLineWidth() const { return _dimensions.width; }
  void setAlignment(TextHAlignment h) { _hAlign = h; }
  void setAlignment(TextHAlignment h, TextVAlignment v) { _hAlign = h, _vAlign = v; }
  void setHorizontalAlignment(TextHAlignment h) { _hAlign = h; }
  void setVerticalAlignment(TextVAlignment v) { _vAlign = v; }
  TextHAlignment getHorizontalAlignment() const { return _hAlign; }
  TextVAlignment getVerticalAlignment() const { return _vAlign; }
  // Distance between baselines; 0 = the font's own.
  void setLineHeight(float h);
  float getLineHeight() const { return _block->lineHeight; }
  // Extra space between characters, in pixels (may be negative).
  void setAdditionalKerning(float k);
  float getAdditionalKerning() const { return _style.extraSpacing; }

  // Text colour, multiplied by the node's colour and opacity.
  void setTextColor(Color4B c) { _textColor = c; }
  Color4B getTextColor() const { return _textColor; }
  void enableShadow(Color4B colour = {0, 0, 0, 255}, Size offset = {2, -2}, int blur = 0);
  void enableOutline(Color4B colour, int width);
  void enableBold();
  void enableItalics();
  void enableUnderline();
  // Drops shadow, outline and the styles.
  void disableEffect();
  bool isShadowEnabled() const { return _shadow; }
  Color4B getShadowColor() const { return _shadowColor; }
  Size getShadowOffset() const { return _shadowOffset; }
  int getShadowBlurRadius() const { return _shadowBlur; }
  int getOutlineSize() const { return _outline; }
  Color4B getOutlineColor() const { return _outlineColor; }

  // The laid-out lines.
  const TextBlock& getTextBlock() const { return *_block; }
  int getStringNumLines() const { return static_cast<int>(_block->lines.size()); }
  const TextStyle& getTextStyle() const { return _style; }
  // Lays the text out again (after a change of font files on disk, for instance).
  void updateContent() { relayout(); }

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  Label();
  void relayout();
  void applyBitmapStandIn();
  void drawBitmapLine(Renderer& renderer, const DrawState& state, const TextLine& line, Vec2 at);

  Type _type = Type::SYSTEM;
  std::string _text;
  std::string _bmFont;
  std::shared_ptr<const BitmapFont> _bitmap;
  float _fontSize = kDefaultFontSize;
  TextStyle _style;
  float _lineHeight = 0;
  Size _dimensions;
  TextHAlignment _hAlign = TextHAlignment::LEFT;
  TextVAlignment _vAlign = TextVAlignment::TOP;
  Color4B _textColor;
  bool _shadow = false;
  Color4B _shadowColor{0, 0, 0, 255};
  Size _shadowOffset{2, -2};
  int _shadowBlur = 0;
  int _outline = 0;
  Color4B _outlineColor{0, 0, 0, 255};
  // Shared with other labels of the same text and style (TextLayout::layoutShared); never null.
  std::shared_ptr<const TextBlock> _block;
};

}  // namespace engine
