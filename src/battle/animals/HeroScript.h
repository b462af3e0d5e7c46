// HeroScript: the base of every hero's combat script. A script is a subclass of the battle unit
// that replaces the unit's hooks (doAnimationStart, doAnimationEvent, setStatus, _initCache,
// canDoSuper, setBigToNormal) whole, never calling the unit's versions; everything else (skills,
// remembered targets, hits, HP, buffs, the status machine) stays the unit's.
//
// A unit of a script is made in three steps: the unit's own construction (Animal's constructor:
// skeleton, data, skills, HP bar, runtime callbacks; no hook of the script can run then, since
// the script's part of the object does not exist yet), then the script's methods take the place
// of the unit's (the object becomes the script's class), then the script's `ctor` with the same
// UnitParams. The unit's runtime callbacks call the hooks in a fixed order (AnimalAnimation.cpp):
// the check function of that kind first (true swallows the callback), then the unit's own work,
// then the hook.
//
// The common steps every script is written in are defined here once: frame-event dispatch, hurt,
// super portrait, projectile flight with its angle rule, slot effect, placed effect, screen
// shake, knock-back guard and the effect cache. Every effect node is made new when needed and
// removes itself after its delay as an action of its own, so it belongs to the unit layer or to
// the slot it sits on, never to the caster: it still plays, lands and hurts after the caster has
// died. A delayed step holds its caster and targets weakly and skips whichever is gone.
// Durations are seconds of battle time: the battle's speed setting scales them all.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ActionInterval.h"
#include "engine/core/Geometry.h"
#include "src/battle/Animal.h"

class HeroScript : public Animal {
 public:
  // Builds a unit of script T (a subclass of HeroScript) in the three steps above.
  template <class T>
  static std::shared_ptr<Animal> create(const UnitParams& params) {
    std::shared_ptr<T> unit = Animal::_create<T>(params);
    static_cast<HeroScript&>(*unit).ctor(params);  // whatever access T gives its override
    return unit;
  }

  explicit HeroScript(const UnitParams& params) : Animal(params) {}

  // The growth of the four heroes that grow; called by their scripts only.
  virtual void setNormalToBig() {}

  // The angle rule of a flight from `from` to `to`: with dx the horizontal and dy the vertical
  // gap, the rotation becomes 0 (dx > 0) or 180 (dx < 0) minus atan(dy / dx) in degrees,
  // clockwise-positive, so that an image drawn pointing right points at `to`. dx = 0 leaves the
  // rotation as it is.
  static void turnAlongFlight(engine::Node& node, engine::Vec2 from, engine::Vec2 to);

  // The z-order of the super portrait in the unit layer.
  static constexpr int kPortraitZOrder = 100;
  // How long the super portrait stays.
  static constexpr double kPortraitSeconds = 1.5;

 protected:
  // Runs once after the unit's own construction, with the same params; the default does nothing.
  virtual void ctor(const UnitParams&) {}

  // --- Status ---
  // What every `setStatus` override does first: stores the status and, for a stun, ends the
  // unit's super dimming, as the unit's own `setStatus` does.
  void storeStatus(BATTLE_STATUS status) { Animal::setStatus(status); }

  // --- Frame-event dispatch ---
  // What a frame event is about: its name, the animation playing now on the unit's skeleton,
  // that animation's skill and the targets the scene remembered for it (null when none).
  struct FrameEvent {
    std::string name;
    std::string animation;
    SkillRow* skill = nullptr;
    const UnitList* remembered = nullptr;
  };
  FrameEvent frameEvent(const engine::SkeletonEvent& event);
  // The hurtable targets of the event, taken now; nothing when there are none.
  std::optional<UnitList> hurtableTargets(const FrameEvent& event);

  // --- Hurt ---
  struct HurtOptions {
    std::optional<int> count;        // the hit's number within the cast; none: the next one
    std::optional<int> isMingzhong;  // a certain hit, with this number for the crit test
    bool addMingzhongMp = false;
  };
  // One hit of the skill on the listed targets.
  void hurt(SkillRow& skill, UnitList targets, const HurtOptions& options);
  void hurt(SkillRow& skill, UnitList targets);

  // --- Super portrait ---
  // For a player-type unit only: the portrait "dazhao" + the unit's hero id, mirrored when the
  // unit faces left, at half the window's width and three quarters of its height raised by
  // `extraHeight`, in the unit layer at z 100, with the skill name on its "mid" slot, both gone
  // after 1.5 s.
  void showSuperPortrait(float extraHeight = 0);
  // Loads the portrait pair ahead, at the scale it is shown at.
  void preloadSuperPortrait();

  // --- Projectile flight ---
  struct Flight {
    std::shared_ptr<engine::Node> projectile;
    Animal* target = nullptr;
    double speed = 1000;         // points per second
    double factor = 1;           // multiplies the flight time
    bool horizontalGap = false;  // time from the horizontal gap instead of the distance
    bool turn = true;                   // the angle rule at launch (off for self-turning ones)
    std::optional<engine::Vec2> start;  // none: this unit's "firePoint" taken at launch
    std::optional<engine::Vec2> end;    // none: the target's "midPoint" taken at launch
    std::optional<int> zorder;          // none: the projectile keeps its own
    engine::Vec2 endOffset;             // added to the end point
    // On arrival, after the projectile is removed; the target is null when it is gone. The
    // default hurts the target alone with count 1 of `skill`.
    std::function<void(HeroScript& caster, Animal* target)> onArrival;
    SkillRow* skill = nullptr;
  };
  // From this unit's "firePoint" to the target's "midPoint" (or the given end), both taken now:
  // the projectile is placed and turned by the angle rule (unless told not to), handed to the unit layer at its own z-order and moves
  // in a straight line; the end point does not follow the target.
  void flyProjectile(Flight flight);

  // The lob from `from` to `to` (raised by `endRise` at its end): a cubic Bezier path whose
  // control points stand a quarter and a half of the way along, lifted 100 and 50 points over
  // the middle height, or 150 and 100 from a straight distance of 300 on.
  static engine::BezierConfig lobPath(engine::Vec2 from, engine::Vec2 to, float endRise = 0);

  // Hands a node to the unit layer at `zorder` (none: its own).
  static void handToScene(std::shared_ptr<engine::Node> node, std::optional<int> zorder);

  // --- Slot and placed effects ---
  struct EffectParams {
    std::string path;       // the effect skeleton, without extension
    std::string animation;  // played once; empty: none is started
    double removeAfter = 0;
    std::optional<float> scale;  // none: the caster's vertical scale
    std::optional<int> zorder;
    bool flipped = false;  // x scale negated after placing
  };
  // The effect on `slot` of `unit`, moving with it (the slot's z-order set when given). It
  // removes itself after the delay, or earlier when the unit empties the slot. Null when the
  // unit lacks the slot.
  std::shared_ptr<BattleSkeleton> slotEffect(Animal& unit, std::string_view slot,
                                             const EffectParams& params);
  // The effect at a point of the scene, handed to the unit layer.
  std::shared_ptr<BattleSkeleton> placedEffect(engine::Vec2 at, const EffectParams& params);

  // --- Lifting slam ---
  // A hard shake, then, on a living target, the slam effect at its feet: at the effect's first
  // hit the target is lifted 200 points and hurt as hit 1 of `skill`, at its second hurt as
  // hit 2, each with a hit effect; when the effect ends the target falls, bounces and lands on
  // its ground line. The world boss is hurt but never moved.
  void liftingSlam(SkillRow& skill, Animal& target);

  // --- Screen shake ---
  // Absent values take the scene's shake defaults.
  static void shakeScreen(std::optional<double> delta = std::nullopt,
                          std::optional<double> time = std::nullopt);

  // --- Cosmetic draws ---
  // A whole number from `min` to `max` that only changes how something looks: the battle
  // scene's cosmetic generator, never the battle's random record; the middle of the range when
  // no scene answers.
  static int cosmeticDraw(int min, int max);

  // --- Knock-back guard ---
  // Whether a script may move, lift or throw the unit by force: never the world boss, nor (when
  // `immunityToo`) a unit that must not be moved.
  static bool canBeForced(const Animal& unit, bool immunityToo = true);

 public:
  // Puts a unit that was lifted, thrown or dragged back onto its ground line (its "root" slot
  // at the line's y); x stays.
  static void backToGroundLine(Animal& unit);

 protected:

  // --- Effect cache ---
  // Whether the skill of a slot is learned (level above 0; a missing level counts 0).
  bool skillLearned(SkillSlot slot) const;
  // Loads effect skeletons (at `scale`, none: the unit's vertical scale) and images ahead; no
  // node is kept. A skeleton this unit has read at that scale before is not asked for again:
  // the skeleton cache keeps what it read for the whole game, so the preloads of a later wave
  // start would only find it there. Images are asked for every time, since the battle's start
  // drops the unused textures.
  void preloadEffects(std::initializer_list<std::string_view> paths,
                      std::optional<float> scale = std::nullopt);
  static void preloadImages(std::initializer_list<std::string_view> paths);

  // A weak hold on a unit for a step that runs later.
  static std::weak_ptr<Animal> holdWeakly(Animal* unit);
  // The same for a list of units, and the units of such a hold that still exist, in order.
  using HeldUnits = std::vector<std::weak_ptr<Animal>>;
  static HeldUnits holdWeakly(const UnitList& units);
  static UnitList stillHeld(const HeldUnits& held);

 private:
  // The skeletons preloadEffects has read for this unit, each with its scale.
  std::vector<std::pair<std::string, float>> _skeletonsRead;
};
