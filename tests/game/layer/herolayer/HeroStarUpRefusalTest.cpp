// Star-up replies the panel refuses whole: one for a hero other than the one asked, and one that
// gives the hero a value no hero can have (a star past the star-up table's last, a rate out of
// range, an advance past the advance table's). Nothing of them is applied and the player
// is told.
#include <gtest/gtest.h>

#include <string>

#include "devserver/HeroReplies.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableItem.h"
#include "src/language/LanguageZh.h"
#include "src/layer/herolayer/HeroStarUpNode.h"
#include "src/layer/herolayer/HeroStarupResultPopLayer.h"
#include "tests/game/layer/herolayer/HeroScreenFixture.h"

namespace {

using Value = engine::json::Value;
namespace json = engine::json;

class HeroStarUpRefusalTest : public vxtest::HeroScreenTest {
 protected:
  // Reads the store and not the screen's copy in details->data; the test checks both, since a
  // reply could reach one without the other.
  Value storedHero(int id) {
    return DBTableHero::getData(vxtest::kHeroUser, Value{{"heroid", id}});
  }
};

TEST_F(HeroStarUpRefusalTest, AReplyForAnotherHeroOrWithAStarPastTheTableAppliesNothing) {
  // A reply that is valid for hero 1: star 2, power 1800, no jade left and stack 7001 used up.
  // Each case below changes one key of it, so a refusal can only come from that key.
  const Value good =
      Value::parse(R"({"result":0,"feicui":0,"petId":1,"petProperty":["415,2","407,1800"],)"
                   R"("items":[{"dbId":7001,"itemId":1001,"count":0}]})");
  // Works on a copy, so `good` stays whole for the last step. A null value removes the key, which
  // is how the case without a hero is made.
  auto with = [&](const char* key, Value v) {
    Value reply = good;
    if (v.is_null()) {
      reply.erase(key);
    } else {
      reply[key] = std::move(v);
    }
    return reply;
  };
  // In the star 7 case a valid power comes before the bad star. The power must still be 1500
  // afterwards, so the list has to be checked to its end before its first entry is applied.
  const struct {
    const char* name;
    Value reply;
  } cases[] = {
      {"another hero the player owns", with("petId", vxtest::kRhino)},
      {"a hero no table knows", with("petId", 99999)},
      {"no hero at all", with("petId", Value())},
      {"star 99", with("petProperty", Value::array({"415,99", "407,1800"}))},
      {"star 7, one past the table", with("petProperty", Value::array({"407,1800", "415,7"}))},
      {"hero 1.5, no hero's id", with("petId", 1.5)},
      {"a dodge no hero has", with("petProperty", Value::array({"415,2", "301,1e300"}))},
      {"a crit below 0", with("petProperty", Value::array({"415,2", "302,-1"}))},
      {"an advance past the table", with("petProperty", Value::array({"415,2", "416,2147483647"}))},
  };
  openDetails({._type = "starup"});
  auto* panel = dynamic_cast<HeroStarUpNode*>(details->currentFunctionLayer());
  ASSERT_NE(panel, nullptr);
  // The fixture's 20000. The replies carry feicui 0, so applying even that part would show.
  const double jade = gameUser().getFeicui();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.answer(vxtest::hero::kStarUpPath, {.body = c.reply.dump()});
    tap(*panel->starUpButton());
    settle();
    stepSeconds(1);
    EXPECT_EQ(toastText(), LANGUAGE_TIPS_REPLY_TOO_LONG);
    EXPECT_EQ(details->getChildByName(HeroStarupResultPopLayer::kName), nullptr);
    EXPECT_EQ(gameUser().getFeicui(), jade);
    EXPECT_EQ(json::getInt(DBTableItem::getData(vxtest::kHeroUser, Value{{"dbid", 7001}}), "count"),
              40);
    // Both heroes are read, because the first case names hero 8 while the request was for hero 1.
    for (int hero : {vxtest::kPanda, vxtest::kRhino}) {
      EXPECT_EQ(json::getInt(storedHero(hero), "star"), 1) << hero;
    }
    EXPECT_EQ(json::getInt(storedHero(vxtest::kPanda), "power"), 1500);
    EXPECT_EQ(json::getInt(details->data, "star"), 1);
    EXPECT_TRUE(details->heroTableView()->isTouchEnabled()) << "unlocked";
    // Keeps this case's toast from being taken for the next one's.
    stepSeconds(3);
  }
  // One request for each case: the refusals happen on the reply, not at the tap.
  EXPECT_EQ(server.requestCount(vxtest::hero::kStarUpPath), std::size(cases));

  // The unchanged reply goes through on the same panel, so the refusals above left it usable.
  server.answer(vxtest::hero::kStarUpPath, {.body = good.dump()});
  tap(*panel->starUpButton());
  ASSERT_TRUE(stepUntil([&] { return details->getChildByName(HeroStarupResultPopLayer::kName); }));
  EXPECT_EQ(json::getInt(storedHero(vxtest::kPanda), "star"), 2) << "the reply for hero 1 applies";
}

}  // namespace
