// Checks over the shipped table files of res/staticdata, read straight from disk so that a
// table's rules hold whatever the loader does with it.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/platform/JsonFwd.h"

namespace vxtest {

// The directory of the shipped table files.
std::string staticDataDir();

// The rows of one table file (an array of row objects); fails the current test and gives an
// empty list when the file is absent or malformed.
engine::json::Value loadTableFile(std::string_view table);

// Every table file name (without ".json") in the directory.
std::set<std::string> shippedTables();

// Fails the test unless row N (counting from 1) has `idColumn` equal to N for every row.
void expectRowNumberIsId(std::string_view table, std::string_view idColumn);

// Fails the test unless the rows whose `idColumn` is below `idLimit` come first, row N with id
// N (the playable heroes before the monster models of a table that holds both).
void expectLeadingRowNumberIsId(std::string_view table, std::string_view idColumn,
                                std::int64_t idLimit);

// Fails the test unless every row has a non-empty cell in `column`.
void expectColumnPresent(std::string_view table, std::string_view column);

// Fails the test unless every non-empty, non-zero value of `column` in `table` is a key
// (first-column value) of `targetTable`.
void expectReferences(std::string_view table, std::string_view column,
                      std::string_view targetTable);

// The key texts of a table: its first cell of every row, written as gameData writes keys.
std::set<std::string> keyTexts(std::string_view table);

}  // namespace vxtest
