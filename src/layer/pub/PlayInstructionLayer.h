// PlayInstructionLayer: the rules pop-up of a play: the instruction text of its function number
// (LANGUAGE_GAME_DIRECTION) on a modal panel with a close button. The caller adds it to its page.
#pragma once

#include <memory>

#include "src/gui/VXPopLayer.h"

namespace engine {
class Label;
}

struct PlayInstructionParams {
  int type = 0;  // the function number of the text (the Nian beast's is 19)
};

class PlayInstructionLayer : public VXPopLayer {
 public:
  static constexpr const char* kName = "PlayInstructionLayer";
  static constexpr const char* kTextName = "instructionText";

  // Shown at once; the caller adds it to a node of its own.
  static std::shared_ptr<PlayInstructionLayer> create(const PlayInstructionParams& params);

  engine::Label* text() const { return _text; }

 protected:
  PlayInstructionLayer() = default;

 private:
  void build(int type);

  engine::Label* _text = nullptr;
};
