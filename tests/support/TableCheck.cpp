/*
 * Reads table files as JSON and reports broken rules as test failures. The expect functions load
 * rows through loadTableFile, which records a failure and returns an empty array for an unusable
 * file, so their row loops then do nothing. They use non-fatal expectations, so one run names
 * every offending row. expectReferences compares keys as text, against the set that keyTexts
 * collects.
 */
#include "tests/support/TableCheck.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"

namespace vxtest {

namespace fs = std::filesystem;
namespace json = engine::json;

std::string staticDataDir() { return (engine::FileUtils::sourceResourceRoot() / "staticdata").string(); }

json::Value loadTableFile(std::string_view table) {
  fs::path path = fs::path(staticDataDir()) / (std::string(table) + ".json");
  std::ifstream in(path);
  if (!in) {
    ADD_FAILURE() << "table file missing: " << path;
    return json::Value::array();
  }
  std::stringstream buf;
  buf << in.rdbuf();
  auto parsed = json::parse(buf.str());
  if (!parsed || !parsed->is_array()) {
    ADD_FAILURE() << "table file is not a list of rows: " << path;
    return json::Value::array();
  }
  return *parsed;
}

std::set<std::string> shippedTables() {
  std::set<std::string> names;
  std::error_code ec;
  // With the error code overload, a directory that cannot be opened yields no entries, so the
  // result is an empty set instead of an exception.
  for (const auto& entry : fs::directory_iterator(staticDataDir(), ec)) {
    if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
  }
  return names;
}

void expectRowNumberIsId(std::string_view table, std::string_view idColumn) {
  auto rows = loadTableFile(table);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Row numbers start at 1, so the fallback of -1 can never match one.
    EXPECT_EQ(json::getInt(rows[i], idColumn, -1), static_cast<std::int64_t>(i + 1))
        << table << " row " << (i + 1) << " has " << idColumn << " "
        << json::member(rows[i], idColumn).dump();
  }
}

void expectLeadingRowNumberIsId(std::string_view table, std::string_view idColumn,
                                std::int64_t idLimit) {
  auto rows = loadTableFile(table);
  bool inLeadingRun = true;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto id = json::getInt(rows[i], idColumn, -1);
    bool leading = id >= 0 && id < idLimit;
    // The run ends once and never resumes. With idLimit 100 and ids 1, 2, 500, 3, the first two
    // rows match their numbers, 500 ends the run, and 3 fails for being below the limit after it.
    if (inLeadingRun && !leading) inLeadingRun = false;
    if (inLeadingRun) {
      EXPECT_EQ(id, static_cast<std::int64_t>(i + 1))
          << table << " row " << (i + 1) << " has " << idColumn << " " << id;
    } else {
      EXPECT_FALSE(leading) << table << " row " << (i + 1) << " has " << idColumn << " " << id
                            << " after the leading run of ids below " << idLimit;
    }
  }
}

void expectColumnPresent(std::string_view table, std::string_view column) {
  auto rows = loadTableFile(table);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_TRUE(json::has(rows[i], column))
        << table << " row " << (i + 1) << " lacks " << column;
  }
}

std::set<std::string> keyTexts(std::string_view table) {
  std::set<std::string> keys;
  for (const auto& row : loadTableFile(table)) {
    // Rows that are not objects, or have no members, add no key, and repeated keys collapse in the
    // set.
    if (row.is_object() && !row.empty()) keys.insert(json::toText(row.begin().value()));
  }
  return keys;
}

void expectReferences(std::string_view table, std::string_view column,
                      std::string_view targetTable) {
  auto keys = keyTexts(targetTable);
  auto rows = loadTableFile(table);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& cell = json::member(rows[i], column);
    if (json::isEmpty(cell)) continue;
    auto n = json::toNumber(cell);
    // Zero counts as no reference, just like an empty cell, so neither needs a matching key.
    if (n && *n == 0) continue;
    std::string key = json::toText(cell);
    // A cell that reads as a number is looked up by numberText of its value, so the cell's own
    // spelling of the number does not decide the match.
    if (n) key = json::numberText(*n);
    EXPECT_TRUE(keys.count(key)) << table << " row " << (i + 1) << " " << column << " " << key
                                 << " is no key of " << targetTable;
  }
}

}  // namespace vxtest
