// One hit event of a skill: HP cost, the recorded hit roll (which also decides the crit), the
// damage formula with its hit split and cap, lifesteal, the anger a hit gives, the feedback and
// the hand-off to the buffs. The game server recomputes every number here from the battle's
// record, so the formulas and the order of the draws are the server's as well.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Animate.h"
#include "src/battle/Animal.h"
#include "src/battle/AssetName.h"
#include "src/battle/BattleEvent.h"
#include "src/framework/NodeTimers.h"
#include "src/helper/NodeHelper.h"
#include "src/macro/Macro.h"
#include "src/manager/MusicManager.h"

namespace {

using vx::action::type;

// The super of hero 12 gives its victims no anger.
constexpr long long kNoVictimMpSkill = 69;

void playSkillSound(const std::string& stem) {
  if (stem.empty()) return;
  if (auto path = AssetName::path("res/sound/skill/", stem, ".mp3", "hit sound")) {
    MusicManager::getInstance().playEffect(*path);
  }
}

// The images of a hit effect, "res/tmpbattle/effect/<folder>/1.png" onwards. Every hit of a skill
// shows the same ones, so their names are made once per folder and frame count.
const std::vector<std::string>& hitEffectFrames(const std::string& folder, int frames) {
  // Shared by all units and never emptied. Map entries do not move when others are added, so the
  // returned reference stays valid.
  static std::map<std::pair<std::string, int>, std::vector<std::string>> named;
  auto key = std::make_pair(folder, frames);
  auto it = named.find(key);
  if (it == named.end()) {
    it = named
             .emplace(std::move(key), engine::Animation::numberedNames(
                                          "res/tmpbattle/effect/" + folder + "/", 1, frames))
             .first;
  }
  return it->second;
}

}  // namespace

// Each call asks for one number from the battle's sequence, so an added, dropped or reordered call
// shifts every later draw. An unanswered query gives 0, which isSkillMingzhong takes as a hit for
// any chance of 0 or more.
int Animal::drawRandom(std::optional<int> max) {
  BattleEvent::RandomQuery query{.standId = _standId, .side = _side, .heroid = _heroId, .max = max};
  BattleEvent::dispatch(EVENT_NAME_BATTLE_GET_RANDOM, query);
  if (!query.random) {
    std::printf("battle: a random draw of hero %lld went unanswered\n", _heroId);
    return 0;
  }
  return *query.random;
}

double Animal::unitValue(int code) const {
  // These codes are the values 1 to 6 of a skill's datatype, and they read this unit's own current
  // values.
  switch (code) {
    case 1:
      return _hp_total;
    case 2:
      return _hp_now;
    case 3:
      return getAttackWuLiNow();
    case 4:
      return getDefenseWuLiNow();
    case 5:
      return getAttackMoFaNow();
    case 6:
      return getDefenseMoFaNow();
    default:
      return 0;
  }
}

double Animal::_getSkillHurt(const SkillRow& skill) const {
  int level = skill.level.value_or(1);
  // Base and growth are in ten-thousandths. With basedata 20000, levelupgrow 10000 and level 3 the
  // factor is 2 + 1 * 2 = 4; on an attack of 200 that is 800, and a levelupbase of 10 adds 2 * 10
  // for 820.
  double c = skill.basedata / 10000 + skill.levelupgrow / 10000 * (level - 1);
  double raw = 0;
  if (skill.datatype >= 1 && skill.datatype <= 6) {
    // Datatype 7 takes the factor itself as the amount. An unknown datatype leaves only the part
    // that grows with the level.
    raw = unitValue(skill.datatype) * c;
  } else if (skill.datatype == 7) {
    raw = c;
  }
  return raw + (level - 1) * skill.levelupbase;
}

double Animal::getHeroHurtFix(const SkillRow& skill, double amount) const {
  // The values handed over are the caster's, not the target's.
  return skill.maxdamage.apply(amount, {.maxHp = _hp_total,
                                        .hp = _hp_now,
                                        .physicalattack = getAttackWuLiNow(),
                                        .physicaldefence = getDefenseWuLiNow(),
                                        .manaattack = getAttackMoFaNow(),
                                        .manadefence = getDefenseMoFaNow()});
}

std::pair<bool, std::optional<int>> Animal::isSkillMingzhong(const SkillRow& skill,
                                                             Animal* target) {
  // These cases return before the draw and so use no random number; the missing roll tells the
  // caller that none was made.
  if (!target || skill.targettype == 1 || !target->isAlive()) return {false, std::nullopt};
  double h = 100;
  if (skill.hittype == 1) {
    // A hit value of 110 against a dodge of 20 gives 90, so rolls up to and including 90 hit.
    h = getHitNow() - target->getDodgeNow();
  } else if (skill.hittype == 3) {
    // A skill of level 4 has full chance against targets up to level 20 and 75 against higher
    // ones.
    h = target->getLevel() <= 5 * skill.level.value_or(1) ? 100 : 75;
  }
  // The draw is made even at a chance of 100, because doHurt uses the same roll for the crit.
  int r = drawRandom();
  return {h >= r, r};
}

void Animal::showMissTip(Animal* target) {
  if (!target || !target->isAlive()) return;
  engine::Vec2 p = target->getSlotPositionInWorld("hpBarPoint");
  vx::action::runActionTipCharacter(
      {.position = {p.x, p.y - 70}, ._type = type::buff, .text = "dodge"});
}

// Works out one hit before its split and cap, and also sets kind, which selects the style of the
// damage tip. Any calculatetype other than 1 takes the second set of values.
double Animal::hitDamage(const SkillRow& skill, Animal* target, double raw, bool crit,
                         type& kind) const {
  double defence, anti, pierce;
  if (skill.calculatetype == 1) {
    defence = target->getDefenseWuLiNow();
    anti = target->getAntiphysicalattackNow();
    pierce = getPhysicalattackbreakNow();
    kind = crit ? type::wulibaoji : type::wuligongji;
  } else {
    defence = target->getDefenseMoFaNow();
    anti = target->getAntimanaattackNow();
    pierce = getManaattackbreakNow();
    kind = crit ? type::fashubaoji : type::fashugongji;
  }
  // A negative defence would be subtracted below and so add damage.
  defence = std::max(0.0, defence);
  // These values are percentages. Raw 200 against defence 100 with a break of 0.5 loses 100 * 0.25
  // and leaves 175; a reduction of 0.2 brings that to 140 at equal levels without a crit.
  double b = getAttackbreakNow() / 100 + pierce / 100;
  double k = target->getAntiattackNow() / 100 + anti / 100;
  double m = 1;
  // However high the target's anticrit, a crit does not fall below a normal hit.
  if (crit) m = std::max(1.0, getCrittimesNow() / 100 - target->getAnticritNow() / 100);
  // Ten levels above the target gives 1.2. From 45 levels below, the factor stays at 0.1 and so
  // cannot turn negative.
  double f = std::max(0.1, 1 + (getLevel() - target->getLevel()) / 50.0);
  // The defence is scaled by the break twice; a break above 1 lets defence back in, and the
  // server computes it so.
  double v = (raw - defence * (1 - b) * (1 - b)) * (1 - k) * f * m;
  // Written as a negation so that a result that is not a number also becomes 1.
  if (!(v > 1)) v = 1;
  // At least 15 percent of the raw damage gets through: raw 100 reduced to 5 still does 15.
  if (v < 0.15 * raw) v = 0.15 * raw;
  return v;
}

void Animal::hitFeedback(Animal* target) {
  target->runAction(engine::Sequence::create(
      {engine::TintTo::create(0.05, {255, 0, 0}), engine::CallFunc::create([target] {
         target->setColor({255, 255, 255});
       })}));
  float s = target->getFaceDirection() == BATTLE_DIRECTION::LEFT ? 1.f : -1.f;
  // The three moves add up to zero, so the target ends where it stood. The first one pushes it
  // away from the side it faces.
  target->runAction(engine::Sequence::create({engine::MoveBy::create(0.05, {2 * s, 0}),
                                              engine::MoveBy::create(0.05, {-4 * s, 0}),
                                              engine::MoveBy::create(0.05, {2 * s, 0})}));
}

void Animal::hitEffect(const SkillRow& skill, Animal* target) {
  // "-1" means no effect, "0" the default one, and any other value is a folder name that must pass
  // the stem test before it becomes part of a path.
  if (skill.hit_effect == "-1") return;
  std::string folder = "hiteffect004";
  int frames = 3;
  double seconds = 0.02;
  if (skill.hit_effect != "0") {
    if (!AssetName::isStem(skill.hit_effect)) {
      std::printf("battle: skill %lld names no hit effect folder\n", skill.skillid);
      return;
    }
    folder = skill.hit_effect;
    frames = skill.max_effectframe;
    seconds = skill.effectspeed / 1000;
  }
  // This image only gives the sprite something to start with; the animation replaces it with the
  // frames of the chosen folder.
  auto sprite = vx::createSprite("res/tmpbattle/effect/hiteffect004/1.png");
  sprite->setAnchorPoint({0.5f, 0.5f});
  // The Y scale is used because setFaceDirection makes the X scale negative for a unit facing
  // left.
  sprite->setScale(getScaleY());
  target->addNodeForSlot({.node = sprite, .slotName = "midPoint", .zorder = 10});
  sprite->setScaleX(-sprite->getScaleX());
  sprite->runAction(engine::Sequence::create(
      {engine::Animate::create({.frames = hitEffectFrames(folder, std::max(1, frames)),
                                .delayPerUnit = seconds,
                                .source = engine::FrameSource::File}),
       engine::RemoveSelf::create()}));
}

void Animal::gainMp(double amount) {
  setMp(_mp_now + amount);
}

void Animal::mpFromHit(const SkillRow& skill, Animal* victim, double d, double shieldBefore) {
  // Must run after the hit's runActionTip, since it reads the HP left over. A kill empties the
  // victim's anger and pays the attacker the kill amount in place of the victim's gain.
  if (victim->getHpNow() <= 0) {
    victim->setMp(0);
    gainMp(BATTLE_MP::DEAD);
    if (victim->getSide() == BATTLE_SIDE::LEFT) {
      BattleEvent::ClearMp clear{.heroid = victim->getHeroId(), .standId = victim->getStandId()};
      BattleEvent::dispatch(EVENT_NAME_BATTLE_CLEAR_MP(victim->getHeroId()), clear);
    }
    if (_side == BATTLE_SIDE::LEFT) {
      BattleEvent::HeroPercentage gain{.mpadd = BATTLE_MP::DEAD, .standId = _standId};
      BattleEvent::dispatch(EVENT_NAME_REFRESH_HERO_PERCENTAGE(_heroId), gain);
    }
    return;
  }
  engine::Node* throttle = victim->getUnPauseNode();
  // While the tagged delay runs on this node, further hits give the victim nothing, so a burst of
  // hits pays once per interval.
  if (skill.skillid == kNoVictimMpSkill || throttle->getActionByTag(BATTLE_MP_VICTIMCTRL::TAG)) {
    return;
  }
  // The victim's gain rests on the hit's size, also when its HP change was refused; the server
  // computes it so.
  double g = 0;
  if (d > 0 && shieldBefore < d) {
    // HP is above zero here, as the killed case has returned. With 500 of 1000 HP left, an anger
    // maximum of 100, a hit of 200 and a shield of 50, the gain is 10 / 0.5 + 100 * 150 / 1000 =
    // 35 before the limit.
    double maxHp = victim->getHpTotal();
    g = 10 / (victim->getHpNow() / maxHp) + victim->getMpMax() * (d - shieldBefore) / maxHp;
  }
  if ((victim->getWaiImmune() && skill.calculatetype == 1) ||
      (victim->getNeiImmune() && skill.calculatetype == 2)) {
    g = 0;
  }
  g = std::min(g, BATTLE_MAX_HURT_REMP);
  if (g != 0) {
    victim->gainMp(g);
    if (victim->getSide() == BATTLE_SIDE::LEFT) {
      BattleEvent::HeroPercentage gain{.mpadd = g, .standId = victim->getStandId()};
      BattleEvent::dispatch(EVENT_NAME_REFRESH_HERO_PERCENTAGE(victim->getHeroId()), gain);
    }
  }
  // The delay does nothing but exist under its tag. It starts even when the gain was 0, so a fully
  // shielded hit also uses up the interval.
  auto mark = engine::DelayTime::create(BATTLE_MP_VICTIMCTRL::TIME);
  mark->setTag(BATTLE_MP_VICTIMCTRL::TAG);
  throttle->runAction(mark);
}

// params is taken by value because the targets and raw damage in it are rewritten before doBuff
// gets them.
void Animal::doHurt(HurtParams params) {
  if (!params.targets || !params.skill) return;
  SkillRow& skill = *params.skill;
  if (skill.empty()) {
    std::printf("battle: hero %lld hits with a skill that has no row\n", _heroId);
    return;
  }
  // Counted before anything else, since the hit number chooses the damage share below. An event
  // that misses everyone still moves the count on.
  _doAddSkillAtkCount(skill, params.count);
  int n = getSkillAtkCount(skill);

  // The HP cost is paid at every hit event and counts as the caster's own damage; the server
  // computes it so.
  if (skill.hpcost > 0) {
    // A cost of 5 with 2000 maximum HP takes 100. It is skipped when it would use up the remaining
    // HP, so a caster cannot die from it.
    double cost = _hp_total * skill.hpcost / 100;
    if (cost < _hp_now) {
      runActionTip({.blood = -cost,
                    ._type = type::wuligongji,
                    .skill = &skill,
                    .count = n,
                    .attacker = this});
    }
  }
  // Such skills only apply buffs: no roll is drawn and no damage is worked out.
  if (skill.targettype == 1 || skill.basedata == 1) {
    doBuff(params);
    return;
  }

  // Worked out once, after the HP cost and before the loop, so lifesteal from the first target
  // does not change the damage to the next when the skill scales with current HP.
  double raw = _getSkillHurt(skill);
  const UnitList& targets = *params.targets;
  UnitList hit;
  hit.reserve(targets.size());
  for (Animal* target : targets) {
    // Skipped before the roll, so a dead unit uses no draw.
    if (!target || !target->isAlive()) continue;
    bool hits = true;
    int roll = 0;
    // A roll supplied by the caller means the hit is already decided: it lands, no number is
    // drawn, and the roll serves for the crit alone.
    if (params.isMingzhong) {
      roll = *params.isMingzhong;
    } else {
      auto [h, r] = isSkillMingzhong(skill, target);
      hits = h;
      roll = r.value_or(0);
    }
    if (!hits) {
      showMissTip(target);
      target->doTalent(BATTLE_TALENT_TYPE::TYPE_DODGE);
      continue;
    }
    double share = skill.attacktimes.share(n);
    // Low rolls crit: with a crit value of 20, a roll of 15 both hits and crits.
    bool crit = roll <= getCritNow();
    type kind = type::wuligongji;
    double d = hitDamage(skill, target, raw, crit, kind) * share;
    hitFeedback(target);
    // Read before runActionTip, which uses the shield up; lifesteal and anger both need the
    // earlier value.
    double shieldBefore = target->getHpExtra();
    // The cap comes after the split, so it limits each hit and not the whole cast.
    d = getHeroHurtFix(skill, d);
    target->runActionTip(
        {.blood = -d, ._type = kind, .crit = crit, .skill = &skill, .count = n, .attacker = this});
    // Lifesteal rests on the hit's size alone; the server computes it so.
    if (shieldBefore < d && getSuckBlood() > 0) {
      // For a hit of 300 on a shield of 100 with 20 lifesteal and 50 extra healing, this is 0.2 *
      // 200 * 1.5 = 60.
      double heal = getSuckBlood() / 100 * (d - shieldBefore) * (1 + getBehealedNow() / 100);
      runActionTip(
          {.blood = heal, ._type = type::jiaxue, .skill = &skill, .count = 1, .attacker = this});
    }
    if (_heroType == ANIMAL_TYPE::PLAYER) BattleEvent::dispatch(EVENT_NAME_SHAKE_SCREEN);
    mpFromHit(skill, target, d, shieldBefore);
    if (target->getHeroId() == 44 && target->getStatus() == BATTLE_STATUS::SUPER) {
      playSkillSound(target->getSkill(SkillSlot::skillid0).sound_hit);
    }
    hitEffect(skill, target);
    hit.push_back(target);
  }
  // When everyone dodged there are no buffs, no hit sound and no anger for the attacker.
  if (hit.empty()) return;

  // The buffs get the raw damage, before defence, crit, split and cap, and only the units that
  // were hit.
  params.skillHurt = raw;
  // Replaces the list that the loop's reference names, so it has to wait until the loop is done.
  params.targets = std::move(hit);
  doBuff(params);
  playSkillSound(skill.sound_hit);
  if (params.addMingzhongMp) {
    // Paid once per hit event however many units were hit. With four entries in attacktimes each
    // event gives a quarter, so four landed events make up the full amount.
    double gain = BATTLE_MP::ATTACKER / skill.attacktimes.entryCount();
    gainMp(gain);
    if (_side == BATTLE_SIDE::LEFT) {
      BattleEvent::HeroPercentage data{.mpadd = gain, .standId = _standId};
      BattleEvent::dispatch(EVENT_NAME_REFRESH_HERO_PERCENTAGE(_heroId), data);
    }
  }
  // Only the normal attack counts here, and the count goes up first so that the talent sees this
  // hit included.
  if (skill.skillid == getSkill(SkillSlot::skillid).skillid) {
    addNormalAtkTimes();
    doTalent(BATTLE_TALENT_TYPE::TYPE_NORMAL_HIT_NUM);
  }
}
