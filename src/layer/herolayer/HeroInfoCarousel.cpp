// The hero details screen's carousel: a paged view over the hero list with one transition page
// at each end, three ring cells that move between previous, current and next, and the hero
// figure with its tap animation, voice line and skill sound.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableViewCell.h"
#include "src/data/GameUser.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/language/LanguageZh.h"
#include "src/layer/herolayer/HeroInfoLayer.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Macro.h"
#include "src/manager/MusicManager.h"
#include "src/resource/AssetPaths.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// Used twice in buildCarousel, taken off the view's height and set as its y, so that a change
// moves the lower edge and leaves the upper one.
constexpr float kCarouselBottomGap = 215;
constexpr float kLoadingTopGap = 150;
constexpr float kLoadingFontSize = 20;
constexpr const char* kLoadingName = "loadingLabel";
constexpr const char* kIdle = "idle";
constexpr const char* kWin = "win";
constexpr const char* kInnerName = "ishower";

// The tap draw's seed: the digits of the clock's whole seconds in reverse order, the first six
// of them read as a number (the last six digits, last digit first).
std::uint32_t tapSeed(double seconds) {
  // For 1700000123 seconds the reversed digits are 3210000071 and the seed is 321000. The last
  // digit leads, so neighbouring seconds give seeds far apart.
  std::string digits = std::to_string(static_cast<long long>(seconds));
  std::reverse(digits.begin(), digits.end());
  // The min matters for short numbers: resize to a plain 6 would pad them with null characters.
  digits.resize(std::min<std::size_t>(digits.size(), 6));
  return static_cast<std::uint32_t>(std::stoul(digits));
}

// The tap animations, and the heroes that lack one of them.
constexpr const char* kTapAnimations[] = {"atk0", "atk1", "atk2", "atk", "win"};
struct MissingAnimation {
  long long heroId;
  std::string_view animation;
};
constexpr MissingAnimation kMissingAnimations[] = {{29, "atk0"}, {9, "atk2"}, {12, "atk2"}};

// Gives null for a null spine, for one without the inner child and for a child that is no
// skeleton, so callers test the result.
engine::SkeletonAnimation* innerOf(engine::Node* spine) {
  return spine ? dynamic_cast<engine::SkeletonAnimation*>(spine->getChildByName(kInnerName))
               : nullptr;
}

// Plays `name` once and then idles, on the skeleton and its inner copy.
void playOnceThenIdle(engine::SkeletonAnimation* spine, std::string_view name) {
  // Both skeletons get the same two commands so that they stay in step. On the overlay, the start
  // of the queued idle is also the signal that ends the tap animation (see playHeroAnimationSpr).
  for (auto* s : {spine, innerOf(spine)}) {
    if (!s) continue;
    s->setAnimation(0, name, false);
    s->addAnimation(0, kIdle, true);
  }
}

// Accepts null, so the result of figureOf can be passed straight in.
void idle(engine::SkeletonAnimation* spine) {
  for (auto* s : {spine, innerOf(spine)}) {
    if (s) s->setAnimation(0, kIdle, true);
  }
}

// "atk0" -> "skillid0", "atk" -> "skillid"; anything else is its own column ("win").
std::string skillColumnOf(std::string_view animation) {
  if (animation.substr(0, 3) != "atk") return std::string(animation);
  return "skillid" + std::string(animation.substr(3));
}

}  // namespace

// Two pages more than heroes: five heroes make pages 0 to 6, where page 0 repeats hero 5 and page
// 6 repeats hero 1. On pages 1 to 5 the page number is the hero's number.
int HeroInfoLayer::maxCell() const {
  return herosData ? static_cast<int>(herosData->size()) + 2 : 2;
}

// Numbers count from 1, as pages do, so 1 is the first element. The pointer leads into the list
// itself and must not be kept across a change of the list.
const Value* HeroInfoLayer::recordAt(int dataNumber) const {
  if (!herosData || dataNumber < 1 || dataNumber > static_cast<int>(herosData->size())) {
    return nullptr;
  }
  return &(*herosData)[static_cast<std::size_t>(dataNumber - 1)];
}

// Null for a ring cell that is not loaded yet and for one whose figure could not be made.
engine::SkeletonAnimation* HeroInfoLayer::figureOf(const RingCell& cell) const {
  if (!cell.cell) return nullptr;
  return dynamic_cast<engine::SkeletonAnimation*>(cell.cell->getChildByTag(kFigureTag));
}

// --- Building and loading ---

void HeroInfoLayer::buildCarousel() {
  const engine::Size area = _rightPart->getContentSize();
  const engine::Size view{kInfoWidth, area.height - kCarouselBottomGap};
  _heroTableView = vx::VXTableView::create(view);
  _heroTableView->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  _heroTableView->setAutoAlign(true);
  _heroTableView->setInertiaEnabled(false);
  _heroTableView->setBounceable(false);
  // Touch stays off until loadCells has filled the ring.
  _heroTableView->setTouchEnabled(false);
  _heroTableView->setPosition(0, kCarouselBottomGap);
  _heroTableView->setName("heroTableView");
  // A single hero would give three pages; it gets one instead, so there is nothing to page
  // through.
  _heroTableView->setNumberOfCellsHandler([this](vx::VXTableView&) {
    const int count = maxCell();
    return static_cast<long>(count == 3 ? 1 : count);
  });
  _heroTableView->setCellSizeHandler(
      [](vx::VXTableView& v, long) { return v.getViewSize(); });
  // Lends the table one of the three ring cells by comparing idx with the current page. During a
  // jump (isScrollTo) the current cell is handed out for whatever idx is asked, so the hero on
  // display stays the same while the page number changes under it.
  _heroTableView->setCellAtIndexHandler([this](vx::VXTableView& v, long idx) {
    RingCell* chosen = &_cellArr[kCurrent];
    if (!_carousel.isScrollTo) {
      if (idx > _carousel.currentCellIdx) chosen = &_cellArr[kNext];
      if (idx < _carousel.currentCellIdx) chosen = &_cellArr[kPrevious];
    }
    // Before loadCells the ring is empty, and the table gets a blank page of the right size.
    if (!chosen->cell) return vx::VXTableViewCell::create(v.getViewSize());
    // Left out during a jump, where it would cut off the animation of the figure on display.
    if (!_carousel.isScrollTo) idle(figureOf(*chosen));
    return chosen->cell;
  });
  _heroTableView->setScrollHandler([this](vx::VXTableView&) { onCarouselScroll(); });
  // Just notes the cell; whether this was a tap or a drag is known when the touch ends.
  _heroTableView->setCellTouchedHandler(
      [this](vx::VXTableView&, vx::VXTableView::Cell& cell) { _touchedCell = &cell; });
  _heroTableView->setTouchEndedHandler([this](vx::VXTableView&) { onCarouselTouchEnded(); });
  _heroTableView->setAfterSlidingHandler(
      [this](vx::VXTableView&, vx::VXTableView::Cell*) { onCarouselSettled(); });
  _rightPart->addChild(_heroTableView, 2);
  setCarouselTouchSwitch([this](bool on) { _heroTableView->setTouchEnabled(on); });
}

void HeroInfoLayer::startLoadCell() {
  // Clears the page numbers and flags of an earlier run before the new ring is made. loadCells
  // later removes the label by its name.
  _carousel = {};
  auto loading = vx::createLabel(
      {.text = std::string(LANGUAGE_KEY_LOADINGWAIT) + "...", .fontSize = kLoadingFontSize});
  const engine::Size area = _rightPart->getContentSize();
  loading->setPosition(area.width / 2, area.height - kLoadingTopGap);
  _rightPart->addChild(loading, 5, kLoadingName);
  framework::performWithDelay(this, [this] { loadCells(); }, kCellLoadDelay);
}

void HeroInfoLayer::loadCells() {
  const int n = static_cast<int>(herosData->size());
  const engine::Size size = _heroTableView->getViewSize();
  // Pages first - 1, first and first + 1; page 0 shows the last hero, page n + 1 the first.
  auto heroOfPage = [n](int page) { return page == 0 ? n : (page == n + 1 ? 1 : page); };
  // With five heroes and first hero 1, the pages 0, 1 and 2 get heroes 5, 1 and 2.
  std::array<RingCell, 3> made;
  for (int i = 0; i < 3; ++i) {
    made[static_cast<std::size_t>(i)].cell = vx::VXTableViewCell::create(size);
    made[static_cast<std::size_t>(i)].dataNumber = heroOfPage(_firstHeroNumber - 1 + i);
  }
  for (auto& cell : made) {
    if (const Value* hero = recordAt(cell.dataNumber)) {
      createCellSprite(cell, json::member(*hero, "heroid"), json::member(*hero, "star"),
                       json::member(*hero, "rank"));
    }
  }
  // One step behind: the forward move to the first page below rotates them into place.
  _cellArr[kCurrent] = made[0];
  // In the example the ring starts as previous 2, current 5, next 1. One forward rotation makes it
  // previous 5, current 1, next 2, which is right for page 1.
  _cellArr[kNext] = made[1];
  _cellArr[kPrevious] = made[2];
  _carousel.currentCellIdx = _heroTableView->getCurrentPage();
  _heroTableView->reloadData();
  _heroTableView->scrollToCell(_firstHeroNumber, false);
  // Comes after the jump because onCarouselScroll treats a page change differently while touch is
  // off: it then starts the refresh itself.
  _heroTableView->setTouchEnabled(true);
  setTableViewCell();

  _rightPart->removeChildByName(kLoadingName);
  _cellsLoaded = true;
  setOtherStaticDBData();
  if (_topBarBtn) _topBarBtn->setClickable(true);
}

// --- Figures ---

void HeroInfoLayer::createCellSprite(RingCell& cell, const Value& heroid, const Value& star,
                                     const Value& rank) {
  // A star or rank that cannot be read counts as 0.
  auto id = json::toInteger<long long>(heroid);
  auto figure = vx::getHeroSpineById(id, json::toInteger<int>(star).value_or(0),
                                     json::toInteger<int>(rank).value_or(0));
  if (!figure || !cell.cell) return;
  figure->setScale(kFigureScale);
  const engine::Size size = cell.cell->getContentSize();
  figure->setPosition(size.width / 2, 0);
  // The tag is how figureOf and removeCellSprite find the figure. An old figure is not removed
  // here, so a caller that refills a cell calls removeCellSprite first.
  cell.cell->addChild(figure, 1, kFigureTag);
}

// For a cell already on display: the table's cell handler idles a figure when it hands the cell
// out, which does not happen for a figure swapped in place.
void HeroInfoLayer::createCellSprite_Jinhua(RingCell& cell, const Value& heroid, const Value& star,
                                            const Value& rank) {
  createCellSprite(cell, heroid, star, rank);
  idle(figureOf(cell));
}

void HeroInfoLayer::removeCellSprite(RingCell& cell) {
  if (cell.cell) cell.cell->removeChildByTag(kFigureTag);
}

void HeroInfoLayer::rebuildCell(RingKey key, int dataNumber) {
  auto& cell = _cellArr[key];
  const Value* hero = recordAt(dataNumber);
  // Tested before the removal, so a number outside the list leaves the old figure and number as
  // they were.
  if (!cell.cell || !hero) return;
  removeCellSprite(cell);
  cell.dataNumber = dataNumber;
  createCellSprite(cell, json::member(*hero, "heroid"), json::member(*hero, "star"),
                   json::member(*hero, "rank"));
}

// Rebuilds the figure for the same hero from its current record, so that a changed star or rank
// becomes visible.
void HeroInfoLayer::refreshCellSprite() {
  if (!_heroTableView) return;
  _carousel.currentCellIdx = _heroTableView->getCurrentPage();
  auto& cell = _cellArr[kCurrent];
  const Value* hero = recordAt(cell.dataNumber);
  if (!hero) return;
  removeCellSprite(cell);
  createCellSprite_Jinhua(cell, json::member(*hero, "heroid"), json::member(*hero, "star"),
                          json::member(*hero, "rank"));
}

// Ends a tap animation by hiding the overlay and showing the ring's own figure. The overlay is not
// removed here, since this also runs inside its own start listener; the next animation replaces a
// hidden one.
void HeroInfoLayer::recoverHeroSpine() {
  if (auto* overlay = getChildByName(kOverlayName)) {
    overlay->setVisible(false);
    overlay->resume();
  }
  if (auto* figure = figureOf(_cellArr[kCurrent])) {
    figure->resume();
    figure->setVisible(true);
  }
}

// --- The ring ---

void HeroInfoLayer::rotateForward() {
  // The copy is needed because the three entries overwrite each other. Previous, current, next
  // with heroes 1, 2, 3 become 2, 3, 1; the cell now in next still shows hero 1 until
  // setTableViewCell rebuilds it.
  auto old = _cellArr;
  _cellArr[kPrevious] = old[kCurrent];
  _cellArr[kCurrent] = old[kNext];
  _cellArr[kNext] = old[kPrevious];
}

// The mirror of rotateForward: heroes 1, 2, 3 become 3, 1, 2, and here the previous cell is the
// outdated one.
void HeroInfoLayer::rotateBack() {
  auto old = _cellArr;
  _cellArr[kNext] = old[kCurrent];
  _cellArr[kCurrent] = old[kPrevious];
  _cellArr[kPrevious] = old[kNext];
}

void HeroInfoLayer::onCarouselScroll() {
  // Moving the page while a tap animation runs would leave the figure hidden, so it is restored
  // first. Between the end of a touch and the settling this is skipped.
  if (!_carousel.isTouchCell) {
    if (auto* figure = figureOf(_cellArr[kCurrent]); figure && !figure->isVisible()) {
      recoverHeroSpine();
    }
  }
  const long page = _heroTableView->getCurrentPage();
  // The ring turns as soon as the page number changes, not when the movement stops. A jump between
  // the two pages of the same hero must not turn it, hence isScrollTo.
  if (page != _carousel.currentCellIdx && !_carousel.isScrollTo) {
    if (page > _carousel.currentCellIdx) {
      rotateForward();
    } else {
      rotateBack();
    }
    // Tells setTableViewCell that the rotation is done, so it does not turn the ring a second
    // time.
    _carousel.isReSortcellArr = true;
    // With touch off no touch end will follow to start the refresh, so it starts here.
    if (!_heroTableView->isTouchEnabled()) startPageChangeRefresh();
    _carousel.currentCellIdx = page;
  }
  _carousel.isScrolling = true;
}

void HeroInfoLayer::onCarouselTouchEnded() {
  engine::TableViewCell* touched = _touchedCell;
  // Cleared at once so that a later touch beside the cells does not reuse this one.
  _touchedCell = nullptr;
  // Any scroll since the last settling makes the touch a drag, and no animation plays.
  if (touched && !_carousel.isScrolling) {
    for (auto& ring : _cellArr) {
      if (ring.cell.get() != touched) continue;
      const int number = ring.dataNumber > 0 ? ring.dataNumber : 1;
      if (const Value* hero = recordAt(number)) {
        playHeroAnimation(figureOf(ring), json::member(*hero, "heroid"),
                          json::member(*hero, "rank"), json::member(*hero, "star"));
      }
      break;
    }
  }
  // Locked here and released by one of two ways: onCarouselSettled when the page is unchanged, or
  // the last timer of startPageChangeRefresh when it changed.
  setButtonClickableState(false);
  // oldCellIdx is the page setTableViewCell last finished with, so a difference means a new hero.
  if (_carousel.oldCellIdx != _carousel.currentCellIdx) startPageChangeRefresh();
  _carousel.isScrolling = false;
  _carousel.isTouchCell = true;
}

void HeroInfoLayer::onCarouselSettled() {
  const int n = static_cast<int>(herosData->size());
  _carousel.currentCellIdx = _heroTableView->getCurrentPage();
  if (_carousel.currentCellIdx == _carousel.oldCellIdx) {
    setButtonClickableState(true);
  } else if (_carousel.isScrollTo) {
    // After a jump the neighbour on the far side is wrong. With five heroes, landing on page 1
    // needs hero 2 as next, and landing on page 5 needs hero 4 as previous.
    if (_carousel.currentCellIdx == 1) rebuildCell(kNext, 2);
    if (_carousel.currentCellIdx == n) rebuildCell(kPrevious, n - 1);
    _carousel.isScrollTo = false;
  }
  _carousel.isScrolling = false;
  _carousel.isTouchCell = false;
}

void HeroInfoLayer::startPageChangeRefresh() {
  std::weak_ptr<engine::Node> weak = weak_from_this();
  // Reads the ring when a timer fires, not when it is set, so a further page change in between is
  // taken into account.
  auto takeShown = [this] { setShownPosition(_cellArr[kCurrent].dataNumber); };
  // Two timers with the same delay, one on the info background and one on the screen. Both take
  // the shown position first, so neither relies on the other having run.
  framework::performWithDelay(
      _heroInfoBg.get(),
      [this, takeShown] {
        takeShown();
        reFreshHeroInfo(false);
      },
      kMoveRefreshDelay);
  framework::performWithDelay(
      this,
      [this, takeShown] {
        takeShown();
        reFreshHeroEquments();
        // The neighbour is rebuilt and the buttons are released last, after the texts and the
        // equipment have been refreshed.
        framework::performWithDelay(
            this,
            [this] {
              setTableViewCell();
              setButtonClickableState(true);
            },
            kUnlockDelay);
      },
      kMoveRefreshDelay);
}

// Finishes a page change: leaves a transition page for the real page of the same hero, then gives
// the outdated neighbour its new hero. Equal page numbers mean there is nothing to finish.
void HeroInfoLayer::setTableViewCell() {
  if (_carousel.oldCellIdx == _carousel.currentCellIdx) return;
  const long n = static_cast<long>(herosData->size());
  const long page = _heroTableView->getCurrentPage();
  if (page == 0 && !_carousel.isScrollTo) {
    // The number and the flag are set before the scroll, so that onCarouselScroll sees no page
    // change and the cell handler keeps lending the current cell.
    _carousel.currentCellIdx = n;
    _carousel.isScrollTo = true;
    _heroTableView->scrollToCell(n, false);
  } else if (page == n + 1 && !_carousel.isScrollTo) {
    _carousel.currentCellIdx = 1;
    _carousel.isScrollTo = true;
    _heroTableView->scrollToCell(1, false);
  }
  if (!_carousel.isScrollTo) {
    const long now = _heroTableView->getCurrentPage();
    const long at = _carousel.currentCellIdx;
    const bool inList = at >= 1 && at <= n;
    if (now > _carousel.oldCellIdx) {
      if (!_carousel.isReSortcellArr) rotateForward();
      // Coming from page 1 to page 2 of five, the next cell gets hero 3; on page 5 it gets hero 1,
      // for the transition page behind it.
      if (inList) rebuildCell(kNext, static_cast<int>(at == n ? 1 : at + 1));
    } else if (now < _carousel.oldCellIdx) {
      if (!_carousel.isReSortcellArr) rotateBack();
      if (inList) rebuildCell(kPrevious, static_cast<int>(at == 1 ? n : at - 1));
    }
  }
  // Both pages now agree, which makes a second call return at once until the page changes again.
  _carousel.oldCellIdx = _carousel.currentCellIdx;
  _carousel.isReSortcellArr = false;
}

void HeroInfoLayer::onArrow(int step) {
  // With one hero there is no other page to move to.
  if (!herosData || herosData->size() < 2) return;
  // Before the move, so that a figure hidden by a running tap animation is back when its page
  // slides out.
  recoverHeroSpine();
  setButtonClickableState(false);
  _heroTableView->scrollToCell(_heroTableView->getCurrentPage() + step, true);
}

// --- Tap animation and sounds ---

std::vector<std::string> HeroInfoLayer::getHeroAnimationName(long long heroid) {
  // Hero 29 gets atk1, atk2, atk, win and hero 12 gets atk0, atk1, atk, win. At least four names
  // remain for the ids in the table, so the draw below has a valid range.
  std::vector<std::string> names;
  for (const char* name : kTapAnimations) {
    bool missing = false;
    for (const auto& m : kMissingAnimations) {
      if (m.heroId == heroid && m.animation == name) missing = true;
    }
    if (!missing) names.emplace_back(name);
  }
  return names;
}

void HeroInfoLayer::playHeroAnimation(engine::SkeletonAnimation* figure, const Value& heroid,
                                      const Value& rank, const Value& star) {
  const auto names = getHeroAnimationName(json::toInteger<long long>(heroid).value_or(0));
  const int n = static_cast<int>(names.size());
  // Seeded anew on every tap from the clock's second (the screen's own generator: nobody else's
  // draws repeat), so within one second the draw repeats and the taps take turns between the
  // drawn animation r and the next one (r, r+1, r, ...). This follows the rule step by step
  // (reseed, draw r, step to r mod n + 1 only when r is the one shown) and knowingly not the
  // sentence that sums it up as stepping through the candidates in order: the rule itself never
  // goes past r + 1 within one second.
  _tapDraw.seed(tapSeed(gameUser().deviceNow()));
  const int r = std::uniform_int_distribution<int>(1, n)(_tapDraw);
  const auto last = json::toInteger<int>(json::member(data, "animate"));
  int next = r;
  // The step wraps: with five names, a draw of 5 after 5 gives 5 % 5 + 1 = 1.
  if (last && *last == r) next = *last % n + 1;
  // The shown record and its entry of the list keep the memory alike.
  data["animate"] = next;
  if (recordAt(_shownPosition)) {
    (*herosData)[static_cast<std::size_t>(_shownPosition - 1)]["animate"] = next;
  }
  // next counts from 1 and the names from 0. The name is passed as a view into names, which lives
  // until this call is over.
  playHeroAnimationByName(figure, heroid, rank, star, names[static_cast<std::size_t>(next - 1)]);
}

void HeroInfoLayer::playHeroAnimationByName(engine::SkeletonAnimation* figure,
                                            const Value& heroid, const Value& rank,
                                            const Value& star, std::string_view name) {
  playHeroAnimationSpr(figure, name.empty() ? kWin : name, heroid, rank, star);
}

// Plays the animation on a separate overlay above the page while the figure in the cell is hidden,
// then starts the voice line and the skill sound. Without a figure or a readable id nothing plays
// and null is returned.
engine::SkeletonAnimation* HeroInfoLayer::playHeroAnimationSpr(engine::SkeletonAnimation* figure,
                                                               std::string_view name,
                                                               const Value& heroid,
                                                               const Value&, const Value& star) {
  const auto id = json::toInteger<long long>(heroid);
  if (!figure || !id) return nullptr;
  auto* overlay = dynamic_cast<engine::SkeletonAnimation*>(getChildByName(kOverlayName));
  // A visible overlay is still playing, so another tap restarts it with the new animation. A
  // hidden one may belong to a different hero and is made anew.
  if (!overlay || !overlay->isVisible()) {
    if (overlay) removeChild(overlay);
    const auto files = vx::AssetPaths::spine(*id);
    auto made = engine::SkeletonAnimation::create(files.json, files.atlas, kOverlaySkeletonScale);
    if (json::toInteger<int>(star).value_or(0) > vx::kEvolvedStarAbove) {
      vx::wearEvolvedOutline(*made);
    }
    // The figure is a child of a cell and the overlay a child of the screen, so the figure's
    // origin goes through world coordinates to put both on the same spot.
    const engine::Vec2 at = convertToNodeSpace(figure->convertToWorldSpace({0, 0}));
    made->setPosition(at.x, at.y);
    std::weak_ptr<engine::Node> weak = weak_from_this();
    // Fires when the idle queued after the animation starts, and swaps the overlay for the figure.
    // The weak pointer is tested before this is used, in case the screen is gone.
    made->setStartListener([this, weak](const engine::SkeletonEvent& event) {
      if (!weak.expired() && event.animation == kIdle) recoverHeroSpine();
    });
    addChild(made, 10, kOverlayName);
    overlay = made.get();
    overlay->setVisible(true);
    figure->setVisible(false);
  }
  // The hero's row holds a skill id per animation: atk1 is looked up in column skillid1. An empty
  // cell means no skill sound.
  const Value& skillRow = json::member(staticHeroSkillListData, json::toText(heroid));
  const Value& skill = json::member(skillRow, skillColumnOf(name));
  playOnceThenIdle(overlay, name);
  // The hidden figure plays along, so it stands in the same idle when it is shown again.
  playOnceThenIdle(figure, name);
  playHeroDubEffect(heroid, name);
  if (!json::isEmpty(skill)) playHeroSkillEffect(skill);
  return overlay;
}

void HeroInfoLayer::playCurrentHeroWinAnimation() {
  const auto& cell = _cellArr[kCurrent];
  const Value* hero = recordAt(cell.dataNumber);
  if (!cell.cell || !hero || json::isEmpty(json::member(*hero, "heroid"))) return;
  playHeroAnimationByName(figureOf(cell), json::member(*hero, "heroid"),
                          json::member(*hero, "rank"), json::member(*hero, "star"), kWin);
}

void HeroInfoLayer::playHeroDubEffect(const Value& heroid, std::string_view name) {
  // 0 means no voice line was started; otherwise the earlier one is cut off so that two do not
  // overlap.
  if (_heroDubSoundId != 0) musicManager().stopEffect(_heroDubSoundId);
  _heroDubSoundId = vx::playHeroDubEffect(json::toInteger<long long>(heroid), name);
}

void HeroInfoLayer::playHeroSkillEffect(const Value& skillid) {
  // A skill sound still waiting for its delay hangs on _rightPart and is dropped here, so it
  // cannot start late over a newer one. Other actions on that node stop too.
  _rightPart->stopAllActions();
  if (_heroSkillSoundId != 0) musicManager().stopEffect(_heroSkillSoundId);
  // Reset before the early returns below, so that the id of a stopped sound is not kept.
  _heroSkillSoundId = 0;
  const Value& row = json::member(otherStaticSkillData, json::toText(skillid));
  const std::string sound = json::getString(row, "sound");
  const auto delay = json::toNumber(json::member(row, "sound_delay"));
  // A row without a sound name or a readable delay stays silent; a missing delay does not count as
  // 0.
  if (sound.empty() || !delay) return;
  // The cell names a file under the skill sounds, never a path of its own.
  if (sound.find_first_of("/\\") != std::string::npos || sound.find("..") != std::string::npos) {
    std::printf("HeroInfoLayer: skill %s names no sound file\n", json::toText(skillid).c_str());
    return;
  }
  const std::string path = "res/sound/skill/" + sound + ".mp3";
  // The id is stored when the sound starts, not now. The delay is divided by 1000, so 2000 in the
  // table waits for 2.
  framework::performWithDelay(
      _rightPart.get(), [this, path] { _heroSkillSoundId = musicManager().playEffect(path); },
      *delay / 1000);
}
