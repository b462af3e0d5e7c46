// CastLog: what the own units of a running battle cast, watched frame by frame: each unit's
// attack process as it was built, and the active skills (attack codes '1' to '3') whose
// animations it was seen playing, by hero id.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "src/battle/Animal.h"
#include "src/battle/BattleLayer.h"

namespace vxtest {

class CastLog {
 public:
  // Follows the player team of `battle` from now on.
  void watch(const BattleLayer& battle) {
    for (const auto& unit : battle.leftAnimals()) {
      units_.push_back(unit);
      const auto& process = unit->getAttackProcess();
      processes[unit->getHeroId()] = std::string(process.begin(), process.end());
    }
  }
  // Notes the skill each followed unit plays in this frame.
  void step() {
    for (const auto& weak : units_) {
      auto unit = weak.lock();
      if (!unit) continue;
      const std::string& name = unit->getAnimationName();
      for (char code : {'1', '2', '3'}) {
        if (name == Animal::getAtkAnimNameByProcessId(code)) cast[unit->getHeroId()].insert(code);
      }
    }
  }
  bool casted(char code) const {
    for (const auto& [hero, codes] : cast) {
      if (codes.count(code)) return true;
    }
    return false;
  }
  bool casted(long long hero, char code) const {
    auto it = cast.find(hero);
    return it != cast.end() && it->second.count(code);
  }
  // "hero 49 process 02131213 cast 123; ..." for a failure message.
  std::string summary() const {
    std::string out;
    for (const auto& [hero, process] : processes) {
      out += "hero " + std::to_string(hero) + " process " + process + " cast ";
      if (auto it = cast.find(hero); it != cast.end()) {
        out.append(it->second.begin(), it->second.end());
      }
      out += "; ";
    }
    return out;
  }

  std::map<long long, std::string> processes;
  std::map<long long, std::set<char>> cast;

 private:
  std::vector<std::weak_ptr<Animal>> units_;
};

}  // namespace vxtest
