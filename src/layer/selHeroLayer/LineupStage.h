// The pieces both line-up screens build their stage and hero list from: the figures' idle loop,
// their places on the stand points, the smoke entrance, and the bobbing arrows at both ends of
// the hero list with the rule that shows them.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

class VXTouchSpine;
namespace vx {
class VXTableView;
}

namespace lineupStage {

// Loops "idle" on the figure and on its inner copy, when it has one.
void playIdle(VXTouchSpine& figure);

// Puts the figures (in stage order) on the stand points: a lone figure outside the opening row
// on point 2 at z 1; otherwise the first five on points 1 to 5, those on 2 and 4 at z 2 (in
// front), the others at z 1.
void placeFigures(const std::vector<engine::Node*>& figures,
                  const std::array<engine::Vec2, 5>& points, bool openingRow);

// The entrance of a figure just placed (hidden until then): 0.05 s later the smoke plays at its
// place one z below it for 2 s, and the figure grows to its own scale, shows and fades in.
void enterWithSmoke(engine::Node& stage, VXTouchSpine& figure);

// The hero list of a line-up screen: a horizontal, bouncing table view in the band of
// `bandWidth` centred on the screen (10 in from each end, as high as the bar), a cell a seventh
// of the view wide, `count` cells but at least seven, with the arrows at both ends kept up to
// date on every scroll; loaded, then scrolled to cell `targetCell` - 1 when that is above 1.
struct HeroList {
  std::shared_ptr<vx::VXTableView> view;
  std::shared_ptr<engine::Node> left, right;
};
HeroList addHeroList(engine::Node& parent, float bandWidth, float barHeight,
                     std::function<std::size_t()> count,
                     std::function<std::shared_ptr<engine::Node>(vx::VXTableView&, long)> cell,
                     int targetCell);

// The two arrow buttons at the ends of the list band, bobbing 10 outwards and back; a tap
// scrolls the view to the cell before or after its current page. Added to `parent` at z 3.
std::pair<std::shared_ptr<engine::Node>, std::shared_ptr<engine::Node>> addListArrows(
    engine::Node& parent, vx::VXTableView& view, float bandLeft, float bandWidth, float y);

// Both arrows hide when every cell fits; else the left one while the content is pulled past its
// left edge, the right one once the right end is reached.
void refreshListArrows(vx::VXTableView& view, engine::Node& left, engine::Node& right,
                       int cellsPerView);

// The cover that swallows every touch while preset figures are placed, with its waiting line
// 90 below the centre, both at z 100; and its removal.
void addLoadingCover(engine::Node& screen);
void removeLoadingCover(engine::Node& screen);

// A transparent layer over the running scene for 0.01 s, so that a quick second tap on a start
// button lands on it.
void addStartShield();

// The question whether to fight with places left (z 4 on the screen); its right button runs
// `start` and leaves it there, its left one takes it away.
void addStartTip(engine::Node& screen, std::function<void()> start);

// The hero's "idle" voice line started (`play`) or stopped, replacing a line of the same hero
// still playing; `playing` maps hero ids to their sounds.
void playVoice(std::map<long long, int>& playing, long long heroId, bool play);

}  // namespace lineupStage
