/*
 * Maps a combat script's module path to the function that builds its unit, through one fixed table
 * searched by exact text. A caller passes a path to find, tests the returned pointer for null and
 * then calls through it with the unit's UnitParams to get a shared Animal. Rows for scripts with a
 * class of their own point at that class's create, while the monster rows share one local builder
 * that makes a plain Animal. The table is constant and is the only state here, so lookups do not
 * affect each other and may be repeated in any order.
 */
#include "src/battle/AnimalScripts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "src/battle/animals/Ape.h"
#include "src/battle/animals/Ape1.h"
#include "src/battle/animals/Butterfly.h"
#include "src/battle/animals/Butterfly1.h"
#include "src/battle/animals/Chameleon.h"
#include "src/battle/animals/Crane.h"
#include "src/battle/animals/Deer.h"
#include "src/battle/animals/Elephant.h"
#include "src/battle/animals/Fox.h"
#include "src/battle/animals/Fox1.h"
#include "src/battle/animals/Giraffe.h"
#include "src/battle/animals/Goat.h"
#include "src/battle/animals/Goat1.h"
#include "src/battle/animals/Hedgehog.h"
#include "src/battle/animals/Hippo.h"
#include "src/battle/animals/Horse.h"
#include "src/battle/animals/Horse1.h"
#include "src/battle/animals/Kangaroo.h"
#include "src/battle/animals/Koala.h"
#include "src/battle/animals/Mantis.h"
#include "src/battle/animals/MechanicalPig.h"
#include "src/battle/animals/Monkey.h"
#include "src/battle/animals/Panda.h"
#include "src/battle/animals/Pangolin.h"
#include "src/battle/animals/Peacock.h"
#include "src/battle/animals/Peacock1.h"
#include "src/battle/animals/Penguin.h"
#include "src/battle/animals/Raccoon.h"
#include "src/battle/animals/Rat.h"
#include "src/battle/animals/Rhino.h"
#include "src/battle/animals/Shark.h"
#include "src/battle/animals/Snake.h"
#include "src/battle/animals/Snake1.h"
#include "src/battle/animals/SnowLeopard.h"
#include "src/battle/animals/SnowLeopard1.h"
#include "src/battle/animals/SnowMonster.h"
#include "src/battle/animals/Tiger.h"
#include "src/battle/animals/Tiger1.h"
#include "src/battle/animals/Toad.h"
#include "src/battle/animals/Tortoise.h"
#include "src/battle/animals/Tortoise1.h"
#include "src/battle/animals/Walrus.h"
#include "src/battle/animals/Walrus1.h"
#include "src/battle/animals/Wolf.h"
#include "src/battle/animals/Yak.h"

namespace AnimalScripts {

namespace {

// A unit that fights with the battle unit's own event behaviour.
std::shared_ptr<Animal> base(const UnitParams& params) {
  // The template argument is Animal itself, so no derived script class is involved. The monster
  // rows all point here, and as far as this builder goes two monsters such as Pig309 and Pig310
  // differ only in the params they are given. To give one of them its own behaviour, replace base
  // in its row with the new class's create and include that header above.
  return Animal::_create<Animal>(params);
}

// Every combat script module, by module path. A hero's entry takes its script's constructor
// when the script lands; until then the unit fights with the base behaviour.
const std::array<std::pair<std::string_view, Constructor>, 68> kScripts = {{
    {"src/battle/animals/Panda", animals::Panda::create},
    {"src/battle/animals/Monkey", animals::Monkey::create},
    {"src/battle/animals/Peacock", animals::Peacock::create},
    {"src/battle/animals/Raccoon", animals::Raccoon::create},
    {"src/battle/animals/Tiger", animals::Tiger::create},
    {"src/battle/animals/Crane", animals::Crane::create},
    {"src/battle/animals/Rhino", animals::Rhino::create},
    {"src/battle/animals/SnowLeopard", animals::SnowLeopard::create},
    {"src/battle/animals/Fox", animals::Fox::create},
    {"src/battle/animals/Yak", animals::Yak::create},
    {"src/battle/animals/Tortoise", animals::Tortoise::create},
    {"src/battle/animals/MechanicalPig", animals::MechanicalPig::create},
    {"src/battle/animals/Walrus", animals::Walrus::create},
    {"src/battle/animals/Penguin", animals::Penguin::create},
    {"src/battle/animals/Pangolin", animals::Pangolin::create},
    {"src/battle/animals/Shark", animals::Shark::create},
    {"src/battle/animals/Koala", animals::Koala::create},
    {"src/battle/animals/Giraffe", animals::Giraffe::create},
    {"src/battle/animals/Butterfly", animals::Butterfly::create},
    {"src/battle/animals/Wolf", animals::Wolf::create},
    {"src/battle/animals/Mantis", animals::Mantis::create},
    {"src/battle/animals/Rat", animals::Rat::create},
    {"src/battle/animals/Elephant", animals::Elephant::create},
    {"src/battle/animals/Horse", animals::Horse::create},
    {"src/battle/animals/Ape", animals::Ape::create},
    {"src/battle/animals/Deer", animals::Deer::create},
    {"src/battle/animals/Toad", animals::Toad::create},
    {"src/battle/animals/Chameleon", animals::Chameleon::create},
    {"src/battle/animals/Snake", animals::Snake::create},
    {"src/battle/animals/Hippo", animals::Hippo::create},
    {"src/battle/animals/Kangaroo", animals::Kangaroo::create},
    {"src/battle/animals/SnowMonster", animals::SnowMonster::create},
    {"src/battle/animals/Hedgehog", animals::Hedgehog::create},
    {"src/battle/animals/Goat", animals::Goat::create},
    {"src/battle/animals/Tiger1", animals::Tiger1::create},
    {"src/battle/animals/SnowLeopard1", animals::SnowLeopard1::create},
    {"src/battle/animals/Fox1", animals::Fox1::create},
    {"src/battle/animals/Ape1", animals::Ape1::create},
    {"src/battle/animals/Tortoise1", animals::Tortoise1::create},
    {"src/battle/animals/Butterfly1", animals::Butterfly1::create},
    {"src/battle/animals/Peacock1", animals::Peacock1::create},
    {"src/battle/animals/Walrus1", animals::Walrus1::create},
    {"src/battle/animals/Horse1", animals::Horse1::create},
    {"src/battle/animals/Snake1", animals::Snake1::create},
    {"src/battle/animals/Goat1", animals::Goat1::create},
    {"src/battle/animals/monster/bull/Bull301", base},
    {"src/battle/animals/monster/crocodile/Crocodile302", base},
    {"src/battle/animals/monster/boar/Boar303", base},
    {"src/battle/animals/monster/pig/Pig304", base},
    {"src/battle/animals/monster/wolf/Wolf305", base},
    {"src/battle/animals/monster/bear/Bear306", base},
    {"src/battle/animals/monster/bull/Bull307", base},
    {"src/battle/animals/monster/bull/Bull308", base},
    {"src/battle/animals/monster/pig/Pig309", base},
    {"src/battle/animals/monster/pig/Pig310", base},
    {"src/battle/animals/monster/wolf/Wolf311", base},
    {"src/battle/animals/monster/boar/Boar312", base},
    {"src/battle/animals/monster/duck/Duck313", base},
    {"src/battle/animals/monster/duck/Duck314", base},
    {"src/battle/animals/monster/duck/Duck315", base},
    {"src/battle/animals/monster/wolf/Wolf316", base},
    {"src/battle/animals/monster/crocodile/Crocodile317", base},
    {"src/battle/animals/monster/bear/Bear318", base},
    {"src/battle/animals/monster/bear/Bear319", base},
    {"src/battle/animals/monster/boar/Boar320", base},
    {"src/battle/animals/monster/crocodile/Crocodile321", base},
    {"src/battle/animals/monster/monkey/Monkey322", base},
    {"src/battle/animals/monster/octopus/Octopus801", base},
}};

}  // namespace

// The result points into the table, so the caller does not own it and must not delete it; it stays
// valid until the program's statics are destroyed. The table holds std::function objects that are
// built at run time during static initialisation, so a static initialiser in another source file
// must not call this: the order between files is not fixed, and the table might not be built yet.
const Constructor* find(std::string_view modulePath) {
  // The scan runs from the first row and stops at the first equal path, so if a path were entered
  // twice the later row would never be reached. The comparison covers the whole text and respects
  // case: "src/battle/animals/Wolf" finds the Wolf row, while "Wolf", "src/battle/animals/wolf" or
  // the same path with ".h" added find nothing. At 68 rows a linear search is short, and the rows
  // need no sorting.
  auto it = std::find_if(kScripts.begin(), kScripts.end(),
                         [&](const auto& e) { return e.first == modulePath; });
  // The end iterator must be ruled out before second is touched, since it refers to no row. The
  // address is taken from the row itself, so the std::function is not copied.
  return it == kScripts.end() ? nullptr : &it->second;
}

std::size_t count() {
  // This is the declared array size, not a tally of written rows. Adding a row without raising the
  // 68 fails to compile, but removing one without lowering it does compile: the last element then
  // has an empty path and an empty function, is still counted here, and calling that function
  // would throw std::bad_function_call.
  return kScripts.size();
}

}  // namespace AnimalScripts
