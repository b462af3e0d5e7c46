/*
 * Checks the framework's small helpers for splitting, counting, cloning, dumping and random
 * numbers, each against literal input. The tests share no fixture, so none depends on what another
 * did before it.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/framework/Functions.h"

namespace {

using engine::json::Value;

TEST(Functions, SplitKeepsEmptyPieces) {
  using Pieces = std::vector<std::string>;
  struct Case {
    const char* text;
    const char* sep;
    Pieces pieces;
  };
  // A doubled separator gives an empty piece, so "1##3" splits into three; one at either end does
  // the same, and a separator may be longer than one character.
  const Case cases[] = {
      {"1#2#3", "#", {"1", "2", "3"}}, {"1##3", "#", {"1", "", "3"}},
      {"#1#", "#", {"", "1", ""}},     {"", ",", {}},
      {"abc", ",", {"abc"}},           {"a,,b", ",,", {"a", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(framework::split(c.text, c.sep), c.pieces) << c.text;
}

TEST(Functions, NumsCountsEntriesWhateverTheirKeys) {
  EXPECT_EQ(framework::nums(Value{{"1", 1}, {"5", 2}, {"name", 3}}), 3u);
  // The null element is not counted, so three elements give 2.
  EXPECT_EQ(framework::nums(Value::array({1, nullptr, 3})), 2u);
  EXPECT_EQ(framework::nums(Value("text")), 0u);
  EXPECT_EQ(framework::nums(Value()), 0u);
}

TEST(Functions, CloneIsDeep) {
  Value source = {{"row", {{"state", 0}}}, {"list", {1, 2}}};
  Value copy = framework::clone(source);
  copy["row"]["state"] = 1;
  copy["list"].push_back(3);
  EXPECT_EQ(source["row"]["state"], 0);
  EXPECT_EQ(source["list"].size(), 2u);
}

TEST(Functions, DumpPrintsLabelAndNestedFields) {
  testing::internal::CaptureStdout();
  // The byte 0xff is not valid UTF-8, so dump must cope with text that a strict JSON writer
  // rejects.
  framework::dump(Value{{"a", {{"b", "\xff"}}}}, "reply");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("reply"), std::string::npos);
  EXPECT_NE(out.find("\"b\""), std::string::npos);
}

TEST(Functions, RandomIntStaysInItsRange) {
  framework::newrandomseed();
  for (int i = 0; i < 200; ++i) {
    auto n = framework::randomInt(1, 25);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 25);
  }
  EXPECT_EQ(framework::randomInt(4, 4), 4);
  // An upper bound below the lower one gives the lower one.
  EXPECT_EQ(framework::randomInt(4, 1), 4);
}

}  // namespace
