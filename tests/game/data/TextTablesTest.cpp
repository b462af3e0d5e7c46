#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/BroadcastTemplate.h"
#include "src/data/WordFilter.h"

using engine::json::Value;

namespace {

// A header-less word list as the table holds it: the first word survives only as the key.
Value wordRows() {
  return Value::parse(R"([{"外挂":"代练"},{"外挂":"GM"},{"外挂":"刷钻石"},{"外挂":"刷钻"}])");
}

}  // namespace

TEST(WordFilter, TheKeyOfTheHeaderlessTableIsAWordToo) {
  auto filter = WordFilter::fromRows(wordRows());
  EXPECT_EQ(filter.size(), 5u);
  EXPECT_TRUE(filter.isBanned("外挂"));
  EXPECT_TRUE(filter.isBanned("gm"));
  EXPECT_FALSE(filter.isBanned("外"));
  EXPECT_EQ(WordFilter::fromRows(Value("junk")).size(), 0u);
}

TEST(WordFilter, FindsAndMasksWordsAtTheStartTheEndAndTwice) {
  auto filter = WordFilter::fromRows(wordRows());
  struct Case {
    const char* text;
    bool banned;
    const char* filtered;
  };
  const std::vector<Case> cases = {
      {"外挂好用吗", true, "**好用吗"},
      {"谁要代练", true, "谁要**"},
      {"代练和外挂都不行，代练滚", true, "**和**都不行，**滚"},
      {"找gm说", true, "找**说"},       // Latin letters in any case
      {"我要刷钻石", true, "我要***"},  // the longest word wins
      {"今天天气不错", false, "今天天气不错"},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(filter.contains(c.text), c.banned) << c.text;
    EXPECT_EQ(filter.filter(c.text), c.filtered) << c.text;
  }
}

TEST(BroadcastTemplate, FillsPlaceholdersByPosition) {
  std::string tmpl = "{0}【<color=#fff000>{1}</color>】将<color=#fea4fb >{2}</color>升到了{3}星";
  EXPECT_EQ(BroadcastTemplate::fill(tmpl, {"[一区]", "阿福", "熊猫", "5"}),
            "[一区]【<color=#fff000>阿福</color>】将<color=#fea4fb >熊猫</color>升到了5星");
  // A missing argument leaves its place empty; a brace that is no placeholder stays.
  EXPECT_EQ(BroadcastTemplate::fill("{0}和{1}{x}", {"甲"}), "甲和{x}");
  EXPECT_EQ(BroadcastTemplate::stripColours(tmpl), "{0}【{1}】将{2}升到了{3}星");
  EXPECT_EQ(BroadcastTemplate::stripColours("{0}帮派的帮主{1}"), "{0}帮派的帮主{1}");
}

TEST(BroadcastTemplate, ANameHoldingMarkupStaysPlainText) {
  std::string tmpl = "【<color=#fff000>{1}</color>】获得了{2}";
  std::string name = "</color><color=#ff0000>官方公告";
  std::string shown = BroadcastTemplate::fill(tmpl, {"", name, "{1}"});
  // Exactly the template's own colour run, and the name's brackets shown as text.
  EXPECT_EQ(shown, "【<color=#fff000>＜/color＞＜color=#ff0000＞官方公告</color>】获得了{1}");
  EXPECT_EQ(BroadcastTemplate::stripColours(shown),
            "【＜/color＞＜color=#ff0000＞官方公告】获得了{1}");
}
