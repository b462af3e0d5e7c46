/*
 * Checks how JsonWriter turns a SparseList into an array or an object, and what it does with
 * invalid UTF-8.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/utils/JsonWriter.h"

namespace {

// Each position holds ten times its own number, so a misplaced value shows in the output.
SparseList positions(std::initializer_list<std::int64_t> at) {
  SparseList list;
  for (auto p : at) list[p] = p * 10;
  return list;
}

TEST(JsonWriter, SparseListRule) {
  struct Case {
    const char* what;
    SparseList list;
    const char* text;
  };
  // The cases fit one rule: an array if no position is below 1 and the highest is at most 10 or at
  // most twice the entry count. Highest 12 with 6 entries passes, 11 with 5 does not.
  const Case cases[] = {
      {"1 and 20: an object", positions({1, 20}), R"({"1":10,"20":200})"},
      {"1 and 3: an array with null", positions({1, 3}), "[10,null,30]"},
      {"1 to 11: a plain array", positions({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
       "[10,20,30,40,50,60,70,80,90,100,110]"},
      {"highest 11 with 5 entries", positions({1, 2, 3, 4, 11}),
       R"({"1":10,"2":20,"3":30,"4":40,"11":110})"},
      {"highest 10 with 1 entry", positions({10}),
       "[null,null,null,null,null,null,null,null,null,100]"},
      {"highest 12 with 6 entries", positions({1, 2, 3, 4, 5, 12}),
       "[10,20,30,40,50,null,null,null,null,null,null,120]"},
      {"a position below 1", positions({0, 1}), R"({"0":0,"1":10})"},
      {"empty", {}, "[]"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonWriter::encode(c.list), c.text) << c.what;
}

TEST(JsonWriter, BadUtf8IsReplacedNotThrown) {
  engine::json::Value v = std::string("a\xff");
  EXPECT_EQ(JsonWriter::encode(v), "\"a\xEF\xBF\xBD\"");
}

}  // namespace
