// The line-up screen's entry state, set-up, start and leaving. The hero list and the pick rules
// are in SelectHeroList.cpp, the figures, the enemy bar and the escort conditions in
// SelectHeroFigures.cpp.
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/gui/vx/VXTouchSpine.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageZh.h"
#include "src/layer/selHeroLayer/LineupStage.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/selHeroLayer/SelectHeroDatas.h"
#include "src/layer/selHeroLayer/SelectHeroLaunch.h"
#include "src/macro/Macro.h"
#include "src/manager/LayerManager.h"
#include "src/manager/MusicManager.h"
#include "src/manager/PageFrame.h"
#include "src/vx/EventBus.h"
#include "src/vx/PlainEventName.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// A factory copies the entry parameters into the members and calls init() last, because the set-up
// reads them. init() lets SelectHeroDatas prepare the hero data, then builds the start button, the
// power bar, the team display, the hero list and the preset figures; once those stand, the
// countdown and the guide begin. Starting, saving and the countdown's end go out through the
// functions in actions(), which receive this screen as their argument. selfDestroy has one way out
// for a battle and another for going back.
constexpr const char* kSaveNormal = "res/imgSelHero/save_normal.png";
constexpr const char* kSaveSelected = "res/imgSelHero/save_selected.png";
constexpr const char* kStartSound = "res/sound/battleStart.mp3";
constexpr const char* kBannerPlate = "res/imgSelHero/x_40.png";
constexpr const char* kBannerImage = "res/imgSelHero/x_44.png";
constexpr const char* kCountdownImage = "res/plugin/competitive_layer/count_down_str.png";
constexpr const char* kSeaTexture = "res/effect/bossBackEff/haidi.png";

constexpr double kLeaveAfterConfirm = 0.2;

// Takes whole numbers from 0 to MULTICOPY_DEFENCE, the range the cast relies on. 2.5, -1, a larger
// number or a value that is no number gives nothing, which the factories turn into PVE.
std::optional<BattleType> battleTypeOf(const Value& v) {
  auto n = json::toNumber(v);
  if (!n || *n != std::floor(*n) || *n < 0 || *n > static_cast<int>(BattleType::MULTICOPY_DEFENCE))
    return std::nullopt;
  return static_cast<BattleType>(static_cast<int>(*n));
}

SelectHeroNewLayer::Actions& actionsStore() {
  // Built at the first call, not at program start, and handed out by reference: a function
  // replaced through actions() stays replaced until reset().
  static SelectHeroNewLayer::Actions actions = lineupLaunch::actions();
  return actions;
}

}  // namespace

SelectHeroNewLayer::Actions& SelectHeroNewLayer::actions() { return actionsStore(); }

void SelectHeroNewLayer::reset() {
  actionsStore() = lineupLaunch::actions();
  lineupLaunch::reset();
  SelectHeroDatas::reset();
}

std::shared_ptr<SelectHeroNewLayer> SelectHeroNewLayer::create(std::optional<BattleType> battleType,
                                                               const Value& instancingid,
                                                               const Value& param,
                                                               std::optional<Value> sourceType,
                                                               std::optional<int> teamIndex,
                                                               const Value& cityId) {
  std::shared_ptr<SelectHeroNewLayer> s(new SelectHeroNewLayer());
  s->_battle_type = battleType.value_or(BattleType::PVE);
  s->_instancingid = instancingid;
  // With a source type, param itself is the team data and the team index counts. Without one, the
  // data sits under `teams` and the whole record is kept as the rival data; a param with no
  // `teams` leaves both members untouched.
  if (sourceType) {
    s->_user_data = param.is_null() ? Value::array() : param;
    s->_target_teamIndex = teamIndex.value_or(1);
  } else if (json::has(param, "teams")) {
    s->_user_data = param["teams"];
    s->m_tmpRivalData = param;
  }
  const BattleType t = s->_battle_type;
  // Has to stay below the branches above, so that the copy is of the settled _user_data.
  if (lineup::takesDefenceLimits(t)) s->_tmp_user_data = s->_user_data;
  if (t == BattleType::CAMP_DEFENCE) s->_cityId = cityId;
  if (t == BattleType::GUILDWAR_TEAM) s->perGuildData = json::member(param, "list");
  // Called on a screen that a shared pointer already owns: addGuide, reached from init(), uses
  // weak_from_this(), which would still be empty in a constructor.
  s->init();
  return s;
}

std::shared_ptr<SelectHeroNewLayer> SelectHeroNewLayer::createForPve(
    std::optional<BattleType> battleType, const Value& instancingid, const Value& rewardData) {
  std::shared_ptr<SelectHeroNewLayer> s(new SelectHeroNewLayer());
  s->_battle_type = battleType.value_or(BattleType::PVE);
  s->_instancingid = instancingid;
  s->_reward_item = rewardData;
  const Value& helps = json::member(rewardData, "helps");
  // `helps` is a list of lists whose first inner list is used: [[a, b]] gives two aids, and
  // heroLimit() then takes two places off. Any other form leaves _helps alone.
  if (helps.is_array() && !helps.empty() && helps[0].is_array()) s->_helps = helps[0];
  s->init();
  return s;
}

std::shared_ptr<SelectHeroNewLayer> SelectHeroNewLayer::createWithParams(const Value& params) {
  std::shared_ptr<SelectHeroNewLayer> s(new SelectHeroNewLayer());
  s->_battle_type = battleTypeOf(json::member(params, "battle_type")).value_or(BattleType::PVE);
  s->_instancingid = json::member(params, "instancingid");
  const BattleType t = s->_battle_type;
  auto teamIndexOr1 = [&params] {
    return json::toInteger<int>(json::member(params, "teamIndex")).value_or(1);
  };
  // Three sources can fill _user_data and the later one wins: `param` under a source type, then
  // `team_data` for a camp defence, then the `teams` of `teaminfo`.
  if (json::has(params, "source_type")) {
    const Value& param = json::member(params, "param");
    s->_user_data = param.is_null() ? Value::array() : param;
    s->_target_teamIndex = teamIndexOr1();
  }
  if (t == BattleType::CAMP_DEFENCE && json::has(params, "team_data")) {
    s->_user_data = params["team_data"];
    s->_target_teamIndex = teamIndexOr1();
    s->_cityId = json::member(params, "cityId");
    s->_cityName = json::member(params, "cityName");
  }
  const Value& teaminfo = json::member(params, "teaminfo");
  if (json::has(teaminfo, "teams")) {
    s->_user_data = teaminfo["teams"];
    s->m_tmpRivalData = teaminfo;
  }
  // Stands after the three sources, so the copy matches the one that won. A `heroLimit` or
  // `_dartType` that cannot be read counts as 1, and a null table becomes an empty list.
  if (lineup::takesDefenceLimits(t)) {
    s->_tmp_user_data = s->_user_data;
    if (json::has(params, "heroLimit")) {
      s->_selfHeroLimitStar = json::toInteger<int>(params["heroLimit"]).value_or(1);
    }
    if (json::has(params, "dartInfo")) {
      const Value& dart = params["dartInfo"];
      s->_dartType = json::toInteger<int>(json::member(dart, "_dartType")).value_or(1);
      const Value& conditions = json::member(dart, "_conditionTable");
      s->_conditionTable = conditions.is_null() ? Value::array() : conditions;
      const Value& teams = json::member(dart, "_teamTable");
      s->_teamTable = teams.is_null() ? Value::array() : teams;
    }
  }
  if (t == BattleType::MULTICOPY_DEFENCE) {
    // A missing or unreadable value becomes -1 for the id and 0 for the other.
    s->_multiId = lineupHeroId(json::member(params, "heroId")).value_or(-1);
    s->_multiQuiltyNum = json::toInteger<int>(json::member(params, "heroQuiltyLimit")).value_or(0);
  }
  if (t == BattleType::CAMP_PVP) {
    s->_camp_pvp_def_data = json::member(params, "Camp_data");
    s->_camp_enemy_data = json::member(params, "Camp_enemy_Data");
  }
  if (t == BattleType::ZHENQI_FIGHT_ROB || t == BattleType::ZHENQI_FIGHT_OCCUPY) {
    s->_camp_pvp_def_data = json::member(params, "Camp_data");
  }
  s->init();
  return s;
}

std::shared_ptr<SelectHeroNewLayer> SelectHeroNewLayer::createFromRecord(const Value& record) {
  auto type = battleTypeOf(json::member(record, "battle_type"));
  // A record without a valid type is judged as PVE here and built as PVE by the factories' own
  // default. A stage record hands on its reward data, where createForPve looks for the aids; other
  // types are read from the whole record.
  if (lineup::isStageType(type.value_or(BattleType::PVE))) {
    return createForPve(type, json::member(record, "instancingid"),
                        json::member(record, "rewardData"));
  }
  return createWithParams(record);
}

void SelectHeroNewLayer::show(const std::shared_ptr<SelectHeroNewLayer>& screen) {
  LayerManager::pushModule(screen);
}

// SelectHeroDatas was given this screen in init(), so it has to let go before the object is gone.
SelectHeroNewLayer::~SelectHeroNewLayer() { SelectHeroDatas::forget(this); }

Value SelectHeroNewLayer::getCampBattleEnemyData() const {
  // Anything but an object becomes an empty object, so a caller can look up keys whatever the
  // entry parameters held.
  return _camp_enemy_data.is_object() ? _camp_enemy_data : Value::object();
}

LineupTeam* SelectHeroNewLayer::currentTeam() {
  // Team numbers count from 1, so 0, the state before a team is chosen, gives null, as does a
  // number past the last team. The pointer aims into _PVP_Teams and does not outlast a change of
  // that vector's size.
  if (_current_Team_num < 1 || _current_Team_num > static_cast<int>(_PVP_Teams.size()))
    return nullptr;
  return &_PVP_Teams[_current_Team_num - 1];
}

// Limits the own heroes of the whole pick. A camp defence spreads them over several teams, hence
// its own cap; in the last case aids take places, so two aids leave kTeamSize less 2, and more
// aids than places leave 0, not a negative limit.
int SelectHeroNewLayer::heroLimit() const {
  if (_battle_type == BattleType::CAMP_DEFENCE) return kSelectedCap;
  if (_battle_type == BattleType::MULTICOPY_DEFENCE) return 1;
  const int aids = _helps.is_array() ? static_cast<int>(_helps.size()) : 0;
  return std::max(0, kTeamSize - aids);
}

// --- Set-up ---

void SelectHeroNewLayer::init() {
  VXDialog::init(150);
  _fightValue = 0;
  // Comes before the building steps: the factories do not set the hero list, the teams or
  // _total_power, and the steps below read all three.
  SelectHeroDatas::init(*this);
  _fightValue = _total_power;

  auto back = vx::createNewBackBtn([this] { onBack(); });
  back->setName("back_btn");
  addChild(back, 5);

  _bg_imgpath = SelectHeroDatas::getBackFileStr();
  lineupStage::addBackground(*this, _bg_imgpath, _bg_imgpath == SelectHeroDatas::kSeaBackground);

  if (_battle_type == BattleType::MULTICOPY_DEFENCE) {
    lineupStage::addHeroLimitSign(*this, _hero_num_limit, 3);
  }
  initStartBtn();
  positionFigures(false);  // the empty stand points before any figure stands
}

void SelectHeroNewLayer::initStartBtn() {
  // Both kinds of button lead to onStart, which makes the same test again to choose between saving
  // and fighting. _battle_effect is set for the fight button alone.
  if (lineup::isTeamSettingType(_battle_type)) {
    _start_battle_btn = vx::createButton({.normalFile = kSaveNormal,
                                          .selectedFile = kSaveSelected,
                                          .musicFile = std::string(kStartSound),
                                          .endCallback = [this](engine::Touch&) { onStart(); }});
    _start_battle_btn->setAnchorPoint({1, 0.5f});
    _start_battle_btn->setPosition(winSize.width - 20, winSize.height / 2);
    addChild(_start_battle_btn, 2);
    const BattleType t = _battle_type;
    if (t == BattleType::PVP_DEFENCE || t == BattleType::CAMP_DEFENCE ||
        t == BattleType::PVP_LADDER_DEFENCE || t == BattleType::GUILDWAR_TEAM) {
      auto plate = vx::createSprite(kBannerPlate);
      plate->setAnchorPoint({0.5f, 1});
      plate->setPosition(winSize.width / 2, winSize.height - 10);
      addChild(plate, 3, "save_banner");
      auto image = vx::createSprite(kBannerImage);
      image->setAnchorPoint({0.5f, 0.5f});
      image->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
      plate->addChild(image);
    }
  } else {
    auto fight = lineupStage::addFightButton(*this, [this] { onStart(); });
    _start_battle_btn = fight.button;
    _battle_effect = fight.effect;
  }
  _start_battle_btn->setName("start_btn");
  _start_battle_btn->setVisible(false);
  // Has to follow the button: with no preset figures the chain from here reaches addGuide within
  // this very call, and that hands _start_battle_btn to the guide.
  createMemberBar();
}

void SelectHeroNewLayer::createMemberBar() {
  auto row = lineupStage::addMemberBar(*this, kBarHeight, _fightValue);
  _battle_power_label = row.icon;
  m_labTotalCombatData = row.label;

  // The shown list: the whole hero list; without team records the list opens on the first
  // selected entry.
  _target_cellIndex = 0;
  if (_PVP_Teams.empty()) {
    _target_cellIndex = lineupStage::firstSelectedCell(
        _totalHeroData, [this](const LineupHero& h) { return _bTheItemIsSelect(h); });
  } else if (_current_Team_num == 0) {
    // With team records some team must be current, or currentTeam() gives null and a pick would
    // reach m_heroItem but no team.
    _current_Team_num = 1;
  }

  if (lineup::isTeamType(_battle_type)) {
    if (lineup::hasEnemyBar(_battle_type)) {
      auto box = vx::getScaleNode("res/common/common_scalebg_1.png", {380, 75});
      box->setAnchorPoint({1, 1});
      box->setPosition(winSize.width - 100, winSize.height - 7);
      addChild(box, 2, "enemy_team_bg");
      _enemy_team_bg = box;
      auto tag = vx::createSprite("res/imgSelHero/enemy_txt_bg.png");
      // Anchored by its right edge at x 0, the tag sits outside the box, to its left.
      tag->setAnchorPoint({1, 0.5f});
      tag->setPosition(0, 75.f / 2);
      box->addChild(tag);
      auto word = vx::createLabel(
          {.text = std::string(LANGUAGE_SPECAIL_WORD1), .fontSize = 22, .color = {240, 240, 240}});
      word->setPosition(tag->getContentSize().width / 2, tag->getContentSize().height / 2);
      tag->addChild(word);
    }
    if (_target_teamIndex == 0) _target_teamIndex = 1;
    // addTeamButtons already refreshes the opening team through switchTeam, so
    // RefreshEnemyTeamData is called here for the other types only.
    if (_battle_type == BattleType::CAMP_DEFENCE) {
      addTeamButtons();
    } else {
      RefreshEnemyTeamData(true);
    }
    if (lineup::isEscortDefence(_battle_type)) addEscortConditions();
    refreshTeamMenberCount();
  }
  // Follows the team set-up because the cells read the teams for their ticks and badges.
  addHeroHeads();
  // Cleared before loadPresetFigures, which can start the countdown in the same call and store its
  // action here.
  _challengeAction = nullptr;
  loadPresetFigures();
}

void SelectHeroNewLayer::addHeroHeads() {
  // The length is passed as a function, so the list can follow _totalHeroData when its size
  // changes; the opening cell is the one createMemberBar chose.
  auto list = lineupStage::addHeroList(
      *this, kListBand, kBarHeight, [this] { return _totalHeroData.size(); },
      [this](vx::VXTableView& v, long idx) { return tableCellAtIndex(v, idx); }, _target_cellIndex);
  m_tableView = list.view;
  _leftArrow = list.left;
  _rightArrow = list.right;
}

void SelectHeroNewLayer::loadPresetFigures() {
  // With nothing to place, the countdown and the guide start at once. Otherwise they wait for the
  // last callback below, so no countdown time is lost while figures are being placed.
  if (_heroIdCacheTb.empty()) {
    addAutoGo();
    return;
  }
  _loading = true;
  // Counts the whole cache, new aids included: one preset hero and one new aid give true although
  // a single figure is placed here.
  const bool several = _heroIdCacheTb.size() > 1;
  std::vector<PresetFigure> placed;
  std::vector<long long> ids;
  for (const auto& entry : _heroIdCacheTb) {
    // A new aid is left to showOneHelp. The two vectors are filled side by side, so index i means
    // the same hero in both.
    if (SelectHeroDatas::isNewHelps(entry.id)) continue;
    placed.push_back(entry);
    ids.push_back(entry.id);
  }
  lineupStage::placeBehindCover(
      *this, std::move(ids),
      [this, placed, several](std::size_t i) {
        RefreshSpine({.heroid = placed[i].id, .isInit = several, .sData = placed[i].data});
      },
      [this] {
        _loading = false;
        addAutoGo();
        if (auto* shown = GuideMarg::getInstance().getCurrentGuideLayer().first) {
          // The button's position is relative to its parent, so the parent converts it into the
          // world coordinates the hand is given.
          shown->refreshHand(_start_battle_btn->getParent()->convertToWorldSpace(
              _start_battle_btn->getPosition()));
        }
      });
}

void SelectHeroNewLayer::addAutoGo() {
  if (lineup::hasAutoStart(_battle_type)) {
    _timeLeft = kAutoStartSeconds;
    _countdownLabel = getCommonWhiteBMFontLabel(static_cast<int>(kAutoStartSeconds));
    _countdownLabel->setAnchorPoint({0, 1});
    _countdownLabel->setPosition(50, winSize.height - 10);
    _countdownLabel->setName("countdown");
    addChild(_countdownLabel, 3);
    auto image = vx::createSprite(kCountdownImage);
    image->setAnchorPoint({0, 1});
    addChild(image, 3, "countdown_str");
    // The image keeps 5 points right of the number as the number's text changes.
    auto place = [label = _countdownLabel.get(), image = image.get()] {
      image->setPosition(label->getPositionX() + label->getContentSize().width + 5,
                         winSize.height - 10);
    };
    place();
    _challengeActionPause = false;
    // Whole ticks, so that 450 ticks of 0.1 s end at 0 exactly.
    auto ticks = std::make_shared<int>(static_cast<int>(std::lround(kAutoStartSeconds / kAutoStartTick)));
    _challengeAction = framework::schedule(
        this,
        [this, ticks, place](engine::Node*) {
          // A paused tick is not counted, so after the leave dialog the countdown goes on from
          // where it stood.
          if (_challengeActionPause) return;
          --*ticks;
          _timeLeft = *ticks * kAutoStartTick;
          if (*ticks > 0) {
            // Rounded up, so a started second still shows: 439 ticks leave 43.9 and show 44, 430
            // leave 43 and show 43. The 1e-9 keeps a product that lands a hair above a whole
            // number from showing one second more.
            _countdownLabel->setString(
                getCdStringWithNumber(std::ceil(_timeLeft - 1e-9), {.h = ":"}));
            place();
            return;
          }
          // Stopped before the launch, so no further tick can start a second battle.
          stopAction(_challengeAction);
          _challengeAction = nullptr;
          fillForAutoStart();
          // Bypasses onStart, so no tip dialog holds up the launch; the stage id passed is null.
          if (auto& start = actions().BattleClickCallback) start(*this, nullptr);
        },
        kAutoStartTick);
  }
  // Reached by types without a countdown too, so the guide is set up for them as well.
  helper::collectMemory();
  addGuide();
}

void SelectHeroNewLayer::addGuide() {
  auto& guide = GuideMarg::getInstance();
  // The guide is one shared object, so the screen goes in as a weak reference and is not kept
  // alive by it.
  guide.addGuide({.parent = weak_from_this(), .target = _start_battle_btn, .index = 6,
                  .needNext = false},
                 11);
  guide.addGuide({.parent = weak_from_this(), .index = 7}, 20);
  guide.doNextGuide();
  std::weak_ptr<engine::Node> self = weak_from_this();
  std::weak_ptr<engine::Node> start = _start_battle_btn;
  // The pointer blocks every other touch, and the start button shows only once a figure
  // stands: with a single portrait and no figure it points at that portrait first, so that the
  // player can go on.
  std::shared_ptr<engine::Node> hero;
  if (SelectHeroDatas::haveCanOnTeam()) {
    // The second portrait built is preferred; a single one is used only while no figure stands. A
    // portrait that is already gone locks to null, and the start button becomes the target
    // instead.
    if (_canSelectedHeros.size() > 1)
      hero = _canSelectedHeros[1].lock();
    else if (!_canSelectedHeros.empty() && !_bHerosOnMartix())
      hero = _canSelectedHeros[0].lock();
  }
  if (hero) {
    // extraCall moves the pointer on to the start button, and it captures weak references because
    // it runs later.
    guide.onlyCapter1Guide({.parent = self, .target = hero, .isButton = false,
                            .extraCall = [self, start] {
                              GuideMarg::getInstance().onlyCapter1Guide(
                                  {.parent = self, .target = start});
                            }});
  } else {
    guide.onlyCapter1Guide({.parent = self, .target = start});
  }
}

void SelectHeroNewLayer::onStart() {
  // Raised for saving as well as for fighting, before either action is called.
  addShieldLayout();
  GuideMarg::getInstance().guideTouchEnd();
  GuideMarg::getInstance().releaseGuideLayer();
  if (lineup::isTeamSettingType(_battle_type)) {
    // A team setting type saves and ends here, without a battle. An unset function is skipped,
    // here and at the other calls of actions().
    if (auto& save = actions().SavaDefenceTeamInfo) save(*this);
    return;
  }
  if (SelectHeroDatas::haveCanOnTeam()) {
    showTipDialog([this] { runStartAction(); });
  } else {
    runStartAction();
  }
}

void SelectHeroNewLayer::runStartAction() {
  // The line-up is stored before the battle is started from it. A type that is neither a stage nor
  // an attack type ends after the store.
  if (auto& store = actions().SaveAttackTeamInfo) store(*this);
  if (lineup::isStageType(_battle_type) || lineup::isAttackType(_battle_type)) {
    if (auto& start = actions().BattleClickCallback) start(*this, _instancingid);
  }
}

void SelectHeroNewLayer::showTipDialog(std::function<void()> callback) {
  lineupStage::addStartTip(*this, std::move(callback));
}

void SelectHeroNewLayer::addShieldLayout() { lineupStage::addStartShield(); }

void SelectHeroNewLayer::onBack() {
  if (lineup::hasAutoStart(_battle_type)) {
    // The countdown stands still while the dialog is open, and declining or closing it resumes.
    // After a confirmation it stays paused, so it cannot start a battle in the 0.2 s before
    // selfDestroy.
    _challengeActionPause = true;
    auto resume = [this] { _challengeActionPause = false; };
    auto dialog = VXConfirmDialog::createWithParams(
        {.msg = std::string(LANGUAGE_TIPS_WORDS166),
         .leftCallback = resume,
         .rightCallback =
             [this] {
               if (auto& store = actions().SaveAttackTeamInfo) store(*this);
               framework::performWithDelay(this, [this] { selfDestroy(); }, kLeaveAfterConfirm);
             },
         .closeCallback = resume});
    dialog->setName("leave_dialog");
    addChild(dialog, 6);
    return;
  }
  if (auto& store = actions().SaveAttackTeamInfo) store(*this);
  selfDestroy();
}

void SelectHeroNewLayer::selfDestroy(bool intoBattle) {
  lineupStage::stopVoices(_effSoundTb);
  _challengeActionPause = true;
  // Into a battle, the module stays pushed and the cached textures stay; just this node leaves.
  // `keep` holds the screen until the method returns, since removeFromParent may drop its last
  // other owner.
  if (intoBattle) {
    auto keep = shared_from_this();
    removeFromParent();
    return;
  }
  // Reads _bg_imgpath, so it has to run before popModule, which may end this object; after the pop
  // no member is touched.
  cleanTexture();
  LayerManager::popModule();
  vx::dispatchEvent(PlainEventName::REMOVE_UNUSED_SPINES);
}

void SelectHeroNewLayer::cleanTexture() {
  auto& cache = engine::TextureCache::getInstance();
  for (std::string_view path : {std::string_view(_bg_imgpath), std::string_view(kBannerImage),
                                std::string_view(kBannerPlate), std::string_view(kSeaTexture),
                                std::string_view(kConditionBoard),
                                std::string_view(kConditionCell)}) {
    cache.removeTextureForKey(path);
  }
  helper::collectMemory();
}

void SelectHeroNewLayer::showOneHelp(long long heroId) {
  if (!SelectHeroDatas::isNewHelps(heroId)) return;
  // Stays null when the cache has no entry for this aid, and RefreshSpine then gets no data.
  Value data;
  for (const auto& entry : _heroIdCacheTb) {
    if (entry.id == heroId) {
      data = entry.data;
      break;
    }
  }
  for (std::size_t i = 0; i < _totalHeroData.size(); ++i) {
    if (_totalHeroData[i].heroid != heroId) continue;
    // Set before the cell is updated, because tableCellAtIndex draws an empty frame for a new aid
    // while isInit is false.
    _totalHeroData[i].isInit = true;
    updateCell(static_cast<long>(i));
    break;
  }
  // Brings in the figure that loadPresetFigures left out for this aid.
  RefreshSpine({.heroid = heroId, .isInit = true, .sData = data});
}
