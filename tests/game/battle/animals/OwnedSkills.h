// The skill levels of an owned hero with its talent and every skill learned, as the local store
// keeps them.
#pragma once

#include "engine/platform/JsonValue.h"

namespace vxtest {

inline engine::json::Value everySkillLearned() {
  return engine::json::Value{{"talentlv", 1},   {"skillidlv", 1},  {"skillid0lv", 1},
                             {"skillid1lv", 1}, {"skillid2lv", 1}, {"skillid3lv", 1}};
}

}  // namespace vxtest
