/*
 * Builds the line-up once in `init`, then keeps three things in step on each tap: the selection
 * `m_heroItem`, the figures in `_Spine_List` and the shown `_fightValue`. `fillData` reads the
 * owned heroes and the saved stage line-up first, because the bar, the list and the presets draw
 * on its results. A tap on a portrait goes through `ItemClickCallback`, a tap on a figure through
 * `onFigureTap`; both change the selection before they call `RefreshSpine`. Starting stores the
 * stage order and calls the action from `actions()`, while the back button releases textures and
 * pops the module.
 */
#include "src/layer/selHeroLayer/SelectHeroCopyLayer.h"

#include <algorithm>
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
#include "src/data/GameData.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBUserTeamData.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/gui/vx/VXTouchSpine.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/init/GlobalValues.h"
#include "src/item/HeroNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/selHeroLayer/LineupStage.h"
#include "src/layer/selHeroLayer/SelectHeroCopyLaunch.h"
#include "src/layer/selHeroLayer/SelectHeroDatas.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/manager/MusicManager.h"
#include "src/manager/PageFrame.h"
#include "src/resource/Resource.h"
#include "src/vx/EventBus.h"
#include "src/vx/PlainEventName.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

constexpr const char* kTick = "res/common/heroSelected_sp.png";
constexpr const char* kMustJoinBadge = "res/imgSelHero/battleHeroType_bi.png";
constexpr const char* kBarredBadge = "res/imgSelHero/battleHeroType_jin.png";
constexpr const char* kSeaTexture = "res/effect/bossBackEff/haidi.png";

SelectHeroCopyLayer::Actions& actionsStore() {
  static SelectHeroCopyLayer::Actions actions{copyLaunch::BattleClickCallback};
  return actions;
}

// The copies whose row limits the line-up and whose screen shows the limit.
bool showsHeroLimit(BattleType t) {
  return t == BattleType::EQUIP_PVE || t == BattleType::JADITE_COPY_PVE ||
         t == BattleType::OFFERREWARD_PVE;
}

// The hero limit of the copy: the row's `herolimit` where it has one, never above five.
int heroLimitOf(BattleType t, const Value& copyId) {
  // Bounty copies have no table here, so their sign shows five. A `herolimit` of 3 gives 3, one of
  // 8 is cut to 5, and a missing, zero or negative one leaves the full 5.
  const char* table = t == BattleType::EQUIP_PVE         ? "equipstage"
                      : t == BattleType::JADITE_COPY_PVE ? "feicuistage"
                                                         : nullptr;
  int limit = SelectHeroCopyLayer::kTeamSize;
  if (table) {
    if (auto id = lineupHeroId(copyId)) {
      Value row = gameData().getRowByPrimaryKey(table, std::to_string(*id));
      const int rowLimit = json::getInteger<int>(row, "herolimit", 0);
      if (rowLimit > 0) limit = rowLimit;
    }
  }
  return std::clamp(limit, 0, SelectHeroCopyLayer::kTeamSize);
}

// A field that is missing or no number counts as 0, so a carried hero whose record lacks `hp` is
// treated as fallen.
double numberOr0(const Value& record, std::string_view key) {
  return json::toNumber(json::member(record, key)).value_or(0);
}

using lineupStage::centredSprite;

}  // namespace

// `createWithParams` asks this before building, `create` does not. A new copy kind has to be
// listed here, or `createWithParams` returns null for it.
bool SelectHeroCopyLayer::isCopyType(BattleType t) {
  switch (t) {
    case BattleType::GOLD_COPY_PVE:
    case BattleType::JADITE_COPY_PVE:
    case BattleType::EQUIP_PVE:
    case BattleType::GODBEASE_PVE:
    case BattleType::OFFERREWARD_PVE:
    case BattleType::WORLDBOSS_PVE:
    case BattleType::GUILD_BOSS_PVE:
      return true;
    default:
      return false;
  }
}

SelectHeroCopyLayer::Actions& SelectHeroCopyLayer::actions() { return actionsStore(); }

void SelectHeroCopyLayer::reset() { actionsStore() = {copyLaunch::BattleClickCallback}; }

std::shared_ptr<SelectHeroCopyLayer> SelectHeroCopyLayer::create(BattleType battleType,
                                                                 const Value& instancingid) {
  // The constructor is private, which rules out `std::make_shared`. `init` runs once the shared
  // pointer owns the screen. A saint beast copy opened this way has no carried record, so its
  // heroes enter at full HP.
  std::shared_ptr<SelectHeroCopyLayer> s(new SelectHeroCopyLayer());
  s->_battle_type = battleType;
  s->_instancingid = instancingid;
  s->init();
  return s;
}

std::shared_ptr<SelectHeroCopyLayer> SelectHeroCopyLayer::createWithParams(const Value& params) {
  auto n = json::toInteger<int>(json::member(params, "battle_type"));
  // The range is checked on the plain number before the cast, so a value outside these bounds is
  // refused instead of becoming a `BattleType`.
  if (!n || *n < 0 || *n > static_cast<int>(BattleType::MULTICOPY_DEFENCE)) return nullptr;
  const auto type = static_cast<BattleType>(*n);
  if (!isCopyType(type)) return nullptr;
  std::shared_ptr<SelectHeroCopyLayer> s(new SelectHeroCopyLayer());
  s->_battle_type = type;
  s->_instancingid = json::member(params, "instancingid");
  // The record has to be in place before `init`, since `fillData` applies the recovery and leaves
  // fallen heroes out of the presets.
  if (type == BattleType::GODBEASE_PVE) {
    s->setCallbackFuncs_GODBEASE(json::member(params, "godBeast_data"));
  }
  s->init();
  return s;
}

void SelectHeroCopyLayer::show(const std::shared_ptr<SelectHeroCopyLayer>& screen) {
  LayerManager::pushModule(screen);
}

void SelectHeroCopyLayer::setCallbackFuncs_GODBEASE(const Value& record) {
  _godBeats_data = record.is_object() ? record : Value::object();
  const Value& hps = json::member(_godBeats_data, "hps");
  const Value& enemys = json::member(hps, "enemys");
  _godBeast_enemyInfo = enemys.is_array() ? enemys : Value::array();
  _godBeast_coverHp = numberOr0(_godBeats_data, "hprecover");
  // Clearing first keeps heroes of an earlier record out. When `players` is no array the map stays
  // empty, and `applyCarriedHp` then gives each owned hero full HP; a `petId` listed twice keeps
  // its last values.
  _godBeast_selfInfo.clear();
  const Value& players = json::member(hps, "players");
  if (!players.is_array()) return;
  for (const auto& p : players) {
    auto id = lineupHeroId(json::member(p, "petId"));
    if (!id) continue;
    _godBeast_selfInfo[*id] = {.hp = numberOr0(p, "hp"), .sp = numberOr0(p, "sp")};
  }
}

// Gives back the record as it came in: the recovery in `applyCarriedHp` changes
// `_godBeast_selfInfo` only.
Value SelectHeroCopyLayer::getCallbackFuncs_GODBEASE() const {
  return _godBeats_data.is_object() ? _godBeats_data : Value::object();
}

// --- Data ---

void SelectHeroCopyLayer::fillData() {
  _totalHeroData = SelectHeroDatas::ownedHeroes();
  _hero_num_limit = heroLimitOf(_battle_type, _instancingid);
  // Carried HP comes before the presets, because `isFallen` reads the map that this call
  // completes.
  if (_battle_type == BattleType::GODBEASE_PVE) applyCarriedHp();
  // Saved ids are taken in order until the limit is reached. An id that is not owned, already
  // chosen, barred or fallen is skipped without using up a place: with a limit of 2 and saved ids
  // 4, 9, 6, where 9 has fallen, 4 and 6 are preset.
  for (long long id : SelectHeroDatas::storedStageIds()) {
    if (static_cast<int>(m_heroItem.size()) >= _hero_num_limit) break;
    const LineupHero* entry = listEntry(id);
    if (!entry || _bTheItemIsSelect(*entry) || entry->isForcedCannot || isFallen(id)) continue;
    m_heroItem.push_back(*entry);
    _heroIdCacheTb.push_back(id);
    _total_power += entry->power;
  }
}

void SelectHeroCopyLayer::applyCarriedHp() {
  for (const auto& hero : _totalHeroData) {
    auto it = _godBeast_selfInfo.find(hero.heroid);
    if (it == _godBeast_selfInfo.end()) {
      // A hero missing from the record gets an entry at full HP, since the list would show 0 for a
      // hero without one.
      const double full = HeroNode::fullHpOf(hero.heroid, 0);
      _godBeast_selfInfo[hero.heroid] = {.hp = full, .sp = 0, .maxHp = full};
      continue;
    }
    CarriedHp& carried = it->second;
    carried.maxHp = HeroNode::fullHpOf(hero.heroid, carried.hp);
    // The recovery is a percentage of full HP, capped at full: with full HP 1000 and `hprecover`
    // 20, 300 becomes 500 and 900 becomes 1000. A hero at 0 stays fallen, and `HaveInit` stops a
    // second recovery.
    if (!carried.HaveInit && _godBeast_coverHp != 0 && carried.hp > 0) {
      carried.hp = std::min(carried.maxHp, carried.hp + carried.maxHp * _godBeast_coverHp / 100);
      carried.HaveInit = true;
    }
  }
}

bool SelectHeroCopyLayer::isFallen(long long heroId) const {
  if (_battle_type != BattleType::GODBEASE_PVE) return false;
  auto it = _godBeast_selfInfo.find(heroId);
  return it != _godBeast_selfInfo.end() && it->second.hp <= 0;
}

bool SelectHeroCopyLayer::isForcedIdCan(long long heroId) const {
  const LineupHero* entry = listEntry(heroId);
  return entry && entry->isForcedCan;
}

bool SelectHeroCopyLayer::isForcedIdCannot(long long heroId) const {
  const LineupHero* entry = listEntry(heroId);
  return entry && entry->isForcedCannot;
}

bool SelectHeroCopyLayer::_bTheItemIsSelect(const LineupHero& entry) const {
  return std::any_of(m_heroItem.begin(), m_heroItem.end(),
                     [&](const LineupHero& h) { return h.heroid == entry.heroid; });
}

bool SelectHeroCopyLayer::haveCanOnTeam() const {
  // Both counts are checked because presets are in `m_heroItem` before their figures stand in
  // `_Spine_List`. A free place alone is not enough: when each remaining hero is barred or fallen
  // the answer is false, and `onStart` skips its tip.
  if (static_cast<int>(m_heroItem.size()) >= _hero_num_limit) return false;
  if (_Spine_List.size() >= static_cast<std::size_t>(kTeamSize)) return false;
  return std::any_of(_totalHeroData.begin(), _totalHeroData.end(), [this](const LineupHero& h) {
    return !_bTheItemIsSelect(h) && !h.isForcedCannot && !isFallen(h.heroid);
  });
}

// The pointer leads into `_totalHeroData` and holds only while that vector is unchanged; null
// means the hero is not listed.
const LineupHero* SelectHeroCopyLayer::listEntry(long long heroId) const {
  for (const auto& h : _totalHeroData) {
    if (h.heroid == heroId) return &h;
  }
  return nullptr;
}

std::vector<long long> SelectHeroCopyLayer::stageHeroIds() const {
  std::vector<long long> ids;
  for (const auto& f : _Spine_List) ids.push_back(f.heroid);
  return ids;
}

// --- Set-up ---

void SelectHeroCopyLayer::init() {
  VXDialog::init(150);
  fillData();
  _fightValue = _total_power;

  auto back = vx::createNewBackBtn([this] { onBack(); });
  back->setName("back_btn");
  addChild(back, 2);

  _bg_imgpath = _battle_type == BattleType::WORLDBOSS_PVE ? kSeaBackground : kLandBackground;
  lineupStage::addBackground(*this, _bg_imgpath, _bg_imgpath == kSeaBackground);

  initStartBtn();
  initBar();
  if (showsHeroLimit(_battle_type)) lineupStage::addHeroLimitSign(*this, _hero_num_limit, 2);
  // The first selected cell is worked out after `fillData` has made the selection and before
  // `initTablview`, which passes it to the new list.
  _target_cellIndex = lineupStage::firstSelectedCell(
      _totalHeroData, [this](const LineupHero& h) { return _bTheItemIsSelect(h); });
  initTablview();
  positionFigures(false);  // the empty stand points before any figure stands
  placePresets();
}

void SelectHeroCopyLayer::initStartBtn() {
  auto fight = lineupStage::addFightButton(*this, [this] { onStart(); });
  _start_battle_btn = fight.button;
  _battle_effect = fight.effect;
}

void SelectHeroCopyLayer::initBar() {
  auto row = lineupStage::addMemberBar(*this, kBarHeight, _fightValue);
  _battle_power_icon = row.icon;
  m_labTotalCombatData = row.label;
}

void SelectHeroCopyLayer::initTablview() {
  auto list = lineupStage::addHeroList(
      *this, kListBand, kBarHeight, [this] { return _totalHeroData.size(); },
      [this](vx::VXTableView& v, long idx) { return tableCellAtIndex(v, idx); }, _target_cellIndex);
  m_tableView = list.view;
}

void SelectHeroCopyLayer::placePresets() {
  if (_heroIdCacheTb.empty()) return;
  // Only a line-up of two or more is placed as an opening row; a single preset is placed like a
  // tapped hero.
  const bool several = _heroIdCacheTb.size() > 1;
  lineupStage::placeBehindCover(
      *this, _heroIdCacheTb,
      [this, several](std::size_t i) {
        // The index stays valid when a hero drops out, because `_heroIdCacheTb` itself is left
        // unchanged; only the selection and the value are corrected.
        const long long id = _heroIdCacheTb[i];
        if (RefreshSpine({.heroid = id, .isInit = several})) return;
        // A preset hero without a figure leaves the selection and the value.
        if (const LineupHero* entry = listEntry(id)) {
          AddOrRemoveData(*entry, true);
          setFightValue(_fightValue - entry->power);
        }
        if (m_tableView) m_tableView->reloadDataAndScrollToCurrentCell();
      },
      [] { helper::collectMemory(); });
}

// --- The hero list ---

std::shared_ptr<vx::VXTableView::Cell> SelectHeroCopyLayer::tableCellAtIndex(
    vx::VXTableView& view, long idx) {
  auto cell = lineupStage::reuseCell(view);
  if (idx < 0 || idx >= static_cast<long>(_totalHeroData.size())) {
    lineupStage::addEmptyFrame(*cell);
    return cell;
  }
  const LineupHero& entry = _totalHeroData[idx];
  const bool carried = _battle_type == BattleType::GODBEASE_PVE;
  double hp = 0;
  if (carried) {
    auto it = _godBeast_selfInfo.find(entry.heroid);
    if (it != _godBeast_selfInfo.end()) hp = it->second.hp;
  }
  auto portrait = lineupStage::addPortrait(*cell, entry, idx, carried, hp);
  const auto size = portrait->getContentSize();
  if (_bTheItemIsSelect(entry)) {
    auto tick = centredSprite(kTick, {size.width / 2, size.height / 2});
    tick->setName("selected_tick");
    portrait->addChild(tick);
  }
  if (entry.isForcedCan || entry.isForcedCannot) {
    auto badge = centredSprite(entry.isForcedCan ? kMustJoinBadge : kBarredBadge,
                               {size.width - 10, size.height - 10});
    badge->setName(entry.isForcedCan ? "must_join_badge" : "barred_badge");
    portrait->addChild(badge);
  }
  portrait->setTouchEndedCallback([this, idx](engine::Touch&) {
    musicManager().playEffect(vx::resource.music.effect_btn_common);
    ItemClickCallback(idx);
  });
  return cell;
}

void SelectHeroCopyLayer::ItemClickCallback(long idx) {
  if (idx < 0 || idx >= static_cast<long>(_totalHeroData.size())) return;
  const LineupHero entry = _totalHeroData[idx];
  const bool selected = _bTheItemIsSelect(entry);
  if (!selected) {
    // The test for a free place comes first, so a barred or fallen hero tapped while nobody can
    // join gets this message, not its own one.
    if (!haveCanOnTeam()) {
      VXTOAST(LANGUAGE_TIPS_WORDS174);
      return;
    }
    if (isForcedIdCannot(entry.heroid) || isFallen(entry.heroid)) {
      VXTOAST(isFallen(entry.heroid) ? LANGUAGE_TIPS_WORDS165 : LANGUAGE_TIPS_WORDS212);
      return;
    }
  } else if (isForcedIdCan(entry.heroid)) {
    VXTOAST(LANGUAGE_TIPS_WORDS171);
    return;
  }
  // The selection changes before the figure, since `RefreshSpine` takes the attack range from
  // `m_heroItem`; a hero missing there would be sorted with range 0.
  AddOrRemoveData(entry, selected);
  if (!RefreshSpine({.heroid = entry.heroid, .remove = selected, .cellindex = idx})) {
    // No figure could be made: the hero stays out, so the stage and the selection agree.
    AddOrRemoveData(entry, true);
    return;
  }
  // Reached only when figure and selection agree. A hero of power 1200 lifts 3000 to 4200, and a
  // second tap brings it back to 3000.
  setFightValue(_fightValue + (selected ? -entry.power : entry.power));
  playSoundEffect(entry.heroid, !selected);
  if (m_tableView) m_tableView->updateCellAtIndex(idx);
}

// `selected` is the state before the change: true removes, false adds. Adding does not look for
// duplicates, so the caller checks first; removing compares only `heroid` and does nothing when
// the hero is absent.
void SelectHeroCopyLayer::AddOrRemoveData(const LineupHero& entry, bool selected) {
  if (!selected) {
    m_heroItem.push_back(entry);
    return;
  }
  auto it = std::find_if(m_heroItem.begin(), m_heroItem.end(),
                         [&](const LineupHero& h) { return h.heroid == entry.heroid; });
  if (it != m_heroItem.end()) m_heroItem.erase(it);
}

void SelectHeroCopyLayer::setFightValue(double value) {
  _fightValue = value;
  if (m_labTotalCombatData) m_labTotalCombatData->setString(commonNumberText(value));
}

void SelectHeroCopyLayer::playSoundEffect(long long heroId, bool play) {
  lineupStage::playVoice(_effSoundTb, heroId, play);
}

// --- The stage ---

std::shared_ptr<VXTouchSpine> SelectHeroCopyLayer::_newSkeltonton(long long heroId, int star) {
  auto figure = lineupStage::createFigure(heroId, star);
  if (!figure) return nullptr;
  // The callback holds the hero id rather than a stage position, because sorting moves figures
  // within `_Spine_List`.
  figure->setTouchEndedCallback([this, heroId](engine::Touch&) { onFigureTap(heroId); });
  return figure;
}

bool SelectHeroCopyLayer::RefreshSpine(const SpineRequest& request) {
  if (request.heroid == 0) return false;
  if (request.remove) {
    lineupStage::removeFigure(*this, _Spine_List, request.heroid);
    positionFigures(false);
    afterFigureChange();
    return true;
  }
  const LineupHero* entry = listEntry(request.heroid);
  const int star = entry ? entry->star : 0;
  auto figure = _newSkeltonton(request.heroid, star);
  // `_Spine_List` is untouched here; the false return tells the caller to take the hero out of the
  // selection again.
  if (!figure) {
    afterFigureChange();
    return false;
  }
  lineupStage::standFigure(*this, *figure, request.heroid, request.cellindex);
  double range = 0;
  for (const auto& h : m_heroItem) {
    if (h.heroid == request.heroid) range = h.attackrange;
  }
  _Spine_List.push_back({request.heroid, star, figure, range});
  // Sorting comes before placing, because `positionFigures` hands the figures over in list order.
  // A newcomer with a middle range can therefore shift figures that already stand.
  lineupStage::sortFigures(_Spine_List);
  positionFigures(request.isInit);
  lineupStage::enterWithSmoke(*this, *figure);
  afterFigureChange();
  return true;
}

void SelectHeroCopyLayer::positionFigures(bool openingRow) {
  const auto figures = lineupStage::figureNodes(_Spine_List);
  lineupStage::placeFigures(figures, SelectHeroDatas::kStandPoints, openingRow);
  lineupStage::markEmptyPoints(*this, figures, SelectHeroDatas::kStandPoints,
                               std::min(kTeamSize, _hero_num_limit));
}

// Ties the start button, its effect and the power display to a figure standing on the stage, so
// each path that adds or removes one ends here.
void SelectHeroCopyLayer::afterFigureChange() {
  lineupStage::showWhileStanding(!_Spine_List.empty(),
                                 {_start_battle_btn.get(), _battle_effect.get(),
                                  _battle_power_icon.get(), m_labTotalCombatData.get()});
}

void SelectHeroCopyLayer::onFigureTap(long long heroId) {
  if (isForcedIdCan(heroId)) {
    VXTOAST(LANGUAGE_TIPS_WORDS171);
    return;
  }
  // The cell is looked up while the figure is still in `_Spine_List`; once `RefreshSpine` has
  // removed it, its entry is gone.
  const long cell = lineupStage::figureCell(_Spine_List, heroId);
  LineupHero only;
  only.heroid = heroId;
  AddOrRemoveData(only, true);
  RefreshSpine({.heroid = heroId, .remove = true});
  lineupStage::refreshAfterFigureLeft(m_tableView.get(), cell);
  setFightValue(_fightValue - json::getNumber(DBTableHero::getDataByID(heroId), "power", 0));
  playSoundEffect(heroId, false);
}

// --- Start and leaving ---

void SelectHeroCopyLayer::addShieldLayout() { lineupStage::addStartShield(); }

void SelectHeroCopyLayer::onStart() {
  addShieldLayout();
  if (haveCanOnTeam()) {
    lineupStage::addStartTip(*this, [this] { startBattle(); });
  } else {
    startBattle();
  }
}

void SelectHeroCopyLayer::startBattle() {
  // The ids are saved in stage order, not in the order of picking, and before the action runs.
  // `fillData` reads the stored line-up back as the presets of a later visit. With an empty
  // action, saving is all that happens.
  DBUserTeamData::UpdatePVETeamData(copyLaunch::stageTeamRecord(stageHeroIds()));
  if (auto& start = actions().BattleClickCallback) start(*this, _instancingid);
}

void SelectHeroCopyLayer::onBack() {
  // The back button works once.
  if (_leaving) return;
  // Set before leaving, since a second tap would otherwise pop one more module.
  _leaving = true;
  // Textures are released first, while `_bg_imgpath` can still be read; popping the module may end
  // the screen's life.
  cleanTexture();
  selfDestroy();
}

void SelectHeroCopyLayer::selfDestroy(bool intoBattle) {
  lineupStage::stopVoices(_effSoundTb);
  if (intoBattle) {
    // `keep` holds the screen alive until `removeFromParent` has returned, since the parent may
    // have been its last owner.
    auto keep = shared_from_this();
    removeFromParent();
    return;
  }
  LayerManager::popModule();
  vx::dispatchEvent(PlainEventName::REMOVE_UNUSED_SPINES);
}

void SelectHeroCopyLayer::cleanTexture() {
  auto& cache = engine::TextureCache::getInstance();
  cache.removeTextureForKey(_bg_imgpath);
  cache.removeTextureForKey(kSeaTexture);
  helper::collectMemory();
}
