// `resource` of `vx`: the tables and lookups that turn codes (reward types, qualities, attribute
// codes, advance values, chapter numbers) into image paths, colours, names and numbers. All of it
// is read-only except the chapter map's one-shot flag PVE11GiveIngot.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/platform/JsonFwd.h"
#include "engine/platform/SpriteFrame.h"
#include "src/data/AttributeColumns.h"
#include "src/language/LangList.h"
#include "src/resource/RewardType.h"

namespace vx {

struct ResourceMusic {
  std::string_view effect_btn_common = "res/sound/sound_clickBtn_effect.mp3";
  std::string_view effect_btn_commonclose = "res/sound/sound_closeBtn_effect.mp3";
  std::string_view effect_close_pop = "res/sound/sound_closePop_effect.mp3";
  std::string_view music_bgm_main = "res/sound/bgm_main.mp3";
  std::string_view music_bgm_login = "res/sound/bgm_login.mp3";
};

struct ResourceBmFont {
  std::string_view white = "res/fonts/baisezi.fnt";
};

struct ResourceColor {
  engine::Color3B brown_desc{124, 72, 36};
  engine::Color3B gray_desc{150, 150, 150};
  engine::Color3B white_desc{255, 255, 255};
  engine::Color3B red_desc{230, 40, 40};
  engine::Color3B green_desc{40, 200, 60};
};

struct ResourceTextColor {
  engine::Color3B gray_text{120, 120, 120};
};

// Caption colour of a common button by its colour name.
struct ResourceBtnTextColor {
  engine::Color3B green{255, 255, 220};
  engine::Color3B blue{230, 245, 255};
  engine::Color3B gray{230, 230, 230};
  engine::Color3B red{255, 240, 220};
  // The colour for a name; any other name gives the green button's.
  engine::Color3B of(std::string_view name) const;
};

// What getRankColor_number gives for an advance value.
struct RankColor {
  std::string colorStr;      // word of the name plate image, "white" at the lowest tier
  std::string addNumberStr;  // suffix after the name, "" for none
  engine::Color3B color;     // the suffix's colour
};

// One attribute that differs between two records of a hero.
struct PropertyDiff {
  double num = 0;       // new minus old
  std::string label;    // display name of the attribute
  int propertyKey = 0;  // its code
};

// Slots laid side by side across a bar, for getPosInArr.
struct PosInArr {
  int now = 1;  // slot, from 1
  int num = 1;
  float nodeWidth = 0;
  float bgWidth = 0;
  float lenth = 0;  // gap between neighbours
};

class Resource {
 public:
  RewardTypeCodes type = RewardType;
  // Display names by reward-type code; a code without one gives "".
  const LangList& name;
  // Reward-type code of the property codes that are currencies or resources.
  const std::map<int, int> propertyToType;
  ResourceMusic music;
  ResourceBmFont bmfont;
  ResourceColor color;
  ResourceTextColor textColor;
  ResourceBtnTextColor btntextcolor;
  // The 22 attribute codes in display order and the field name of each.
  const std::vector<int> AttributesNum;
  const std::map<int, std::string_view> AttributesName;
  // Factor on an advance row's gold price by equipment quality.
  const std::map<int, double> advanceGoldCoefficient;
  // One-shot flag of the chapter map's stage-10 diamond pop-up: raised by the won battle that
  // pays the bonus, lowered by any other stage battle and when the map shows it.
  int PVE11GiveIngot = kPve11GiveIngotStart;

  static constexpr int kPve11GiveIngotStart = 0;

  Resource();

  // Icon of a reward-type code; nothing for the codes without one.
  std::optional<std::string_view> getResourcePath(int code) const;
  // "GREEN" for a gain, "RED" for a loss; any other name gives white.
  engine::Color3B getColor(std::string_view name) const;
  // Frame image and text colour of an item quality 1 to 6 (others count as 1).
  std::string getQualityItemBgPath(int quality) const;
  engine::Color3B getQualityItemColor(int quality) const;
  std::string getItemImgById(long long id) const;
  // Icon of a reward: the item's own image for an item, else the type's icon ("" when none).
  std::string getRewardIconPath(int type, long long itemId) const;
  // Head image of a hero record {_type = 1, heroid}.
  std::string getHeroAvatarImgPath(const engine::json::Value& record) const;
  // A player's avatar; ids of 0 or below mean avatar 1.
  std::string getHeroAvatorImgById(long long id) const;
  RankColor getRankColor_number(int advance, int heroid = 0) const;
  // The frame around a hero's head image: the plate colour of its advance value (1 at least).
  std::string getHeroFrameImgPath(int advance) const;
  // The head of a stage's boss on the chapter map.
  std::string getBossAvatarImgPath(long long bossId) const;
  // Display name of an attribute code ("" for an unknown code).
  std::string_view getAttributes(int code) const;
  bool isPercentAttribute(int code) const { return AttributeColumns::isPercentage(code); }
  // The value as shown for the attribute: percentage attributes end in "%".
  std::string addPercent(int code, double value) const;
  std::vector<PropertyDiff> getBasePropertyToastTable(const engine::json::Value& oldHero,
                                                      const engine::json::Value& newHero) const;
  // x of the centre of slot `now` on the bar.
  float getPosInArr(const PosInArr& p) const;
  // n as a Chinese numeral word (0 to 99999999).
  std::string getChineseWordWithSignalNum(long long n) const;
  // Title frames of normal and elite chapters; null when the frame cache has none.
  engine::SpriteFramePtr getNormalChapterNameSpFrame(int n) const;
  engine::SpriteFramePtr getEliteChapterNameSpFrame(int n) const;
  // Diamonds that stand in for `cost` missing energy (one per two, rounded up).
  long long getIngotNumToReplaceZhenqi(long long cost) const;
  // The visible screen size.
  engine::Size visibleSize() const;

  // Back to the start of a process (the one-shot flag lowered).
  void reset() { PVE11GiveIngot = kPve11GiveIngotStart; }
};

extern Resource resource;

}  // namespace vx
