// The adventure chapter map opened as the game opens it (the jump to the adventure), over small
// stage tables: pages and targets from progress, the kind switch, stage points, path dots, stars,
// the star box, the page arrows with the sweep dialog, the chapter-pass effect and cleanup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/platform/Json.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/platform/UserDefault.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/battle/StoryLayer.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/CopiesData.h"
#include "src/db/LocalStore.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/init/CustomEvent.h"
#include "src/init/GameConstants.h"
#include "src/init/ModuleList.h"
#include "src/key/Key.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/pub/ShowReward.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/layer/stageChapterLayer/ReceiveBoxReward.h"
#include "src/layer/stageChapterLayer/StageBoxPopLayer.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/layer/stageChapterLayer/StageLayer.h"
#include "src/macro/DiffcultyCopy.h"
#include "src/macro/ReplaceLayer.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/UnlockCheck.h"
#include "src/manager/BackKey.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpSession.h"
#include "src/resource/Resource.h"
#include "src/vx/EventBus.h"
#include "src/vx/PlainEventName.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/TouchDriver.h"

namespace {

using Value = engine::json::Value;

// Chapter 1: stages 1-4 (3 is a treasure box); chapter 2: stages 5-8; chapter 3 (level 30):
// stages 9-10. Elite chapter 1: stages 1-2; elite chapter 2 (level 23): stages 3-4.
Value chapterStage(int id, int chapter, int boss, const char* pos) {
  // Serves the tables of both kinds, whose ids each start at 1. A bossid of -1 makes the point a
  // treasure box, and pos holds x and y parted by a hash sign.
  return {{"instancingid", id},
          {"chapterid", chapter},
          {"bossid", boss},
          {"pos", pos},
          {"name", "关卡" + std::to_string(id)},
          {"firstiawardid", "3#0#100"},
          {"iawardid", "3#0#50"}};
}

// The tests lean on the exact numbers of these small tables: which stage opens a chapter, the
// level a chapter needs and its star total. Changing a row shifts the expected pages, targets and
// counts in many of them.
class StageChapterLayerTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto& data = gameData();
    // Chapter 1 asks for 9 stars although its four stages can record 12, which lets a test go past
    // the total. Chapter 3 needs level 30, above the default player's 20.
    data.setTable(
        "StageChaptersList",
        Value::array(
            {{{"chapterid", 1}, {"name", "第一章"}, {"levelfloor", 1}, {"totalstar", 9}},
             {{"chapterid", 2}, {"name", "第二章"}, {"levelfloor", 1}, {"totalstar", 12}},
             {{"chapterid", 3}, {"name", "第三章"}, {"levelfloor", 30}, {"totalstar", 6}}}));
    data.setTable(
        "StageInfoList",
        Value::array({chapterStage(1, 1, 30, "190#420"), chapterStage(2, 1, 31, "190#260"),
                      chapterStage(3, 1, -1, "330#180"), chapterStage(4, 1, 32, "470#300"),
                      chapterStage(5, 2, 33, "190#420"), chapterStage(6, 2, 34, "200#300"),
                      chapterStage(7, 2, 35, "330#180"), chapterStage(8, 2, 36, "470#300"),
                      chapterStage(9, 3, 37, "190#420"), chapterStage(10, 3, 38, "190#260")}));
    data.setTable(
        "EliteStageChaptersList",
        Value::array(
            {{{"chapterid", 1}, {"name", "第一章"}, {"levelfloor", 1}, {"totalstar", 6}},
             {{"chapterid", 2}, {"name", "第二章"}, {"levelfloor", 23}, {"totalstar", 6}}}));
    data.setTable(
        "EliteStageInfoList",
        Value::array({chapterStage(1, 1, 40, "190#420"), chapterStage(2, 1, 41, "400#420"),
                      chapterStage(3, 2, 42, "190#420"), chapterStage(4, 2, 43, "400#420")}));
    // The elite kind opens once normal stage 4 is cleared; a test that wants another rule calls
    // eliteRule again before it opens the map.
    eliteRule(2, 4);
    // Stage results are kept per player id, so a store has to be chosen before win() records
    // anything.
    LocalStore::getInstance().use(1001);
    // Level 20 leaves normal chapter 3 (30) and elite chapter 2 (23) locked by level.
    gameUser().setLevel(20);
    ModuleList::registerAll(ModuleLoader::getInstance());
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The tables and the unlock cache are global, so without these two resets the next test would
    // start with this one's rules.
    GameData::reset();
    vx::resetUnlockCache();
  }

  // Function 19 (the elite kind) under a rule; the others open.
  void eliteRule(int type, int param) {
    // Type 1 is a level rule and type 2 a stage rule. The other rows get level 0, which any player
    // meets, so function 19 is the one that can be locked. The cache is dropped last, because
    // answers worked out from the old table would otherwise stay in use.
    Value rows = Value::array();
    for (int id = 1; id <= 20; ++id) {
      rows.push_back({{"id", id},
                      {"unlocktype", id == 19 ? type : 1},
                      {"unlockparam", id == 19 ? param : 0},
                      {"tip", "未开启"}});
    }
    gameData().setTable("FunctionInfoList", rows);
    vx::resetUnlockCache();
  }

  // Records a result the way a battle's reply does, which also moves the progress of that kind. It
  // sends no event, so an open map shows the change only after EVENT_LEVEUP is dispatched.
  static void win(int id, int stars, std::string_view kind = ChapterType::Normal) {
    CopiesData::refreshDataBase(
        Value{{"type", kind}, {"instancingid", id}, {"star", stars}, {"surplusCount", 3}});
  }
  // The default of 2 stars matters to the sweep tests, which look for three-star stages: they add
  // those on top with win().
  static void clearUpTo(int last, int stars = 2) {
    for (int id = 1; id <= last; ++id) win(id, stars);
  }

  // The map opened by the jump to the adventure, as the city's adventure button does.
  StageChapterLayer* openFromCity() {
    replaceLayer({.id = JumpId::ADVENTURE_CHAPTERS});
    return topMap();
  }
  // Builds the map without the jump, for tests that pass it a target stage or a kind to open with.
  StageChapterLayer* openWith(Value data) {
    auto map = vx::createScreen(StageChapterLayer::kModulePath, {.data = std::move(data)});
    LayerManager::addLayout(map);
    return topMap();
  }
  // Returns null when no map is open, which the leaving test uses to see that the map is gone.
  static StageChapterLayer* topMap() {
    for (auto* layout : LayerManager::topModuleLayouts()) {
      if (auto* map = dynamic_cast<StageChapterLayer*>(layout)) return map;
    }
    return nullptr;
  }

  // A tap; the chapter-one pointer, which lets only the target stage be tapped, is taken away
  // first unless the test keeps it.
  void tap(const engine::Node& node) {
    // Settling comes first because a tap under the cover would be swallowed, and the chapter-one
    // pointer would block a tap on anything but its stage.
    settle();
    EngineTest::tap(node);
  }
  // The map takes no touch while it settles after an entry; the player taps once it has.
  void settle() {
    auto* map = topMap();
    // Time is stepped only while the cover is there, so a tap on a settled map does not shift the
    // timings a test measures.
    if (map && map->getChildByTag(GuideMarg::ktag_Cover)) stepSeconds(0.06);
    if (!keepChapterOnePointer) dismissChapterOnePointer();
  }
  static void dismissChapterOnePointer() {
    auto* map = topMap();
    if (!map) return;
    // This copies the list, since removing a child changes the map's own list while the loop runs.
    auto children = map->getChildren();
    for (const auto& n : children) {
      // The z-order tells the chapter-one pointer from other Guide nodes on the map, such as a
      // step's overlay, which must stay.
      if (dynamic_cast<Guide*>(n.get()) && n->getLocalZOrder() == GuideMarg::kChapter1Z) {
        n->removeFromParent();
      }
    }
  }
  // The point of a stage on the page shown, or null.
  engine::Node* point(StageChapterLayer& map, int id) {
    // Only the current page is searched, so a stage on another page gives null even when it is
    // drawn there.
    auto* cell = map.pageStrip()->cellAtIndex(map.currentPage());
    return cell ? vxtest::findByName(cell, "stage_" + std::to_string(id)) : nullptr;
  }
  std::vector<int> drawnStages(StageChapterLayer& map) {
    std::vector<int> ids;
    for (int id = 1; id <= 10; ++id) {
      if (point(map, id)) ids.push_back(id);
    }
    return ids;
  }
  // Dots carry the id of the stage they lead to: dot_2 lies between stages 1 and 2, and stage 1
  // has none.
  static std::vector<engine::Node*> dots(StageChapterLayer& map, int id) {
    auto* cell = map.pageStrip()->cellAtIndex(map.currentPage());
    return vxtest::findAllByName(cell, "dot_" + std::to_string(id));
  }
  static std::string textureOf(engine::Node* node) {
    // A null node, a node that is no sprite (a skeleton, for instance) and a sprite without a
    // texture all give an empty text, so a comparison fails instead of crashing.
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite && sprite->getTexture() ? "res/" + sprite->getTexture()->path : "";
  }
  // Set before the first tap or settle() by a test that examines the pointer itself.
  bool keepChapterOnePointer = false;
  // The stage arrow marks this stage's point: it stands beside the point's box (over it unless
  // something takes the room there), no further than its drop and its bob, pointing at it.
  static bool arrowOver(StageChapterLayer& map, engine::Node* p) {
    auto* arrow = map.getBlockArrow();
    // The bounding box and the arrow's position are both in their parent's coordinates, so they
    // can only be compared under the same parent.
    if (!arrow || !p || arrow->getParent() != p->getParent()) return false;
    const engine::Rect box = p->getBoundingBox();
    const engine::Vec2 at = arrow->getPosition();
    // 60 for the drop plus 15 for the bob: the arrow may stand up to 75 beyond any side of the
    // box.
    constexpr float kReach = 60 + 15;
    if (at.x < box.minX() - kReach || at.x > box.maxX() + kReach || at.y < box.minY() - kReach ||
        at.y > box.maxY() + kReach) {
      return false;
    }
    // The arrow is drawn pointing down; its rotation turns it clockwise.
    const double turn = arrow->getRotation() * std::numbers::pi / 180;
    // At rotation 0 this gives (0, -1), straight down; at 90 it gives (-1, 0), to the left, as a
    // clockwise turn should.
    const double dx = -std::sin(turn), dy = -std::cos(turn);
    // The dot product is positive when the box centre lies within 90 degrees of the arrow's
    // direction, so an arrow pointing away fails while a slanted one passes.
    return dx * (box.midX() - at.x) + dy * (box.midY() - at.y) > 0;
  }
};

TEST_F(StageChapterLayerTest, ProgressSetsThePagesTheTargetAndTheDrawnPoints) {
  struct Case {
    const char* what;
    // The target is normally the stage after the last one cleared, and one more is drawn as a
    // locked preview: 2 cleared gives target 3 and points up to 4. With 8 cleared and chapter 3
    // locked by level, the target stays at 8 and the right arrow shows, because it has the lock to
    // tell. With all 10 cleared the target is 10 and nothing lies beyond.
    int cleared;
    int level;
    int pages;
    int target;
    // Pages count from 0, so chapter 2 is page 1.
    long page;
    std::vector<int> drawn;
    bool rightArrow;
  } cases[] = {
      {"nothing cleared", 0, 20, 1, 1, 0, {1, 2}, false},
      {"within a chapter", 2, 20, 1, 3, 0, {1, 2, 3, 4}, false},
      {"next stage opens a chapter", 4, 20, 2, 5, 1, {5, 6}, false},
      {"next chapter locked by level", 8, 20, 2, 8, 1, {5, 6, 7, 8}, true},
      {"everything cleared", 10, 40, 3, 10, 2, {9, 10}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases share the global layers and user, and both are cleared before the level and progress
    // are set, or an old map would still be found on top.
    LayerManager::reset();
    GameUser::reset();
    gameUser().setLevel(c.level);
    gameUser().setInstancingId(c.cleared, true);
    auto* map = openFromCity();
    ASSERT_NE(map, nullptr);
    stepFrames(1);
    EXPECT_EQ(map->pageCount(), c.pages);
    EXPECT_EQ(map->pageStrip()->numberOfCells(), c.pages);
    EXPECT_EQ(map->targetStage(), c.target);
    EXPECT_EQ(map->currentPage(), c.page) << "the map opens on the target's chapter";
    EXPECT_EQ(drawnStages(*map), c.drawn);
    EXPECT_TRUE(arrowOver(*map, point(*map, c.target)));
    EXPECT_EQ(map->getChildByName("rightArrow")->isVisible(), c.rightArrow);
  }
}

TEST_F(StageChapterLayerTest, TheLockedPreviewPopsInAndItsDotsFollow) {
  auto* map = openFromCity();
  auto* next = point(*map, 1);
  auto* preview = point(*map, 2);
  // Both points exist from the start; the preview is only hidden, which is why the lookup finds
  // it.
  ASSERT_TRUE(next && preview);
  EXPECT_TRUE(dots(*map, 1).empty()) << "the first point has no path";
  auto previewDots = dots(*map, 2);
  ASSERT_EQ(previewDots.size(), 4u);  // 160 px apart: 5 steps of 30, ends left out
  EXPECT_FALSE(preview->isVisible());
  EXPECT_FALSE(previewDots[0]->isVisible());
  // These steps bracket the moment: still hidden after 1.5 s and shown by 1.8 s, together with its
  // dots. Tests that tap a preview therefore wait 2 s first.
  stepSeconds(1.5);
  EXPECT_FALSE(preview->isVisible());
  stepSeconds(0.3);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_TRUE(previewDots[0]->isVisible());
  EXPECT_EQ(textureOf(previewDots[0]), "res/plugin/stageChapter/page_dot_normal.png");

  // A page built again before progress is read again shows the preview at once.
  map->pageStrip()->reloadDataAndScrollToCurrentCell();
  EXPECT_TRUE(point(*map, 2)->isVisible());
}

TEST_F(StageChapterLayerTest, TheRunningLightGoesTowardsTheNextStage) {
  clearUpTo(1);
  auto* map = openFromCity();
  stepFrames(1);
  auto cleared = dots(*map, 1);
  EXPECT_TRUE(cleared.empty());
  auto light = dots(*map, 2);
  ASSERT_EQ(light.size(), 4u);
  // The dot next to the cleared point lights first, one dot every 0.3 s towards the next.
  auto lit = [&] {
    // Gives the lit dots by number from 1. The numbers run from the stage the path leads to back
    // to the cleared one, so dot 4 is the one beside stage 1.
    std::vector<int> on;
    for (std::size_t k = 0; k < light.size(); ++k) {
      if (textureOf(light[k]) == "res/plugin/stageChapter/page_dot_selected.png") {
        on.push_back(static_cast<int>(k) + 1);
      }
    }
    return on;
  };
  EXPECT_EQ(lit(), (std::vector<int>{4}));
  stepSeconds(0.3);
  EXPECT_EQ(lit(), (std::vector<int>{3}));
  // Together with the step before this is 1.2 s, four dots at 0.3 s each, so the light is back at
  // its first dot.
  stepSeconds(0.9);
  EXPECT_EQ(lit(), (std::vector<int>{4})) << "a pass lasts 0.3 s per dot";
}

TEST_F(StageChapterLayerTest, PathDotsBetweenTwoPoints) {
  // The distance is cut into steps of at least 30 and both ends are left out: 59 gives one step
  // and no dot, 60 gives two steps and one dot, and (90, 120) is 150 long, five steps and four
  // dots.
  struct Case {
    engine::Vec2 p, q;
    std::size_t count;
  } cases[] = {
      {{0, 0}, {59, 0}, 0}, {{0, 0}, {60, 0}, 1}, {{0, 0}, {0, 95}, 2}, {{0, 0}, {90, 120}, 4}};
  for (const auto& c : cases) {
    auto dots = StageChapterLayer::getPosListBetweenToPos(c.p, c.q);
    EXPECT_EQ(dots.size(), c.count);
  }
  // The steps are stretched to fill the path: 95 makes three steps of about 31.7 each, not of 30,
  // so the dots stay evenly spread.
  auto dots = StageChapterLayer::getPosListBetweenToPos({0, 0}, {0, 95});
  EXPECT_FLOAT_EQ(dots[0].y, 95.f / 3);
  EXPECT_FLOAT_EQ(dots[1].y, 95.f * 2 / 3);
}

TEST_F(StageChapterLayerTest, TapsOnPointsOpenTheStagePopUps) {
  auto rows = gameData().getDataFromCSV("StageInfoList");
  // Commas part the waves and hash signs the monsters within one, so this is a wave of two
  // monsters 5 followed by a wave of one monster 6.
  rows[1]["monsterID"] = "5#5,6";
  rows[1]["hpcost"] = 6;
  gameData().setTable("StageInfoList", rows);
  gameData().setTable("MonsterList",
                      Value::array({{{"monsterid", 5}, {"heroid", 5}, {"attackrange", 100}, {"hp", 300}},
                                    {{"monsterid", 6}, {"heroid", 6}, {"attackrange", 200}, {"hp", 400}}}));
  gameUser().setTiliNow(20);
  // One stage cleared makes boss stage 2 the target and box stage 3 the locked preview, so one map
  // offers both kinds of pop-up.
  clearUpTo(1);
  auto* map = openFromCity();
  // The preview point is hidden at first, and the tap needs it in view.
  stepSeconds(2);
  // The preview box (stage 3) opens its pop-up over the map.
  tap(*point(*map, 3));
  auto* box = dynamic_cast<StageBoxPopLayer*>(LayerManager::topModuleLayouts().back());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->params().data["instancingid"], 3);
  // The box pop-up leaves the map visible beneath it, while the stage pop-up below is added with
  // noHide false and hides the map.
  EXPECT_EQ(LayerManager::optionsOf(box)->noHide, true);
  EXPECT_EQ(gameUser().getFightingBlockStatu(), -1);
  // Taken away so that the stage points of the map can be tapped again.
  LayerManager::removeLayout(box);
  stepFrames(2);

  // The next boss opens the stage pop-up with the stage, its background and the kind.
  gameUser().setFightingBlockStatu(1);
  tap(*point(*map, 2));
  auto* pop = dynamic_cast<StageLayer*>(LayerManager::topModuleLayouts().back());
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->params().data["instancingid"], 2);
  EXPECT_EQ(pop->params().file, StageChapterLayer::getBgImgFile(1));
  EXPECT_EQ(pop->params().stageType, ChapterType::Normal);
  // The pop-up is handed the map that opened it.
  EXPECT_EQ(pop->params().par, map);
  EXPECT_EQ(LayerManager::optionsOf(pop)->noHide, false);
  EXPECT_EQ(gameUser().getFightingBlockStatu(), -1);
  // Its fight opens the line-up of that stage over the pop-up.
  tap(*vxtest::findByName(pop, "stageFight"));
  auto* lineup = dynamic_cast<SelectHeroNewLayer*>(LayerManager::topModuleLayouts().back());
  ASSERT_NE(lineup, nullptr);
  EXPECT_EQ(lineup->_instancingid, 2);
  EXPECT_EQ(lineup->_battle_type, BattleType::PVE);
  // It carries the stage's battle data: its waves of monster rows, the stamina after the cost.
  const auto& waves = lineup->_reward_item["monsters"];
  ASSERT_EQ(waves.size(), 2u);
  ASSERT_EQ(waves[0].size(), 2u);
  ASSERT_EQ(waves[1].size(), 1u);
  EXPECT_EQ(waves[0][0]["monsterid"], 5);
  EXPECT_EQ(waves[1][0]["monsterid"], 6);
  EXPECT_EQ(waves[0][0]["curHp"], waves[0][0]["hp"]);
  // 20 stamina less the stage's cost of 6.
  EXPECT_EQ(lineup->_reward_item["tili"], 14);
  EXPECT_EQ(lineup->_reward_item["effects"], "0#0#0");
}

TEST_F(StageChapterLayerTest, PointsFallBackOnAMissingPositionPartAndAvatar) {
  auto rows = gameData().getDataFromCSV("StageInfoList");
  // (Placed where nothing of the map covers them, so they stand where their rows put them.)
  rows[0]["pos"] = "700";
  // No avatar image exists for boss 999, so the point falls back to the picture of number 1, while
  // boss 31 on the other point keeps its own.
  rows[0]["bossid"] = 999;
  rows[1]["pos"] = "#400";
  gameData().setTable("StageInfoList", rows);
  auto* map = openFromCity();
  EXPECT_EQ(point(*map, 1)->getPosition(), (engine::Vec2{700, 150}));
  EXPECT_EQ(point(*map, 2)->getPosition(), (engine::Vec2{150, 400}));
  EXPECT_EQ(textureOf(vxtest::findByName(point(*map, 1), "avatar")), "res/avatar/avatar_gai_1.png");
  EXPECT_EQ(textureOf(vxtest::findByName(point(*map, 2), "avatar")),
            "res/avatar/avatar_gai_31.png");
}

TEST_F(StageChapterLayerTest, APressShrinksAPointUntilReleasedOrDraggedAway) {
  auto* map = openFromCity();
  auto* p = point(*map, 1);
  // Opening a pop-up writes -1 here, so a value still at 1 at the end shows that the drag opened
  // nothing.
  gameUser().setFightingBlockStatu(1);
  // The raw touch events below bypass the fixture's tap(), so the cover and the chapter-one
  // pointer have to be cleared by hand.
  settle();
  const engine::Vec2 at = vxtest::worldCentre(*p);
  events().touchBegan(77, at);
  EXPECT_FLOAT_EQ(p->getScale(), 0.9f);
  // A move of 4 still counts as a press. The move to 40 is a drag, and it restores the size at
  // once, before the finger is lifted.
  events().touchMoved(77, {at.x + 4, at.y});
  EXPECT_FLOAT_EQ(p->getScale(), 0.9f);
  events().touchMoved(77, {at.x + 40, at.y});
  EXPECT_FLOAT_EQ(p->getScale(), 1.f);
  events().touchEnded(77, {at.x + 40, at.y});
  EXPECT_FLOAT_EQ(p->getScale(), 1.f);
  EXPECT_EQ(gameUser().getFightingBlockStatu(), 1) << "a drag opens nothing";
}

TEST_F(StageChapterLayerTest, ALockedBossPreviewIgnoresTaps) {
  // The target is now stage 6 and the preview stage 7, a boss. A preview that is a box, like stage
  // 3, does open its pop-up.
  clearUpTo(5);
  auto* map = openFromCity();
  // Waits until the preview has popped in, so that the tap is ignored because the stage is locked
  // and not because the point is still hidden.
  stepSeconds(2);
  ASSERT_NE(point(*map, 7), nullptr);
  const auto before = LayerManager::topModuleLayouts().size();
  gameUser().setFightingBlockStatu(1);
  tap(*point(*map, 7));
  EXPECT_EQ(LayerManager::topModuleLayouts().size(), before);
  EXPECT_EQ(gameUser().getFightingBlockStatu(), 1);
}

TEST_F(StageChapterLayerTest, StarsSitOnTheSwordPlateAndAnimateOnceForTheNewestStage) {
  win(1, 3);
  win(2, 2);
  // While this flag is set, the next page build animates the stars of the newest cleared stage,
  // then clears the flag.
  engine::UserDefault::getInstance().setBoolForKey(KEY_NAME_STAR_EFFECT, true);
  auto* map = openFromCity();
  auto* plate1 = vxtest::findByName(point(*map, 1), "sword");
  auto* plate2 = vxtest::findByName(point(*map, 2), "sword");
  ASSERT_TRUE(plate1 && plate2);
  const float centre = plate1->getContentSize().width / 2;
  // Stage 1: three static stars in the three slots.
  for (int i = 1; i <= 3; ++i) {
    auto* star = plate1->getChildByName("star_" + std::to_string(i));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(textureOf(star), "res/effect/copies_star/xin.png");
    // The slots lie 28.5 apart around the plate's centre: star 1 at centre - 28.5, star 2 on it
    // and star 3 at centre + 28.5.
    EXPECT_FLOAT_EQ(star->getPositionX(), centre + (i - 2) * 28.5f);
    EXPECT_FLOAT_EQ(star->getPositionY(), 16);
  }
  // Stage 2, the newest cleared: its two stars appear one by one.
  auto* first = dynamic_cast<engine::SkeletonAnimation*>(plate2->getChildByName("star_1"));
  auto* second = dynamic_cast<engine::SkeletonAnimation*>(plate2->getChildByName("star_2"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(plate2->getChildByName("star_3"), nullptr);
  EXPECT_FALSE(first->isVisible());
  // The first star shows within 0.25 s and the second between 0.25 and 0.45 s.
  stepSeconds(0.25);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->getCurrentAnimationName(), "animation");
  EXPECT_FALSE(second->isVisible());
  stepSeconds(0.2);
  EXPECT_TRUE(second->isVisible());
  // The default passed is true, so false can only be read if the map really stored it.
  EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey(KEY_NAME_STAR_EFFECT, true));
  // The next stage shows no star; a later build shows static stars.
  EXPECT_EQ(vxtest::findByName(point(*map, 3), "star_1"), nullptr);
  map->pageStrip()->reloadDataAndScrollToCurrentCell();
  // Looked up again, because the reload replaced the plate along with the page.
  plate2 = vxtest::findByName(point(*map, 2), "sword");
  EXPECT_EQ(textureOf(plate2->getChildByName("star_1")), "res/effect/copies_star/xin.png");
}

// The first chapter's pointer on a new player's first stage leaves the row of its stars on the
// sword plate in view.
TEST_F(StageChapterLayerTest, TheChapterOnePointerLeavesTheStarsOfItsStageInView) {
  keepChapterOnePointer = true;
  auto* map = openFromCity();
  stepSeconds(1);
  Guide* pointer = nullptr;
  for (const auto& n : map->getChildren()) {
    auto* g = dynamic_cast<Guide*>(n.get());
    // Matched by type and z-order, the same test by which the fixture removes this pointer.
    if (g && n->getLocalZOrder() == GuideMarg::kChapter1Z) pointer = g;
  }
  ASSERT_NE(pointer, nullptr);
  ASSERT_EQ(pointer->getCurrentElement(), point(*map, 1));
  auto* plate = vxtest::findByName(point(*map, 1), "sword");
  ASSERT_NE(plate, nullptr);
  // The three star slots, a star's size around each.
  const float centre = plate->getContentSize().width / 2;
  const float half = engine::Sprite::create("res/effect/copies_star/xin.png")->getContentSize().width / 2;
  // The two corners are taken in the plate's coordinates, half a star beyond the outer slots and
  // around the row's height of 16, and turned into world coordinates for the pixel comparison.
  const auto low = plate->convertToWorldSpace({centre - 28.5f - half, 16 - half});
  const auto high = plate->convertToWorldSpace({centre + 28.5f + half, 16 + half});
  const engine::Rect stars{low, {high.x - low.x, high.y - low.y}};
  // If the pixels cannot be compared, the optional is empty and the fallback of 1 fails the test
  // instead of passing as no change.
  EXPECT_EQ(vxtest::pixelsChangedBy(scene(), *pointer->getHand(), stars).value_or(1), 0u)
      << "the hand covers the stars' row";
}

TEST_F(StageChapterLayerTest, TheStarEffectFlagClearsAlsoWhenTheNewestStageIsABox) {
  // Stage 3, the newest one cleared, is a box. The flag has to be spent here as well, or it would
  // still be set at a later page build.
  clearUpTo(3);
  engine::UserDefault::getInstance().setBoolForKey(KEY_NAME_STAR_EFFECT, true);
  auto* map = openFromCity();
  ASSERT_NE(point(*map, 3), nullptr);
  EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey(KEY_NAME_STAR_EFFECT, true));
}

TEST_F(StageChapterLayerTest, BoxStatesFromStarsAndClaimMarks) {
  struct Case {
    const char* what;
    std::string kind;
    int chapter;
    // Wins are recorded in this order, so a stage listed twice is won twice: stage 5 with 3 and
    // then 1 star keeps 3, which with stage 6's 2 makes 5.
    std::vector<std::pair<int, int>> stars;
    // Claim marks are keyed by chapter id, with a field for each kind; a record holding only the
    // other kind's field does not count. In a list, the second entry belongs to chapter 2.
    Value records;
    // The shown count is capped at the total, so 12 stars read as 9 of 9. A claimed box shows its
    // full total even with a single star won, and a chapter without a row falls back to a total of
    // 18.
    int state, shown, total;
  } cases[] = {
      {"one star short",
       std::string(ChapterType::Normal),
       2,
       {{5, 3}, {6, 3}, {7, 3}, {8, 2}},
       Value::object(),
       ChapterBoxState::NotEarned,
       11,
       12},
      {"every star",
       std::string(ChapterType::Normal),
       2,
       {{5, 3}, {6, 3}, {7, 3}, {8, 3}},
       Value::object(),
       ChapterBoxState::Claimable,
       12,
       12},
      {"more stars than the box needs, shown at its total",
       std::string(ChapterType::Normal),
       1,
       {{1, 3}, {2, 3}, {3, 3}, {4, 3}},
       Value::object(),
       ChapterBoxState::Claimable,
       9,
       9},
      {"a stage won again with fewer stars keeps its best",
       std::string(ChapterType::Normal),
       2,
       {{5, 3}, {5, 1}, {6, 2}},
       Value::object(),
       ChapterBoxState::NotEarned,
       5,
       12},
      {"claimed",
       std::string(ChapterType::Normal),
       2,
       {{5, 1}},
       Value{{"2", {{"normal_times", "2026-12-01"}}}},
       ChapterBoxState::Claimed,
       12,
       12},
      {"record without its claim field",
       std::string(ChapterType::Normal),
       2,
       {{5, 1}},
       Value{{"2", {{"elite_times", "2026-12-01"}}}},
       ChapterBoxState::NotEarned,
       1,
       12},
      {"records as a list",
       std::string(ChapterType::Normal),
       2,
       {},
       Value::array({Value::object(), {{"normal_times", 3}}}),
       ChapterBoxState::Claimed,
       12,
       12},
      {"a chapter without a row",
       std::string(ChapterType::Normal),
       7,
       {},
       Value::object(),
       ChapterBoxState::NotEarned,
       0,
       18},
      {"elite claim mark",
       std::string(ChapterType::ELite),
       1,
       {},
       Value{{"1", {{"elite_times", 1}}}},
       ChapterBoxState::Claimed,
       6,
       6},
  };
  int player = 2000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameUser::reset();
    // Each case gets a player id of its own, because stars recorded for one player would be added
    // into the next case's count.
    LocalStore::getInstance().use(++player);
    for (auto [id, stars] : c.stars) win(id, stars, c.kind);
    // The two kinds keep separate claim records, so the marks must go to the one the kind reads.
    c.kind == ChapterType::ELite ? gameUser().setEliteCopiesReward(c.records)
                                 : gameUser().setCopiesReward(c.records);
    auto box = ChapterBoxCount::of(c.kind, c.chapter);
    EXPECT_EQ(box.state, c.state);
    EXPECT_EQ(box.stars, c.shown);
    EXPECT_EQ(box.total, c.total);
  }
}

TEST_F(StageChapterLayerTest, TheStarBoxShowsThePageAndOpensItsPopUp) {
  // Four stages at 3 stars make 12, more than the 9 chapter 1 needs, and they put the map on
  // chapter 2, where none are won.
  clearUpTo(4, 3);
  // A claim field that is present but empty counts as not claimed, which keeps the box of chapter
  // 1 open to a claim.
  gameUser().setCopiesReward(Value{{"1", {{"normal_times", ""}}}});
  auto* map = openFromCity();  // opens on chapter 2
  stepSeconds(0.5);
  auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(vxtest::findByName(map, "boxSkeleton"));
  auto* label = dynamic_cast<engine::Label*>(vxtest::findByName(map, "boxPageLabel"));
  ASSERT_TRUE(skeleton && label);
  EXPECT_EQ(label->getString(), "0/12");
  EXPECT_EQ(skeleton->getCurrentAnimationName(), "xx1");

  // Back to chapter 1, whose 12 stars fill its 9: claimable, and counted no further than 9.
  tap(*map->getChildByName("leftArrow"));
  // The label and the skeleton stay the same nodes when the page turns; their contents are read
  // once the scroll has had time to end.
  stepSeconds(0.6);
  EXPECT_EQ(map->currentPage(), 0);
  EXPECT_EQ(label->getString(), "9/9");
  EXPECT_EQ(skeleton->getCurrentAnimationName(), "xx2");
  EXPECT_EQ(map->boxData().chapterid, 1);
  EXPECT_EQ(map->boxData().get_time, "");

  tap(*vxtest::findByName(map, "boxBtn"));
  // This pop-up is a child of the map itself, unlike the stage pop-ups, which are looked for among
  // the layouts.
  auto* pop = dynamic_cast<ReceiveBoxReward*>(map->getChildByName(ReceiveBoxReward::kName));
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->getLocalZOrder(), 3);
  EXPECT_EQ(pop->data().chapter_reward["name"], "第一章");
  EXPECT_EQ(pop->state(), ChapterBoxState::Claimable);
  EXPECT_NE(vxtest::findByName(pop, ReceiveBoxReward::kClaimName), nullptr) << "a claimable box offers its claim";
}

TEST_F(StageChapterLayerTest, TargetsGivenByTheOpener) {
  clearUpTo(6);
  struct Case {
    // With six stages cleared the map's own target is 7. A number given as text is accepted, while
    // 0 and 99 name no stage and fall back to 7.
    Value target;
    int expected;
    long page;
  } cases[] = {{"3", 3, 0}, {0, 7, 1}, {99, 7, 1}, {"6", 6, 1}};
  for (const auto& c : cases) {
    LayerManager::reset();
    auto* map = openWith(Value{{"target_instancingid", c.target}});
    EXPECT_EQ(map->targetStage(), c.expected);
    EXPECT_EQ(map->currentPage(), c.page);
    EXPECT_TRUE(arrowOver(*map, point(*map, c.expected)));
  }
}

TEST_F(StageChapterLayerTest, TheEliteSwitchAndItsGate) {
  // Under a stage rule not yet met both kind buttons are hidden.
  clearUpTo(3);
  auto* map = openFromCity();
  EXPECT_FALSE(map->getChildByName("eliteBtn")->isVisible());
  EXPECT_FALSE(map->getChildByName("normalBtn")->isVisible());
  // Progress past the rule shows them on the next refresh, which also asks for the top bar.
  int topInfo = 0;
  vx::addEventListener({.name = CUSTOM_EVENT::REFRESH_TOP_INFO,
                        .callback = [&topInfo](engine::EventCustom&) { ++topInfo; }});
  // The win alone changes only the data; the map reads it when the event below arrives.
  win(4, 2);
  vx::dispatchEvent(PlainEventName::EVENT_LEVEUP);
  EXPECT_EQ(topInfo, 1);
  ASSERT_TRUE(map->getChildByName("eliteBtn")->isVisible());

  auto* elite = map->getChildByName("eliteBtn");
  auto* normal = map->getChildByName("normalBtn");
  EXPECT_TRUE(normal->getChildByName("selectFrame")->isVisible());
  // The clouds are the first sign of a switch, so their absence shows that none was started.
  tap(*normal);  // the kind shown: nothing
  EXPECT_EQ(map->getChildByName("yunLeft"), nullptr);

  tap(*elite);
  EXPECT_TRUE(map->isSwitching());
  // The frame moves to the tapped button at once, but the map keeps showing the normal kind until
  // the switch is under way.
  EXPECT_TRUE(elite->getChildByName("selectFrame")->isVisible());
  EXPECT_FALSE(normal->getChildByName("selectFrame")->isVisible());
  EXPECT_EQ(map->shownKind(), ChapterType::Normal);
  tap(*normal);  // during the switch: ignored, and so are the points
  // Counted before the tap, so that a stage pop-up opened during the switch would show as one
  // layout more.
  const auto layouts = LayerManager::topModuleLayouts().size();
  ASSERT_NE(point(*map, 4), nullptr);
  tap(*point(*map, 4));
  EXPECT_EQ(LayerManager::topModuleLayouts().size(), layouts);
  // At 0.15 s the old kind is still shown; by 0.35 s the new one is and the switch is over.
  stepSeconds(0.15);
  EXPECT_EQ(map->shownKind(), ChapterType::Normal);
  stepSeconds(0.2);
  EXPECT_FALSE(map->isSwitching());
  EXPECT_EQ(map->shownKind(), ChapterType::ELite);
  EXPECT_EQ(textureOf(map->getChildByName("titlePlate")),
            "res/plugin/stageChapter/title_bg_elite.png");
  EXPECT_EQ(map->pageCount(), 1);
  EXPECT_EQ(map->targetStage(), 1);
  EXPECT_EQ(
      textureOf(vxtest::findByName(map->pageStrip()->cellAtIndex(map->currentPage()), "yun1")),
      "res/plugin/stageChapter/yun02.png");
  // No elite stage cleared, and elite chapter 2 locked by level: no arrow leads past the only
  // page, since the next stage still lies in chapter 1 and there is nothing to tell.
  stepFrames(1);
  EXPECT_FALSE(map->getChildByName("rightArrow")->isVisible());

  // The way back is open.
  tap(*normal);
  stepSeconds(0.4);
  EXPECT_EQ(map->shownKind(), ChapterType::Normal);
  // Normal stage 4 was won above, so the normal target is 5 after the return.
  EXPECT_EQ(map->targetStage(), 5);
}

TEST_F(StageChapterLayerTest, ALevelRuleKeepsTheButtonsAndToastsTheLevel) {
  // A level rule, unlike a stage rule, leaves the buttons in view and answers the tap with the
  // level needed, here 50 against the player's 20.
  eliteRule(1, 50);
  auto* map = openFromCity();
  auto* elite = map->getChildByName("eliteBtn");
  ASSERT_TRUE(elite->isVisible());
  tap(*elite);
  EXPECT_FALSE(map->isSwitching());
  EXPECT_NE(findByText(LANGUAGE_TIPS_OPEN_ELITE(50)), nullptr);
  // Longer than a whole switch takes, so one that started late would be noticed too.
  stepSeconds(1);
  EXPECT_EQ(map->shownKind(), ChapterType::Normal);
}

TEST_F(StageChapterLayerTest, TheLastPageBeforeALockedChapterOffersTheSweep) {
  clearUpTo(8);
  // clearUpTo gave every stage 2 stars; stages 6 and 3 now have three, so there are two candidates
  // on different pages.
  win(6, 3);
  win(3, 3);
  auto* map = openFromCity();
  stepSeconds(1);
  ASSERT_EQ(map->currentPage(), 1);
  tap(*map->getChildByName("rightArrow"));
  EXPECT_NE(findByText(LANGUAGE_FORMAT_TIPS0(30, "三")), nullptr);
  auto* dialog = dynamic_cast<VXConfirmDialog*>(map->getChildByName("sweepDialog"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getLocalZOrder(), 10);
  EXPECT_NE(vxtest::findByText(dialog, LANGUAGE_TIPS_SAODANG_LEVEL(30)), nullptr);
  EXPECT_NE(vxtest::findByText(dialog, LANGUAGE_TIPS_SAODANG1), nullptr);
  // The newest three-star stage going down, on this page: the arrow moves there.
  tap(*dialog->getRightButton());
  EXPECT_EQ(map->targetStage(), 6);
  EXPECT_EQ(map->currentPage(), 1);
  EXPECT_TRUE(arrowOver(*map, point(*map, 6)));
}

TEST_F(StageChapterLayerTest, SweepTargetsOnOtherPagesAndWithoutThreeStars) {
  struct Case {
    // With stage 3 as the only three-star stage, the map also has to turn back to page 0. With
    // none, the target becomes 7, one below stage 8.
    std::vector<std::pair<int, int>> threeStars;
    int target;
    long page;
  } cases[] = {{{{3, 3}}, 3, 0}, {{}, 7, 1}};
  int player = 3000;
  for (const auto& c : cases) {
    LayerManager::reset();
    GameUser::reset();
    // A new player id per case keeps the three stars of stage 3 out of the second case.
    LocalStore::getInstance().use(++player);
    gameUser().setLevel(20);
    clearUpTo(8);
    for (auto [id, stars] : c.threeStars) win(id, stars);
    auto* map = openFromCity();
    stepSeconds(1);
    tap(*map->getChildByName("rightArrow"));
    tap(*dynamic_cast<VXConfirmDialog*>(map->getChildByName("sweepDialog"))->getRightButton());
    stepSeconds(0.5);
    EXPECT_EQ(map->targetStage(), c.target);
    EXPECT_EQ(map->currentPage(), c.page);
  }
}

TEST_F(StageChapterLayerTest, TheSweepTargetIsNeverBelowTheFirstStage) {
  // Chapter 2 (from stage 2) locked by level, one stage cleared without three stars.
  auto chapters = gameData().getDataFromCSV("StageChaptersList");
  chapters[1]["levelfloor"] = 30;
  gameData().setTable("StageChaptersList", chapters);
  auto stages = gameData().getDataFromCSV("StageInfoList");
  // Stage 2 now opens the locked chapter, which leaves stage 1 as the only stage before it. One
  // below stage 1 would be 0, a stage that does not exist, so the target has to stop at 1.
  stages[1]["chapterid"] = 2;
  gameData().setTable("StageInfoList", stages);
  win(1, 2);
  auto* map = openFromCity();
  stepSeconds(1);
  EXPECT_EQ(map->pageCount(), 1);
  tap(*map->getChildByName("rightArrow"));
  auto* dialog = dynamic_cast<VXConfirmDialog*>(map->getChildByName("sweepDialog"));
  ASSERT_NE(dialog, nullptr);
  tap(*dialog->getRightButton());
  EXPECT_EQ(map->targetStage(), 1);
  EXPECT_TRUE(arrowOver(*map, point(*map, 1)));
}

// The title image of chapter one, which the chapter-pass effect shows.
void addChapterOneTitle() {
  auto title = std::make_shared<engine::SpriteFrame>(
      engine::SpriteFrame{.texture = engine::TextureCache::getInstance().addImage(
                              "res/plugin/stageChapter/title_bg_normal.png"),
                          .width = 100,
                          .height = 40,
                          .originalWidth = 100,
                          .originalHeight = 40});
  // The effect is played only for a chapter whose title frame is registered, so this has to run
  // before the chapter is finished. The picture behind the frame is just an existing file; the
  // name is what counts.
  engine::SpriteFrameCache::getInstance().addSpriteFrame(title, "chapter_name_1.png");
}

TEST_F(StageChapterLayerTest, TheChapterPassEffectPlaysOncePerChapterFinishedWhileOpen) {
  addChapterOneTitle();
  // The map has to be open before stage 4 is won, as the effect is for a chapter finished while
  // the map is there.
  clearUpTo(3);
  auto* map = openFromCity();
  EXPECT_EQ(map->pageCount(), 1);
  win(4, 2);
  vx::dispatchEvent(PlainEventName::EVENT_LEVEUP);
  auto* dialog = dynamic_cast<VXDialog*>(map->getChildByName("chapterPassDialog"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getLocalZOrder(), 4);
  EXPECT_NE(vxtest::findByText(dialog, "第一章"), nullptr);
  EXPECT_NE(vxtest::findByText(dialog, LANGUAGE_FORMAT_TIPS49), nullptr);
  // The new page is added at once, while the scroll to it waits for the effect to be closed.
  EXPECT_EQ(map->pageCount(), 2);
  EXPECT_EQ(map->currentPage(), 0) << "the map stays until the effect is tapped";
  tap(*dialog);
  EXPECT_NE(map->getChildByName("chapterPassDialog"), nullptr) << "taps wait for the idle loop";
  // Gives the effect time to reach its idle loop, from which a tap closes it.
  stepSeconds(1);
  tap(*map->getChildByName("chapterPassDialog"));
  EXPECT_EQ(map->getChildByName("chapterPassDialog"), nullptr);
  stepSeconds(0.5);
  EXPECT_EQ(map->currentPage(), 1);
  EXPECT_TRUE(arrowOver(*map, point(*map, 5)));

  // Another refresh in the same chapter plays nothing.
  vx::dispatchEvent(PlainEventName::EVENT_LEVEUP);
  EXPECT_EQ(map->getChildByName("chapterPassDialog"), nullptr);
  // A chapter finished before the map was built plays nothing either, nor one without a title.
  LayerManager::reset();
  map = openFromCity();
  vx::dispatchEvent(PlainEventName::EVENT_LEVEUP);
  EXPECT_EQ(map->getChildByName("chapterPassDialog"), nullptr);
  // Chapter 2 does end while this map is open, but no title frame was registered for it.
  clearUpTo(8);
  vx::dispatchEvent(PlainEventName::EVENT_LEVEUP);
  EXPECT_EQ(map->getChildByName("chapterPassDialog"), nullptr) << "no title image for chapter 2";
}

// The back key stops at the chapter-pass effect while it plays (the map stays) and closes it
// once it idles, as a tap does.
TEST_F(StageChapterLayerTest, TheBackKeyWaitsForTheChapterPassEffectAndThenClosesIt) {
  backKey::install();
  addChapterOneTitle();
  clearUpTo(3);
  auto* map = openFromCity();
  win(4, 2);
  vx::dispatchEvent(PlainEventName::EVENT_LEVEUP);
  ASSERT_NE(map->getChildByName("chapterPassDialog"), nullptr);
  // This early key press must be swallowed: it may neither cut the effect short nor pass through
  // and close the map.
  events().keyReleased(engine::KeyCode::Back);
  stepFrames(2);
  EXPECT_NE(map->getChildByName("chapterPassDialog"), nullptr);
  ASSERT_FALSE(LayerManager::topModuleLayouts().empty());
  EXPECT_EQ(LayerManager::topModuleLayouts().back(), map) << "the map stays under it";
  stepSeconds(1);
  events().keyReleased(engine::KeyCode::Back);
  EXPECT_EQ(map->getChildByName("chapterPassDialog"), nullptr);
  stepSeconds(0.5);
  // The second key press closed just the effect; a press that also reached the map would have
  // removed it from the layouts.
  EXPECT_EQ(LayerManager::topModuleLayouts().back(), map);
  EXPECT_EQ(map->currentPage(), 1) << "on to the next chapter, as a tap goes";
}

TEST_F(StageChapterLayerTest, BackgroundsStopAtThirty) {
  EXPECT_EQ(StageChapterLayer::getBgImgFile(1), "res/plugin/stageChapter/pvrmaps/chapter_bg_1.jpg");
  EXPECT_EQ(StageChapterLayer::getBgImgFile(30),
            "res/plugin/stageChapter/pvrmaps/chapter_bg_30.jpg");
  // Chapter 30 has the last background, so later chapters reuse it.
  EXPECT_EQ(StageChapterLayer::getBgImgFile(31),
            "res/plugin/stageChapter/pvrmaps/chapter_bg_30.jpg");
  EXPECT_EQ(StageChapterLayer::getBgImgFile(45),
            "res/plugin/stageChapter/pvrmaps/chapter_bg_30.jpg");
}

TEST_F(StageChapterLayerTest, LeavingRunsTheCallbackAndTellsTheOtherScreens) {
  std::vector<std::string> heard;
  for (std::string_view name :
       {CUSTOM_EVENT::REFRESH_UIANDDATA_DROPTURNBACK, CUSTOM_EVENT::REFRESH_TASKLIST,
        CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT}) {
    vx::addEventListener(
        {.name = name, .callback = [&heard, name](engine::EventCustom& e) {
           const Value& data = e.data();
           // The name in the event's data is added only when there is data, so the expected list
           // checks the payload as well as the order and number of events.
           heard.push_back(std::string(name) +
                           (data.is_object() ? ":" + engine::json::getString(data, "name") : ""));
         }});
  }
  int others = 0;
  // Stands for some other screen that listens to the same event. The map's cleanup removes
  // listeners by name, this one included, so a screen that needs the event after the map has
  // closed must register again.
  vx::addEventListener({.name = PlainEventName::EVENT_LEVEUP,
                        .callback = [&others](engine::EventCustom&) { ++others; }});
  bool called = false;
  ScreenArgs args{.callback = [&called] { called = true; }};
  auto map = vx::createScreen(StageChapterLayer::kModulePath, args);
  LayerManager::addLayout(map);
  tap(*vxtest::findByName(map.get(), "topBarBackBtn"));
  stepFrames(3);
  EXPECT_TRUE(called);
  EXPECT_EQ(heard, (std::vector<std::string>{
                       std::string(CUSTOM_EVENT::REFRESH_UIANDDATA_DROPTURNBACK),
                       std::string(CUSTOM_EVENT::REFRESH_TASKLIST),
                       std::string(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT) + ":equip"}));
  vx::dispatchEvent(PlainEventName::EVENT_LEVEUP);
  EXPECT_EQ(others, 0) << "the map removes every listener of the name";
  EXPECT_EQ(topMap(), nullptr);
}

// --- Progress reactions and tutorial steps ---

class StageChapterProgressTest : public StageChapterLayerTest {
 protected:
  void SetUp() override {
    StageChapterLayerTest::SetUp();
    // An empty step table keeps tutorial steps from starting by themselves; tests that need a step
    // load their own rows.
    GuideMarg::getInstance().useSteps(GuideTriggerMap(Value::array()));
    // Stage 4 and stage 10 tell a story when won; the others none.
    Value rows = gameData().getDataFromCSV("StageInfoList");
    for (auto& row : rows) {
      const auto id = engine::json::getInt(row, "instancingid");
      if (id == 4) row["winstoryID"] = 504;
      if (id == 10) row["winstoryID"] = 510;
    }
    gameData().setTable("StageInfoList", rows);
    // Each story has a single line, so one tap is enough to close it. Story 41 belongs to no stage
    // here; it follows the bonus of stage 10.
    auto story = [](int id) {
      return Value{
          {"iplotid", id}, {"tips", "剧情"}, {"words1", "青璃|12|1|-30|1.5|idle|1|走吧。"}};
    };
    gameData().setTable("StageStroyList", Value::array({story(504), story(510), story(41)}));
    gameData().analyseDataByPrimaryKey();
  }
  // The player just came back from a battle on the stage after `cleared`.
  static void cameBack(int cleared, int level, Value flag, int storyShown) {
    gameUser().setLevel(level);
    gameUser().setInstancingId(cleared, true);
    // The flag tells how the player returns: 1 after a win, 0 after a loss, -1 when only a stage
    // pop-up was opened.
    gameUser().setFightingBlockStatu(std::move(flag));
    // Holds the stage whose win story was told last; a story is due while this is behind the
    // cleared stage.
    gameUser().field("_storyDisplayedID") = storyShown;
  }
  static engine::Node* scene() { return engine::Director::getInstance()->getRunningScene(); }
  static std::vector<ShowReward*> rewardPops() {
    std::vector<ShowReward*> pops;
    // Searches the whole scene and not just the map.
    for (auto* n : vxtest::findAllByName(scene(), ShowReward::kName)) {
      if (auto* pop = dynamic_cast<ShowReward*>(n)) pops.push_back(pop);
    }
    return pops;
  }
  void closeMap(StageChapterLayer* map) {
    LayerManager::removeLayout(map);
    stepFrames(3);
  }
};

TEST_F(StageChapterProgressTest, TheWinStoryOfTheNewestNormalStageIsToldOnce) {
  struct Case {
    const char* what;
    int cleared;
    Value flag;
    // Told only if the flag is 1, this is below the cleared stage and the stage has a story. The
    // kind shown makes no difference, as the second case has the elite map tell a normal stage's
    // story.
    int shown;
    std::string_view kind;
    bool told;
  } cases[] = {
      {"won a stage with a story", 4, 1, 3, ChapterType::Normal, true},
      {"won it while the elite kind is shown", 4, 1, 3, ChapterType::ELite, true},
      {"lost", 4, 0, 3, ChapterType::Normal, false},
      {"only opened a stage pop-up", 4, -1, 3, ChapterType::Normal, false},
      {"its story was told", 4, 1, 4, ChapterType::Normal, false},
      {"a stage without a story", 2, 1, 1, ChapterType::Normal, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LayerManager::reset();
    cameBack(c.cleared, 20, c.flag, c.shown);
    auto* map = openWith(Value{{"chapter_type", std::string(c.kind)}});
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getChildByName("winStory"), nullptr) << "the map settles first";
    stepSeconds(0.06);
    auto* story = map->getChildByName("winStory");
    EXPECT_EQ(story != nullptr, c.told);
    if (story) {
      EXPECT_EQ(story->getLocalZOrder(), 5);
    }
    // Telling the story moves the marker to the cleared stage, here from 3 to 4; in the other
    // cases it stays as it was. The second entry below depends on that, since the flag alone would
    // ask for the story again.
    EXPECT_EQ(engine::json::toNumber(gameUser().field("_storyDisplayedID")).value_or(-1),
              c.told ? c.cleared : c.shown);
    // Entering again tells nothing more.
    closeMap(map);
    map = openWith(Value{{"chapter_type", std::string(c.kind)}});
    stepSeconds(0.06);
    EXPECT_EQ(map->getChildByName("winStory"), nullptr);
  }
}

TEST_F(StageChapterProgressTest, TheStoryCheckRunsAgainAfterAProgressRefresh) {
  cameBack(3, 20, 1, 3);
  auto* map = openFromCity();
  stepSeconds(0.06);
  EXPECT_EQ(map->getChildByName("winStory"), nullptr);
  // Progress moves on while the map is open and the flag still says won, so the event has to bring
  // up stage 4's story without a new entry.
  gameUser().setInstancingId(4, true);
  vx::dispatchEvent(PlainEventName::EVENT_LEVEUP);
  stepSeconds(0.06);
  EXPECT_NE(map->getChildByName("winStory"), nullptr);
}

TEST_F(StageChapterProgressTest, TheTenthStageBonusShowsEightRewardsThenStory41Once) {
  // A value of 1 means the bonus is still due; the map sets it to 0 when it shows the rewards.
  vx::resource.PVE11GiveIngot = 1;
  cameBack(10, 40, 1, 9);
  auto* map = openFromCity();
  stepSeconds(0.06);
  EXPECT_NE(map->getChildByName("winStory"), nullptr);
  // The rewards are already up with the win story, while story 41 follows only after a further
  // delay.
  auto pops = rewardPops();
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops[0]->rewardCount(), 8u);
  EXPECT_EQ(vx::resource.PVE11GiveIngot, 0);
  EXPECT_EQ(gameUser().getIngot(), 0) << "the map only shows the bonus";
  EXPECT_EQ(scene()->getChildByName("bonusStory"), nullptr);
  stepSeconds(0.8);
  auto* bonus = scene()->getChildByName("bonusStory");
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->getLocalZOrder(), 10);
  // Entering again: none of it.
  pops[0]->close();
  bonus->removeFromParent();
  closeMap(map);
  // The win story is made due again, but not the bonus, which shows that the bonus hangs on its
  // own flag and not on this marker.
  gameUser().field("_storyDisplayedID") = 9;
  openFromCity();
  stepSeconds(1);
  EXPECT_TRUE(rewardPops().empty());
  EXPECT_EQ(scene()->getChildByName("bonusStory"), nullptr);
}

TEST_F(StageChapterProgressTest, NoBonusBesideTheTenthStageOrWithoutAWin) {
  struct Case {
    int cleared;
    // A win on the wrong stage, a loss on the right one, and a stage pop-up that was merely
    // opened.
    Value flag;
  } cases[] = {{9, 1}, {10, 0}, {10, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cleared);
    LayerManager::reset();
    vx::resource.PVE11GiveIngot = 1;
    // The marker equals the cleared stage, so no win story gets in the way.
    cameBack(c.cleared, 40, c.flag, c.cleared);
    openFromCity();
    stepSeconds(1);
    EXPECT_TRUE(rewardPops().empty());
    // The bonus is not used up by a visit that does not show it.
    EXPECT_EQ(vx::resource.PVE11GiveIngot, 1);
  }
}

// The red point invites a tap onto the wheel: only with spins left and a pop-up that opens.
TEST_F(StageChapterProgressTest, TheWheelButtonByLevelAndSpins) {
  struct Case {
    int level;
    int spins;
    bool popUpBuilt;
    bool button, dot;
    // Level 40 is the odd one: opened without spins the button is hidden, but a map opened with
    // one spin keeps it after the spin is used. At 45 it goes with the last spin, and at 39 it
    // stays regardless of spins.
    bool buttonAfterSpin;  // once the spins are used
  } cases[] = {
      {39, 0, true, true, false, true},  {40, 0, true, false, false, false},
      {40, 1, true, true, true, true},   {45, 1, true, true, true, false},
      {40, 1, false, true, false, true}, {45, 1, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.spins) +
                 (c.popUpBuilt ? " built" : " not built"));
    LayerManager::reset();
    constexpr const char* kWheelPopUp = "src/layer/stageChapterLayer/levelUpLuckTurnPop";
    if (c.popUpBuilt) {
      // Registering any factory under this path is enough for the map to treat the pop-up as
      // built; the node it returns is never looked at. Each case sets or removes it, since the
      // loader keeps its entries between cases.
      ScreenModule::add(ModuleLoader::getInstance(), kWheelPopUp,
                        [](const ScreenArgs&) { return engine::Node::create(); });
    } else {
      ModuleLoader::getInstance().unregisterModule(kWheelPopUp);
    }
    gameUser().setLevel(c.level);
    gameUser().setZhuanpanCount(c.spins);
    auto* map = openFromCity();
    auto* button = map->turntableButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isVisible(), c.button);
    EXPECT_EQ(map->turntableDot()->isVisible(), c.dot);
    // The button is placed by its edges, 20 from the right and 60 from the top of the map.
    const engine::Rect box = button->getBoundingBox();
    EXPECT_FLOAT_EQ(box.maxX(), map->getContentSize().width - 20);
    EXPECT_FLOAT_EQ(box.maxY(), map->getContentSize().height - 60);
    gameUser().setZhuanpanCount(0);
    // The count alone changes nothing on screen, so the map is told to read it again.
    map->refreshTurntable();
    EXPECT_EQ(button->isVisible(), c.button && c.buttonAfterSpin);
    EXPECT_FALSE(map->turntableDot()->isVisible());
  }
}

// The wheel's pop-up is not built yet: a tap says the function is not open and asks nothing.
TEST_F(StageChapterProgressTest, TheWheelButtonOfAnUnbuiltPopUpToastsAndSendsNothing) {
  // Below level 40 the button shows even with no spins, so a tap on it is possible.
  gameUser().setLevel(39);
  auto* map = openFromCity();
  stepSeconds(1);
  ASSERT_TRUE(map->turntableButton()->isVisible());
  tap(*map->turntableButton());
  EXPECT_EQ(HttpSession::getInstance().inFlight(), 0u);
  EXPECT_NE(findByText(LANGUAGE_TIPS_WORDS11), nullptr);
}

TEST_F(StageChapterProgressTest, ALockedNightmareCopyOnlyToasts) {
  auto rule = [](int type, int param) {
    Value rows = gameData().getDataFromCSV("FunctionInfoList");
    // The rule is added as function 82 beside the rows eliteRule wrote, and the cached answers are
    // dropped, or the case before would decide.
    rows.push_back({{"id", 82}, {"unlocktype", type}, {"unlockparam", param}, {"tip", "未开启"}});
    gameData().setTable("FunctionInfoList", rows);
    gameData().analyseDataByPrimaryKey();
    vx::resetUnlockCache();
  };
  struct Case {
    // A level rule names its level in the toast, while an unmet stage rule (stage 9, with 4
    // cleared) gives the general text.
    int type, param;
    std::string toast;
  } cases[] = {{1, 50, LANGUAGE_TIPS_OPEN_DIFFCULTY(50)},
               {2, 9, std::string(LANGUAGE_KEY_NOTOPEN)}};
  int views = 0;
  // A counting stub takes the place of the nightmare screen, so an attempt to open it would show
  // even though the tap only toasts.
  ScreenModule::add(ModuleLoader::getInstance(), vx::screens::STAGE_CHAPTER_VIEW,
                    [&views](const ScreenArgs&) {
                      ++views;
                      return engine::Node::create();
                    });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toast);
    LayerManager::reset();
    // Writes the function table anew, which removes the row 82 of the case before.
    eliteRule(2, 4);
    rule(c.type, c.param);
    gameUser().setInstancingId(4, true);
    auto* map = openFromCity();
    auto* entry = map->getChildByName("diffcultyBtn");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_FLOAT_EQ(entry->getBoundingBox().maxX(), map->getContentSize().width - 20);
    EXPECT_FLOAT_EQ(entry->getBoundingBox().minY(), 8);
    tap(*entry);
    EXPECT_NE(findByText(c.toast), nullptr);
    EXPECT_EQ(map->getChildByName(vx::kYunLeftName), nullptr);
    stepSeconds(1);
    EXPECT_EQ(topMap(), map);
  }
  EXPECT_EQ(views, 0);
  // The loader outlives the test, so the stub with its reference to the local counter is taken
  // out.
  ModuleLoader::getInstance().unregisterModule(vx::screens::STAGE_CHAPTER_VIEW);
}

// A step table with a row for each step the map registers.
Value guideRows(std::initializer_list<GuidePosition> at) {
  Value rows = Value::array();
  for (auto p : at) {
    // The rows differ only in group and steps, so a test varies nothing but where a step sits.
    rows.push_back({{"group", p.group},
                    {"steps", p.index},
                    {"trigger", 0},
                    {"condition", 0},
                    {"pic", 0},
                    {"stroyid", 0},
                    {"touch", 2},
                    {"characters", 0},
                    {"sound", 0},
                    {"icon", 0},
                    {"final", 1},
                    {"func", 0},
                    {"parameter", 0}});
  }
  return rows;
}

TEST_F(StageChapterProgressTest, TheMapRegistersItsStepsOnEntry) {
  auto& guide = GuideMarg::getInstance();
  gameUser().setLevel(20);
  gameUser().setInstancingId(2, true);
  auto* map = openFromCity();
  // The steps are registered once the map has settled, not while it is being built.
  stepSeconds(0.06);
  auto* back = vxtest::findByName(map, "topBarBackBtn");
  auto* box = vxtest::findByName(map, "boxBtn");
  auto* target = point(*map, map->targetStage());
  ASSERT_TRUE(back && box && target);
  ASSERT_NE(map->getBlockArrow(), nullptr);
  struct Case {
    // Groups with index 1 point to the back button, and the steps of the last five rows to the
    // current target stage. Step 10:2 has no target and moves on by itself, and it alone leaves
    // the stage arrow in view.
    GuidePosition at;
    engine::Node* target;
    bool isButton, needNext, hidesArrow;
  } cases[] = {
      {{1, 1}, back, true, false, true},
      {{2, 1}, back, true, false, true},
      {{5, 1}, back, true, false, true},
      {{6, 1}, back, true, false, true},
      {{7, 1}, back, true, false, true},
      {{8, 1}, back, true, false, true},
      {{13, 1}, back, true, false, true},
      {{14, 1}, back, true, false, true},
      {{18, 1}, back, true, false, true},
      {{3, 4}, box, false, false, true},
      {{10, 2}, nullptr, true, true, false},
      {{8, 3}, map->getChildByName("eliteBtn"), false, false, true},
      {{3, 2}, map->turntableButton(), true, false, true},
      {{1, 7}, target, true, false, true},
      {{2, 9}, target, true, false, true},
      {{3, 6}, target, true, false, true},
      {{5, 8}, target, true, false, true},
      {{8, 4}, target, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.group) + ":" + std::to_string(c.at.index));
    const GuideStep* step = guide.registration(c.at.group, c.at.index);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->parent.lock().get(), map);
    EXPECT_EQ(step->target.lock().get(), c.target);
    EXPECT_EQ(step->isButton, c.isButton);
    EXPECT_EQ(step->needNext, c.needNext);
    // needHideNode is a function asked when the step shows, so it gives the arrow of that moment.
    // It is tested for being set first, because step 10:2 may have none to call.
    EXPECT_EQ(step->needHideNode && step->needHideNode() == map->getBlockArrow(), c.hidesArrow);
  }
  // The wheel step stays registered while its button is hidden.
  LayerManager::reset();
  GuideMarg::reset();
  // Level 40 without spins is the state in which the wheel button is hidden on entry.
  gameUser().setLevel(40);
  gameUser().setZhuanpanCount(0);
  map = openFromCity();
  stepSeconds(0.06);
  ASSERT_NE(guide.registration(3, 2), nullptr);
  EXPECT_EQ(guide.registration(3, 2)->target.lock().get(), map->turntableButton());
}

TEST_F(StageChapterProgressTest, TheStageArrowStaysHiddenUnderAStep) {
  auto& guide = GuideMarg::getInstance();
  guide.useSteps(GuideTriggerMap(guideRows({{1, 1}, {3, 4}, {8, 3}, {3, 2}})));
  gameUser().setLevel(20);
  gameUser().setInstancingId(2, true);
  for (GuidePosition at : {GuidePosition{1, 1}, GuidePosition{3, 4}, GuidePosition{3, 2}}) {
    SCOPED_TRACE(std::to_string(at.group) + ":" + std::to_string(at.index));
    LayerManager::reset();
    // The due step is set before the map opens, so that it starts as soon as the map has settled.
    guide.handleSpecial(Value{{"version", 1}, {"group", at.group}, {"index", at.index}});
    auto* map = openFromCity();
    EXPECT_NE(map->getChildByTag(GuideMarg::ktag_Cover), nullptr) << "covered while it settles";
    stepSeconds(0.06);
    EXPECT_EQ(map->getChildByTag(GuideMarg::ktag_Cover), nullptr);
    ASSERT_NE(guide.getCurrentGuideLayer().first, nullptr);
    // Gives the arrow's own entrance time to run, so the check sees that it stays hidden and not
    // merely that it is late.
    stepSeconds(1);
    ASSERT_NE(map->getBlockArrow(), nullptr);
    EXPECT_FALSE(map->getBlockArrow()->isVisible());
    // Ends the step here, or its overlay would still count as the current one in the next turn.
    guide.releaseGuideLayer();
  }
  // Without a step the arrow shows.
  LayerManager::reset();
  // Step 4:1 has no row in the table loaded above, so nothing starts and the arrow may appear.
  guide.handleSpecial(Value{{"version", 1}, {"group", 4}, {"index", 1}});
  auto* map = openFromCity();
  stepSeconds(1);
  EXPECT_TRUE(map->getBlockArrow()->isVisible());
}

// The elite button's step is completed by a tap on it also when the tap then does nothing more:
// the elite kind already shown, or a switch still running.
TEST_F(StageChapterProgressTest, TheEliteStepCompletesAlsoWhenTheTapIsIgnored) {
  auto& guide = GuideMarg::getInstance();
  guide.useSteps(GuideTriggerMap(guideRows({{8, 3}})));
  gameUser().setLevel(20);
  // Well past stage 4, which the elite rule asks for, so the button can be tapped.
  gameUser().setInstancingId(12, true);
  struct Case {
    const char* what;
    std::string_view openKind;
    bool switchToNormal;  // a switch back to the normal kind runs when the button is tapped
  } cases[] = {
      {"the elite kind shown", ChapterType::ELite, false},
      {"during a switch", ChapterType::ELite, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LayerManager::reset();
    guide.handleSpecial(Value{{"version", 1}, {"group", 8}, {"index", 3}});
    auto* map = openWith(Value{{"chapter_type", std::string(c.openKind)}});
    ASSERT_NE(map, nullptr);
    stepSeconds(0.06);
    ASSERT_NE(guide.getCurrentGuideLayer().first, nullptr) << "the elite step shows";
    ASSERT_TRUE(guide.isGuiding());
    if (c.switchToNormal) {
      // Starts a switch that is still running when the elite button is tapped; the map ignores
      // such a tap, yet the step has to be completed by it.
      map->SwitchChapterTypeAndRefreshData(ChapterType::Normal, true);
      ASSERT_TRUE(map->isSwitching());
    }
    // Calls the base tap directly, because the fixture's own tap first settles the map and may
    // remove a pointer.
    EngineTest::tap(*map->getChildByName("eliteBtn"));
    EXPECT_FALSE(guide.isGuiding()) << "the step is done";
    guide.releaseGuideLayer();
    // Lets a running switch finish before the next case resets the layers.
    stepSeconds(0.5);
  }
}

// The pointers of the chapter's tutorial on the map: the chapter-one pointer and a step's overlay.
std::vector<Guide*> mapPointers(StageChapterLayer& map) {
  std::vector<Guide*> pointers;
  for (const auto& child : map.getChildren()) {
    auto* guide = dynamic_cast<Guide*>(child.get());
    // The cover that blocks touches while the map settles is a Guide too, but it points at nothing
    // and is left out.
    if (guide && !guide->isCover()) pointers.push_back(guide);
  }
  return pointers;
}

// After 1-8 the win story is told on the map with nothing of the tutorial over it: the chapter-one
// pointer hides while the story is read and a step asked for meanwhile waits; once the story is
// closed the pointer, or the step, shows. The tap that closes the story reaches nothing under it.
TEST_F(StageChapterProgressTest, TheWinStoryIsToldUnderNoPointerOrMask) {
  struct Case {
    const char* what;
    bool step;  // the back button's step 1:1 is due
  } cases[] = {{"the chapter-one pointer", false}, {"a step", true}};
  auto& guide = GuideMarg::getInstance();
  guide.useSteps(GuideTriggerMap(guideRows({{1, 1}})));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LayerManager::reset();
    GuideMarg::reset();
    if (c.step) guide.handleSpecial(Value{{"version", 1}, {"group", 1}, {"index", 1}});
    // Stage 4 is won and the last story told was stage 3's, so stage 4's story is due on entry.
    cameBack(4, 20, 1, 3);
    auto* map = openFromCity();
    ASSERT_NE(map, nullptr);
    stepSeconds(0.1);
    auto* story = map->getChildByName("winStory");
    ASSERT_NE(story, nullptr);
    EXPECT_TRUE(story->isVisibleInTree());
    for (auto* pointer : mapPointers(*map)) {
      // A pointer may already exist under the story; what counts is that it is not drawn.
      EXPECT_FALSE(pointer->isVisibleInTree()) << "a pointer or a mask over the story";
    }
    EXPECT_EQ(guide.getCurrentGuideLayer().first, nullptr);
    // The step is neither dropped nor shown: it waits for as long as the story holds the screen.
    EXPECT_EQ(guide.isWaitingForHold(), c.step);
    EXPECT_TRUE(vxtest::saveScreenShot(*scene(), std::string("map_win_story_") + (c.step ? "step" : "pointer")));
    // Taps a plain screen position, since the fixture's tap() would remove the chapter-one pointer
    // that has to come back below.
    vxtest::tapAt(vxtest::worldCentre(*story));
    EXPECT_EQ(map->getChildByName("winStory"), nullptr) << "one line, one tap";
    for (auto* layout : LayerManager::topModuleLayouts()) {
      EXPECT_EQ(dynamic_cast<StageLayer*>(layout), nullptr) << "the tap reached a stage under it";
    }
    stepFrames(2);
    auto pointers = mapPointers(*map);
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_TRUE(pointers[0]->isVisibleInTree());
    // The one pointer left is either the step's overlay or the chapter-one pointer, never both;
    // comparing it with the current guide layer tells which.
    EXPECT_EQ(pointers[0] == guide.getCurrentGuideLayer().first, c.step);
    if (c.step) guide.releaseGuideLayer();
  }
}

// The bonus of stage 10 opens over the map once the player sees it (not over the stage pop-up that
// hides the map on the way back from the battle), and story 41 waits for the rewards: it is hidden
// while they are up, a tap on their close corner leaves it at its first line, and then it shows.
TEST_F(StageChapterProgressTest, TheTenthStageBonusOpensOverTheMapAndStory41WaitsForIt) {
  vx::resource.PVE11GiveIngot = 1;
  cameBack(10, 40, 1, 10);  // stage 10's own story told
  auto* map = openFromCity();
  ASSERT_NE(map, nullptr);
  auto stagePop = VXDialog::create(255);  // hides the map as the stage pop-up does
  LayerManager::addLayout(stagePop, {.noHide = false});
  // Longer than the 0.8 s after which story 41 normally appears, so the bonus is being held back
  // by the hidden map and is not just late.
  stepSeconds(1);
  EXPECT_FALSE(map->isVisibleInTree());
  EXPECT_TRUE(rewardPops().empty()) << "the rewards over a hidden map";
  EXPECT_EQ(scene()->getChildByName("bonusStory"), nullptr);

  LayerManager::removeLayout(stagePop.get());
  stepSeconds(0.3);
  ASSERT_TRUE(map->isVisibleInTree());
  auto pops = rewardPops();
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_TRUE(pops[0]->isVisibleInTree());
  stepSeconds(StoryLayer::kLineTime + 1);
  auto* bonus = dynamic_cast<StoryLayer*>(scene()->getChildByName("bonusStory"));
  // The story already exists while the rewards are up, and only its visibility is held back.
  ASSERT_NE(bonus, nullptr);
  EXPECT_FALSE(bonus->isVisibleInTree()) << "story 41 under the rewards";
  EXPECT_EQ(bonus->shownLine(), 0u);
  EXPECT_TRUE(vxtest::saveScreenShot(*scene(), "map_stage10_bonus"));
  vxtest::tap(*vxtest::findByName(pops[0], ShowReward::kCloseName));
  EXPECT_TRUE(rewardPops().empty());
  // It must be the same node as before, so closing the rewards reveals the waiting story and does
  // not build a second one.
  ASSERT_EQ(scene()->getChildByName("bonusStory"), bonus);
  EXPECT_TRUE(bonus->isVisibleInTree());
  EXPECT_EQ(bonus->shownLine(), 0u) << "the close corner's tap reached the story";
  EXPECT_TRUE(vxtest::saveScreenShot(*scene(), "map_stage10_story41"));
}

}  // namespace
