#include "src/layer/herolayer/HeroSummaryPanel.h"

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/SkillLevelList.h"
#include "src/db/DBTableHeroSkill.h"
#include "src/db/DBTableItem.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"
#include "src/macro/PropertyHelpers.h"
#include "src/resource/Resource.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

constexpr float kFontSize = 18;
constexpr float kLineHeight = 30;
constexpr float kTopGap = 40;
constexpr std::size_t kTopLevelText = 19;  // "已达最高等级" of the equipment texts

std::string levelCap() {
  const Value row = gameData().getRowByPrimaryKey("PlayerInfoList",
                                                  json::numberText(gameUser().getLevel()));
  return json::getString(row, "maxlevel", "0");
}

// The first row of `table` for the hero at one level of its advance (column `column`); an empty
// record when there is none.
Value advanceRow(std::string_view table, const Value& heroId, std::string_view column, int level) {
  const Value rows =
      gameData().getDataFromCSV(table, Value{{"heroid", heroId}, {std::string(column), level}});
  if (rows.is_array()) return rows.empty() ? Value::object() : rows[0];
  return rows.is_object() ? rows : Value::object();
}

std::string held(double have, double need) {
  return json::numberText(have) + "/" + json::numberText(need);
}

// The hero's advance and what the next one brings and costs: each attribute its bonus gives now
// and after it (HeroAdvancePlusList at the advance level), then the hero level, the material and
// the jade the step to the next level asks (HeroAdvancedList at that level, as the red point
// reads it) beside what the hero and the player have; at the last level, that it is the last.
void advanceLines(const Value& hero, std::vector<std::string>& lines) {
  const Value& heroId = json::member(hero, "heroid");
  const int advance = json::getInteger<int>(hero, "advance");
  const auto rank =
      vx::resource.getRankColor_number(advance, json::getInteger<int>(hero, "heroid"));
  lines.push_back(json::getString(hero, "name") + rank.addNumberStr);
  lines.push_back(std::string(LANGUAGE_TIP_ADVANCE_LEVEL) + ": " + std::to_string(advance));
  const Value step = advanceRow("HeroAdvancedList", heroId, "rank", advance + 1);
  const bool last = step.empty();
  const Value now = advanceRow("HeroAdvancePlusList", heroId, "advanceid", advance);
  const Value next =
      last ? Value::object() : advanceRow("HeroAdvancePlusList", heroId, "advanceid", advance + 1);
  for (int code : vx::resource.AttributesNum) {
    const std::string_view column = vx::resource.AttributesName.at(code);
    const double before = json::getNumber(now, column);
    const double after = json::getNumber(next, column);
    if (before <= 0 && after <= 0) continue;
    std::string line = LANGUAGE_KEY_ATTRIBUTESNAME(code) + ": " + json::numberText(before);
    if (!last) line += " → " + json::numberText(after);
    lines.push_back(std::move(line));
  }
  if (last) {
    lines.push_back(LANGUAGE_EQUIP_TEXT[kTopLevelText]);
    return;
  }
  lines.push_back(std::string(LANGUAGE_TIP_ADVANCE_COST));
  lines.push_back(std::string(LANGUAGE_KEY_HERO_TEXT.LevelTitleTextJq) + ": " +
                  held(json::getNumber(hero, "level"), json::getNumber(step, "needlevel")));
  const Value& material = json::member(step, "itemid1");
  const Value item = gameData().getRowByPrimaryKey("ItemInfoList", json::toText(material));
  lines.push_back(json::getString(item, "name", json::toText(material)) + ": " +
                  held(DBTableItem::ownedCount(gameUser().getUserId(), material),
                       json::getNumber(step, "itemid1count")));
  lines.push_back(std::string(LANGUAGE_KEY_JADE) + ": " +
                  held(gameUser().getFeicui(), json::getNumber(step, "feicuicost")));
}

}  // namespace

std::shared_ptr<HeroSummaryPanel> HeroSummaryPanel::create(Kind kind, const HeroPanelArgs& args) {
  std::shared_ptr<HeroSummaryPanel> panel(new HeroSummaryPanel(kind));
  panel->setContentSize(args.size);
  panel->setName("heroSummaryPanel");
  panel->reFreshHeroFunctionInfo(args.hero);
  return panel;
}

std::vector<std::string> HeroSummaryPanel::linesOf(Kind kind, const Value& hero) {
  std::vector<std::string> lines;
  switch (kind) {
    case Kind::Property:
      lines.push_back(std::string(LANGUAGE_KEY_HERO_TEXT.heroPropertyTitleTextJq));
      for (const auto& entry : vx::getHeroPropertyData(hero)) {
        lines.push_back(entry.name + ": " + json::toText(entry.propertyValue));
      }
      break;
    case Kind::LevelUp:
      lines.push_back(std::string(LANGUAGE_KEY_HERO_TEXT.LevelTitleTextJq) + ": " +
                      json::getString(hero, "level") + " / " + levelCap());
      lines.push_back(std::string(LANGUAGE_KEY_EXPVALUE) + ": " + json::getString(hero, "curexp") +
                      "/" + json::getString(hero, "maxexp"));
      break;
    case Kind::Skill: {
      // Every skill of the hero's row in slot order, with the level its skill record holds:
      // "未解锁" for a skill not learned yet, the name alone without a record.
      const Value id = json::member(hero, "heroid");
      const Value row = gameData().getRowByPrimaryKey("HeroSkillList", json::toText(id));
      const Value levels = DBTableHeroSkill::getData(gameUser().getUserId(), {{"heroid", id}});
      for (auto slot : SkillLevelList::kSlots) {
        const Value skill =
            gameData().getRowByPrimaryKey("SkillInfoList", json::getString(row, slot));
        std::string line = json::getString(skill, "name");
        if (line.empty()) continue;
        if (auto level = DBTableHeroSkill::levelOf(levels, slot)) {
          line += " ";
          line += *level > 0 ? std::to_string(*level) + std::string(LANGUAGE_UNKNOWN.ji)
                             : std::string(LANGUAGE_KEY_UNLOCK);
        }
        lines.push_back(std::move(line));
      }
      break;
    }
    case Kind::Advance:
      advanceLines(hero, lines);
      break;
  }
  return lines;
}

void HeroSummaryPanel::reFreshHeroFunctionInfo(const Value& hero) {
  removeAllChildren();
  const engine::Size size = getContentSize();
  float y = size.height - kTopGap;
  int n = 0;
  for (const auto& line : linesOf(_kind, hero)) {
    auto label = vx::createLabel({.text = line, .fontSize = kFontSize, .anchor = {0, 0.5f}});
    label->setPosition(40, y);
    label->setName("summaryLine" + std::to_string(++n));
    addChild(label);
    y -= kLineHeight;
  }
}
