// The battle scene's set-up, result record, pause and replay. The event hub, the loop and the
// decisions are in BattleLayerHub.cpp, BattleLayerLoop.cpp and BattleLayerDecisions.cpp.
#include "src/battle/BattleLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/platform/Json.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/ui/LayerColor.h"
#include "src/battle/Animal.h"
#include "src/battle/AvatarButton.h"
#include "src/battle/BattleConst.h"
#include "src/battle/BattleControls.h"
#include "src/battle/BattleRules.h"
#include "src/battle/BattleUIPauseLayer.h"
#include "src/battle/backgrounds/BattleBackground.h"
#include "src/battle/worldBuffs/WorldBuff.h"
#include "src/data/GameUser.h"
#include "src/data/IdList.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/vx/VXLabel.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/manager/MusicManager.h"
#include "src/resource/Resource.h"
#include "src/utils/SortPos.h"

// What `holdBattle` remembers so that `letGoOfBattle` can put back exactly the state before it.
// The pointers are weak because a node may be removed while the battle is held; such a node is
// skipped on release.
struct BattleLayer::Hold {
  // The nodes of the scene that ran before the hold and that its pause stopped.
  std::vector<std::weak_ptr<engine::Node>> stopped;
  // The own pause flags of the units and the world buffs before it.
  std::vector<std::pair<std::weak_ptr<engine::Node>, Animal::OwnPause>> units;
  std::vector<std::pair<std::weak_ptr<engine::Node>, bool>> worldBuffs;
  // `_isPaused` as it was before the hold, so a battle that was already paused stays marked as
  // paused afterwards.
  bool battlePaused = false;
};

namespace br = battleRules;

// May be empty, and may return null; `setUp` adds no panel in either case.
std::function<std::shared_ptr<engine::Node>(BattleLayer&)> BattleLayer::developerPanelMaker;

namespace {

constexpr int kCountdownTag = 100;
constexpr engine::Color3B kCountdownColour{246, 241, 243};

// These two types get the clock in the middle, no auto toggle or replay tag, avatar buttons that
// ignore taps, and auto forced on.
bool isShuraLike(BattleType t) {
  return t == BattleType::PVP_SHURA || t == BattleType::PVP_GUILDFIGHT;
}

bool hidesWaveLabel(BattleType t) {
  return t == BattleType::PVP_SHURA || t == BattleType::GOLD_COPY_PVE ||
         t == BattleType::WORLDBOSS_PVE || t == BattleType::PVP_GUILDFIGHT;
}

std::vector<std::string> piecesOf(const std::string& text) { return IdList::splitText(text, '#'); }

// The normal attack of a long-range unit in slot k reaches 60 (k - 1) further.
void widenReach(Animal& unit, int k) {
  // Changes the range in place, so a second call for the same unit would widen an already widened
  // reach. Slot 1 gains nothing, slot 3 up to 120.
  auto& normal = unit.getSkill(SkillSlot::skillid);
  normal.range = br::widenedReach(normal.range, unit.getStandRange(), k);
}

}  // namespace

// Gives an empty scene with its size and clean-up in place. `initWithParams` still has to fill it
// before `start` can run.
std::shared_ptr<BattleLayer> BattleLayer::create() {
  auto layer = std::shared_ptr<BattleLayer>(new BattleLayer());
  layer->init(0);
  layer->setName("battleLayer");
  const engine::Size size = layer->getContentSize();
  layer->_w = size.width;
  layer->_h = size.height;
  BattleLayer* self = layer.get();
  // The time scale and the fixed step belong to the director, not to this scene, and would carry
  // over into the next one. The memory is collected last, when the children no longer hold their
  // assets. The callback captures a raw pointer because a shared one would keep the layer alive
  // through its own callback.
  layer->setOnCleanupCallback([self] {
    engine::Director::getInstance()->setTimeScale(1);
    engine::Director::getInstance()->setFixedStep(0);
    self->_removeEventListener();
    self->removeAllChildren();
    helper::collectMemory(true);
  });
  return layer;
}

// Returns the layer even when the set-up was refused. The reason is only in `setup`, and a refused
// layer answers false from `start`.
std::shared_ptr<BattleLayer> BattleLayer::createWithParams(const BattleParams& params,
                                                           BattleSetup* setup) {
  auto layer = create();
  auto result = layer->initWithParams(params);
  if (setup) *setup = result;
  return layer;
}

// Covers a layer destroyed without its clean-up callback. `_removeEventListener` is called from
// several places, so it must cope with having nothing left to remove.
BattleLayer::~BattleLayer() { _removeEventListener(); }

// Stores the parameters before calling `setUp`, because the countdown and the player team are read
// from `_restoredBattleData`. The replay flag is also settled first, since the controls are built
// differently for a replay. The recorder is seeded and started before a unit or background can
// draw from it.
BattleSetup BattleLayer::initWithParams(const BattleParams& params) {
  _restoredBattleData = params;
  _isReplaying = params.isReplaying.value_or(false);
  _replayFlagGiven = params.isReplaying;
  _isAuto = false;
  _recorder.seed(_seed);
  if (_isReplaying) {
    // A battle that starts as a replay plays back the records it was given and records anew.
    _recorder.start({}, {});
    _recorder.startReplay(params.randomRecord, params.superRecord, params.superStarts);
  } else {
    _recorder.start(params.randomRecord, params.superRecord);
  }
  return setUp(params);
}

// Leaves whatever was already built in the scene, but drops the listeners and keeps `_setUpOk`
// false so that `start` refuses. The reason is printed before it is moved into the result.
BattleSetup BattleLayer::fail(BattleSetupError error, std::string reason) {
  _setUpOk = false;
  _removeEventListener();
  std::fprintf(stderr, "battle set-up refused: %s\n", reason.c_str());
  return {error, std::move(reason)};
}

// Resets the run state and builds the battle in numbered steps, for a first start as well as for a
// replay. It stops at the first problem, and only its last step sets `_setUpOk`. The order
// matters: the controls exist before the player team puts avatar buttons on them, and the
// listeners come after the units.
BattleSetup BattleLayer::setUp(const BattleParams& params) {
  _setUpOk = false;
  // 1
  _isPaused = false;
  // Forgets a hold of an earlier run, whose nodes are gone. A release that arrives late then finds
  // no holders and does nothing.
  _holders = 0;
  _hold.reset();
  _replayRefusal.clear();
  _end = false;
  _sceneSwitching = false;
  _lastResult.reset();
  _removeEventListener();
  _tick_ = 0;
  _loopCount = 0;
  _mode = Mode::Idle;
  unscheduleUpdate();
  // 2
  _battleType = params.battleType;
  _isGuide = params.isGuide;
  // The parameters win over the battle type's default; a tutorial battle then switches auto off
  // whatever they say.
  _isAuto = params.isAuto.value_or(getAutoState(_battleType));
  if (_isGuide != -1) _isAuto = false;
  _waves = static_cast<int>(params.teamListRight.size());
  _wave = 1;
  // A missing, zero or negative time is refused. With 0 the first tick would already end the
  // battle as a timeout.
  if (!params.battleTime || *params.battleTime <= 0)
    return fail(BattleSetupError::NoBattleTime, "the battle has no time limit");
  // 3
  _bgm = params.bgm;
  if (_bgm && !_bgm->empty()) musicManager().playMusic(*_bgm, true);
  // 4
  _instancingid = params.instancingid;
  _battleEndCallback = params.battleEndCallback;
  _replayEndCallback = params.replayEndCallback;
  // 5
  _animalLayer = engine::Node::create();
  _animalLayer->setName("animalLayer");
  addChild(_animalLayer, 0);
  _worldEffLayer = engine::Node::create();
  _worldEffLayer->setName("worldEffLayer");
  addChild(_worldEffLayer, 0);
  if (developerPanelMaker) {
    if (auto panel = developerPanelMaker(*this)) addChild(panel, 0);
  }
  // 6
  buildControls(params);
  // 7
  if (params.teamListRight.empty()) {
    VXTOAST(LANGUAGE_TIPS_WORDS233);
    return fail(BattleSetupError::NoWaves, "no enemy wave");
  }
  if (params.teamListLeft.empty() || params.teamListLeft.front().empty()) {
    VXTOAST(LANGUAGE_TIPS_WORDS234);
    return fail(BattleSetupError::NoTeam, "no player team");
  }
  // Every wave is checked now: a battle never reports an outcome for a wave it could not build.
  for (std::size_t w = 0; w < params.teamListRight.size(); ++w) {
    for (const auto& unit : params.teamListRight[w].team) {
      if (!Animal::canBuild(unit))
        return fail(BattleSetupError::UnitNotBuilt,
                    "an enemy unit of wave " + std::to_string(w + 1) + " could not be built");
    }
  }
  if (auto bad = _recorder.unplayableSupers(static_cast<int>(params.teamListRight.size())))
    return fail(BattleSetupError::BadRecord, "the record's " + *bad);
  // 8: the scene works on its own copy of the waves.
  _reportDataTeamLeft.clear();
  _reportDataTeamRight.clear();
  _lineRefs.clear();
  // A copy, because `buildWave` takes entries out of this list while the caller's parameters must
  // stay whole.
  _rightTeamList = params.teamListRight;
  _rightTeam.clear();
  _leftAnimals.clear();
  // Takes the first entry off the list, so the loop below preloads only the later waves and their
  // arrival does not wait for files.
  if (!buildWave(1)) return fail(BattleSetupError::UnitNotBuilt, "an enemy unit could not be built");
  for (const auto& later : _rightTeamList) {
    for (const auto& unit : later.team) Animal::preloadSkeleton(unit);
  }
  // 9
  if (!buildPlayerTeam())
    return fail(BattleSetupError::UnitNotBuilt, "a player unit could not be built");
  // The units' effects (the super portrait's included) are read here rather than in the frame
  // the loop starts in.
  for (auto* team : {&_leftAnimals, &_rightTeam})
    for (const auto& unit : *team) unit->_initCache();
  // 10
  addChild(_controlLayer, 0);
  // 11
  if (isShuraLike(_battleType) || _battleType == BattleType::MULTICOPY_FIGHT) {
    // Supers cannot be started by hand in these battles, so auto has to be on. This comes after
    // the earlier choice and overrides it.
    for (auto* button : avatarButtons()) button->setTouchEndedCallback(nullptr);
    _isAuto = true;
  }
  // 12
  startCountdown();
  // Only hides the text; the countdown runs on but does not end a tutorial battle.
  if (_isGuide != -1) _timer->setVisible(false);
  // 13
  _waveIndex = vx::createBMFontLabel(
      {.fnt = std::string(vx::resource.bmfont.white), .text = "1/" + std::to_string(_waves)});
  _waveIndex->setName("waveLabel");
  _waveIndex->setPosition(_w / 2, _clockbg->getPositionY() - 5);
  _waveIndex->setVisible(!hidesWaveLabel(_battleType));
  _controlLayer->addChild(_waveIndex);
  _wave = 1;
  // 14
  _addEventListener();
  // 15
  BattleBgParams bgParams{._type = params.bgType,
                          .effPar = _animalLayer.get(),
                          .bgList = params.bgList,
                          .isGuide = _isGuide,
                          .worldBuff = piecesOf(params.worldBuff),
                          .worldBuffDamage = piecesOf(params.worldBuffDamage),
                          .worldEffLayer = _worldEffLayer.get(),
                          .random = &_recorder.cosmetic(),
                          .size = {_w, _h}};
  // Made after both layers it receives and after the listeners, so a query it sends while being
  // built can be answered. Its random source is the cosmetic one, which keeps its draws out of the
  // battle's random record.
  _bg = BattleBackground::createWithParams(bgParams);
  if (!_bg) return fail(BattleSetupError::NoBackground, "unknown background kind");
  // The background is added last, so -1 is what puts it behind the layers at 0.
  addChild(_bg, -1);
  if (_bg->getBgType() == BATTLE_GUIDEBG_TYPE::TYPE_NORMAL) _bg->changeToNext();
  _setUpOk = true;
  return {};
}

// Fills `_controlLayer` without adding it to the scene; `setUp` does that once the avatar buttons
// are on it. It also measures `_bar`, from which the avatar buttons get their height, so it has to
// run before `buildPlayerTeam`.
void BattleLayer::buildControls(const BattleParams& params) {
  _controlLayer = engine::Node::create();
  _controlLayer->setName("controlLayer");
  // Lets the fade at the end of the battle, which runs on this layer alone, reach everything on
  // it.
  _controlLayer->setCascadeOpacityEnabled(true);
  auto bar = vx::createSprite("res/tmpbattle/avatorBg.png");
  bar->setName("bottomBar");
  bar->setAnchorPoint({0.5f, 0});
  bar->setPosition(_w / 2, 0);
  _controlLayer->addChild(bar);
  // 100 stands in when the bar's image has no height, so the controls placed by it still get a
  // usable position.
  _bar = bar->getContentSize().height > 0 ? bar->getContentSize().height : 100;

  _clockbg = vx::createButton({.normalNode = vx::createSprite("res/tmpbattle/pausebtn.png"),
                               .selectedNode = vx::createSprite("res/tmpbattle/pausebtn_disabled.png")});
  _clockbg->setName("clockButton");
  const engine::Size clock = _clockbg->getContentSize();
  _clockbg->setPosition(isShuraLike(_battleType) ? _w / 2 : 40, _h - clock.height / 2);
  _clockbg->setTouchEndedCallback([this](engine::Touch&) {
    const bool allowed = _battleType == BattleType::PVE ||
                         _battleType == BattleType::ELITE_PVE ||
                         _battleType == BattleType::DIFFCULTY_COPY;
    // A replay passes both gates. Otherwise the level must be at least 11 and the type one of the
    // three above: level 11 in a PVE stage may pause, level 50 in a ladder fight gets the toast.
    if (!_isReplaying && (gameUser().getLevel() < BATTLE_PAUSE_LIMIT || !allowed)) {
      VXTOAST(LANGUAGE_TIPS_BATTLE_PAUSEUNABLE);
      return;
    }
    BattleEvent::dispatch(EVENT_NAME_BATTLE_PAUSE);
    // Stays empty outside a replay. In a replay it hides the units and hands control back through
    // the replay's end callback.
    std::function<void()> quit;
    if (_isReplaying)
      quit = [this] {
        hideWithoutBg();
        if (_replayEndCallback) _replayEndCallback();
      };
    addChild(BattleUIPauseLayer::create(_battleType, std::move(quit)), 0);
  });
  _controlLayer->addChild(_clockbg);

  if (!isShuraLike(_battleType)) {
    if (_isReplaying) {
      auto tag = vx::createSprite("res/tmpbattle/replayTag.png");
      tag->setName("replayTag");
      tag->setAnchorPoint({0.5f, 0.5f});
      tag->setPosition(150, _h - 30);
      tag->setCascadeOpacityEnabled(true);
      // One round takes 5 seconds: 2 fading out, 2 fading in and 1 at full opacity.
      tag->runAction(engine::RepeatForever::create(engine::Sequence::create(
          {engine::FadeOut::create(2), engine::FadeIn::create(2), engine::DelayTime::create(1)})));
      addChild(tag, 0);
    } else {
      auto autoButton = createAutoButton(_battleType);
      // Counts the button as at least 60 high, the height of its touch area: a caption 40 high is
      // still centred 30 below the top edge.
      autoButton->setPosition(115, _h - std::max(autoButton->getContentSize().height, 60.f) / 2);
      // Replaces the caption chosen from the battle type alone, since the parameters or a tutorial
      // may have decided otherwise.
      showAutoState(*autoButton, _isAuto);
      _controlLayer->addChild(autoButton);
    }
  }

  _timer = VXLabel::createWithParams({.text = "", .size = 18, .color = kCountdownColour});
  _timer->setName("countdownLabel");
  _timer->setPosition(clock.width / 2, clock.height / 2 - 8);
  // Gold copy battles hide the number, yet their countdown runs and can end them.
  _timer->setVisible(_battleType != BattleType::GOLD_COPY_PVE);
  _clockbg->addChild(_timer);

  auto speedBar = vx::createSprite("res/tmpbattle/btnSpeedDi.png");
  speedBar->setName("speedBar");
  speedBar->setAnchorPoint({0.5f, 0.5f});
  speedBar->setPosition(_w - 85, _bar / 2);
  _controlLayer->addChild(speedBar);
  auto speed = createSpeedButton(_battleType, [] {});
  speed->setPosition(_w - 85, _bar / 2);
  speed->setVisible(params.showSpeed);
  _controlLayer->addChild(speed);
}

// Keeps the full time in `_battleTotleTime` for the cost calculation and counts `_battle_time`
// down. The timer is scheduled on the label itself, which is why pausing the label stops the
// clock.
void BattleLayer::startCountdown() {
  _battleTotleTime = _restoredBattleData.battleTime.value_or(0);
  _battle_time = _battleTotleTime;
  _timer->setString(br::countdownText(_battle_time));
  framework::schedule(_timer.get(), [this](engine::Node*) { countdownTick(); }, 1, kCountdownTag);
}

void BattleLayer::countdownTick() {
  // Clamped at 0, where a tutorial battle remains without ending. In other battles reaching 0
  // stops the ticks and the loop before the timeout is shown, so neither can act on the finished
  // battle.
  _battle_time = std::max(0, _battle_time - 1);
  if (_battle_time == 0 && _isGuide == -1) {
    _timer->stopAllActions();
    _mode = Mode::Idle;
    unscheduleUpdate();
    // Leaves out the nodes of the unit layer, because the next call holds them itself.
    pauseAll(true);
    holdAndGreyUnits();
    _showResult(BATTLE_RESULT::TIMEOUT);
    return;
  }
  _timer->setString(br::countdownText(_battle_time));
}

// Units are held through `pauseSelf`, other nodes through a plain pause. `resumeAll` splits them
// the same way, and the two walks have to stay in step.
void BattleLayer::holdUnitLayerNodes() {
  forUnitLayerNodes([](engine::Node& n) {
    if (Animal* unit = Animal::ofNode(&n))
      unit->pauseSelf();
    else
      n.pause();
  });
}

// Stops the whole unit layer, then tints its direct children towards grey over 2 seconds.
void BattleLayer::holdAndGreyUnits() {
  holdUnitLayerNodes();
  // The nodes are held, so the scene runs their greying.
  for (const auto& child : std::vector(_animalLayer->getChildren()))
    runAction(engine::TargetedAction::create(*child, engine::TintTo::create(2, {200, 200, 200})));
}

// Builds every player team, but only the first one fights: it alone gets avatar buttons, report
// lines and a place in `_leftAnimals`. Units of later teams wait invisibly in the unit layer. The
// first unit that cannot be built ends the work with false.
bool BattleLayer::buildPlayerTeam() {
  const auto& teams = _restoredBattleData.teamListLeft;
  for (std::size_t t = 0; t < teams.size(); ++t) {
    const auto& team = teams[t];
    const int n = static_cast<int>(team.size());
    const auto points = SortPos::sortFromMiddle({_w / 2, _bar / 2}, n, 130);
    if (t == 0) _reportDataTeamLeft.emplace_back();
    for (int k = 1; k <= n; ++k) {
      auto unit = Animal::createWithParams(team[k - 1]);
      if (!unit) return false;
      const auto place = br::playerStart(_w, k);
      unit->setPosition(place.pos);
      _animalLayer->addChild(unit, place.z);
      unit->setLineNum(place.z);
      unit->setFaceDirection(BATTLE_DIRECTION::RIGHT);
      unit->changeToMove();
      unit->setSide(BATTLE_SIDE::LEFT);
      unit->setStandId(k);
      unit->setWave(static_cast<int>(t) + 1);
      if (t == 0) {
        auto button = AvatarButton::createWithParams({.animal = unit.get()});
        // The buttons take the points in reverse: of three units, the first gets `points[2]` and
        // the third `points[0]`.
        button->setPosition(points[n - k]);
        _controlLayer->addChild(button);
      } else {
        unit->setVisible(false);
      }
      // Called after the unit has its place.
      unit->setDefualtRootY();
      widenReach(*unit, k);
      if (t == 0) {
        // Needs the stand id set and the team's row opened above, because the line is appended to
        // the last row.
        addReportLine(*unit, true);
        _leftAnimals.push_back(unit);
      }
    }
  }
  return true;
}

// Takes the next entry from the front of the list; `wave` is only stamped on the units and does
// not select anything, so waves must be asked for in order. With no entry left it succeeds and
// keeps the current team. `_rightTeam` is replaced only when all units were built, but a failed
// entry is used up all the same.
bool BattleLayer::buildWave(int wave) {
  if (_rightTeamList.empty()) return true;
  WaveEntry entry = std::move(_rightTeamList.front());
  _rightTeamList.erase(_rightTeamList.begin());
  _reportDataTeamRight.emplace_back();
  std::vector<std::shared_ptr<Animal>> built;
  const int m = static_cast<int>(entry.team.size());
  for (int k = 1; k <= m; ++k) {
    auto unit = Animal::createWithParams(entry.team[k - 1]);
    if (!unit) return false;
    auto place = br::enemyStart(_w, k, m);
    unit->setPosition(place.pos);
    _animalLayer->addChild(unit, place.z);
    unit->setLineNum(place.z);
    unit->setFaceDirection(BATTLE_DIRECTION::LEFT);
    unit->setSide(BATTLE_SIDE::RIGHT);
    unit->setStandId(k);
    unit->setWave(wave);
    // An NPC or a world boss stands idle at its fixed place, whereas other enemies walk in from
    // their start position.
    if (unit->isNpc()) {
      unit->setPositionX(_w / 2 + 150);
      unit->playAnimation(BATTLE_ANIMATION_ACTION::IDLE, true);
    } else if (unit->isWorldBoss()) {
      const auto boss = br::worldBossStand(_w, _h);
      unit->setPosition(boss.pos);
      unit->setLocalZOrder(boss.z);
      unit->playAnimation(BATTLE_ANIMATION_ACTION::IDLE, true);
    } else {
      unit->changeToMove();
    }
    // The boss stands at a place of its own, so its root height is given as the front row instead
    // of being taken from where it stands.
    if (unit->isWorldBoss())
      unit->setDefualtRootY(br::rowY(br::kRowFront));
    else
      unit->setDefualtRootY();
    widenReach(*unit, k);
    addReportLine(*unit, false);
    built.push_back(unit);
  }
  _rightTeam = std::move(built);
  _rightStory = entry.storyId;
  return true;
}

// A failure is only logged, and the previous team stays in place. `setUp` has already checked
// every wave with `canBuild`.
void BattleLayer::createOneWaveEnemy(int wave) {
  if (!buildWave(wave)) std::fprintf(stderr, "battle: wave %d could not be built\n", wave);
}

// Records the values a unit enters with; `buildResult` fills in the end values. The table must
// already have a row for the unit's team.
void BattleLayer::addReportLine(Animal& unit, bool left) {
  UnitReport line;
  line.type = std::string(toText(unit.getType()));
  line.id = unit.getId();
  line.heroid = unit.getHeroId();
  line.hp_begin = unit.getHpBegin();
  line.sp_begin = unit.getMp();
  // Keeps the two sides apart: slot 2 is 2 on the left and 102 on the right.
  line.standId = unit.getStandId() + (left ? 0 : 100);
  auto& table = left ? _reportDataTeamLeft : _reportDataTeamRight;
  table.back().push_back(line);
  // Stores indices rather than a pointer to the line, because a growing vector moves its lines.
  _lineRefs.push_back({&unit, left, table.size() - 1, table.back().size() - 1});
}

// Compares addresses only. Null means the unit was never reported, as with the player's later
// teams. The pointer returned lasts until its table grows, so it should not be kept.
UnitReport* BattleLayer::lineOf(const Animal& unit) {
  for (const auto& ref : _lineRefs) {
    if (ref.unit != &unit) continue;
    auto& table = ref.left ? _reportDataTeamLeft : _reportDataTeamRight;
    return &table[ref.team][ref.index];
  }
  return nullptr;
}

// Looks at direct children only, and gives an empty list once the controls have been removed.
std::vector<AvatarButton*> BattleLayer::avatarButtons() const {
  std::vector<AvatarButton*> out;
  if (!_controlLayer) return out;
  for (const auto& child : _controlLayer->getChildren())
    if (auto* b = dynamic_cast<AvatarButton*>(child.get())) out.push_back(b);
  return out;
}

float BattleLayer::_getPosY(float row) { return br::rowY(row); }

void BattleLayer::_initCache() {
  // Nothing in a battle drops cached assets between start (or replay) and its end, so the loop's
  // later starts (after the guide, at each wave) find them read.
  if (_sceneEffectsRead) return;
  _sceneEffectsRead = true;
  // The sprites and labels are dropped at once; making them is what gets their images and fonts
  // read before the first hit needs them.
  for (int i = 1; i <= 3; ++i)
    vx::createSprite("res/tmpbattle/effect/hiteffect004/" + std::to_string(i) + ".png");
  for (const char* font : {"res/fonts/wulibaoji.fnt", "res/fonts/fashubaoji.fnt",
                           "res/fonts/fashugongji.fnt", "res/fonts/wuligongji.fnt",
                           "res/fonts/jiaxue.fnt"})
    vx::createBMFontLabel({.fnt = std::string(font), .text = "1"});
  auto& skeletons = engine::SkeletonCache::getInstance();
  skeletons.load("res/effect/atk0_effect/daozhao.json", "res/effect/atk0_effect/daozhao.atlas", 1);
  skeletons.load("res/effect/jineng/jineng.json", "res/effect/jineng/jineng.atlas", 1);
}

void BattleLayer::cleanWorldEffect() {
  if (_bg) _bg->cleanWorldEffect();
}

// Collects memory first and then clears `_sceneEffectsRead`, since assets read earlier may have
// been dropped by it. The fixed step is set before the first frame, so the loop runs on it from
// the beginning.
bool BattleLayer::start() {
  if (!_setUpOk) {
    std::fprintf(stderr, "battle: start refused, the set-up failed\n");
    return false;
  }
  helper::collectMemory(true);
  _sceneEffectsRead = false;
  engine::Director::getInstance()->setFixedStep(br::kBattleFrame);
  countUpdates();
  _doFrame();
  return true;
}

// --- result ---

std::vector<Animal*> BattleLayer::teamOf(BATTLE_SIDE side) const {
  const auto& team = unitsOf(side);
  std::vector<Animal*> out;
  out.reserve(team.size());
  for (const auto& u : team) out.push_back(u.get());
  return out;
}

// Does not look at HP: units that have died but are still in the team are included.
std::vector<Animal*> BattleLayer::getAliveTeam(BATTLE_SIDE side) const { return teamOf(side); }

// Filters by horizontal position alone, so a dead unit on the screen is included too.
std::vector<Animal*> BattleLayer::getAliveAndInScreenTeam(BATTLE_SIDE side) const {
  std::vector<Animal*> out;
  for (const auto& u : unitsOf(side))
    if (br::onScreen(u->getPositionX(), _w)) out.push_back(u.get());
  return out;
}

std::pair<ReportTable, ReportTable> BattleLayer::getReportDataTeam() const {
  return {_reportDataTeamLeft, _reportDataTeamRight};
}

// Completes the report tables and packs the outcome. It uses up `_rightTeamList` and adds rows to
// the right table, so it fits one call per battle; `_end` in `_showResult` sees to that.
BattleResult BattleLayer::buildResult(int result) {
  BattleResult r;
  int dead = 0;
  for (const auto& unit : _leftAnimals) {
    if (auto* line = lineOf(*unit)) {
      line->hp_end = unit->getHpNow();
      line->sp_end = unit->getMp();
      // Only this type reports the character id, and a text that does not parse as an integer
      // leaves the field as it was.
      if (_battleType == BattleType::MULTICOPY_FIGHT) {
        if (auto id = engine::json::toInteger<std::int64_t>(unit->getHeroData().charId))
          line->charId = *id;
      }
    }
    if (unit->getHpNow() <= 0) ++dead;
  }
  r.battleType = _battleType;
  r.result = result;
  r.star = battleStars(dead);
  r.instancingid = _instancingid;
  // Covers the wave now in the field.
  for (const auto& unit : _rightTeam) {
    if (auto* line = lineOf(*unit)) {
      line->hp_end = unit->getHpNow();
      line->sp_end = unit->getMp();
    }
  }
  // Waves that never came on get lines with their start values. A battle of three waves lost in
  // the first still has two entries here, so the right table ends with three rows.
  for (const auto& entry : _rightTeamList) {
    auto& lines = _reportDataTeamRight.emplace_back();
    int k = 0;
    for (const auto& p : entry.team)
      lines.push_back(UnitReport::pending(std::string(toText(p._type.value_or(ANIMAL_TYPE::PLAYER))),
                                          p.id, p.startHp, p.startSp, ++k));
  }
  _rightTeamList.clear();
  r.left = _reportDataTeamLeft;
  r.right = _reportDataTeamRight;
  r.wave = _wave;
  r.battleCostTime = battleCostTime(_battleTotleTime, _battle_time);
  r.randomList = _recorder.randomRecord();
  r.superList = _recorder.superRecord();
  r.superStarts = _recorder.superStarts();
  return r;
}

// The common end for a win, a loss and a timeout. A repeated call only cleans the world effects
// again, because `_end` is already set. A replay ends in its own callback, other battles in
// `_battleEndCallback`: at once for a win or loss, after the animation for a timeout.
void BattleLayer::_showResult(int result) {
  cleanWorldEffect();
  if (_end) return;
  if (_isReplaying) {
    // A replay that departed from its record, or left a recorded super unplayed, is refused
    // instead of showing an outcome. A fault the recorder noted takes precedence.
    if (auto unmet = _recorder.fault() ? _recorder.fault() : _recorder.unmetSuper()) {
      refuseReplay(*unmet);
      return;
    }
  }
  _end = true;
  _mode = Mode::Idle;
  unscheduleUpdate();
  pauseTimer();
  _clockbg->setVisible(false);
  // Run by the scene: a timeout has paused the control layer.
  runAction(engine::TargetedAction::create(
      *_controlLayer, engine::Sequence::create({engine::FadeOut::create(0.5),
                                                engine::CallFunc::create([this] {
                                                  _controlLayer->removeAllChildren();
                                                  // Its node has just been removed, and `onBackKey`
                                                  // tests this pointer.
                                                  _clockbg = nullptr;
                                                })})));
  engine::Director::getInstance()->setTimeScale(1);
  // The record is kept in replay mode too, for the developer output; only a battle that is no
  // replay hands it to the launcher.
  _lastResult = buildResult(result);
  // Leaves the final scene standing for 1.5 seconds before hiding the units.
  if (_isReplaying) {
    framework::performWithDelay(
        this,
        [this] {
          hideWithoutBg();
          if (_replayEndCallback) _replayEndCallback();
        },
        1.5);
    return;
  }
  if (result == BATTLE_RESULT::TIMEOUT) {
    musicManager().stopBackgroundMusic();
    engine::Director::getInstance()->setTimeScale(1);
    if (_uiLay) _uiLay->setVisible(false);
    auto black = engine::LayerColor::create({0, 0, 0, 160}, _w, _h);
    black->setName("timeoutShade");
    addChild(black, 0);
    auto luo = engine::SkeletonAnimation::create("res/effect/fightOverTime/luo.json",
                                                 "res/effect/fightOverTime/luo.atlas", 1);
    luo->setName("timeoutAnimation");
    luo->setPosition(_w / 2, _h / 2);
    luo->setEventListener([](const engine::SkeletonEvent& e) {
      if (e.name == "duang") musicManager().playEffect("res/sound/sound_battleOverTime.mp3");
    });
    luo->setAnimation(0, "animation", false);
    addChild(luo, 0);
    // A copy, so the callback gets this battle's record even if `_lastResult` is reset meanwhile.
    const BattleResult record = *_lastResult;
    // The delay runs on the animation's node, so removing that node also drops the pending
    // callback.
    framework::performWithDelay(
        luo.get(),
        [this, record] {
          if (_battleEndCallback) _battleEndCallback(record);
        },
        1.5);
    return;
  }
  if (_battleEndCallback) _battleEndCallback(*_lastResult);
}

// Ends a replay without building a result. Setting `_end` makes a later `_showResult` return
// early. As the scene itself is paused here, the hiding and the callback are called directly and
// not through a delay. `reason` is a fragment that continues "the record's".
void BattleLayer::refuseReplay(std::string reason) {
  _replayRefusal = "the record's " + reason;
  std::fprintf(stderr, "replay refused: %s\n", _replayRefusal.c_str());
  _end = true;
  _mode = Mode::Idle;
  unscheduleUpdate();
  pauseBattle();
  hideWithoutBg();
  if (_replayEndCallback) _replayEndCallback();
}

// Leaves the background visible. The layers are tested because this can also be called when they
// are absent.
void BattleLayer::hideWithoutBg() {
  cleanWorldEffect();
  if (_animalLayer) _animalLayer->setVisible(false);
  engine::Director::getInstance()->setTimeScale(1);
  if (_uiLay) _uiLay->setVisible(false);
}

// --- pause and replay ---

void BattleLayer::pauseAll(bool notPauseAni) {
  _isPaused = true;
  _animalLayer->pause();
  // In a replay the controls are left running.
  if (!_isReplaying && _controlLayer) _controlLayer->pause();
  if (_bg) _bg->pauseAll();
  if (!notPauseAni) holdUnitLayerNodes();
}

void BattleLayer::resumeAll(bool notResumeAni) {
  _isPaused = false;
  _animalLayer->resume();
  if (!_isReplaying && _controlLayer) _controlLayer->resume();
  if (_bg) _bg->resumeAll();
  if (notResumeAni) return;
  // The walk is idempotent: when no node was paused and no unit's hold state changed since the
  // last one, it would change nothing (while a side is down it is asked for in every frame).
  const std::pair walkKey{engine::Node::pausesAndAdoptions(), Animal::holdStateChanges()};
  if (_unitsResumedAt == walkKey) return;
  forUnitLayerNodes([](engine::Node& n) {
    if (Animal* unit = Animal::ofNode(&n)) {
      // A unit still dimmed by a super stays held until its dim count is back to 0.
      if (unit->getDimCount() < 1) unit->resumeSelf();
    } else {
      n.resume();
    }
  });
  // The key was read before the walk, so a pause that happens during it makes the next call walk
  // again.
  _unitsResumedAt = walkKey;
  _effectsResumedAt = walkKey.first;
}

void BattleLayer::pauseTimer() {
  if (_timer) _timer->pause();
}

void BattleLayer::resumeTimer() {
  if (_timer) _timer->resume();
}

// Pauses the scene node as well, which also stops actions and delays running on it. The timeout
// uses `pauseAll` alone because the scene still has to run the greying and the fade.
void BattleLayer::pauseBattle(bool notPauseAni) {
  pauseTimer();
  pauseAll(notPauseAni);
  pause();
}

void BattleLayer::resumeBattle(bool notResumeAni) {
  resumeTimer();
  resumeAll(notResumeAni);
  resume();
}

// Holds may be nested: only the first one takes the snapshot and pauses, and only the matching
// last release restores. With two holders the first release merely lowers the count to 1.
void BattleLayer::holdBattle() {
  if (_holders++ > 0) return;
  auto hold = std::make_unique<Hold>();
  hold->battlePaused = _isPaused;
  std::vector<engine::Node*> running;
  forSelfAndDescendantsInPlace([&](engine::Node& n) {
    // Noted before the pause and compared with the state after it, so a node that was paused
    // already is not woken on release.
    if (!n.isPaused()) running.push_back(&n);
    if (Animal* unit = Animal::ofNode(&n))
      hold->units.emplace_back(n.weak_from_this(), unit->ownPause());
    else if (auto* buff = dynamic_cast<WorldBuff*>(&n))
      hold->worldBuffs.emplace_back(n.weak_from_this(), buff->isPausedSelf());
  });
  pauseBattle();  // it removes no node: the pointers above hold
  for (engine::Node* n : running)
    if (n->isPaused()) hold->stopped.push_back(n->weak_from_this());
  _hold = std::move(hold);
}

// A release without a holder does nothing. The units and world buffs get their own flags back
// before the stopped nodes resume, so they are consistent when they run again.
void BattleLayer::letGoOfBattle() {
  if (_holders == 0 || --_holders > 0 || !_hold) return;
  const std::unique_ptr<Hold> hold = std::move(_hold);
  for (const auto& [node, flags] : hold->units)
    if (auto n = node.lock()) Animal::ofNode(n.get())->restoreOwnPause(flags);
  for (const auto& [node, paused] : hold->worldBuffs)
    if (auto n = node.lock()) static_cast<WorldBuff&>(*n).restorePausedSelf(paused);
  for (const auto& node : hold->stopped)
    if (auto n = node.lock()) n->resume();
  _isPaused = hold->battlePaused;
}

// The timer is paused after the resumes, so that none of them can leave it running.
void BattleLayer::resumeBattleHoldingTimer() {
  resumeAll();
  resume();
  pauseTimer();
}

// Drops the listeners first, so no event reaches a half-removed scene. Afterwards the members are
// emptied, because many methods test them for null.
void BattleLayer::clearScene() {
  _removeEventListener();
  stopAllActions();
  removeAllChildren();
  _bg = nullptr;
  _animalLayer = _worldEffLayer = _controlLayer = nullptr;
  // The new scene's nodes have not been walked yet; an old key could make `resumeAll` skip them.
  _unitsResumedAt.reset();
  _effectsResumedAt.reset();
  _timer = _waveIndex = nullptr;
  _clockbg = nullptr;
  _leftAnimals.clear();
  _rightTeam.clear();
}

// Rebuilds the battle in the same scene and plays back what was just recorded. `params` is taken
// by value, so passing the stored parameters is fine.
void BattleLayer::replay(BattleParams params) {
  if (_uiLay) _uiLay->setVisible(true);
  // Copied before the recorder is started anew below.
  const RandomList draws = _recorder.randomRecord();
  const SuperList supers = _recorder.superRecord();
  const SuperStartList starts = _recorder.superStarts();
  _mode = Mode::Idle;
  unscheduleUpdate();
  // Set before `setUp`, which shows the replay tag instead of the auto toggle because of it.
  _isReplaying = true;
  _end = false;
  _sceneSwitching = false;
  // The scene may still be paused from the end of the previous run, and a paused scene would not
  // run its actions.
  resume();
  clearScene();
  helper::collectMemory(true);
  _sceneEffectsRead = false;
  _recorder.seed(_seed);
  _recorder.start(params.randomRecord, params.superRecord);
  _recorder.startReplay(draws, supers, starts);
  _restoredBattleData = params;
  if (setUp(params)) {
    countUpdates();
    _doFrame();
    // `setUp` has made new avatar buttons, so their taps have to be silenced after it.
    for (auto* button : avatarButtons()) button->setTouchEndedCallback([](engine::Touch&) {});
  }
}

// Restarts the count for this run and replaces the hook of an earlier one. Both callers do this
// before the first `_doFrame`.
void BattleLayer::countUpdates() {
  _updates = 0;
  _updateHook = engine::Director::getInstance()->onUpdateStart([this] { onUpdateStart(); });
}

// Ignored in a replay, where it would depart from the record. HP drops to 0 before the event goes
// out, so listeners see a dead unit, and units already dead are not announced twice.
void BattleLayer::killCurrentWave() {
  if (_isReplaying) return;
  for (const auto& unit : _rightTeam) {
    if (!unit->isAlive()) continue;
    unit->setHpNow(0);
    unit->playAnimation(BATTLE_ANIMATION_ACTION::DEATH, false);
    BattleEvent::UnitEvent dead{.animal = unit.get()};
    BattleEvent::dispatch(EVENT_NAME_BATTLE_DEAD, dead);
  }
}

// Acts as a tap on the clock, so the same level and type gates apply and the key counts as handled
// even when only the toast appears. It gives false once the clock is hidden or gone.
bool BattleLayer::onBackKey() {
  if (!_clockbg || !_clockbg->isVisible()) return false;
  engine::Touch touch;
  if (const auto& pause = _clockbg->getTouchEndedCallback()) pause(touch);
  return true;
}
