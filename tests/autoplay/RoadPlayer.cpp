/*
 * Drives the running client like a player: on each counted, settled frame, frame() calls act(),
 * which asks a fixed chain of handlers until one claims the look. A handler returns true when it
 * tapped or wants to wait, and false to pass the look on. Every tap goes through press(), whose
 * settle_ countdown frame() uses up before the next look. A fight passes through several of them
 * by way of fighting_: stagePopUps() sets it, lineup() taps the start, act() notes the battle, and
 * result() reads the outcome and sets replayBefore_, from which wantedStage() picks the next
 * stage. stop() and finish() both set over_, after which frame() does nothing.
 */
#include "tests/autoplay/RoadPlayer.h"

#include <cstdio>
#include <string_view>
#include <thread>
#include <vector>

#include "app/client/ClientMain.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/battle/BattleConst.h"
#include "src/battle/BattleLayer.h"
#include "src/data/GameUser.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/GameConstants.h"
#include "src/layer/exchange_layer/ExGetNewHeroLayer.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide_layer/GuideSelectHeroLayer.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/layer/pub/ShowReward.h"
#include "src/layer/pub/SourceLackPop.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/layer/stageChapterLayer/ReceiveBoxReward.h"
#include "src/layer/stageChapterLayer/StageBoxPopLayer.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/layer/stageChapterLayer/StageLayer.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpSession.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/TouchDriver.h"

namespace autoplay {
namespace {

namespace json = engine::json;

// Stamina is the resource of id 2 of the pop-up that says what is lacking.
constexpr int kStaminaLack = 2;
// Heroes a stage line-up takes.
constexpr long kTeam = 5;

// Only the front-most layout is tried, since the list runs bottom first. A T covered by another
// layout gives null, so a handler never acts on a screen that lies under a pop-up layout.
template <class T>
T* topLayout() {
  auto layouts = LayerManager::topModuleLayouts();
  return layouts.empty() ? nullptr : dynamic_cast<T*>(layouts.back());
}

// The first node of type T below root, `depth` levels down at most.
template <class T>
T* findOfType(engine::Node* root, int depth) {
  // Depth-first, with the root itself as level 0: the depth of 3 that act() passes reaches the
  // children of the scene's grandchildren and no further.
  if (!root) return nullptr;
  if (auto* found = dynamic_cast<T*>(root)) return found;
  if (depth == 0) return nullptr;
  for (const auto& c : root->getChildren()) {
    if (auto* found = findOfType<T>(c.get(), depth - 1)) return found;
  }
  return nullptr;
}

// Takes null, so a lookup can be wrapped directly. A node hidden by itself or by an ancestor is
// treated as if it were not there.
engine::Node* shown(engine::Node* node) {
  return node && node->isVisibleInTree() ? node : nullptr;
}

engine::Node* scene() {
  return engine::Director::getInstance()->getRunningScene();
}

// A node counts as below itself, and null is below nothing: a tutorial step without a target is
// thus outside any pop-up.
bool isBelow(const engine::Node* node, const engine::Node* root) {
  for (; node; node = node->getParent()) {
    if (node == root) return true;
  }
  return false;
}

std::string position(GuidePosition at) {
  return std::to_string(at.group) + ":" + std::to_string(at.index);
}

std::string nameOf(const engine::Node* node) {
  if (!node) return "nothing";
  return node->getName().empty() ? "an unnamed node" : node->getName();
}

// The newest toast's text, "" when none shows.
std::string toastText() {
  auto toasts = vxtest::findAllByName(scene(), vx::kToastName);
  if (toasts.empty()) return "";
  for (const auto& child : toasts.back()->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(child.get())) return label->getString();
  }
  return "";
}

int clearedStage() {
  return static_cast<int>(gameUser().getInstancingId());
}

// The screens of the top module, bottom first, each after a space.
std::string screens() {
  std::string text;
  for (auto* l : LayerManager::topModuleLayouts()) text += " " + nameOf(l);
  return text;
}

// The back button of a screen: its top bar's, or its own.
engine::Node* backButtonOf(engine::Node* screen) {
  // The order is the preference: the first of these names that is shown wins, so a hidden top bar
  // button does not block the screen's own.
  for (const char* name : {"topBarBackBtn", "back_btn", "popClose"}) {
    if (auto* back = shown(vxtest::findByName(screen, name))) return back;
  }
  return nullptr;
}

}  // namespace

// The order of the gates matters. Waiting for stamina or for a reply returns before frames_ grows,
// so a slow server uses up none of the frame limits. The stall check stands before the settle
// countdown and the look, so it also ends a run that keeps tapping without effect.
void RoadPlayer::frame() {
  if (over_) return;
  const auto now = Clock::now();
  if (now < waitUntil_) {
    // The server's stamina comes back in real time; the frames go on meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return;
  }
  // Each such frame sets the countdown to 20 again, replacing whatever was left of a tap's 45, so
  // the wait is measured from the last reply.
  if (HttpSession::getInstance().inFlight() > 0) {
    // The server answers in real time: frames spent waiting for it are no play.
    settle_ = kAfterReplyFrames;
    return;
  }
  ++frames_;
  auto& guide = GuideMarg::getInstance();
  // Everything that counts as progress, as one text, such as "4 3:2 3:1 5 fighting" for stage 4
  // cleared, the two tutorial positions and a battle of stage 5. Page turns, toasts and taps are
  // left out on purpose: they alone do not keep a run alive.
  const std::string progress = std::to_string(clearedStage()) + " " +
                               position(guide.getGuideSteps()) + " " +
                               position(guide.getLastShownSteps()) + " " +
                               std::to_string(fighting_) + (inBattle_ ? " fighting" : "");
  if (progress != progress_) {
    progress_ = progress;
    moved_ = {frames_, now};
    boxTaps_.clear();
  }
  // Both limits must be passed. Frames may run much faster than 60 a second, so 28800 of them
  // alone could go by before the client had a fair amount of real time.
  if (moved_.longerThan(kStallFrames, kStallTime, frames_, now)) {
    stop("nothing moved for eight minutes of play");
    return;
  }
  if (settle_ > 0) {
    --settle_;
    return;
  }
  // The step table as the client's start-up loaded it, read once the first frame runs.
  if (!stepsRead_) {
    steps_ = GuideTriggerMap::fromGameData();
    stepsRead_ = true;
  }
  // A look that only waited renews acted_ too, as during a battle. A battle that never ends is
  // therefore caught by moved_, not by the idle limit.
  if (act()) {
    acted_ = {frames_, now};
  } else if (acted_.longerThan(kIdleFrames, kIdleTime, frames_, now)) {
    stop("nothing to tap");
  }
}

// The order of the handlers is their priority: what lies over the screen is dealt with before the
// screen beneath, and going back is the last resort.
bool RoadPlayer::act() {
  auto* root = scene();
  if (!root) return false;
  auto [overlay, story] = GuideMarg::getInstance().getCurrentGuideLayer();
  // With no step on screen the tapped position is forgotten, so the same step shown again later
  // starts a new count instead of adding to the old taps.
  if (!shown(overlay) && !shown(story)) tappedStep_ = {-1, -1};
  if (starterPick()) return true;
  // The battle layer may still be in the scene when the result screen is up, so the result's
  // presence is checked here. Without that, result() would never get its turn.
  if (auto* battle = findOfType<BattleLayer>(root, 3);
      battle && !vxtest::findByName(root, GameResultLayer::kName)) {
    // The battle plays itself out.
    if (!inBattle_) {
      // Done once a battle, at the first look that finds it. Clearing resultRead_ lets result()
      // count this fight once, and clearing refusedStarts_ makes that count one of refusals in a
      // row, as this start was accepted.
      inBattle_ = true;
      resultRead_ = false;
      startTapped_ = false;
      refusedStarts_ = 0;
      std::printf("autoplay: stage %d fought with %zu heroes\n", fighting_,
                  battle->leftAnimals().size());
    }
    return true;
  }
  if (result() || storyOrPopUp() || tutorialStep() || chapterPointer()) return true;
  // The line-up's answer is final, as is the map's below: false leaves the look idle and does not
  // reach backFromScreen(), so neither screen is left by its back button.
  if (auto* lineupLayer = topLayout<SelectHeroNewLayer>()) return lineup(*lineupLayer);
  if (stagePopUps()) return true;
  if (auto* map = topLayout<StageChapterLayer>()) return chapterMap(*map);
  return city() || backFromScreen();
}

// While the pick layer is a direct child of the scene this returns true even with nothing to tap
// yet, which holds back all the other handlers. The hero show opens inside the pick layer, so its
// OK comes before the pick's own button.
bool RoadPlayer::starterPick() {
  GuideSelectHeroLayer* pick = nullptr;
  for (const auto& c : scene()->getChildren()) {
    if (!pick) pick = dynamic_cast<GuideSelectHeroLayer*>(c.get());
  }
  if (!pick) return false;
  if (auto* show = pick->getChildByName(ExGetNewHeroLayer::kName)) {
    if (auto* ok = shown(vxtest::findByName(show, "okBtn"))) press(*ok);
  } else if (pick->isClickable()) {
    std::printf("autoplay: the starter hero picked\n");
    press(*pick->getEnsureButton());
  }
  return true;
}

// Works in two stages: the first look reads the outcome and sets the longer wait, later looks tap
// the back button. resultRead_ keeps one fight from being counted twice while the screen stays up.
bool RoadPlayer::result() {
  auto* shownResult =
      dynamic_cast<GameResultLayer*>(vxtest::findByName(scene(), GameResultLayer::kName));
  if (!shownResult) return false;
  if (!resultRead_) {
    resultRead_ = true;
    inBattle_ = false;
    const bool won = shownResult->outcome() == BATTLE_RESULT::WIN;
    std::printf("autoplay: stage %d %s (%d stars, player level %d)\n", fighting_,
                won ? "won" : "lost", shownResult->stars(),
                static_cast<int>(gameUser().getLevel()));
    if (won) {
      // After a loss of stage 7, replayBefore_ is 7 and stage 6 is fought. Winning 6 clears it,
      // since 7 > 6, and the map's own next stage is wanted again. The loss count stays, because 6
      // is not lostStage_.
      if (replayBefore_ > fighting_) replayBefore_ = 0;
      if (fighting_ == lostStage_) losses_ = 0;
    } else {
      // The fifth loss ends the run, as the count must exceed 4. Wins of the stage before do not
      // reset it; only a win of the stage lost last does.
      if (++losses_ > kLosses) {
        stop("stage " + std::to_string(fighting_) + " is never won");
        return true;
      }
      lostStage_ = fighting_;
      replayBefore_ = fighting_;
    }
    settle_ = kResultFrames;
    return true;
  }
  if (auto* back = shown(vxtest::findByName(shownResult, GameResultLayer::kBackName))) press(*back);
  return true;
}

bool RoadPlayer::storyOrPopUp() {
  auto* root = scene();
  // A story the map tells (the win story, the stage-10 bonus's story): the player reads it.
  for (const char* name : {"winStory", "bonusStory"}) {
    if (auto* told = shown(vxtest::findByName(root, name))) {
      press(*told);
      return true;
    }
  }
  // A new hero shown (the tutorial's free draw): the player looks and taps its OK.
  if (auto* hero = vxtest::findOnScreenByName(ExGetNewHeroLayer::kName)) {
    // The look is claimed even before the OK button shows, so nothing behind the new hero is
    // tapped meanwhile.
    if (auto* ok = shown(vxtest::findByName(hero, "okBtn"))) press(*ok);
    return true;
  }
  auto& guide = GuideMarg::getInstance();
  if (auto* story = shown(guide.getCurrentGuideLayer().second)) {
    const GuidePosition at = guide.getLastShownSteps();
    // The first tap of a story is not counted here, so 40 taps are made and the next look at the
    // same position stops the run. tappedStep_ and stepTaps_ are shared with tutorialStep().
    if (at == tappedStep_ && ++stepTaps_ >= kStoryTaps) {
      stop("tutorial step " + position(at) + "'s story stays after its taps");
      return true;
    }
    if (at != tappedStep_) {
      tappedStep_ = at;
      stepTaps_ = 0;
      std::printf("autoplay: tutorial step %s\n", position(at).c_str());
      std::printf("autoplay:   a story read\n");
    }
    press(*story);
    return true;
  }
  if (auto* pop = shown(vxtest::findOnScreenByName(ShowReward::kName))) {
    if (auto* ok = shown(vxtest::findByName(pop, ShowReward::kConfirmName))) press(*ok);
    return true;
  }
  if (auto* lack =
          dynamic_cast<SourceLackPop*>(shown(vxtest::findOnScreenByName(SourceLackPop::kName)))) {
    auto* close = shown(vxtest::findByName(lack, "lackClose"));
    if (!close) return false;
    // The close button takes the pop-up away: what it said is read before the tap.
    const bool stamina = lack->getLackId() == kStaminaLack;
    const std::string title = lack->getTitle();
    press(*close);
    // A lack of stamina is handled as a refused start: it counts towards the limit and brings a
    // wait in real time. Any other lacking resource is only printed.
    if (stamina) {
      waitForStamina();
    } else {
      std::printf("autoplay: the pop-up of a lacking resource closed: %s\n", title.c_str());
    }
    return true;
  }
  if (auto* pass = shown(vxtest::findByName(root, "chapterPassDialog"))) {
    press(*pass);
    return true;
  }
  if (auto* box = dynamic_cast<ReceiveBoxReward*>(
          shown(vxtest::findByName(root, ReceiveBoxReward::kName)))) {
    auto* claim = shown(vxtest::findByName(box, ReceiveBoxReward::kClaimName));
    // The button alone is not enough: the box must also be in the claimable state. Otherwise no
    // action is passed on and the pop-up is closed.
    const bool claimable = claim && box->state() == ChapterBoxState::Claimable;
    return actOrClose(
        *box, claimable ? claim : nullptr,
        "the star box of chapter " + std::to_string(box->data().chapterid) + " claimed");
  }
  return false;
}

bool RoadPlayer::tutorialStep() {
  auto& guide = GuideMarg::getInstance();
  auto* overlay = dynamic_cast<Guide*>(shown(guide.getCurrentGuideLayer().first));
  if (!overlay) return false;
  auto* target = overlay->getCurrentElement();
  // The pop-up is closed only when the target lies outside it. A step that points at something
  // within the pop-up, such as its fight button, needs it open.
  if (auto* pop = topLayout<StageLayer>(); pop && !isBelow(target, pop)) {
    // The stage pop-up a result went back to hides the map the step stands on.
    if (auto* close = shown(vxtest::findByName(pop, "popClose"))) {
      press(*close);
      return true;
    }
  }
  const GuidePosition at = guide.getLastShownSteps();
  if (!shown(target)) {
    // A target may show a moment after its step; one that stays away is a dead end.
    if (++hiddenLooks_ >= kStepTaps) {
      stop("tutorial step " + position(at) + " points at " +
           (target ? nameOf(target) + ", which is hidden" : std::string("nothing")));
    }
    settle_ = kSettleFrames;
    return true;
  }
  hiddenLooks_ = 0;
  if (at == tappedStep_) {
    // The first tap sets the count to 0, and the second and third looks raise it to 1 and 2 and
    // tap again. The fourth look reaches 3 and stops.
    if (++stepTaps_ >= kStepTaps) {
      stop("tutorial step " + position(at) + " stays after its tap on " + nameOf(target));
      return true;
    }
  } else {
    tappedStep_ = at;
    stepTaps_ = 0;
    std::printf("autoplay: tutorial step %s\n", position(at).c_str());
    std::printf("autoplay:   on%s\n", screens().c_str());
  }
  std::fflush(stdout);
  press(*target);
  return true;
}

bool RoadPlayer::chapterPointer() {
  // Before the first chapter is through, a pointer stands over the way on (the next stage,
  // the adventure button, a hero and the start of a line-up) and masks every other touch.
  auto layouts = LayerManager::topModuleLayouts();
  if (layouts.empty() || clearedStage() >= untilStage_) return false;
  auto* overlay = GuideMarg::getInstance().getCurrentGuideLayer().first;
  Guide* pointer = nullptr;
  // Walks the front layout with its own stack and skips the whole branch below a hidden node, so a
  // pointer found has no hidden ancestor within the layout. The tutorial's own overlay is passed
  // over because tutorialStep() deals with it. If several pointers are found, the one visited last
  // is used.
  std::vector<engine::Node*> open{layouts.back()};
  while (!open.empty()) {
    auto* node = open.back();
    open.pop_back();
    if (!node->isVisible()) continue;
    if (auto* guide = dynamic_cast<Guide*>(node); guide && guide != overlay) pointer = guide;
    for (const auto& c : node->getChildren()) open.push_back(c.get());
  }
  auto* target = pointer ? shown(pointer->getCurrentElement()) : nullptr;
  if (!target) return false;
  press(*target);
  return true;
}

bool RoadPlayer::lineup(SelectHeroNewLayer& shownLineup) {
  // The weak pointer tells one line-up from the next: once the old layer is gone it yields null,
  // so a new layer counts as new even at the same address. The first look at a layer only resets
  // the filling state and lets the list settle.
  if (lineupShown_.lock().get() != &shownLineup) {
    lineupShown_ = shownLineup.weak_from_this();
    portrait_ = 0;
    portraitTaps_ = 0;
    startTapped_ = false;
    settle_ = kSettleFrames;
    return true;
  }
  // This must come before the startTapped_ check. The question appears after the start was tapped,
  // and would otherwise be taken for a refusal.
  if (auto* ask =
          dynamic_cast<VXConfirmDialog*>(vxtest::findByName(&shownLineup, "start_tip_dialog"))) {
    // The question about free places: the player starts as placed.
    press(*ask->getRightButton());
    return true;
  }
  if (startTapped_) {
    // The start led to no battle: the server refused it.
    waitForStamina();
    return true;
  }
  // Every hero the list offers, a team at most; a tap on a placed hero takes it off, so a
  // portrait whose tap lowered the count is tapped again.
  long offered = 0;
  // Counts the cells from the front that hold a portrait and stops at the first that does not, or
  // at 5. A player with three heroes gets 3, so the filling does not wait for a full team.
  while (offered < kTeam) {
    auto* cell = shownLineup.tableView()->cellAtIndex(offered);
    if (!cell || !vxtest::findByName(cell, "portrait")) break;
    ++offered;
  }
  const std::size_t placed = shownLineup._Spine_List.size();
  // With two heroes placed, a tap that takes one off leaves 1, which is not above placedBefore_,
  // so the same portrait is tapped again; back at 2 against a remembered 1, the next cell follows.
  // After three taps without a gain the portrait is given up.
  if (portraitTaps_ > 0 && (placed > placedBefore_ || portraitTaps_ >= 3)) {
    ++portrait_;
    portraitTaps_ = 0;
  }
  // Filling ends when enough heroes are placed or every offered portrait was tried, so a portrait
  // that cannot be placed does not keep the stage from starting with fewer heroes.
  if (placed < static_cast<std::size_t>(offered) && portrait_ < offered) {
    auto* cell = shownLineup.tableView()->cellAtIndex(portrait_);
    if (auto* portrait = cell ? vxtest::findByName(cell, "portrait") : nullptr) {
      placedBefore_ = placed;
      ++portraitTaps_;
      press(*portrait, kSettleFrames / 2);
      return true;
    }
  }
  if (placed == 0) return false;
  // Set before the tap and left set: if the next look finds this line-up still in front and no
  // question open, the start counts as refused. A battle or waitForStamina() clears it.
  startTapped_ = true;
  press(*shownLineup.startButton());
  return true;
}

bool RoadPlayer::stagePopUps() {
  auto layouts = LayerManager::topModuleLayouts();
  StageChapterLayer* map = nullptr;
  // All layouts are searched, not just the front one, because the map lies under the pop-up and is
  // needed to tell which stage is wanted.
  for (auto* l : layouts) {
    if (auto* m = dynamic_cast<StageChapterLayer*>(l)) map = m;
  }
  // 0 stands for no stage to fight, used when there is no map or stage N is already cleared.
  // Pop-ups of other stages are then closed instead of fought.
  const int wanted = map && clearedStage() < untilStage_ ? wantedStage(*map) : 0;
  if (auto* pop = topLayout<StageLayer>()) {
    const int id = static_cast<int>(json::getInt(pop->params().data, "instancingid"));
    const bool normal =
        pop->params().stageType.empty() || pop->params().stageType == ChapterType::Normal;
    auto* fight = shown(vxtest::findByName(pop, "stageFight"));
    // The id must match as well as the kind, where an empty kind counts as normal. fighting_ is
    // set here because the line-up, the battle and the result all refer to the stage by it.
    if (normal && id == wanted && fight) {
      fighting_ = id;
      press(*fight);
    } else if (auto* close = shown(vxtest::findByName(pop, "popClose"))) {
      press(*close);
    } else {
      return false;
    }
    return true;
  }
  if (auto* box = topLayout<StageBoxPopLayer>()) {
    const int id = static_cast<int>(json::getInt(box->params().data, "instancingid"));
    auto* settle = shown(vxtest::findByName(box, StageBoxPopLayer::kSettleName));
    const bool settleable = settle && id == wanted && box->settleable();
    return actOrClose(*box, settleable ? settle : nullptr,
                      "the box point " + std::to_string(id) + " settled");
  }
  return false;
}

bool RoadPlayer::chapterMap(StageChapterLayer& map) {
  // During a page switch the look is claimed without a tap, so the page number and the points are
  // read only once the map stands still.
  if (map.isSwitching()) return true;
  if (arrived()) {
    finish();
    return true;
  }
  if (map.shownKind() != ChapterType::Normal) {
    // The elite steps left the map on the elite stages: the player turns back to the normal.
    if (auto* normal = shown(map.getChildByName("normalBtn"))) {
      press(*normal);
      return true;
    }
    return false;
  }
  const long page = map.currentPage();
  // A chapter's star box once its stars are in: the player turns to its page and taps it.
  long wantedPage = -1;
  // Pages count from 0 and chapters from 1, so page 0 asks for chapter 1. The first claimable
  // chapter wins. A box already tapped three times since the last progress is passed over, so that
  // it cannot keep the player from the next stage.
  for (long p = 0; p < map.pageCount() && wantedPage < 0; ++p) {
    const bool claimable = ChapterBoxCount::of(map.shownKind(), static_cast<int>(p) + 1).state ==
                           ChapterBoxState::Claimable;
    if (claimable && boxTaps_[p] < kStepTaps) wantedPage = p;
  }
  if (wantedPage == page) {
    auto* plate = map.getChildByName("boxPlate");
    if (auto* box = shown(plate ? plate->getChildByName("boxBtn") : nullptr)) {
      ++boxTaps_[page];
      press(*box);
      return true;
    }
  }
  const int wanted = wantedStage(map);
  if (wantedPage < 0) {
    if (clearedStage() >= untilStage_) return false;
    // A page holds nine stages: stage 9 gives 8 / 9 = 0, the first page, and stage 10 gives 9 / 9
    // = 1, the second.
    wantedPage = (wanted - 1) / 9;
  }
  if (wantedPage != page) {
    // One arrow tap a look. The page is read again at the next look, so a far page is reached step
    // by step and a tap that had no effect is simply repeated.
    if (auto* arrow = shown(map.getChildByName(wantedPage > page ? "rightArrow" : "leftArrow"))) {
      press(*arrow);
      return true;
    }
    return false;
  }
  auto* cell = map.pageStrip()->cellAtIndex(page);
  auto* point = cell ? shown(vxtest::findByName(cell, "stage_" + std::to_string(wanted))) : nullptr;
  if (!point) return false;
  press(*point);
  return true;
}

bool RoadPlayer::city() {
  auto* home = dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer());
  // The city acts only when it is the sole layout of the sole module. With anything over it the
  // look goes on to backFromScreen().
  if (!home || LayerManager::moduleCount() > 1 || LayerManager::topModuleLayouts().size() > 1)
    return false;
  if (arrived()) {
    finish();
    return true;
  }
  // With stage N cleared but a step still pending, the adventure is not entered again. The run
  // then waits for the step to show, up to the idle limit.
  if (clearedStage() >= untilStage_) return false;
  auto* menu = home->getMenuLayer();
  auto* adventure = menu ? shown(menu->getButton("menu_experice")) : nullptr;
  if (!adventure) return false;
  press(*adventure);
  return true;
}

bool RoadPlayer::backFromScreen() {
  auto layouts = LayerManager::topModuleLayouts();
  // The last layout of the last module is never left, as there is no screen behind it to go back
  // to.
  if (layouts.empty() || (layouts.size() == 1 && LayerManager::moduleCount() <= 1)) return false;
  auto* back = backButtonOf(layouts.back());
  if (!back) return false;
  std::printf("autoplay: back from %s\n", nameOf(layouts.back()).c_str());
  press(*back);
  return true;
}

void RoadPlayer::waitForStamina() {
  startTapped_ = false;
  // The 41st refusal in a row ends the run. Up to then startTapped_ is cleared, so the same
  // line-up taps its start again after the 1.5 seconds.
  if (++refusedStarts_ > kRefusedStarts) {
    stop("the start of stage " + std::to_string(fighting_) + " is refused every time");
    return;
  }
  const std::string toast = toastText();
  std::printf("autoplay: the start of stage %d refused%s; waiting for stamina\n", fighting_,
              toast.empty() ? "" : (" (\"" + toast + "\")").c_str());
  waitUntil_ = Clock::now() + kStaminaWait;
}

bool RoadPlayer::actOrClose(engine::Node& popUp, engine::Node* action, const std::string& done) {
  if (action) {
    std::printf("autoplay: %s\n", done.c_str());
    press(*action);
    return true;
  }
  if (auto* close = shown(vxtest::findByName(&popUp, "popClose"))) {
    press(*close);
    return true;
  }
  return false;
}

// A tap may take the node away with its screen, so the name is printed before it and the node is
// not touched after. settle_ is set last and replaces any earlier countdown.
void RoadPlayer::press(engine::Node& node, int settleFrames) {
  std::printf("autoplay:   tap %s\n", nameOf(&node).c_str());
  vxtest::tap(node);
  settle_ = settleFrames;
}

int RoadPlayer::wantedStage(const StageChapterLayer& map) const {
  if (replayBefore_ > 1) {
    int before = replayBefore_ - 1;
    // For a lost stage 10 the stage before is 9, a box point, so stage 8 is fought instead. A lost
    // stage 1 has none before it and falls to the map's own target.
    if (before % 9 == 0) --before;  // a box point is settled once, never fought
    if (before >= 1) return before;
  }
  return map.targetStage();
}

// The position is looked up in the step table: one without a row, such as past the last step of
// its group, means that nothing is pending.
bool RoadPlayer::stepPending() const {
  const GuidePosition at = GuideMarg::getInstance().getGuideSteps();
  return steps_.hasRow(at.group, at.index);
}

// Asked only by the map and the city, so a run ends well only on one of those two screens, not
// amid a result or a pop-up.
bool RoadPlayer::arrived() const {
  auto& guide = GuideMarg::getInstance();
  auto [overlay, story] = guide.getCurrentGuideLayer();
  return clearedStage() >= untilStage_ && !stepPending() && !guide.isGuiding() && !shown(overlay) &&
         !shown(story);
}

std::string RoadPlayer::where() const {
  auto& guide = GuideMarg::getInstance();
  auto [overlay, story] = guide.getCurrentGuideLayer();
  std::string text =
      "tutorial at " + position(guide.getGuideSteps()) +
      (stepPending() ? " (a step pending)" : "") + ", last shown " +
      position(guide.getLastShownSteps()) + ", step overlay " +
      (overlay ? "on " + nameOf(overlay->getCurrentElement()) : std::string("none")) +
      (story ? ", a step's story shown" : "") + "; stage " + std::to_string(clearedStage()) +
      " cleared; screens:";
  text += screens();
  // What a player sees on top: the newest of what the top screen and the scene hold.
  text += "; on top:";
  auto layouts = LayerManager::topModuleLayouts();
  // Children are read from the last added back, at most three visible named ones for each root.
  // The top screen may be missing, and then only the scene is listed.
  for (auto* root : {layouts.empty() ? nullptr : layouts.back(), scene()}) {
    if (!root) continue;
    const auto& children = root->getChildren();
    int named = 0;
    for (auto it = children.rbegin(); it != children.rend() && named < 3; ++it) {
      if ((*it)->getName().empty() || !(*it)->isVisible()) continue;
      text += " " + (*it)->getName();
      ++named;
    }
  }
  const std::string toast = toastText();
  if (!toast.empty()) text += "; toast \"" + toast + "\"";
  return text;
}

// The state is printed before the client is asked to stop, while the screens still stand. reached_
// stays false, which makes status() 1. Callers return true afterwards, so that no later handler
// taps in the same look.
void RoadPlayer::stop(const std::string& why) {
  std::printf("autoplay: stopped: %s; %s\n", why.c_str(), where().c_str());
  std::fflush(stdout);
  over_ = true;
  vxapp::requestStop();
}

// Sets reached_ along with over_, which is the only way status() becomes 0.
void RoadPlayer::finish() {
  std::printf("autoplay: stage %d cleared, no tutorial step pending (tutorial at %s)\n",
              untilStage_, position(GuideMarg::getInstance().getGuideSteps()).c_str());
  std::fflush(stdout);
  reached_ = true;
  over_ = true;
  vxapp::requestStop();
}

}  // namespace autoplay
