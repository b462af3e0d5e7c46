/*
 * Checks the JSON helpers on top of the library's value type: parsing that yields nothing on bad
 * text, lenient reads of numbers, texts and flags, and a list counter that works on raw text.
 * Parsing is compared with the library's own parser, with a bound on nesting added. The readers
 * accept numbers written as text and fall back to the caller's default when a cell does not fit.
 * Many tests run tables of cells, wrapping each one in a one-member object to go through the keyed
 * readers too.
 */
#include "engine/platform/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

using engine::json::Value;
namespace json = engine::json;

TEST(Json, MalformedTextGivesNothing) {
  EXPECT_FALSE(json::parse("{\"a\":").has_value());
  EXPECT_FALSE(json::parse("").has_value());
  ASSERT_TRUE(json::parse("{\"b\":1,\"a\":2}").has_value());
  // Members keep the order of the text. A container sorted by key would give "a" here.
  EXPECT_EQ(json::parse("{\"b\":1,\"a\":2}")->begin().key(), "b");
}

TEST(Json, NumericTextsReadAsNumbers) {
  struct Case {
    // Text counts as a number if the whole of it is one, apart from spaces around it: " 12 " gives
    // 12, but "12abc" gives the default and not 12. The default of -1 differs from the other
    // expected values, so a fallback shows.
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
  // Too large for the result, so the default comes back and not the nearest limit.
  EXPECT_EQ(json::getInt(Value{{"v", "1e30"}}, "v", 7), 7);
}

TEST(Json, NumbersWrittenInShortestDecimal) {
  EXPECT_EQ(json::numberText(2301.0), "2301");
  EXPECT_EQ(json::numberText(-2.0), "-2");
  EXPECT_EQ(json::numberText(0.58), "0.58");
  EXPECT_EQ(json::numberText(1.5e20), "1.5e+20");
  EXPECT_EQ(json::toText(Value(21.0)), "21");
  EXPECT_EQ(json::toText(Value("x")), "x");
  // A whole number stored as a double reads without a trailing ".0", so it matches the same key
  // written as text.
  EXPECT_EQ(json::getString(Value{{"k", 1001.0}}, "k"), "1001");
  EXPECT_EQ(json::getString(Value{{"k", nullptr}}, "k", "d"), "d");
}

TEST(Json, MembersOfNonObjectsAreEmpty) {
  Value list = Value::array({1, 2});
  // Asking a list for a named member gives an empty value and does not fail, so look-ups can be
  // chained without checking the type first.
  EXPECT_TRUE(json::isEmpty(json::member(list, "a")));
  // A member that is null counts as absent, while 0 in the next line is a value like others.
  EXPECT_FALSE(json::has(Value{{"a", nullptr}}, "a"));
  EXPECT_TRUE(json::has(Value{{"a", 0}}, "a"));
  EXPECT_TRUE(json::getBool(Value{{"a", "1"}}, "a"));
  // The default is true, so the false result shows that the text was understood and not passed
  // over.
  EXPECT_FALSE(json::getBool(Value{{"a", "false"}}, "a", true));
}

// A text decodes as the library's own parser reads it, objects of many keys too: members in their
// first order, a key written twice in its first place with its last value.
TEST(Json, ParsedValuesAreTheLibrarysWhateverTheirWidth) {
  // Each generated member ends in a comma, so tail must supply at least one more or the text would
  // be malformed. wide(3, ...) with k1 repeated gives k0, k1, k2, k1: k1 stays second and takes
  // the later value.
  auto wide = [](int keys, const std::string& tail) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    return text + tail + "}";
  };
  const std::string texts[] = {
      R"({"b":1,"a":2,"b":3})",
      R"([{"x":{"y":[1,2,{"z":null}]},"x":true},"s",-1,1.5,18446744073709551615])",
      "12",
      R"("text")",
      wide(15, R"("k3":"again","k15":1,"k15":2)"),
      wide(16, R"("k0":"again","k16":[],"k16":{})"),
      wide(5000, R"("k4999":"last","k0":{"k0":1,"k0":2},"k2500":"middle")"),
      "[" + wide(40, R"("k1":1)") + "," + wide(3, R"("k1":1)") + "]",
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(text.substr(0, 80));
    const auto parsed = json::parse(text);
    ASSERT_TRUE(parsed.has_value());
    const Value library = Value::parse(text);
    EXPECT_EQ(*parsed, library);
    // Equality alone treats 1 and 1.0 as the same value. The written text tells them apart and
    // shows the order of members.
    EXPECT_EQ(parsed->dump(), library.dump()) << "the same members in the same order";
  }
  // A missing value, text after the end, a number beyond a double's range and a trailing comma.
  for (const std::string text : {R"({"a":1,"a":})", R"({"a":1} x)", R"({"a":1e999})", "[1,]"}) {
    EXPECT_FALSE(json::parse(text).has_value()) << text;
  }
}

TEST(Json, NestingDeeperThanTheBoundIsRefusedLikeMalformedText) {
  auto nested = [](std::size_t depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
  };
  // The bound itself is still allowed, and one level more is refused.
  EXPECT_TRUE(json::parse(nested(json::kMaxDepth, '[', ']')).has_value());
  EXPECT_FALSE(json::parse(nested(json::kMaxDepth + 1, '[', ']')).has_value());
  EXPECT_FALSE(json::parse(nested(100000, '[', ']')).has_value());
  std::string objects;
  // The loop runs to kMaxDepth inclusive, which opens one object too many. Objects therefore count
  // toward the depth as lists do.
  for (std::size_t i = 0; i <= json::kMaxDepth; ++i) objects += "{\"a\":";
  objects += "1" + std::string(json::kMaxDepth + 1, '}');
  EXPECT_FALSE(json::parse(objects).has_value());

  // Brackets inside strings, escaped quotes included, are no nesting.
  std::string text = "{\"t\":\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"}";
  ASSERT_TRUE(json::parse(text).has_value());
  // 500 brackets, one quote and 500 braces make 1001 characters, the escaped quote decoding to
  // one. Taking that quote for the end of the string would count the braces behind it as nesting.
  EXPECT_EQ(json::parse(text)->at("t").get<std::string>().size(), 1001u);
  // Closing brackets without openers do not buy depth.
  EXPECT_FALSE(json::nestingWithin("]]]]" + nested(json::kMaxDepth + 1, '[', ']')));
}

TEST(Json, TheLongestListIsCountedWithoutDecoding) {
  const struct {
    // Entries are counted by the commas directly inside a list, plus one if it holds anything.
    // Blanks are no entry, so "[ \n ]" gives 0. The text need not be valid: stray closing brackets
    // are passed over and an unclosed list still counts.
    const char* text;
    std::size_t longest;
  } cases[] = {
      {"", 0},
      {"{}", 0},
      {"[]", 0},
      {"[ \n ]", 0},
      {"[0]", 1},
      {"[1, 2, 3]", 3},
      {R"({"a":[1,2],"b":{"c":[1,2,3,4]}})", 4},
      {R"([[1,2],[3],[4,5,6]])", 3},
      {R"([{"a":1,"b":2},{"c":[]}])", 2},  // an object's commas are no entries
      {R"(["a,b","[c,d,e]","\",\""])", 3},  // nor a string's, escaped quotes included
      {"[1,2,3,4", 4},                       // a list left open counts too
      {"]],[1,2]", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(json::longestList(c.text), c.longest) << c.text;
  std::string many = "[";
  for (int i = 0; i < 100000; ++i) many += i ? ",{\"dbId\":1}" : "{\"dbId\":1}";
  EXPECT_EQ(json::longestList(many + "]"), 100000u);
}

// The count goes as deep as the decoder and stops there: a list deeper than kMaxDepth is never
// reached, however long, and the lists around it count as far as they got.
TEST(Json, TheLongestListStopsAtTheDecodersDepth) {
  // kMaxDepth - 1 openers put the last list exactly at the bound.
  const std::string deepest = std::string(json::kMaxDepth - 1, '[') + "[1,2,3]";
  EXPECT_EQ(json::longestList(deepest), 3u) << "a list at the deepest level counts";
  // One list more around it, so the list of six lies a level too deep and is not counted. The
  // outer list has 1, 2 and the start of a third entry, hence 3.
  const std::string past = "[1,2," + std::string(json::kMaxDepth - 1, '[') + "[1,2,3,4,5,6]]]";
  EXPECT_EQ(json::longestList(past), 3u) << "the outer list as far as it got";
  // About four million openers: the count must get through them without going deeper for each one.
  EXPECT_EQ(json::longestList(std::string(4 << 20, '[')), 1u) << "each holding the next";
  // Objects use up depth too, though they are not counted themselves, so the list inside is out of
  // reach.
  EXPECT_EQ(json::longestList(std::string(json::kMaxDepth + 1, '{') + "[1,2]"), 0u);
}

TEST(Json, WholeNumbersOutsideTheTargetTypeGiveTheDefault) {
  struct Case {
    Value cell;
    std::optional<int> asInt;
    // The largest 64-bit value has no exact double: rounded, it becomes 9223372036854775808, which
    // no longer fits. An integer cell must therefore be checked as an integer, while the same
    // limit arriving as a double is refused.
    std::optional<std::int64_t> asInt64;
  } cases[] = {
      {12, 12, 12},
      {-7.9, -7, -7},  // the fraction is dropped
      {"2147483647", 2147483647, 2147483647},
      {2147483648.0, std::nullopt, 2147483648},
      {-2147483648.0, -2147483648, -2147483648},
      {-2147483649.0, std::nullopt, -2147483649},
      {1e300, std::nullopt, std::nullopt},
      {-1e300, std::nullopt, std::nullopt},
      {"1e30", std::nullopt, std::nullopt},
      {9223372036854775807, std::nullopt, 9223372036854775807},  // exact, not via a double
      {9223372036854775808.0, std::nullopt, std::nullopt},
      {18446744073709551615u, std::nullopt, std::nullopt},
      {Value(HUGE_VAL), std::nullopt, std::nullopt},  // a double off the socket
      {Value(std::nan("")), std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {true, 1, 1},
      {"x", std::nullopt, std::nullopt},
      {nullptr, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(json::toInteger<int>(c.cell), c.asInt) << c.cell.dump();
    EXPECT_EQ(json::toInteger<std::int64_t>(c.cell), c.asInt64) << c.cell.dump();
    Value row = {{"v", c.cell}};
    EXPECT_EQ(json::getInteger<int>(row, "v", -99), c.asInt.value_or(-99)) << c.cell.dump();
    // getInt goes by the 64-bit range: 2147483648 comes through here although the int read above
    // gives the default.
    EXPECT_EQ(json::getInt(row, "v", -99), c.asInt64.value_or(-99)) << c.cell.dump();
  }
  // The fraction is cut before the range is checked, so 255.5 fits in 8 bits while 256 does not.
  EXPECT_EQ(json::toInteger<std::uint8_t>(255.5), 255);
  EXPECT_EQ(json::toInteger<std::uint8_t>(256.0), std::nullopt);
  EXPECT_EQ(json::toInteger<unsigned>(-0.5), 0u);  // cut toward zero first
  EXPECT_EQ(json::toInteger<unsigned>(-1.0), std::nullopt);
  EXPECT_EQ(json::toInteger<int>(std::nan("")), std::nullopt);
  EXPECT_EQ(json::toInteger<int>(-HUGE_VAL), std::nullopt);
}

// Reads with a range are stricter than the plain ones. A plain read cuts -7.9 to -7 and takes true
// as 1, whereas here a fraction or a boolean gives nothing. Both ends belong to the range, so -5
// and 1000 pass while -6 and 1001 do not.
TEST(Json, RangedReadsTakeOnlyWholeNumbersWithinTheRange) {
  struct Case {
    Value cell;
    std::optional<std::int64_t> within;  // read within [-5, 1000]
  } cases[] = {
      {12, 12},
      {"12", 12},
      {" 1e3 ", 1000},
      {-5, -5},
      {1001, std::nullopt},
      {-6, std::nullopt},
      {12.5, std::nullopt},  // a fraction is no whole number of anything
      {"12.5", std::nullopt},
      {12.0, 12},
      {1e308, std::nullopt},
      {-1e308, std::nullopt},
      {9223372036854775807, std::nullopt},
      {9223372036854775808u, std::nullopt},
      {-9223372036854775807 - 1, std::nullopt},
      {"abc", std::nullopt},
      {Value(std::nan("")), std::nullopt},
      {nullptr, std::nullopt},
      {true, std::nullopt},  // a boolean is no number of anything
      {false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(json::toInteger<std::int64_t>(c.cell, -5, 1000), c.within) << c.cell.dump();
    Value row = {{"v", c.cell}};
    // The default of -99 lies outside the range and is still returned as it is, so the range
    // applies to the cell and not to the default.
    EXPECT_EQ(json::getInteger<int>(row, "v", -99, -5, 1000),
              c.within ? static_cast<int>(*c.within) : -99)
        << c.cell.dump();
  }
}
