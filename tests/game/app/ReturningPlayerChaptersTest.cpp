// The returning player walks on from 3-8 against the developer server, by the taps a person
// makes on the chapter map: the box point 3-9 is settled (the reward pop-up's figures are what
// the balances gain; the arrow moves on to chapter 4), chapter 3's star box is claimed and shows
// taken, and stages 4-1 to 4-4 are fought and won. Each claim pays once: the pop-ups offer no
// second one. The tutorial starts no group on this road whose screens are not built (the rank
// list after 3-9, the soul realm after 4-3), and no guided tap opens a screen that is not built.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "devserver/GameLoopReplies.h"
#include "engine/platform/Json.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/battle/BattleLayer.h"
#include "src/data/AwardIdList.h"
#include "src/data/GameUser.h"
#include "src/data/GuideTriggerMap.h"
#include "src/data/RewardString.h"
#include "src/data/TableRows.h"
#include "src/db/CopiesData.h"
#include "src/db/DBTableItem.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/VXTableView.h"
#include "src/init/GameConstants.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/pub/ShowReward.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/layer/stageChapterLayer/ReceiveBoxReward.h"
#include "src/layer/stageChapterLayer/StageBoxPopLayer.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/layer/stageChapterLayer/StageLayer.h"
#include "tests/game/app/ReturningPlayerFixture.h"
#include "tests/game/app/TutorialRoad.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;

class ReturningPlayerChapters : public ReturningPlayerCity {
 protected:
  engine::Node* point(int id) { return pointOn(map, id); }
  // What the player holds of what a reward list names: diamonds (type 3) and item stacks.
  static long long held(int rewardtype, long long id) {
    if (rewardtype == 3) return static_cast<long long>(gameUser().getIngot());
    long long count = 0;
    for (const auto& stack :
         table_rows::asList(DBTableItem::getData(returning::kUserId, Value{{"itemid", id}}))) {
      count += json::getInt(stack, "count");
    }
    return count;
  }
  // The reward pop-up's list and what the player held of each before the claim.
  struct Before {
    int type;
    long long id, num, had;
  };
  static std::vector<Before> holdings(const RewardList& shown) {
    std::vector<Before> list;
    for (const auto& r : shown) {
      list.push_back({r.rewardtype, r.id, static_cast<long long>(r.num), held(r.rewardtype, r.id)});
    }
    return list;
  }
  // The player gained what the reward pop-up shows, no more, no less; the player closes it.
  void expectGained(const std::vector<Before>& before, std::size_t shown) {
    auto* pop = dynamic_cast<ShowReward*>(findByName(ShowReward::kName));
    ASSERT_NE(pop, nullptr) << "the reward pop-up; toast " << toastText();
    EXPECT_EQ(pop->rewardCount(), shown);
    for (const auto& b : before) {
      EXPECT_EQ(held(b.type, b.id), b.had + b.num) << "type " << b.type << " id " << b.id;
    }
    press(vxtest::findByName(pop, ShowReward::kConfirmName));
  }
  // True when the node or one of its descendants is a sprite of that image.
  static bool showsTexture(engine::Node& node, std::string_view file) {
    auto* sprite = dynamic_cast<engine::Sprite*>(&node);
    if (sprite && sprite->getTexture() && sprite->getTexture()->path.find(file) != std::string::npos)
      return true;
    for (const auto& child : node.getChildren()) {
      if (showsTexture(*child, file)) return true;
    }
    return false;
  }
  void noteTheTutorial() override { road.note(); }
  // The chapter-pass effect of a chapter finished on the map: the player taps it away.
  void passTheChapterEffect() {
    if (auto* pass = map->getChildByName("chapterPassDialog")) {
      stepSeconds(1);
      press(pass);
      stepSeconds(1);
    }
  }
  // Stage `id` of chapter 4, fought from the map with the five strongest heroes, and won; the
  // player is back on the map.
  void winOnChapter4(int id) {
    while (map->currentPage() < 3) press(map->getChildByName("rightArrow"));
    ASSERT_EQ(map->currentPage(), 3);
    ASSERT_EQ(map->targetStage(), id);
    const auto validations = server.requestCount(gameloop::kValidationPath);
    press(point(id));
    auto* stagePop = topLayout<StageLayer>();
    ASSERT_NE(stagePop, nullptr);
    press(vxtest::findByName(stagePop, "stageFight"));
    auto* lineup = topLayout<SelectHeroNewLayer>();
    ASSERT_NE(lineup, nullptr);
    for (int i = 0; i < 5 && lineup->_Spine_List.size() < 5; ++i) {
      auto* cell = lineup->tableView()->cellAtIndex(i);
      ASSERT_NE(cell, nullptr);
      tap(*vxtest::findByName(cell, "portrait"));
      stepSeconds(0.5);
    }
    auto* root = lineup->getParent();
    tap(*lineup->startButton());
    stepFrames(2);
    if (auto* ask =
            dynamic_cast<VXConfirmDialog*>(vxtest::findByName(lineup, "start_tip_dialog"))) {
      tap(*ask->getRightButton());
    }
    ASSERT_TRUE(until([&] { return childOf<BattleLayer>(root) != nullptr; }));
    ASSERT_TRUE(stepUntil(
        [&] {
          standIn.poll();
          return server.requestCount(gameloop::kValidationPath) > validations;
        },
        60 * 400));
    letItShow();
    EXPECT_EQ(gameUser().getInstancingId(), id) << "won; toast " << toastText();
    EXPECT_GT(CopiesData::GetNormalStar(id).value_or(0), 0);
    stepSeconds(2.1);
    auto* result = dynamic_cast<GameResultLayer*>(vxtest::findByName(root, GameResultLayer::kName));
    ASSERT_NE(result, nullptr);
    press(vxtest::findByName(result, GameResultLayer::kBackName));
    road.note();
    if (auto* again = topLayout<StageLayer>()) press(vxtest::findByName(again, "popClose"));
    followTheTutorial();
    ASSERT_EQ(topLayout<StageChapterLayer>(), map);
    EXPECT_EQ(map->targetStage(), id + 1);
  }
  void TearDown() override {
    road.end();
    ReturningPlayerCity::TearDown();
  }
  StageChapterLayer* map = nullptr;
  TutorialRoad road;
};

TEST_F(ReturningPlayerChapters, SettlesBox39ClaimsChapter3sStarsAndWinsTo44) {
  road.begin();
  // The tutorial's steps as the tables give them, whatever ran in this process before.
  GuideMarg::getInstance().useSteps(GuideTriggerMap::fromGameData());
  const GuidePosition saved = GuideMarg::getInstance().getGuideSteps();
  press(hud()->getButton("menu_experice"));
  map = topLayout<StageChapterLayer>();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->clearedId(), returning::kNormalStage);
  ASSERT_EQ(map->currentPage(), 2) << "on chapter 3, whose box 3-9 is next";
  ASSERT_EQ(map->targetStage(), 27);

  // Box 3-9: its pop-up shows the first-clearing rewards and the settle button.
  press(point(27));
  auto* box = topLayout<StageBoxPopLayer>();
  ASSERT_NE(box, nullptr);
  auto* settle = vxtest::findByName(box, StageBoxPopLayer::kSettleName);
  ASSERT_NE(settle, nullptr);
  EXPECT_NE(vxtest::findByText(settle, "开启宝箱"), nullptr) << "the button says what it does";
  stepFrames(2);
  EXPECT_TRUE(saveScreenShot(scene(), "returning_box_39_before").has_value());
  const RewardList first = AwardIdList::rewardList(box->params().data["firstiawardid"]);
  ASSERT_EQ(first.size(), 4u);
  const auto before = holdings(first);
  press(settle);
  EXPECT_EQ(server.requestCount(gameloop::kStageBoxPath), 1u);
  EXPECT_EQ(server.lastParam(gameloop::kStageBoxPath, "instancingid"), "27");
  EXPECT_EQ(server.lastParam(gameloop::kStageBoxPath, "kind"), "normal");
  expectGained(before, first.size());
  EXPECT_EQ(topLayout<StageBoxPopLayer>(), nullptr) << "the settled box's pop-up closes";

  // Settled as a won stage: the cleared id moves past it, chapter 4 opens with 4-1 next.
  EXPECT_EQ(gameUser().getInstancingId(), 27);
  EXPECT_EQ(CopiesData::GetNormalStar(27), 0);
  passTheChapterEffect();
  EXPECT_EQ(map->pageCount(), 4);
  EXPECT_EQ(map->targetStage(), 28);
  stepFrames(2);
  EXPECT_TRUE(saveScreenShot(scene(), "returning_map_after_box_39").has_value());
  // Clearing 3-9 opens the rank list, whose screen is not built: no tutorial group starts, and
  // the map's arrows and points stay the player's.
  EXPECT_EQ(GuideMarg::getInstance().getGuideSteps(), saved) << "no group starts";
  EXPECT_EQ(GuideMarg::getInstance().getCurrentGuideLayer().first, nullptr);
  followTheTutorial();
  if (topLayout<StageChapterLayer>() == nullptr) press(hud()->getButton("menu_experice"));
  map = topLayout<StageChapterLayer>();
  ASSERT_NE(map, nullptr);

  // Back on chapter 3: the box is drawn cleared and offers no second settle.
  while (map->currentPage() > 2) press(map->getChildByName("leftArrow"));
  ASSERT_EQ(map->currentPage(), 2);
  auto* boxPoint = point(27);
  ASSERT_NE(boxPoint, nullptr);
  EXPECT_TRUE(showsTexture(*boxPoint, "starbox_light.png")) << "the box drawn cleared";
  press(boxPoint);
  box = topLayout<StageBoxPopLayer>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(vxtest::findByName(box, StageBoxPopLayer::kSettleName), nullptr);
  EXPECT_NE(vxtest::findByText(box, "已领取"), nullptr) << "the pop-up says the box is taken";
  press(vxtest::findByName(box, "popClose"));

  // Chapter 3's star box: 19 stars of 18, claimable and counted to 18; its pop-up pays what it
  // shows.
  auto* label = dynamic_cast<engine::Label*>(vxtest::findByName(map, "boxPageLabel"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "18/18");
  press(vxtest::findByName(map, "boxBtn"));
  auto* chest = dynamic_cast<ReceiveBoxReward*>(map->getChildByName(ReceiveBoxReward::kName));
  ASSERT_NE(chest, nullptr);
  auto* claim = vxtest::findByName(chest, ReceiveBoxReward::kClaimName);
  ASSERT_NE(claim, nullptr);
  EXPECT_NE(vxtest::findByText(claim, "领取"), nullptr);
  stepFrames(2);
  EXPECT_TRUE(saveScreenShot(scene(), "returning_chapter_3_box_before").has_value());
  const RewardList prizes = RewardString::decodeF3(chest->data().chapter_reward["prizeitemsid1"]);
  ASSERT_FALSE(prizes.empty());
  const auto beforeBox = holdings(prizes);
  press(claim);
  EXPECT_EQ(server.lastParam(gameloop::kChapterBoxPath, "chapterid"), "3");
  EXPECT_EQ(server.lastParam(gameloop::kChapterBoxPath, "kind"), "normal");
  expectGained(beforeBox, prizes.size());
  EXPECT_EQ(map->getChildByName(ReceiveBoxReward::kName), nullptr);
  // The map rebuilt the page's box: taken, and its pop-up offers no second claim.
  auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(vxtest::findByName(map, "boxSkeleton"));
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->getCurrentAnimationName(), "xx3");
  EXPECT_EQ(label->getString(), "18/18");
  press(vxtest::findByName(map, "boxBtn"));
  chest = dynamic_cast<ReceiveBoxReward*>(map->getChildByName(ReceiveBoxReward::kName));
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(vxtest::findByName(chest, ReceiveBoxReward::kClaimName), nullptr);
  EXPECT_NE(vxtest::findByText(chest, "已领取"), nullptr);
  stepFrames(2);
  EXPECT_TRUE(saveScreenShot(scene(), "returning_chapter_3_box_after").has_value());
  press(vxtest::findByName(chest, "popClose"));
  EXPECT_EQ(server.requestCount(gameloop::kChapterBoxPath), 1u);

  // Stages 4-1 to 4-4, each fought with the five strongest heroes, and won; clearing 4-3 opens
  // the soul realm, whose screen is not built: no group starts there either.
  for (int id = 28; id <= 31 && !HasFatalFailure(); ++id) {
    SCOPED_TRACE("stage " + std::to_string(id));
    winOnChapter4(id);
    EXPECT_EQ(GuideMarg::getInstance().getGuideSteps(), saved) << "no group starts";
    if (id == 28) {
      EXPECT_TRUE(saveScreenShot(scene(), "returning_map_after_41").has_value());
    }
  }
  ASSERT_FALSE(HasFatalFailure());
  stepFrames(2);
  EXPECT_TRUE(saveScreenShot(scene(), "returning_map_after_44").has_value());
  const std::string out = road.end();
  EXPECT_EQ(out.find(TutorialRoad::kNotBuilt), std::string::npos) << "a guided tap opened nothing";
  road.expectEachGroupEnded();
}

}  // namespace
}  // namespace vxtest
