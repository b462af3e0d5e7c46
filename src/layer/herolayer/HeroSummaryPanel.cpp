#include "src/layer/herolayer/HeroSummaryPanel.h"

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/SkillLevelList.h"
#include "src/db/DBTableHeroSkill.h"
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

std::string levelCap() {
  const Value row = gameData().getRowByPrimaryKey("PlayerInfoList",
                                                  json::numberText(gameUser().getLevel()));
  return json::getString(row, "maxlevel", "0");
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
    case Kind::Advance: {
      const int advance = json::getInteger<int>(hero, "advance");
      const auto rank = vx::resource.getRankColor_number(advance, json::getInteger<int>(hero, "heroid"));
      lines.push_back(json::getString(hero, "name") + rank.addNumberStr);
      break;
    }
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
