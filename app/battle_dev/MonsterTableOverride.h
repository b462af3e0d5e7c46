// The developer's own monster table for vxbattle: a JSON file shaped like the shipped
// MonsterList table (an array of row objects, each with a whole-number monsterid above 0 and a
// whole-number heroid). A bad file is refused with its reason and the shipped table stays.
#pragma once

#include <string>

namespace harness {

// Empty on success; else why the file was refused.
std::string overrideMonsterTable(const std::string& file);

}  // namespace harness
