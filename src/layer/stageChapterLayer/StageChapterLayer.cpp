/*
 * Builds the chapter map: a strip of pages, one for each reachable chapter, under a title, star
 * box, arrows and buttons. freshMaxInfo turns the cleared id c into the newest, next and target
 * stages and the page count, and loadCellById draws a page from them: stages up to c are won, c +
 * 1 is open, c + 2 is a preview. ConstructBoxData redraws title, arrows and star box for the page
 * the strip rests on. EVENT_LEVEUP leads to refreshEvent, at once while the map runs, else on the
 * next onEnter; a change of kind goes through reloadData.
 */
#include "src/layer/stageChapterLayer/StageChapterLayer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/platform/Json.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/platform/UserDefault.h"
#include "src/battle/StoryLayer.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/StageIds.h"
#include "src/data/TableRows.h"
#include "src/db/CopiesData.h"
#include "src/framework/Functions.h"
#include "src/framework/ModuleLoader.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/init/CustomEvent.h"
#include "src/init/GameConstants.h"
#include "src/key/Key.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/layer/pub/ShowReward.h"
#include "src/layer/stageChapterLayer/ChapterClaims.h"
#include "src/layer/stageChapterLayer/ChapterPageLayout.h"
#include "src/layer/stageChapterLayer/ReceiveBoxReward.h"
#include "src/layer/stageChapterLayer/StageBoxPopLayer.h"
#include "src/layer/stageChapterLayer/StageLayer.h"
#include "src/layer/topBarLayer/TopBarLayer.h"
#include "src/macro/DiffcultyCopy.h"
#include "src/macro/Macro.h"
#include "src/macro/Openers.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/Shaders.h"
#include "src/macro/Toast.h"
#include "src/macro/UnlockCheck.h"
#include "src/manager/LayerManager.h"
#include "src/manager/MusicManager.h"
#include "src/manager/PageFrame.h"
#include "src/resource/Resource.h"
#include "src/vx/EventBus.h"
#include "src/vx/PlainEventName.h"

namespace json = engine::json;
using Value = engine::json::Value;
using engine::Vec2;

namespace {

constexpr const char* kDir = "res/plugin/stageChapter/";
constexpr int kEliteFunction = 19;
constexpr float kKindButtonGap = 6;
constexpr float kKindRowRight = 20;
constexpr float kKindRowBottom = 8;
constexpr const char* kDifficultButton = "res/plugin/stageChapter/btn_diffculty_normal.png";
constexpr const char* kWaterSheet = "res/plugin/stageChapter/shui1.plist";
constexpr const char* kWaterTexture = "res/plugin/stageChapter/shui1.png";
constexpr int kWaterFrames = 9;
constexpr const char* kTurnNormal = "res/plugin/stageChapter/turn_levelUp_normal.png";
constexpr const char* kTurnSelected = "res/plugin/stageChapter/turn_levelUp_selected.png";
constexpr const char* kRedDot = "res/common/heroList_redPoint.png";
constexpr const char* kTurnPopPath = "src/layer/stageChapterLayer/levelUpLuckTurnPop";
constexpr float kTurnRight = 20;
constexpr float kTurnTop = 60;
// Up to this level the wheel button stays without spins.
constexpr int kTurnFreeLevel = 40;
// The settle time before the map's stories and tutorial steps, and the elite step's wait.
constexpr double kGuideDelay = 0.05;
constexpr double kEliteGuideDelay = 0.4;
constexpr double kCityGuideDelay = 0.01;
// The one-time bonus after the tenth normal stage: 1,000 diamonds shown as eight rewards.
constexpr const char* kBonusStory = "41";
constexpr double kBonusStoryDelay = 0.8;
constexpr int kWinStoryZ = 5;
constexpr int kBonusStoryZ = 10;

std::string img(std::string_view name) {
  return std::string(kDir) + std::string(name);
}

// A sprite placed by its centre.
std::shared_ptr<engine::Sprite> centred(std::string_view path = "") {
  auto sprite = vx::createSprite(path);
  sprite->setAnchorPoint({0.5f, 0.5f});
  return sprite;
}

bool isElite(std::string_view kind) {
  return kind == ChapterType::ELite;
}

const char* stageTable(std::string_view kind) {
  return isElite(kind) ? "EliteStageInfoList" : "StageInfoList";
}

const char* chapterTable(std::string_view kind) {
  return isElite(kind) ? "EliteStageChaptersList" : "StageChaptersList";
}

// A missing row or column reads as 0, which the callers use as "no such stage or chapter".
int idOf(const Value& row, std::string_view column) {
  return json::getInteger<int>(row, column, 0);
}

int clearedIdOf(std::string_view kind) {
  return stage_ids::playerCleared(isElite(kind) ? ChapterType::ELite : ChapterType::Normal);
}

// A stage without a record counts as 0 stars, and a stored number outside 0 to 3 is pulled into
// that range, so the star count and the drawing of stars can rely on it.
int starsOf(std::string_view kind, int stage) {
  auto stars = isElite(kind) ? CopiesData::GetEliteStar(stage) : CopiesData::GetNormalStar(stage);
  return std::clamp(stars.value_or(0), 0, 3);
}

Value chapterBoxRecords(std::string_view kind) {
  return isElite(kind) ? gameUser().getEliteCopiesReward() : gameUser().getCopiesReward();
}

// The kind's chapter box record of a chapter: an entry by chapter number (a record keyed by its
// text, or a list from chapter 1); null when there is none.
Value chapterBoxRecord(std::string_view kind, int chapter) {
  Value records = chapterBoxRecords(kind);
  if (records.is_object()) return json::member(records, std::to_string(chapter));
  // In a list, chapter 3 stands at index 2. The lower bound is tested before the cast, since a
  // negative chapter would turn into a huge unsigned number.
  if (records.is_array() && chapter >= 1 && static_cast<std::size_t>(chapter) <= records.size()) {
    return records[chapter - 1];
  }
  return nullptr;
}

// `pos` of a stage row: x then y joined by '#'; a missing part is 150.
Vec2 pointPosition(const Value& row) {
  constexpr float kMissing = 150;
  auto parts = framework::split(json::getString(row, "pos"), "#");
  // "120#80" gives (120, 80), "120" gives (120, 150), and a part that is no number also becomes
  // 150.
  auto part = [&](std::size_t i) {
    if (i >= parts.size()) return kMissing;
    auto n = json::toNumber(Value(parts[i]));
    return n ? static_cast<float>(*n) : kMissing;
  };
  return {part(0), part(1)};
}

// Moves `node` by `delta` and back, `seconds` each way, without end.
void bob(engine::Node& node, Vec2 delta, double seconds, double pause = 0) {
  // The two moves cancel out, so the node is back at its start after each round and does not drift
  // however long it runs. A pause, when given, is held at both ends.
  std::vector<engine::FiniteActionPtr> steps{engine::MoveBy::create(seconds, delta)};
  if (pause > 0) steps.push_back(engine::DelayTime::create(pause));
  steps.push_back(engine::MoveBy::create(seconds, {-delta.x, -delta.y}));
  if (pause > 0) steps.push_back(engine::DelayTime::create(pause));
  node.runAction(engine::RepeatForever::create(engine::Sequence::create(std::move(steps))));
}

// Fades a label out, gives it the text, and fades it back in.
void fadeToText(engine::Label& label, std::string text, double seconds) {
  auto* target = &label;
  // An earlier fade is stopped first. Otherwise its callback could still put the old text over the
  // new one when pages change quickly.
  label.stopAllActions();
  label.runAction(engine::Sequence::create(
      {engine::FadeOut::create(seconds),
       engine::CallFunc::create([target, text] { target->setString(text); }),
       engine::FadeIn::create(seconds)}));
}

// The flag lives in UserDefault, so it outlasts the map. addStars reads it to animate the newest
// stage's stars, and loadCellById clears it after that stage's point is built.
bool starEffectPending() {
  return engine::UserDefault::getInstance().getBoolForKey(KEY_NAME_STAR_EFFECT, false);
}

}  // namespace

// --- The chapter box count ---

ChapterBoxCount ChapterBoxCount::of(std::string_view kind, int chapter) {
  ChapterBoxCount box;
  Value chapterRow = StageChapterLayer::chapterRow(kind, chapter);
  box.total =
      chapterRow.empty() ? StageChapterLayer::kDefaultBoxTotal : idOf(chapterRow, "totalstar");
  Value record = chapterBoxRecord(kind, chapter);
  Value mark = json::member(record, isElite(kind) ? "elite_times" : "normal_times");
  // A kept claim mark settles the matter before any star is counted: the box shows full, for
  // instance 30/30, even if the stage records hold fewer stars.
  if (!mark.is_null() && mark != Value("")) {
    box.claimMark = mark;
    box.state = ChapterBoxState::Claimed;
    box.stars = box.total;
    return box;
  }
  // Each stage of the chapter once, with the best stars it was won with; the count stops at the
  // box's total, which the stages' stars may pass.
  std::set<int> counted;
  int stars = 0;
  for (const auto& row : StageChapterLayer::chapterStages(kind, chapter)) {
    const int id = idOf(row, "instancingid");
    if (counted.insert(id).second) stars += starsOf(kind, id);
  }
  box.stars = std::min(stars, box.total);
  // The state is decided on the full sum and only the shown number is capped: 33 stars against a
  // total of 30 show as 30/30 and claimable, 29 show as 29/30 and not earned.
  box.state = stars >= box.total ? ChapterBoxState::Claimable : ChapterBoxState::NotEarned;
  return box;
}

// --- Tables ---

Value StageChapterLayer::stageRow(std::string_view kind, const Value& id) {
  return table_rows::findOne(stageTable(kind), Value{{"instancingid", id}});
}

Value StageChapterLayer::chapterRow(std::string_view kind, const Value& id) {
  return table_rows::findOne(chapterTable(kind), Value{{"chapterid", id}});
}

Value StageChapterLayer::chapterStages(std::string_view kind, int chapter) {
  return table_rows::asList(
      gameData().getDataFromCSV(stageTable(kind), Value{{"chapterid", chapter}}));
}

Value StageChapterLayer::getChapterInfoById(const Value& id) const {
  return chapterRow(_kind, id);
}

Value StageChapterLayer::getStageInfoById(const Value& id) const {
  return stageRow(_kind, id);
}

std::string StageChapterLayer::getBgImgFile(int chapter) {
  // Chapters past kMaxBackground share the last picture, and a number below 1 takes the first.
  return img("pvrmaps/chapter_bg_") + std::to_string(std::clamp(chapter, 1, kMaxBackground)) +
         ".jpg";
}

std::vector<Vec2> StageChapterLayer::getPosListBetweenToPos(Vec2 p, Vec2 q) {
  // A distance of 4.6 spacings gives n = 4 and dots at 1/4, 1/2 and 3/4 of the way. The ends stay
  // free because the points stand there, and points less than two spacings apart get no dots.
  const int n = static_cast<int>(std::floor(getDistance(p, q) / kDotSpacing));
  std::vector<Vec2> dots;
  for (int k = 1; k < n; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(n);
    dots.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
  }
  return dots;
}

// --- Construction ---

std::shared_ptr<StageChapterLayer> StageChapterLayer::create(const ChapterMapParams& params) {
  std::shared_ptr<StageChapterLayer> map(new StageChapterLayer());
  map->initPage();
  map->init(params);
  return map;
}

void StageChapterLayer::init(const ChapterMapParams& params) {
  setName("StageChapterLayer");
  _params = params;
  _chapterChangePending = false;
  _kind = isElite(params.chapter_type) ? std::string(ChapterType::ELite)
                                       : std::string(ChapterType::Normal);
  auto target = json::toInteger<int>(params.target_instancingid);
  // A target of 0, or one that is no whole number, counts as none, and freshMaxInfo then aims at
  // the next stage.
  if (target && *target != 0) _requestedTarget = *target;
  _boxData = ChapterBoxData{};
  // This pass also records the chapter reached in each kind, which isPassChapter later compares
  // against. Without it, the effect for a passed chapter could not tell an old chapter from one
  // just reached.
  freshMaxInfo(true);

  vx::buildBasePage(*this, {.isCreateBg = false, .isShadow = true, .ZOrder = 3});
  // The controls are built before the first reloadData, because loading pages moves the stage
  // points clear of them, and because the reload itself touches the kind buttons and the strip.
  buildTitle();
  buildBox();
  buildArrows();
  buildKindButtons();
  buildStrip();
  buildTurntable();
  buildDiffcultyEntry();
  // The create kind, shown at once.
  reloadData(_kind, true);
  listenForProgress();
}

void StageChapterLayer::buildTitle() {
  const engine::Size size = getContentSize();
  _titlePlate =
      vx::createSprite(img(isElite(_kind) ? "title_bg_elite.png" : "title_bg_normal.png"));
  _titlePlate->setAnchorPoint({0, 1});
  _titlePlate->setPosition(0, size.height - topBarHeight);
  addChild(_titlePlate, 2, "titlePlate");
  // Name image and text label share the same place on the plate. buildTitleName shows exactly one
  // of them for each page.
  _titleName = centred();
  const engine::Size plate = _titlePlate->getContentSize();
  _titleName->setPosition(plate.width / 2, plate.height / 2);
  _titlePlate->addChild(_titleName, 1, "titleName");
  // The chapter's name in words, while no name image is shipped for it.
  _titleLabel = vx::createLabel({.text = "", .fontSize = 26});
  _titleLabel->setPosition(plate.width / 2, plate.height / 2);
  _titlePlate->addChild(_titleLabel, 1, "titleLabel");
}

void StageChapterLayer::buildBox() {
  auto plate = vx::createSprite(img("starbox_di.png"));
  plate->setAnchorPoint({0, 0});
  plate->setPosition(0, 0);
  addChild(plate, 1, "boxPlate");
  const float mid = plate->getContentSize().height / 2 + 10;

  auto box = vx::createButton({.normalFile = img("star_reward.png"),
                               .endCallback = [this](engine::Touch&) { tapBox(); },
                               .pos = Vec2{120, mid}});
  // The button's own picture is only dimly visible under the animated skeleton, which stands at
  // the same spot one layer higher and shows the box's state.
  box->getStateNormal()->setOpacity(100);
  plate->addChild(box, 1, "boxBtn");
  _boxSkeleton = engine::SkeletonAnimation::create("res/effect/qiandai/qiandai.json",
                                                   "res/effect/qiandai/qiandai.atlas");
  _boxSkeleton->setPosition(120, mid);
  _boxSkeleton->setAnimation(0, "xx1", true);
  plate->addChild(_boxSkeleton, 2, "boxSkeleton");

  // The total and its star hang 4 below the box's lower edge, on either side of x = 120: the
  // number ends at 118 and the star begins at 122, so a longer number grows to the left.
  const float boxBottom = mid - box->getContentSize().height / 2;
  _boxTotalLabel = getCommonWhiteBMFontLabel(0);
  _boxTotalLabel->setAnchorPoint({1, 0.5f});
  _boxTotalLabel->setPosition(118, boxBottom - 4);
  plate->addChild(_boxTotalLabel, 3, "boxTotalLabel");
  auto totalStar = vx::createSprite(img("starbox_star3.png"));
  totalStar->setAnchorPoint({0, 0.5f});
  totalStar->setPosition(122, boxBottom - 4);
  plate->addChild(totalStar, 3, "boxTotalStar");

  auto starPlate = centred(img("starbox_star.png"));
  starPlate->setPosition(45, mid);
  plate->addChild(starPlate, 1, "boxStarPlate");
  _boxPageLabel = vx::createLabel({.text = "0", .fontSize = 18});
  _boxPageLabel->setPosition(45, mid - starPlate->getContentSize().height / 2 - 20);
  plate->addChild(_boxPageLabel, 3, "boxPageLabel");
}

void StageChapterLayer::buildArrows() {
  const engine::Size size = getContentSize();
  _leftArrow = vx::createButton({.normalFile = img("btn_left_arrow.png"),
                                 .endCallback = [this](engine::Touch&) { tapLeftArrow(); },
                                 .anchor = {0, 0.5f},
                                 .pos = Vec2{0, size.height / 2}});
  addChild(_leftArrow, 2, "leftArrow");
  bob(*_leftArrow, {-10, 0}, 0.5);
  _rightArrow = vx::createButton({.normalFile = img("btn_right_arrow.png"),
                                  .endCallback = [this](engine::Touch&) { tapRightArrow(); },
                                  .anchor = {1, 0.5f},
                                  .pos = Vec2{size.width, size.height / 2}});
  addChild(_rightArrow, 2, "rightArrow");
  bob(*_rightArrow, {10, 0}, 0.5);
  for (auto* arrow : {_leftArrow.get(), _rightArrow.get()}) {
    // Cascading opacity lets the fade of a kind switch reach whatever the button is made of. Both
    // arrows start hidden, and buildPageArrows decides for each page which of them shows.
    arrow->setCascadeOpacityEnabled(true);
    arrow->setVisible(false);
  }
}

void StageChapterLayer::buildKindButtons() {
  const engine::Size size = getContentSize();
  // The row ends with the difficult-copy entry; the two kind buttons stand left of it.
  float right = size.width - kKindRowRight -
                vx::createSprite(kDifficultButton)->getContentSize().width - kKindButtonGap;
  // The callback keeps the kind as a view and not as a copy, so the text passed in must outlive
  // the button, as the ChapterType constants do.
  auto make = [&](std::string_view kind, const char* file, const char* name) {
    auto button = vx::createButton({.normalFile = img(file),
                                    .musicFile = std::string(),
                                    .endCallback = [this, kind](engine::Touch&) { tapKind(kind); },
                                    .anchor = {1, 0},
                                    .pos = Vec2{right, kKindRowBottom}});
    auto frame = centred(img("btn_chapter_box.png"));
    const engine::Size own = button->getContentSize();
    frame->setPosition(own.width / 2, own.height / 2);
    button->addChild(frame, 5, "selectFrame");
    addChild(button, 1, name);
    // The buttons are placed from right to left by their right edges. On a page 1000 wide with an
    // entry of 80, the elite button ends at 1000 - 20 - 80 - 6 = 894; if it is 70 wide, the normal
    // button ends at 818.
    right -= own.width + kKindButtonGap;
    return button;
  };
  _eliteBtn = make(ChapterType::ELite, "btn_elite_normal.png", "eliteBtn");
  _normalBtn = make(ChapterType::Normal, "btn_normal_normal.png", "normalBtn");
  selectKindFrame(_kind);
  if (eliteLocked()) showKindButtons(false);
}

bool StageChapterLayer::eliteLocked() const {
  auto available = isTheFunctionAvailable(kEliteFunction);
  if (!available.row) return false;
  // Only an unlock by cleared normal stage (type 2) hides the buttons. With an unlockparam of 30,
  // a cleared id of 29 hides them and 30 shows them. An unlock by level (type 1) leaves them
  // visible and is answered with a toast at the tap.
  return json::getInt(*available.row, "unlocktype", 0) == 2 &&
         gameUser().getInstancingId() < json::getNumber(*available.row, "unlockparam", 0);
}

void StageChapterLayer::showKindButtons(bool visible) {
  _normalBtn->setVisible(visible);
  _eliteBtn->setVisible(visible);
}

void StageChapterLayer::selectKindFrame(std::string_view kind) {
  _normalBtn->getChildByName("selectFrame")->setVisible(!isElite(kind));
  _eliteBtn->getChildByName("selectFrame")->setVisible(isElite(kind));
}

void StageChapterLayer::buildStrip() {
  const engine::Size size = getContentSize();
  _strip = vx::VXTableView::create(size);
  _strip->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  _strip->setBounceable(false);
  _strip->setInertiaEnabled(false);
  _strip->setAutoAlign(true);
  _strip->setNumberOfCellsHandler(
      [this](vx::VXTableView&) { return std::max(1L, long{_pageCount}); });
  _strip->setCellSizeHandler([size](vx::VXTableView&, long) { return size; });
  _strip->setCellAtIndexHandler([this, size](vx::VXTableView& table, long idx) {
    auto cell = table.dequeueCell();
    // A reused cell may still hold another chapter's page, so it is emptied before the new
    // background goes in. Cell indexes start at 0 and chapters at 1.
    if (!cell) cell = vx::VXTableViewCell::create(size);
    cell->removeAllChildren();
    auto bg = centred(getBgImgFile(static_cast<int>(idx) + 1));
    bg->setPosition(size.width / 2, size.height / 2);
    cell->addChild(bg, 0, "pageBg");
    loadCellById(*bg, idx);
    return cell;
  });
  _strip->setAfterSlidingHandler([this](vx::VXTableView& table, vx::VXTableView::Cell*) {
    // A slide that ends on the page already shown is told apart by the second argument and
    // rebuilds nothing, which spares the labels a needless fade.
    ConstructBoxData(table.getCurrentPage(), true);
  });
  _strip->setName("pageStrip");
  addChild(_strip, 0);
}

void StageChapterLayer::listenForProgress() {
  // The listener holds the map weakly, so the event bus does not keep a closed map alive.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  vx::addEventListener({.name = PlainEventName::EVENT_LEVEUP,
                        .callback =
                            [weak](engine::EventCustom&) {
                              auto self = weak.lock();
                              if (!self) return;
                              auto& map = static_cast<StageChapterLayer&>(*self);
                              // Under a battle and its result the map waits to be shown again.
                              if (!map.isRunning()) {
                                map._progressPending = true;
                                return;
                              }
                              // The map is rebuilt first, so the tutorial finds the new points and
                              // arrow. Stories and further steps wait for listenLater, which holds
                              // them back until the map can be seen.
                              map.refreshEvent();
                              GuideMarg::getInstance().doNextGuide();
                              map.listenLater([&map] {
                                map.showWinStory();
                                map.addGuide();
                              });
                            },
                        .owner = this});
}

// --- Progress ---

void StageChapterLayer::freshMaxInfo(bool isInit) {
  // A refresh lets the preview stage pop in once more. loadCellById clears this again after the
  // page that holds the preview has used it.
  _popInPending = true;
  if (isInit) {
    auto& user = gameUser();
    for (std::string_view kind : {ChapterType::ELite, ChapterType::Normal}) {
      const int c = clearedIdOf(kind);
      // The chapter reached is that of the first stage not yet won. When the table has no such
      // stage the last won one decides, and a kind without either starts at chapter 1.
      Value row = stageRow(kind, c + 1);
      if (row.empty()) row = stageRow(kind, c);
      const Value chapter = row.empty() ? Value(1) : Value(idOf(row, "chapterid"));
      isElite(kind) ? user.setPassEliteChapterStatus(chapter)
                    : user.setPassNormalChapterStatus(chapter);
    }
  }
  _clearedId = clearedIdOf(_kind);
  // With nothing cleared yet the newest stage is stage 1, not the absent stage 0, so a row is
  // there to fall back on.
  _newestStage = stageRow(_kind, std::max(_clearedId, 1));
  _nextStage = stageRow(_kind, _clearedId + 1);
  if (_nextStage.empty()) _nextStage = _newestStage;
  _nextChapterLevel = idOf(chapterRow(_kind, idOf(_nextStage, "chapterid")), "levelfloor");
  // A next chapter above the player's level is not opened. Say 20 stages are cleared, stage 21
  // begins chapter 3 with a level floor of 15, and the player has level 12: chapter 3 is kept as
  // locked, the next stage falls back to 20, and the strip ends at that stage's chapter.
  if (_nextChapterLevel > gameUser().getLevel()) {
    _lockedChapter = idOf(_nextStage, "chapterid");
    _nextStage = _newestStage;
  }
  _pageCount = std::max(1, idOf(_nextStage, "chapterid"));
  const int next = idOf(_nextStage, "instancingid");
  // A requested stage may lie behind the next one but not beyond it: asked for 25 while 21 is
  // next, the map aims at 21.
  _targetStage = std::min(_requestedTarget.value_or(next), next);
}

bool StageChapterLayer::isPassChapter() {
  const int c = clearedIdOf(_kind);
  Value old = stageRow(_kind, c);
  Value fresh = stageRow(_kind, c + 1);
  if (fresh.empty()) fresh = old;
  const int oldId = idOf(old, "instancingid");
  // _newestStage still describes the map before the win, so a different id means progress, and the
  // target moves on to the new stage. Stage 1 needs the second test: it is the newest stage both
  // with nothing cleared and after the first win, so the ids alone would show no change.
  if (idOf(_newestStage, "instancingid") != oldId || oldId <= 1) {
    _requestedTarget = idOf(fresh, "instancingid");
  }
  const int newChapter = idOf(fresh, "chapterid");
  if (newChapter == idOf(old, "chapterid")) return false;
  _nextChapterLevel = idOf(chapterRow(_kind, newChapter), "levelfloor");
  auto& user = gameUser();
  const double status =
      json::toNumber(isElite(_kind) ? user.bIsPassEliteChapter() : user.bIsPassNormalChapter())
          .value_or(1);
  // The stored chapter keeps the effect from playing twice: a repeated event for the same chapter
  // finds the status already there. A status that is no number counts as chapter 1.
  if (status >= newChapter) return false;
  playChapterPass(old, fresh);
  isElite(_kind) ? user.setPassEliteChapterStatus(newChapter)
                 : user.setPassNormalChapterStatus(newChapter);
  // The chapter counts as passed on to only when the player's level lets the next one open,
  // although the effect plays in both cases.
  return _nextChapterLevel <= gameUser().getLevel();
}

void StageChapterLayer::refreshEvent() {
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
  // This must come before reloadData, which overwrites _newestStage and the other values the
  // comparison with the old state needs.
  isPassChapter();
  reloadData(_kind, false);
  // The strip may rest on the same page as before while its stars or claim mark have changed, so
  // the box is rebuilt without the check for an unchanged page.
  ConstructBoxData();
  if (isTheFunctionAvailable(kEliteFunction).isOpen) showKindButtons(true);
}

// --- Kind switch and reload ---

void StageChapterLayer::tapKind(std::string_view kind) {
  SwitchChapterTypeAndRefreshData(kind, true);
}

void StageChapterLayer::SwitchChapterTypeAndRefreshData(std::string_view kind, bool animated) {
  if (!animated) return reloadData(kind, true);
  // The elite button completes its tutorial step also when the tap is then ignored.
  if (isElite(kind)) GuideMarg::getInstance().guideTouchEnd();
  // A tap on the kind already shown, or during a running switch, ends here before any sound, so
  // the clouds and the delayed reload cannot overlap with a second set.
  if (kind == _kind || _switching) return;
  musicManager().playEffect(vx::resource.music.effect_btn_common);
  if (isElite(kind)) {
    auto available = isTheFunctionAvailable(kEliteFunction);
    if (available.row) {
      const auto type = json::getInt(*available.row, "unlocktype", 0);
      const double param = json::getNumber(*available.row, "unlockparam", 0);
      // Type 2 compares the cleared normal stage with the parameter and type 1 compares the
      // player's level. For both, reaching the number is enough: level 20 passes a parameter of
      // 20. Other types, or no row at all, let the switch go on.
      if (type == 2 && gameUser().getInstancingId() < param) {
        VXTOAST(LANGUAGE_KEY_NOTOPEN);
        return;
      }
      if (type == 1 && gameUser().getLevel() < param) {
        VXTOAST(LANGUAGE_TIPS_OPEN_ELITE(param));
        return;
      }
    }
  }
  _lastBuiltPage = 0;
  // The delayed step runs after this call has returned, so it needs its own copy of the text
  // instead of the view.
  const std::string target(kind);
  selectKindFrame(target);
  _stageArrow.reset();
  playSwitchClouds();
  // Until the reload is done _switching also blocks taps on points, which still belong to the old
  // kind while the new frame is already selected.
  _switching = true;
  std::weak_ptr<engine::Node> weak = shared_from_this();
  framework::performWithDelay(
      this,
      [this, target] {
        // Title and pages change once the clouds have finished moving in, so the swap happens
        // behind them. The requested target is dropped because its id belongs to the old kind; the
        // new kind opens at its own next stage.
        _titlePlate->setTexture(
            img(isElite(target) ? "title_bg_elite.png" : "title_bg_normal.png"));
        _requestedTarget.reset();
        reloadData(target, true);
        _switching = false;
      },
      kCloudTime);
  if (isElite(kind)) {
    framework::performWithDelay(
        this, [] { GuideMarg::getInstance().doNextGuide(); }, kEliteGuideDelay);
  }
  for (auto* arrow : {_leftArrow.get(), _rightArrow.get()}) {
    // The arrows fade without their other actions being stopped, so their endless bobbing goes on
    // through the switch.
    arrow->runAction(engine::Sequence::create({engine::FadeOut::create(kCloudTime),
                                               engine::DelayTime::create(0.1),
                                               engine::FadeIn::create(kCloudTime)}));
  }
}

void StageChapterLayer::playSwitchClouds() {
  const engine::Size size = getContentSize();
  // The cloud sprites are made at the first switch and used again afterwards. For that reason
  // position and actions are reset on every run; else a second switch would start from wherever
  // the last one left them.
  if (!_cloudLeft) {
    _cloudLeft = vx::createSprite(img("yun_left.png"));
    _cloudLeft->setScale(2);
    _cloudLeft->setAnchorPoint({1, 0.5f});
    addChild(_cloudLeft, 3, "yunLeft");
    _cloudRight = vx::createSprite(img("yun_right.png"));
    _cloudRight->setScale(2);
    _cloudRight->setAnchorPoint({0, 0.5f});
    addChild(_cloudRight, 3, "yunRight");
  }
  _cloudLeft->setPosition(0, size.height / 2);
  _cloudRight->setPosition(size.width, size.height / 2);
  for (auto [cloud, side] :
       {std::pair{_cloudLeft.get(), 1.f}, std::pair{_cloudRight.get(), -1.f}}) {
    // The sprites are drawn at twice their size, so a cloud 300 wide has to travel 600 to come in
    // fully from its edge. The left one moves right and the right one moves left. Both wait for
    // kCloudTime, which covers the change of pages, and go back the same way.
    const Vec2 in{side * cloud->getContentSize().width * 2, 0};
    cloud->stopAllActions();
    cloud->runAction(engine::Sequence::create({engine::MoveBy::create(kCloudTime, in),
                                               engine::DelayTime::create(kCloudTime),
                                               engine::MoveBy::create(kCloudTime, {-in.x, 0})}));
  }
}

void StageChapterLayer::reloadData(std::string_view kind, bool kindChange) {
  const std::string previousKind = _kind;
  // The old page count is taken before freshMaxInfo replaces it, since the backgrounds to release
  // further down are those of the old pages.
  const int previousPages = _pageCount;
  _kind = std::string(kind);
  freshMaxInfo(false);
  _stageArrow.reset();
  selectKindFrame(_kind);
  // After progress in the same kind the strip reloads where it stands. The branch is skipped for
  // the first load and for a change of kind, which have to look up the page of the target stage.
  if (previousKind == _kind && !kindChange) {
    _strip->reloadDataAndScrollToCurrentCell();
    return;
  }
  // The page the strip settles on gets the new kind's title, arrows and box, also when a page
  // of the old kind settled during the switch.
  _lastBuiltPage = 0;
  _strip->reloadData();
  const int targetChapter = idOf(stageRow(_kind, _targetStage), "chapterid");
  // Chapter 3 is page index 2. A target without a row reads as chapter 0 and leads to the first
  // page. The scroll is forced because the strip may already report that index although its
  // contents are new.
  scrollViewToPage(std::max(targetChapter, 1) - 1, false, true);
  // If the old kind had 8 pages and the new one has 3, the backgrounds of chapters 1 to 8 leave
  // the texture cache.
  for (int chapter = 1; chapter <= previousPages; ++chapter) {
    engine::TextureCache::getInstance().removeTextureForKey(getBgImgFile(chapter));
  }
}

void StageChapterLayer::addDriftClouds(engine::Node& page) {
  constexpr float kDrift = 14;  // points a second, to the right
  const char* file = isElite(_kind) ? "yun02.png" : "yun01.png";
  const std::pair<const char*, Vec2> clouds[] = {{"yun1", {500, 300}}, {"yun2", {700, 500}}};
  const float width = page.getContentSize().width;
  for (const auto& [name, pos] : clouds) {
    auto cloud = centred(img(file));
    cloud->setPosition(pos);
    // Out at the right edge, the cloud comes in again at the left one.
    const float half = cloud->getContentSize().width / 2;
    // On a page 1000 wide with a cloud 200 wide, the first stretch from x = 500 runs 600 to x =
    // 1100, just out of sight. Each lap then starts at -100 and covers 1200. Dividing both
    // distances by kDrift keeps the speed equal.
    const float lap = width + 2 * half;
    auto* raw = cloud.get();
    const Vec2 restart{-half, pos.y};
    auto laps = [raw, restart, lap] {
      // Every lap begins by setting the position outright, because the relative move alone would
      // carry the cloud further off the page each time.
      raw->runAction(engine::RepeatForever::create(engine::Sequence::create(
          {engine::CallFunc::create([raw, restart] { raw->setPosition(restart); }),
           engine::MoveBy::create(lap / kDrift, {lap, 0})})));
    };
    cloud->runAction(engine::Sequence::create(
        {engine::MoveBy::create((width + half - pos.x) / kDrift, {width + half - pos.x, 0}),
         engine::CallFunc::create(laps)}));
    page.addChild(cloud, 1, name);
  }
}

// --- Title, arrows and scrolling ---

long StageChapterLayer::currentPage() const {
  // The strip can report a negative page when none is current, which is read as the first one.
  return std::max(0L, _strip->getCurrentPage());
}

void StageChapterLayer::scrollViewToPage(long index, bool animated, bool force) {
  // A scroll to the page already shown does nothing unless forced. Otherwise the index is held
  // between 0 and the last page, so callers may pass a chapter the strip does not have.
  if (!force && index == currentPage()) return;
  index = std::clamp(index, 0L, long{std::max(_pageCount, 1)} - 1);
  _strip->scrollToCell(index, animated);
}

void StageChapterLayer::ConstructBoxData(std::optional<long> index, bool settled) {
  const int page = static_cast<int>(index.value_or(currentPage())) + 1;
  // Pages count from 1 here, so a _lastBuiltPage of 0 matches none of them. Setting it to 0 is how
  // a change of kind makes the next settled page rebuild.
  if (settled && page == _lastBuiltPage) return;
  _lastBuiltPage = page;
  buildTitleName(page);
  buildPageArrows(page);
  buildStarBox(page);
}

void StageChapterLayer::buildTitleName(int page) {
  auto frame = isElite(_kind) ? vx::resource.getEliteChapterNameSpFrame(page)
                              : vx::resource.getNormalChapterNameSpFrame(page);
  // With no image for the chapter the sprite keeps its former frame and is hidden, and the label
  // takes over with the name from the table.
  if (frame) _titleName->setSpriteFrame(frame);
  _titleName->setVisible(frame != nullptr);
  _titleLabel->setVisible(frame == nullptr);
  if (!frame) _titleLabel->setString(json::getString(chapterRow(_kind, page), "name"));
}

// Each arrow shows only where its tap does something: the left one past the first page, the
// right one before the last page, and on the last page while the next chapter waits for a level
// (its tap tells which).
void StageChapterLayer::buildPageArrows(int page) {
  _leftArrow->setVisible(page > 1);
  _rightArrow->setVisible(page < _pageCount || _nextChapterLevel > gameUser().getLevel());
}

void StageChapterLayer::tapLeftArrow() {
  const long page = currentPage();
  if (page > 0) scrollViewToPage(page - 1, true);
}

void StageChapterLayer::tapRightArrow() {
  const long page = currentPage();
  if (page < _pageCount - 1) return scrollViewToPage(page + 1, true);
  // On the last page the tap has an answer only while a level holds the next chapter back. With a
  // level floor of 15 and a player at 12, it names the level and the chapter and then offers the
  // dialog.
  if (_nextChapterLevel <= gameUser().getLevel()) return;
  VXTOAST(LANGUAGE_FORMAT_TIPS0(_nextChapterLevel,
                                vx::resource.getChineseWordWithSignalNum(_lockedChapter)));
  showSweepDialog(page);
}

void StageChapterLayer::showSweepDialog(long pageAtTap) {
  auto body = engine::Node::create();
  const std::string lines[] = {LANGUAGE_TIPS_SAODANG_LEVEL(_nextChapterLevel),
                               std::string(LANGUAGE_TIPS_SAODANG1),
                               std::string(LANGUAGE_TIPS_SAODANG2)};
  for (int i = 0; i < 3; ++i) {
    auto line = vx::createLabel({.text = lines[i], .fontSize = 22});
    line->setColor(vx::resource.color.brown_desc);
    // The three lines stand at 30, 0 and -30 around the middle of the dialog.
    line->setPosition(0, 30.f * (1 - i));
    body->addChild(line);
  }
  auto dialog =
      VXConfirmDialog::createWithParams({.contentNode = body, .rightCallback = [this, pageAtTap] {
                                           const int target = sweepTarget();
                                           // The stage arrow is drawn while a page loads, so the
                                           // new target shows only after a load. If the stage lies
                                           // on the page where the tap was made, no scroll would
                                           // happen, and the page is reloaded in place instead.
                                           _targetStage = target;
                                           const int chapter =
                                               idOf(getStageInfoById(target), "chapterid");
                                           if (chapter == pageAtTap + 1) {
                                             _strip->reloadDataAndScrollToCurrentCell();
                                           } else {
                                             scrollViewToPage(chapter - 1, true);
                                           }
                                         }});
  addChild(dialog, 10, "sweepDialog");
}

int StageChapterLayer::sweepTarget() const {
  // The search goes from the newest won stage backwards and takes the first with three stars. With
  // 12 stages cleared, two stars on 12 and 11 and three on 10, it gives 10; with no such stage it
  // gives 11, the one before the newest, and never less than 1.
  for (int stage = _clearedId; stage >= 1; --stage) {
    if (starsOf(_kind, stage) == 3) return stage;
  }
  return std::max(_clearedId - 1, 1);
}

// --- Star box ---

void StageChapterLayer::buildStarBox(int page) {
  const ChapterBoxCount box = ChapterBoxCount::of(_kind, page);
  // The record filled here is what tapBox hands to the pop-up, so the pop-up shows the same stars,
  // total and mark as the map.
  _boxData.get_time = box.claimMark;
  _boxData.getstar = box.stars;
  _boxData.totalstar = box.total;
  _boxData.chapterid = page;
  _boxData.instancint_type = _kind;
  static constexpr const char* kLoops[] = {"xx1", "xx2", "xx3"};
  // The state is the index into kLoops, so the values of ChapterBoxState have to stay within 0 to
  // 2 and in this order.
  _boxSkeleton->setAnimation(0, kLoops[box.state], true);
  fadeToText(*_boxPageLabel, std::to_string(box.stars) + "/" + std::to_string(box.total),
             kLabelFade);
  fadeToText(*_boxTotalLabel, std::to_string(box.total), kLabelFade);
}

void StageChapterLayer::tapBox() {
  GuideMarg::getInstance().guideTouchEnd();
  // The chapter's table row is looked up only at the tap; the rest of the record was left by
  // buildStarBox.
  _boxData.chapter_reward = getChapterInfoById(currentPage() + 1);
  addChild(ReceiveBoxReward::create(_boxData), 3, "ReceiveBoxReward");
}

// --- Chapter-pass effect ---

void StageChapterLayer::playChapterPass(const Value& finished, const Value& next) {
  const int chapter = idOf(finished, "chapterid");
  // The effect depends on the normal kind's name image, also when an elite chapter was passed:
  // without that image nothing plays, and the player stays on the page.
  if (!vx::resource.getNormalChapterNameSpFrame(chapter)) return;
  const engine::Size size = getContentSize();
  auto dialog = VXDialog::create(100);
  dialog->setBackKeyAsTap();  // the back key waits for the idle loop as taps do
  addChild(dialog, 4, "chapterPassDialog");
  auto light = centred("res/exchange/reward/reward_light_circle.png");
  light->setPosition(size.width / 2, size.height / 2 + 70);
  light->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 20)));
  dialog->addChild(light, 1, "passLight");
  auto skeleton = engine::SkeletonAnimation::create("res/effect/chapter_pass/guoguan.json",
                                                    "res/effect/chapter_pass/guoguan.atlas");
  skeleton->setPosition(size.width / 2, size.height / 2);
  skeleton->setCascadeOpacityEnabled(true);
  dialog->addChild(skeleton, 2, "passSkeleton");
  auto name = vx::createLabel(
      {.text = json::getString(chapterRow(_kind, chapter), "name"), .fontSize = 30});
  name->setPosition(-30, 0);
  skeleton->addChild(name, 1, "passName");
  auto word = vx::createLabel({.text = std::string(LANGUAGE_FORMAT_TIPS49), .fontSize = 30});
  word->setAnchorPoint({0, 0.5f});
  // The word follows the name, whose width varies. A name 120 wide, centred at -30, ends at 30,
  // and the word begins 10 further on at 40.
  word->setPosition(-30 + name->getContentSize().width / 2 + 10, 0);
  skeleton->addChild(word, 1, "passWord");
  skeleton->runAction(engine::Sequence::create(
      {engine::FadeOut::create(kLabelFade), engine::FadeIn::create(kLabelFade)}));
  skeleton->setAnimation(0, "atk", false);

  const int nextChapter = idOf(next, "chapterid");
  auto* dialogPtr = dialog.get();
  auto* skeletonPtr = skeleton.get();
  framework::performWithDelay(
      dialogPtr,
      [this, dialogPtr, skeletonPtr, nextChapter] {
        skeletonPtr->setAnimation(0, "idle", true);
        // The touch callback is set only when the delay is over, so an early tap cannot cut the
        // opening animation short. The timer belongs to the dialog and not to the map, so it goes
        // with the dialog.
        dialogPtr->setTouchEndedCallback([this, dialogPtr, nextChapter](engine::Touch&) {
          dialogPtr->removeFromParent();
          // While the player's level is too low the next chapter has no page, so closing the
          // effect leaves the map where it is.
          if (_nextChapterLevel > gameUser().getLevel()) return;
          LayerManager::addShieldLayout(nullptr, 0.5);
          scrollViewToPage(nextChapter - 1, true);
          _chapterChangePending = true;
        });
      },
      kPassIdleDelay);
}

// --- Page contents ---

void StageChapterLayer::loadCellById(engine::Node& background, long index) {
  background.removeAllChildren();
  if (_kind != ChapterType::Normal && _kind != ChapterType::ELite) return;
  const int c = _clearedId;
  if (index == 0) {
    // The water frames are loaded for the first page, the one that shows them, and cleanup takes
    // them out of the cache again.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kWaterSheet, kWaterTexture);
    auto water = centred();
    water->setPosition(693, 245);
    water->runAction(
        engine::RepeatForever::create(getAnimationBySpriteFrame("0", 1, kWaterFrames, 0.15)));
    background.addChild(water, 0, "water");
  }
  addDriftClouds(background);
  const std::vector<engine::Rect> controls = pageControls(background);
  const engine::Rect pageRect{{0, 0}, background.getContentSize()};
  // What a point must keep clear of: the controls and the points placed before it.
  std::vector<engine::Rect> taken = controls;
  std::vector<Point> points;
  std::optional<std::size_t> target;
  bool popInUsed = false;
  for (const auto& row : chapterStages(_kind, static_cast<int>(index) + 1)) {
    const int id = idOf(row, "instancingid");
    // With 5 stages cleared, 1 to 5 are won, 6 is open, 7 is the preview, and 8 and later are not
    // drawn.
    if (id > c + 2) continue;
    Point point = buildPoint(row);
    // Where the table puts it, moved the least to stand clear of the map's plates and buttons
    // and of the points before it.
    point.button->setPosition(pointPosition(row));
    // The button needs its table position first, because treeBounds measures it in the page's
    // space. The move found there is then added to it.
    point.button->setPosition(
        point.button->getPosition() +
        chapterLayout::clearMove(chapterLayout::treeBounds(*point.button), pageRect, taken));
    // The bounds are measured again after the move and join the taken ones, so the next points and
    // the arrow keep clear of where this point really stands.
    point.bounds = chapterLayout::treeBounds(*point.button);
    taken.push_back(point.bounds);
    if (id == c + 2) {
      if (_popInPending) {
        popInUsed = true;
        auto& button = *point.button;
        button.setVisible(false);
        // Scaling to 0 has to come after the measuring above: a point scaled to nothing would take
        // no room, and others could be placed over it.
        button.setScale(0);
        button.runAction(engine::Sequence::create(
            {engine::DelayTime::create(kPreviewDelayPerStage * (id - c)), engine::Show::create(),
             engine::ScaleTo::create(0.15, 1.2f), engine::ScaleTo::create(0.04, 0.9f),
             engine::ScaleTo::create(0.02, 1)}));
      }
    }
    // The last entry of the list is still the previous point here. After the push below it would
    // be this point itself.
    if (!points.empty()) addDots(background, point, points.back());
    background.addChild(point.button, 2, "stage_" + std::to_string(id));
    // The target is kept as an index, since a pointer into the list would break when the list
    // grows.
    if (id == _targetStage) target = points.size();
    // buildPoint has read the flag by now, so the newest stage still gets its animated stars this
    // time, and the next load draws them standing.
    if (id == c && starEffectPending()) {
      engine::UserDefault::getInstance().setBoolForKey(KEY_NAME_STAR_EFFECT, false);
    }
    points.push_back(std::move(point));
  }
  // The flag is cleared only by a page that held the preview; loading another page first does not
  // use up the effect.
  if (popInUsed) _popInPending = false;
  // The arrow goes on when every point stands, so that it can keep clear of them all.
  if (target) {
    const Point& point = points[*target];
    // The flag is read before addStageArrow, which resets it.
    const bool chapterChanged = _chapterChangePending;
    addStageArrow(background, point, points, controls);
    addBlockGuide(point.button);
    auto& guide = GuideMarg::getInstance();
    if (chapterChanged) guide.doNextGuide();
    guide.onlyCapter1Guide(
        {.parent = weak_from_this(), .target = point.button, .needHideNode = getBlockArrow()});
  }
  // Lower points overlap higher ones.
  std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
    return a.button->getPositionY() > b.button->getPositionY();
  });
  for (auto& point : points) point.button->setLocalZOrder(2);
}

StageChapterLayer::Point StageChapterLayer::buildPoint(const Value& row) {
  Point point{.row = row, .id = idOf(row, "instancingid"), .boss = idOf(row, "bossid") > 0};
  const int c = _clearedId;
  const bool preview = point.id == c + 2;
  // A boss stage has one frame for every state, while a box shows light once it is won and dark
  // before.
  std::string base = point.boss ? img("boss_avator_bg.png")
                                : img(point.id <= c ? "starbox_light.png" : "starbox_black.png");
  auto normal = vx::createSprite(base);
  if (preview) vx::setGray(*normal);
  const float side = point.boss ? 120 : 100;
  auto button = vx::createButton({.normalNode = normal,
                                  .needSwallow = false,
                                  .touchSize = {side, side},
                                  .needEnableWhenMoving = true});
  auto* raw = button.get();
  button->setTouchBeganCallback([raw](engine::Touch&) { raw->setScale(0.9f); });
  // A drag that cancels the click (the page strip scrolls) lets the point stand normal again.
  button->setTouchMovedCallback([raw](engine::Touch& t) {
    const engine::Vec2 d = t.location - t.startLocation;
    // Within the cancel distance the point stays pressed at 0.9. Beyond it the point shows its
    // normal size, matching the click that will no longer come.
    raw->setScale(std::hypot(d.x, d.y) > VXTouch::kCancelDistance ? 1.f : 0.9f);
  });
  point.button = button;
  if (point.boss) {
    const engine::Size own = normal->getContentSize();
    std::string avatarFile = vx::resource.getBossAvatarImgPath(idOf(row, "bossid"));
    // A boss whose picture cannot be loaded gets the picture of boss 1, so the point is not left
    // without a face.
    auto avatar = engine::TextureCache::getInstance().addImage(avatarFile)
                      ? centred(avatarFile)
                      : centred(vx::resource.getBossAvatarImgPath(1));
    avatar->setPosition(own.width / 2, own.height / 2 + 8);
    normal->addChild(avatar, 1, "avatar");
    auto plate = centred(img("boss_avator_sword_1.png"));
    plate->setPosition(own.width / 2, plate->getContentSize().height / 2 - 6);
    normal->addChild(plate, 2, "sword");
    if (preview) {
      // Frame, avatar and plate are separate sprites, and each has to be greyed by itself.
      vx::setGray(*avatar);
      vx::setGray(*plate);
    }
    addStars(point, *plate);
  }
  // The callback outlives this call and the list of points in loadCellById, so it takes copies of
  // the row and the boss mark and builds a fresh Point from them. That Point carries no button.
  Value rowCopy = row;
  const bool boss = point.boss;
  button->setTouchEndedCallback([this, raw, rowCopy, boss](engine::Touch&) {
    raw->setScale(1);
    tapPoint({.row = rowCopy, .id = idOf(rowCopy, "instancingid"), .boss = boss});
  });
  return point;
}

void StageChapterLayer::addStars(Point& point, engine::Node& plate) {
  const int c = _clearedId;
  if (point.id > c) return;
  const int stars = starsOf(_kind, point.id);
  const bool newest = point.id == idOf(_newestStage, "instancingid");
  // Only the newest won stage can be animated, and only while the flag waits. Older stages get
  // plain sprites at the same places.
  const bool animate = newest && starEffectPending();
  const float centre = plate.getContentSize().width / 2;
  for (int i = 1; i <= stars; ++i) {
    // The stars stand at -28.5, 0 and +28.5 from the middle. They fill from the left, so two stars
    // take the left and the middle place.
    const Vec2 at{centre + static_cast<float>(i - 2) * 28.5f, 16};
    const std::string name = "star_" + std::to_string(i);
    if (!animate) {
      auto star = centred("res/effect/copies_star/xin.png");
      star->setPosition(at);
      plate.addChild(star, 1, name);
      continue;
    }
    auto star = engine::SkeletonAnimation::create("res/effect/copies_star/xin.json",
                                                  "res/effect/copies_star/xin.atlas");
    star->setPosition(at);
    star->setVisible(false);
    auto* raw = star.get();
    star->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kStarDelay * i), engine::CallFunc::create([raw] {
           raw->setVisible(true);
           raw->setAnimation(0, "animation", false);
         })}));
    plate.addChild(star, 1, name);
  }
}

void StageChapterLayer::addDots(engine::Node& page, const Point& to, const Point& from) {
  const int c = _clearedId;
  // The list runs from the new point back to the previous one, so dot 1 is next to the new point
  // and dot n next to the previous one.
  const auto dots = getPosListBetweenToPos(to.button->getPosition(), from.button->getPosition());
  const std::string normal = img("page_dot_normal.png");
  const std::string selected = img("page_dot_selected.png");
  const int n = static_cast<int>(dots.size());
  for (int k = 1; k <= n; ++k) {
    auto dot = centred(to.id <= c ? selected : normal);
    dot->setPosition(dots[k - 1]);
    auto* raw = dot.get();
    if (to.id == c + 1) {
      dot->runAction(engine::RepeatForever::create(engine::Sequence::create(
          {engine::DelayTime::create(kRunningLightStep * (n - k)),
           engine::CallFunc::create([raw, selected] { raw->setTexture(selected); }),
           engine::DelayTime::create(kRunningLightStep),
           engine::CallFunc::create([raw, normal] { raw->setTexture(normal); }),
           engine::DelayTime::create(kRunningLightStep * (k - 1))})));
    } else if (to.id == c + 2) {
      // The dots to the preview stay hidden as long as the preview itself waits, so both come in
      // together.
      dot->setVisible(false);
      dot->runAction(
          engine::Sequence::create({engine::DelayTime::create(kPreviewDelayPerStage * (to.id - c)),
                                    engine::Show::create()}));
    }
    page.addChild(dot, 1, "dot_" + std::to_string(to.id));
  }
}

std::vector<engine::Rect> StageChapterLayer::pageControls(const engine::Node& page) const {
  // The page lies in its cell as the strip shows the cell when it rests on it.
  const Vec2 origin = page.getBoundingBox().origin;
  auto inPage = [origin](engine::Rect r) {
    r.origin = r.origin - origin;
    return r;
  };
  const engine::Size size = getContentSize();
  std::vector<engine::Rect> rects{
      inPage({{0, size.height - topBarHeight}, {size.width, topBarHeight}})};
  const engine::Node* nodes[] = {_titlePlate.get(),   getChildByName("boxPlate"),
                                 _leftArrow.get(),    _rightArrow.get(),
                                 _normalBtn.get(),    _eliteBtn.get(),
                                 _diffcultyBtn.get(), _turnBtn.get()};
  for (const auto* node : nodes) {
    // A control that does not exist is passed over, but a hidden one still counts, so a point does
    // not end up under a button that appears later.
    if (node) rects.push_back(inPage(chapterLayout::treeBounds(*node)));
  }
  return rects;
}

void StageChapterLayer::addStageArrow(engine::Node& page, const Point& point,
                                      const std::vector<Point>& points,
                                      const std::vector<engine::Rect>& controls) {
  constexpr float kDrop = 60, kBob = 15;
  const Vec2 centre = point.button->getPosition();
  float dx = 0;
  if (point.boss) {
    auto glow = centred(img("arrow_di_animal/gkgx1.png"));
    glow->setPosition(centre.x + 4, centre.y - 15);
    glow->runAction(
        engine::RepeatForever::create(getAnimation(img("arrow_di_animal/gkgx"), 1, 11, 1.0 / 10)));
    page.addChild(glow, 1, "arrowGlow");
    // The boss point's arrow stands 5 to the right of the middle, like its glow, which is also
    // shifted; placeArrow uses the value only for the place above.
    dx = 5;
  }
  auto arrow = vx::createSprite(img("arrow_sp_animal/jt1.png"));
  arrow->setAnchorPoint({0.5f, 0});
  // Over the point, or beside it where a plate or another point takes the room above.
  std::vector<engine::Rect> blocked = controls;
  for (const auto& other : points) {
    // The marked point itself is left out, since a side arrow's tip reaches into its box and would
    // otherwise find every such side blocked.
    if (other.id != point.id) blocked.push_back(other.bounds);
  }
  const auto place = chapterLayout::placeArrow(point.bounds, arrow->getContentSize(), kBob,
                                               {{0, 0}, page.getContentSize()}, blocked, dx);
  arrow->setRotation(place.rotation);
  // The arrow begins 60 out from its tip position, hidden. After kArrowDelay it becomes visible
  // and moves in by the same 60 within 0.3 seconds, along whichever direction placeArrow chose.
  arrow->setPosition(place.tip + place.away * kDrop);
  arrow->setVisible(false);
  arrow->runAction(
      engine::RepeatForever::create(getAnimation(img("arrow_sp_animal/jt"), 1, 6, 1.0 / 7)));
  arrow->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kArrowDelay), engine::CallFunc::create([raw = arrow.get()] {
         // Not over a tutorial pointer.
         if (!GuideMarg::getInstance().getCurrentGuideLayer().first) {
           raw->setVisible(true);
         }
       }),
       engine::MoveBy::create(0.3, place.away * -kDrop)}));
  // The bob moves 15 outward and back, the same length that placeArrow counted into the arrow's
  // room, so a larger value has to be changed through kBob for both.
  bob(*arrow, place.away * kBob, 0.8, 0.1);
  page.addChild(arrow, 3, "stageArrow");
  // The map keeps only a weak hold on the arrow, which belongs to its page and goes when the page
  // is emptied.
  _stageArrow = arrow;
  _chapterChangePending = false;
}

engine::Node* StageChapterLayer::getBlockArrow() const {
  // The result is null when no arrow stands, and the pointer is good only as long as the page
  // keeps the arrow, so callers should ask again instead of storing it.
  return _stageArrow.lock().get();
}

void StageChapterLayer::tapPoint(const Point& point) {
  auto& guide = GuideMarg::getInstance();
  // The tutorial step counts as done before the checks below, so a tap that opens nothing still
  // completes it.
  guide.guideTouchEnd();
  guide.releaseGuideLayer();
  if (_switching) return;
  const bool preview = point.id == _clearedId + 2;
  // A previewed boss does not react, while a previewed box opens its pop-up, which then shows the
  // rewards without a settle button.
  if (point.boss && preview) return;
  StagePopParams params{.data = point.row,
                        .file = getBgImgFile(idOf(point.row, "chapterid")),
                        .par = this,
                        .stageType = _kind};
  if (point.boss) {
    LayerManager::addLayout(StageLayer::create(params), {.noHide = false});
  } else {
    LayerManager::addLayout(StageBoxPopLayer::create(params), {.noHide = true});
  }
  // This clears the result of an earlier battle: the win story and the bonus require the value 1,
  // so they stay away until it is set again.
  gameUser().setFightingBlockStatu(-1);
}

// --- Leaving ---

void StageChapterLayer::onEnter() {
  BasePageLayer::onEnter();
  if (_turnDot && turntableInvites()) _turnDot->setVisible(true);
  // The cover taken here is given back in listenLater after its steps have run, or in cleanup if
  // the map closes before that.
  GuideMarg::getInstance().getACover(this);
  // This catches up on progress announced while the map was not running. The flag goes down first,
  // so the refresh happens once however many events arrived.
  if (_progressPending) {
    _progressPending = false;
    refreshEvent();
    GuideMarg::getInstance().doNextGuide();
  }
  listenLater([this] {
    showWinStory();
    showWhyGetIngot1000();
    addGuide();
  });
}

void StageChapterLayer::listenLater(std::function<void()> after) {
  framework::performWithDelay(
      this,
      [this, after = std::move(after)] {
        // Under a page that hides the map (the stage pop-up the battle's module brings back)
        // its stories, the bonus and the tutorial's steps wait until the player sees the map.
        if (!isVisibleInTree()) return listenLater(after);
        after();
        GuideMarg::getInstance().removeCover(this);
      },
      kGuideDelay);
}

void StageChapterLayer::onExit() {
  // The page may be torn down while the map is away, so the tutorial must not be given its arrow
  // any more.
  _stageArrow.reset();
  BasePageLayer::onExit();
}

// --- Progress reactions ---

void StageChapterLayer::showWinStory() {
  auto& user = gameUser();
  // A status that is no number counts as -1, so the story needs a battle explicitly marked with 1.
  if (json::toNumber(user.getFightingBlockStatu()).value_or(-1) != 1) return;
  const int cleared = clearedIdOf(ChapterType::Normal);
  // This is a reference into the user's data, so the assignment at the end records the story as
  // shown. With stage 7 cleared and 7 recorded the story is not repeated; clearing 8 allows the
  // next one.
  Value& shown = user.field("_storyDisplayedID");
  if (cleared <= json::toNumber(shown).value_or(0)) return;
  const auto story = json::getInt(stageRow(ChapterType::Normal, cleared), "winstoryID", 0);
  if (story == 0) return;
  addChild(StoryLayer::create({.storyId = std::to_string(story)}), kWinStoryZ, "winStory");
  shown = cleared;
}

void StageChapterLayer::showWhyGetIngot1000() {
  if (json::toNumber(gameUser().getFightingBlockStatu()).value_or(-1) != 1) return;
  if (clearedIdOf(ChapterType::Normal) != chapterClaims::kBonusStage ||
      vx::resource.PVE11GiveIngot <= 0) {
    return;
  }
  vx::resource.PVE11GiveIngot = 0;
  Value rewards = Value::array();
  for (const auto& r : chapterClaims::stageBonus()) {
    rewards.push_back({{"rewardtype", r.rewardtype}, {"num", r.num}});
  }
  ShowReward::create(rewards);
  auto* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  // The timer belongs to the running scene and not to the map, so the story still comes if the map
  // closes first. The callback asks for the scene again instead of keeping the old pointer.
  framework::performWithDelay(
      scene,
      [] {
        if (auto* running = engine::Director::getInstance()->getRunningScene()) {
          running->addChild(StoryLayer::create({.storyId = kBonusStory}), kBonusStoryZ,
                            "bonusStory");
        }
      },
      kBonusStoryDelay);
}

// --- Tutorial steps ---

void StageChapterLayer::addGuide() {
  auto& guide = GuideMarg::getInstance();
  std::weak_ptr<engine::Node> self = weak_from_this();
  // The arrow is made anew with each loaded page, so the tutorial gets a function that finds the
  // current one when needed, not a pointer that would soon be stale. It gives null once the map is
  // gone.
  auto hideArrow = [self]() -> engine::Node* {
    auto map = self.lock();
    return map ? static_cast<StageChapterLayer&>(*map).getBlockArrow() : nullptr;
  };
  auto* bar = getChildByName("TopBarLayer");
  // The groups that lead from the map back to the city; the equipment group opens here too,
  // since no new-function announcement takes the player to the city.
  if (auto* back = bar ? bar->getChildByName(TopBarLayer::kBackButtonName) : nullptr) {
    guide.addGuide({.parent = self,
                    .target = back->shared_from_this(),
                    .needNext = false,
                    .needHideNode = hideArrow},
                   std::vector<GuidePosition>{
                       {1, 1}, {2, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {13, 1}, {14, 1}, {18, 1}});
  }
  auto* plate = getChildByName("boxPlate");
  if (auto* box = plate ? plate->getChildByName("boxBtn") : nullptr) {
    guide.addGuide({.parent = self,
                    .target = box->shared_from_this(),
                    .index = 4,
                    .needNext = false,
                    .isButton = false,
                    .needHideNode = hideArrow},
                   3);
  }
  guide.addGuide({.parent = self, .index = 2}, 10);
  guide.addGuide({.parent = self,
                  .target = _eliteBtn,
                  .index = 3,
                  .needNext = false,
                  .isButton = false,
                  .needHideNode = hideArrow},
                 8);
  guide.addGuide({.parent = self,
                  .target = _turnBtn,
                  .index = 2,
                  .needNext = false,
                  .needHideNode = hideArrow},
                 3);
  // The steps are all registered before the tutorial is asked to go on, since it can only pick
  // among those it has been given.
  guide.doNextGuide();
}

void StageChapterLayer::addBlockGuide(const std::shared_ptr<engine::Node>& point) {
  std::weak_ptr<engine::Node> self = weak_from_this();
  GuideMarg::getInstance().addGuide(
      {.parent = self,
       .target = point,
       .needNext = false,
       .needHideNode = [self]() -> engine::Node* {
         auto map = self.lock();
         return map ? static_cast<StageChapterLayer&>(*map).getBlockArrow() : nullptr;
       }},
      std::vector<GuidePosition>{{1, 7}, {2, 9}, {3, 6}, {5, 8}, {8, 4}});
}

// --- Level-up wheel and nightmare copy ---

void StageChapterLayer::buildTurntable() {
  const engine::Size size = getContentSize();
  _turnBtn = vx::createButton({.normalFile = kTurnNormal,
                               .selectedFile = kTurnSelected,
                               .needSwallow = false,
                               .endCallback = [this](engine::Touch&) { tapTurntable(); },
                               .anchor = {1, 1},
                               .pos = Vec2{size.width - kTurnRight, size.height - kTurnTop}});
  addChild(_turnBtn, 1, "turntableBtn");
  const bool spins = gameUser().getZhuanpanCount() > 0;
  // Below level 40 the wheel shows with or without spins; from 40 on it needs at least one.
  _turnBtn->setVisible(gameUser().getLevel() < kTurnFreeLevel || spins);
  _turnDot = vx::createSprite(kRedDot);
  const engine::Size own = _turnBtn->getContentSize();
  _turnDot->setPosition(own.width - 10, own.height - 10);
  _turnDot->setVisible(turntableInvites());
  _turnBtn->addChild(_turnDot, 1, "redDot");
}

bool StageChapterLayer::turntableInvites() {
  // Spins left invite a tap only onto a wheel that opens: while its pop-up is not built, the
  // button toasts like every function not built yet, and shows no red point.
  return gameUser().getZhuanpanCount() > 0 &&
         ModuleLoader::getInstance().isRegistered(kTurnPopPath);
}

void StageChapterLayer::tapTurntable() {
  GuideMarg::getInstance().guideTouchEnd();
  // Like every opener: no request for a pop-up that is not built.
  if (!vx::hasScreen("StageChapterLayer", kTurnPopPath)) return;
  // The reply may come after the map has closed. The weak hold is checked when it arrives, and
  // again in the pop-up's own callback, which runs later still.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  vx::createLevelUpTurn(this, [weak](const HttpResponse& reply) {
    auto self = weak.lock();
    if (!self) return;
    auto* map = static_cast<StageChapterLayer*>(self.get());
    auto pop = vx::createScreen(kTurnPopPath,
                                {.data = reply, .node = self, .callback = [weak] {
                                   if (auto live = weak.lock()) {
                                     static_cast<StageChapterLayer&>(*live).refreshTurntable();
                                   }
                                 }});
    if (pop) LayerManager::addLayout(pop, {.par = map, .noHide = true});
  });
}

void StageChapterLayer::refreshTurntable() {
  // With spins left, button and red dot stay as they are; the rest applies once the last spin is
  // used.
  if (gameUser().getZhuanpanCount() > 0) return;
  if (gameUser().getLevel() > kTurnFreeLevel) _turnBtn->setVisible(false);
  _turnDot->setVisible(false);
}

void StageChapterLayer::buildDiffcultyEntry() {
  _diffcultyBtn =
      vx::createButton({.normalFile = kDifficultButton,
                        .endCallback =
                            [this](engine::Touch&) {
                              LayerManager::addShieldLayout(nullptr, 1);
                              vx::createDiffcultyCopy(this);
                            },
                        .anchor = {1, 0},
                        .pos = Vec2{getContentSize().width - kKindRowRight, kKindRowBottom}});
  addChild(_diffcultyBtn, 1, "diffcultyBtn");
}

void StageChapterLayer::cleanup() {
  // A second call skips the map's own farewell, so the callback and the refresh events go out
  // once, and only the base class's part runs again.
  if (_cleanedUp) return BasePageLayer::cleanup();
  _cleanedUp = true;
  if (_params.callBack) _params.callBack();
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_UIANDDATA_DROPTURNBACK);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TASKLIST);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT, Value{{"name", "equip"}});
  // The listener is removed before the map's resources go, so a late progress event cannot start a
  // refresh on a map being taken down.
  vx::removeEventListener(PlainEventName::EVENT_LEVEUP);
  GuideMarg::getInstance().removeCover(this);
  // The tutorial goes on in the city.
  if (auto* base = LayerManager::getBaseLayer()) {
    framework::performWithDelay(
        base,
        [] {
          // The timer hangs on the base layer because the map is going away. The base layer is
          // looked up and its type tested when the timer fires, since another layer may be the
          // base by then.
          if (auto* city = dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer())) {
            city->addGuide();
          }
        },
        kCityGuideDelay);
  }
  auto& frames = engine::SpriteFrameCache::getInstance();
  for (int i = 1; i <= kWaterFrames; ++i)
    frames.removeSpriteFrameByName("0" + std::to_string(i) + ".png");
  auto& textures = engine::TextureCache::getInstance();
  for (const char* file : {"shui1.png", "starbox_di.png", "yun01.png", "yun02.png"}) {
    textures.removeTextureForKey(img(file));
  }
  helper::collectMemory();
  // The base class comes last, after the steps above that still use the map's members and name it
  // as owner.
  BasePageLayer::cleanup();
}
