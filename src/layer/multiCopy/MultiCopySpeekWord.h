// MultiCopySpeekWord: the quick-phrase pop-up of the team-copy room. It lists the phrases of
// LANGUAGE_MULTICOPY_SPEEKWORDS above the room's phrase button; a tap on one hands its number
// (its position in the list, from 1) to the room and closes the pop-up, a tap beside them only
// closes it.
#pragma once

#include <memory>

#include "src/gui/vx/VXDialog.h"

class MultiCopyPrepareLayer;

class MultiCopySpeekWord : public VXDialog {
 public:
  static constexpr const char* kName = "MultiCopySpeekWord";
  static constexpr const char* kPanelImage = "res/multiCopy/copy_speekword_bg.png";
  // Each phrase's line is named kLineName followed by its number.
  static constexpr const char* kLineName = "phrase";

  // The pop-up for the room, placed over `button`; the room adds it as its child.
  static std::shared_ptr<MultiCopySpeekWord> create(engine::Node* button,
                                                    MultiCopyPrepareLayer* room);

 private:
  MultiCopySpeekWord() = default;
  void build(engine::Node* button);
  void choose(int phrase);
  void close();

  MultiCopyPrepareLayer* _room = nullptr;  // the pop-up's parent, so it outlives the pop-up
};
