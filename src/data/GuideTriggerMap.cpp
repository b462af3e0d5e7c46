/*
 * Indexes the tutorial rows once in the constructor; the lookups afterwards only read the two
 * maps. groupFor turns an event into a group, startStep or resumeStep picks the step to show, and
 * row hands out that step's record, which the static helpers read for speech and voice.
 */
#include "src/data/GuideTriggerMap.h"

#include <climits>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"

namespace json = engine::json;

namespace {
// row returns a reference, so a miss needs an empty object that outlives the call.
const json::Value kNoRow = json::Value::object();
}

GuideTriggerMap::GuideTriggerMap(const json::Value& rows) {
  if (!rows.is_array()) return;
  bool first = true;
  int previousGroup = 0;
  for (const auto& r : rows) {
    if (!r.is_object()) continue;
    int group = json::getInteger<int>(r, "group");
    int step = json::getInteger<int>(r, "steps");
    rows_[{group, step}] = r;
    // For rows of groups 1, 1, 2, 1 the first, third and fourth are tested for a trigger. The
    // first flag is needed because previousGroup starts at 0, and a table opening with group 0
    // would otherwise not count as a new run.
    if (first || group != previousGroup) {
      int kind = json::getInteger<int>(r, "trigger");
      if (kind == kTriggerLevel || kind == kTriggerStage) {
        triggers_[{kind, json::getInt(r, "condition")}] = group;
      }
    }
    first = false;
    previousGroup = group;
  }
}

GuideTriggerMap GuideTriggerMap::fromGameData() {
  return GuideTriggerMap(gameData().getDataFromCSV("NewGuide"));
}

const json::Value& GuideTriggerMap::row(int group, int step) const {
  auto it = rows_.find({group, step});
  return it == rows_.end() ? kNoRow : it->second;
}

bool GuideTriggerMap::hasRow(int group, int step) const {
  return rows_.count({group, step}) > 0;
}

int GuideTriggerMap::groupFor(int kind, std::int64_t condition) const {
  auto it = triggers_.find({kind, condition});
  return it == triggers_.end() ? 0 : it->second;
}

int GuideTriggerMap::startStep(int group) const {
  if (!hasRow(group, 1)) return 0;
  return json::getNumber(row(group, 1), "pic") != 0 ? 2 : 1;
}

int GuideTriggerMap::resumeStep(int group, int step) const {
  int parameter = json::getInteger<int>(row(group, step), "parameter");
  return parameter != 0 ? parameter : step;
}

int GuideTriggerMap::lastStep(int group) const {
  // The bound is the first key of a later group, so the entry before it is this group's highest
  // step if the group has rows. With steps 1 to 4 in group 2 and a group 3 after it, the search
  // lands on (3, 1) and steps back to (2, 4). At begin there is nothing to step back to.
  auto it = rows_.lower_bound({group + 1, INT_MIN});
  if (it == rows_.begin()) return 0;
  --it;
  return it->first.first == group ? it->first.second : 0;
}

std::optional<std::string> GuideTriggerMap::bubbleWords(const json::Value& row) {
  const auto& cell = json::member(row, "characters");
  if (json::isEmpty(cell)) return std::nullopt;
  if (auto n = json::toNumber(cell); n && *n == 0) return std::nullopt;
  std::string words = json::toText(cell);
  if (words.empty()) return std::nullopt;
  return words;
}

std::string GuideTriggerMap::voiceLine(const json::Value& row) {
  if (!bubbleWords(row)) return "";
  double sound = json::getNumber(row, "sound");
  if (sound <= 0) return "";
  return "res/sound/talk/" + json::numberText(sound) + ".mp3";
}
