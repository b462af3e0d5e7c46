// ChatPanel: what the chat toggle needs of the chat panel that slides in over a screen: the slide
// out, whether its slide has finished, and where it was opened from. The chat panel module
// derives from it and installs its factory.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/platform/JsonFwd.h"

namespace engine {
class LayerColor;
}
class VXDialog;

class ChatPanel : public engine::Node {
 public:
  // Makes the panel for a chat button, with the dimmed layer and the modal layer it removes
  // itself when it slides out.
  using Factory = std::function<std::shared_ptr<ChatPanel>(
      engine::Node* chatButton, std::shared_ptr<engine::LayerColor> colourLayer,
      std::shared_ptr<VXDialog> modalLayer)>;

  static void setFactory(Factory factory);
  static const Factory& factory();

  // "exit": slides out and removes itself with its two layers.
  virtual void showPanel(std::string_view how) = 0;
  // True once its slide in (or out) has finished.
  virtual bool isSlideDone() const = 0;
  virtual void setTheFrom(const engine::json::Value& origin) = 0;
};
