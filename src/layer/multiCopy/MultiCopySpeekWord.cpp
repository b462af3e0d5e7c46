/*
 * Builds a panel sized to the phrase list and places it relative to the button it is given. Each
 * line carries its own number into its touch callback, which reports to the room and then closes.
 * Visibility doubles as the "still open" state: closing hides the node at once and leaves removal
 * to an action, and both handlers ignore taps that arrive in between.
 */
#include "src/layer/multiCopy/MultiCopySpeekWord.h"

#include <string>

#include "engine/core/ActionInstant.h"
#include "engine/ui/Label.h"
#include "src/gui/vx/VXLabel.h"
#include "src/language/LanguageZh.h"
#include "src/layer/multiCopy/MultiCopyPrepareLayer.h"
#include "src/macro/Macro.h"

namespace {

constexpr float kSpeekLineHeight = 40;
constexpr float kSpeekPanelWidth = 300;
constexpr float kSpeekPadding = 14;

}  // namespace

std::shared_ptr<MultiCopySpeekWord> MultiCopySpeekWord::create(engine::Node* button,
                                                               MultiCopyPrepareLayer* room) {
  auto pop = std::shared_ptr<MultiCopySpeekWord>(new MultiCopySpeekWord());
  pop->VXDialog::init(0);
  pop->setName(kName);
  pop->_room = room;
  pop->build(button);
  return pop;
}

void MultiCopySpeekWord::build(engine::Node* button) {
  const auto count = LANGUAGE_MULTICOPY_SPEEKWORDS.size();
  // The height grows with the list: 5 phrases would give 14 * 2 + 40 * 5 = 228.
  engine::Size size{kSpeekPanelWidth,
                    kSpeekPadding * 2 + kSpeekLineHeight * static_cast<float>(count)};
  auto panel = vx::getScaleNode(kPanelImage, size);
  panel->setName("phrasePanel");
  panel->setAnchorPoint({0, 0});
  engine::Vec2 at{20, 90};
  if (button) {
    // The button's top left corner, in world coordinates, is used directly as a position inside
    // the pop-up, so the pop-up's origin has to coincide with the world's.
    auto top = button->convertToWorldSpace({0, button->getContentSize().height});
    at = {top.x, top.y + 8};
  }
  panel->setPosition(at);
  addChild(panel, 1);
  for (std::size_t i = 1; i <= count; ++i) {
    int phrase = static_cast<int>(i);
    auto line = VXLabel::createWithParams(
        {.text = LANGUAGE_MULTICOPY_SPEEKWORDS[i],
         .fontSize = 18.0f,
         .anchor = {0, 0.5f},
         .needSwallow = true,
         .endCallback = [this, phrase](engine::Touch&) { choose(phrase); }});
    line->setName(kLineName + std::to_string(i));
    line->setPosition(kSpeekPadding,
                      size.height - kSpeekPadding - kSpeekLineHeight * (static_cast<float>(i) - 0.5f));
    panel->addChild(line, 1);
  }
  // A tap beside the phrases closes the pop-up.
  setTouchEndedCallback([this](engine::Touch&) { close(); });
}

void MultiCopySpeekWord::close() {
  // Removed in the next frame, not from inside its own touch.
  if (!isVisible()) return;
  setVisible(false);
  runAction(engine::RemoveSelf::create());
}

void MultiCopySpeekWord::choose(int phrase) {
  // A second tap before the removal must not send another phrase.
  if (!isVisible()) return;
  if (_room) _room->setSelectedWord(phrase);
  close();
}
