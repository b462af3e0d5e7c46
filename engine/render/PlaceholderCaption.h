// How a stand-in image writes its file's name: small, in its bottom-left corner, so that a
// caption a screen draws over the stand-in (a button's text, a field's value) stays readable;
// and how thick the frame of an outline stand-in (a frame, ring or highlight) is drawn.
#pragma once

#include <algorithm>

namespace engine {

struct PlaceholderCaption {
  static constexpr int kMinSize = 7;
  static constexpr int kMaxSize = 10;
  static constexpr int kInset = 2;      // from the left and the bottom edge
  static constexpr int kMinHeight = 8;  // lower stand-ins carry no name
  static constexpr int kOutlineWidth = 3;  // an outline stand-in carries no name

  // The font size for a stand-in of that height: a sixth of it within the bounds.
  static int fontSize(float height) {
    return std::clamp(static_cast<int>(height / 6), kMinSize, kMaxSize);
  }
};

}  // namespace engine
