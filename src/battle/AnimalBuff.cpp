// Landing buffs: which of a skill's three buffs a hit applies, the recorded chance draw, the
// amount, the per-kind containers with their stack limits, expiry and removal, the effect
// counters, the talent lock, the talents of the six heroes that have one, and the wave rest.
#include <algorithm>
#include <cmath>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/Animal.h"
#include "src/battle/BattleEvent.h"
#include "src/framework/NodeTimers.h"
#include "src/manager/MusicManager.h"

namespace {

// The buff id that lands even if its chance draw fails; it still has to pass gateAllows.
constexpr long long kAlwaysLands = 249;
constexpr long long kTalentHeroes[] = {22, 34, 39, 41, 44, 46};

bool hasTalent(long long heroId) {
  return std::find(std::begin(kTalentHeroes), std::end(kTalentHeroes), heroId) !=
         std::end(kTalentHeroes);
}

}  // namespace

// --- Which buffs of a hit apply ---

void Animal::doBuff(HurtParams& params) {
  if (!params.skill) return;
  SkillRow& skill = *params.skill;
  // The number of this hit within the skill. A talent counts as a first hit, a count passed in is
  // taken as it is, and otherwise the skill's own counter is raised before it is read, so counting
  // starts at 1.
  int count = 1;
  if (params.isTalentSkill) {
    count = 1;
  } else if (params.count) {
    count = *params.count;
  } else {
    _doAddSkillHitCount(skill);
    count = getSkillHitCount(skill)._hitCount;
  }
  for (std::size_t k = 0; k < 3; ++k) {
    if (!skill._buffData[k]) continue;
    const SkillBuffSlot& slot = skill.buffSlots[k];
    bool apply = true;
    // With timing 2 a buff belongs to the first hit. A slot aimed at the caster may also land on a
    // later hit, and _useSelf records that this chance is used up. Other timings apply on every
    // hit.
    if (skill.timing == 2 && slot.targettype == 1) {
      apply = count == 1;
      HitCount& record = getSkillHitCount(skill);
      if (count != 1 && !record._useSelf) {
        record._useSelf = true;
        apply = true;
      }
    } else if (skill.timing == 2) {
      apply = count == 1;
    }
    if (!apply) continue;
    BuffRow& buff = *skill._buffData[k];
    // Growth belongs to the skill's slot, but _getBuffHurt reads it from the buff row, so it must
    // be written there before the buff lands.
    buff.buffprobabilitygrow = slot.probabilitygrow;
    buff.buffbasicgrow = slot.basicgrow;
    _doBuffByOne(params, buff, slot.targettype);
  }
}

void Animal::_doBuffByOne(HurtParams& params, BuffRow& buff, int targetType) {
  // A target type other than 1 or 2, or a type 2 hit without targets, leaves the list empty and
  // nothing lands.
  UnitList targets;
  if (targetType == 1) {
    targets.push_back(this);
  } else if (targetType == 2 && params.targets) {
    targets = *params.targets;
  }
  bool landed = false;
  for (Animal* target : targets) {
    if (!target || !target->isAlive()) continue;
    // The draw stands first so that it is made for the always landing buff too. Swapping the
    // operands would skip it and shift the sequence of later draws.
    bool hits = isBuffMingzhong(*params.skill, target, buff) || buff.buffid == kAlwaysLands;
    if (!hits || !gateAllows(params, buff, target)) continue;
    landStack(params, buff, target);
    landed = true;
  }
  // Played once per call, however many targets were hit.
  if (landed && buff.buffeffect == 35) {
    MusicManager::getInstance().playEffect("res/sound/soundhilence.mp3");
  }
}

bool Animal::isBuffMingzhong(const SkillRow& skill, Animal* target, const BuffRow& buff) {
  // The higher chance holds up to twice the skill level: at skill level 5, a target of level 10
  // uses the max value and one of level 11 the min. A missing level counts as 1.
  double chance = target->getLevel() <= 2 * skill.level.value_or(1) ? buff.triggertimingmax / 100
                                                                    : buff.triggertimingmin / 100;
  // Drawn before the test below, so the number is consumed even if the target is dead or can't be
  // hit.
  int r = drawRandom();
  return target->isAlive() && r <= chance && target->_isHittable();
}

double Animal::_getBuffHurt(const SkillRow& skill, const BuffRow& buff, const Animal* target,
                            std::optional<double> skillHurt) const {
  int lv = skill.level.value_or(1);
  double pg = buff.buffprobabilitygrow, bg = buff.buffbasicgrow, a = buff.argument;
  int code = buff.buffeffect;
  int kind = buff.argumenttype;
  // The effect code can override the row's argument type: 24 is always computed as kind 3, and 29
  // to 31 turn kind 3 into a share of the skill damage.
  if (code == 24) kind = 3;
  if ((code == 29 || code == 30 || code == 31) && kind == 3) kind = 2;
  switch (kind) {
    case 1:
      return a + (lv - 1) * bg;
    case 2: {
      double h = skillHurt ? *skillHurt : _getSkillHurt(skill);
      // Rates are in ten-thousandths. With damage 1000, argument 2000, level 3, rate growth 500
      // and flat growth 10, this is 1000 * (0.2 + 0.1) + 20 = 320.
      return h * (a / 10000 + (lv - 1) * pg / 10000) + (lv - 1) * bg;
    }
    case 3: {
      // Codes 7 to 21 use hundredths, the others ten-thousandths: an argument of 1000 gives 10 or
      // 0.1 at level 1. The flat growth is part of the factor, so for codes 2 to 6 it is
      // multiplied by the target's stat as well.
      double b = (code >= 7 && code <= 21) ? a / 100 + (lv - 1) * pg / 100 + (lv - 1) * bg
                                           : a / 10000 + (lv - 1) * pg / 10000 + (lv - 1) * bg;
      switch (code) {
        case 2:
          return target->getHpTotal() * b;
        case 3:
          return target->getAttackWuLiOrigin() * b;
        case 4:
          return target->getDefenseWuLiOrigin() * b;
        case 5:
          return target->getAttackMoFaOrigin() * b;
        case 6:
          return target->getDefenseMoFaOrigin() * b;
        default:
          return b;
      }
    }
    default:
      return 0;
  }
}

// --- Stacks ---

void Animal::landStack(HurtParams& params, BuffRow& buff, Animal* target) {
  BuffStackList& list = target->_buffTb[buff.type][buff.buffid];
  int limit = buff.superpositiontimes;
  // With a limit of 3, the fourth landing pushes out the first. A limit of 0 or less still lets
  // one stack in, because an empty list is never trimmed.
  if (!list.empty() && static_cast<int>(list.size()) >= limit) {
    // The oldest stack leaves: its effect is undone once, now, and its node goes with it, so
    // its pending expiry can never undo it a second time.
    auto oldest = list.front();
    list.erase(list.begin());
    target->stopBuffByInfo(oldest);
  }
  auto stack = std::make_shared<BuffStack>();
  // A copy, so growth values written into the skill's row by a later hit don't alter a stack that
  // has already landed.
  stack->row = buff;
  target->startEffect(params, buff, this, *stack);
  // An effect that brings no node of its own gets an empty one, since the expiry timer below needs
  // a node to run on.
  if (!stack->node) {
    stack->node = engine::Node::create();
    target->getBuffAddNode(buff.type)->addChild(stack->node);
  }
  list.push_back(stack);
  target->markBuffNode(stack->node.get(), true);
  int type = buff.type;
  // The stack owns the node and the node carries the timer; a strong reference in the timer would
  // close a cycle and keep all three alive.
  std::weak_ptr<BuffStack> weak = stack;
  // A buff without duration is started and undone within this call. It must already be in the
  // list, as endStack takes it out again.
  if (buff.duration <= 0) {
    target->endStack(type, stack);
  } else {
    // The node may hang on the scene's unit layer, so the unit is held weakly.
    std::weak_ptr<Animal> holder = std::static_pointer_cast<Animal>(target->shared_from_this());
    // Durations are in milliseconds and the timer takes seconds, so 3000 becomes 3. If the unit or
    // the stack is gone by then, nothing happens.
    framework::performWithDelay(
        stack->node.get(),
        [holder, type, weak] {
          auto unit = holder.lock();
          auto s = weak.lock();
          if (unit && s) unit->endStack(type, s);
        },
        buff.duration / 1000);
  }
}

void Animal::endStack(int type, const std::shared_ptr<BuffStack>& stack) {
  BuffStackList& list = _buffTb[type][stack->row.buffid];
  // Searched by identity, because stacks of the same buff can be alike in every value.
  auto it = std::find(list.begin(), list.end(), stack);
  if (it != list.end()) list.erase(it);
  stopBuffByInfo(stack);
}

void Animal::stopBuffByInfo(const std::shared_ptr<BuffStack>& stack, bool isRemove) {
  // The undo is moved out before it is called, so a second or nested stop of the same stack finds
  // none and the effect is reversed just once.
  auto stop = std::move(stack->doStop);
  stack->doStop = nullptr;
  if (stop) stop();
  // With isRemove false the effect is undone but the node stays in place and keeps its mark.
  if (isRemove && stack->node) {
    markBuffNode(stack->node.get(), false);
    stack->node->removeFromParent();
  }
}

int Animal::getBuffCount(const BuffRow& buff, std::optional<int> container) {
  auto& table = _buffTb[container.value_or(buff.type)];
  // A lookup with find doesn't create an empty entry for a buff the unit never had.
  auto it = table.find(buff.buffid);
  return it == table.end() ? 0 : static_cast<int>(it->second.size());
}

// Returns the first non-empty list among containers 1 to 3, or null if the unit doesn't carry the
// buff.
Animal::BuffStackList* Animal::getBuffNodesById(long long id) {
  for (int type = 1; type <= 3; ++type) {
    auto& table = _buffTb[type];
    auto it = table.find(id);
    if (it != table.end() && !it->second.empty()) return &it->second;
  }
  return nullptr;
}

void Animal::removeBuffEffectById(long long id) {
  for (int type = 1; type <= 3; ++type) {
    auto& table = _buffTb[type];
    auto it = table.find(id);
    if (it == table.end()) continue;
    // The stacks are taken out before any undo runs, so an undo that reads or changes this list
    // can't disturb the loop.
    BuffStackList stacks = std::move(it->second);
    it->second.clear();
    for (auto& stack : stacks) stopBuffByInfo(stack);
  }
}

int Animal::_getBuffTypeCount(int code) const {
  auto it = _buffTypeCounts.find(code);
  return it == _buffTypeCounts.end() ? 0 : it->second;
}

bool Animal::_countBuffByNum(int code, bool isPlus) {
  int& count = _buffTypeCounts[code];
  // The counter starts at 0 and never drops below it. The result tells whether no effect of this
  // code is left: from 2, one removal gives false and the next gives true.
  count = isPlus ? count + 1 : std::max(0, count - 1);
  return count == 0;
}

// --- Talents ---

void Animal::doTalent(int talentEffType, Animal* attacker) {
  const SkillRow& talent = getSkill(SkillSlot::talent);
  // A talent is never raised again from inside its own firing: its hits and heals would raise
  // it without end.
  if (_inTalent) return;
  if (!_isAlive || !hasTalent(_heroId) || _isUseTalent || _talentNode || talent.empty()) return;
  int code = talent.skilleffect;
  // A talent of the dodge and hit type answers to two triggers, a reached hit count or a dodge;
  // the others need their own code.
  bool matches = code == BATTLE_TALENT_TYPE::TYPE_DODGE_AND_HIT
                     ? (talentEffType == BATTLE_TALENT_TYPE::TYPE_NORMAL_HIT_NUM ||
                        talentEffType == BATTLE_TALENT_TYPE::TYPE_DODGE)
                     : talentEffType == code;
  if (!matches || (talent.targettype != 1 && talent.targettype != 2)) return;

  std::optional<UnitList> targets;
  // Here the talent strikes back at whoever caused the hit; otherwise the usual target choice is
  // used.
  if (talentEffType == BATTLE_TALENT_TYPE::TYPE_BEHURT && talent.target == 18 && attacker) {
    targets = UnitList{attacker};
  } else {
    targets = getNowSkillTarges(talent);
  }
  if (!targets || targets->empty()) return;

  if (talentEffType == BATTLE_TALENT_TYPE::TYPE_NORMAL_HIT_NUM) {
    // Checked only once targets are found, so a full count isn't spent while there is nobody to
    // strike.
    if (_normalAtkCount < talent.hptrigger) return;
    setNormalAtkCount(0);
  } else if (talentEffType == BATTLE_TALENT_TYPE::TYPE_HP_LOW) {
    // The trigger is a percentage: with 30 and a total of 1000, the talent fires at 300 health or
    // less.
    if (_hp_total <= 0 || _hp_now / _hp_total > talent.hptrigger / 100) return;
  }
  _inTalent = true;
  doHurt({.skill = &getSkill(SkillSlot::talent),
          .targets = std::move(targets),
          .isTalentSkill = true});
  _inTalent = false;
}

// --- Wave rest ---

void Animal::waveRest(bool isRecover) {
  setDefualtRootY();
  setLineNum(getLocalZOrder());
  setNormalAtkCount(0);
  setUseTalent(false);
  resetProcessIndex();
  setLastAttackTime(0);
  // Buffs are undone before the flags below are set, so whatever an undo changes in them, the unit
  // enters the next wave with these values.
  removeBuffEffect();
  setBeCatched(false);
  setHurtable(true);
  setVisible(true);
  setFaceDirection(BATTLE_DIRECTION::RIGHT);
  changeToMove();
  if (!isRecover) return;
  if (_hprecover && *_hprecover > 0) {
    runActionTip({.blood = *_hprecover, ._type = vx::action::type::jiaxue});
  }
  // Only units on the left side regain anger, and the event goes out after the gain has been
  // applied.
  if (_side == BATTLE_SIDE::LEFT && _angerrecover && *_angerrecover > 0) {
    gainMp(*_angerrecover);
    BattleEvent::HeroPercentage data{.mpadd = *_angerrecover, .standId = _standId};
    BattleEvent::dispatch(EVENT_NAME_REFRESH_HERO_PERCENTAGE(_heroId), data);
  }
}
