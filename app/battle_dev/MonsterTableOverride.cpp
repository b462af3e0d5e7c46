/*
 * Loads a JSON file and swaps it in for the MonsterList table, but only after each row has passed
 * its checks. The first failure returns its reason before GameData is touched, so a table is never
 * half replaced.
 */
#include "app/battle_dev/MonsterTableOverride.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"

namespace harness {

namespace {

bool wholeAbove(const engine::json::Value& row, const char* key, double min) {
  // The round trip through an integer drops any fraction, so 3.5 becomes 3 and fails the
  // comparison.
  auto n = engine::json::toNumber(engine::json::member(row, key));
  return n && *n >= min && *n == static_cast<double>(static_cast<long long>(*n));
}

}  // namespace

std::string overrideMonsterTable(const std::string& file) {
  std::ifstream in(file);
  if (!in) return "cannot read " + file;
  std::stringstream buf;
  buf << in.rdbuf();
  auto rows = engine::json::parse(buf.str());
  if (!rows) return file + " is no JSON";
  if (!rows->is_array() || rows->empty()) return file + " holds no rows (an array of objects)";
  std::set<long long> ids;
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const auto& row = (*rows)[i];
    // Rows are counted from 1 in messages, so index 0 is reported as row 1.
    const std::string where = file + " row " + std::to_string(i + 1);
    if (!row.is_object()) return where + " is no object";
    if (!wholeAbove(row, "monsterid", 1)) return where + ": monsterid must be a whole number above 0";
    if (!wholeAbove(row, "heroid", 1)) return where + ": heroid must be a whole number above 0";
    for (const auto& [key, cell] : row.items())
      if (!cell.is_number() && !cell.is_string() && !cell.is_null())
        return where + ": cell " + key + " is neither a number nor a text";
    // The id was checked above, so the number is there to dereference; insert reports false for an
    // id already seen.
    if (!ids.insert(static_cast<long long>(*engine::json::toNumber(row["monsterid"]))).second)
      return where + ": monsterid repeats";
  }
  GameData::getInstance().setTable("MonsterList", *rows);
  // Runs after setTable so that the analysis works on the new rows.
  GameData::getInstance().analyseDataByPrimaryKey();
  return "";
}

}  // namespace harness
