// The returning player of the developer loopback server: its ids resolve in the shipped tables
// and it opens every function; logged in through the login screen against the loopback game and
// socket servers, it lands on the city with its heroes, their equipment and its bag stored, and
// from the city every building and every button of the head-up display is tapped once, and back.
// Each opens its screen, or asks for a screen that is not built yet and is on the list below.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/data/FunctionUnlock.h"
#include "src/data/GameUser.h"
#include "src/db/CopiesData.h"
#include "src/db/DBTableArtifact.h"
#include "src/db/DBTableEquipment.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableItem.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/language/LanguageZh.h"
#include "src/layer/camp/CampDatas.h"
#include "src/layer/chatroom/ChatRoomLayer.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/login_layer/LoginLayer.h"
#include "src/layer/mainCityLayer/BuildingItem.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/network/socket/MsgCenter.h"
#include "devserver/ReturningPlayer.h"
#include "tests/game/app/GameLoopFixture.h"
#include "tests/game/app/ReturningPlayerFixture.h"
#include "tests/support/LoopbackSocketServer.h"
#include "tests/support/TouchDriver.h"

namespace vxtest {
namespace {

// The screens a building or a HUD button of the city asks for that are not built yet, as the
// developer line names them (a module path, or "jump N" for a jump target). One entry per line:
// when a screen lands, its line goes (the test says which).
const std::set<std::string> kNotBuiltYet = {
    "src/layer/daily_task_layer/DailyTaskLayer",
    "src/layer/mainCityLayer/BuildUpgradeLayer",
    "src/layer/shop_layer/WeaponShopPop",
    "src/layer/equip_layer/ItemComposeLayer",
    "src/layer/rankList/RankListLayer",
    "src/layer/camp/CampMainLayer",
    "src/layer/mail_layer/MailLayer",
    "src/layer/vip_layer/VipRewardLayer",
    "src/layer/vip_layer/VipRechargeLayer",
    "src/layer/friend_layer/FriendLayer",
    "src/layer/task_layer/TaskLayer",
    "src/layer/camp/forTheHost/CampCastellenMain",
    "src/layer/equip_layer/EquipLayer",
    "src/layer/StoreLayer",
    "src/layer/artifact_layer/ArtifactLayer",
    "src/layer/equip_layer/EquipSmeltLayer",
    "src/layer/bible_layer/BibleListLayer",
    "src/layer/competitive_layer/PVPMainLayer",
    "jump 48",  // the gold and jade top-up
};

// What the stack and the scene hold, to tell whether a tap opened something.
struct Shown {
  engine::Node* scene = nullptr;
  std::size_t modules = 0;
  std::size_t layouts = 0;
  std::size_t sceneChildren = 0;
  std::size_t cityChildren = 0;
  std::size_t overlayChildren = 0;
  std::size_t hudChildren = 0;  // the chat panel opens on the HUD
  // Every child of the scene, the city, the overlay and the HUD, to close what was added to them.
  std::set<const engine::Node*> children;
  bool operator==(const Shown& o) const {
    return scene == o.scene && modules == o.modules && layouts == o.layouts &&
           sceneChildren == o.sceneChildren && cityChildren == o.cityChildren &&
           overlayChildren == o.overlayChildren && hudChildren == o.hudChildren;
  }
};

class ReturningPlayerReach : public ReturningPlayerCity {
 protected:
  // Children of `parent` other than toasts (a toast tells, it opens nothing).
  static std::size_t shownChildren(const engine::Node* parent) {
    if (!parent) return 0;
    std::size_t n = 0;
    for (const auto& child : parent->getChildren()) n += child->getName() != vx::kToastName;
    return n;
  }

  Shown shown() {
    Shown s;
    s.scene = director().getRunningScene();
    s.modules = LayerManager::moduleCount();
    s.layouts = LayerManager::topModuleLayouts().size();
    s.sceneChildren = shownChildren(s.scene);
    s.cityChildren = shownChildren(city());
    s.overlayChildren = shownChildren(director().getNotificationNode());
    s.hudChildren = shownChildren(hud());
    for (const engine::Node* parent :
         {static_cast<engine::Node*>(s.scene), static_cast<engine::Node*>(city()),
          director().getNotificationNode(), static_cast<engine::Node*>(hud())}) {
      if (!parent) continue;
      for (const auto& child : parent->getChildren()) s.children.insert(child.get());
    }
    return s;
  }

  struct Outcome {
    bool opened = false;
    std::vector<std::string> notBuilt;  // the screens asked for that are not built
    std::string printed;
    std::string toast;  // the newest toast after the tap
  };

  // Taps `target` (a press and a release at its centre), then goes back to the city.
  Outcome tapAndBack(const engine::Node& target) {
    Outcome out;
    clearToasts();
    const Shown before = shown();
    testing::internal::CaptureStdout();
    tap(target);
    letItShow(60, 0);
    out.printed = testing::internal::GetCapturedStdout();
    static const std::regex missing(
        R"(the screen (\S+) is not built yet|replaceLayer: no screen for (jump \d+))");
    for (std::sregex_iterator it(out.printed.begin(), out.printed.end(), missing), end; it != end;
         ++it) {
      out.notBuilt.push_back((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
    }
    out.opened = !(shown() == before);
    out.toast = toastText();
    // The chat panel slides out when its button is tapped again, as a player closes it.
    if (shownChildren(hud()) > before.hudChildren) {
      tap(target);
      until([&] { return shownChildren(hud()) == before.hudChildren; });
    }
    back(before);
    return out;
  }

  // Closes what a tap opened: the pushed module, the layouts above the city, the nodes added.
  void back(const Shown& before) {
    while (LayerManager::moduleCount() > before.modules) {
      LayerManager::popModule();
      stepFrames(2);
    }
    while (LayerManager::topModuleLayouts().size() > before.layouts) {
      LayerManager::removeLayout(LayerManager::topModuleLayouts().back());
      stepFrames(2);
    }
    // What the tap added, and only that: children are kept in z order, so the last one is not
    // always the newest (the menu lights and re-lights its rings meanwhile).
    auto trim = [&before](engine::Node* parent) {
      if (!parent) return;
      std::vector<engine::Node*> added;
      for (const auto& child : parent->getChildren()) {
        if (child->getName() != vx::kToastName && !before.children.count(child.get())) {
          added.push_back(child.get());
        }
      }
      for (auto* child : added) child->removeFromParent();
    };
    trim(director().getRunningScene());
    trim(city());
    trim(director().getNotificationNode());
    trim(hud());
    stepFrames(3);
  }
};

// The fixture's ids are rows of the shipped tables: heroes of the class their equipment is
// for, pieces made for their slot, stacks of every warehouse tab, stages and war spirits.
TEST_F(GameLoopFixture, ReturningPlayerIsMadeOfShippedRows) {
  namespace json = engine::json;
  auto row = [](const char* table, const char* key, int id) {
    return gameData().getDataFromCSV(table, json::Value{{key, id}});
  };
  std::set<int> qualities, stars, levels;
  for (const auto& hero : returning::kHeroes) {
    SCOPED_TRACE(hero.id);
    auto base = row("HeroFoundationList", "heroid", hero.id);
    ASSERT_TRUE(base.is_object() && !base.empty());
    EXPECT_EQ(json::getInt(base, "type"), hero.type);
    qualities.insert(static_cast<int>(json::getInt(base, "rank")));
    stars.insert(hero.star);
    levels.insert(hero.level);
    for (int slot = 1; slot <= hero.gearPieces; ++slot) {
      auto piece =
          row("ItemEquipList", "itemid", returning::gearItemId(hero.type, slot, hero.gearRank));
      ASSERT_TRUE(piece.is_object() && !piece.empty()) << "slot " << slot;
      EXPECT_EQ(json::getInt(piece, "equippos"), slot);
      EXPECT_EQ(json::getInt(piece, "herotype"), hero.type);
      EXPECT_EQ(json::getInt(piece, "rank"), hero.gearRank);
    }
  }
  EXPECT_GE(std::size(returning::kHeroes), 8u);
  EXPECT_GE(qualities.size(), 4u);
  EXPECT_GE(stars.size(), 4u);
  EXPECT_GE(levels.size(), 8u);

  std::set<int> kinds, effects;
  for (const auto& stack : returning::kBag) {
    SCOPED_TRACE(stack.itemId);
    auto item = row("ItemInfoList", "itemid", stack.itemId);
    ASSERT_TRUE(item.is_object() && !item.empty());
    kinds.insert(static_cast<int>(json::getInt(item, "type")));
    effects.insert(static_cast<int>(json::getInt(item, "effecttype")));
    EXPECT_GT(stack.count, 0);
  }
  // Consumables, soul stones, equipment and fragments; treasure boxes and both choose-one boxes.
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4}));
  for (int effect : {6, 13, 14}) EXPECT_TRUE(effects.count(effect)) << "effect " << effect;

  // Every function with a level or stage gate is open.
  const PlayerProgress progress{.level = returning::kLevel,
                                .instancingId = returning::kNormalStage};
  for (const auto& function : gameData().getDataFromCSV("FunctionInfoList")) {
    const auto gate = json::getInt(function, "unlocktype");
    if (gate != FunctionUnlock::kByLevel && gate != FunctionUnlock::kByStage) continue;
    EXPECT_TRUE(FunctionUnlock::isRowOpen(function, progress)) << json::getInt(function, "id");
  }
  for (int id = 1; id <= returning::kNormalStage; ++id) {
    EXPECT_FALSE(row("StageInfoList", "instancingid", id).empty()) << id;
  }
  for (int id = 1; id <= returning::kEliteStage; ++id) {
    EXPECT_FALSE(row("EliteStageInfoList", "instancingid", id).empty()) << id;
  }
  const auto spirits = gameData().getDataFromCSV("GodBeastUpgrade");
  const auto record = returning::loginRecord(1);
  for (const auto& god : json::member(record, "gods")) {
    EXPECT_LE(json::getInt(god, "templateId"), static_cast<std::int64_t>(spirits.size()));
  }
}

TEST_F(ReturningPlayerReach, LandsOnTheCityWithItsHeroesBagAndStages) {
  ASSERT_NE(city(), nullptr);
  const auto user = gameUser().getUserId();
  EXPECT_EQ(user, returning::kUserId);
  EXPECT_EQ(gameUser().getLevel(), returning::kLevel);
  EXPECT_EQ(gameUser().getVip(), 6);
  EXPECT_EQ(DBTableHero::getData(user).size(), std::size(returning::kHeroes));
  std::size_t worn = 0;
  for (const auto& hero : returning::kHeroes) worn += static_cast<std::size_t>(hero.gearPieces);
  EXPECT_EQ(DBTableEquipment::getData(user).size(), worn);
  EXPECT_EQ(DBTableItem::getDataByID().size(), std::size(returning::kBag));
  EXPECT_EQ(DBTableArtifact::getData(user).size(), 2u);
  EXPECT_TRUE(CopiesData::GetNormalStar(returning::kNormalStage).has_value());
  EXPECT_TRUE(CopiesData::GetEliteStar(returning::kEliteStage).has_value());
  // No tutorial step stands over the city of a player past the tutorial.
  auto [step, story] = GuideMarg::getInstance().getCurrentGuideLayer();
  EXPECT_EQ(step, nullptr);
  EXPECT_EQ(story, nullptr);
}

TEST_F(ReturningPlayerReach, EveryBuildingAndHudButtonOpensItsScreenOrIsListedAsNotBuilt) {
  ASSERT_NE(city(), nullptr);
  ASSERT_NE(hud(), nullptr);

  struct Target {
    std::string name;
    const engine::Node* node;
  };
  std::vector<Target> targets;
  for (int id : BuildingItem::kIds) {
    if (auto* building = city()->getBuilding(id)) {
      targets.push_back({"building " + std::to_string(id), building});
    }
  }
  std::vector<std::string_view> names = {"avatar", "vip", "charge", "firstCharge"};
  for (const char* n :
       {"plus_1", "plus_2", "plus_3", "plus_4", "box_1", "box_2", "box_3", "box_4"}) {
    names.push_back(n);
  }
  for (auto n : MainCityMenuLayer::kLeftMenus) names.push_back(n);
  for (auto n : MainCityMenuLayer::kRightTopMenus) names.push_back(n);
  for (auto n : MainCityMenuLayer::kBottomMenus) names.push_back(n);
  for (auto n : MainCityMenuLayer::kLeftTopMenus) names.push_back(n);
  for (auto n : names) {
    auto* button = hud()->getButton(n);
    ASSERT_NE(button, nullptr) << n;
    // Every button shows for this player: every function and activity is open.
    EXPECT_TRUE(button->isVisible() && button->getParent()->isVisible()) << n << " is hidden";
    targets.push_back({std::string(n), button});
  }

  std::set<std::string> asked;
  for (const auto& target : targets) {
    SCOPED_TRACE(target.name);
    if (!target.node->isVisible()) continue;
    // The magic tree's first tap collects what it grew; the next opens its screen.
    if (auto* building = dynamic_cast<const BuildingItem*>(target.node);
        building && building->isCanCollect()) {
      tap(*building);
      letItShow(60, 0);
      EXPECT_FALSE(building->isCanCollect()) << "the tree's gold and jade are collected";
    }
    // A currency box shows the tip of its resource while it is held, and nothing after.
    if (target.name.rfind("box_", 0) == 0) {
      const auto centre = vxtest::worldCentre(*target.node);
      events().touchBegan(1, centre);
      EXPECT_NE(hud()->getChildByName(MainCityMenuLayer::kBoxTipsName), nullptr);
      events().touchEnded(1, centre);
      EXPECT_EQ(hud()->getChildByName(MainCityMenuLayer::kBoxTipsName), nullptr);
      continue;
    }
    Outcome out = tapAndBack(*target.node);
    std::printf("reach: %s -> %s%s [%s]\n", target.name.c_str(), out.opened ? "opened " : "",
                out.notBuilt.empty() ? "" : out.notBuilt.front().c_str(), out.toast.c_str());
    for (const auto& path : out.notBuilt) {
      asked.insert(path);
      EXPECT_TRUE(kNotBuiltYet.count(path)) << path << " is not built and not on the list";
    }
    // A screen that is not built tells the player so.
    if (!out.notBuilt.empty()) {
      EXPECT_EQ(out.toast, LANGUAGE_TIPS_WORDS11);
    }
    EXPECT_TRUE(out.opened || !out.notBuilt.empty())
        << "the tap neither opened a screen nor asked for one not built (toast: " << out.toast
        << "):\n"
        << out.printed;
    // Back on the city, its HUD showing.
    ASSERT_NE(city(), nullptr);
    EXPECT_TRUE(hud()->isVisible());
    EXPECT_EQ(LayerManager::topModuleLayouts().size(), 1u);
  }
  // The list names only what does not exist and what a tap asks for.
  for (const auto& path : kNotBuiltYet) {
    if (path.rfind("jump ", 0) == 0) continue;
    EXPECT_FALSE(ModuleLoader::getInstance().isRegistered(path))
        << path << " is built now: its line leaves the list";
    EXPECT_TRUE(asked.count(path)) << path << " is asked for by no tap: its line leaves the list";
  }
}

}  // namespace
}  // namespace vxtest
