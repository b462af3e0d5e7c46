/*
 * Free functions from which a line-up screen is put together: the figures on their points, the
 * hero list with its arrows, the covers and signs, the voices and the change to the battle. They
 * keep no state of their own; what must be found again is looked up by child name on the screen or
 * kept in containers the caller passes in. A figure is made by createFigure, put on the screen by
 * standFigure and moved to its point by placeFigures. Delayed steps are scheduled on a node, and
 * several of them check through weak pointers that their nodes still exist.
 */
#include "src/layer/selHeroLayer/LineupStage.h"

#include <algorithm>
#include <tuple>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Json.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/battle/BattleLayer.h"
#include "src/data/GameData.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/gui/vx/VXTouchSpine.h"
#include "src/helper/NodeHelper.h"
#include "src/init/GlobalValues.h"
#include "src/item/HeroNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/selHeroLayer/SelectHeroDatas.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/manager/MusicManager.h"

namespace lineupStage {
namespace {

constexpr const char* kSmokeJson = "res/effect/line_up/yxsz.json";
constexpr const char* kSmokeAtlas = "res/effect/line_up/yxsz.atlas";
constexpr const char* kLeftArrow = "res/plugin/stageChapter/btn_left_arrow.png";
constexpr const char* kRightArrow = "res/plugin/stageChapter/btn_right_arrow.png";
constexpr const char* kSeaEffectJson = "res/effect/bossBackEff/haidi.json";
constexpr const char* kSeaEffectAtlas = "res/effect/bossBackEff/haidi.atlas";
constexpr const char* kBannerPlate = "res/imgSelHero/x_40.png";
constexpr const char* kHeroLimitImage = "res/imgSelHero/hero_num_limit.png";
constexpr const char* kBarImage = "res/common/scale9_bg_20.png";
constexpr const char* kEmptyPoint = "res/imgSelHero/lineup_empty_point.png";
constexpr const char* kFightValueIcon = "res/common/fightValue_Image.png";
constexpr const char* kEmptyFrame = "res/imgSelHero/hero_box.png";
constexpr engine::Size kCellContent{90, 110};

constexpr double kLoadingStep = 0.01;
constexpr double kFigureInterval = 0.05;
constexpr double kCoverAfterLast = 0.2;
constexpr double kResultDelay = 2.0;

// preloadFigure and createFigure both build their file names from this stem, so what is loaded
// ahead is what the figure uses later.
std::string skeletonStem(long long heroId) {
  return "res/spine/" + SelectHeroDatas::getAniId(heroId);
}

}  // namespace

// Both skeletons are started in the same call so that the inner one moves in step with the outer.
// A figure without an inner skeleton just skips the second part.
void playIdle(VXTouchSpine& figure) {
  figure.skeleton().setAnimation(0, "idle", true);
  if (auto* inner = dynamic_cast<engine::SkeletonAnimation*>(
          figure.skeleton().getChildByName(vx::kHeroInnerSpineName))) {
    inner->setAnimation(0, "idle", true);
  }
}

// A lone figure takes the second point, unless openingRow asks for the plain order from the first.
// Otherwise figure i goes to point i, and the second and fourth get order 2, in front of the
// others at 1. Figures past the fifth are left where they are, and the list must hold no null
// pointers.
void placeFigures(const std::vector<engine::Node*>& figures,
                  const std::array<engine::Vec2, 5>& points, bool openingRow) {
  if (!openingRow && figures.size() == 1) {
    figures[0]->setPosition(points[1]);
    figures[0]->setLocalZOrder(1);
    return;
  }
  for (std::size_t i = 0; i < figures.size() && i < points.size(); ++i) {
    figures[i]->setPosition(points[i]);
    figures[i]->setLocalZOrder((i + 1) % 2 == 0 ? 2 : 1);
  }
}

// Can be called after every change of the team: the marks are created on the first call, found by
// name afterwards, and only their visibility is set again.
void markEmptyPoints(engine::Node& screen, const std::vector<engine::Node*>& figures,
                     const std::array<engine::Vec2, 5>& points, int places) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::string name = "empty_point_" + std::to_string(i + 1);
    auto* mark = screen.getChildByName(name);
    if (!mark) {
      auto frame = vx::createSprite(kEmptyPoint);
      frame->setAnchorPoint({0.5f, 0});
      frame->setPosition(points[i]);
      screen.addChild(frame, 0, name);
      mark = frame.get();
    }
    // With a single place only the second point counts, the one where placeFigures puts a lone
    // figure. With three places it is points 0, 1 and 2.
    const bool inTeam = places == 1 ? i == 1 : static_cast<int>(i) < places;
    // The positions are compared exactly, which works for figures set straight from the same
    // points; a figure that is away from its point leaves the point marked as empty.
    const bool taken = std::any_of(figures.begin(), figures.end(),
                                   [&](engine::Node* f) { return f->getPosition() == points[i]; });
    mark->setVisible(inTeam && !taken);
  }
}

// The figure is hidden at once and appears 0.05 seconds later, so its position may still be set
// after this call: the smoke reads it only when the delay is over.
void enterWithSmoke(engine::Node& stage, VXTouchSpine& figure) {
  figure.setVisible(false);
  std::weak_ptr<engine::Node> weak = figure.shared_from_this();
  std::weak_ptr<engine::Node> weakStage = stage.shared_from_this();
  framework::performWithDelay(
      &figure,
      [weak, weakStage] {
        auto node = weak.lock();
        auto parent = weakStage.lock();
        // The figure may have been taken off the stage during the delay; then neither smoke nor
        // entrance is played.
        if (!node || !parent || !node->getParent()) return;
        auto& spine = static_cast<VXTouchSpine&>(*node);
        auto smoke = engine::SkeletonAnimation::create(kSmokeJson, kSmokeAtlas, 1);
        smoke->setAnchorPoint({0.5f, 0});
        smoke->setScale(2);
        smoke->setPosition(spine.getPosition());
        smoke->setName("figure_smoke");
        smoke->setAnimation(0, "animation", false);
        // The smoke is a child of the stage, not of the figure, so the figure's scaling and fading
        // do not touch it. Its order is one below the figure's, and it removes itself after two
        // seconds.
        parent->addChild(smoke, spine.getLocalZOrder() - 1);
        smoke->runAction(engine::Sequence::create(
            {engine::DelayTime::create(2), engine::RemoveSelf::create()}));
        spine.setOpacity(60);
        // Two tracks run together: the scale reaches the figure's own _scale in 0.2 seconds, while
        // the figure is shown at 0.04 and fades from opacity 60 to full by 0.18.
        spine.runAction(engine::Spawn::create(
            {engine::ScaleTo::create(0.2, spine._scale),
             engine::Sequence::create({engine::DelayTime::create(0.04), engine::Show::create(),
                                       engine::FadeTo::create(0.14, 255)})}));
      },
      0.05);
}

// The arrows belong to the parent and not to the list, so their callbacks hold the view weakly and
// do nothing once it is gone.
std::pair<std::shared_ptr<engine::Node>, std::shared_ptr<engine::Node>> addListArrows(
    engine::Node& parent, vx::VXTableView& view, float bandLeft, float bandWidth, float y) {
  std::weak_ptr<engine::Node> weakView = view.shared_from_this();
  auto arrow = [&](const char* file, bool left) {
    auto button = vx::createButton(
        {.normalFile = file, .endCallback = [weakView, left](engine::Touch&) {
           auto node = weakView.lock();
           if (!node) return;
           auto& v = static_cast<vx::VXTableView&>(*node);
           const long page = v.getCurrentPage();
           // The page is used as a cell index, so one tap moves the list by one cell, and a tap at
           // either end does nothing. The count includes the filler cells that addHeroList adds to
           // a short list.
           const long last = v.numberOfCells() - 1;
           if (left && page > 0) v.scrollToCell(page - 1, true);
           if (!left && page < last) v.scrollToCell(page + 1, true);
         }});
    // Each arrow stands outside its end of the band, so that it never lies over the first or
    // last card of the list inside the band; it bobs further out.
    button->setAnchorPoint({left ? 1.f : 0.f, 0.5f});
    button->setPosition(left ? bandLeft : bandLeft + bandWidth, y);
    button->setName(left ? "left_arrow" : "right_arrow");
    const float out = left ? -10.f : 10.f;
    // The two moves cancel out, so the arrow comes back to its place after each round and does not
    // drift.
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.8, {out, 0}), engine::MoveBy::create(0.8, {-out, 0})})));
    parent.addChild(button, 3);
    return std::shared_ptr<engine::Node>(button);
  };
  auto l = arrow(kLeftArrow, true);
  auto r = arrow(kRightArrow, false);
  return {l, r};
}

// Builds the list and its arrows inside a band centred on the screen. The handlers must all be set
// before reloadData, which needs them to lay out the cells. targetCell counts from 1, as
// firstSelectedCell returns it.
HeroList addHeroList(engine::Node& parent, float bandWidth, float barHeight,
                     std::function<std::size_t()> count,
                     std::function<std::shared_ptr<engine::Node>(vx::VXTableView&, long)> cell,
                     int targetCell) {
  constexpr int kMinCells = 7;
  const float bandLeft = (winSize.width - bandWidth) / 2;
  HeroList list;
  auto view = vx::VXTableView::create({bandWidth - 20, barHeight});
  view->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  view->setBounceable(true);
  view->setPosition(bandLeft + 10, 0);
  view->setName("hero_list");
  view->setNumberOfCellsHandler([count = std::move(count)](vx::VXTableView&) {
    // Three heroes still give seven cells, so the cell function is also asked for indexes past the
    // end of the heroes and must return a cell for them.
    return static_cast<long>(std::max<std::size_t>(count(), kMinCells));
  });
  view->setCellSizeHandler([](vx::VXTableView& v, long) {
    // Seven cells fill the view exactly; refreshListArrows is given the same number and works out
    // the content width from it.
    return engine::Size{v.getViewSize().width / kMinCells, v.getViewSize().height};
  });
  view->setCellAtIndexHandler([cell = std::move(cell)](vx::VXTableView& v, long idx) {
    // The cast is unchecked: the cell function must return a real table cell, such as one from
    // reuseCell, or null.
    return std::static_pointer_cast<vx::VXTableView::Cell>(cell(v, idx));
  });
  parent.addChild(view, 2);
  std::tie(list.left, list.right) = addListArrows(parent, *view, bandLeft, bandWidth, barHeight / 2);
  // The list keeps this handler, so it holds the arrows weakly; a strong hold would keep them
  // alive for as long as the list.
  std::weak_ptr<engine::Node> left = list.left, right = list.right;
  auto refresh = [left, right](vx::VXTableView& v) {
    auto l = left.lock();
    auto r = right.lock();
    if (l && r) refreshListArrows(v, *l, *r, kMinCells);
  };
  view->setScrollHandler(refresh);
  view->reloadData();
  // 0 (nothing selected) and 1 both leave the list at its start; 5 scrolls to the cell with index
  // 4.
  if (targetCell > 1) view->scrollToCell(targetCell - 1, false);
  // Sets the arrows for the opening position, without relying on a scroll event having come by
  // now.
  refresh(*view);
  list.view = view;
  return list;
}

void refreshListArrows(vx::VXTableView& v, engine::Node& left, engine::Node& right,
                       int cellsPerView) {
  const float width = v.getViewSize().width;
  // Holds only while every cell is as wide as the view divided by cellsPerView. With a view of
  // 700, seven per view and ten cells, the content is 1000 wide.
  const float content = v.numberOfCells() * (width / cellsPerView);
  if (content <= width) {
    left.setVisible(false);
    right.setVisible(false);
    return;
  }
  const float x = v.getContentOffset().x;
  left.setVisible(!(x > 0));
  // The offset falls as the list moves on: with content 1000 and view 700 the end is reached at x
  // = -300, where -300 + 1000 - 700 is 0 and the right arrow goes.
  right.setVisible(!(x + content - width <= 0));
}

// The cover and its text are two separate children of the screen, and removeLoadingCover finds
// them by these names, so the names must match in both functions.
void addLoadingCover(engine::Node& screen) {
  auto cover = VXDialog::create(0);
  cover->setName("loading_cover");
  screen.addChild(cover, 100);
  std::string waiting(LANGUAGE_KEY_LOADINGWAIT);
  waiting.append("...");
  auto label = vx::createLabel({.text = waiting, .fontSize = 22});
  label->setPosition(winSize.width / 2, winSize.height / 2 - 90);
  label->setName("loading_label");
  screen.addChild(label, 100);
}

void removeLoadingCover(engine::Node& screen) {
  screen.removeChildByName("loading_label");
  screen.removeChildByName("loading_cover");
}

// The shield goes on the running scene and not on the line-up screen, so it does not leave
// together with that screen. It removes itself after 0.01 seconds; without a running scene nothing
// is added.
void addStartShield() {
  auto* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  auto shield = VXDialog::create(0);
  shield->setName("start_shield");
  scene->addChild(shield, 100);
  shield->runAction(
      engine::Sequence::create({engine::DelayTime::create(0.01), engine::RemoveSelf::create()}));
}

void addStartTip(engine::Node& screen, std::function<void()> start) {
  auto dialog = VXConfirmDialog::createWithParams({.msg = std::string(LANGUAGE_TIPS_WORDS164),
                                                   .rightCallback = std::move(start),
                                                   .isHide = false});
  dialog->setName("start_tip_dialog");
  // The callback is stored in the dialog itself, so a strong pointer here would keep the dialog
  // alive for good.
  std::weak_ptr<engine::Node> weakDialog = dialog;
  dialog->setCallbackLeft([weakDialog] {
    if (auto d = weakDialog.lock()) framework::removeAfterHandling(*d);
  });
  screen.addChild(dialog, 4);
}

// Keeps at most one voice per hero in the map: the hero's earlier sound is stopped and forgotten
// first, also when a new one is to start. With play false the call only stops.
void playVoice(std::map<long long, int>& playing, long long heroId, bool play) {
  if (auto it = playing.find(heroId); it != playing.end()) {
    musicManager().stopEffect(it->second);
    playing.erase(it);
  }
  if (!play) return;
  // A result of 0 is not stored, so the map holds only sounds that can be stopped later.
  if (const int sound = vx::playHeroDubEffect(heroId, "idle"); sound != 0) {
    playing[heroId] = sound;
  }
}

// The order -1 puts the picture under the marks at 0 and the figures above them. The sea effect is
// a child of the picture, so its position is measured within the picture, not on the screen.
void addBackground(engine::Node& screen, const std::string& file, bool sea) {
  auto bg = vx::createSprite(file);
  bg->setAnchorPoint({0.5f, 0.5f});
  bg->setPosition(winSize.width / 2, winSize.height / 2);
  screen.addChild(bg, -1, "bg_sp");
  if (sea) {
    auto effect = engine::SkeletonAnimation::create(kSeaEffectJson, kSeaEffectAtlas, 1);
    effect->setPosition(bg->getContentSize().width / 2, bg->getContentSize().height / 2);
    effect->setAnimation(0, "animation", true);
    bg->addChild(effect);
  }
}

void addHeroLimitSign(engine::Node& screen, int limit, int z) {
  auto plate = vx::createSprite(kBannerPlate);
  plate->setAnchorPoint({0.5f, 1});
  plate->setPosition(winSize.width / 2, winSize.height - 30);
  screen.addChild(plate, z, "hero_limit_sign");
  const auto size = plate->getContentSize();
  auto image = centredSprite(kHeroLimitImage, {size.width / 2, size.height / 2});
  plate->addChild(image);
  auto number = getCommonWhiteBMFontLabel(limit);
  number->setAnchorPoint({0, 0.5f});
  // The number starts 5 to the right of the centred image: on a plate 200 wide with an image of 80
  // that is 100 + 40 + 5 = 145.
  number->setPosition(size.width / 2 + image->getContentSize().width / 2 + 5, size.height / 2);
  number->setName("hero_limit_num");
  plate->addChild(number);
}

// The button and its effect start hidden, and the caller shows them when a start is possible. The
// effect may be null, which showWhileStanding accepts as well.
FightButton addFightButton(engine::Node& screen, std::function<void()> onStart) {
  auto [button, effect] = vx::createFightBtn({.par = &screen,
                                              .pos = {winSize.width - 70, winSize.height / 2},
                                              .zorder1 = 1,
                                              .zorder2 = 2});
  button->setTouchEndedCallback([onStart = std::move(onStart)](engine::Touch&) { onStart(); });
  button->setName("start_btn");
  button->setVisible(false);
  if (effect) effect->setVisible(false);
  return {button, effect};
}

// The icon and the number stand on the bar's upper edge and start hidden. The number follows the
// icon's width: an icon 40 wide puts it at x = 30 + 40 + 5 = 75.
FightValueRow addMemberBar(engine::Node& screen, float barHeight, double fightValue) {
  auto bar = vx::getScaleNode(kBarImage, {winSize.width, barHeight});
  bar->setAnchorPoint({0.5f, 0});
  bar->setPosition(winSize.width / 2, 0);
  screen.addChild(bar, 1, "list_bg_sp");

  auto icon = vx::createSprite(kFightValueIcon);
  icon->setAnchorPoint({0, 0});
  icon->setPosition(30, barHeight);
  icon->setVisible(false);
  screen.addChild(icon, 2, "fight_value_icon");
  auto label = getCommonYellowBMFontLabel(fightValue);
  label->setScale(1.5f);
  label->enableShadow({0, 0, 0, 255}, {1, -1});
  label->setAnchorPoint({0, 0});
  label->setPosition(30 + icon->getContentSize().width + 5, barHeight);
  label->setVisible(false);
  screen.addChild(label, 2, "fight_value");
  return {icon, label};
}

void showWhileStanding(bool standing, std::initializer_list<engine::Node*> nodes) {
  for (auto* node : nodes) {
    if (node) node->setVisible(standing);
  }
}

// Returns the place counted from 1, so that 0 is free to mean that no entry is selected; the
// result fits addHeroList's targetCell.
int firstSelectedCell(const std::vector<LineupHero>& list,
                      const std::function<bool(const LineupHero&)>& selected) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (selected(list[i])) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::shared_ptr<engine::Sprite> centredSprite(std::string_view file, engine::Vec2 pos) {
  auto sprite = vx::createSprite(file);
  sprite->setAnchorPoint({0.5f, 0.5f});
  sprite->setPosition(pos);
  return sprite;
}

std::shared_ptr<vx::VXTableView::Cell> reuseCell(vx::VXTableView& view) {
  auto cell = view.dequeueCell();
  if (cell) {
    // A recycled cell still carries the children of the entry it showed before; without this the
    // new portrait would lie over the old one.
    cell->removeAllChildren();
  } else {
    cell = vx::VXTableViewCell::create(kCellContent);
  }
  cell->setContentSize(kCellContent);
  return cell;
}

void addEmptyFrame(vx::VXTableView::Cell& cell) {
  cell.addChild(centredSprite(kEmptyFrame, {kCellContent.width / 2, kCellContent.height / 2}));
}

std::shared_ptr<HeroNode> addPortrait(vx::VXTableView::Cell& cell, const LineupHero& entry,
                                      long idx, bool showHp, double hp) {
  auto portrait =
      HeroNode::createWithParams({.heroid = static_cast<int>(entry.heroid),
                                  .star = entry.star,
                                  .level = entry.level,
                                  .advance = entry.advance,
                                  .needHp = showHp,
                                  .curNum = hp,
                                  .deadNeedCall = true,
                                  .deadCallback = [] { VXTOAST(LANGUAGE_TIPS_WORDS165); }});
  portrait->setAnchorPoint({0.5f, 0.5f});
  portrait->setPosition(kCellContent.width / 2, kCellContent.height / 2);
  portrait->setName("portrait");
  // The tag carries the cell index, so code that has only the portrait can tell which cell it
  // belongs to.
  portrait->setTag(static_cast<int>(idx));
  portrait->setEnableWhenMoving(true);
  cell.addChild(portrait);
  return portrait;
}

// The skeleton made here is dropped at once; the call is made only for the loading that comes with
// creating it.
void preloadFigure(long long heroId) {
  const std::string stem = skeletonStem(heroId);
  engine::SkeletonAnimation::create(stem + ".json", stem + ".atlas", 1);
}

// A scale passed in wins; otherwise the hero table's is used, and 1 when the table has none. It is
// also stored in _scale, because enterWithSmoke scales the figure to that value. Returns null when
// the figure cannot be created, so callers must check.
std::shared_ptr<VXTouchSpine> createFigure(long long heroId, int star,
                                           std::optional<double> scale) {
  const std::string stem = skeletonStem(heroId);
  auto figure = VXTouchSpine::create(static_cast<int>(heroId), stem + ".json", stem + ".atlas", 1);
  if (!figure) return nullptr;
  if (!scale) {
    engine::json::Value row =
        gameData().getRowByPrimaryKey("HeroFoundationList", std::to_string(heroId));
    scale = engine::json::toNumber(engine::json::member(row, "scale"));
  }
  figure->_scale = static_cast<float>(scale.value_or(1));
  figure->setScale(figure->_scale);
  if (star > vx::kEvolvedStarAbove) vx::wearEvolvedOutline(figure->skeleton());
  return figure;
}

void standFigure(engine::Node& screen, VXTouchSpine& figure, long long heroId, long cellIndex) {
  figure.cellindex = cellIndex;
  playIdle(figure);
  figure.setName("figure_" + std::to_string(heroId));
  // The order here is only a first spread over 1 to 3 by id (47 % 3 + 1 = 3); placeFigures sets
  // its own order later.
  screen.addChild(figure.shared_from_this(), static_cast<int>(heroId % 3) + 1);
}

// Works in nested timers: the cover is added at once, loading starts one short step later, and
// placing one more step after that. The callbacks hold the screen as a plain pointer, so they must
// not run after the screen is gone.
void placeBehindCover(engine::Node& screen, std::vector<long long> ids,
                      std::function<void(std::size_t)> place, std::function<void()> done) {
  addLoadingCover(screen);
  auto* node = &screen;
  // The skeletons are loaded ahead, then the figures placed one by one behind the cover.
  framework::performWithDelay(
      node,
      [node, ids = std::move(ids), place = std::move(place), done = std::move(done)] {
        for (long long id : ids) preloadFigure(id);
        framework::performWithDelay(
            node,
            [node, count = ids.size(), place, done] {
              double at = 0;
              for (std::size_t i = 0; i < count; ++i) {
                framework::performWithDelay(
                    node, [place, i] { place(i); }, at);
                at += kFigureInterval;
              }
              // The cover goes 0.2 seconds after the last figure. Three ids are placed at 0, 0.05
              // and 0.10, so it goes at 0.30; with no ids the maximum stops the time from falling
              // below 0.2.
              framework::performWithDelay(
                  node,
                  [node, done] {
                    removeLoadingCover(*node);
                    if (done) done();
                  },
                  std::max(0.0, at - kFigureInterval) + kCoverAfterLast);
            },
            kLoadingStep);
      },
      kLoadingStep);
}

// A negative cell means that the figure's cell is not known; then the whole list is reloaded at
// its present position instead of one cell being redrawn.
void refreshAfterFigureLeft(vx::VXTableView* view, long cell) {
  if (!view) return;
  if (cell >= 0) {
    view->updateCellAtIndex(cell);
  } else {
    view->reloadDataAndScrollToCurrentCell();
  }
}

void replaceWithBattle(
    engine::Node& screen, const BattleParams& startParams,
    const std::function<std::shared_ptr<engine::Node>(BattleLayer&)>& hud,
    std::function<void(const std::weak_ptr<BattleLayer>&, const BattleResult&)> onEnd,
    const std::function<void()>& leave, const std::function<void()>& failed) {
  auto* scene = screen.getParent();
  if (!scene) return;
  // leave may take the line-up screen away, so the scene is held here and the code after that call
  // uses the scene and no longer the screen.
  auto keepScene = scene->shared_from_this();
  auto battle = BattleLayer::create();
  auto ui = hud(*battle);
  std::weak_ptr<BattleLayer> weak = battle;
  BattleParams params = startParams;
  // The callback goes into the battle's own parameters, so it holds the battle weakly; a strong
  // pointer could make the battle own itself.
  params.battleEndCallback = [weak, onEnd = std::move(onEnd)](const BattleResult& r) {
    onEnd(weak, r);
  };
  // The battle is set up before leave runs, so when the setup fails the line-up is still in place
  // and only failed is called.
  if (!battle->initWithParams(params)) {
    if (failed) failed();
    return;
  }
  if (leave) leave();
  scene->addChild(battle);
  battle->setUILay(ui.get());
  scene->addChild(ui);
  battle->start();
}

// The delay is scheduled on the battle, and the battle is looked up again when it ends, so nothing
// is shown for a battle that has gone in the two seconds between.
void showResultLater(const std::weak_ptr<BattleLayer>& weak,
                     std::function<void(BattleLayer&)> show) {
  auto battle = weak.lock();
  if (!battle) return;
  framework::performWithDelay(
      battle.get(),
      [weak, show = std::move(show)] {
        if (auto b = weak.lock()) show(*b);
      },
      kResultDelay);
}

void stopVoices(std::map<long long, int>& playing) {
  // Runs over a copy because playVoice erases each entry from the map, which would invalidate the
  // iterator of a loop over the map itself.
  for (const auto& [heroId, sound] : std::map<long long, int>(playing)) {
    playVoice(playing, heroId, false);
  }
}

}  // namespace lineupStage
