// Property and plate helpers of vx: a hero's or an equipment piece's attribute fields as display
// lists, the server's attribute codes mapped onto the battle-stat fields, the countdown text of
// the hero screens, and three shared plates: the chapter boss icon, the fight-power plate and
// the hero-name plate.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/platform/JsonValue.h"

namespace vx {

// One attribute of an equipment piece as shown: its name, its field's text split at "#" and
// its code.
struct EquipPropertyEntry {
  std::string name;
  std::vector<std::string> propertyValue;
  int propertyNum = 0;
  bool operator==(const EquipPropertyEntry&) const = default;
};

// One attribute of a hero as shown: its name, its value as stored, its code and the colour
// name of the value text.
struct HeroPropertyEntry {
  std::string name;
  engine::json::Value propertyValue;
  int propertyNum = 0;
  std::string _color = "shenhese";
};

// The attributes of the 22 codes in display order whose field is present and not the text "0"
// ("0#5" is listed). No record gives an empty list.
std::vector<EquipPropertyEntry> getEquipPropertyData(const engine::json::Value& equipment);
// The attributes whose field reads as a number above 0.
std::vector<HeroPropertyEntry> getHeroPropertyData(const engine::json::Value& hero);
// Sets each of the 22 fields of the record to the number under the code's text in its
// `property` map (0 when absent or no number) and gives the record; no record gives an empty
// one.
engine::json::Value& getPropertyValueByTurn(engine::json::Value& record);

struct ChapterIconParams {
  int _bossHeroid = 1;  // below 1: the background alone
  int _star = 0;
};
// The boss avatar on its frame with the sword and up to `_star` stars on the sword.
std::shared_ptr<engine::Node> createChapterIcon(const ChapterIconParams& params = {});

// A countdown M:S with each part of two digits at least ("00:07"); with `hours` and a time of
// an hour or more, H: in front ("01:02:03"). Without `hours` the hours are dropped (3,723 s
// read "02:03"), as the callers without an hour field want it.
std::string getTimeHMS(double seconds, bool hours);

inline constexpr std::string_view kPowerPlateBg = "res/common/infotitle_bg.png";
inline constexpr std::string_view kPowerPlateTitle = "res/common/fightValue_Image.png";
inline constexpr std::string_view kPowerPlateFont = "res/common/common_num/yellowwordforcamp.fnt";
inline constexpr std::string_view kPowerTitleName = "fightlabel_spr";
inline constexpr std::string_view kPowerNumberName = "fight_label";
inline constexpr std::string_view kHeroNameLabel = "heroname_label";
inline constexpr std::string_view kHeroAdvanceLabel = "nameAdvance_label";

// The fight-power plate: the title image and the power number side by side on the plate.
std::shared_ptr<engine::Node> createPowerShowSprite(const engine::json::Value& power = 0);
// Shows a new power on a plate; a node that is not a power plate is left alone.
void refreshPowerShowSprite(engine::Node* plate, const engine::json::Value& power = 0);

// The hero-name plate in the colour of the hero's advance level, with the name and the advance
// text ("+2") after it; the pair is centred on the plate.
std::shared_ptr<engine::Node> createHeroNameShowSprite(std::string_view name, int advance = 0,
                                                       int heroId = 0);
// Shows another name and advance on a plate (anchored at its bottom centre from then on).
void refreshHeroNameShowSprite(engine::Node* plate, std::string_view name, int advance = 0,
                               int heroId = 0);

}  // namespace vx
