// The pieces both line-up screens build their stage and hero list from: the figures' idle loop,
// their places on the stand points, the smoke entrance, and the bobbing arrows at both ends of
// the hero list with the rule that shows them.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/VXTableView.h"
#include "src/layer/selHeroLayer/LineupRecords.h"

class BattleLayer;
struct BattleParams;
struct BattleResult;
class HeroNode;
class VXPushButton;
class VXTouchSpine;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace lineupStage {

// Loops "idle" on the figure and on its inner copy, when it has one.
void playIdle(VXTouchSpine& figure);

// Puts the figures (in stage order) on the stand points: a lone figure outside the opening row
// on point 2 at z 1; otherwise the first five on points 1 to 5, those on 2 and 4 at z 2 (in
// front), the others at z 1.
void placeFigures(const std::vector<engine::Node*>& figures,
                  const std::array<engine::Vec2, 5>& points, bool openingRow);

// Marks the stand points the team may fill (`places` of them: a team of one stands on point 2,
// else points 1 to `places`) where no figure stands now: an empty frame on each, its foot on the
// point below the figures ("empty_point_1" to "empty_point_5"), hidden where a figure stands.
void markEmptyPoints(engine::Node& screen, const std::vector<engine::Node*>& figures,
                     const std::array<engine::Vec2, 5>& points, int places);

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

// The background centred on the screen at z -1 ("bg_sp"); the sea background carries the moving
// sea over it.
void addBackground(engine::Node& screen, const std::string& file, bool sea);

// The plate at the top centre that shows the hero limit ("hero_limit_sign" at z `z`).
void addHeroLimitSign(engine::Node& screen, int limit, int z);

// The fight button at the right edge ("start_btn"), hidden with its effect until a figure stands.
struct FightButton {
  std::shared_ptr<VXPushButton> button;
  std::shared_ptr<engine::Node> effect;
};
FightButton addFightButton(engine::Node& screen, std::function<void()> onStart);

// The bar behind the hero list ("list_bg_sp") and, on it, the fight value's icon and number,
// both hidden until a figure stands.
struct FightValueRow {
  std::shared_ptr<engine::Node> icon;
  std::shared_ptr<engine::Label> label;
};
FightValueRow addMemberBar(engine::Node& screen, float barHeight, double fightValue);

// Shows the nodes while a figure stands and hides them when none does; null ones are passed over.
void showWhileStanding(bool standing, std::initializer_list<engine::Node*> nodes);

// The list cell after the first entry `selected` holds (counted from 1), 0 for none.
int firstSelectedCell(const std::vector<LineupHero>& list,
                      const std::function<bool(const LineupHero&)>& selected);

// A sprite centred on `pos`.
std::shared_ptr<engine::Sprite> centredSprite(std::string_view file, engine::Vec2 pos);

// A cell of the hero list taken back from the view (emptied) or made new, a portrait's size.
std::shared_ptr<vx::VXTableView::Cell> reuseCell(vx::VXTableView& view);
// The empty frame of a cell without a hero.
void addEmptyFrame(vx::VXTableView::Cell& cell);
// The entry's portrait centred in the cell ("portrait", tagged with the cell index), with its
// HP bar at `hp` when `showHp`; a tap on a portrait at HP 0 says the hero has fallen.
std::shared_ptr<HeroNode> addPortrait(vx::VXTableView::Cell& cell, const LineupHero& entry,
                                      long idx, bool showHp, double hp);

// Loads the hero's skeleton ahead of its figure.
void preloadFigure(long long heroId);
// A hero's figure at its scale (the row's `scale` when none is given), with the evolved outline
// above the star that wears it; null when the hero has no skeleton.
std::shared_ptr<VXTouchSpine> createFigure(long long heroId, int star,
                                           std::optional<double> scale = std::nullopt);
// Puts a new figure on the screen: named after the hero, looping idle, at z 1 to 3 by its id.
void standFigure(engine::Node& screen, VXTouchSpine& figure, long long heroId, long cellIndex);

// The preset figures placed behind the loading cover: 0.01 s later the skeletons of `ids` are
// loaded, 0.01 s after that `place(i)` runs for the i-th id, one every 0.05 s, and 0.2 s after
// the last the cover goes and `done` runs.
void placeBehindCover(engine::Node& screen, std::vector<long long> ids,
                      std::function<void(std::size_t)> place, std::function<void()> done);

// Stage order: attack range, then the lower hero id.
template <class Figure>
void sortFigures(std::vector<Figure>& figures) {
  std::stable_sort(figures.begin(), figures.end(), [](const Figure& a, const Figure& b) {
    return a.attackrange != b.attackrange ? a.attackrange < b.attackrange : a.heroid < b.heroid;
  });
}

// Takes the hero's last figure off the stage.
template <class Figure>
void removeFigure(engine::Node& screen, std::vector<Figure>& figures, long long heroId) {
  for (auto it = figures.rbegin(); it != figures.rend(); ++it) {
    if (it->heroid != heroId) continue;
    auto node = it->node;
    figures.erase(std::next(it).base());
    node->removeFromParent();
    // A figure may be removed from its own tap; it goes for good one frame later.
    framework::performWithDelay(
        &screen, [node] {}, 0);
    return;
  }
}

// The figures' nodes in stage order.
template <class Figure>
std::vector<engine::Node*> figureNodes(const std::vector<Figure>& figures) {
  std::vector<engine::Node*> nodes;
  for (const auto& f : figures) nodes.push_back(f.node.get());
  return nodes;
}

// The hero's figure's list cell, -1 when none stands or it came from no cell.
template <class Figure>
long figureCell(const std::vector<Figure>& figures, long long heroId) {
  long cell = -1;
  for (const auto& f : figures) {
    if (f.heroid == heroId) cell = f.node->cellindex;
  }
  return cell;
}

// The list after a figure left: its cell redrawn, or the whole list when it came from none.
void refreshAfterFigureLeft(vx::VXTableView* view, long cell);

// A battle in place of the line-up screen; nothing without a scene above the screen. The battle
// is made, its HUD by `hud`, and it is set up from `params` with `onEnd` as its end. Set up, the
// screen leaves (`leave`), the battle and its HUD join the scene, the HUD wired to the battle,
// and the battle starts; else `failed` runs and the screen stays.
void replaceWithBattle(
    engine::Node& screen, const BattleParams& params,
    const std::function<std::shared_ptr<engine::Node>(BattleLayer&)>& hud,
    std::function<void(const std::weak_ptr<BattleLayer>&, const BattleResult&)> onEnd,
    const std::function<void()>& leave, const std::function<void()>& failed);

// The battle's result shown 2 s after the server answered, while the battle is still there.
void showResultLater(const std::weak_ptr<BattleLayer>& battle,
                     std::function<void(BattleLayer&)> show);

// Stops every voice line still playing.
void stopVoices(std::map<long long, int>& playing);

}  // namespace lineupStage
