/*
 * Converts runs into the elements of one engine rich text, formats it and makes it the holder's
 * only child, with the holder sized to match. Images become one element each, while text is cut at
 * its line breaks.
 */
#include "src/gui/vx/RichRuns.h"

#include <cmath>

#include "engine/platform/Json.h"
#include "engine/ui/RichText.h"

engine::Size RichRuns::layout(engine::Node& holder, const std::vector<RichRun>& runs,
                              float defaultFontSize, const std::optional<RichShadow>& shadow) {
  holder.removeAllChildren();
  auto rich = engine::RichText::create();
  for (const auto& run : runs) {
    if (run.isImage()) {
      rich->pushBackElement(engine::RichElement::makeImage(run.img, {run.w, run.h}, run.offsetY));
      continue;
    }
    // A "\n" inside a run breaks the line.
    std::size_t from = 0;
    // "a\n\nb" gives "a", two line breaks and "b": the empty piece adds no element, but its break
    // still counts. After a final "\n", `from` equals the length, for which substr returns an
    // empty string, and the loop ends.
    while (true) {
      const std::size_t nl = run.word.find('\n', from);
      std::string piece =
          run.word.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
      if (!piece.empty()) {
        // A size written in the markup may be any number; one no font can have is the default.
        const float size = run.fontSize.value_or(defaultFontSize);
        // The size is rounded to a whole number, so 18.6 becomes 19.
        auto e = engine::RichElement::makeText(
            std::move(piece), {run.color.r, run.color.g, run.color.b, run.opacity},
            engine::json::toInteger<int>(std::round(size))
                .value_or(static_cast<int>(std::lround(defaultFontSize))),
            run.font);
        e.font.bold = run.bold;
        e.font.italic = run.italic;
        e.font.underline = run.underline;
        rich->pushBackElement(std::move(e));
      }
      if (nl == std::string::npos) break;
      rich->pushBackElement(engine::RichElement::makeNewLine());
      from = nl + 1;
    }
  }
  if (shadow) rich->enableShadow(shadow->colour, shadow->offset, shadow->blur);
  // The elements and the shadow have to be in place before formatting, and the content size is
  // read only afterwards.
  rich->formatText();
  rich->setAnchorPoint({0, 0});
  rich->setPosition(0, 0);
  holder.addChild(rich);
  holder.setContentSize(rich->getContentSize());
  return rich->getContentSize();
}
// Line breaks inside the words are kept, and nothing is put between runs.
std::string RichRuns::textOf(const std::vector<RichRun>& runs) {
  std::string out;
  for (const auto& r : runs)
    if (!r.isImage()) out += r.word;
  return out;
}
