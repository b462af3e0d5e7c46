// Construction of a battle unit: the factory, the skeleton with its star visuals, the merged
// data, skills, attack process, stats, HP and MP start values, HP bar and boss markers.
#include "src/battle/Animal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Json.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "src/battle/AnimalScripts.h"
#include "src/data/AttributeColumns.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/PropertyId.h"
#include "src/data/SkillLevelList.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableHeroSkill.h"
#include "src/framework/Functions.h"
#include "src/macro/Macro.h"
#include "src/macro/Shaders.h"

namespace json = engine::json;

namespace {

// Turns a unit description into a finished fighter. The factory finds the combat script from the
// unfolded hero id, stores that id for the skeleton, folds the rest and lets the script run the
// constructor. The constructor then layers its data: table row or monster record first, then the
// player's own rows, a reply or a helper's record. Decoded table rows are shared between units, so
// a unit copies what it will change. Order matters throughout: scale before the HP bar, merge
// before the stats, and both before start values and boss markers.
constexpr double kGuidingHeroHp = 80000;
constexpr std::string_view kAdvanceVsh = "res/shader/AdvanceShader.vsh";
constexpr std::string_view kAdvanceFsh = "res/shader/AdvanceShader.fsh";

json::Value tableRow(std::string_view table, long long key) {
  return gameData().getRowByPrimaryKey(table, std::to_string(key));
}

// A skill row with its buff rows, decoded once per state of the tables: every unit of every
// battle that has the skill shares the decoding.
const std::optional<SkillRow>& decodedSkill(long long skillId) {
  // The cached value is the whole optional, so a missing skill row is remembered as well and gives
  // an empty result.
  static DecodedRows<long long, std::optional<SkillRow>> decoded;
  return decoded.get(skillId, [](long long id) {
    auto skill = SkillRow::parse(tableRow("SkillInfoList", id));
    // The test of `skill` in the loop condition keeps a row that failed to parse from being
    // dereferenced.
    for (std::size_t k = 0; skill && k < 3; ++k) {
      long long buffId = skill->buffSlots[k].id;
      // An id of 0 or below marks a slot without a buff and is skipped silently; a positive id
      // without a row is reported, and the skill is still kept.
      if (buffId <= 0) continue;
      skill->_buffData[k] = BuffRow::parse(tableRow("SkillBuffList", buffId));
      if (!skill->_buffData[k])
        std::printf("battle: skill %lld names no buff row %lld\n", id, buffId);
    }
    return skill;
  });
}

// The six skill ids of a hero's HeroSkillList row, in slot order (0 for none).
const std::array<long long, 6>& skillIdsOf(long long heroId) {
  static DecodedRows<long long, std::array<long long, 6>> decoded;
  return decoded.get(heroId, [](long long id) {
    json::Value row = tableRow("HeroSkillList", id);
    std::array<long long, 6> ids{};
    // The column names come from the same list that toText() indexes, so position i here matches
    // the SkillSlot enumerator of value i.
    for (std::size_t i = 0; i < 6; ++i) ids[i] = json::getInt(row, SkillLevelList::kSlots[i], 0);
    return ids;
  });
}

// The decoded row of a monster (MonsterList) or a hero (HeroFoundationList), kept per state of
// the tables; an absent row reads as an empty record.
const UnitRecord& tableRecord(bool monster, long long id) {
  // Two caches, because the same number can be both a hero id and a monster id and would otherwise
  // return the wrong table's record.
  static DecodedRows<long long, UnitRecord> heroes, monsters;
  const char* table = monster ? "MonsterList" : "HeroFoundationList";
  return (monster ? monsters : heroes).get(id, [table](long long key) {
    return UnitRecord::parse(tableRow(table, key));
  });
}

// 1024 becomes 24 and 2000 becomes 0, while 1000 itself is not above the limit and stays 1000.
long long foldId(long long id) {
  return id > 1000 ? id % 1000 : id;
}

// The unfolded hero id of the unit: the monster record's model, a table monster's model, or
// the id itself.
long long unfoldedHeroId(const UnitParams& p) {
  // A record sent with the description wins over the table, whatever the type says; without a
  // "heroid" it yields 0.
  if (p.monster) return json::getInt(*p.monster, "heroid", 0);
  if (p._type == ANIMAL_TYPE::MONSTER) return tableRecord(true, p.id).data.heroid;
  return p.id;
}

// The first source present decides, even when it holds no usable star: a `data` object without
// "star" gives 0 and the monster record is not asked.
int starOf(const UnitParams& p) {
  if (p.star) return json::toInteger<int>(*p.star).value_or(0);
  if (p.data) return json::getInteger<int>(*p.data, "star", 0);
  if (p.monster) return json::getInteger<int>(*p.monster, "star", 0);
  return 0;
}

// A free function because it runs in the constructor's base initialiser, before any member of the
// unit exists. Without a stored resourceId the id itself names the skeleton; a negative number
// leads to a load with empty paths.
std::shared_ptr<const engine::SkeletonData> unitSkeleton(const UnitParams& p) {
  auto stem = Animal::skeletonStem(p.resourceId.value_or(p.id));
  return engine::SkeletonCache::getInstance().load(stem ? *stem + ".json" : "",
                                                   stem ? *stem + ".atlas" : "", 1);
}

// Removes every occurrence, so a skill that appears twice in the process loses both steps.
void dropDigit(std::string& process, char digit) {
  process.erase(std::remove(process.begin(), process.end(), digit), process.end());
}

}  // namespace

std::string_view toText(SkillSlot slot) {
  return SkillLevelList::kSlots[static_cast<std::size_t>(slot)];
}

std::optional<std::string> Animal::skeletonStem(long long resourceId) {
  if (resourceId < 0) {
    std::printf("battle: no skeleton for the number %lld\n", resourceId);
    return std::nullopt;
  }
  // 24 gives "res/spine/024", 7 gives "res/spine/007" and 1024 keeps its four digits.
  std::string digits = std::to_string(resourceId);
  std::string stem = "res/spine/";
  if (digits.size() < 3) stem.append(3 - digits.size(), '0');  // at least three digits
  return stem.append(digits);
}

namespace {

// Null both when the id has no script path and when no constructor is registered under that path;
// canBuild() and createWithParams() share this test and so cannot disagree.
const AnimalScripts::Constructor* scriptFor(long long heroId) {
  auto path = vx::battle::getAnimalPathByHeroId(heroId);
  return path ? AnimalScripts::find(*path) : nullptr;
}

}  // namespace

bool Animal::canBuild(const UnitParams& params) {
  return scriptFor(unfoldedHeroId(params)) != nullptr;
}

// Takes the params by value, so folding changes this copy and the constructor sees the folded ids.
std::shared_ptr<Animal> Animal::createWithParams(UnitParams params) {
  long long heroId = unfoldedHeroId(params);
  const AnimalScripts::Constructor* make = scriptFor(heroId);
  if (!make) {
    std::printf("battle: no combat script for hero id %lld (unit %lld)\n", heroId, params.id);
    return nullptr;
  }
  // Stored before folding, since the constructor can no longer recover it: hero 1024 is built with
  // id 24 but still loads skeleton 1024.
  params.resourceId = heroId;
  // The script and the skeleton are chosen; now fold. A monster keeps its own id (its row is
  // the one it was chosen by); only the model id of its record is folded.
  bool monster = params._type == ANIMAL_TYPE::MONSTER;
  if (!monster && params.id > 1000) params.id %= 1000;
  // Tested first because indexing a JSON object by a missing key would insert it.
  if (params.monster && json::has(*params.monster, "heroid")) {
    (*params.monster)["heroid"] = foldId(json::getInt(*params.monster, "heroid", 0));
  }
  return (*make)(params);
}

void Animal::preloadSkeleton(const UnitParams& params) {
  UnitParams made = params;
  // Without this the load would fall back to the plain id, which for a monster is its row number
  // and not its model.
  made.resourceId = unfoldedHeroId(params);  // as createWithParams chooses it
  unitSkeleton(made);
}

// The star comes from the description here, because `_heroData` is not filled until the merge is
// done.
Animal::Animal(const UnitParams& params) : BattleSkeleton(unitSkeleton(params)) {
  setKind(kNodeKind);
  initSkeleton();
  setCascadeColorEnabled(true);
  buildStarVisuals(starOf(params));

  // 1. The nodes of the slots effects go to are made now, in this order; the never-paused node
  // comes first among the other children.
  for (auto slot : {"firePoint", "root", "midPoint"}) getNodeForSlot(slot);
  _unPauseNode = engine::Node::create();
  addChild(_unPauseNode);

  // 2. The description.
  double startMaxHp = params.isGuidingHero ? kGuidingHeroHp : params.startMaxHp;
  double startHp = params.isGuidingHero ? kGuidingHeroHp : params.startHp;
  _isNpc = params.isNpc;
  _isWorldBoss = params.isWorldBoss;
  _heroType = params._type.value_or(ANIMAL_TYPE::PLAYER);
  bool monster = _heroType == ANIMAL_TYPE::MONSTER;

  // 3. Base data: a table row's decoding is shared, a reply's monster record is decoded here.
  UnitRecord record = monster && params.monster ? UnitRecord::parse(*params.monster)
                                                : tableRecord(monster, params.id);
  _id = params.id;
  if (monster) {
    record.data.advance = record.data.rank;  // a monster's rank stands for its advance
    // A monster record may carry its own id, which then replaces the one in the description.
    _id = record.monsterid.value_or(params.id);
  }

  // 4. Hero id; 801 is the world boss.
  _heroId = foldId(record.data.heroid);
  // Compared after folding, so a model id of 1801 counts too; for other heroes the flag of the
  // description stands.
  if (_heroId == 801) _isWorldBoss = true;

  // 5-6. Skills and buff containers.
  buildSkills(_heroId, monster);
  for (int type = 1; type <= 3; ++type) getBuffAddNode(type);

  // 7. From the base data, before any merge.
  std::string process = record.attackprocess;
  // A process written "0#1#2" becomes "012", leaving one character per step.
  dropDigit(process, '#');
  float scale = static_cast<float>(boundedFigure(record.scale, kMinScale, kMaxScale, 1));
  // Must come before buildHpBar(), which reads the scale to cancel it out.
  setScale(scale);
  _stand_range = boundedFigure(record.data.attackrange, 0, kMaxAttackRange, 0);

  // 8. HP bar.
  buildHpBar();

  // 9. Merge and skill levels by kind.
  auto setLevelsFromList = [&](const SkillLevelList::Entries& entries) {
    // Starts from the levels the skills have now, 1 where none is set, lets the list change them
    // and writes all six back.
    std::array<int, 6> levels{};
    for (std::size_t i = 0; i < 6; ++i) levels[i] = _skills[i].level.value_or(1);
    SkillLevelList::apply(entries, levels);
    for (std::size_t i = 0; i < 6; ++i) _skills[i].level = levels[i];
  };
  const json::Value userId = gameUser().getUserId();
  if (!monster && !params.helps && !params.data) {
    // The id is already folded by the factory, so this matches rows stored under the short hero
    // id.
    json::Value cond = {{"heroid", params.id}};
    json::Value skills = DBTableHeroSkill::getData(userId, cond);
    for (std::size_t i = 0; i < 6; ++i) {
      std::string field = std::string(SkillLevelList::kSlots[i]) + "lv";
      if (json::has(skills, field)) {
        _skills[i].level = json::getInteger<int>(skills, field, 0);
      }
    }
    for (int k = 1; k <= 3; ++k) {
      std::string field = "skillid" + std::to_string(k) + "lv";
      // A level of 0 and a missing field both count as not learnt: with skillid2lv at 0, "0123"
      // becomes "013". Without any skill row all three active steps go and the normal attack
      // stays.
      if (json::getInt(skills, field, 0) == 0) dropDigit(process, static_cast<char>('0' + k));
    }
    json::Value owned = DBTableHero::getData(userId, cond);
    // The guard keeps an absent hero row empty; writing a key to it would make it look like a
    // record with an owner.
    if (owned.is_object() && !owned.empty()) owned["charId"] = userId;
    record.mergeFrom(owned);
  } else if (monster && record.skilllevel) {
    // A monster's own level list takes precedence over `params.data`, which is not read in that
    // case.
    setLevelsFromList(*record.skilllevel);
  } else if (params.data) {
    const json::Value& rec = *params.data;
    // Rebuilds the reply in the field names mergeFrom() is given for the other sources; the
    // reply's "phase" becomes "advance", for instance.
    json::Value over = json::Value::object();
    over["level"] = json::member(rec, "level");
    over["star"] = json::member(rec, "star");
    over["advance"] = json::member(rec, "phase");
    // Copied only when present, so that a reply without it does not override the current HP with
    // an empty value.
    if (json::has(rec, "curHp")) over["curHp"] = json::member(rec, "curHp");
    over["charId"] = json::has(rec, "charId") ? json::member(rec, "charId") : userId;
    const json::Value& property = json::member(rec, "property");
    // Properties are keyed by their code written as decimal text, and one that is missing counts
    // as 0.
    auto prop = [&](int code) { return json::getNumber(property, std::to_string(code), 0); };
    over["power"] = prop(PropertyId::POWER);
    for (const auto& a : AttributeColumns::kAll) over[std::string(a.column)] = prop(a.code);
    record.mergeFrom(over);
    const json::Value& levels = json::member(rec, "skill");
    // A list shorter than six leaves the remaining levels untouched, and a value that is no array
    // changes none.
    for (std::size_t i = 0; i < 6 && levels.is_array() && i < levels.size(); ++i) {
      _skills[i].level = json::toInteger<int>(levels[i]).value_or(0);
    }
    for (int k = 1; k <= 3; ++k) {
      // Slots 3 to 5 hold skillid1 to skillid3, so k = 1 checks `_skills[3]`. An unset level
      // counts as 0 and drops the step.
      if (_skills[2 + static_cast<std::size_t>(k)].level.value_or(0) < 1) {
        dropDigit(process, static_cast<char>('0' + k));
      }
    }
  } else if (params.helps) {
    record.mergeFrom(*params.helps);
    // Read after the merge, so a level list brought by the helper's record is the one applied. No
    // step is dropped from the process in this branch.
    if (record.skilllevel) setLevelsFromList(*record.skilllevel);
  }

  // 10. One step per remaining character.
  _attackprocess.assign(process.begin(), process.end());

  // 11. Runtime callbacks.
  wireCallbacks();

  // 12. The merged data.
  _heroData = record.data;
  _hprecover = _heroData.hprecover;
  _angerrecover = _heroData.angerrecover;
  _beginanger = _heroData.beginanger;
  _antiangercost = _heroData.antiangercost;
  _suckblood = _heroData.suckblood;
  _stats = record.stats;
  // Taken after the merge and before the fight can change anything, so it holds the unit's own
  // values and not the bare table row.
  _restoredHeroData = _heroData;
  _isStageBoss = _heroData.mark == 1;
  _isMonsterImmunize = _heroData.res == 1;

  // 13-14.
  setStartValues(params, startMaxHp, startHp);
  buildBossMarkers();
}

Animal::~Animal() = default;

// Fills all six slots whatever the tables hold, so later code can index any slot without a test.
void Animal::buildSkills(long long skillHeroId, bool monster) {
  const auto& skillIds = skillIdsOf(skillHeroId);
  for (std::size_t i = 0; i < 6; ++i) {
    const long long skillId = skillIds[i];
    const auto& skill = decodedSkill(skillId);
    if (!skill) {
      // Id 0 means the slot is unused and is no error; any other id without a row is reported.
      if (skillId != 0)
        std::printf("battle: hero %lld has no skill row %lld\n", skillHeroId, skillId);
      _skills[i] = SkillRow{};
      continue;
    }
    // Copied because the row is shared by every unit with this skill, while levels are set per
    // unit.
    _skills[i] = *skill;
    // A starting level, which a level list found later in the constructor may replace.
    if (monster) _skills[i].level = 1;
  }
}

void Animal::buildStarVisuals(int star) {
  if (star <= 5) return;
  applyOutline(true);
  // The glow is a second skeleton over the same shared data; as a child it follows the unit's
  // scale and position.
  _glow = BattleSkeleton::createWithSkeletonData(getSharedData());
  _glow->setScale(0.95f, 0.96f);
  _glow->setPosition(0, 5);
  addChild(_glow);
}

void Animal::applyOutline(bool on) {
  if (!on) {
    setGLProgramState(nullptr);
    return;
  }
  // The colour is set only when the shader gave a state; otherwise the unit is left without the
  // uniform.
  if (auto state = vx::setShader(*this, kAdvanceVsh, kAdvanceFsh)) {
    state->setUniformVec3("lineColor", 1.f, 0.834f, 0.f);
  }
}

void Animal::buildHpBar() {
  _hpBarBG = vx::createSprite("res/tmpbattle/hp_black_small.png");
  // The bar stands on its slot, at the top of the figure, above it rather than across it.
  _hpBarBG->setAnchorPoint({0.5f, 0.f});
  engine::Size size = _hpBarBG->getContentSize();
  auto makeBar = [&](std::string_view image) {
    auto bar = engine::ProgressTimer::create(vx::createSprite(image));
    bar->setType(engine::ProgressTimer::Type::BAR);
    // Midpoint at the left edge and change in x alone: the bar shrinks towards the left at full
    // height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(100);
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setPosition(size.width / 2, size.height / 2);
    _hpBarBG->addChild(bar);
    return bar;
  };
  // Added before the red bar, which therefore covers it; yellow shows where red has become the
  // shorter one.
  _hpActionBar = makeBar("res/tmpbattle/hp_yellow_small.png");
  _hpBar = makeBar("res/tmpbattle/hp_red_small.png");
  float sx = std::fabs(getScaleX());
  // Cancels the unit's scale so bars look equally large on all units: at scale 2 the bar gets 0.5.
  // The absolute value keeps a mirrored unit's bar upright and unmirrored, and scale 0 avoids the
  // division.
  _hpBarBG->setScale(sx > 0 ? 1 / sx : 1);
  _hpBarBG->setVisible(false);
  if (engine::Node* slot = getNodeForSlot("hpBarPoint")) {
    slot->addChild(_hpBarBG);
  } else {
    addChild(_hpBarBG);
  }
}

void Animal::setStartValues(const UnitParams& params, double startMaxHp, double startHp) {
  // Maximum and current HP stand in for each other: hp 500 with curHp 200 gives 500 and 200, curHp
  // 200 alone gives 200 for both, and neither gives 0.
  _hp_total = _heroData.hp ? *_heroData.hp : _heroData.curHp.value_or(0);
  _hp_begin = _heroData.curHp ? *_heroData.curHp : _heroData.hp.value_or(0);
  _hp_now = _hp_begin;
  _mp_now = _beginanger;
  // 0 means not given here and in the two tests below, so the merged data stays in force.
  if (startMaxHp != 0) _hp_total = startMaxHp;
  if (startHp != 0) {
    _hp_begin = startHp;
    _hp_now = startHp;
    // Needs the final maximum and the built bars, hence after both assignments; it sets the bars
    // to start HP over maximum.
    freshHpBarStart();
  }
  // Goes through setMp() for its bounds, which depend on the merged data; otherwise the begin
  // anger set above remains.
  if (params.startSp != 0) setMp(params.startSp);
}

void Animal::buildBossMarkers() {
  if (_isStageBoss) {
    auto base = vx::createSpriteFrameSp({.file = "res/tmpbattle/effect/buff/dizuo",
                                         .name = "dizuo",
                                         .startIndex = 1,
                                         .endIndex = 4,
                                         .perUnit = 0.1,
                                         .isCircle = true});
    base->setAnchorPoint({0.5f, 0.5f});
    // addNodeForSlot() divides by the same vertical scale, so the base ends at scale 1 within the
    // slot and grows with the unit.
    base->setScale(getScaleY());
    addNodeForSlot({.node = base, .slotName = "root", .zorder = -10});
  }
  if (_isMonsterImmunize) {
    auto aura = getEffectSpineFromCache("res/tmpbattle/effect/buff/bati");
    aura->setAnimation(0, "animation", true);
    addNodeForSlot({.node = aura, .slotName = "midPoint"});
  }
}

std::shared_ptr<BattleSkeleton> Animal::getEffectSpineFromCache(std::string_view prefix,
                                                                std::optional<float> scale) {
  auto effect = BattleSkeleton::create(prefix, scale.value_or(getScaleY()));
  // Copied once at creation; a later change of the unit's time scale does not reach an effect
  // already made.
  effect->setTimeScale(getTimeScale());
  return effect;
}

void Animal::preloadEffectSpine(std::string_view prefix, std::optional<float> scale) const {
  // Resolves the default scale exactly as getEffectSpineFromCache() does, so both ask for the same
  // skeleton.
  load(prefix, scale.value_or(getScaleY()));
}

void Animal::addNodeForSlot(const SlotNodeParams& params) {
  engine::Node* slot = getNodeForSlot(params.slotName);
  if (!slot || !params.node) return;
  slot->addChild(params.node);
  float unitScale = getScaleY();
  // The parent's scale would multiply the node's: a node of scale 1 on a unit of scale 2 gets 0.5
  // and appears at its intended size. The result is applied to both axes from the vertical scale.
  params.node->setScale(unitScale != 0 ? params.node->getScaleY() / unitScale : 1);
  // Moves the slot node itself, and with it everything else attached to that slot.
  if (params.zorder) slot->setLocalZOrder(*params.zorder);
}

engine::Vec2 Animal::getSlotPositionInWorld(std::string_view slotName) {
  engine::Node* slot = getNodeForSlot(slotName);
  if (!slot) return {0, 0};
  engine::Size size = slot->getContentSize();
  // The middle of the slot's content box, not its origin. The result is then converted to the
  // running scene's space and stays in world space when no scene runs.
  engine::Vec2 world = slot->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene ? scene->convertToNodeSpace(world) : world;
}
