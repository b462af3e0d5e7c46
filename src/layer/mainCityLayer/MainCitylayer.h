// MainCitylayer: the main city, the base of the screen stack after login. This is its core: it
// marks the player as in the game, shows the player's figures, keeps the building red points and
// answers the events the rest of the client sends it; the city's buildings and menus build on it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/platform/JsonValue.h"

namespace engine {
class Label;
}

class MainCitylayer : public engine::Node {
 public:
  // `mark` {guide = true} when made after the tutorial's starter pick or its skip.
  static std::shared_ptr<MainCitylayer> create(const engine::json::Value& mark = {});
  ~MainCitylayer() override;

  // Registers a tutorial step of the city.
  void addGuide(const engine::json::Value& step);
  const std::vector<engine::json::Value>& getGuides() const { return _guides; }

  bool isGuideMark() const { return _guide; }
  // The red point of a building or function, as REFRESH_FUNCIONS_REDDOT last set it.
  bool isRedPointShown(const std::string& name) const;
  // The figures line: level, experience and currencies as the player record holds them.
  const std::string& getFiguresText() const;

  void onEnter() override;
  void cleanup() override;

  MainCitylayer() = default;

 private:
  void init(const engine::json::Value& mark);
  void refreshFigures();

  bool _guide = false;
  std::shared_ptr<engine::Label> _figures;
  std::map<std::string, bool> _redPoints;
  std::vector<engine::json::Value> _guides;
};
