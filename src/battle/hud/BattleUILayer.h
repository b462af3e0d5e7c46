// BattleUILayer: what every battle HUD of the launch screens shows above the battle: a caption
// at the top right and, under it, the figures of its battle type, which a HUD may change while
// the battle runs. The scene shows and hides it (setUILay); it never catches touches.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Label.h"

class BattleUILayer : public engine::Node {
 public:
  std::string caption() const;
  std::string figures() const;

 protected:
  BattleUILayer() = default;
  void build(const std::string& name, const std::string& caption, const std::string& figures = "");
  void setFigures(const std::string& text);

 private:
  std::shared_ptr<engine::Label> _caption, _figures;
};
