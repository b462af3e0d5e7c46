#include "engine/platform/Json.h"

#include <gtest/gtest.h>

using engine::json::Value;
namespace json = engine::json;

TEST(Json, MalformedTextGivesNothing) {
  EXPECT_FALSE(json::parse("{\"a\":").has_value());
  EXPECT_FALSE(json::parse("").has_value());
  ASSERT_TRUE(json::parse("{\"b\":1,\"a\":2}").has_value());
  EXPECT_EQ(json::parse("{\"b\":1,\"a\":2}")->begin().key(), "b");
}

TEST(Json, NumericTextsReadAsNumbers) {
  struct Case {
    Value cell;
    double def;
    double expect;
  } cases[] = {
      {80, -1, 80},       {"80", -1, 80},   {" 12 ", -1, 12}, {"0.58", -1, 0.58},
      {"-3", -1, -3},     {"+4", -1, 4},    {"12abc", -1, -1}, {"", -1, -1},
      {nullptr, -1, -1},  {Value::array(), -1, -1},            {true, -1, 1},
  };
  for (const auto& c : cases) {
    Value row = {{"v", c.cell}};
    EXPECT_DOUBLE_EQ(json::getNumber(row, "v", c.def), c.expect) << c.cell.dump();
  }
  EXPECT_EQ(json::getInt(Value{{"v", "150.0"}}, "v"), 150);
  EXPECT_EQ(json::getInt(Value::object(), "missing", 7), 7);
  EXPECT_EQ(json::getInt(Value{{"v", "1e30"}}, "v", 7), 7);
}

TEST(Json, NumbersWrittenInShortestDecimal) {
  EXPECT_EQ(json::numberText(2301.0), "2301");
  EXPECT_EQ(json::numberText(-2.0), "-2");
  EXPECT_EQ(json::numberText(0.58), "0.58");
  EXPECT_EQ(json::numberText(1.5e20), "1.5e+20");
  EXPECT_EQ(json::toText(Value(21.0)), "21");
  EXPECT_EQ(json::toText(Value("x")), "x");
  EXPECT_EQ(json::getString(Value{{"k", 1001.0}}, "k"), "1001");
  EXPECT_EQ(json::getString(Value{{"k", nullptr}}, "k", "d"), "d");
}

TEST(Json, MembersOfNonObjectsAreEmpty) {
  Value list = Value::array({1, 2});
  EXPECT_TRUE(json::isEmpty(json::member(list, "a")));
  EXPECT_FALSE(json::has(Value{{"a", nullptr}}, "a"));
  EXPECT_TRUE(json::has(Value{{"a", 0}}, "a"));
  EXPECT_TRUE(json::getBool(Value{{"a", "1"}}, "a"));
  EXPECT_FALSE(json::getBool(Value{{"a", "false"}}, "a", true));
}
