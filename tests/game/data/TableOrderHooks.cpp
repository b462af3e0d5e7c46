// Makes a read of the table store before any table is loaded fail the test that does it: the
// start-up loads the tables before anything reads them, and a test that needs tables loads them.
#include <gtest/gtest.h>

#include <string>

#include "src/data/GameData.h"

namespace {

const bool installed = [] {
  GameData::setReadBeforeLoadHandler([](std::string_view table) {
    ADD_FAILURE() << "table " << std::string(table) << " read before the tables were loaded";
  });
  return true;
}();

}  // namespace
