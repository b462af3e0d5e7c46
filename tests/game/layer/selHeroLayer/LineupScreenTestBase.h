// The steps the line-up screen tests share: the screen opened as a module of its own, the list
// cell and portrait of a hero, taps on portraits and figures, and the toast a tap showed.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "src/db/DBTableHero.h"
#include "src/gui/VXTableView.h"
#include "src/item/HeroNode.h"
#include "tests/game/data/PlayerStateTest.h"
#include "tests/support/NodeQuery.h"

namespace vxtest {

// An owned hero: id, power, attack range, star, level, grade.
struct LineupOwnedHero {
  int id;
  int power;
  int range;
  int star = 3;
  int level = 10;
  int advance = 2;
};

template <class Screen>
class LineupScreenTestBase : public PlayerStateTest {
 protected:
  // The heroes saved as the player's in the local store.
  static void saveOwnedHeroes(int userId, const std::vector<LineupOwnedHero>& heroes) {
    Value list = Value::array();
    for (const auto& h : heroes) {
      list.push_back(Value{{"id", h.id},
                           {"starLevel", h.star},
                           {"power", h.power},
                           {"attackrange", h.range},
                           {"level", h.level},
                           {"advance", h.advance}});
    }
    ASSERT_TRUE(DBTableHero::saveHeroes(userId, list));
  }

  // Shows the screen and lets its opening sequence end.
  Screen& open(std::shared_ptr<Screen> s) {
    screen = s;
    Screen::show(s);
    stepSeconds(1);
    return *s;
  }

  // The list position of a hero (from 0), -1 for none.
  long cellOf(long long heroId) const {
    for (std::size_t i = 0; i < screen->_totalHeroData.size(); ++i) {
      if (screen->_totalHeroData[i].heroid == heroId) return static_cast<long>(i);
    }
    return -1;
  }

  HeroNode* portraitOf(long long heroId) {
    auto* cell = screen->tableView()->cellAtIndex(cellOf(heroId));
    return cell ? dynamic_cast<HeroNode*>(vxtest::findByName(cell, "portrait")) : nullptr;
  }

  void tapHero(long long heroId) {
    auto* portrait = portraitOf(heroId);
    ASSERT_NE(portrait, nullptr) << heroId;
    tap(*portrait);
    stepFrames(2);
  }

  // After its entrance, once the figure shows.
  void tapFigure(long long heroId) {
    stepSeconds(0.5);
    auto* node = vxtest::findByName(screen.get(), "figure_" + std::to_string(heroId));
    ASSERT_NE(node, nullptr) << heroId;
    tap(*node);
    stepFrames(2);
  }

  // The toast shown, then lets it go.
  bool toasted(std::string_view text) {
    const bool shown = findOnScreenByText(text) != nullptr;
    stepSeconds(3);
    return shown;
  }

  std::shared_ptr<Screen> screen;
};

}  // namespace vxtest
