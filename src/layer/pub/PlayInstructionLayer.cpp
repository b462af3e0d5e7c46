/*
 * Creates the pop-up in a fixed order: base initialisation, then the panel and its text, then
 * showing it. The panel's size is fixed, and the text wraps inside it.
 */
#include "src/layer/pub/PlayInstructionLayer.h"

#include <cstdio>

#include "engine/ui/Label.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"

namespace {

constexpr engine::Size kPanelSize{560, 320};
constexpr float kMargin = 40;

}  // namespace

std::shared_ptr<PlayInstructionLayer> PlayInstructionLayer::create(const PlayInstructionParams& params) {
  std::shared_ptr<PlayInstructionLayer> pop(new PlayInstructionLayer());
  pop->init({});
  pop->setName(kName);
  pop->build(params.type);
  pop->show();
  return pop;
}

void PlayInstructionLayer::build(int type) {
  // Negative types use entry 0, which also keeps the cast from producing a huge index.
  const auto position = static_cast<std::size_t>(type < 0 ? 0 : type);
  // A missing text is only logged; the panel is still built.
  if (!LANGUAGE_GAME_DIRECTION.has(position)) {
    std::printf("PlayInstructionLayer: no instruction text %d\n", type);
  }
  engine::Node& panel = addClosablePanel(kPanelSize);
  auto text = vx::createLabel({.text = LANGUAGE_GAME_DIRECTION[position], .fontSize = 22, .anchor = {0.5f, 1}});
  // 560 - 2 * 40 leaves 480 for the text.
  text->setWidth(kPanelSize.width - 2 * kMargin);
  text->setPosition(kPanelSize.width / 2, kPanelSize.height - kMargin - 20);
  text->setName(kTextName);
  _text = text.get();
  panel.addChild(text, 1);
}
