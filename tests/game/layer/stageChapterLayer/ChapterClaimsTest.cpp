// The chapter map's two claims against the loopback game server's scripted replies: which box
// point and which star box offer their button, what a success changes, and that a refusal is
// toasted with the server's text and changes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/CopiesData.h"
#include "src/db/DBTableItem.h"
#include "src/init/GameConstants.h"
#include "src/language/LanguageZh.h"
#include "src/layer/pub/ShowReward.h"
#include "src/layer/stageChapterLayer/ReceiveBoxReward.h"
#include "src/layer/stageChapterLayer/StageBoxPopLayer.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/vx/EventBus.h"
#include "src/vx/PlainEventName.h"
#include "devserver/GameLoopReplies.h"
#include "tests/game/layer/selHeroLayer/BattleLaunchTestBase.h"
#include "tests/support/NodeQuery.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;

// The same id goes to setUpLaunch and to the DBTableItem lookups of stack 901. If the two
// differed, the lookups would ask about another player and find nothing, whatever a claim had
// stored.
constexpr int kClaimsUser = 2411;

// The helpers put the pop-ups straight on the scene, so a test chooses the stage, the star count
// and the claim mark itself instead of leading the map there.
class ChapterClaimsTest : public BattleLaunchTestBase {
 protected:
  void SetUp() override {
    setUpLaunch(kClaimsUser, 30, 10);
    // Counts the event by which a claim tells the map to refresh. The total must stay 0 over
    // refusals and grow by one with each paid claim.
    vx::addEventListener({PlainEventName::EVENT_LEVEUP, [this](engine::EventCustom&) { ++levelUps; }});
  }
  static Value stageRow(std::string_view kind, int id) {
    return StageChapterLayer::stageRow(kind, id);
  }
  // The kind is used twice, to pick the row and as stageType, because an id such as 3 does not say
  // which kind it belongs to. The shared pointer returned keeps the pop-up alive, so a test can
  // still ask for its parent after it has closed itself.
  std::shared_ptr<StageBoxPopLayer> openBox(std::string_view kind, int id) {
    auto pop = StageBoxPopLayer::create(
        {.data = stageRow(kind, id), .stageType = std::string(kind)});
    scene().addChild(pop, 5);
    return pop;
  }
  // The need is fixed at 18 stars, and the stars held come from the argument rather than from
  // stored results, so no stage has to be won first. An empty mark means the box is not yet
  // claimed.
  std::shared_ptr<ReceiveBoxReward> openChest(int stars, Value mark = "") {
    ChapterBoxData data{.chapter_reward = StageChapterLayer::chapterRow(ChapterType::Normal, 1),
                        .totalstar = 18,
                        .get_time = std::move(mark),
                        .getstar = stars,
                        .chapterid = 1,
                        .instancint_type = std::string(ChapterType::Normal)};
    auto pop = ReceiveBoxReward::create(data);
    scene().addChild(pop, 5);
    return pop;
  }
  int levelUps = 0;
};

// The settle button shows only on the box that is its kind's next stage; a box already settled
// says it is taken.
TEST_F(ChapterClaimsTest, OnlyTheNextBoxOffersItsSettle) {
  struct Case {
    const char* what;
    std::string_view kind;
    // The box id is measured against the progress of its own kind: normal 8 offers box 9, normal 7
    // does not, and elite 5 has passed box 3, which reads as taken. With normal 2 and elite 0,
    // elite box 3 would be offered if the normal progress were read for it.
    int normalCleared, eliteCleared, box;
    bool offered, taken;
  } cases[] = {
      {"box 1-9 after 1-8", ChapterType::Normal, 8, 0, 9, true, false},
      {"box 1-9 as the locked preview", ChapterType::Normal, 7, 0, 9, false, false},
      {"box 1-9 settled", ChapterType::Normal, 9, 0, 9, false, true},
      {"elite box 1-3 after elite 1-2", ChapterType::ELite, 8, 2, 3, true, false},
      {"elite box 1-3 by the normal progress", ChapterType::ELite, 2, 0, 3, false, false},
      {"elite box 1-3 settled", ChapterType::ELite, 8, 5, 3, false, true},
  };
  for (const auto& c : cases) {
    // Both progresses are written for each case, because gameUser() still holds the values of the
    // case before.
    gameUser().setInstancingId(c.normalCleared);
    gameUser().setEliteInstancingId(c.eliteCleared);
    auto pop = openBox(c.kind, c.box);
    // The button has to be absent when it is not offered, not just hidden, since findByName
    // returns invisible nodes too.
    EXPECT_EQ(vxtest::findByName(pop.get(), StageBoxPopLayer::kSettleName) != nullptr, c.offered)
        << c.what;
    auto* taken =
        dynamic_cast<engine::Label*>(vxtest::findByName(pop.get(), StageBoxPopLayer::kTakenName));
    EXPECT_EQ(taken != nullptr, c.taken) << c.what;
    if (taken) {
      EXPECT_EQ(taken->getString(), "已领取") << c.what;
    }
    pop->removeFromParent();
  }
}

// The claim button shows only on a claimable star box.
TEST_F(ChapterClaimsTest, OnlyAClaimableStarBoxOffersItsClaim) {
  struct Case {
    const char* what;
    // The need is reached from 18 upwards, so 21 is claimable as well. The last case has stars
    // enough, which leaves its mark as the one reason for the missing button.
    int stars;
    const char* mark;
    bool offered;
  } cases[] = {
      {"18 of 18", 18, "", true},
      {"21 of 18", 21, "", true},
      {"17 of 18", 17, "", false},
      {"taken", 21, "1766880000", false},
  };
  for (const auto& c : cases) {
    auto pop = openChest(c.stars, c.mark);
    EXPECT_EQ(vxtest::findByName(pop.get(), ReceiveBoxReward::kClaimName) != nullptr, c.offered)
        << c.what;
    // The shortage text depends on the stars alone: a taken box with 21 stars shows neither the
    // claim button nor this text.
    EXPECT_EQ(vxtest::findByText(pop.get(), "星数不足") != nullptr, c.stars < 18) << c.what;
    pop->removeFromParent();
  }
}

// A refusal shows the server's text; nothing is paid, cleared or marked, no reward pop-up
// opens, and the button stays for another try.
TEST_F(ChapterClaimsTest, ARefusalIsToastedAndChangesNothing) {
  // Progress 8 makes box 9 the next one, so its settle button exists; the tap below dereferences
  // the lookup without a check.
  gameUser().setInstancingId(8);
  gameUser().setIngot(100);
  server.answer(gameloop::kStageBoxPath, {.body = R"({"result":1,"msg":"该奖励已领取"})"});
  server.answer(gameloop::kChapterBoxPath, {.body = R"({"result":1,"msg":"章节星数不足"})"});
  auto box = openBox(ChapterType::Normal, 9);
  tap(*vxtest::findByName(box.get(), StageBoxPopLayer::kSettleName));
  settle();
  EXPECT_NE(vxtest::findByText(&scene(), "该奖励已领取"), nullptr) << "the refusal toasted";
  EXPECT_EQ(gameUser().getInstancingId(), 8);
  // An empty optional means stage 9 has no record at all. A settled box has a record with 0 stars,
  // which is a different answer.
  EXPECT_FALSE(CopiesData::GetNormalStar(9).has_value());
  EXPECT_NE(vxtest::findByName(box.get(), StageBoxPopLayer::kSettleName), nullptr);
  EXPECT_TRUE(box->getParent()) << "the pop-up stays";

  auto chest = openChest(18);
  tap(*vxtest::findByName(chest.get(), ReceiveBoxReward::kClaimName));
  settle();
  EXPECT_NE(vxtest::findByText(&scene(), "章节星数不足"), nullptr) << "the refusal toasted";
  EXPECT_TRUE(gameUser().getCopiesReward().empty());
  EXPECT_NE(vxtest::findByName(chest.get(), ReceiveBoxReward::kClaimName), nullptr);
  // From here on the checks cover both refused claims at once, as neither may open rewards, change
  // the 100 diamonds or send the refresh event.
  EXPECT_EQ(findByName(ShowReward::kName), nullptr);
  EXPECT_EQ(gameUser().getIngot(), 100);
  EXPECT_EQ(levelUps, 0);
}

// A success pays the reply's balances, shows the pop-up's own rows, moves the progress (the
// box) or keeps the claim mark (the star box), tells the map and closes the pop-up.
TEST_F(ChapterClaimsTest, ASuccessPaysMovesTheProgressAndClosesThePopUp) {
  gameUser().setInstancingId(8);
  gameUser().setIngot(100);
  // The number after the code is the new balance, not an amount to add: 100 diamonds become 450,
  // not 550, and the second reply then sets 1050.
  server.answer(gameloop::kStageBoxPath,
                {.body = R"({"result":0,"instancingid":9,"property":["403,450"],"bagItems":[]})"});
  server.answer(gameloop::kChapterBoxPath,
                {.body = R"({"result":0,"chapterid":1,"get_time":"1766880000","property":["403,1050"],)"
                         R"("bagItems":[]})"});
  auto box = openBox(ChapterType::Normal, 9);
  tap(*vxtest::findByName(box.get(), StageBoxPopLayer::kSettleName));
  settle();
  EXPECT_EQ(param("/game/stageBoxReward", "instancingid"), "9");
  EXPECT_EQ(param("/game/stageBoxReward", "kind"), "normal");
  EXPECT_EQ(gameUser().getIngot(), 450);
  EXPECT_EQ(gameUser().getInstancingId(), 9);
  // The settled box is recorded with 0 stars, so it counts as cleared without adding to the
  // chapter's star total.
  EXPECT_EQ(CopiesData::GetNormalStar(9), 0);
  EXPECT_EQ(box->getParent(), nullptr);
  auto* shown = dynamic_cast<ShowReward*>(findByName(ShowReward::kName));
  ASSERT_NE(shown, nullptr);
  // The reply's bagItems list is empty, so these four rows can only come from the stage row the
  // pop-up was opened with.
  EXPECT_EQ(shown->rewardCount(), 4u) << "the four rows of 1-9's first clearing";
  // Closed before the second claim; otherwise the last lookup of a reward pop-up could find this
  // one and pass without a new one.
  shown->close();
  EXPECT_EQ(levelUps, 1);

  auto chest = openChest(18);
  tap(*vxtest::findByName(chest.get(), ReceiveBoxReward::kClaimName));
  settle();
  EXPECT_EQ(param("/game/chapterBoxReward", "chapterid"), "1");
  EXPECT_EQ(gameUser().getIngot(), 1050);
  EXPECT_EQ(ChapterBoxCount::of(ChapterType::Normal, 1).state, ChapterBoxState::Claimed);
  // The mark is stored under the chapter id as a text key, in a field named after the kind.
  EXPECT_EQ(gameUser().getCopiesReward()["1"]["normal_times"], "1766880000");
  EXPECT_EQ(chest->getParent(), nullptr);
  EXPECT_NE(findByName(ShowReward::kName), nullptr);
  EXPECT_EQ(levelUps, 2);
}

// A reply that names another box point or chapter than the one claimed (or none) is refused
// whole: no diamonds, no stacks, the box point not cleared, the star box not marked, no pop-up.
TEST_F(ChapterClaimsTest, AReplyForAnotherBoxIsRefusedWhole) {
  // The box claimed is 27. The list holds its neighbour 28, ids out of range, a fraction, a text,
  // 2^63 (one more than a signed 64-bit number holds), null and a boolean. The text "none" is not
  // sent: it stands for a reply without the key.
  const Value otherIds[] = {28,      1,      0,     99999,
                            -1,      2.5,    "abc", Value(std::uint64_t{9223372036854775808u}),
                            nullptr, "none", true};
  gameUser().setInstancingId(26);
  for (const Value& id : otherIds) {
    SCOPED_TRACE("instancingid " + id.dump());
    gameUser().setIngot(100);
    // The payload itself is valid, with 450 diamonds and a stack of 5, so paying any part of it
    // before the id is checked would show in the checks below.
    Value reply = Value::parse(
        R"({"result":0,"property":["403,450"],"bagItems":[{"dbId":901,"itemId":2008,"count":5}]})");
    if (id != Value("none")) reply["instancingid"] = id;
    server.answer(gameloop::kStageBoxPath, {.body = reply.dump()});
    auto box = openBox(ChapterType::Normal, 27);
    tap(*vxtest::findByName(box.get(), StageBoxPopLayer::kSettleName));
    settle();
    EXPECT_NE(vxtest::findByText(&scene(), LANGUAGE_TIPS_REPLY_TOO_LONG), nullptr);
    EXPECT_EQ(gameUser().getIngot(), 100);
    EXPECT_EQ(gameUser().getInstancingId(), 26);
    EXPECT_FALSE(CopiesData::GetNormalStar(27).has_value());
    EXPECT_TRUE(DBTableItem::getData(kClaimsUser, Value{{"dbid", 901}}).empty());
    EXPECT_EQ(findByName(ShowReward::kName), nullptr);
    box->removeFromParent();
    // Time passes before the next turn, because a toast left over from this one would satisfy the
    // next turn's text check.
    stepSeconds(3);
  }
  // The chapter claimed is 1, which makes true worth a case: read loosely as a number it would be
  // 1 and match.
  const Value otherChapters[] = {4, 0, 3, 99999, "abc", "none", true};
  for (const Value& id : otherChapters) {
    SCOPED_TRACE("chapterid " + id.dump());
    gameUser().setIngot(100);
    Value reply = Value::parse(R"({"result":0,"get_time":"1766880000","property":["403,700"]})");
    if (id != Value("none")) reply["chapterid"] = id;
    server.answer(gameloop::kChapterBoxPath, {.body = reply.dump()});
    auto chest = openChest(18);
    tap(*vxtest::findByName(chest.get(), ReceiveBoxReward::kClaimName));
    settle();
    EXPECT_NE(vxtest::findByText(&scene(), LANGUAGE_TIPS_REPLY_TOO_LONG), nullptr);
    EXPECT_EQ(gameUser().getIngot(), 100);
    EXPECT_TRUE(gameUser().getCopiesReward().empty());
    EXPECT_EQ(findByName(ShowReward::kName), nullptr);
    chest->removeFromParent();
    stepSeconds(3);
  }
  EXPECT_EQ(levelUps, 0);
}

// A reply for the box claimed whose balances or stacks cannot be applied as sent (a list of
// another shape, an entry that is no "code,value", a value the player cannot have, a code no
// record has) is refused whole, on both claims: no diamonds, no stacks, the box point not
// cleared, the star box not marked, no pop-up.
TEST_F(ChapterClaimsTest, AReplyOfAnotherShapeIsRefusedWhole) {
  const struct {
    const char* what;
    Value property;
    // Cases that break only the property list get this valid stack, and the last two cases pair a
    // valid balance with broken stacks. Either way one half could be applied alone, which the
    // checks would notice.
    Value bagItems = Value::array({Value{{"dbId", 901}, {"itemId", 2008}, {"count", 5}}});
  } cases[] = {
      {"property as an object", Value{{"403", 5}}},
      {"property as a text", "403,99999"},
      {"diamonds past any", Value::array({"403,1e300"})},
      {"a fraction of a diamond", Value::array({"403,2.5"})},
      {"diamonds below 0", Value::array({"403,-1"})},
      {"gold below 0", Value::array({"402,-1"})},
      {"a level no player has", Value::array({"400,1e9"})},
      {"a code no record has", Value::array({"99999,5"})},
      {"an entry true", Value::array({"403,450", true})},
      {"the stacks as an object", Value::array({"403,450"}), Value{{"901", 5}}},
      {"the stacks as a text", Value::array({"403,450"}), "901,5"},
  };
  gameUser().setInstancingId(26);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gameUser().setIngot(100);
    // Both replies name the right box and chapter, 27 and 1, so a refusal can only come from the
    // balances or the stacks. In the case with a stray true, the valid 403,450 stands first and
    // must still not be paid.
    server.answer(gameloop::kStageBoxPath, {.body = Value{{"result", 0},
                                                          {"instancingid", 27},
                                                          {"property", c.property},
                                                          {"bagItems", c.bagItems}}
                                                        .dump()});
    server.answer(gameloop::kChapterBoxPath, {.body = Value{{"result", 0},
                                                            {"chapterid", 1},
                                                            {"get_time", "1766880000"},
                                                            {"property", c.property},
                                                            {"bagItems", c.bagItems}}
                                                          .dump()});
    auto box = openBox(ChapterType::Normal, 27);
    tap(*vxtest::findByName(box.get(), StageBoxPopLayer::kSettleName));
    settle();
    auto chest = openChest(18);
    tap(*vxtest::findByName(chest.get(), ReceiveBoxReward::kClaimName));
    settle();
    EXPECT_NE(vxtest::findByText(&scene(), LANGUAGE_TIPS_REPLY_TOO_LONG), nullptr);
    EXPECT_EQ(gameUser().getIngot(), 100);
    EXPECT_EQ(gameUser().getInstancingId(), 26);
    EXPECT_FALSE(CopiesData::GetNormalStar(27).has_value());
    EXPECT_TRUE(gameUser().getCopiesReward().empty());
    EXPECT_TRUE(DBTableItem::getData(kClaimsUser, Value{{"dbid", 901}}).empty());
    EXPECT_EQ(findByName(ShowReward::kName), nullptr);
    box->removeFromParent();
    chest->removeFromParent();
    stepSeconds(3);
  }
  EXPECT_EQ(levelUps, 0);
}

// The star box keeps a claim mark only in the shape and size a mark has; the box is taken all
// the same.
TEST_F(ChapterClaimsTest, AClaimMarkOfAnotherShapeIsKeptAsOne) {
  // A text or a whole number of seconds is kept as sent; the other shapes, and a missing mark, are
  // stored as 1, which still counts as claimed.
  const struct {
    const char* what;
    Value mark;
    Value kept;
  } cases[] = {
      {"seconds as text", "1766880000", "1766880000"},
      {"seconds as a number", 1766880000, 1766880000},
      {"a text of 100,000 characters", std::string(100000, '7'), 1},
      {"an object 60 deep", [] {
         // The empty object is the first level and the loop wraps it 59 times, which makes 60.
         Value deep = Value::object();
         for (int i = 0; i < 59; ++i) deep = Value{{"a", deep}};
         return deep;
       }(), 1},
      {"a list", Value::array({1, 2}), 1},
      {"false", false, 1},
      {"none", nullptr, 1},
      {"a fraction", 2.5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so that the mark read below was written by this claim and not by the
    // one before.
    gameUser().setCopiesReward(Value::object());
    Value reply = Value::parse(R"({"result":0,"chapterid":1,"property":["403,700"]})");
    if (!c.mark.is_null()) reply["get_time"] = c.mark;
    server.answer(gameloop::kChapterBoxPath, {.body = reply.dump()});
    auto chest = openChest(18);
    tap(*vxtest::findByName(chest.get(), ReceiveBoxReward::kClaimName));
    settle();
    EXPECT_EQ(gameUser().getCopiesReward()["1"]["normal_times"], c.kept);
    EXPECT_EQ(ChapterBoxCount::of(ChapterType::Normal, 1).state, ChapterBoxState::Claimed);
    if (auto* shown = dynamic_cast<ShowReward*>(findByName(ShowReward::kName))) shown->close();
    stepSeconds(3);
  }
}

}  // namespace
}  // namespace vxtest
