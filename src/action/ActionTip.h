// The floating numbers and words over battle units and the screen shake (vx.action). A tip adds
// itself to its parent, rises, fades and removes itself; a shake moves a node about its place and
// leaves it exactly where it was.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace vx::action {

// The six tip kinds: four hit kinds and the heal change HP, the text kind never does.
enum class type { wuligongji, wulibaoji, fashugongji, fashubaoji, jiaxue, buff };

// True for the kinds that change HP (the four hit kinds and the heal).
bool changesHp(type kind);
// The bitmap font of a number kind ("res/fonts/wuligongji.fnt" ...); "" for the text kind.
std::string fontOf(type kind);
// The picture of a text tip's key: "res/fonts/buffWord/" + key + ".png"; "" for a key that is
// not a plain name of letters, digits and "_".
std::string pictureOfKey(const std::string& key);

struct TipParams {
  engine::Node* parent = nullptr;  // none: the running scene
  engine::Vec2 position;
  type _type = type::buff;
  std::string text;  // the number's text for number kinds, a tip key for the text kind
  bool crit = false;
};

// Seconds a tip stays before it removes itself.
inline constexpr double kTipSeconds = 0.9;
// Tips of one spot start apart: a new one takes the lowest of kTipLines lines (kTipSpread.y
// apart, half kTipSpread.x to alternate sides) that no earlier tip of the spot is passing.
inline constexpr engine::Vec2 kTipSpread{40, 26};
inline constexpr int kTipLines = 4;

// Adds the tip and returns it (null when there is neither a parent nor a running scene).
std::shared_ptr<engine::Node> runActionTipCharacter(const TipParams& params);

struct ShakeParams {
  engine::Node* shakeNode = nullptr;
  std::optional<double> delta;  // points, default kShakeDelta
  std::optional<double> time;   // seconds, default kShakeTime
};

inline constexpr double kShakeDelta = 10;
inline constexpr double kShakeTime = 0.3;
// The tag of the shake action; a new shake of the same node replaces a running one.
inline constexpr int kShakeTag = 0x5a4b;

void runActionShake(const ShakeParams& params);

}  // namespace vx::action
