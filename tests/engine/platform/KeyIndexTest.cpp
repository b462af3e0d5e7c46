#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/platform/KeyIndex.h"
#include "tests/support/CollidingKeys.h"

namespace json = engine::json;
using json::KeyIndex;

namespace {

// Keys aimed at the unseeded hash cost the index no more than any keys: each look-up visits a
// few slots, never the cluster they would form there, and every key is found at its place.
TEST(KeyIndex, KeysChosenToCollideAreFoundInAFewProbesEach) {
  const std::vector<std::string> keys = vxtest::collidingKeys(2000);
  auto keyOf = [&keys](std::size_t i) -> const std::string& { return keys[i]; };
  KeyIndex index;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_EQ(index.findOrAdd(keys[i], keyOf), std::nullopt) << keys[i] << " is new";
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_EQ(index.findOrAdd(keys[i], keyOf), i) << keys[i];
  }
  EXPECT_EQ(index.size(), keys.size());
  // Linear probing at most half full takes about 1.5 to 2.5 slots a look-up; the cluster of the
  // unseeded hash would take about 1,000 for these keys.
  EXPECT_LT(index.probes(), 8 * 2 * keys.size());
}

// Two processes hash the same text apart, so keys found to collide in one collide in no other.
TEST(KeyIndex, TheHashDependsOnTheProcessKey) {
  const KeyIndex::HashKey one{1, 2}, other{1, 3};
  int equal = 0;
  for (const auto& key : vxtest::collidingKeys(64)) {
    equal += KeyIndex::hash(key, one) == KeyIndex::hash(key, other);
  }
  EXPECT_EQ(equal, 0);
}

// An object of colliding keys decodes as the library's parser reads it: first places, last
// values.
TEST(KeyIndex, AnObjectOfCollidingKeysDecodesAsTheLibraryReadsIt) {
  const std::vector<std::string> keys = vxtest::collidingKeys(300);
  std::string text = "{";
  for (std::size_t i = 0; i < keys.size(); ++i)
    text += "\"" + keys[i] + "\":" + std::to_string(i) + ",";
  text += "\"" + keys[0] + "\":\"again\",\"" + keys[299] + "\":[]}";
  const auto parsed = json::parse(text);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->dump(), json::Value::parse(text).dump());
}

}  // namespace
