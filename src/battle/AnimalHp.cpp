// The single entry of every HP change of a unit: hittable and immunity tests, the shield, HP
// bounded to 0 .. maximum, the HP bar, death, the hit-react that interrupts an attack, the avatar's
// HP event, the low-HP talent, the damage record and the hit talents, then the floating tip.
#include <algorithm>
#include <cmath>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/ui/ProgressTo.h"
#include "src/battle/Animal.h"
#include "src/battle/BattleEvent.h"

namespace {

using vx::action::type;

// Hero 1 cannot be hit while its super (skill 3) is at hit 5 or 6.
constexpr long long kPandaHeroId = 1;
constexpr long long kPandaSuper = 3;
// The shield buffs that end when a shield is used up.
constexpr long long kShieldBuffs[] = {7, 112, 142, 275};

// The super counts as an attack too, so a heavy hit can interrupt it.
bool isAttackStatus(BATTLE_STATUS s) {
  return s == BATTLE_STATUS::ATTACK || s == BATTLE_STATUS::ATK1 || s == BATTLE_STATUS::ATK2 ||
         s == BATTLE_STATUS::ATK3 || s == BATTLE_STATUS::SUPER;
}

}  // namespace

bool Animal::_isHittable(const Animal* attacker) const {
  // A world boss hits any living unit, passing over both the hero 1 rule and _hurtable.
  if (attacker && attacker->isWorldBoss()) return _isAlive;
  if (_heroId == kPandaHeroId) {
    auto it = _attackcount.find(kPandaSuper);
    // The count holds its value between hit events, so the unhittable span runs from the fifth
    // event until the seventh, or until a new cast sets the count to 0.
    if (it != _attackcount.end() && (it->second == 5 || it->second == 6)) return false;
  }
  return _hurtable && _isAlive;
}

std::shared_ptr<engine::Node> Animal::runTip(type kind, const std::string& text) {
  engine::Vec2 p = getSlotPositionInWorld("hpBarPoint");
  return vx::action::runActionTipCharacter(
      {.position = {p.x, p.y - 70}, ._type = kind, .text = text});
}

void Animal::showHpBar(double percent) {
  _hpBarBG->setVisible(true);
  float to = static_cast<float>(percent);
  // Both bars start from the value the first one shows at this moment. That one arrives after 0.1
  // seconds and the other after 0.5, which leaves the lost part visible for a while.
  float redFrom = _hpBar->getPercentage();
  _hpBar->stopAllActions();
  _hpBar->runAction(engine::ProgressFromTo::create(0.1, redFrom, to));
  _hpActionBar->stopAllActions();
  _hpActionBar->runAction(engine::ProgressFromTo::create(0.5, redFrom, to));
  _hpBarBG->runAction(
      engine::Sequence::create({engine::DelayTime::create(1.5), engine::Hide::create()}));
}

// Negative blood is damage and positive blood is healing. A null result means the change was
// refused, with HP, shield and bar left as they were.
std::shared_ptr<engine::Node> Animal::runActionTip(TipChange r) {
  if (!_isHittable(r.attacker)) return nullptr;
  // A change without a skill is treated as calculation type 1, so _isWaiImmune refuses it.
  int calculation = r.skill ? r.skill->calculatetype : 1;
  engine::Vec2 bar = getSlotPositionInWorld("hpBarPoint");
  engine::Vec2 below{bar.x, bar.y - 70};
  bool byWorldBoss = r.attacker && r.attacker->isWorldBoss();

  if (!byWorldBoss && ((_isWaiImmune && calculation == 1) || (_isNeiImmune && calculation == 2))) {
    std::string key = (_isWaiImmune && _isNeiImmune) ? "immunity" : _isWaiImmune ? "39_2" : "39_1";
    vx::action::runActionTipCharacter({.position = below, ._type = type::buff, .text = key});
    return nullptr;
  }

  double blood = r.blood;
  type kind = r._type;
  std::string text = r.text;
  bool absorbed = false;
  if (blood < 0) {
    double shield = _hp_extra;
    // With a shield of 100, a hit of 30 leaves 70 and no HP is lost. A hit of 250 uses up the
    // shield and passes 150 on to the HP.
    if (shield >= -blood) {
      _hp_extra = shield + blood;
      absorbed = true;
      kind = type::buff;
      text = "shield";
    } else {
      blood += shield;
      _hp_extra = 0;
    }
    // The test on the old shield value keeps a hit on a unit that had no shield from ending these
    // buffs.
    if (shield > 0 && _hp_extra == 0) {
      for (long long id : kShieldBuffs) removeBuffEffectById(id);
    }
  }

  // Measured on what the shield let through: with 1000 maximum HP it takes more than 150. A fully
  // absorbed hit keeps its whole size in blood, which is why absorbed is tested separately below.
  bool heavy = blood < 0 && -blood > 0.15 * _hp_total;
  if (kind == type::jiaxue) {
    // HP takes the exact amount and only the shown number is adjusted: a heal of 0.4 adds 0.4 but
    // reads +1. The buff kind changes no HP at all.
    _hp_now += blood;
    if (std::fabs(blood) < 1) blood = 1;
  } else if (kind != type::buff) {
    _hp_now += blood;
    if (std::fabs(blood) < 1) blood = -1;
  }
  // Rounding goes upwards, so 10.2 reads +11 and -10.5 reads -10.
  blood = std::ceil(blood);
  if (kind != type::buff) {
    text = (blood > 0 ? "+" : "") + engine::json::numberText(blood);
  }
  _hp_now = std::clamp(_hp_now, 0.0, _hp_total);

  double percent = _hp_total > 0 ? _hp_now / _hp_total * 100 : 0;
  // A unit with a sliver of HP left still shows 1 percent, so an empty bar means death.
  if (percent > 0 && percent < 1) percent = 1;
  showHpBar(percent);

  // Dead units are turned away by _isHittable at the top, so the death animation and event come
  // once per death.
  if (_hp_now <= 0) {
    _isAlive = false;
    percent = 0;
    playAnimation(_yd_bian ? BATTLE_ANIMATION_ACTION::BIAN_DEATH : BATTLE_ANIMATION_ACTION::DEATH,
                  false);
    BattleEvent::UnitEvent dead{.animal = this};
    BattleEvent::dispatch(EVENT_NAME_BATTLE_DEAD, dead);
  } else if (heavy && !absorbed && !r.isBuffHurt &&
             !(_isImmuneControl || _isFroze || _isFreeze || _isPetrifaction || _isWorldBoss)) {
    if (isAttackStatus(_status)) {
      // The attack time is reset even when the unit is paused; only the defence animation needs it
      // unpaused.
      setLastAttackTime(0);
      vx::action::runActionTipCharacter(
          {.position = below, ._type = type::buff, .text = "discrupt"});
    }
    if (!_paused) {
      if (_status == BATTLE_STATUS::SUPER) _removeSelfDim();
      playAnimation(
          _yd_bian ? BATTLE_ANIMATION_ACTION::BIAN_DEFENSE : BATTLE_ANIMATION_ACTION::DEFENSE,
          false);
    }
  }

  if (_side == BATTLE_SIDE::LEFT) {
    BattleEvent::HeroPercentage hp{.hp = percent, .standId = _standId};
    BattleEvent::dispatch(EVENT_NAME_REFRESH_HERO_PERCENTAGE(_heroId), hp);
  }
  // Runs after every accepted change, including heals, absorbed hits and the killing blow.
  doTalent(BATTLE_TALENT_TYPE::TYPE_HP_LOW);

  engine::Node* parent = r.parent;
  engine::Vec2 position = r.position.value_or(below);
  // blood is already rounded here, so a loss of 1.4 has become -1 and is not recorded, while 2.5
  // is recorded as 2.
  if (r.attacker && blood < -1) {
    // Every change the attacker caused is its damage, its own HP cost included; the server
    // counts it so.
    BattleEvent::HurtRecord record{.animal = r.attacker,
                                   .hurt = -blood,
                                   .skill = r.skill,
                                   .target = this,
                                   .targetPos = getSlotPositionInWorld("midPoint")};
    BattleEvent::dispatch(EVENT_NAME_BATTLE_DATA_HURT_RECORD, record);
    // Talents stay out of absorbed hits, of a unit's own HP cost and of damage done by the
    // attacker's talent skill, which could otherwise set off talents again and again.
    if (kind != type::buff && r.attacker != this && r.skill &&
        r.skill->skillid != getSkill(SkillSlot::talent).skillid) {
      r.attacker->doTalent(BATTLE_TALENT_TYPE::TYPE_DOHURT);
      doTalent(BATTLE_TALENT_TYPE::TYPE_BEHURT, r.attacker);
    }
  }
  return vx::action::runActionTipCharacter(
      {.parent = parent, .position = position, ._type = kind, .text = text, .crit = r.crit});
}
