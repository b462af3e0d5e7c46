// HeroSummaryPanel: the panels of the hero details screen's property, level-up, skill and
// advance tabs, as text: the hero's attributes; its level with the cap and its experience; each
// of its skills with the level its skill record holds; its name with the advance text, its
// advance level, the attribute bonus now and after the next advance, and what that advance asks
// beside what the hero and the player have. Each redraws from the record the screen hands it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/layer/herolayer/HeroFunctionPanel.h"

class HeroSummaryPanel : public HeroFunctionPanel {
 public:
  enum class Kind { Property, LevelUp, Skill, Advance };

  static std::shared_ptr<HeroSummaryPanel> create(Kind kind, const HeroPanelArgs& args);

  void reFreshHeroFunctionInfo(const engine::json::Value& hero) override;

  // The lines shown for a hero record, top to bottom.
  static std::vector<std::string> linesOf(Kind kind, const engine::json::Value& hero);

 private:
  explicit HeroSummaryPanel(Kind kind) : _kind(kind) {}

  Kind _kind;
};
