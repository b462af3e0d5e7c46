// The claim reply over one fixture player and store: every variant as a row of one table, each
// row checked for the order of what the player would see (pop-up, currency-bar and main-city
// refreshes, the page's rows) against the state at that moment, and for the player state and
// the store afterwards; then the claim request's refusal and failure paths, the late reply of a
// closed page and the reply held back until an animation ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableArtifact.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableItem.h"
#include "src/db/DBUpdateFunc.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/pub/ShowReward.h"
#include "src/macro/Toast.h"
#include "src/manager/ReplySync.h"
#include "src/network/http/HttpSession.h"
#include "src/vx/EventBus.h"
#include "tests/game/layer/selHeroLayer/BattleLaunchTestBase.h"
#include "tests/support/NodeQuery.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;
using activity::ClaimItems;
using activity::ClaimOptions;
using activity::ClaimProperties;
using activity::ClaimTotals;

// The player id passed to the store calls below. Item 2001 in the rows is an item id that merely
// shares the number.
constexpr int kClaimUser = 2001;

// The store's count of a stack, or nothing when it is not stored.
std::optional<double> claimStackCount(int dbId) {
  // The lookup key is spelled "dbid", while the rows are written with "dbId". A result that is no
  // object, or a row without a count, reads as not stored. The count goes through toNumber, so one
  // stored as text compares like a number.
  Value found = DBTableItem::getData(kClaimUser, Value{{"dbid", dbId}});
  if (!found.is_object() || !found.contains("count")) return std::nullopt;
  return json::toNumber(found["count"]);
}

// The text form keeps a deleted stack apart from one stored with nothing left: a missing stack
// gives "-", a stored count of 0 would give "0".
std::string claimCountText(int dbId) {
  auto n = claimStackCount(dbId);
  return n ? json::numberText(*n) : "-";
}

// Records what the player would see as texts in one list. The event listeners and the view's
// callbacks append to the same trace, so comparing the whole vector checks order, missing steps
// and extra steps at once.
class ClaimReplyTest : public BattleLaunchTestBase {
 protected:
  void SetUp() override {
    setUpLaunch(kClaimUser, 30, 10);
    // Each listener calls seen() while the event is being delivered, so its entry shows how far
    // the reply had been applied by then. The tag is captured by value because the loop's string
    // is gone when the event fires.
    for (auto name : {CUSTOM_EVENT::REFRESH_TOP_INFO, CUSTOM_EVENT::REFRESH_MAINCITY_INFO}) {
      std::string tag = name == CUSTOM_EVENT::REFRESH_TOP_INFO ? "top" : "city";
      vx::addEventListener({name, [this, tag](engine::EventCustom&) { trace.push_back(tag + seen()); }});
    }
    page = addNode("claimPage");
  }

  // The fixture player: 100 gold, 200 diamonds, 300 jade; stacks 11 (10 of item 2001) and
  // 12 (5 of item 2002).
  void seed() {
    // Stacks 13 and 14 are not part of the fixture, but replies in the tests name them. Deleting
    // all four first lets each table row start from the same store, whatever the row before it
    // created or removed.
    for (int id : {11, 12, 13, 14}) DBTableItem::deleteData(kClaimUser, id);
    ASSERT_TRUE(DBTableItem::insertData(kClaimUser, Value{{"dbId", 11}, {"itemId", 2001}, {"count", 10}}));
    ASSERT_TRUE(DBTableItem::insertData(kClaimUser, Value{{"dbId", 12}, {"itemId", 2002}, {"count", 5}}));
    gameUser().setGold(100);
    gameUser().setIngot(200);
    gameUser().setFeicui(300);
    // Cleared last, so that nothing recorded while the balances are being set counts as a step of
    // the reply under test.
    trace.clear();
  }
  // What a step sees: the diamonds and the count of stack 11 at that moment.
  std::string seen() {
    // Gold, jade and stack 12 are left out of the snapshot. A step after a gold change still reads
    // "(200,10)", and those values are checked once the reply has been applied.
    return "(" + json::numberText(gameUser().getIngot()) + "," + claimCountText(11) + ")";
  }
  // The default reward is one entry of type 4 with num 1, which the pop-up callback writes as
  // "popup[4:1]". The page is read when view() is called, so the test must have created it by
  // then.
  activity::ClaimView view(Value rewards = Value::array({Value{{"rewardtype", 4}, {"id", 2001}, {"num", 1}}})) {
    return {.page = page,
            .rewards = std::move(rewards),
            .showReward = [this](const Value& list, const HttpResponse&) {
              // Joins the entries as type:num with "|" between them, so types 4 and 2 with 3 and
              // 50 give "4:3|2:50". The reward id is not written, and num may be a number or a
              // text.
              std::string nums;
              for (const auto& r : list) nums += (nums.empty() ? "" : "|") + json::toText(r["rewardtype"]) + ":" + json::toText(r["num"]);
              trace.push_back("popup[" + nums + "]" + seen());
            },
            .rowState = [this](const HttpResponse&) { trace.push_back("row" + seen()); }};
  }

  std::vector<std::string> trace;
  // Tests close the page by removing it from its parent and resetting this pointer. It has to be
  // filled again with addNode before the next view that needs a live page.
  std::shared_ptr<engine::Node> page;
};

TEST_F(ClaimReplyTest, EveryVariantInItsOrderOverTheFixtureStore) {
  // Both values are absolute: "403,1500" turns 200 diamonds into 1500, not 1700, and the count 3
  // replaces the 10 of stack 11. The two changes show up separately in the trace, which tells
  // whether a step ran before or after each of them.
  const Value standardReply =
      Value{{"result", 0},
            {"property", Value::array({"403,1500", "404,7"})},
            {"bagItems", Value::array({Value{{"dbId", 11}, {"itemId", 2001}, {"count", 3}}})}};
  const Value emptyReply = Value{{"result", 0}, {"property", Value::array()}};
  // The options and the reply go in; the trace, the three balances and the two stack texts are
  // what must come out. A stack text of "-" expects the stack to be deleted.
  struct VariantCase {
    const char* name;
    ClaimOptions options;
    Value reply;
    std::vector<std::string> trace;
    double gold, ingot, feicui;
    std::string stack11, stack12;
  };
  // The default order reads off the first row: the pop-up still sees (200,10), the top bar
  // (1500,10) with the properties set but not the items, the rows (1500,3) with both. The option
  // rows move one step against that. With totals the pop-up lists gains instead of the page's
  // rewards: gold 600 over 100 gives "2:500", jade "350" over 300 gives "6:50", diamonds "250"
  // over 200 give "3:50". With no gain there is no pop-up at all, and a total out of range leaves
  // its balance alone.
  const VariantCase cases[] = {
      // Absolute values; a code the player state does not keep changes nothing.
      {"standard",
       {},
       standardReply,
       {"popup[4:1](200,10)", "top(1500,10)", "row(1500,3)"},
       100,
       1500,
       300,
       "3",
       "5"},
      {"standard, empty property list: no top-bar refresh",
       {},
       emptyReply,
       {"popup[4:1](200,10)", "row(200,10)"},
       100,
       200,
       300,
       "10",
       "5"},
      {"top-bar refresh always",
       {.topBarRefreshAlways = true},
       emptyReply,
       {"popup[4:1](200,10)", "top(200,10)", "row(200,10)"},
       100,
       200,
       300,
       "10",
       "5"},
      {"vx::updateProperty refreshes the top bar also for an empty list",
       {.properties = ClaimProperties::UpdateProperty},
       emptyReply,
       {"popup[4:1](200,10)", "top(200,10)", "row(200,10)"},
       100,
       200,
       300,
       "10",
       "5"},
      {"pop-up last",
       {.popUpLast = true},
       standardReply,
       {"top(1500,10)", "popup[4:1](1500,3)", "row(1500,3)"},
       100,
       1500,
       300,
       "3",
       "5"},
      {"row state first",
       {.rowStateFirst = true},
       standardReply,
       {"row(200,10)", "popup[4:1](200,10)", "top(1500,10)"},
       100,
       1500,
       300,
       "3",
       "5"},
      {"row state after the pop-up, items first, as the check-in",
       {.rowStateAfterPopUp = true, .itemsFirst = true},
       standardReply,
       {"popup[4:1](200,10)", "row(200,10)", "top(1500,3)"},
       100,
       1500,
       300,
       "3",
       "5"},
      {"items first",
       {.itemsFirst = true},
       standardReply,
       {"popup[4:1](200,10)", "top(1500,3)", "row(1500,3)"},
       100,
       1500,
       300,
       "3",
       "5"},
      {"main-city refresh",
       {.mainCityRefresh = true},
       standardReply,
       {"popup[4:1](200,10)", "top(1500,10)", "city(1500,10)", "row(1500,3)"},
       100,
       1500,
       300,
       "3",
       "5"},
      {"playerProperty and items keys",
       {.propertyKey = "playerProperty", .itemsKey = "items"},
       Value{{"result", 0},
             {"playerProperty", Value::array({"402,900"})},
             {"items", Value::array({Value{{"dbId", 12}, {"itemId", 2002}, {"count", 0}}})}},
       {"popup[4:1](200,10)", "top(200,10)", "row(200,10)"},
       900,
       200,
       300,
       "10",
       "-"},
      // A missing total stays as it is and gets no pop-up entry; the pop-up comes last.
      {"totals reply, gold and jade, jade missing",
       {.totals = ClaimTotals::GoldAndFeicui},
       Value{{"result", 0}, {"gold", 600}, {"property", Value::array({"403,1"})}},
       {"top(200,10)", "city(200,10)", "row(200,10)", "popup[2:500](200,10)"},
       600,
       200,
       300,
       "10",
       "5"},
      // An unchanged balance shows no gain; a lowered one is set and shows none either.
      {"totals reply, gold and jade",
       {.totals = ClaimTotals::GoldAndFeicui},
       Value{{"result", 0}, {"gold", 100}, {"feicui", "350"}},
       {"top(200,10)", "city(200,10)", "row(200,10)", "popup[6:50](200,10)"},
       100,
       200,
       350,
       "10",
       "5"},
      {"totals reply lowering a balance",
       {.totals = ClaimTotals::GoldAndFeicui},
       Value{{"result", 0}, {"gold", 40}, {"feicui", 300}},
       {"top(200,10)", "city(200,10)", "row(200,10)"},
       40,
       200,
       300,
       "10",
       "5"},
      {"totals reply out of range",
       {.totals = ClaimTotals::GoldAndFeicui},
       Value{{"result", 0}, {"gold", -5}, {"feicui", 1e300}},
       {"top(200,10)", "city(200,10)", "row(200,10)"},
       100,
       200,
       300,
       "10",
       "5"},
      {"totals reply, diamonds, with row state first",
       {.totals = ClaimTotals::Ingot, .rowStateFirst = true},
       Value{{"result", 0}, {"ingot", "250"}},
       {"row(200,10)", "top(250,10)", "city(250,10)", "popup[3:50](250,10)"},
       100,
       250,
       300,
       "10",
       "5"},
      // Count 0 deletes, an unknown dbId creates, an entry without a count or numeric dbId
      // changes nothing.
      {"store or delete",
       {},
       Value{{"result", 0},
             {"bagItems", Value::array({Value{{"dbId", 11}, {"itemId", 2001}},
                                        Value{{"dbId", 12}, {"itemId", 2002}, {"count", "0"}},
                                        Value{{"dbId", 13}, {"itemId", 2003}, {"count", 4}},
                                        Value{{"dbId", "x"}, {"itemId", 2003}, {"count", 4}}})}},
       {"popup[4:1](200,10)", "row(200,10)"},
       100,
       200,
       300,
       "10",
       "-"},
      {"store only deletes a count of 0 all the same",
       {.items = ClaimItems::StoreOnly},
       Value{{"result", 0},
             {"bagItems", Value::array({Value{{"dbId", 12}, {"itemId", 2002}, {"count", 0}},
                                        Value{{"dbId", 11}, {"itemId", 2001}, {"count", 7}}})}},
       {"popup[4:1](200,10)", "row(200,7)"},
       100,
       200,
       300,
       "7",
       "-"},
      {"replace items",
       {.items = ClaimItems::ReplaceItems},
       Value{{"result", 0},
             {"bagItems", Value::array({Value{{"dbId", 12}, {"itemId", 2002}, {"count", 0}},
                                        Value{{"dbId", 11},
                                              {"itemId", 2001},
                                              {"count", 2},
                                              {"property", Value{{"strengLevel", 3}}}},
                                        Value{{"dbId", 14}, {"itemId", 2004}}})}},
       {"popup[4:1](200,10)", "row(200,2)"},
       100,
       200,
       300,
       "2",
       "-"},
      {"no known key still shows the pop-up and the rows",
       {},
       Value{{"result", 0}},
       {"popup[4:1](200,10)", "row(200,10)"},
       100,
       200,
       300,
       "10",
       "5"},
  };
  // Seeding inside the loop makes the rows independent, so they can be reordered or extended
  // freely. The checks are EXPECT, so a failing row does not hide the ones after it, and the
  // scoped name says which row it was.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seed();
    activity::applyClaimReply(c.reply, c.options, view());
    EXPECT_EQ(trace, c.trace);
    EXPECT_EQ(gameUser().getGold(), c.gold);
    EXPECT_EQ(gameUser().getIngot(), c.ingot);
    EXPECT_EQ(gameUser().getFeicui(), c.feicui);
    EXPECT_EQ(claimCountText(11), c.stack11);
    EXPECT_EQ(claimCountText(12), c.stack12);
  }
  // The rows above left stack 13 created by "store or delete" until the next seed; check it once.
  seed();
  // Started from a fresh seed, so stack 13 can only come from this reply. Stack 14 is not named in
  // it and must stay missing.
  activity::applyClaimReply(
      Value{{"result", 0}, {"bagItems", Value::array({Value{{"dbId", 13}, {"itemId", 2003}, {"count", 4}}})}},
      {}, view());
  EXPECT_EQ(claimCountText(13), "4");
  EXPECT_EQ(claimCountText(14), "-");
}

TEST_F(ClaimReplyTest, HeroesWarSpiritsAndTheStoredPlayerData) {
  seed();
  // The fixture may already hold heroes, so the test compares the growth by two and not an
  // absolute number.
  const std::size_t before = DBTableHero::getData(kClaimUser).size();
  // With DBUpdateProperty the one entry "403,800" has to arrive in two places: the live player
  // state and the stored user data. Both are checked below; the stored value is compared as text,
  // so it may be kept as a number or a string.
  activity::applyClaimReply(
      Value{{"result", 0},
            {"property", Value::array({"403,800"})},
            {"addPets", Value::array({Value{{"id", 5}, {"starLevel", 1}, {"level", 1}, {"advance", 1}},
                                      Value{{"id", 6}, {"starLevel", 2}, {"level", 1}, {"advance", 1}}})},
            {"gods", Value::array({Value{{"godid", 77}, {"templateId", 3}, {"petId", 0}}})}},
      {.properties = ClaimProperties::DBUpdateProperty}, view());
  EXPECT_EQ(DBTableHero::getData(kClaimUser).size(), before + 2);
  EXPECT_EQ(gameUser().getIngot(), 800);
  EXPECT_EQ(json::toText(DBUpdateFunc::getUserData()["403"]), "800");
  Value spirits = DBTableArtifact::getData(kClaimUser);
  // An ASSERT because the next line indexes the first entry, which must exist.
  ASSERT_EQ(spirits.size(), 1u);
  EXPECT_EQ(json::toText(spirits[0]["godid"]), "77");

  // Without addPets nothing is stored.
  activity::applyClaimReply(Value{{"result", 0}}, {}, view());
  EXPECT_EQ(DBTableHero::getData(kClaimUser).size(), before + 2);
}

TEST_F(ClaimReplyTest, RewardsFromTheServerList) {
  // The amount may come under rewardSum or rewardCount, and both become num with their type kept:
  // 3 stays a number, "50" a text. The trailing 7 is no object and is dropped without spoiling the
  // entries before it.
  Value list = Value::array({Value{{"rewardType", 4}, {"rewardId", 2001}, {"rewardSum", 3}},
                             Value{{"rewardType", 2}, {"rewardId", 0}, {"rewardCount", "50"}}, 7});
  EXPECT_EQ(activity::rewardsFromServerList(list),
            Value::array({Value{{"rewardtype", 4}, {"id", 2001}, {"num", 3}},
                          Value{{"rewardtype", 2}, {"id", 0}, {"num", "50"}}}));
  // A null value in place of a list gives an empty array, so a caller can iterate the result
  // without checking it first.
  EXPECT_EQ(activity::rewardsFromServerList(Value()), Value::array());

  seed();
  // The view starts with no rewards of its own, so the pop-up's "4:3|2:50" can only have been read
  // from the reply under rewardListKey.
  auto v = view(Value::array());
  v.rewardListKey = "rewardList";
  activity::applyClaimReply(Value{{"result", 0}, {"rewardList", list}}, {}, v);
  EXPECT_EQ(trace.front(), "popup[4:3|2:50](200,10)");
}

// A reply's lists at their bound are applied in one pass: the red points and the currency bar
// the entries raise come once, after the last entry, and every stack is stored. A list one
// longer than any a reply can mean, or of another shape, is refused with a toast: nothing of the
// reply is applied, not even the pop-up or the rows.
TEST_F(ClaimReplyTest, ListsAtTheirBoundApplyOnceLongerOrMisshapenOnesNothing) {
  // Counts only the red-point events named "build"; events for other names add 0.
  int buildPoints = 0;
  vx::addEventListener({CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT, [&](engine::EventCustom& e) {
                          buildPoints += json::getString(e.data(), "name") == "build";
                        }});
  // Gold and level in turn, the last gold 5000 + n - 1.
  auto properties = [](std::size_t n) {
    // Even positions carry gold (402), odd ones a level (400) from 30 to 34. For n = 4 the list is
    // 5000, level 31, 5002, level 33. With an even n the last entry is a level, so the final gold
    // is 5000 + n - 2, the value checked for lists at the bound.
    Value list = Value::array();
    for (std::size_t i = 0; i < n; ++i) {
      list.push_back(i % 2 ? "400," + std::to_string(30 + i % 5) : "402," + std::to_string(5000 + i));
    }
    return list;
  };
  // Stack 11 down to 2, then new stacks 1000, 1001 ...
  auto stacks = [](std::size_t n) {
    // Stack 11 counts as one of the n entries, so the new ids end at 999 + n - 1: for n = 3 the
    // list holds 11, 1000 and 1001.
    Value list = Value::array({Value{{"dbId", 11}, {"itemId", 2001}, {"count", 2}}});
    for (std::size_t i = 1; i < n; ++i) {
      list.push_back(Value{{"dbId", 999 + i}, {"itemId", 2002}, {"count", 1}});
    }
    return list;
  };
  struct Case {
    const char* name;
    ClaimOptions options;
    Value reply;
    bool applied;
  };
  // Taken from the constants, so the rows follow a changed bound. The checks below rely on an even
  // property bound, for the final gold, and on an item bound of at least 2, for stack 1000 to
  // exist.
  const std::size_t kProps = vx::kMaxPropertyEntries, kItems = vx::kMaxItemEntries;
  // Each bound is tried at its exact length and one above, under both property keys and for the
  // different ways of storing. In the heroes row the properties alone would set gold to 5000, so
  // gold staying at 100 shows that all lists are checked before the first is applied.
  const Case cases[] = {
      {"properties at the bound", {}, Value{{"result", 0}, {"property", properties(kProps)}}, true},
      {"stored properties at the bound", {.properties = ClaimProperties::DBUpdateProperty},
       Value{{"result", 0}, {"property", properties(kProps)}}, true},
      {"one property too many", {}, Value{{"result", 0}, {"property", properties(kProps + 1)}}, false},
      {"100,000 properties", {.properties = ClaimProperties::UpdateProperty},
       Value{{"result", 0}, {"property", properties(100000)}}, false},
      {"one player property too many", {.propertyKey = "playerProperty"},
       Value{{"result", 0}, {"playerProperty", properties(kProps + 1)}}, false},
      {"stacks at the bound", {}, Value{{"result", 0}, {"bagItems", stacks(kItems)}}, true},
      {"one stack too many", {}, Value{{"result", 0}, {"bagItems", stacks(kItems + 1)}}, false},
      {"one replaced stack too many", {.itemsKey = "items", .items = ClaimItems::ReplaceItems},
       Value{{"result", 0}, {"items", stacks(kItems + 1)}}, false},
      {"too long a list of heroes beside good properties", {},
       Value{{"result", 0}, {"property", properties(2)}, {"addPets", Value(std::vector<Value>(kItems + 1, Value::object()))}},
       false},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // Lists of another shape, and entries that are no "code,value" the player can have, beside
  // good ones.
  const Value good = properties(2);
  // Puts the bad entry behind two good ones. A reply applied entry by entry would already have set
  // gold to 5000 when it met the bad one, which the check for 100 would catch.
  auto with = [&good](Value entry) {
    Value list = good;
    list.push_back(std::move(entry));
    return list;
  };
  // A code must be one a record has: "999,7" refuses the reply, whereas "404,7" in the table of
  // variants passes and leaves the checked balances as they were. The value must also suit its
  // code, so diamonds take neither -1 nor 2.5.
  const std::pair<const char*, Value> misshapen[] = {
      {"properties as an object", Value{{"402", 6000}}},
      {"properties as a text", "402,6000"},
      {"properties true", true},
      {"a property entry null", with(nullptr)},
      {"a property entry that is a number", with(402)},
      {"a property entry true", with(true)},
      {"a property entry without a comma", with("402")},
      {"a property value that is no number", with("402,abc")},
      {"a property value true", with("402,true")},
      {"a property code that is no number", with("x,5")},
      {"a property code no record has", with("999,7")},
      {"diamonds below 0", with("403,-1")},
      {"a fraction of a diamond", with("403,2.5")},
  };
  for (const auto& [name, list] : misshapen) {
    all.push_back({name, {}, Value{{"result", 0}, {"property", list}}, false});
  }
  all.push_back({"player properties as an object",
                 {.propertyKey = "playerProperty"},
                 Value{{"result", 0}, {"playerProperty", Value{{"402", 6000}}}},
                 false});
  // These rows keep the default options, so a wrong shape refuses the reply under each of these
  // keys, not just under the item key the options select.
  for (const char* key : {"bagItems", "items", "addPets", "gods", "addItem"}) {
    all.push_back(
        {key, {}, Value{{"result", 0}, {"property", good}, {key, Value{{"a", 1}}}}, false});
  }
  all.push_back({"stacks as a text",
                 {},
                 Value{{"result", 0}, {"property", good}, {"bagItems", "11,3"}},
                 false});
  for (const auto& c : all) {
    SCOPED_TRACE(c.name);
    seed();
    // seed() clears only stacks 11 to 14. The longest list here has kItems + 1 entries and ends at
    // id 999 + kItems, which is where this loop ends too.
    for (std::size_t i = 1; i <= kItems; ++i) DBTableItem::deleteData(kClaimUser, 999 + i);
    buildPoints = 0;
    // A toast left by the previous row would carry the same text and make an applied reply look
    // refused.
    for (auto* toast : vxtest::findAllByName(&scene(), vx::kToastName)) toast->removeFromParent();
    activity::applyClaimReply(c.reply, c.options, view());
    const bool toasted = findOnScreenByText(std::string(LANGUAGE_TIPS_REPLY_TOO_LONG)) != nullptr;
    EXPECT_EQ(toasted, !c.applied);
    // Read under the key the row's options name, so that the playerProperty rows are judged by
    // their own list. An applied row without properties is one of stacks and takes the last
    // branch.
    const Value& props = json::member(c.reply, c.options.propertyKey);
    const bool withProps = props.is_array() && !props.empty();
    if (!c.applied) {
      EXPECT_TRUE(trace.empty()) << "no pop-up, no refresh, no rows";
      EXPECT_EQ(gameUser().getGold(), 100);
      EXPECT_EQ(claimCountText(11), "10");
      EXPECT_EQ(claimCountText(1000), "-");
      EXPECT_EQ(buildPoints, 0);
    } else if (withProps) {
      // The lists hold only gold and levels, so the diamonds stay at 200 and the single top-bar
      // refresh reads "top(200,10)". One refresh and one build point for the full list show that
      // the events are gathered and not raised per entry.
      EXPECT_EQ(gameUser().getGold(), 5000 + kProps - 2);
      EXPECT_EQ(buildPoints, 1) << "gold and level raise the build point once for the list";
      EXPECT_EQ(std::count(trace.begin(), trace.end(), "top(200,10)"), 1);
    } else {
      EXPECT_EQ(claimCountText(11), "2");
      EXPECT_EQ(claimCountText(1000), "1");
      EXPECT_EQ(claimCountText(999 + kItems - 1), "1");
    }
  }
}

// A closed page: the reply is applied to the player state once and its pop-up still opens; only
// the rows are not touched. A held reply is applied once, at the animation's end or at the close,
// and a close leaves its pop-up out.
TEST_F(ClaimReplyTest, ClosedPagesAndHeldReplies) {
  seed();
  auto v = view();
  // The view was built while the page was still open. Removing the node and dropping the test's
  // pointer afterwards is the state a late reply meets.
  page->removeFromParent();
  page.reset();
  activity::applyClaimReply(Value{{"result", 0}, {"property", Value::array({"403,42"})}}, {}, v);
  EXPECT_EQ(trace, (std::vector<std::string>{"popup[4:1](200,10)", "top(42,10)"}));

  page = addNode("claimPage");
  seed();
  activity::HeldClaim held;
  held.hold(Value{{"result", 0}, {"property", Value::array({"403,43"})}}, {.popUpLast = true}, view());
  EXPECT_TRUE(held.isHeld());
  EXPECT_TRUE(trace.empty());
  // The first release applies the reply in the order its options ask for, here with the pop-up
  // after the top bar. The two calls after it must add nothing, since an animation's end and a
  // close may both reach the same held claim.
  held.release();
  held.releaseWithoutView();
  held.release();
  EXPECT_EQ(trace, (std::vector<std::string>{"top(43,10)", "popup[4:1](43,10)", "row(43,10)"}));

  seed();
  held.hold(Value{{"result", 0}, {"property", Value::array({"403,44"})}}, {}, view());
  // Releasing without the view still sets the diamonds to 44 and refreshes the top bar, but leaves
  // out both pop-up and rows. The object is reused from the first half, so a claim can be held
  // again after a release.
  held.releaseWithoutView();
  held.release();
  EXPECT_EQ(trace, (std::vector<std::string>{"top(44,10)"}));
  EXPECT_FALSE(held.isHeld());
}

// The request: applied on result 0, also after its page closed; a refusal toasts its msg and a
// transport failure the page's network text, both applying nothing; `settled` runs on every
// path while the page lives.
TEST_F(ClaimReplyTest, ClaimRequestOutcomes) {
  // An empty toast means that no toast is looked for. The expected trace includes the request's
  // own callbacks, so their order against the steps of the reply is checked as well.
  struct RequestCase {
    const char* name;
    ScriptedReply reply;
    bool closeFirst;
    std::string toast;
    double ingot;
    std::vector<std::string> trace;
  };
  // `settled` comes first, then `answered` for a reply with a result or `failed` for a transport
  // failure. Status 500 counts as a failure even though its body says result 0, so its 900
  // diamonds are not applied. In the last row the 50 ms delay lets the page close first: no
  // callback and no row step runs, yet the pop-up opens and the diamonds become 901.
  const RequestCase cases[] = {
      {"applied", {.body = R"({"result":0,"property":["403,900"]})"}, false, "", 900,
       {"settled", "answered", "popup[4:1](200,10)", "top(900,10)", "row(900,10)"}},
      {"refused", {.body = R"({"result":2,"msg":"已领取"})"}, false, "已领取", 200,
       {"settled", "answered", "refused"}},
      {"refused without msg", {.body = R"({"result":2})"}, false, std::string(LANGUAGE_TIPS_WEBERROR),
       200, {"settled", "answered", "refused"}},
      {"cut off", {.dropConnection = true}, false, std::string(LANGUAGE_TIPS_WEBERROR), 200,
       {"settled", "failed"}},
      {"status 500", {.status = 500, .body = R"({"result":0,"property":["403,900"]})"}, false,
       std::string(LANGUAGE_TIPS_WEBERROR), 200, {"settled", "failed"}},
      {"applied after the page closed", {.body = R"({"result":0,"property":["403,901"]})", .delayMs = 50},
       true, "", 901, {"popup[4:1](200,10)", "top(901,10)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A row that closes its page leaves the pointer empty, so a row placed after it gets a new
    // page here.
    if (!page) page = addNode("claimPage");
    seed();
    server.answer("/game/levelReward", c.reply);
    auto v = view();
    activity::sendClaim({.endpoint = "levelReward?",
                         .params = Value{{"level", 20}},
                         .page = page,
                         .rewards = v.rewards,
                         .showReward = v.showReward,
                         .rowState = v.rowState,
                         .networkError = LANGUAGE_KEY_ERROR_NETWORK,
                         .settled = [this] { trace.push_back("settled"); },
                         .answered = [this] { trace.push_back("answered"); },
                         .refused = [this](const HttpResponse&) { trace.push_back("refused"); },
                         .failed = [this] { trace.push_back("failed"); }});
    // The page has to close after the request is sent and before settle(), so that the reply finds
    // it gone.
    if (c.closeFirst) {
      page->removeFromParent();
      page.reset();
    }
    settle();
    EXPECT_EQ(trace, c.trace);
    EXPECT_EQ(gameUser().getIngot(), c.ingot);
    if (!c.toast.empty()) {
      EXPECT_NE(findOnScreenByText(c.toast), nullptr);
    }
    // Several rows expect the same toast text. Time moves on between them so that a toast from one
    // row is not taken for the next row's.
    stepSeconds(3);
  }
  // The level was given as the number 20 and is read back from the request as text.
  EXPECT_EQ(param("/game/levelReward", "level"), "20");
}

}  // namespace
}  // namespace vxtest
