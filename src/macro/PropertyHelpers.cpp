/*
 * Turns attribute records into display lists, formats countdowns and builds the chapter icon and
 * two plates that can be refreshed in place. Both list makers walk the codes through one shared
 * filter, so display order and the skipping of empty fields are the same in each. The plates give
 * their children fixed names when made; the refresh functions find them by those names and reuse
 * the same styling and placing helpers. Text has to be set before placing, because positions are
 * computed from measured widths.
 */
#include "src/macro/PropertyHelpers.h"

#include <cmath>
#include <cstdio>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/framework/Functions.h"
#include "src/gui/vx/VXLabel.h"
#include "src/helper/NodeHelper.h"
#include "src/language/LanguageFormat.h"
#include "src/macro/Macro.h"
#include "src/resource/Resource.h"

namespace json = engine::json;

namespace vx {

namespace {

constexpr std::string_view kChapterIconBg = "res/plugin/stageChapter/boss_avator_bg.png";
constexpr std::string_view kChapterIconSword = "res/plugin/stageChapter/boss_avator_sword.png";
constexpr std::string_view kStarImage = "res/common/item_star.png";
constexpr float kStarSpacing = 28.5f;
constexpr float kNameFontSize = 18;

// The field of each of the 22 codes, in display order.
template <typename Fn>
void forEachAttribute(const json::Value& record, Fn&& fn) {
  for (int code : resource.AttributesNum) {
    const json::Value& cell = json::member(record, resource.AttributesName.at(code));
    if (!json::isEmpty(cell)) fn(code, cell);
  }
}

std::string twoDigits(long long n) {
  char buf[24];
  std::snprintf(buf, sizeof buf, n <= 9 ? "%02lld" : "%lld", n);
  return buf;
}

// Null when the child is of another type, so the refreshes check the result before touching a
// label.
engine::Label* childLabel(engine::Node* plate, std::string_view name) {
  return dynamic_cast<engine::Label*>(plate->getChildByName(name));
}

void placePowerPlate(engine::Node& plate, engine::Node& title, engine::Label& number) {
  const engine::Size bg = plate.getContentSize();
  title.setPosition(bg.width / 2 - number.getContentSize().width / 2 - 2.5f, 0);
  number.setPosition(title.getPositionX() + title.getContentSize().width / 2 + 5,
                     bg.height / 2 - 3);
}

std::string heroPlateImage(const RankColor& rank) {
  // A rank without a colour name falls back to the white plate, so the path is complete either
  // way.
  return "res/plugin/hero/heroName_" + (rank.colorStr.empty() ? "white" : rank.colorStr) + ".png";
}

void styleAdvance(engine::Label& label, const RankColor& rank) {
  label.setString(rank.addNumberStr);
  label.setColor(rank.color);
  label.enableShadow({rank.color.r, rank.color.g, rank.color.b, 255}, {0.4f, -0.4f}, 0);
}

// Expects the name anchored at its centre and the advance at its left middle. With a plate of 200,
// a name of 80 and an advance of 20, the name's centre is 100 - 1.5 - 10 = 88.5 and the advance
// starts at 88.5 + 40 + 3 = 131.5; the pair then runs from 48.5 to 151.5, around 100. An empty
// advance leaves the name alone on the centre.
void placeHeroNamePlate(engine::Node& plate, engine::Label& name, engine::Label& advance) {
  const engine::Size bg = plate.getContentSize();
  const float nameX = advance.getString().empty()
                          ? bg.width / 2
                          : bg.width / 2 - 1.5f - advance.getContentSize().width / 2;
  name.setPosition(nameX, bg.height / 2);
  advance.setPosition(nameX + name.getContentSize().width / 2 + 3, bg.height / 2);
}

}  // namespace

std::vector<EquipPropertyEntry> getEquipPropertyData(const json::Value& equipment) {
  std::vector<EquipPropertyEntry> out;
  forEachAttribute(equipment, [&](int code, const json::Value& cell) {
    const std::string text = json::toText(cell);
    if (text == "0") return;
    out.push_back({LANGUAGE_KEY_ATTRIBUTESNAME(code), framework::split(text, "#"), code});
  });
  return out;
}

std::vector<HeroPropertyEntry> getHeroPropertyData(const json::Value& hero) {
  std::vector<HeroPropertyEntry> out;
  forEachAttribute(hero, [&](int code, const json::Value& cell) {
    // A field that is no number reads as 0 and is dropped like a negative one; the entry keeps the
    // cell as stored, not the parsed number.
    if (json::toNumber(cell).value_or(0) > 0)
      out.push_back({LANGUAGE_KEY_DETAILINFONAME(code), cell, code});
  });
  return out;
}

json::Value& getPropertyValueByTurn(json::Value& record) {
  if (!record.is_object()) {
    record = json::Value::object();
    return record;
  }
  // Copied out first, because the loop writes new fields into the record that holds this map.
  const json::Value property = json::member(record, "property");
  for (int code : resource.AttributesNum) {
    record[std::string(resource.AttributesName.at(code))] =
        json::getNumber(property, std::to_string(code), 0);
  }
  return record;
}

std::shared_ptr<engine::Node> createChapterIcon(const ChapterIconParams& params) {
  auto bg = createSprite(kChapterIconBg);
  if (params._bossHeroid < 1) return bg;
  auto avatar = createSprite(
      resource.getHeroAvatarImgPath({{"_type", 1}, {"heroid", params._bossHeroid}}));
  const engine::Size a = avatar->getContentSize();
  avatar->setAnchorPoint({0.5f, 0.5f});
  avatar->setPosition(a.width / 2, a.height / 2 + 17);
  bg->addChild(avatar);
  auto sword = createSprite(kChapterIconSword);
  const engine::Size s = sword->getContentSize();
  sword->setAnchorPoint({0.5f, 0.5f});
  sword->setPosition(a.width / 2, s.height / 2 - 20);
  bg->addChild(sword);
  for (int i = 1; i <= params._star; ++i) {
    auto star = createSprite(kStarImage);
    star->setAnchorPoint({0.5f, 0.5f});
    star->setScale(1.5f);
    // The second star sits on the sword's middle: three stars stand at -28.5, 0 and +28.5 from it,
    // and a single one takes the left place. Stars are children of the sword, so x counts from the
    // sword's own edge.
    star->setPosition(s.width / 2 + static_cast<float>(i - 2) * kStarSpacing, 16);
    sword->addChild(star);
  }
  return bg;
}

// For 7,384 s, h is 2, m is floor(123.07 - 120) = 3 and s is 7,384 mod 60 = 4, so the text is
// "02:03:04" with hours. Fractions of a second are dropped.
std::string getTimeHMS(double seconds, bool hours) {
  const long long h = static_cast<long long>(std::floor(seconds / 3600));
  const long long m = static_cast<long long>(std::floor(seconds / 60 - 60.0 * h));
  const long long s = static_cast<long long>(std::floor(std::fmod(seconds, 60)));
  std::string text = twoDigits(m) + ":" + twoDigits(s);
  if (h > 0 && hours) text = twoDigits(h) + ":" + text;
  return text;
}

std::shared_ptr<engine::Node> createPowerShowSprite(const json::Value& power) {
  auto plate = createSprite(kPowerPlateBg);
  auto title = createSprite(kPowerPlateTitle);
  title->setName(std::string(kPowerTitleName));
  title->setAnchorPoint({0.5f, 0});
  plate->addChild(title);
  auto number = createBMFontLabel({.fnt = std::string(kPowerPlateFont),
                                   .text = commonNumberText(power)});
  number->setName(std::string(kPowerNumberName));
  number->setScale(0.7f);
  number->setAnchorPoint({0, 0.5f});
  plate->addChild(number);
  placePowerPlate(*plate, *title, *number);
  return plate;
}

void refreshPowerShowSprite(engine::Node* plate, const json::Value& power) {
  if (!plate) return;
  engine::Node* title = plate->getChildByName(kPowerTitleName);
  engine::Label* number = childLabel(plate, kPowerNumberName);
  if (!title || !number) return;
  number->setString(commonNumberText(power));
  placePowerPlate(*plate, *title, *number);
}

std::shared_ptr<engine::Node> createHeroNameShowSprite(std::string_view name, int advance,
                                                       int heroId) {
  const RankColor rank = resource.getRankColor_number(advance, heroId);
  auto plate = createSprite(heroPlateImage(rank));
  auto nameLabel = VXLabel::create(name, kNameFontSize);
  nameLabel->setName(std::string(kHeroNameLabel));
  nameLabel->setAnchorPoint({0.5f, 0.5f});
  plate->addChild(nameLabel);
  auto advanceLabel = VXLabel::create("", kNameFontSize);
  advanceLabel->setName(std::string(kHeroAdvanceLabel));
  advanceLabel->setAnchorPoint({0, 0.5f});
  styleAdvance(*advanceLabel, rank);
  plate->addChild(advanceLabel);
  placeHeroNamePlate(*plate, *nameLabel, *advanceLabel);
  return plate;
}

void refreshHeroNameShowSprite(engine::Node* plate, std::string_view name, int advance,
                               int heroId) {
  if (!plate) return;
  engine::Label* nameLabel = childLabel(plate, kHeroNameLabel);
  engine::Label* advanceLabel = childLabel(plate, kHeroAdvanceLabel);
  if (!nameLabel || !advanceLabel) return;
  const RankColor rank = resource.getRankColor_number(advance, heroId);
  // Another kind of node keeps its picture, while its texts still change.
  if (auto* sprite = dynamic_cast<engine::Sprite*>(plate)) sprite->setTexture(heroPlateImage(rank));
  plate->setAnchorPoint({0.5f, 0});
  nameLabel->setString(name);
  styleAdvance(*advanceLabel, rank);
  placeHeroNamePlate(*plate, *nameLabel, *advanceLabel);
}

}  // namespace vx
