#include "src/gui/vx/RichRuns.h"

#include <algorithm>
#include <memory>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/gui/vx/VXLabel.h"
#include "src/macro/Macro.h"

namespace {

std::shared_ptr<engine::Node> textNode(const std::string& text, const RichRun& run,
                                       float defaultFontSize,
                                       const std::optional<RichShadow>& shadow) {
  const float size = run.fontSize.value_or(defaultFontSize);
  auto label = run.font.empty()
                   ? engine::Label::createWithSystemFont(text, VXLabel::kSystemFont, size)
                   : engine::Label::createWithTTF(text, run.font, size);
  label->setColor(run.color);
  label->setOpacity(run.opacity);
  if (run.bold) label->enableBold();
  if (run.italic) label->enableItalics();
  if (run.underline) label->enableUnderline();
  if (shadow) label->enableShadow(shadow->colour, shadow->offset, shadow->blur);
  return label;
}

std::shared_ptr<engine::Node> imageNode(const RichRun& run) {
  auto sprite = vx::createSprite(run.img);
  const engine::Size s = sprite->getContentSize();
  if (run.w > 0 && s.width > 0) sprite->setScaleX(run.w / s.width);
  if (run.h > 0 && s.height > 0) sprite->setScaleY(run.h / s.height);
  return sprite;
}

}  // namespace

engine::Size RichRuns::layout(engine::Node& holder, const std::vector<RichRun>& runs,
                              float defaultFontSize, const std::optional<RichShadow>& shadow) {
  holder.removeAllChildren();
  struct Placed {
    std::shared_ptr<engine::Node> node;
    float x, w, h, dy;
  };
  std::vector<std::vector<Placed>> lines(1);
  float x = 0;
  auto add = [&](std::shared_ptr<engine::Node> node, float dy) {
    const engine::Rect box = node->getBoundingBox();
    lines.back().push_back({node, x, box.size.width, box.size.height, dy});
    x += box.size.width;
  };
  for (const auto& run : runs) {
    if (run.isImage()) {
      add(imageNode(run), run.offsetY);
      continue;
    }
    std::size_t from = 0;
    while (from <= run.word.size()) {
      const std::size_t nl = run.word.find('\n', from);
      const std::string piece =
          run.word.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
      if (!piece.empty()) add(textNode(piece, run, defaultFontSize, shadow), 0);
      if (nl == std::string::npos) break;
      lines.emplace_back();
      x = 0;
      from = nl + 1;
    }
  }
  // Line heights (an empty line keeps the height of the default font).
  std::vector<float> heights;
  float width = 0, height = 0;
  for (const auto& line : lines) {
    float h = 0, w = 0;
    for (const auto& p : line) h = std::max(h, p.h), w = p.x + p.w;
    if (line.empty()) h = defaultFontSize;
    heights.push_back(h);
    width = std::max(width, w);
    height += h;
  }
  float top = height;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float bottom = top - heights[i];
    for (const auto& p : lines[i]) {
      p.node->setAnchorPoint({0, 0});
      p.node->setPosition(p.x, bottom + p.dy);
      holder.addChild(p.node);
    }
    top = bottom;
  }
  holder.setContentSize({width, height});
  return {width, height};
}

std::string RichRuns::textOf(const std::vector<RichRun>& runs) {
  std::string out;
  for (const auto& r : runs)
    if (!r.isImage()) out += r.word;
  return out;
}
