// BattleLayer: the battle scene. One object runs one battle from the launch screen's
// BattleParams to the BattleResult handed back: it builds the player team and the enemy waves,
// the controls and the background, answers the battle events the units send, runs the per-frame
// loop with its decision tick, target rules and supers, changes waves, shows stories, counts
// down and produces the result once. Launch order: create, initWithParams, add to a scene,
// setUILay, start.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/ui/Label.h"
#include "src/battle/BattleConst.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/BattleParams.h"
#include "src/battle/BattleRecord.h"
#include "src/battle/BattleResult.h"
#include "src/gui/vx/VXDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/manager/BackKey.h"

class Animal;
class AvatarButton;
class BattleBackground;
class BattleLayer;
struct SkillRow;

// Why a set-up refused its parameters. BadRecord: a replay's super record holds what no battle
// of its waves can play as recorded (BattleRecord::unplayableSupers).
enum class BattleSetupError {
  None,
  NoWaves,
  NoTeam,
  UnitNotBuilt,
  NoBackground,
  NoBattleTime,
  BadRecord
};

struct BattleSetup {
  BattleSetupError error = BattleSetupError::None;
  std::string reason;
  explicit operator bool() const { return error == BattleSetupError::None; }
};

// What the regroup of the player team is given.
struct ResetStandsParams {
  double moveTime = 1;
  bool isTurn = false;
  bool isEndToStand = false;
  std::function<void()> sEndCall;
};

// A super request: the living unit of that side with that hero id whose current stand slot is
// standId.
struct SuperRequest {
  long long heroid = 0;
  BATTLE_SIDE side = BATTLE_SIDE::LEFT;
  int standId = 0;
};

// EVENT_NAME_BATTLE_REPLAY: the end callback of the replay (none: no call).
struct BattleReplayRequest {
  std::function<void()> replayEndCallback;
};

class BattleLayer : public VXDialog {
 public:
  // The back key does what a tap on the clock does: the pause dialog where pausing is allowed.
  bool onBackKey() override;
  // The developer panel is made by the developer program only; the game never sets this.
  static std::function<std::shared_ptr<engine::Node>(BattleLayer&)> developerPanelMaker;

  static std::shared_ptr<BattleLayer> create();
  static std::shared_ptr<BattleLayer> createWithParams(const BattleParams& params,
                                                       BattleSetup* setup = nullptr);
  ~BattleLayer() override;

  // The battle's generator is seeded once per set-up with this seed.
  void setSeed(std::uint32_t seed) { _seed = seed; }
  std::uint32_t getSeed() const { return _seed; }

  BattleSetup initWithParams(const BattleParams& params);
  // Refused (false) after a failed set-up.
  bool start();
  void setUILay(engine::Node* layer) { _uiLay = layer; }

  // --- result ---
  void _showResult(int result);
  void hideWithoutBg();
  std::pair<ReportTable, ReportTable> getReportDataTeam() const;
  // The record the battle ended with; in replay mode the record the replay ended with.
  const std::optional<BattleResult>& lastResult() const { return _lastResult; }
  std::vector<Animal*> getAliveTeam(BATTLE_SIDE side) const;
  std::vector<Animal*> getAliveAndInScreenTeam(BATTLE_SIDE side) const;

  // --- set-up ---
  void createOneWaveEnemy(int wave);
  int getWaveCount() const { return _waves; }
  int getWave() const { return _wave; }
  static float _getPosY(float row);
  // Reads the scene's own effects (hit images, damage fonts, two effect skeletons) into the
  // caches, once after each purge of unused assets that start and replay make.
  void _initCache();
  void cleanWorldEffect();

  // --- loop ---
  void _doFrame();
  static bool _isDeadAll(const std::vector<std::shared_ptr<Animal>>& team);
  void _resetLeftStands(ResetStandsParams params);
  void _freshSideZorder(BATTLE_SIDE side);
  void _removeAllSuperState();

  // --- decisions ---
  bool _shouldExcuteAttack(Animal& unit) const;
  void _doOneAnimalLogic(Animal& unit);
  bool _doOneAnimalSuper(Animal& unit);
  std::optional<bool> _doSuper(const SuperRequest& request);
  void _doAttack(Animal& unit);
  std::pair<bool, double> _isInAttackRange(Animal& unit, Animal& target, double reach) const;
  // The side a skill of the unit aims at (its own for target type 1 or while addicted).
  const std::vector<std::shared_ptr<Animal>>& _getAliveTeam(Animal& unit,
                                                            const SkillRow& skill) const;
  std::optional<std::vector<Animal*>> _getAttackableTargets(Animal& unit,
                                                            const SkillRow& skill);

  // --- pause and replay ---
  void pauseBattle(bool notPauseAni = false);
  void resumeBattle(bool notResumeAni = false);
  void pauseAll(bool notPauseAni = false);
  void resumeAll(bool notResumeAni = false);
  // resumeBattle() with the countdown left held: what resumeBattle() then pauseTimer() leave,
  // without waking the countdown in between.
  void resumeBattleHoldingTimer();
  void pauseTimer();
  void resumeTimer();
  bool isAuto() const { return _isReplaying || _isAuto; }
  void replay(BattleParams params);
  bool isReplaying() const { return _isReplaying; }
  // Why the replay stopped short: it started a super otherwise than recorded (one the record does
  // not hold, or at another clock time), passed a recorded super start without the super starting
  // there, or ended before a recorded super started. It then ends at once, without a record
  // (lastResult is none), and calls replayEndCallback. Empty while it plays as recorded.
  const std::string& replayRefusal() const { return _replayRefusal; }
  bool isPausedBattle() const { return _isPaused; }
  bool isEnded() const { return _end; }
  bool isSceneSwitching() const { return _sceneSwitching; }
  double tick() const { return _tick_; }
  double decisionCarry() const { return _decisionCarry; }
  int secondsLeft() const { return _battle_time; }
  BattleRecord& recorder() { return _recorder; }
  // A landed arrow shown where it struck: its image at the struck unit's middle, off by the
  // aim's offset and turned as it flew, for a moment.
  void animalClickedAnimation(const BattleEvent::AnimalClicked& clicked);

  // The units (dead ones kept) of the player team and the current wave.
  const std::vector<std::shared_ptr<Animal>>& leftAnimals() const { return _leftAnimals; }
  const std::vector<std::shared_ptr<Animal>>& rightAnimals() const { return _rightTeam; }
  engine::Node* unitLayer() const { return _animalLayer.get(); }
  engine::Node* controlLayer() const { return _controlLayer.get(); }
  BattleBackground* background() const { return _bg.get(); }
  std::vector<AvatarButton*> avatarButtons() const;
  // The developer kill-all of the current wave (the developer program's panel only).
  void killCurrentWave();

 private:
  BattleLayer() = default;
  BattleSetup setUp(const BattleParams& params);
  BattleSetup fail(BattleSetupError error, std::string reason);
  void clearScene();
  void buildControls(const BattleParams& params);
  void startCountdown();
  void countdownTick();
  bool buildPlayerTeam();
  bool buildWave(int wave);
  void addReportLine(Animal& unit, bool left);
  UnitReport* lineOf(const Animal& unit);
  void _addEventListener();
  void _removeEventListener();
  void update(float dt) override;
  void loopFrame(float dt);
  void runOffFrame(float dt);
  void startWaveChange();
  void finishWaveChange();
  void showStory(const std::string& storyId);
  void resumeControlChildren();
  void pauseControlChildren();
  // At the start of every engine update that is the battle's (none while a story or the pause
  // dialog holds it): counts it and, in a replay, starts the supers that a tap started between
  // this update and the last, and refuses the replay once it has started a super otherwise than
  // recorded or passed a start it did not meet.
  void onUpdateStart();
  void refuseReplay(std::string reason);
  // A story or the pause dialog holds the battle (EVENT_NAME_BATTLE_PAUSE) and lets go of it
  // (EVENT_NAME_BATTLE_RESUME). The first hold pauses the battle as pauseBattle() does; when the
  // last holder lets go, exactly what that pause stopped runs again, and what was held before
  // (a player's super holding the battle, dimmed or frozen units) stays held. A let-go without a
  // hold does nothing.
  void holdBattle();
  void letGoOfBattle();
  void countUpdates();
  void replaySupers();
  std::vector<Animal*> livingLeft() const;
  // Where a super starting now starts (the record kept beside the super times), by a decision or
  // a request from outside.
  SuperStart superStartHere(bool decided) const;
  bool superDueInReplay(Animal& unit);
  void holdUnitLayerNodes();
  // Calls `fn` on every node below the unit layer (not on the layer), parents first; `fn`
  // adds, removes and reorders no node.
  template <class Fn>
  void forUnitLayerNodes(Fn&& fn) {
    for (const auto& child : _animalLayer->getChildren()) child->forSelfAndDescendantsInPlace(fn);
  }
  void holdAndGreyUnits();
  void dimForSuper(Animal& caster);
  void onDimDismiss();
  void onDamageRecord(const BattleEvent::HurtRecord& record);
  void resumeEffects();
  BattleResult buildResult(int result);
  // The units (dead ones kept) of a side, as held: the loop and the decisions read them in place.
  const std::vector<std::shared_ptr<Animal>>& unitsOf(BATTLE_SIDE side) const {
    return side == BATTLE_SIDE::RIGHT ? _rightTeam : _leftAnimals;
  }
  std::vector<Animal*> teamOf(BATTLE_SIDE side) const;

  enum class Mode { Idle, Loop, RunOff };
  Mode _mode = Mode::Idle;

  BattleParams _restoredBattleData;
  std::vector<WaveEntry> _rightTeamList;
  std::vector<std::shared_ptr<Animal>> _leftAnimals;
  std::vector<std::shared_ptr<Animal>> _rightTeam;
  std::optional<std::string> _rightStory;
  int _waves = 0;
  int _wave = 1;
  ReportTable _reportDataTeamLeft, _reportDataTeamRight;
  // Each unit keeps the line it was placed with: (left?, wave index, line index).
  struct LineRef {
    const Animal* unit;
    bool left;
    std::size_t team, index;
  };
  std::vector<LineRef> _lineRefs;

  int _battleTotleTime = 0;
  int _battle_time = 0;
  int _isGuide = -1;
  bool _isAuto = false;
  bool _isReplaying = false;
  std::optional<bool> _replayFlagGiven;
  bool _isPaused = false;
  // The pause and hold counters when resumeAll last walked the units; none before the first.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> _unitsResumedAt;
  // engine::Node::pausesAndAdoptions() when a walk last resumed every effect node of the units'
  // layer (resumeEffects or the units' walk of resumeAll).
  std::optional<std::uint64_t> _effectsResumedAt;
  bool _sceneEffectsRead = false;  // _initCache has read them since the last purge
  bool _end = false;
  bool _sceneSwitching = false;
  bool _setUpOk = false;
  double _tick_ = 0;
  double _decisionCarry = 0;
  std::size_t _loopCount = 0;  // the wave loops set up since the set-up: the current wave
  // The battle's own engine updates begun since it started (`start`, or a replay's first wave
  // loop): those that begin while a story or the pause dialog holds the battle are not counted,
  // so a story's length (a tap shortens it, a replay never does) moves no super start. The update
  // a story closes in is counted when it closes: the battle goes on in it.
  long long _updates = 0;
  // How many of a story and the pause dialog hold the battle now (a story may open under the
  // dialog), and what the first of them held: given back as it was when the last lets go.
  int _holders = 0;
  struct Hold;
  std::unique_ptr<Hold> _hold;
  std::string _replayRefusal;
  engine::ScheduleHandle _updateHook;
  bool _deciding = false;  // a unit's own decision is asking for its super
  BattleType _battleType = BattleType::PVE;
  std::optional<std::int64_t> _instancingid;
  std::function<void(const BattleResult&)> _battleEndCallback;
  std::function<void()> _replayEndCallback;
  std::optional<std::string> _bgm;
  std::optional<BattleResult> _lastResult;

  std::uint32_t _seed = 5489u;
  BattleRecord _recorder;
  // Draws for how things look only; kept apart from the recorder.
  std::minstd_rand _cosmeticRandom;

  engine::Node* _uiLay = nullptr;
  std::shared_ptr<engine::Node> _animalLayer, _worldEffLayer, _controlLayer;
  std::shared_ptr<BattleBackground> _bg;
  std::shared_ptr<engine::Label> _timer, _waveIndex;
  std::shared_ptr<VXPushButton> _clockbg;
  float _w = 1136, _h = 640, _bar = 100;
};
