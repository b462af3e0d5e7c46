// The hero details screen's six equipment slots (candidates, slot types, worn-piece buttons,
// prompt arrows, change animations, the equipment chooser) and the two one-key actions.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableEquipment.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/NodeHelper.h"
#include "src/init/CustomEvent.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/herolayer/HeroChooseEquipmentLayer.h"
#include "src/layer/herolayer/HeroEquipmentInfoPopLayer.h"
#include "src/layer/herolayer/HeroInfoLayer.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Macro.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/Toast.h"
#include "src/macro/UnlockCheck.h"
#include "src/manager/MusicManager.h"
#include "src/manager/ReplySync.h"
#include "src/network/http/ClientHttp.h"
#include "src/resource/Resource.h"
#include "src/utils/JsonWriter.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = engine::json::Value;
using heroInfo::StrengthReadiness;

namespace {

// These three names are the prompt kinds: they are stored in a slot's prompts, handed to the
// equipment pop-up and matched by getPromptPathByStr to choose the arrow image.
constexpr const char* kBetter = "canChangeBetterItem";
constexpr const char* kStreng = "canStreng";
constexpr const char* kAdvance = "canAdvance";
constexpr const char* kLevelPlate = "res/common/common_herolevelBg.png";
constexpr const char* kStar = "res/common/star_light.png";
constexpr const char* kEquipFrames = "res/plugin/hero/equipItemFrames/";
constexpr const char* kStrengthFrames = "res/plugin/hero/strengthFrames/";
constexpr const char* kDropPopPath = "src/layer/herolayer/HeroEquipItemDropPopLayer";
constexpr const char* kEquipOnSound = "res/sound/EquipOn.mp3";
constexpr const char* kEquipUpSound = "res/sound/EquipUp.mp3";
constexpr float kWornScale = 0.8f;
constexpr float kStarStripHeight = 30;
constexpr int kLevelPlateZ = 5;
constexpr float kStarGap = 13;
constexpr float kStarScale = 0.6f;
constexpr float kCostIconWidth = 60;
constexpr float kCostIconGap = 69;
constexpr float kBobHeight = 10;
constexpr int kAdvancingFunction = 50;
constexpr int kEquipGuideGroup = 2;
// With nothing to put on or strengthen, the equipment steps go on at the details' back button,
// whose step returns to the city; the overlay of the step tapped would keep the player here.
constexpr int kNothingToDoStep = 7;
constexpr int kStrengthStep = 5;
constexpr int kConfirmStep = 6;
constexpr double kConfirmGuideDelay = 0.2;

bool validSlot(int slot) { return slot >= 1 && slot <= HeroInfoLayer::kSlots; }

// A missing or unreadable slot number becomes 0, which validSlot refuses.
int slotOf(const Value& record, std::string_view key) {
  return json::toInteger<int>(json::member(record, key)).value_or(0);
}

// The hero's worn pieces by slot; a piece naming no slot 1 to 6 is left out with a line.
std::array<Value, HeroInfoLayer::kSlots> wornBySlot(const Value& equipments) {
  std::array<Value, HeroInfoLayer::kSlots> bySlot;
  for (const auto& piece : heroInfo::asList(equipments)) {
    const int slot = slotOf(piece, "bagindex");
    if (!validSlot(slot)) {
      std::printf("HeroInfoLayer: worn piece %s names slot %d; ignored\n",
                  json::toText(json::member(piece, "dbid")).c_str(), slot);
      continue;
    }
    // If two pieces name the same slot, the later one in the list replaces the earlier.
    bySlot[static_cast<std::size_t>(slot - 1)] = piece;
  }
  return bySlot;
}

// The reply's pieces that name a slot 1 to 6; the others are left out with a line.
std::vector<const Value*> piecesInSlots(const Value& entries, const char* who) {
  // The result points into the given entries, so it may be used only while that list is alive and
  // unchanged.
  std::vector<const Value*> pieces;
  if (!entries.is_array()) return pieces;
  for (const auto& entry : entries) {
    const int slot = slotOf(entry, "position");
    if (validSlot(slot)) {
      pieces.push_back(&entry);
    } else {
      std::printf("%s: piece %s names slot %d; ignored\n", who,
                  json::toText(json::member(entry, "dbId")).c_str(), slot);
    }
  }
  return pieces;
}

// A worn list a hero can wear: six pieces at most, no two named for one slot (a piece naming no
// slot 1 to 6 is left out later). Anything else refuses the whole reply, toasted.
bool wornListFits(const Value& petItems) {
  if (!vx::listFits(petItems, HeroInfoLayer::kSlots, "petItems")) return false;
  // A reply without a worn list passes, because OneKeyEquipmentFunc then leaves the stored pieces
  // as they are.
  if (!petItems.is_array()) return true;
  std::array<bool, HeroInfoLayer::kSlots> taken{};
  for (const auto& entry : petItems) {
    const int slot = slotOf(entry, "position");
    if (!validSlot(slot)) continue;
    // The exchange marks the slot and returns its former mark: the first piece for slot 2 reads
    // false and goes on, a second one reads true and refuses the reply.
    if (std::exchange(taken[static_cast<std::size_t>(slot - 1)], true)) {
      return vx::refuseReply("OneKeyEquipmentFunc", "two pieces for slot " + std::to_string(slot));
    }
  }
  return true;
}

// Plays frames 1 to last a single time over the slot; the sprite removes itself at the end of the
// sequence, so the caller keeps no handle to it.
void playFramesOnce(engine::Node& parent, const char* prefix, int last, engine::Vec2 at,
                    float scale) {
  auto light = vx::createSprite(std::string(prefix) + "1.png", {0.5f, 0.5f});
  light->setPosition(at.x, at.y);
  light->setScale(scale);
  light->runAction(engine::Sequence::create(
      {getAnimation(prefix, 1, last, HeroInfoLayer::kFrameTime), engine::RemoveSelf::create(true)}));
  parent.addChild(light, 10, "changeFrames");
}

}  // namespace

// --- Slot data ---

const HeroInfoLayer::SlotState& HeroInfoLayer::slotState(int slot) const {
  // A slot outside 1 to 6 gets a shared empty state. It is static so that the returned reference
  // stays valid after the call.
  static const SlotState kNone;
  return validSlot(slot) ? _slots[static_cast<std::size_t>(slot - 1)] : kNone;
}

// Gives null when the slot has no background, no button yet, or a child of that name that is not a
// push button; callers have to check.
VXPushButton* HeroInfoLayer::slotButton(int slot) const {
  auto* bg = equipmentSlot(slot);
  return bg ? dynamic_cast<VXPushButton*>(bg->getChildByName(kSlotButtonName)) : nullptr;
}

// Expects the hero's type and level under "_type" and "_level", not under the names used in data;
// rebuildSlot builds such an object. An empty hero has no candidates.
Value HeroInfoLayer::getItemState(int slot, const Value& hero) const {
  if (!hero.is_object() || hero.empty()) return Value::array();
  return heroInfo::slotCandidates(items_data, slot, json::getInteger<int>(hero, "_type"),
                                  json::getInteger<int>(hero, "_level"));
}

// Appends pieces worn by other heroes for the same slot, provided they suit the shown hero's type.
// The shown hero's own pieces are passed over, and the given list keeps its order in front of the
// additions.
Value HeroInfoLayer::addEquipedItemsForHero(Value list, int slot) const {
  const long long shown = json::getInt(data, "heroid");
  const int type = json::getInteger<int>(data, "type");
  for (const auto& piece : heroInfo::asList(equipedItemData)) {
    if (json::getInt(piece, "heroid") == shown || slotOf(piece, "bagindex") != slot) continue;
    if (!heroInfo::holdsHeroType(json::member(piece, "herotype"), type)) continue;
    list.push_back(piece);
  }
  return list;
}

std::optional<std::string> HeroInfoLayer::getChangeBetterItemPrompt(const Value& worn,
                                                                    const Value& candidates) const {
  if (heroInfo::isBetterItem(worn, candidates)) return std::string(kBetter);
  return std::nullopt;
}

// Weighs the piece against the player's level, gold and ownedItems, so the answer is only as fresh
// as the last getDynamicDBItemData.
heroInfo::StrengthPrompt HeroInfoLayer::getStrengPrompt(const Value& worn) const {
  return heroInfo::strengthPrompt(worn, staticEquipStrengData,
                                  static_cast<int>(gameUser().getLevel()), gameUser().getGold(),
                                  ownedItems);
}

// The piece's item id, as text, finds its equipment row. Whether advancing is unlocked goes in as
// a condition beside gold and owned items.
bool HeroInfoLayer::getAdvancePrompt(const Value& worn) const {
  const Value& equipRow =
      json::member(staticItemEquipListData, json::toText(json::member(worn, "itemid")));
  return heroInfo::advancePrompt(worn, equipRow, staticEquipAdvanceData, gameUser().getGold(),
                                 ownedItems,
                                 vx::getUnlockStatus(kAdvancingFunction, false));
}

std::optional<std::string> HeroInfoLayer::getPromptPathByStr(std::string_view kind) {
  if (kind == kStreng) return std::string("res/plugin/hero/hero_propertyadd.png");
  if (kind == kAdvance) return std::string("res/plugin/hero/item_canAdvanceSpr.png");
  if (kind == kBetter) return std::string("res/plugin/hero/item_canChangeItemSpr.png");
  return std::nullopt;
}

// The arrow rises by 10 in 0.4 seconds and sinks by 10 in 0.6, so each round ends where it began
// and the endless loop does not drift.
std::shared_ptr<engine::Sprite> HeroInfoLayer::createPromptSprite(std::string_view kind) {
  auto arrow = vx::createSprite(getPromptPathByStr(kind).value_or(""), {1, 0});
  arrow->setName(kPromptName);
  arrow->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::MoveBy::create(0.4, {0, kBobHeight}),
                                engine::MoveBy::create(0.6, {0, -kBobHeight})})));
  return arrow;
}

// --- Worn-piece buttons ---

std::shared_ptr<VXPushButton> HeroInfoLayer::createEquipedItemBtn(const EquipButtonParams& p) {
  // A missing or lower rank is raised to 1 before it selects the frame image.
  const int rank = std::max(1, json::toInteger<int>(p._rank).value_or(1));
  const long long resource = json::toInteger<long long>(p._resourceid).value_or(0);
  // Builds one complete picture per button state, as each state needs its own nodes. The pressed
  // one differs only in its icon, drawn at 0.95 of the size.
  auto look = [&](float iconScale) {
    auto frame = vx::createSprite(vx::resource.getQualityItemBgPath(rank), {0.5f, 0.5f});
    auto icon = vx::createSprite(vx::resource.getItemImgById(resource), {0.5f, 0.5f});
    const engine::Size s = frame->getContentSize();
    icon->setPosition(s.width / 2, s.height / 2);
    icon->setScale(iconScale);
    frame->addChild(icon, -1, "itemIcon");
    return frame;
  };
  auto button = vx::createButton({.normalNode = look(1), .selectedNode = look(0.95f)});
  auto plate = vx::createSprite(kLevelPlate, {0, 0});
  plate->setName("level_bg");
  auto level = vx::createLabel({.text = "0", .fontSize = 20});
  const engine::Size ps = plate->getContentSize();
  level->setPosition(ps.width / 2, ps.height / 2);
  plate->addChild(level, 1, "label_level");
  // Above the star strip that runs along the same bottom edge, so the level stays readable.
  button->addChild(plate, kLevelPlateZ);
  // The level text and the stars are filled in by the same method that updates a kept button, so
  // new and reused buttons show the same things.
  refreshEquipedItemBtnStrengthAndAdvance(p, button.get());
  if (rank > 3) vx::addEffectToEquipment(button.get(), rank);
  return button;
}

// Brings an existing button up to date without rebuilding it: the level label is rewritten and the
// stars are laid out again. A null button is ignored.
void HeroInfoLayer::refreshEquipedItemBtnStrengthAndAdvance(const EquipButtonParams& p,
                                                            VXPushButton* button) {
  if (!button) return;
  if (auto* plate = button->getChildByName("level_bg")) {
    if (auto* label = dynamic_cast<engine::Label*>(plate->getChildByName("label_level"))) {
      label->setString(json::numberText(json::toNumber(p._strengLevel).value_or(0)));
    }
  }
  auto* strip = button->getChildByName("phaseBg");
  // The strip is made on the first call and found by name afterwards, one layer below the level
  // plate.
  if (!strip) {
    auto made = engine::Node::create();
    made->setContentSize({button->getContentSize().width, kStarStripHeight});
    made->setName("phaseBg");
    button->addChild(made, kLevelPlateZ - 1);
    strip = made.get();
  }
  // Old stars go first; otherwise each refresh would add a further row on top of them.
  strip->removeAllChildren();
  const int stars = json::toInteger<int>(p._phaseLevel).value_or(0);
  const float mid = strip->getContentSize().width / 2;
  for (int i = 0; i < stars; ++i) {
    auto star = vx::createSprite(kStar, {0.5f, 0.5f});
    star->setScale(kStarScale);
    // Centres the row around the middle of the strip. Three stars sit at -13, 0 and 13 from it,
    // two at -6.5 and 6.5; dividing by 2.0f keeps the half step.
    star->setPosition(mid + (static_cast<float>(i) - (stars - 1) / 2.0f) * kStarGap,
                      kStarStripHeight / 2);
    strip->addChild(star);
  }
}

// --- Slot rebuild ---

void HeroInfoLayer::setOldEquipmentData(const Value& worn) {
  // Keeps the worn pieces under their slot number as text, for the next reFreshHeroEquments to
  // compare with. It has to be taken before data is refreshed, or old and new would be the same.
  Value before = Value::object();
  for (const auto& piece : heroInfo::asList(worn)) {
    before[json::toText(json::member(piece, "bagindex"))] = piece;
  }
  _oldEquipmentData = std::move(before);
}

// Redraws all six slots from data in three passes: find what changed since the snapshot, rebuild
// each slot, then set the prompts. Without the right part of the screen nothing is done and a
// snapshot stays waiting.
void HeroInfoLayer::reFreshHeroEquments() {
  if (!_rightPart) return;
  const auto worn = wornBySlot(json::member(data, "equipments"));
  std::array<std::string, kSlots> marks;
  // Only a one-key reply takes a snapshot in this code; an ordinary refresh without one leaves all
  // marks empty and plays no animation.
  if (_oldEquipmentData) {
    for (int slot = 1; slot <= kSlots; ++slot) {
      const Value& now = worn[static_cast<std::size_t>(slot - 1)];
      // A slot that is empty now gets no mark, so taking a piece off plays nothing.
      if (json::isEmpty(now)) continue;
      const Value& old = json::member(*_oldEquipmentData, std::to_string(slot));
      std::string& mark = marks[static_cast<std::size_t>(slot - 1)];
      // A slot that was empty or held another piece is marked "equip"; the same piece at another
      // level is marked "streng". With piece 12 at level 3 before, piece 15 now gives "equip", and
      // piece 12 at level 5 gives "streng".
      if (!old.is_object() || json::getInt(old, "dbid") != json::getInt(now, "dbid")) {
        mark = "equip";
      } else if (json::isEmpty(json::member(old, "strengLevel")) ||
                 json::getNumber(old, "strengLevel") != json::getNumber(now, "strengLevel")) {
        mark = "streng";
      }
    }
  }
  // Cleared here because rebuildSlot only ever sets the flag to true and fills entries in;
  // leftovers would let the one-key actions work with pieces from the previous state or hero.
  _isHaveEquipment = false;
  _isCanStrength = StrengthReadiness::No;
  _currentCanEquipItems.fill("");
  for (int slot = 1; slot <= kSlots; ++slot) {
    rebuildSlot(slot, worn[static_cast<std::size_t>(slot - 1)],
                marks[static_cast<std::size_t>(slot - 1)]);
  }
  // The snapshot serves one redraw; kept longer, it would replay the same animations at the next
  // refresh.
  _oldEquipmentData.reset();
  // Comes after the loop because it reads the type, equipInfo and betterItem that rebuildSlot has
  // just stored for each slot.
  refreshEquipAdvanceAndStrengthPrompt();
}

// Settles everything about one slot: its type, button, tap action, candidates and its entry for
// one-key equip. The prompts are only cleared here and are filled later by
// refreshEquipAdvanceAndStrengthPrompt.
void HeroInfoLayer::rebuildSlot(int slot, const Value& worn, const std::string& mark) {
  auto& st = _slots[static_cast<std::size_t>(slot - 1)];
  auto* bg = equipmentSlot(slot);
  if (!bg) return;
  const bool isWorn = worn.is_object() && !worn.empty();
  const long long itemId = isWorn ? json::getInt(worn, "itemid") : 0;
  VXPushButton* button = slotButton(slot);
  // A button is kept only if it already shows this very item. Buttons of empty slots carry item id
  // 0 and are therefore remade each time, since their image depends on the candidates.
  if (button && !(st.buttonItemId != 0 && st.buttonItemId == itemId)) {
    button->removeChildByName(vx::kEquipAuraName);
    bg->removeChildByName(kSlotButtonName);
    button = nullptr;
  }
  // The arrow went with the old button, so the remembered prompt kind must go too.
  if (!button) st.buttonItemId = 0, st.promptType.clear();
  const engine::Size size = bg->getContentSize();
  const Value hero{{"_type", json::member(data, "type")}, {"_level", json::member(data, "level")}};
  const Value candidates = getItemState(slot, hero);
  // This entry is what OneKeyToEquip sends for the slot. It stays empty when the slot is bare and
  // its first candidate cannot be worn.
  std::string& entry = _currentCanEquipItems[static_cast<std::size_t>(slot - 1)];
  st.prompts.clear();
  st.betterItem = false;
  st.chooseList = Value::array();
  std::function<void()> onTap;

  if (!isWorn) {
    std::string images;
    if (candidates.empty()) {
      st.type = "no_equip";
      images = "res/plugin/hero/noItemgo";
      onTap = [this, slot] {
        if (!vx::hasScreen(kName, kDropPopPath)) return;
        if (auto pop = vx::createScreen(kDropPopPath, {.index = slot})) addChild(pop);
      };
    } else {
      // The first candidate alone decides the slot's type and image, so this relies on the order
      // in which slotCandidates returns them.
      const bool wearable = json::getInteger<int>(candidates[0], "equipState") == 1;
      st.type = wearable ? "can_equip" : "cannot_equip";
      images = wearable ? "res/plugin/hero/heroCanEquipBtn" : "res/plugin/hero/heroCanNotEquipBtn";
      // Only a piece the hero can wear now is asked for.
      if (wearable) entry = json::toText(json::member(candidates[0], "dbid"));
      // Pieces on other heroes join the list only after the type is settled. They can be picked by
      // hand in the chooser but neither change the slot's look nor enter the one-key request.
      st.chooseList = addEquipedItemsForHero(candidates, slot);
      // The tap looks up the slot's list when it happens, so the closure holds no list of its own.
      onTap = [this, slot] {
        const auto& state = _slots[static_cast<std::size_t>(slot - 1)];
        turnToChooseEquipment(state.chooseList, slot);
      };
    }
    auto made = vx::createButton(
        {.normalFile = images + "_normal.png", .selectedFile = images + "_selected.png"});
    made->setPosition(size.width / 2, size.height / 2);
    bg->addChild(made, 1, kSlotButtonName);
    button = made.get();
  } else {
    _isHaveEquipment = true;
    const Value& itemRow = json::member(staticItemData, std::to_string(itemId));
    const EquipButtonParams params{._rank = json::member(itemRow, "rank"),
                                   ._resourceid = json::member(itemRow, "resourceid"),
                                   ._strengLevel = json::member(worn, "strengLevel"),
                                   ._phaseLevel = json::member(worn, "phaseLevel")};
    if (button) {
      refreshEquipedItemBtnStrengthAndAdvance(params, button);
    } else {
      auto made = createEquipedItemBtn(params);
      made->setScale(kWornScale);
      made->setPosition(size.width / 2, size.height / 2);
      bg->addChild(made, 1, kSlotButtonName);
      button = made.get();
      st.buttonItemId = itemId;
    }
    st.type = "is_equipped";
    // A worn slot asks for the better candidate if there is one, and otherwise names the piece
    // already worn, so that its place in the request is not left empty.
    if (getChangeBetterItemPrompt(worn, candidates)) {
      st.betterItem = true;
      entry = json::toText(json::member(candidates[0], "dbid"));
    } else {
      entry = json::toText(json::member(worn, "dbid"));
    }
    // The prompts are read at the moment of the tap, because they are filled in only after this
    // method has returned.
    onTap = [this, slot] {
      const auto& state = _slots[static_cast<std::size_t>(slot - 1)];
      addChild(HeroEquipmentInfoPopLayer::create(slot, this, state.prompts), kPopZ);
    };
    playSlotAnimation(slot, mark);
  }
  // Set again on a kept button as well, since the slot's action belongs to this rebuild. The
  // callback holds its own copy of onTap, as the local one ends with the method.
  button->setTouchEndedCallback([onTap](engine::Touch&) { onTap(); });
  st.ItemInfo = candidates;
  st.equipInfo = isWorn ? worn : Value::object();
}

// Plays the change that reFreshHeroEquments marked; an empty mark plays nothing. It needs the
// slot's button in place, as the frames are centred on it.
void HeroInfoLayer::playSlotAnimation(int slot, const std::string& mark) {
  auto* bg = equipmentSlot(slot);
  auto* button = slotButton(slot);
  if (!bg || !button || mark.empty()) return;
  const engine::Vec2 centre = button->getPosition();
  if (mark == "equip") {
    // Opacity has to cascade to the children first, or the level plate and stars would stay
    // visible while the button itself starts at 0 and fades in.
    setAllChildrenCascadeOpacityEnabled(button);
    button->setOpacity(0);
    button->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kEquipFadeDelay), engine::FadeIn::create(kEquipFadeTime)}));
    playFramesOnce(*bg, kEquipFrames, 9, centre, 1);
  } else if (mark == "streng") {
    button->setVisible(true);
    playFramesOnce(*bg, kStrengthFrames, 13, centre, 1.4f);
  }
}

// --- Prompts ---

std::vector<std::string> HeroInfoLayer::setEquipedItemPrompt(int slot) {
  // Collects the kinds in order of priority: better item, strengthen, advance. As a side effect it
  // merges this slot's strengthen result into _isCanStrength, the value that decides what the
  // one-key strengthen tap does.
  auto& st = _slots[static_cast<std::size_t>(slot - 1)];
  std::vector<std::string> kinds;
  if (st.betterItem) kinds.emplace_back(kBetter);
  const auto streng = getStrengPrompt(st.equipInfo);
  if (streng.possible) {
    kinds.emplace_back(kStreng);
    _isCanStrength = StrengthReadiness::Yes;
  } else {
    _isCanStrength = heroInfo::strongerReadiness(_isCanStrength, streng.reason);
  }
  if (getAdvancePrompt(st.equipInfo)) kinds.emplace_back(kAdvance);
  return kinds;
}

// Recomputes the prompts of the worn slots and the hero's overall strengthen readiness. The
// readiness starts from No because each slot adds its result to the one before.
void HeroInfoLayer::refreshEquipAdvanceAndStrengthPrompt() {
  _isCanStrength = StrengthReadiness::No;
  for (int slot = 1; slot <= kSlots; ++slot) {
    auto& st = _slots[static_cast<std::size_t>(slot - 1)];
    if (st.type != "is_equipped") continue;
    st.prompts = setEquipedItemPrompt(slot);
    auto* button = slotButton(slot);
    if (!button) continue;
    // Only the first kind gets an arrow on the slot; the whole list stays in st.prompts for the
    // equipment pop-up.
    const std::string first = st.prompts.empty() ? "" : st.prompts.front();
    // An arrow of the same kind is left running, so a refresh does not restart its movement.
    if (!first.empty() && st.promptType == first && button->getChildByName(kPromptName)) continue;
    button->removeChildByName(kPromptName);
    st.promptType = first;
    if (first.empty()) continue;
    auto arrow = createPromptSprite(first);
    arrow->setPosition(button->getContentSize().width, 0);
    button->addChild(arrow, 6);
  }
}

// --- The equipment chooser ---

void HeroInfoLayer::setEquipmentBtnState(bool flag) {
  // All buttons are made clickable before the chosen one takes the flag, so a slot disabled
  // earlier does not stay locked after the choice moves on.
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (auto* button = slotButton(slot)) button->setClickable(true);
  }
  if (auto* button = slotButton(_equipmentsIndex)) button->setClickable(flag);
}

// Opens the chooser for a slot. A second tap on the same slot closes it again and returns to the
// last selected tab, or to the default tab if none was selected.
void HeroInfoLayer::turnToChooseEquipment(const Value& candidates, int slot) {
  if (_state == heroInfo::kChooseState && _equipmentsIndex == slot) {
    _equipmentsIndex = 0;
    setSelectedCallBack(_selectedTab.empty() ? heroInfo::kDefaultTab : _selectedTab, "noAnimation");
    return;
  }
  for (auto& [key, button] : _rightTabBtn) button->setSelected(false);
  const bool fromChooser = _state == heroInfo::kChooseState;
  _state = std::string(heroInfo::kChooseState);
  _equipmentsIndex = slot;
  // With the chooser already open, its content is swapped at once. Otherwise setLeftLayerChange
  // receives the step that shows it, and that step holds a copy of the candidates, since a refresh
  // may rebuild the slot's own list in the meantime.
  if (fromChooser) {
    showChooseEquipment(candidates, slot);
  } else {
    setLeftLayerChange(heroInfo::kChooseState,
                       [this, candidates, slot] { showChooseEquipment(candidates, slot); });
  }
}

void HeroInfoLayer::showChooseEquipment(const Value& candidates, int slot) {
  // The panel shown until now is taken out before its pointer is replaced, or it would stay on
  // screen with no handle to remove it.
  if (_currentFunctionLayer) _currentFunctionLayer->removeFromParent();
  const int heroId = std::max<int>(1, json::getInteger<int>(data, "heroid"));
  _currentFunctionLayer =
      HeroChooseEquipmentLayer::create(candidates, this, heroId, slot, panelSize());
  const float width = panelSize().width;
  _currentFunctionLayer->setAnchorPoint({0.5f, 0});
  // The anchor is the middle of the bottom edge, so half a width left of the divider puts the
  // panel's right edge on it: a panel 400 wide is centred 200 to the left.
  _currentFunctionLayer->setPosition(kDividerX - width / 2, 0);
  _heroInfoBg->addChild(_currentFunctionLayer, 2, "current_function_layer");
}

// --- One-key equip ---

bool HeroInfoLayer::isHaveItems() const {
  // Worn pieces count as well, because rebuildSlot enters their ids. A dressed hero with nothing
  // better to wear therefore still sends the request, and a reply with no changed items brings the
  // toast.
  return std::any_of(_currentCanEquipItems.begin(), _currentCanEquipItems.end(),
                     [](const std::string& dbid) { return !dbid.empty(); });
}

void HeroInfoLayer::onOneKeyEquipTap() {
  auto& guide = GuideMarg::getInstance();
  guide.guideTouchEnd();
  if (!isHaveItems()) {
    skipTheOneKeySteps();
    VXTOAST(LANGUAGE_KEY_HERO_TEXT.noCanEquipItemsTextJq);
    return;
  }
  OneKeyToEquip();
}

// True only while a guide layer is open and the steps last shown belong to the equipment group;
// players outside the guide are not affected by the skipping below.
bool HeroInfoLayer::atTheEquipmentSteps() {
  auto& guide = GuideMarg::getInstance();
  return guide.getCurrentGuideLayer().first && guide.getLastShownSteps().group == kEquipGuideGroup;
}

// Moves the guide past the one-key steps when the action cannot be done. The position is set
// first, then the finished overlay is released, and only then does the next step start.
void HeroInfoLayer::skipTheOneKeySteps() {
  if (!atTheEquipmentSteps()) return;
  auto& guide = GuideMarg::getInstance();
  guide.skipGuideOnGI(kEquipGuideGroup, kNothingToDoStep, true, false);
  guide.releaseCompletedGuideLayer();
  guide.doNextGuide();
}

// The first lost connection offers the step again through stepAgain; a further one ends the steps,
// so a bad connection cannot hold the player in the guide. Equip and strengthen share the flag.
void HeroInfoLayer::afterALostConnection(const std::function<void()>& stepAgain) {
  if (!atTheEquipmentSteps()) return;
  if (std::exchange(_oneKeyTriedAgain, true)) return skipTheOneKeySteps();
  stepAgain();
}

void HeroInfoLayer::OneKeyToEquip() { requestEquip(_currentCanEquipItems); }

void HeroInfoLayer::requestEquip(const std::array<std::string, 6>& dbIds) {
  Value list = Value::array();
  // The list keeps one place per slot, so an id that is not a number is sent as an empty text
  // instead of being dropped. With only slot 2 filled by 15, the list reads "", 15, "", "", "",
  // "".
  for (const auto& dbid : dbIds) {
    auto n = json::toInteger<long long>(Value(dbid));
    list.push_back(n ? Value(*n) : Value(""));
  }
  // The reply may come after the screen has closed, so the callbacks hold it weakly. The hero's id
  // is captured when the request is made, as another hero may be on screen by the time it is
  // answered.
  std::weak_ptr<HeroInfoLayer> weak = std::static_pointer_cast<HeroInfoLayer>(shared_from_this());
  ClientHttp::httpHeroOneKeyEquip(
      shared_from_this(),
      [weak, asked = askedHero()](const HttpResponse& reply) {
        auto self = weak.lock();
        if (!self) return;
        // A reply with a list longer than any it can mean, for another hero, with values no
        // hero can have or a worn list no hero can wear applies nothing (toasted there).
        if (!vx::replyListsFit(reply) ||
            !vx::heroReplyFits(reply, asked, "petProperty", "OneKeyEquipmentFunc") ||
            !wornListFits(json::member(reply, "petItems"))) {
          return self->skipTheOneKeySteps();
        }
        GuideMarg::getInstance().doNextGuide();
        self->OneKeyEquipmentFunc(reply);
        musicManager().playEffect(kEquipOnSound);
      },
      Value{{"petId", json::member(data, "heroid")}, {"dbIds", JsonWriter::encode(list)}},
      [weak](const HttpResponse* refusal) {
        // A refusal would come again on every tap: the steps go on without the piece. After a
        // lost connection the step takes the tap again.
        auto self = weak.lock();
        if (!self) return;
        if (refusal) return self->skipTheOneKeySteps();
        self->afterALostConnection([] { GuideMarg::getInstance().tryReguide(); });
      });
}

// Gives 0 when the record has no readable hero id.
long long HeroInfoLayer::askedHero() const {
  return json::toInteger<long long>(json::member(data, "heroid")).value_or(0);
}

// The common start of both one-key replies. It returns the power from before the change, or
// nothing when the reply lists no changed items, in which case the caller must stop.
std::optional<double> HeroInfoLayer::beginOneKeyReply(const Value& reply,
                                                      std::string_view nothingChanged,
                                                      std::string_view propertyKey) {
  const Value& items = json::member(reply, "items");
  if (!items.is_array() || items.empty()) {
    VXTOAST(nothingChanged);
    return std::nullopt;
  }
  // The power and the worn pieces are taken from data while it still holds the old state; the
  // refresh that follows in the caller overwrites both.
  const double oldPower = json::getNumber(data, "power");
  setOldEquipmentData(json::member(data, "equipments"));
  vx::updateHeroProperty(json::member(reply, propertyKey), json::member(reply, "petId"), false);
  return oldPower;
}

// Applies an equip reply: the hero's properties, then the worn list and the bag stacks go to the
// store, and the screen is redrawn from there.
void HeroInfoLayer::OneKeyEquipmentFunc(const Value& reply) {
  const auto oldPower =
      beginOneKeyReply(reply, LANGUAGE_KEY_HERO_TEXT.noCanEquipTextJq, "petProperty");
  if (!oldPower) return;
  const Value& heroId = json::member(reply, "petId");
  // The worn list is replaced only by a list of the hero's pieces.
  const Value& petItems = json::member(reply, "petItems");
  if (petItems.is_array()) {
    Value records = Value::array();
    for (const Value* entry : piecesInSlots(petItems, "OneKeyEquipmentFunc")) {
      Value record = *entry;
      // The hero id is set from the reply's petId, so each stored record names the hero it is worn
      // by.
      record["heroid"] = heroId;
      records.push_back(std::move(record));
    }
    DBTableEquipment::replaceHeroItems(gameUser().getUserId(), heroId, records);
  }
  vx::saveChangedStacks(json::member(reply, "items"));
  // Must follow the writes above, since it reads the store again. It also uses up the snapshot,
  // which plays the "equip" animations.
  refreshInfoLayer(heroId);
  // By now data holds the refreshed record, so its power is the new value next to the saved old
  // one.
  vx::_createFightLabelToast(
      {.oldFightValue = *oldPower, .newFightValue = json::getNumber(data, "power")});
  reFreshLeftLayer();
}

// --- One-key strengthen ---

void HeroInfoLayer::onOneKeyStrengthTap() {
  // Works from _isHaveEquipment and _isCanStrength as the last slot refresh left them; nothing is
  // recalculated at the tap.
  auto& guide = GuideMarg::getInstance();
  guide.guideTouchEnd();
  if (!_isHaveEquipment) {
    skipTheOneKeySteps();
    VXTOAST(LANGUAGE_KEY_HERO_TEXT.noEquipmentsTextJq);
    return;
  }
  // Whatever keeps the strengthen from being done, the equipment steps go on without it.
  switch (_isCanStrength) {
    case StrengthReadiness::NoCoin:
      skipTheOneKeySteps();
      return showMoneyNoEnoughtPop("noCoin");
    case StrengthReadiness::NoItem:
      skipTheOneKeySteps();
      return showMoneyNoEnoughtPop("noItem");
    case StrengthReadiness::No:
      skipTheOneKeySteps();
      VXTOAST(LANGUAGE_KEY_HERO_TEXT.noCanStrengthTextJq);
      return;
    case StrengthReadiness::Yes:
      return OneKeyToStrength();
  }
}

// Works out what strengthening the worn pieces would cost, from a sorted copy; the list in data
// keeps its order.
vx::EquipStrengthPlan HeroInfoLayer::getOneKeyStrengthCost() const {
  Value pieces = heroInfo::asList(json::member(data, "equipments"));
  // Packs slot, level and quality into one number that sorts in that order: slot 2, level 15,
  // quality 3 gives 2015003. This holds while level and quality stay below 1000, as a larger value
  // would spill into the next field.
  auto key = [](const Value& p) {
    return json::getNumber(p, "bagindex") * 1000000 + json::getNumber(p, "strengLevel") * 1000 +
           json::getNumber(p, "quality");
  };
  std::stable_sort(pieces.begin(), pieces.end(),
                   [&](const Value& a, const Value& b) { return key(a) < key(b); });
  // No item map: the plan counts the local store's stacks, the stacks of one item together.
  return vx::getEquipStrengthCostItems({.equipmentsTable = pieces, .backStrengthLevel = false});
}

// Shows the cost and asks before sending. The plan only feeds the icons: the request carries the
// hero's id alone, and the gold and pieces applied later come from the reply.
void HeroInfoLayer::OneKeyToStrength() {
  const vx::EquipStrengthPlan plan = getOneKeyStrengthCost();
  // The dialog stays until the reply: it closes itself then.
  auto dialog = VXConfirmDialog::createWithParams({.isHide = false});
  auto* container = dialog->getContainer();
  if (!container) return;
  const engine::Size cs = container->getContentSize();
  auto question = vx::createLabel({.text = std::string(LANGUAGE_KEY_HERO_TEXT.oneKeyStrengthPopTextJq),
                                   .fontSize = 18,
                                   .color = {225, 225, 225}});
  question->setPosition(cs.width / 2, cs.height - 60);
  container->addChild(question, 1, "strengthQuestion");
  // Kept as floats so that the half steps in the icon positions below are not cut off.
  const float count = static_cast<float>(plan.costs.size());
  float i = 0;
  for (const auto& [name, cost] : plan.costs) {
    auto icon = ItemNode::createWithParams({._type_ = cost.itemType,
                                            .itemId = cost.itemId,
                                            .count = cost.allNeedNum,
                                            .touchShowTip = true});
    icon->setAnchorPoint({0.5f, 0.5f});
    // Scales the icon to a width of 60 whatever size ItemNode is built at.
    icon->setScale(kCostIconWidth / ItemNode::kSize);
    // Centres the row of costs: three icons stand at -69, 0 and 69 from the middle, two at -34.5
    // and 34.5.
    icon->setPosition(cs.width / 2 + (i - (count - 1) / 2) * kCostIconGap, cs.height / 2);
    container->addChild(icon, 1, "cost_" + name);
    ++i;
  }
  std::weak_ptr<HeroInfoLayer> weak = std::static_pointer_cast<HeroInfoLayer>(shared_from_this());
  // The dialog owns the callback, so a strong pointer to the dialog inside it would keep the
  // dialog alive for good.
  std::weak_ptr<VXConfirmDialog> weakDialog = dialog;
  dialog->setCallbackRight([weak, weakDialog] {
    auto self = weak.lock();
    auto shown = weakDialog.lock();
    if (!self || !shown) return;
    GuideMarg::getInstance().guideTouchEnd();
    // Switched off while the reply is awaited, because the dialog stays open and a second tap
    // would send a second request.
    if (auto* confirm = shown->getRightButton()) confirm->setClickable(false);
    // Holds nothing but the dialog's weak pointer, so it can still close the dialog when the
    // details screen is gone.
    auto close = [weakDialog] {
      if (auto d = weakDialog.lock()) d->hide({.music = true});
    };
    ClientHttp::httpHeroOneKeyStrength(
        self,
        [weak, close, asked = self->askedHero()](const HttpResponse& reply) {
          // A reply with a list longer than any it can mean, for another hero or with values no
          // hero can have applies nothing (toasted there).
          if (!vx::replyListsFit(reply) ||
              !vx::heroReplyFits(reply, asked, "property", "OneKeyStrengthFunc")) {
            if (auto screen = weak.lock()) screen->skipTheOneKeySteps();
            return close();
          }
          GuideMarg::getInstance().doNextGuide();
          musicManager().playEffect(kEquipUpSound);
          // Gold belongs to the player, not to this screen, so it is stored even if the screen has
          // closed. It is set before the event, which makes the top bar read it.
          gameUser().setGold(json::member(reply, "gold"));
          vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
          if (auto screen = weak.lock()) screen->OneKeyStrengthFunc(reply);
          close();
        },
        Value{{"petId", json::member(self->data, "heroid")}},
        [weak, close](const HttpResponse* refusal) {
          // A lost connection lets the player try again from the strengthen button; a refusal
          // would come again, so the steps go on without the strengthen.
          if (auto screen = weak.lock()) {
            if (refusal) {
              screen->skipTheOneKeySteps();
            } else {
              // The dialog is about to close and takes the confirm button with it, so the retry
              // goes back to the strengthen step instead of repeating the confirm step.
              screen->afterALostConnection([] {
                auto& guide = GuideMarg::getInstance();
                guide.skipGuideOnGI(kEquipGuideGroup, kStrengthStep, false);
                guide.doNextGuide();
              });
            }
          }
          close();
        });
  });
  addChild(dialog, kPopZ, "oneKeyStrengthDialog");
  auto& guide = GuideMarg::getInstance();
  // Only when the guide stands at the confirm step is the dialog's right button registered as its
  // target. The cover lies over the screen until the delayed call removes it and starts the step.
  if (guide.getGuideSteps() == GuidePosition{kEquipGuideGroup, kConfirmStep}) {
    guide.getACover(this);
    if (auto* confirm = dialog->getRightButton()) {
      guide.addGuide({.parent = weak_from_this(),
                      .target = confirm->shared_from_this(),
                      .index = kConfirmStep,
                      .needNext = false},
                     kEquipGuideGroup);
    }
    framework::performWithDelay(
        this,
        [this] {
          GuideMarg::getInstance().removeCover(this);
          GuideMarg::getInstance().doNextGuide();
        },
        kConfirmGuideDelay);
  }
}

// Applies a strengthen reply: bag stacks and pieces go to the store first, then the screen is
// redrawn from it and the change in power is shown.
void HeroInfoLayer::OneKeyStrengthFunc(const Value& reply) {
  const auto oldPower =
      beginOneKeyReply(reply, LANGUAGE_KEY_HERO_TEXT.noCanStrengthTextJq, "property");
  if (!oldPower) return;
  const Value& heroId = json::member(reply, "petId");
  // Here "items" lists the strengthened pieces and the stacks come in "bagItems", unlike the equip
  // reply, where "items" holds the stacks.
  if (const Value& bag = json::member(reply, "bagItems"); bag.is_array()) {
    vx::saveChangedStacks(bag);
  }
  const auto userId = gameUser().getUserId();
  for (const Value* entry : piecesInSlots(json::member(reply, "items"), "OneKeyStrengthFunc")) {
    const Value& dbId = json::member(*entry, "dbId");
    // Without an id the stored record cannot be found, so such a piece is skipped.
    if (json::isEmpty(dbId)) continue;
    Value record = *entry;
    // The reply and the store name the same fields differently, so position, dbId and itemId are
    // copied to bagindex, dbid and itemid, the names the slot code reads.
    record["bagindex"] = json::member(*entry, "position");
    record["dbid"] = dbId;
    record["itemid"] = json::member(*entry, "itemId");
    record["heroid"] = heroId;
    // The old record is deleted before the new one goes in under the same id, so the piece is
    // replaced as a whole and not kept twice.
    DBTableEquipment::deleteData(userId, dbId);
    DBTableEquipment::insertData(userId, record, dbId);
  }
  // Reads the store again, so it has to come after the loop. Pieces whose level differs from the
  // snapshot play the "streng" animation here.
  refreshInfoLayer(heroId);
  reFreshLeftLayer();
  const double newPower = json::getNumber(data, "power");
  // An unchanged power gets a toast of its own; the power label is requested in either case.
  if (newPower == *oldPower) VXTOAST(LANGUAGE_FUNCTION5);
  vx::_createFightLabelToast({.oldFightValue = *oldPower, .newFightValue = newPower});
}
