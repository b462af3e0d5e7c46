// StoryLayer: the story a stage wave may carry, shown over the paused battle: one spoken line
// at a time (speaker and text) in a box at the bottom of the screen; a tap, or kLineTime
// seconds unless the story waits for taps, goes on to the next line. After the last line, or at
// once for a story without lines, it calls its callback exactly once and removes itself. While it
// is up the tutorial waits, and under a reward pop-up or a result it waits hidden itself
// (GuideHold).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/data/StoryLine.h"
#include "src/gui/vx/VXDialog.h"

struct StoryLayerParams {
  std::string storyId;  // a StageStroyList `iplotid`
  std::function<void()> callback;
  // A tap on the last line closes the story at the start of the next frame's actions, where the
  // line timer would have: the callback then always runs at that point of a frame, never between
  // two (the battle goes on alike whether its story was tapped through or not).
  bool closeInFrame = false;
  // False: each line stays until a tap (the tutorial's stories, read at the player's pace).
  bool autoAdvance = true;
};

class StoryLayer : public VXDialog {
 public:
  static constexpr double kLineTime = 3.0;

  static std::shared_ptr<StoryLayer> create(StoryLayerParams params);
  // The lines of a story id in speaking order; none for an id no row has.
  static std::vector<StoryLine> linesOf(const std::string& storyId);

  std::size_t shownLine() const { return _index; }
  std::size_t lineCount() const { return _lines.size(); }

 private:
  StoryLayer() = default;
  void build(StoryLayerParams params);
  void showLine(std::size_t index);
  void tapped();
  void next();
  void goOnAfter(double seconds);
  void close();

  std::vector<StoryLine> _lines;
  std::size_t _index = 0;
  std::function<void()> _callback;
  bool _closeInFrame = false;
  bool _autoAdvance = true;
  bool _closed = false;
  std::shared_ptr<engine::Node> _box;
};
