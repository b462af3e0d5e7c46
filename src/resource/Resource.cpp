/*
 * Turns game codes into image paths, colours, display names and short texts, mostly by scanning
 * small constant tables. The constructor fills the code maps once, and the lookups then work on
 * them without changing the object. The attribute functions all follow the order of
 * AttributeColumns::kAll: it sets the code list, the column names and, by position, the Chinese
 * display names. Quality lookups share one range check, and the hero frame takes its colour word
 * from the same tier table as the rank suffix.
 */
#include "src/resource/Resource.h"

#include <cmath>

#include "engine/platform/Json.h"
#include "engine/platform/SpriteFrameCache.h"
#include "src/data/AttributeColumns.h"
#include "src/data/PropertyId.h"
#include "src/images/Images.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageZh.h"
#include "src/resource/AssetPaths.h"

namespace vx {

Resource resource;

namespace {

std::string padded3(long long id) {
  return AssetPaths::padded(id);
}
std::vector<int> attributeCodes() {
  std::vector<int> codes;
  for (const auto& a : AttributeColumns::kAll) codes.push_back(a.code);
  return codes;
}

std::map<int, std::string_view> attributeNames() {
  std::map<int, std::string_view> names;
  for (const auto& a : AttributeColumns::kAll) names[a.code] = a.column;
  return names;
}

// Any quality outside 1 to 6 becomes 1, not the nearest bound: 7 gives 1, not 6.
// getQualityItemColor relies on this to keep its index within 0 to 5.
int clampQuality(int quality) {
  return quality >= 1 && quality <= 6 ? quality : 1;
}

// Paired by position with AttributesNum, which copies the order of AttributeColumns::kAll. Adding,
// removing or moving a column there needs the same change here, or names shift to the wrong
// attribute and getAttributes may index past the end.
constexpr std::string_view kAttributeNames[] = {
    "生命", "外功",     "外防",     "内功",     "内防",     "命中",     "闪避",     "暴击",
    "暴伤", "抗暴",     "免伤",     "破甲",     "外功免伤", "外功穿透", "内功免伤", "内功穿透",
    "吸血", "治疗加成", "受疗加成", "怒气减耗", "生命回复", "怒气回复"};

}  // namespace

engine::Color3B ResourceBtnTextColor::of(std::string_view name) const {
  if (name == "blue") return blue;
  if (name == "gray") return gray;
  if (name == "red") return red;
  return green;
}

Resource::Resource()
    : name(LANGUAGE_TABLE_RESOURCENAME),
      propertyToType{{PropertyId::EXP, RewardType.exp},
                     {PropertyId::GOLD, RewardType.gold},
                     {PropertyId::INGOT, RewardType.ingot},
                     {PropertyId::TILI, RewardType.tili},
                     {PropertyId::FEICUI, RewardType.feicui},
                     {PropertyId::ENERGY, RewardType.energy},
                     {PropertyId::HONOR, RewardType.honor},
                     {PropertyId::SAINT_STONE, RewardType.stone},
                     {PropertyId::GUILD_POINT, RewardType.contribution},
                     {PropertyId::AWARD, RewardType.reward},
                     {PropertyId::REPUTATION, RewardType.prestige}},
      AttributesNum(attributeCodes()),
      AttributesName(attributeNames()),
      advanceGoldCoefficient{{1, 1.0}, {2, 1.2}, {3, 1.5}, {4, 2.0}, {5, 2.5}, {6, 3.0}} {}

// The table holds no row for contribution, item, xueyu or the codes from soul_green up, so those
// end in nullopt even where propertyToType yields the code, as it does for contribution.
std::optional<std::string_view> Resource::getResourcePath(int code) const {
  const std::pair<int, std::string_view> icons[] = {
      {type.exp, IMAGE_KEY_COMMON_ITEM_EXP},  {type.gold, IMAGE_KEY_HEADER_GOLD},
      {type.ingot, IMAGE_KEY_HEADER_INGOT},   {type.tili, IMAGE_KEY_HEADER_TILI},
      {type.feicui, IMAGE_KEY_HEADER_FEICUI}, {type.prestige, IMAGE_KEY_HEADER_PRESTIGE},
      {type.honor, IMAGE_KEY_HEADER_HONOR},   {type.stone, IMAGE_KEY_HEADER_SAINTSTONE},
      {type.reward, IMAGE_KEY_HEADER_AWARD},  {type.energy, IMAGE_KEY_HEADER_ENERGY}};
  for (const auto& [c, path] : icons)
    if (c == code) return path;
  return std::nullopt;
}

engine::Color3B Resource::getColor(std::string_view colourName) const {
  if (colourName == "GREEN") return {0, 255, 0};
  if (colourName == "RED") return {255, 0, 0};
  return {255, 255, 255};
}

std::string Resource::getQualityItemBgPath(int quality) const {
  return "res/quality/quality_" + std::to_string(clampQuality(quality)) + ".png";
}

engine::Color3B Resource::getQualityItemColor(int quality) const {
  static constexpr engine::Color3B kColours[] = {{255, 255, 255}, {60, 220, 60},  {60, 150, 255},
                                                 {200, 80, 255},  {255, 160, 20}, {255, 50, 50}};
  return kColours[clampQuality(quality) - 1];
}

std::string Resource::getItemImgById(long long id) const {
  return "res/item/item_" + std::to_string(id) + ".png";
}

// Items are handled first because getResourcePath has no row for them. For any other type itemId
// is ignored.
std::string Resource::getRewardIconPath(int type, long long itemId) const {
  if (type == RewardType.item) return getItemImgById(itemId);
  auto path = getResourcePath(type);
  return path ? std::string(*path) : std::string();
}

// Hero heads use the padded id, so hero 8 is "hero_008.png", while the player avatars below use
// the plain number, as in "player_8.png".
std::string Resource::getHeroAvatarImgPath(const engine::json::Value& record) const {
  return "res/avatar/hero_" + padded3(engine::json::getInt(record, "heroid", 1)) + ".png";
}

std::string Resource::getHeroAvatorImgById(long long id) const {
  return "res/avatar/player_" + std::to_string(id > 0 ? id : 1) + ".png";
}

// Raising the advance value to at least 1 keeps the frame out of the "white" tier, so the lowest
// frame is "rank_green.png". Advance 4 falls in the blue tier and gives "rank_blue.png".
std::string Resource::getHeroFrameImgPath(int advance) const {
  return "res/quality/rank_" + getRankColor_number(advance > 1 ? advance : 1).colorStr + ".png";
}

std::string Resource::getBossAvatarImgPath(long long bossId) const {
  return "res/avatar/avatar_gai_" + std::to_string(bossId) + ".png";
}

RankColor Resource::getRankColor_number(int advance, int /*heroid*/) const {
  // Tiers by advance value: the first value of a tier shows no suffix, the next ones "+n".
  struct Tier {
    int from;
    const char* word;
    engine::Color3B colour;
  };
  static constexpr Tier kTiers[] = {{0, "white", {255, 255, 255}},  {1, "green", {60, 220, 60}},
                                    {3, "blue", {60, 150, 255}},    {6, "purple", {200, 80, 255}},
                                    {10, "orange", {255, 160, 20}}, {15, "red", {255, 50, 50}}};
  const Tier* tier = &kTiers[0];
  // The rows must stay in ascending order of `from`, since the last row that still fits wins.
  // Advance 8 passes 0, 1, 3 and 6 and stops at purple; a negative value fits none and stays
  // white.
  for (const auto& t : kTiers)
    if (advance >= t.from) tier = &t;
  // Advance 8 in the purple tier, which starts at 6, gives "+2"; advance 6 gives no suffix.
  // Negative values also get none.
  const int step = advance - tier->from;
  return {tier->word, step > 0 ? "+" + std::to_string(step) : "", tier->colour};
}

std::string_view Resource::getAttributes(int code) const {
  for (std::size_t i = 0; i < AttributesNum.size(); ++i)
    if (AttributesNum[i] == code) return kAttributeNames[i];
  return "";
}

// Only the sign is appended and nothing is multiplied by 100, so the value must already be in
// percent.
std::string Resource::addPercent(int code, double value) const {
  std::string text = engine::json::numberText(value);
  return isPercentAttribute(code) ? text + "%" : text;
}

std::vector<PropertyDiff> Resource::getBasePropertyToastTable(
    const engine::json::Value& oldHero, const engine::json::Value& newHero) const {
  std::vector<PropertyDiff> out;
  // Walking AttributesNum keeps the result in display order. The at() below cannot miss, because
  // the list and the map are built from the same table.
  for (int code : AttributesNum) {
    const auto field = AttributesName.at(code);
    const double diff =
        engine::json::getNumber(newHero, field) - engine::json::getNumber(oldHero, field);
    // Losses are kept as negative numbers; only attributes with exactly equal values are left out.
    if (diff != 0) out.push_back({diff, std::string(getAttributes(code)), code});
  }
  return out;
}

// Centres the whole row on the bar, then steps to the slot's middle. With bgWidth 400, three nodes
// of 100 and gaps of 20, the row is 340 wide and starts at 30, so slot 2 lies at 30 + 120 + 50 =
// 200. A row wider than the bar gets a negative start and sticks out equally on both sides.
float Resource::getPosInArr(const PosInArr& p) const {
  const float total = p.num * p.nodeWidth + (p.num - 1) * p.lenth;
  const float start = (p.bgWidth - total) / 2;
  return start + (p.now - 1) * (p.nodeWidth + p.lenth) + p.nodeWidth / 2;
}

std::string Resource::getChineseWordWithSignalNum(long long n) const {
  static constexpr std::string_view kDigits[] = {"零", "一", "二", "三", "四",
                                                 "五", "六", "七", "八", "九"};
  static constexpr std::string_view kUnits[] = {"", "十", "百", "千"};
  if (n < 0) n = 0;
  // The cap keeps the part above ten thousand at 9999 or less, which is as much as the four digits
  // of below10k can hold.
  if (n > 99999999) n = 99999999;
  // Below ten thousand, with "零" for inner gaps and a bare "十" for 10 to 19.
  auto below10k = [&](int v, bool leading) {
    std::string s;
    bool pendingZero = false;
    for (int u = 3; u >= 0; --u) {
      const int d = v / static_cast<int>(std::pow(10, u)) % 10;
      if (d == 0) {
        // Zeros before the first written digit do not count, and a run of zeros yields a single
        // "零" once a later digit follows: 1005 is "一千零五". Trailing zeros stay unwritten, so 1200
        // is "一千二百".
        pendingZero = !s.empty();
        continue;
      }
      if (pendingZero) s += kDigits[0];
      pendingZero = false;
      // Drops the "一" only when the ten opens the whole number: 12 is "十二", but 112 is "一百一十二".
      if (!(leading && s.empty() && u == 1 && d == 1)) s += kDigits[d];
      s += kUnits[u];
    }
    return s;
  };
  // below10k gives an empty text for 0, so zero needs its own answer.
  if (n == 0) return std::string(kDigits[0]);
  const int high = static_cast<int>(n / 10000), low = static_cast<int>(n % 10000);
  std::string s;
  if (high > 0) s = below10k(high, true) + "万";
  if (low > 0) {
    // A low part under 1000 leaves a gap after "万" that below10k cannot see, since it skips its
    // own leading zeros: 10005 becomes "一万零五".
    if (high > 0 && low < 1000) s += kDigits[0];
    s += below10k(low, high == 0);
  }
  return s;
}

engine::SpriteFramePtr Resource::getNormalChapterNameSpFrame(int n) const {
  return engine::SpriteFrameCache::getInstance().getSpriteFrameByName("chapter_name_" +
                                                                      std::to_string(n) + ".png");
}

engine::SpriteFramePtr Resource::getEliteChapterNameSpFrame(int n) const {
  return engine::SpriteFrameCache::getInstance().getSpriteFrameByName("elite_chapter_name_" +
                                                                      std::to_string(n) + ".png");
}

// Adding one before halving rounds up: a cost of 5 gives 3 and a cost of 4 gives 2.
long long Resource::getIngotNumToReplaceZhenqi(long long cost) const {
  return cost <= 0 ? 0 : (cost + 1) / 2;
}

engine::Size Resource::visibleSize() const {
  return engine::View::getInstance().getDesignSize();
}

}  // namespace vx
