// RichLabel: rich text in an HTML-like markup: <color=#RRGGBB fontSize=N font=NAME>text</color>
// runs (every attribute optional), <img=PATH /> images and plain text between them. Text from
// other players or the server goes through escape(), so it never forms an element.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "src/gui/vx/RichRuns.h"

class RichLabel {
 public:
  static constexpr float kDefaultFontSize = 20;

  // A node showing the text; the caller sets its anchor and position.
  static std::shared_ptr<engine::Node> createARichText(std::string_view text, bool flag = false);
  // The text with every element tag removed (and entities decoded).
  static std::string getStringOnly(std::string_view text);
  static std::vector<RichRun> parse(std::string_view text);
  // "<", ">" and "&" written as entities.
  static std::string escape(std::string_view text);
};
