// What a landed buff stack does, by its effect code: the gate that may refuse the unit, the
// start (HP or anger over time, stats, speeds, immunities, shield, stun and the other controls),
// the stop handler that undoes it, its floating tip and its visual.
#include <algorithm>
#include <cmath>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/Animal.h"
#include "src/battle/BattleEvent.h"
#include "src/data/GameData.h"
#include "src/framework/NodeTimers.h"
#include "src/init/GlobalValues.h"
#include "src/macro/Macro.h"
#include "src/macro/Shaders.h"

namespace {

using vx::action::type;
namespace A = BATTLE_ANIMATION_ACTION;

// The shields that a newly landed shield clears from the target before it starts.
constexpr long long kShieldBuffs[] = {7, 112, 142, 275};
// While a stack of this one lives on the target, other shields are refused; a new stack of this
// one still gets through.
constexpr long long kBlockingShield = 275;

// Calls `tick` every `interval` seconds, `count` times (the first after one interval), as one
// action of its node, so that a tick due at the same moment as the stack's end comes first.
class TickTimeline : public engine::ActionInterval {
 public:
  // The length is interval times count, so the last tick falls on the action's very end.
  TickTimeline(double interval, int count, std::function<void()> tick)
      : engine::ActionInterval(interval * count),
        interval_(interval),
        count_(count),
        tick_(std::move(tick)) {}
  void update(double t) override {
    double elapsed = t * getDuration();
    // One long frame can owe several ticks: with an interval of 0.5, a jump to 1.1 seconds fires
    // the first two at once. The 1e-9 keeps rounding from losing a tick that is due exactly now,
    // above all the last.
    while (done_ < count_ && (done_ + 1) * interval_ <= elapsed + 1e-9) {
      ++done_;
      tick_();
    }
  }

 private:
  double interval_;
  int count_;
  int done_ = 0;
  std::function<void()> tick_;
};

// Calls `tick` every `interval` seconds for as long as the node lives.
void tickForever(engine::Node& node, double interval, std::function<void()> tick) {
  node.runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::DelayTime::create(interval), engine::CallFunc::create(std::move(tick))})));
}

// The fade fills the last 0.2 seconds. For a shorter duration the wait is 0 and the fade starts at
// once.
void fadeAtTheEnd(engine::Node& node, double durationSeconds) {
  node.runAction(
      engine::Sequence::create({engine::DelayTime::create(std::max(0.0, durationSeconds - 0.2)),
                                engine::FadeOut::create(0.2)}));
}

// A visual the stack is shown with: an effect skeleton on a slot of the unit.
struct SlotVisual {
  int code;
  long long buffId;  // 0: any buff of the code
  const char* stem;
  const char* animation;
  const char* slot;
  int z;
};

// Looked up by effect code and buff id together. A buff with no row here may still get a visual
// further down in startEffect, or else a bare node.
constexpr SlotVisual kSlotVisuals[] = {
    {2, 10, "res/effect/004/atk1/004atk1", "atk1", "midPoint", 10},
    {2, 143, "res/effect/040/atk2/atk2_xunhuan", "animation", "midPoint", 10},
    {2, 207, "res/effect/030/atk2/atk2_2", "atk", "root", -10},
    {24, 233, "res/effect/028/atk2/atk2_2", "animation", "hpBarPoint", 10},
    {27, 150, "res/effect/041/atk0/atk0_1", "animation", "midPoint", 10},
    {29, 7, "res/effect/003/atk1/atk1", "atk1", "root", 10},
    {29, 112, "res/effect/031/atk1/atk1", "atk1", "midPoint", 10},
    {29, 142, "res/effect/040/atk0/atk0_bao", "idle", "midPoint", 10},
    {29, 267, "res/effect/044/atk/atk_beidong", "chixu", "root", 10},
    {29, 275, "res/effect/039/atk3/atk3", "atk3", "root", 10},
    {40, 241, "res/effect/024/atk3", "atk3", "midPoint", 10},
};

}  // namespace

// More than a question: it may start a lock, remove shields or set a control flag on the target.
// Call it once per landing and go on to the start when it answers true. The lock belongs to this
// unit, the other checks and changes to the target.
bool Animal::gateAllows(HurtParams&, const BuffRow& buff, Animal* target) {
  // A cooldown held as a child node: while the node exists, the buff is refused. A recovertime of
  // 5000 blocks it for 5 seconds. Buffs 121 and 268 share the one node, so either of them also
  // holds back the other on this unit.
  auto takesLock = [&] {
    if (_talentNode) return false;
    _talentNode = engine::Node::create();
    addChild(_talentNode);
    markBuffNode(_talentNode.get(), true);
    framework::performWithDelay(
        _talentNode.get(),
        [this] {
          markBuffNode(_talentNode.get(), false);
          // Moving the pointer out empties the member, which opens the lock again, while the local
          // copy keeps the node alive through its own removal.
          auto lock = std::move(_talentNode);
          lock->removeFromParent();
        },
        buff.recovertime / 1000);
    return true;
  };
  switch (buff.buffeffect) {
    case 2:
      return buff.buffid != 121 || takesLock();
    case 4:
      return buff.buffid != 268 || takesLock();
    case 3:
    case 24:
    case 25:
      // Only the lowering kind (type 2) is refused by a world boss; a raising buff of these codes
      // lands.
      return !(buff.type == 2 && target->isWorldBoss());
    case 29: {
      if (buff.buffid != kBlockingShield) {
        // The blocking shield's stacks are filed under its own type, which need not be that of the
        // arriving buff, so it is read from its data row, with 1 when there is no row.
        auto row = BuffRow::parse(gameData().getRowByPrimaryKey("SkillBuffList", "275"));
        int container = row ? row->type : 1;
        auto& table = target->_buffTb[container];
        auto it = table.find(kBlockingShield);
        // An entry left with no stacks does not block.
        if (it != table.end() && !it->second.empty()) return false;
      }
      // Old shields must go before the new one starts: a shield's stop sets the extra HP to 0 and
      // would wipe out what the new one has just set.
      for (long long id : kShieldBuffs) target->removeBuffEffectById(id);
      return true;
    }
    case 32:
      return !(target->isImmuneControl() || target->isWorldBoss() || target->isMonsterImmunize() ||
               target->getHeroId() == 6 || target->getHeroId() == 47);
    case 33:
      // This case and the control cases below set the flag and read it back, so a setter that
      // refuses turns the buff away. On success the flag is already on when startEffect runs.
      target->setFreeze(true);
      return target->isFreeze();
    case 34:
      target->setFrozen(true);
      return target->isFrozen();
    case 35:
      target->setSilence(true);
      return target->isSilence();
    case 37:
      target->setAddict(true);
      return target->isAddict();
    case 42:
      target->setPetrifaction(true);
      return target->isPetrifaction();
    case 43:
      target->setCannotMove(true);
      return target->isCannotMove();
    default:
      return true;
  }
}

// Runs on the target; `caster` landed the buff.
void Animal::startEffect(HurtParams& params, const BuffRow& buff, Animal* caster,
                         BuffStack& stack) {
  const SkillRow& skill = *params.skill;
  const int code = buff.buffeffect;
  // The sign of the change: type 1 raises, any other type lowers.
  const double s = buff.type == 1 ? 1 : -1;
  const double a = caster->_getBuffHurt(skill, buff, this, params.skillHurt);
  // The data rows give times in milliseconds; the actions take seconds.
  const double seconds = buff.duration / 1000;
  const double interval = buff.triggeroppotunity / 1000;
  auto self = std::static_pointer_cast<Animal>(shared_from_this());
  // Ticks run long after this call, so they hold both units weakly and neither is kept alive by a
  // buff on the other.
  std::weak_ptr<Animal> weakSelf = self;
  std::weak_ptr<Animal> weakCaster = std::static_pointer_cast<Animal>(caster->shared_from_this());

  // The stack's node: its visual where it has one.
  for (const auto& v : kSlotVisuals) {
    if (v.code != code || (v.buffId && v.buffId != buff.buffid)) continue;
    auto effect = caster->getEffectSpineFromCache(v.stem);
    addNodeForSlot({.node = effect, .slotName = v.slot, .zorder = v.z});
    effect->setAnimation(0, v.animation, true);
    // Replaces the looping start made just above.
    if (buff.buffid == 7) {  // "atk1" once, then "atk2" for good
      effect->setAnimation(0, "atk1", false);
      effect->addAnimation(0, "atk2", true);
    }
    stack.node = effect;
  }
  if (code == 32) {
    auto stars = vx::createSpriteFrameSp({.file = "res/tmpbattle/effect/buff/dizz",
                                          .name = "dizz_",
                                          .startIndex = 1,
                                          .endIndex = 6,
                                          .perUnit = 0.1});
    stars->setAnchorPoint({0.5f, 0.5f});
    stars->setPosition(0, 30);
    addNodeForSlot({.node = stars, .slotName = "hpBarPoint", .zorder = 10});
    stack.node = stars;
  } else if (code == 37) {
    auto hearts = vx::createSpriteFrameSp({.file = "res/tmpbattle/effect/buff/addict",
                                           .name = "addict_",
                                           .startIndex = 1,
                                           .endIndex = 9,
                                           .perUnit = 0.2});
    hearts->setAnchorPoint({0.5f, 0.5f});
    hearts->setPosition(20, 20);
    addNodeForSlot({.node = hearts, .slotName = "hpBarPoint", .zorder = 10});
    stack.node = hearts;
  } else if (code == 35) {
    auto word = vx::createSprite("res/fonts/buffWord/silence.png");
    word->setAnchorPoint({0.5f, 0.5f});
    addNodeForSlot({.node = word, .slotName = "hpBarPoint", .zorder = 10});
    word->setScaleX(-word->getScaleX());
    stack.node = word;
  } else if ((code == 2 && buff.buffid == 98) || (code == 42 && buff.buffid == 270)) {
    // Buff 98 plays at the centre of the design area, at scale 1 and the caster's z order; buff
    // 270 plays where the unit's midPoint is now. Both are handed over by event instead of being
    // hung on a slot, so they do not follow the unit through one.
    bool centre = buff.buffid == 98;
    auto effect = caster->getEffectSpineFromCache(
        centre ? "res/effect/027/atk0/atk0_1" : "res/effect/039/atk0/atk0",
        centre ? std::optional<float>(1.f) : std::nullopt);
    effect->setPosition(centre ? engine::Vec2{kDesignSize.width / 2, kDesignSize.height / 2}
                               : getSlotPositionInWorld("midPoint"));
    effect->setAnimation(0, centre ? "animation" : "atk_1", true);
    BattleEvent::PlayEffect play{.node = effect, .zorder = centre ? caster->getLocalZOrder() : 10};
    BattleEvent::dispatch(EVENT_NAME_BATTLE_PLAY_EFFECT, play);
    stack.node = effect;
  } else if (code == 34 && buff.buffid == 278) {
    auto ice = caster->getEffectSpineFromCache("res/effect/020/atk22");
    addNodeForSlot({.node = ice, .slotName = "root", .zorder = 10});
    ice->setScaleX(-ice->getScaleX());
    ice->setAnimation(0, "01", false);
    stack.node = ice;
  }
  // Every stack needs a node, visible or not, because its ticks and its fade run as actions of
  // that node.
  if (!stack.node) {
    stack.node = engine::Node::create();
    getBuffAddNode(buff.type)->addChild(stack.node);
  }
  // Stop handlers below capture this reference, so stack.node must keep the same node until the
  // stack has stopped.
  engine::Node& node = *stack.node;
  // Counts the stacks of this code on the unit up or down; when counting down, true means that the
  // last one has gone.
  auto counted = [this, code](bool plus) { return _countBuffByNum(code, plus); };
  // A flag shared by every stack of the code: on now, off when the last of them stops.
  auto countedFlag = [&](void (Animal::*set)(bool)) {
    counted(true);
    (this->*set)(true);
    // The helper and the setter are captured by value, since both locals are gone when the stop
    // runs.
    stack.doStop = [this, counted, set] {
      if (counted(false)) (this->*set)(false);
    };
  };

  switch (code) {
    case 2: {
      bool heal = buff.type == 1;
      // Healing is scaled by the caster's healing and then by the target's healing received: 100
      // with 20 and 10 gives 100 * 1.2 * 1.1 = 132. Both are read once, at the start. Damage keeps
      // the plain amount.
      double value = heal ? a * (1 + caster->getHealNow() / 100) * (1 + getBehealedNow() / 100) : a;
      type kind =
          heal ? type::jiaxue : (skill.calculatetype == 1 ? type::wuligongji : type::fashugongji);
      // Ticks keep this bare pointer, so the skill row must outlive the stack.
      const SkillRow* skillPtr = &skill;
      long long buffId = buff.buffid;
      auto change = [weakSelf, weakCaster, value, kind, heal, skillPtr, buffId] {
        auto target = weakSelf.lock();
        auto from = weakCaster.lock();
        // A tick is dropped when either unit is gone or the target is dead.
        if (!target || !from || !target->isAlive()) return;
        if (heal) {
          auto sparkle =
              vx::createSpriteFrameSp({.file = "res/tmpbattle/effect/buff/blood_change_up",
                                       .name = "blood_change_up_",
                                       .startIndex = 1,
                                       .endIndex = 9,
                                       .perUnit = 0.1,
                                       .isCircle = false});
          sparkle->setAnchorPoint({0.5f, 0.5f});
          target->addNodeForSlot({.node = sparkle, .slotName = "midPoint", .zorder = 10});
        }
        if (buffId == 259) {
          auto flash = from->getEffectSpineFromCache("res/effect/036/atk2/atk2_2");
          target->addNodeForSlot({.node = flash, .slotName = "root", .zorder = 10});
          flash->setAnimation(0, "atk0_1", false);
          flash->runAction(engine::Sequence::create(
              {engine::DelayTime::create(1), engine::RemoveSelf::create()}));
        }
        // The sign tells healing (positive) from damage (negative). The fix is worked out anew on
        // each tick from the caster as it is then.
        double amount = from->getHeroHurtFix(*skillPtr, heal ? value : -value);
        target->runActionTip({.blood = amount,
                              ._type = kind,
                              .skill = skillPtr,
                              .isBuffHurt = true,
                              .attacker = from.get()});
      };
      // Buff 97 ignores its duration and ticks until it is stopped; with no interval it does
      // nothing.
      if (buff.buffid == 97) {
        if (interval > 0) tickForever(node, interval, change);
      } else if (seconds > 0) {
        // Only whole intervals count: 5000 over 2000 gives 2 ticks, at 2 and 4 seconds, and none
        // in the last second. With no interval there is no tick, only the fade.
        int ticks =
            interval > 0 ? static_cast<int>(std::floor(buff.duration / buff.triggeroppotunity)) : 0;
        if (ticks > 0) node.runAction(std::make_shared<TickTimeline>(interval, ticks, change));
        fadeAtTheEnd(node, seconds);
      } else {
        // Without a duration the change happens once, right now.
        change();
      }
      stack.doStop = [&node] { node.stopAllActions(); };
      break;
    }
    case 24: {
      double x = 1 + s * a;
      // A lowering of 1 or more would stop the unit or run it backwards: an amount of 1.2 gives
      // -0.2, which becomes 0.1.
      if (x <= 0) x = 0.1;
      setSpeedScale(x);
      runTip(type::buff, buff.type == 1 ? "24_1" : "24_2");
      if (buff.buffid == 277)
        vx::setShader(*this, "res/shader/FrozenShader.vsh", "res/shader/FrozenShader.fsh");
      // The id is copied because the buff row is only a reference here and the stop runs much
      // later.
      long long id = buff.buffid;
      // Any stop puts the scale back to 1, also while other stacks live; the server computes
      // it so.
      stack.doStop = [this, id] {
        setSpeedScale(1);
        if (id == 277) setGLProgramState(nullptr);
      };
      break;
    }
    case 25: {
      double m = buff.type == 1 ? 1 + a : 1 - a;
      setMoveSpeedScale(m);
      // The tip follows the scale read back after the change, not the buff's type.
      runActionTip({._type = type::buff,
                    .text = getMoveSpeedScale() > 1 ? "25_1" : "25_2",
                    .skill = &skill});
      if (buff.buffid == 279)
        vx::setShader(*this, "res/shader/FrozenShader.vsh", "res/shader/FrozenShader.fsh");
      long long id = buff.buffid;
      stack.doStop = [this, id] {
        setMoveSpeedScale(1);
        if (id == 279) setGLProgramState(nullptr);
      };
      break;
    }
    case 27:
      countedFlag(&Animal::setWaiImmune);
      break;
    case 28:
      countedFlag(&Animal::setNeiImmune);
      break;
    case 29: {
      setHpExtra(a);
      if (seconds > 0) fadeAtTheEnd(node, seconds);
      // Any shield's stop empties the shield, also a newer one's; the server computes it so.
      stack.doStop = [this, &node] {
        node.stopAllActions();
        setHpExtra(0);
      };
      break;
    }
    case 32: {
      // The flag _yd_bian chooses the second set of animations, here and again when the stun ends.
      playAnimation(_yd_bian ? A::BIAN_DIZZ : A::DIZZ, true);
      setStatus(BATTLE_STATUS::DIZZ);
      setMove(false);
      counted(true);
      stack.doStop = [this, counted] {
        // The count comes first in the test so that it falls on every stop. Only the last stun
        // returns the unit to idle, and only if it is alive and still stunned, so a death or a
        // newer status is not overwritten.
        if (counted(false) && _isAlive && _status == BATTLE_STATUS::DIZZ) {
          playAnimation(_yd_bian ? A::BIAN_IDLE : A::IDLE, true);
          setStatus(BATTLE_STATUS::IDLE);
        }
      };
      break;
    }
    case 33:
    case 34: {
      // The gate has already set the flag, so the start only counts the stack.
      counted(true);
      bool frozen = code == 34;
      long long id = buff.buffid;
      std::weak_ptr<Animal> weakCasterForShatter = weakCaster;
      stack.doStop = [this, counted, frozen, id, weakCasterForShatter] {
        // The shatter comes before the count, so each stack of buff 278 shows it, even while other
        // stacks still hold the unit.
        if (frozen && id == 278) {
          auto from = weakCasterForShatter.lock();
          auto shatter =
              (from ? from.get() : this)->getEffectSpineFromCache("res/effect/020/atk22");
          shatter->setPosition(getSlotPositionInWorld("root"));
          shatter->setScaleX(-shatter->getScaleX());
          shatter->setAnimation(0, "02", false);
          shatter->runAction(engine::Sequence::create(
              {engine::DelayTime::create(0.4333), engine::RemoveSelf::create()}));
          BattleEvent::PlayEffect play{.node = shatter, .zorder = 10};
          BattleEvent::dispatch(EVENT_NAME_BATTLE_PLAY_EFFECT, play);
        }
        if (!counted(false)) return;
        bool& flag = frozen ? _isFroze : _isFreeze;
        if (_dimCount >= 1) {
          // The flag is written directly here because the setter would let the unit move under the
          // dimming; the change is therefore counted by hand on the next line.
          flag = false;  // the super that dims the unit resumes it when it ends
          ++s_holdStateChanges;
        } else {
          frozen ? setFrozen(false) : setFreeze(false);
        }
      };
      break;
    }
    case 35: {
      countedFlag(&Animal::setSilence);
      const std::string& now = getNowAniName();
      // Silence also breaks off an attack or super in progress: the unit's dimming is removed and
      // it goes idle. Any other animation plays on.
      if (now == A::SUPER || now == A::ATK1 || now == A::ATK2 || now == A::ATK3) {
        _removeSelfDim();
        changeToIdel();
      }
      break;
    }
    case 37:
      countedFlag(&Animal::setAddict);
      break;
    case 38:
      countedFlag(&Animal::setHiding);
      break;
    case 40: {
      // Signed anger: an amount of 20 gives +20 for type 1 and -20 otherwise.
      double v = s * a;
      const SkillRow* skillPtr = &skill;
      const char* tip = buff.type == 1 ? "23_1" : "23_2";
      auto change = [weakSelf, v, skillPtr, tip] {
        auto target = weakSelf.lock();
        if (!target || !target->isAlive()) return;
        target->gainMp(v);
        // Only units of the left side announce the change, through an event named after their hero
        // id.
        if (target->getSide() == BATTLE_SIDE::LEFT) {
          BattleEvent::HeroPercentage data{.mpadd = v, .standId = target->getStandId()};
          BattleEvent::dispatch(EVENT_NAME_REFRESH_HERO_PERCENTAGE(target->getHeroId()), data);
        }
        target->runActionTip({._type = type::buff, .text = tip, .skill = skillPtr});
      };
      // With both a duration and an interval it ticks until the stack is stopped; the duration
      // sets no number of ticks here. If either is missing, it acts once.
      if (seconds <= 0 || interval <= 0) {
        change();
      } else {
        tickForever(node, interval, change);
      }
      stack.doStop = [&node] { node.stopAllActions(); };
      break;
    }
    case 41:
      countedFlag(&Animal::setImmuneControl);
      break;
    case 42:
      countedFlag(&Animal::setPetrifaction);
      break;
    case 43:
      countedFlag(&Animal::setCannotMove);
      break;
    default:
      // Codes 3 to 21 change one attribute by a signed amount, and the stop applies the same
      // amount negated: -50 at the start, +50 at the end. The amount is kept rather than worked
      // out again, as the caster's values may have changed by then.
      if (code >= 3 && code <= 21) {
        double extra = s * a;
        setAttributesByBuff(code, extra);
        // The tip's name joins code and direction, such as "5_2" for a lowering of code 5; code 21
        // shows none.
        if (code != 21) runTip(type::buff, std::to_string(code) + (buff.type == 1 ? "_1" : "_2"));
        bool up = buff.type == 1;
        // This flash is not the stack's node: it plays once and removes itself, however long the
        // buff lasts.
        auto flash = caster->getEffectSpineFromCache(up ? "res/effect/speed_up/up"
                                                        : "res/effect/speed_down/down");
        addNodeForSlot(
            {.node = flash, .slotName = up ? "root" : "midPoint", .zorder = up ? -1 : 10});
        flash->setAnimation(0, "animation3", false);
        flash->runAction(engine::Sequence::create(
            {engine::DelayTime::create(up ? 1.2 : 1.1666), engine::RemoveSelf::create()}));
        stack.doStop = [this, code, extra] { setAttributesByBuff(code, -extra); };
      }
      break;
  }
}
