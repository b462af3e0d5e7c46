// Animal: one fighter of a battle, hero or monster, on either side. It is the unit's skeleton
// node, extended with the unit's data, six skills, attack process, stats, HP, shield, anger (MP),
// control flags and its own pause; every combat script is a subclass that overrides the hooks.
// A unit never holds the battle scene: it asks and tells it through the battle events
// (BattleEvent.h), which the scene answers before the dispatch returns.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/platform/JsonFwd.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "src/action/ActionTip.h"
#include "src/battle/BattleConst.h"
#include "src/battle/BattleSkeleton.h"
#include "src/battle/SkillRow.h"
#include "src/battle/UnitData.h"
#include "src/battle/UnitParams.h"
#include "src/battle/UnitStats.h"

namespace engine {
class Action;
}  // namespace engine

// The skill slots of a unit, in the order of the skill-level lists.
enum class SkillSlot { talent, skillid, skillid0, skillid1, skillid2, skillid3 };
inline constexpr std::array<SkillSlot, 6> kSkillSlots = {SkillSlot::talent,   SkillSlot::skillid,
                                                         SkillSlot::skillid0, SkillSlot::skillid1,
                                                         SkillSlot::skillid2, SkillSlot::skillid3};
// "talent", "skillid", "skillid0" .. "skillid3".
std::string_view toText(SkillSlot slot);

class Animal : public BattleSkeleton {
 public:
  using CheckFunction = std::function<bool(const engine::SkeletonEvent&)>;

  // The factory: picks the unit's combat script from its unfolded hero id, writes `resourceId`,
  // folds the ids above 1000 and builds the unit through the script. Null, with a developer
  // line, for a hero id without a script.
  static std::shared_ptr<Animal> createWithParams(UnitParams params);
  // Whether createWithParams would build a unit of these params (its hero id has a script).
  static bool canBuild(const UnitParams& params);
  // A unit of class T (Animal or a combat script) from params whose `resourceId` is written.
  template <class T>
  static std::shared_ptr<T> _create(const UnitParams& params) {
    std::shared_ptr<T> unit(new T(params));
    unit->scheduleUpdate();
    return unit;
  }

  // The skeleton path stem of a skeleton number: "res/spine/" + at least three digits; nothing
  // for a negative number.
  static std::optional<std::string> skeletonStem(long long resourceId);
  // Reads the skeleton descriptor a unit of these parameters is made with (the battle's set-up
  // does it for its later waves, so that no wave change reads a file).
  static void preloadSkeleton(const UnitParams& params);

  explicit Animal(const UnitParams& params);
  ~Animal() override;

  // --- Identity and data ---
  long long getId() const { return _id; }
  long long getHeroId() const { return _heroId; }
  ANIMAL_TYPE getType() const { return _heroType; }
  const UnitData& getHeroData() const { return _heroData; }
  int getQuality() const;
  int getStar() const { return _heroData.star; }
  int getLevel() const { return _heroData.level; }
  double getStandRange() const { return _stand_range; }
  std::optional<double> getHpRecover() const { return _hprecover; }
  std::optional<double> getMpRecover() const { return _angerrecover; }
  double getMpBegin() const { return _beginanger; }
  double getAngerSave() const { return _antiangercost; }
  double getSuckBlood() const { return _suckblood; }
  bool hasGlow() const { return _glow != nullptr; }
  BattleSkeleton* getGlow() const { return _glow.get(); }
  // Marks a node as a battle unit for the scene.
  void isAnimal() const {}

  // --- Skills and attack process ---
  const SkillRow& getSkill(SkillSlot slot) const { return _skills[index(slot)]; }
  SkillRow& getSkill(SkillSlot slot) { return _skills[index(slot)]; }
  const std::array<SkillRow, 6>& getSkills() const { return _skills; }
  // One-character codes: "0" the normal attack, "1" to "3" the active skills.
  const std::vector<char>& getAttackProcess() const { return _attackprocess; }

  // --- Placement ---
  void setSide(BATTLE_SIDE side) { _side = side; }
  BATTLE_SIDE getSide() const { return _side; }
  void setStandId(int id) { _standId = id; }
  int getStandId() const { return _standId; }
  void setWave(int wave) { _wave = wave; }
  int getWave() const { return _wave; }
  void setLineNum(std::optional<double> n);
  int getLineNum() const { return _defaultLineNum.value_or(0); }
  // The ground line: the given y, or the "root" slot's y in scene space (0 without the slot),
  // rounded up from a fraction of 0.4 (a negative value rounds down).
  void setDefualtRootY(std::optional<double> y = std::nullopt);
  int getDefualtRootY() const { return _defaultRootY.value_or(0); }
  static int roundGroundLine(double y);
  // The scale and attack range a description gives, held to their sane range when it is read
  // (a reply's monster record or a developer's table file may hold any number; one that is no
  // finite number reads as the default, 1 and 0).
  static constexpr double kMinScale = 0.05;
  static constexpr double kMaxScale = 5;
  static constexpr double kMaxAttackRange = 2000;
  static double boundedFigure(double value, double lo, double hi, double fallback);

  // --- Control flags (setters that refuse leave the flag unchanged) ---
  void setInFight(bool on);
  bool getInFight() const { return _isInFight; }
  void setImmuneControl(bool on) { _isImmuneControl = on; }
  bool isImmuneControl() const { return _isImmuneControl; }
  void setSilence(bool on);
  bool isSilence() const { return _isSilence; }
  void setCannotMove(bool on) { _cannotmove = on; }
  bool isCannotMove() const { return _cannotmove; }
  void setWaiImmune(bool on) { _isWaiImmune = on; }
  bool getWaiImmune() const { return _isWaiImmune; }
  void setNeiImmune(bool on) { _isNeiImmune = on; }
  bool getNeiImmune() const { return _isNeiImmune; }
  void setBeCatched(bool on) { _isBeCatched = on; }
  bool isBeCatched() const { return _isBeCatched; }
  // true: the banish shader; false: the default shader.
  void setHiding(bool on);
  bool isHiding() const { return _isHiding; }
  // The three pause states: refused (true) for control-immune units, the world boss and
  // immunised monsters; a call with the current value does nothing.
  void setFreeze(bool on);
  bool isFreeze() const { return _isFreeze; }
  void setFrozen(bool on);
  bool isFrozen() const { return _isFroze; }
  void setPetrifaction(bool on);
  bool isPetrifaction() const { return _isPetrifaction; }
  void setTargetable(bool on) { _isTargetable = on; }
  bool isTargetable() const { return _isTargetable; }
  void setAddict(bool on);
  bool isAddict() const { return _isAddict; }
  void setHurtable(bool on) { _hurtable = on; }
  bool isHurtable() const { return _hurtable; }
  void setDetectable(bool on) { _detectable = on; }
  bool isDetectable() const { return _detectable; }
  void setCannotBeMoved(bool on) { _isCannotBemoved = on; }
  bool isCannotBemoved() const { return _isCannotBemoved; }
  // The engine node kind of every unit.
  static constexpr int kNodeKind = 1;
  // The unit that `node` is, or null; the test of the walks that meet every node of a layer.
  static Animal* ofNode(engine::Node* node) {
    return node && node->getKind() == kNodeKind ? static_cast<Animal*>(node) : nullptr;
  }

  bool isAlive() const { return _isAlive; }
  bool isNpc() const { return _isNpc; }
  bool isWorldBoss() const { return _isWorldBoss; }
  bool isStageBoss() const { return _isStageBoss; }
  bool isMonsterImmunize() const { return _isMonsterImmunize; }

  // --- The unit's own pause ---
  // Normal pause (scene pause, dimming, timeout), or with `buff` the control pause of freeze,
  // frozen and petrification, which spares the buff nodes.
  void pauseSelf(bool buff = false);
  // Resumes only when neither a normal pause nor a pause state still holds the unit.
  void resumeSelf(bool buff = false);
  bool isPaused() const { return _paused; }
  bool isNormalPaused() const { return _noramlPause; }
  // The own pause flags, for a hold of the scene that gives them back as they were; restoring
  // sets the flags only (the holder gives the nodes back).
  struct OwnPause {
    bool paused = false;
    bool normal = false;
  };
  OwnPause ownPause() const { return {_paused, _noramlPause}; }
  void restoreOwnPause(OwnPause flags);
  // Counts, over all units, the own pauses and the changes of what decides whether
  // resumeSelf() resumes a unit (its dim count, freeze, frozen, petrification). With
  // engine::Node::pausesAndAdoptions() it tells the scene that a resume walk would change
  // nothing since its last one.
  static std::uint64_t holdStateChanges() { return s_holdStateChanges; }
  // The child that the unit's own pause leaves running.
  engine::Node* getUnPauseNode() const { return _unPauseNode.get(); }

  // --- Dimming while a super plays ---
  void showDim(bool dim);
  bool isDim() const { return _dim; }
  void setDimCount(std::optional<int> count);
  int getDimCount() const { return _dimCount; }
  // Undims the unit, sets its count to 0 and tells the scene (EVENT_NAME_PLAY_SUPER_DIM_DISMISS).
  void _removeSelfDim();

  // --- Speed scales ---
  // Not a number: 1; 0 or less: 0.1.
  void setMoveSpeedScale(double scale);
  double getMoveSpeedScale() const { return _moveSpeedScale; }
  // Not a number: ignored.
  void setSpeedScale(double scale);
  double getSpeedScale() const { return _speedScale; }

  // --- Stats ---
  const UnitStats& getStats() const { return _stats; }
  double getAttackWuLiNow() const { return _stats.now(Stat::physicalattack); }
  double getAttackWuLiOrigin() const { return _stats.origin(Stat::physicalattack); }
  double getDefenseWuLiNow() const { return _stats.now(Stat::physicaldefence); }
  double getDefenseWuLiOrigin() const { return _stats.origin(Stat::physicaldefence); }
  double getAttackMoFaNow() const { return _stats.now(Stat::manaattack); }
  double getAttackMoFaOrigin() const { return _stats.origin(Stat::manaattack); }
  double getDefenseMoFaNow() const { return _stats.now(Stat::manadefence); }
  double getDefenseMoFaOrigin() const { return _stats.origin(Stat::manadefence); }
  double getHitNow() const { return _stats.now(Stat::hit); }
  double getDodgeNow() const { return _stats.now(Stat::dodge); }
  double getCritNow() const { return _stats.now(Stat::crit); }
  double getCrittimesNow() const { return _stats.now(Stat::crittimes); }
  double getAnticritNow() const { return _stats.now(Stat::anticrit); }
  double getAttackbreakNow() const { return _stats.now(Stat::attackbreak); }
  double getAntiattackNow() const { return _stats.now(Stat::antiattack); }
  double getPhysicalattackbreakNow() const { return _stats.now(Stat::physicalattackbreak); }
  double getAntiphysicalattackNow() const { return _stats.now(Stat::antiphysicalattack); }
  double getManaattackbreakNow() const { return _stats.now(Stat::manaattackbreak); }
  double getAntimanaattackNow() const { return _stats.now(Stat::antimanaattack); }
  double getSuckbloodNow() const { return _stats.now(Stat::suckblood); }
  double getHealNow() const { return _stats.now(Stat::heal); }
  double getBehealedNow() const { return _stats.now(Stat::behealed); }
  double getAntiangercostNow() const { return _stats.now(Stat::antiangercost); }
  // Adds `extra` to the stat the buff effect code names; other codes change nothing.
  void setAttributesByBuff(int buffeffect, double extra);

  // --- HP and shield ---
  void setHpTotal(double v) { _hp_total = v; }
  double getHpTotal() const { return _hp_total; }
  void setHpBegin(double v) { _hp_begin = v; }
  double getHpBegin() const { return _hp_begin; }
  // A negative value is stored as 0.
  void setHpNow(double v) { _hp_now = v < 0 ? 0 : v; }
  double getHpNow() const { return _hp_now; }
  void setHpExtra(double v) { _hp_extra = v; }
  double getHpExtra() const { return _hp_extra; }
  // Both HP bars to HP at the start x 100 / maximum HP.
  void freshHpBarStart();
  engine::Node* getHpBarBG() const { return _hpBarBG.get(); }
  engine::ProgressTimer* getHpBar() const { return _hpBar.get(); }
  engine::ProgressTimer* getHpActionBar() const { return _hpActionBar.get(); }

  // --- Anger (MP) ---
  // Bounded to 0 .. getMpMax().
  void setMp(double v);
  double getMp() const { return _mp_now; }
  // The data's powermax, 1000 without one.
  double getMpMax() const;
  // Right-side units only: +BATTLE_MP.AUTO every 5 s while alive, as an action of the unit.
  void startMpTimeRecover();

  // --- Status and animation ---
  // Plays `name` on track 0 and sets the status it stands for; nothing when `name` is the
  // animation last asked for or the skeleton lacks it ("walk" falls back to "run").
  void playAnimation(std::string_view name, bool loop = false);
  const std::string& getAnimationName() const { return _animationName; }
  BATTLE_STATUS getStatus() const { return _status; }
  // Hook: stores the status; DIZZ also ends the unit's super dimming.
  virtual void setStatus(BATTLE_STATUS status);
  void setYD_Bian(bool on) { _yd_bian = on; }
  bool getYD_Bian() const { return _yd_bian; }
  // The idle loop ("yd_idle" transformed), then not moving.
  void changeToIdel();
  // The run loop ("yd_run" transformed), then status RUN and moving, also without the loop.
  void changeToMove();
  // The death start: undims, loses its buffs and actions, returns to the ground line and, 1 s
  // later, empties and hides its slot nodes.
  void doDeathAnimationStart();
  // The moving flag; true is refused for the world boss.
  void setMove(bool on);
  bool isMoving() const { return _isMoving; }

  // --- Attack process position and cooldown clock ---
  // -1 before the first attack; a stored 0 reads as 1.
  int getProcessIndex() const;
  void resetProcessIndex() { _attackIndex = -1; }
  void gotoNextAttackProcessIndex();
  void gotoBackAttackProcessIndex();
  double getLastAttackTime() const { return _lastAttackTime; }
  void setLastAttackTime(double seconds) { _lastAttackTime = seconds; }
  void addNormalAtkTimes() { ++_normalAtkCount; }
  void setNormalAtkCount(std::optional<double> n);
  int getNormalAtkTimes() const { return _normalAtkCount; }
  bool isUseTalent() const { return _isUseTalent; }
  void setUseTalent(bool on) { _isUseTalent = on; }

  // --- Hooks of the combat scripts ---
  virtual void doAnimationStart(const engine::SkeletonEvent&) {}
  virtual void doAnimationEnd(const engine::SkeletonEvent&) {}
  // The base hurts the remembered targets of the animation playing now.
  virtual void doAnimationEvent(const engine::SkeletonEvent& event);
  virtual void addAttackCountOnce(const engine::SkeletonEvent&) {}
  // Undoes a script's growth or removes its particles (heroes 24, 13, 20, 54).
  virtual void setBigToNormal() {}
  // Pre-creates a script's effects; changes no battle state.
  virtual void _initCache() {}
  // Asked by the scene before a super of hero 34 or 50.
  virtual bool canDoSuper() { return true; }
  // The super's floor effect, at the start of "atk0".
  virtual void doSuperAnimationStart(const engine::SkeletonEvent& event);
  // The base completion step; a script that takes over completions calls it itself.
  virtual void _doAnimationComplete(const engine::SkeletonEvent& event);
  void setDoOtherAnimationStartCheckFunction(CheckFunction fn) { _startCheck = std::move(fn); }
  void setDoOtherAnimationCompleteCheckFunction(CheckFunction fn) {
    _completeCheck = std::move(fn);
  }
  void setDoOtherAnimationEventCheckFunction(CheckFunction fn) { _eventCheck = std::move(fn); }
  bool doOtherAnimationStartCheck(const engine::SkeletonEvent& e) const;
  bool doOtherAnimationCompleteCheck(const engine::SkeletonEvent& e) const;
  bool doOtherAnimationEventCheck(const engine::SkeletonEvent& e) const;
  // Removes the four runtime callbacks (also done at cleanup).
  void _unregisterSpineEventHandler();
  void cleanup() override;

  // --- Slots and effects ---
  // A new effect skeleton at the unit's time scale, at `scale` or the unit's vertical scale.
  std::shared_ptr<BattleSkeleton> getEffectSpineFromCache(std::string_view prefix,
                                                          std::optional<float> scale = {});
  // Reads the skeleton getEffectSpineFromCache would make into the skeleton cache, no node made.
  void preloadEffectSpine(std::string_view prefix, std::optional<float> scale = {}) const;
  struct SlotNodeParams {
    std::shared_ptr<engine::Node> node;
    std::string slotName;
    std::optional<int> zorder;  // the slot node's own z-order
  };
  // Adds the node to the slot, its scale divided by the unit's vertical scale.
  void addNodeForSlot(const SlotNodeParams& params);
  // The slot's centre in the running scene's space; (0, 0) without the slot.
  engine::Vec2 getSlotPositionInWorld(std::string_view slotName);

  // --- Buffs ---
  // The container node of buff kind `type` (1 to 3 made with the unit, others on demand).
  engine::Node* getBuffAddNode(int type);
  // Ends hiding and being caught, sets the attack-speed scale to 1 and removes every buff of
  // kinds 1 to 3; heroes 24 and 13 then undo their growth.
  void removeBuffEffect();
  // Ends every buff of one container kind.
  void removeBuffEffectByType(int type);
  // One landed application of a buff row: its node (the effect's visual or an empty node) and
  // the handler that undoes the effect, run once when the stack ends.
  struct BuffStack {
    BuffRow row;
    std::shared_ptr<engine::Node> node;
    std::function<void()> doStop;
  };
  using BuffStackList = std::vector<std::shared_ptr<BuffStack>>;
  // The live stacks of one container kind, by buff id, oldest first.
  std::map<long long, BuffStackList>& getBuffTable(int type) { return _buffTb[type]; }
  // A node that the control pauses (freeze, frozen, petrification) leave running.
  void markBuffNode(const engine::Node* node, bool on);

  // --- Skills by animation and frame event, reach and cooldown ---
  // "1" atk1, "2" atk2, "3" atk3; anything else (none included) "atk".
  static std::string_view getAtkAnimNameByProcessId(std::optional<char> code);
  SkillRow& getSkillByAction(std::string_view animation);
  SkillRow& getSkillByAtkDone(std::string_view event);
  double getSkillAttackRangeBySkill(const SkillRow& skill) const { return skill.range; }
  double getSkillHurtRangeBySkill(const SkillRow& skill) const { return skill.attackrange; }
  // coldtime x (2 - attack-speed scale) ms, never below 0.
  double getSkillCdByAction(const SkillRow& skill) const;

  // --- Walking and facing ---
  // One frame of walking: `speed` (MOVE_SPEED when absent) x the move-speed scale, along the
  // facing; with `toCheck` the unit turns at 20 px from either screen edge.
  void move(std::optional<double> speed = std::nullopt, bool toCheck = true);
  void moveY(double speed);
  void setFaceDirection(std::optional<BATTLE_DIRECTION> direction);
  BATTLE_DIRECTION getFaceDirection() const { return _direction.value_or(BATTLE_DIRECTION::RIGHT); }
  // Sets the z-order and has the scene re-sort both sides.
  void updateZorder(int z);

  // --- Targets ---
  using UnitList = std::vector<Animal*>;
  void setSelectedTargets(const std::string& animation, UnitList targets);
  // The targets remembered for an animation; null when none were.
  const UnitList* getSelectedTargets(std::string_view animation) const;
  // The targets the scene would choose now for the skill; nothing when it gives none.
  std::optional<UnitList> getNowSkillTarges(const SkillRow& skill);
  // The units a hit of `skill` lands on: of several, the living hurtable ones; of one, that unit
  // and, with a splash radius, the living hurtable foes its splash reaches. Nothing when empty.
  std::optional<UnitList> getHurtableTargets(const UnitList* selected, const SkillRow& skill);

  // --- Per-skill counters of the running cast ---
  struct HitCount {
    int _lastAtkCount = 0;
    int _hitCount = 0;
    bool _useSelf = false;
  };
  void _doAddSkillAtkCount(const SkillRow& skill, std::optional<int> hitIndex = std::nullopt);
  void _doAddSkillHitCount(const SkillRow& skill);
  int getSkillAtkCount(const SkillRow& skill) const;
  HitCount& getSkillHitCount(const SkillRow& skill) { return _hitcount[skill.skillid]; }

  // --- Hits ---
  struct HurtParams {
    SkillRow* skill = nullptr;
    std::optional<UnitList> targets;
    std::optional<int> count;        // this hit's number within the cast
    std::optional<int> isMingzhong;  // a roll already drawn: every living target is hit
    bool addMingzhongMp = false;
    bool isTalentSkill = false;
    std::optional<double> skillHurt;  // written before the buffs are applied
  };
  // Resolves one hit event of `skill` on the targets (see AnimalHurt.cpp for the order).
  void doHurt(HurtParams params);
  // Whether the skill hits the target, and the roll drawn (none when no roll was needed).
  std::pair<bool, std::optional<int>> isSkillMingzhong(const SkillRow& skill, Animal* target);
  void showMissTip(Animal* target);
  // The raw damage of the skill on this unit's values.
  double _getSkillHurt(const SkillRow& skill) const;
  // The amount bounded by the skill's damage cap on this unit's values, sign kept.
  double getHeroHurtFix(const SkillRow& skill, double amount) const;
  // One recorded draw 0..max (100 when absent) through the scene.
  int drawRandom(std::optional<int> max = std::nullopt);

  // --- HP change ---
  struct TipChange {
    double blood = 0;  // below 0 damage, above 0 healing
    vx::action::type _type = vx::action::type::buff;
    bool crit = false;
    std::string text;  // the tip key of a text tip
    const SkillRow* skill = nullptr;
    std::optional<int> count;
    engine::Node* parent = nullptr;
    std::optional<engine::Vec2> position;
    bool isBuffHurt = false;
    Animal* attacker = nullptr;
  };
  // The single entry of every HP change; the tip shown, or null when the change was refused.
  std::shared_ptr<engine::Node> runActionTip(TipChange change);
  bool _isHittable(const Animal* attacker = nullptr) const;
  // A text tip over the unit, without any test or HP change.
  std::shared_ptr<engine::Node> runTip(vx::action::type kind, const std::string& text);

  // --- Buffs and talents ---
  void doBuff(HurtParams& params);
  void _doBuffByOne(HurtParams& params, BuffRow& buff, int targetType);
  bool isBuffMingzhong(const SkillRow& skill, Animal* target, const BuffRow& buff);
  double _getBuffHurt(const SkillRow& skill, const BuffRow& buff, const Animal* target,
                      std::optional<double> skillHurt) const;
  int getBuffCount(const BuffRow& buff, std::optional<int> container = std::nullopt);
  BuffStackList* getBuffNodesById(long long id);
  void stopBuffByInfo(const std::shared_ptr<BuffStack>& stack, bool isRemove = true);
  void removeBuffEffectById(long long id);
  int _getBuffTypeCount(int code) const;
  // Adds (true) or takes (false, never below 0) one; true when the counter is 0 afterwards.
  bool _countBuffByNum(int code, bool isPlus);
  bool hasTalentLock() const { return _talentNode != nullptr; }
  // Offers a talent trigger; `attacker` for the triggers that know one.
  void doTalent(int talentEffType, Animal* attacker = nullptr);
  void waveRest(bool isRecover);

  // Puts the unit back to its state at the start of the battle (anger, shield, dimming, side,
  // slot and wave stay).
  void reset();

 protected:
  static std::size_t index(SkillSlot slot) { return static_cast<std::size_t>(slot); }
  // Base attack-start work of the started animation.
  virtual void _doAttackAnimationStart(const engine::SkeletonEvent& event);

 private:
  void buildSkills(long long skillHeroId, bool monster);
  void buildHpBar();
  void buildStarVisuals(int star);
  void buildBossMarkers();
  void wireCallbacks();
  void setStartValues(const UnitParams& params, double startMaxHp, double startHp);
  void pauseNodes(bool pause, bool spareBuffNodes);
  bool refusesControl() const { return _isImmuneControl || _isWorldBoss || _isMonsterImmunize; }
  void setPauseState(bool& flag, bool on);
  void applyOutline(bool on);
  void endBuffsOf(int type);
  void hitFeedback(Animal* target);
  void hitEffect(const SkillRow& skill, Animal* target);
  double hitDamage(const SkillRow& skill, Animal* target, double raw, bool crit,
                   vx::action::type& kind) const;
  void mpFromHit(const SkillRow& skill, Animal* victim, double d, double shieldBefore);
  void gainMp(double amount);
  void showHpBar(double percent);
  void landStack(HurtParams& params, BuffRow& buff, Animal* target);
  void endStack(int type, const std::shared_ptr<BuffStack>& stack);
  bool gateAllows(HurtParams& params, const BuffRow& buff, Animal* target);
  void startEffect(HurtParams& params, const BuffRow& buff, Animal* target, BuffStack& stack);
  double unitValue(int code) const;

  // Identity and data.
  long long _id = 0;
  long long _heroId = 0;
  ANIMAL_TYPE _heroType = ANIMAL_TYPE::PLAYER;
  UnitData _heroData;
  UnitData _restoredHeroData;
  UnitStats _stats;
  std::array<SkillRow, 6> _skills;  // every member of a SkillRow has its default
  std::vector<char> _attackprocess;
  double _stand_range = 0;
  double _beginanger = 0;
  std::optional<double> _angerrecover;
  std::optional<double> _hprecover;
  double _antiangercost = 0;
  double _suckblood = 0;

  // Placement.
  BATTLE_SIDE _side = BATTLE_SIDE::LEFT;
  int _standId = 0;
  int _wave = 1;
  std::optional<int> _defaultLineNum;
  std::optional<int> _defaultRootY;

  // Flags.
  bool _isAlive = true;
  bool _isInFight = false;
  engine::Action* _coverAction = nullptr;
  double _moveSpeedScale = 1;
  double _speedScale = 1;
  bool _isImmuneControl = false;
  bool _isSilence = false;
  bool _cannotmove = false;
  bool _isWaiImmune = false;
  bool _isNeiImmune = false;
  bool _isBeCatched = false;
  bool _isHiding = false;
  bool _isFreeze = false;
  bool _isFroze = false;
  bool _isPetrifaction = false;
  bool _isTargetable = true;
  bool _isAddict = false;
  bool _hurtable = true;
  bool _detectable = true;
  bool _isCannotBemoved = false;
  bool _paused = false;
  bool _noramlPause = false;
  int _dimCount = 0;
  static inline std::uint64_t s_holdStateChanges = 0;
  bool _dim = false;
  bool _isNpc = false;
  bool _isWorldBoss = false;
  bool _isStageBoss = false;
  bool _isMonsterImmunize = false;

  // HP and MP.
  double _hp_total = 0;
  double _hp_begin = 0;
  double _hp_now = 0;
  double _hp_extra = 0;
  double _mp_now = 0;

  // Animation state.
  BATTLE_STATUS _status = BATTLE_STATUS::IDLE;
  std::string _animationName;
  bool _isMoving = false;
  bool _yd_bian = false;
  double _lastAttackTime = 0;
  std::optional<int> _attackIndex;
  int _normalAtkCount = 0;
  bool _isUseTalent = false;
  CheckFunction _startCheck, _completeCheck, _eventCheck;

  // Nodes.
  std::shared_ptr<engine::Node> _unPauseNode;
  std::shared_ptr<BattleSkeleton> _glow;
  std::shared_ptr<engine::Sprite> _hpBarBG;
  std::shared_ptr<engine::ProgressTimer> _hpActionBar;
  std::shared_ptr<engine::ProgressTimer> _hpBar;
  std::map<int, std::shared_ptr<engine::Node>> _buffContainers;
  std::map<int, std::map<long long, BuffStackList>> _buffTb;
  std::set<const engine::Node*> _buffNodes;
  std::map<int, int> _buffTypeCounts;
  std::shared_ptr<engine::Node> _talentNode;
  bool _inTalent = false;  // the unit's talent is firing
  std::optional<BATTLE_DIRECTION> _direction;
  std::map<std::string, UnitList, std::less<>> _targets_with_attackrange;
  std::map<long long, int> _attackcount;
  std::map<long long, HitCount> _hitcount;
  double _lastHpPercent = 100;
};
