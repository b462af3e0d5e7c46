// MultiCopyPrepareLayer: the room in which the members of one team-copy team gather before their
// common battle. Five stands in two rows (stand 2, in the middle of the front row, is always the
// player's own); the captain invites, removes members and starts the fight, the others choose a
// hero and get ready; members talk through quick phrases; a room left without company asks the
// server for a robot member. What the room shows of the members follows only the server's
// pushes; the player's taps send socket messages and change nothing else but the bottom-right
// button, the world invitation's cooldown and the robot timer.
//
// A room is made only for a copy row that exists and opens stand 2 (limit 2 or more); otherwise
// create toasts and gives nothing. While a room lives IS_MULTICOPYPREPARELAYER_EXIT is true.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Scheduler.h"
#include "engine/platform/JsonValue.h"
#include "src/gui/vx/VXDialog.h"
#include "src/layer/multiCopy/MultiCopyRecords.h"

class VXPushButton;
class VXSprite;
namespace engine {
class Label;
class Sprite;
class SkeletonAnimation;
}  // namespace engine

class MultiCopyPrepareLayer : public VXDialog {
 public:
  using Value = engine::json::Value;

  static constexpr const char* kModulePath = "src/layer/multiCopy/MultiCopyPrepareLayer";
  static constexpr const char* kInviteModulePath = "src/layer/multiCopy/MultiCopyInvite";
  static constexpr const char* kName = "MultiCopyPrepareLayer";
  static constexpr int kStands = 5;
  static constexpr int kOwnStand = 2;
  static constexpr int kMinMembersToFight = 2;
  static constexpr int kNotReadyError = 6116;
  static constexpr int kRobotDelayMin = 6, kRobotDelayMax = 15;
  static constexpr int kWorldInviteSeconds = 60;
  static constexpr double kBubbleSeconds = 3.0;
  static constexpr float kPulseScale = 1.1f;
  static constexpr double kPulseSeconds = 1.0;
  static constexpr double kResultDelay = 1.5;

  static constexpr const char* kBackground = "res/multiCopy/bg.jpg";
  static constexpr const char* kBackgroundSpine = "res/plugin/saint_beast/zhanling_bg";
  static constexpr const char* kTitleBar = "res/multiCopy/copy_unkown_bg2.png";
  static constexpr const char* kStandImage = "res/multiCopy/copy_stone_stage.png";
  static constexpr const char* kHolderImage = "res/multiCopy/copy_null_holder.png";
  static constexpr const char* kFreePlus = "res/multiCopy/copy_yellowplus.png";
  static constexpr const char* kWaitingPlus = "res/multiCopy/copy_plus.png";
  static constexpr const char* kClosedMark = "res/imgSelHero/battleHeroType_jin.png";
  static constexpr const char* kCaptainMark = "res/common/captain_icon.png";
  static constexpr const char* kReadyMark = "res/multiCopy/copy_prepare_bg.png";
  static constexpr const char* kFightIcon = "res/common/fightValue_Image.png";
  static constexpr const char* kFightFont = "res/fonts/yellowwordforcamp.fnt";
  static constexpr const char* kPhraseButton = "res/multiCopy/copy_bubble1.png";
  static constexpr const char* kPhraseButtonDown = "res/multiCopy/copy_bubble2.png";
  static constexpr const char* kBubbleImage = "res/chatroom/chat_msg_bg2.png";

  // Names of the nodes a player (and a test) looks at.
  static constexpr const char* kExitName = "roomExit";
  static constexpr const char* kReadyName = "roomReady";
  static constexpr const char* kWorldInviteName = "roomWorldInvite";
  static constexpr const char* kPhraseName = "roomPhrase";
  static constexpr const char* kLeaveDialogName = "roomLeaveDialog";
  static constexpr const char* kKickedDialogName = "roomKickedDialog";

  // The face a stand's placeholder shows.
  enum class Face { Free, Closed, Waiting };
  // The modes of the button under a stand and of the bottom-right button.
  enum class StandMode { Kick, Switch };
  enum class ReadyMode { Prepare, CancelPrepare, Fight };

  // One stand and what it shows.
  struct Stand {
    int number = 0;
    bool available = false;
    bool hasHero = false;      // a member stands here, with or without a hero
    bool hasPortrait = false;  // the member's hero figure shows
    std::int64_t roleID = 0;
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<engine::Node> slot;  // holds the placeholder or the figure
    std::shared_ptr<VXSprite> placeholder;
    Face face = Face::Free;
    bool canInvite = false;
    bool isInviteHost = true;
    std::shared_ptr<engine::SkeletonAnimation> figure;
    std::shared_ptr<engine::Label> heroName;
    std::shared_ptr<engine::Sprite> captainIcon;
    std::shared_ptr<engine::Sprite> prepareBg;
    std::shared_ptr<engine::Sprite> fightVIMIcon;
    std::shared_ptr<engine::Label> fightVIMVal;
    std::shared_ptr<VXPushButton> button;
    StandMode mode = StandMode::Kick;
    std::shared_ptr<engine::Node> bubble;
    std::shared_ptr<engine::Label> bubbleText;
    float nameX = 0;  // the name label's place without the captain mark
  };

  // The room of the record; null (after a toast) when its copy row is missing or too small.
  static std::shared_ptr<MultiCopyPrepareLayer> create(const Value& record);
  // Draws the robot's delay in whole seconds from lo to hi; null: the process's generator.
  using DelayDraw = std::function<int(int lo, int hi)>;
  static void setDelayDraw(DelayDraw draw);
  static void reset();
  ~MultiCopyPrepareLayer() override;

  // --- Calls into the room (pushes, pop-ups, robot reply) ---
  // The quick phrase of that number (position in LANGUAGE_MULTICOPY_SPEEKWORDS) is sent.
  void setSelectedWord(int phrase);
  // A member without a hero: {playerName, roleID, optional index}.
  void createANoneOtherHero(const Value& data);
  // A member's hero: {roleID, heroID, star, fightVIM}.
  void refreshOtherHeroProtrait(const Value& data);
  // A ready mark: {roleID, prepare}; with a stand number, only on that stand.
  void displayMembersPrepare(const Value& data, std::optional<int> index = std::nullopt);
  // A member left or was removed; the player himself: the removal dialog.
  void kickOutSomeone(std::int64_t roleID);
  // {preCaptain, nowCaptain}.
  void switchCaptain(const Value& data);
  // {roleID, wordIndex}: the member's phrase bubble; an index outside the list is ignored.
  void showSpeekOutWords(const Value& data);
  // Starts the bottom-right button's pulse, once per room.
  void playPrepareBtnAction();
  // The battle may start: asks the server and opens the team battle.
  void getInBattle();

  // --- What a player sees (tests read these) ---
  const Stand& stand(int n) const { return _heroStage.at(static_cast<std::size_t>(n - 1)); }
  VXPushButton* readyButton() const { return _readyBtn.get(); }
  VXPushButton* worldInviteButton() const { return _worldBtn.get(); }
  VXPushButton* exitButton() const { return _exitBtn.get(); }
  VXPushButton* phraseButton() const { return _phraseBtn.get(); }
  ReadyMode readyMode() const { return _readyMode; }
  bool isCaptain() const { return _isCaptain; }
  bool didPrepared() const { return _didPrepared; }
  bool isBeginFight() const { return _isBeginFight; }
  int worldInviteCD() const { return _worldInviteCD; }
  std::int64_t selfRoleID() const { return _selfRoleID; }
  bool robotTimerArmed() const { return _robotTimer.active(); }
  const MultiCopyRow& copyRow() const { return _localData; }

 private:
  MultiCopyPrepareLayer() = default;
  void ctor(const MultiCopyRoomRecord& record, const MultiCopyRow& row);
  void registerNotification();
  void init();
  void addBackground();
  void addTitle();
  void addButtons();
  void initHeros();
  void createOtherHero();
  void createSelfHero();
  void createHeroSpine(Stand& stand, std::int64_t heroId, int star,
                       const std::optional<std::string>& name, bool captain,
                       std::int64_t fightValue);
  void showCaptainMark(Stand& stand);
  void setPlaceholder(Stand& stand, Face face, bool canInvite, bool isInviteHost);
  void layoutBubble(Stand& stand);
  void setStandButton(Stand& stand, StandMode mode);
  void resetAStageToNone(int n);
  void setReadyMode(ReadyMode mode);
  void stopPulse();
  Stand* standOf(std::int64_t roleID);
  int memberCount() const;

  // The player's actions.
  void doStageClicked(Stand& stand);
  void doInviteFriends();
  void doStageBelowBtn(Stand& stand);
  void chooseHero();
  void onHeroChosen(const Value& data);
  void doFightOrPrepare();
  void doInviteOthersInWorld();
  void openPhrases();
  void doBackBtn();
  void showBeKickedOutDialog();
  void closeRoom();

  // The robot member.
  void robotTimer();
  void stopRobotTimer();
  void requestRobot();
  void addRobot(const Value& reply);

  void onCleanup();

  std::int64_t _selfRoleID = -1;
  int _selfRoleStar = 0;
  bool _createType = false;
  std::int64_t _copyFrontID = 0;
  std::vector<MultiCopyMember> _preTeamData;
  MultiCopyRow _localData;
  bool _isCaptain = false;
  bool _didPrepared = false;
  bool _isBeginFight = false;
  int _worldInviteCD = 0;
  bool _isScale = false;
  bool _cleanedUp = false;
  std::array<Stand, kStands> _heroStage{};
  ReadyMode _readyMode = ReadyMode::Prepare;
  std::shared_ptr<VXPushButton> _readyBtn, _worldBtn, _exitBtn, _phraseBtn;
  engine::ScheduleHandle _robotTimer;
};
