#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/NicknameParts.h"

namespace {

using engine::json::Value;

TEST(NicknameParts, JoinsWithOrWithoutALinkingWord) {
  EXPECT_EQ(nicknameParts::join("美丽", "的", "公主"), "美丽的公主");
  EXPECT_EQ(nicknameParts::join("温柔", "", "掌柜"), "温柔掌柜");

  Value rows = Value::array({Value{{"qianzhui", "美丽"}, {"lianjie", "的"}, {"houzhui", "公主"}},
                             Value{{"qianzhui", "温柔"}, {"houzhui", "掌柜"}}});
  EXPECT_EQ(nicknameParts::fromRows(rows, 1, 0, 0), "温柔的公主");
  // Row 2 has no linking word; a row past the end gives an empty part.
  EXPECT_EQ(nicknameParts::fromRows(rows, 0, 1, 1), "美丽掌柜");
  EXPECT_EQ(nicknameParts::fromRows(rows, 0, 1, 7), "美丽");
  EXPECT_EQ(nicknameParts::fromRows(Value::object(), 0, 0, 0), "");
}

}  // namespace
