#include "src/battle/AnimalScripts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "src/battle/animals/Butterfly.h"
#include "src/battle/animals/Butterfly1.h"
#include "src/battle/animals/Chameleon.h"
#include "src/battle/animals/Crane.h"
#include "src/battle/animals/Deer.h"
#include "src/battle/animals/Fox.h"
#include "src/battle/animals/Fox1.h"
#include "src/battle/animals/Goat.h"
#include "src/battle/animals/Goat1.h"
#include "src/battle/animals/Horse.h"
#include "src/battle/animals/Horse1.h"
#include "src/battle/animals/Koala.h"
#include "src/battle/animals/Mantis.h"
#include "src/battle/animals/MechanicalPig.h"
#include "src/battle/animals/Monkey.h"
#include "src/battle/animals/Peacock.h"
#include "src/battle/animals/Peacock1.h"
#include "src/battle/animals/Rat.h"
#include "src/battle/animals/Rhino.h"
#include "src/battle/animals/SnowMonster.h"

namespace AnimalScripts {

namespace {

// A unit that fights with the battle unit's own event behaviour.
std::shared_ptr<Animal> base(const UnitParams& params) {
  return Animal::_create<Animal>(params);
}

// Every combat script module, by module path. A hero's entry takes its script's constructor
// when the script lands; until then the unit fights with the base behaviour.
const std::array<std::pair<std::string_view, Constructor>, 68> kScripts = {{
    {"src/battle/animals/Panda", base},
    {"src/battle/animals/Monkey", animals::Monkey::create},
    {"src/battle/animals/Peacock", animals::Peacock::create},
    {"src/battle/animals/Raccoon", base},
    {"src/battle/animals/Tiger", base},
    {"src/battle/animals/Crane", animals::Crane::create},
    {"src/battle/animals/Rhino", animals::Rhino::create},
    {"src/battle/animals/SnowLeopard", base},
    {"src/battle/animals/Fox", animals::Fox::create},
    {"src/battle/animals/Yak", base},
    {"src/battle/animals/Tortoise", base},
    {"src/battle/animals/MechanicalPig", animals::MechanicalPig::create},
    {"src/battle/animals/Walrus", base},
    {"src/battle/animals/Penguin", base},
    {"src/battle/animals/Pangolin", base},
    {"src/battle/animals/Shark", base},
    {"src/battle/animals/Koala", animals::Koala::create},
    {"src/battle/animals/Giraffe", base},
    {"src/battle/animals/Butterfly", animals::Butterfly::create},
    {"src/battle/animals/Wolf", base},
    {"src/battle/animals/Mantis", animals::Mantis::create},
    {"src/battle/animals/Rat", animals::Rat::create},
    {"src/battle/animals/Elephant", base},
    {"src/battle/animals/Horse", animals::Horse::create},
    {"src/battle/animals/Ape", base},
    {"src/battle/animals/Deer", animals::Deer::create},
    {"src/battle/animals/Toad", base},
    {"src/battle/animals/Chameleon", animals::Chameleon::create},
    {"src/battle/animals/Snake", base},
    {"src/battle/animals/Hippo", base},
    {"src/battle/animals/Kangaroo", base},
    {"src/battle/animals/SnowMonster", animals::SnowMonster::create},
    {"src/battle/animals/Hedgehog", base},
    {"src/battle/animals/Goat", animals::Goat::create},
    {"src/battle/animals/Tiger1", base},
    {"src/battle/animals/SnowLeopard1", base},
    {"src/battle/animals/Fox1", animals::Fox1::create},
    {"src/battle/animals/Ape1", base},
    {"src/battle/animals/Tortoise1", base},
    {"src/battle/animals/Butterfly1", animals::Butterfly1::create},
    {"src/battle/animals/Peacock1", animals::Peacock1::create},
    {"src/battle/animals/Walrus1", base},
    {"src/battle/animals/Horse1", animals::Horse1::create},
    {"src/battle/animals/Snake1", base},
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

const Constructor* find(std::string_view modulePath) {
  auto it = std::find_if(kScripts.begin(), kScripts.end(),
                         [&](const auto& e) { return e.first == modulePath; });
  return it == kScripts.end() ? nullptr : &it->second;
}

std::size_t count() {
  return kScripts.size();
}

}  // namespace AnimalScripts
