/*
 * Keeps a list of runs and rebuilds all child nodes from it after a change. A rebuild first flows
 * the runs into lines, noting each node's x and lift and each line's height, and then stacks the
 * lines from the top down and adds the nodes as children. The second pass has to wait for the
 * first because y counts up from the bottom, so the total height must be known before a node can
 * be placed.
 */
#include "engine/ui/RichText.h"

#include <algorithm>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace engine {

RichElement RichElement::makeText(std::string text, Color4B color, int size, std::string fontFile) {
  RichElement e;
  e.type = Type::TEXT;
  e.text = std::move(text);
  e.color = color;
  e.font.size = size;
  e.font.file = std::move(fontFile);
  return e;
}

RichElement RichElement::makeImage(std::string path, Size size, float offsetY) {
  RichElement e;
  e.type = Type::IMAGE;
  e.image = std::move(path);
  e.imageSize = size;
  e.offsetY = offsetY;
  return e;
}

RichElement RichElement::makeNewLine() {
  RichElement e;
  e.type = Type::NEWLINE;
  return e;
}

std::shared_ptr<RichText> RichText::create() {
  return std::shared_ptr<RichText>(new RichText());
}

void RichText::pushBackElement(RichElement e) {
  _elements.push_back(std::move(e));
  formatText();
}

void RichText::insertElement(RichElement e, std::size_t index) {
  // An index past the end appends the run, while removeElement ignores such an index.
  index = std::min(index, _elements.size());
  _elements.insert(_elements.begin() + static_cast<long>(index), std::move(e));
  formatText();
}

void RichText::removeElement(std::size_t index) {
  if (index >= _elements.size()) return;
  _elements.erase(_elements.begin() + static_cast<long>(index));
  formatText();
}

void RichText::clearElements() {
  _elements.clear();
  formatText();
}

void RichText::setMaxLineWidth(float w) {
  _maxWidth = std::max(0.f, w);
  formatText();
}

void RichText::setVerticalSpace(float s) {
  _verticalSpace = std::max(0.f, s);
  formatText();
}

void RichText::enableShadow(Color4B colour, Size offset, int blur) {
  _shadow = true;
  _shadowColor = colour;
  _shadowOffset = offset;
  _shadowBlur = blur;
  formatText();
}

void RichText::formatText() {
  // Drops every child, even one added from outside. The nodes of NODE runs live on through their
  // elements and are added again below.
  removeAllChildren();
  struct Placed {
    std::shared_ptr<Node> node;
    float x;
    float lift;  // raised above the line's bottom
  };
  std::vector<std::vector<Placed>> lines(1);
  std::vector<float> heights(1, 0);
  float x = 0, widest = 0;
  // The width of the finished line is recorded before x goes back to 0; the last line has no such
  // call and is measured after the loop.
  auto newLine = [&] {
    widest = std::max(widest, x);
    lines.emplace_back();
    heights.push_back(0);
    x = 0;
  };
  auto place = [&](std::shared_ptr<Node> n, float w, float h, float lift) {
    // With a width of 100 and x at 80, a run 30 wide starts a new line. The x > 0 test lets a run
    // wider than the whole width stay on an empty line instead of leaving a blank one above it.
    if (_maxWidth > 0 && x > 0 && x + w > _maxWidth) newLine();
    n->setAnchorPoint({0, 0});
    lines.back().push_back({n, x, lift});
    // Only a raise adds height: an image 20 high lifted by 5 needs 25, but one lowered by 5 still
    // counts 20 and hangs below the line's bottom.
    heights.back() = std::max(heights.back(), h + std::max(0.f, lift));
    x += w;
  };
  for (const auto& e : _elements) {
    switch (e.type) {
      case RichElement::Type::NEWLINE:
        newLine();
        break;
      case RichElement::Type::NODE:
        if (e.node)
          place(e.node, e.node->getContentSize().width, e.node->getContentSize().height, 0);
        break;
      case RichElement::Type::IMAGE: {
        auto s = Sprite::create(e.image);
        if (!s) break;
        Size own = s->getContentSize();
        // Each axis falls back by itself: an image of 40 x 20 with a forced size of 80 x 0 becomes
        // 80 x 20, scaled by 2 and 1.
        Size want{e.imageSize.width > 0 ? e.imageSize.width : own.width,
                  e.imageSize.height > 0 ? e.imageSize.height : own.height};
        if (own.width > 0) s->setScaleX(want.width / own.width);
        if (own.height > 0) s->setScaleY(want.height / own.height);
        s->setColor({e.color.r, e.color.g, e.color.b});
        place(s, want.width, want.height, e.offsetY);
        break;
      }
      case RichElement::Type::TEXT: {
        TextStyle style;
        style.font = e.font;
        auto cps = utf8::decode(e.text);
        std::size_t pos = 0;
        // Each round lays out the text up to the next line break but uses only the first resulting
        // line. The rest is laid out again, since it starts at x = 0 and has the full width, not
        // just the room left here.
        while (pos < cps.size()) {
          if (cps[pos] == U'\n') {
            newLine();
            ++pos;
            continue;
          }
          std::size_t end = pos;
          while (end < cps.size() && cps[end] != U'\n') ++end;
          std::string rest = utf8::encode(cps, pos, end);
          float room = _maxWidth > 0 ? _maxWidth - x : 0;
          // At least 1, because 0 is what is passed for an unlimited width and a line that is
          // exactly full has a room of 0.
          auto block = TextLayout::layout(rest, style, _maxWidth > 0 ? std::max(room, 1.f) : 0);
          if (block.lines.empty()) break;
          const auto& first = block.lines[0];
          // pos stays put, so the same text is tried again on the new line. There x is 0 and this
          // test cannot hold, so it cannot loop forever.
          if (_maxWidth > 0 && x > 0 && first.width > room) {
            newLine();  // not even a character fits: start a fresh line
            continue;
          }
          // The first line's characters (and the spaces the break dropped) are used up.
          std::size_t used = utf8::length(first.text);
          std::size_t next = pos + used;
          while (next < end && (cps[next] == U' ' || cps[next] == U'\t')) ++next;
          if (next == pos) ++next;  // always make progress (a line of other blanks)
          auto label =
              Label::createWithTTF(first.text, e.font.file, static_cast<float>(e.font.size));
          if (e.font.bold) label->enableBold();
          if (e.font.italic) label->enableItalics();
          if (e.font.underline) label->enableUnderline();
          label->setTextColor(e.color);
          if (_shadow) label->enableShadow(_shadowColor, _shadowOffset, _shadowBlur);
          place(label, first.width, label->getContentSize().height, 0);
          pos = next;
          // When the text stopped at a line break, the branch at the top of the loop starts the
          // new line; doing it here too would add a blank one.
          if (pos < end) newLine();
        }
        break;
      }
    }
  }
  widest = std::max(widest, x);
  // A break at the very end opens a line that nothing fills; one such line is dropped, so "a" and
  // a break count as one line.
  if (lines.back().empty() && lines.size() > 1 && heights.back() == 0) {
    lines.pop_back();
    heights.pop_back();
  }
  float total = 0;
  // Heights 20 and 30 with a space of 5 give 55: the first line's bottom is then at 35 and the
  // second's at 0.
  for (std::size_t i = 0; i < heights.size(); ++i) total += heights[i] + (i ? _verticalSpace : 0);
  float top = total;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) top -= _verticalSpace;
    float bottom = top - heights[i];
    for (auto& p : lines[i]) {
      p.node->setPosition(p.x, bottom + p.lift);
      addChild(p.node);
    }
    top = bottom;
  }
  // Without runs the list still holds its one starting line, so the count is set to 0 explicitly.
  _lines = _elements.empty() ? 0 : static_cast<int>(lines.size());
  setContentSize({_maxWidth > 0 ? _maxWidth : widest, total});
}

}  // namespace engine
