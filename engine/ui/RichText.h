// RichText: a node laid out from runs of text, images and line breaks within a width, each
// text run with its own font, size and colour.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/FontCache.h"

namespace engine {

struct RichElement {
  enum class Type { TEXT, IMAGE, NEWLINE, NODE };
  Type type = Type::TEXT;
  std::string text;            // TEXT
  FontSpec font;               // TEXT: file, size and style
  Color4B color;               // TEXT, tints an IMAGE
  std::string image;           // IMAGE: path; an image that cannot be had takes no room
  Size imageSize;              // IMAGE: forced size, 0 = the image's own (each axis apart)
  float offsetY = 0;           // IMAGE: moved up (negative: down) from the line's bottom
  std::shared_ptr<Node> node;  // NODE: any node, by its content size

  static RichElement makeText(std::string text, Color4B color = {}, int size = 20,
                              std::string fontFile = "");
  static RichElement makeImage(std::string path, Size size = {}, float offsetY = 0);
  static RichElement makeNewLine();
};

// RichText: a node laid out from runs: texts (each with its font, size, colour and style),
// images and line breaks, flowed left to right within a width and broken into lines as a label
// breaks its text. Each line's runs stand on the line's bottom; the content size is the
// laid-out block. Markup languages are parsed into runs by their callers.
class RichText : public Node {
 public:
  static std::shared_ptr<RichText> create();

  void pushBackElement(RichElement e);
  void insertElement(RichElement e, std::size_t index);
  void removeElement(std::size_t index);
  void clearElements();
  const std::vector<RichElement>& getElements() const { return _elements; }
  // Lines break within this width; 0 = only at line breaks.
  void setMaxLineWidth(float w);
  float getMaxLineWidth() const { return _maxWidth; }
  // Extra space between lines.
  void setVerticalSpace(float s);
  // A shadow under every text run.
  void enableShadow(Color4B colour, Size offset, int blur);
  // Builds the child nodes from the runs; every setter above does it too.
  void formatText();
  int getLineCount() const { return _lines; }

 private:
  RichText() = default;

  std::vector<RichElement> _elements;
  float _maxWidth = 0;
  float _verticalSpace = 0;
  bool _shadow = false;
  Color4B _shadowColor;
  Size _shadowOffset;
  int _shadowBlur = 0;
  int _lines = 0;
};

}  // namespace engine
