// SelectHeroDatas: the data of the line-up screens. `init` fills a screen's hero list, preset
// figures, stand points, team records, selection and starting fight value from the player's
// owned heroes (local store), the saved stage line-up, the hero table and what the opener handed
// in; the other functions answer for the screen last given to `init`.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "src/layer/selHeroLayer/LineupRecords.h"

class SelectHeroNewLayer;

class SelectHeroDatas {
 public:
  // Fills the screen's [data module] fields; the screen is answered for until the next init.
  static void init(SelectHeroNewLayer& screen);
  // Forgets the screen (a new process, or that screen's end).
  static void reset();
  static void forget(const SelectHeroNewLayer* screen);

  // The owned heroes of the local store, strongest first (equal power by the lower id).
  static std::vector<LineupHero> ownedHeroes();
  // The hero ids of the saved stage line-up in place order, empty places left out.
  static std::vector<long long> storedStageIds();

  // The full-screen background: the escort robbery fights at sea, every other line-up on land.
  static std::string getBackFileStr();
  // The hero's skeleton resource id: "res/spine/" + it + ".json" / ".atlas".
  static std::string getAniId(long long heroId);
  // True while the line-up has a free place that a listed hero could take.
  static bool haveCanOnTeam();
  // An aid hero whose record says it joins later (`isNewHelp`).
  static bool isNewHelps(long long heroId);
  // One of the stage's aid heroes.
  static bool isHelpId(long long heroId);
  // No line-up hands in dead heroes: always false.
  static bool checkHaveCampPvpDefDeadInfo(long long heroId);
  // The escort types: the number of the player's other escort team (`_teamTable`, team n at
  // position n; the team being set is `_dartType`) that holds the hero; 0 for none.
  static int getTargetOtherTeam(long long heroId);

  // The five stand points, front row first: a lone figure stands on point 2.
  static constexpr std::array<engine::Vec2, 5> kStandPoints{
      engine::Vec2{830, 230}, engine::Vec2{630, 320}, engine::Vec2{630, 150},
      engine::Vec2{430, 320}, engine::Vec2{430, 150}};
  static constexpr const char* kLandBackground = "res/background/bg_12.jpg";
  static constexpr const char* kSeaBackground = "res/background/bg_53.jpg";
};
