// StageChapterLayer: the adventure chapter map. One page per chapter, paged sideways, for the
// normal or the elite kind; each page shows the chapter's stage points up to two beyond the
// player's progress with their stars, the dotted path between them and the stage arrow over the
// stage to play next; the strip carries the chapter title, the page arrows, the kind buttons and
// the chapter's star box. Progress comes from the player record (highest cleared stage, chapter
// box records) and CopiesData (stars); the map sends no request itself: a tap on a point opens
// the stage pop-up, a tap on the star box the box pop-up. It reads progress again on a kind
// switch and on "EVENT_LEVEUP", which whoever changes progress while it is open raises.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/platform/JsonValue.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/manager/BasePageLayer.h"

// What the opener hands to the map; every field is optional.
struct ChapterMapParams {
  std::function<void()> callBack;           // run when the map is cleaned up
  std::string chapter_type;                 // ChapterType::Normal (default) or ChapterType::ELite
  engine::json::Value target_instancingid;  // a stage to point at (number or numeric text); 0 none
  engine::Node* parent = nullptr;           // the opener's node; not used
};

// The record the chapter's star box pop-up is made from (one per map, rebuilt per page).
struct ChapterBoxData {
  int prizecount = 1;
  engine::json::Value chapter_reward;  // the chapter row of the page shown, set on the box tap
  int totalstar = 0;                   // stars needed
  engine::json::Value get_time = "";   // the chapter's claim mark; "" while not claimed
  int getstar = 0;                     // stars counted
  int chapterid = 0;                   // the page number
  std::string instancint_type;         // the kind shown
};

// Box states: 0 not yet earned, 1 claimable, 2 claimed.
namespace ChapterBoxState {
inline constexpr int NotEarned = 0;
inline constexpr int Claimable = 1;
inline constexpr int Claimed = 2;
}  // namespace ChapterBoxState

// The star box of one chapter of a kind, from the player's records: claimed when the kind's
// chapter box record holds a claim mark (a missing record or field is not claimed), else
// claimable once the stars of the chapter's stages reach its total (18 without a chapter row).
// Each stage counts once, with its best stars; the count shown never passes the total.
struct ChapterBoxCount {
  int state = ChapterBoxState::NotEarned;
  int stars = 0;  // the stars counted, at most the total; the total when claimed
  int total = 0;
  engine::json::Value claimMark = "";
  static ChapterBoxCount of(std::string_view kind, int chapter);
};

class StageChapterLayer : public BasePageLayer {
 public:
  static constexpr const char* kModulePath = "src/layer/stageChapterLayer/stageChapterLayer";
  static constexpr int kDefaultBoxTotal = 18;
  static constexpr int kMaxBackground = 30;
  static constexpr float kDotSpacing = 30;
  static constexpr double kPreviewDelayPerStage = 0.8;
  static constexpr double kStarDelay = 0.2;
  static constexpr double kRunningLightStep = 0.3;
  static constexpr double kArrowDelay = 0.6;
  static constexpr double kCloudTime = 0.3;
  static constexpr double kLabelFade = 0.205;
  static constexpr double kPassIdleDelay = 0.9;

  static std::shared_ptr<StageChapterLayer> create(const ChapterMapParams& params = {});

  // The background of chapter n (capped at 30); both kinds use the same files.
  static std::string getBgImgFile(int chapter);
  // The dots between two points, from p towards q, both ends left out; none under 60 apart.
  static std::vector<engine::Vec2> getPosListBetweenToPos(engine::Vec2 p, engine::Vec2 q);
  // The stage row of an id / chapter row of a chapter in a kind's tables; empty when none.
  static engine::json::Value stageRow(std::string_view kind, const engine::json::Value& id);
  static engine::json::Value chapterRow(std::string_view kind, const engine::json::Value& id);
  // Every stage row of a chapter, in file order.
  static engine::json::Value chapterStages(std::string_view kind, int chapter);

  engine::json::Value getChapterInfoById(const engine::json::Value& id) const;
  engine::json::Value getStageInfoById(const engine::json::Value& id) const;

  // Recomputes the progress of the kind shown.
  void freshMaxInfo(bool isInit);
  // After progress may have changed ("EVENT_LEVEUP").
  void refreshEvent();
  // True when a new chapter was entered and is open by level (the pass effect played).
  bool isPassChapter();
  // A tap on a kind button (the one of `kind`).
  void SwitchChapterTypeAndRefreshData(std::string_view kind, bool animated);
  void reloadData(std::string_view kind, bool kindChange);
  // Title, page arrows and star box of a page (0-based); of the current page when none.
  void ConstructBoxData(std::optional<long> index = std::nullopt, bool settled = false);
  void scrollViewToPage(long index, bool animated, bool force = false);
  // Draws page `index` (0-based) onto its background.
  void loadCellById(engine::Node& background, long index);

  // What the map shows (tests and tools).
  const std::string& shownKind() const { return _kind; }
  int clearedId() const { return _clearedId; }
  int pageCount() const { return _pageCount; }
  int targetStage() const { return _targetStage; }
  int nextChapterLevel() const { return _nextChapterLevel; }
  bool isSwitching() const { return _switching; }
  long currentPage() const;
  const ChapterBoxData& boxData() const { return _boxData; }
  vx::VXTableView* pageStrip() const { return _strip.get(); }
  engine::Node* getBlockArrow() const;

  // Progress reactions: the story of the newest normal stage won, once; the one-time diamond
  // bonus after stage 10. Both act only right after a won stage.
  void showWinStory();
  void showWhyGetIngot1000();
  // Registers the map's tutorial steps, then shows the step due.
  void addGuide();
  // Registers the target stage point for the tutorial's stage steps.
  void addBlockGuide(const std::shared_ptr<engine::Node>& point);
  // After a wheel spin: hides the button and its red dot once nothing is left to spin.
  void refreshTurntable();
  VXPushButton* turntableButton() const { return _turnBtn.get(); }
  engine::Sprite* turntableDot() const { return _turnDot.get(); }

 protected:
  StageChapterLayer() = default;
  void onEnter() override;
  void onExit() override;
  void cleanup() override;

 private:
  void init(const ChapterMapParams& params);
  void buildTitle();
  void buildBox();
  void buildArrows();
  void buildKindButtons();
  void buildStrip();
  void listenForProgress();
  void showKindButtons(bool visible);
  void selectKindFrame(std::string_view kind);
  void tapKind(std::string_view kind);
  bool eliteLocked() const;
  void playSwitchClouds();
  // The two clouds drifting over a page, under its points.
  void addDriftClouds(engine::Node& page);
  // The map's plates, buttons and bars over a page, in the page's space.
  std::vector<engine::Rect> pageControls(const engine::Node& page) const;
  void buildTitleName(int page);
  void buildPageArrows(int page);
  void buildStarBox(int page);
  void tapLeftArrow();
  void tapRightArrow();
  void showSweepDialog(long pageAtTap);
  int sweepTarget() const;
  void tapBox();
  void buildTurntable();
  // The wheel's red point shows: spins are left and its pop-up opens.
  static bool turntableInvites();
  void tapTurntable();
  void buildDiffcultyEntry();
  void listenLater(std::function<void()> after);
  void playChapterPass(const engine::json::Value& finished, const engine::json::Value& next);

  // Page contents.
  struct Point {
    engine::json::Value row;
    int id = 0;
    bool boss = false;
    std::shared_ptr<VXPushButton> button;
    engine::Rect bounds;  // on the page, at full size
  };
  Point buildPoint(const engine::json::Value& row);
  void addStars(Point& point, engine::Node& plate);
  void addDots(engine::Node& page, const Point& from, const Point& to);
  void addStageArrow(engine::Node& page, const Point& point, const std::vector<Point>& points,
                     const std::vector<engine::Rect>& controls);
  void tapPoint(const Point& point);

  ChapterMapParams _params;
  std::string _kind;
  int _clearedId = 0;
  engine::json::Value _newestStage = engine::json::Value::object();
  engine::json::Value _nextStage = engine::json::Value::object();
  int _pageCount = 1;
  int _nextChapterLevel = 0;
  int _lockedChapter = 0;
  std::optional<int> _requestedTarget;
  int _targetStage = 0;
  ChapterBoxData _boxData;
  int _lastBuiltPage = 0;
  bool _switching = false;
  bool _popInPending = false;
  bool _chapterChangePending = false;
  // Progress changed while a screen above hid the map (a stage won): it refreshes on return.
  bool _progressPending = false;
  bool _cleanedUp = false;
  std::weak_ptr<engine::Node> _stageArrow;

  std::shared_ptr<vx::VXTableView> _strip;
  std::shared_ptr<engine::Sprite> _titlePlate;
  std::shared_ptr<engine::Sprite> _titleName;
  std::shared_ptr<engine::Label> _titleLabel;
  std::shared_ptr<VXPushButton> _leftArrow, _rightArrow;
  std::shared_ptr<VXPushButton> _normalBtn, _eliteBtn;
  std::shared_ptr<engine::Sprite> _cloudLeft, _cloudRight;
  std::shared_ptr<engine::SkeletonAnimation> _boxSkeleton;
  std::shared_ptr<engine::Label> _boxTotalLabel, _boxPageLabel;
  std::shared_ptr<VXPushButton> _turnBtn, _diffcultyBtn;
  std::shared_ptr<engine::Sprite> _turnDot;
};
