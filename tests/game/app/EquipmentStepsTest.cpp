// The tutorial's equipment steps on the returning player's heroes against the developer server,
// by taps: whichever way the one-key buttons go (a piece put on and strengthened, too little gold
// or material, nothing to put on or strengthen, a refusal, a reply the client refuses, a lost
// connection tried again), the group goes on to its last step on the chapter map, no overlay is
// left, and the back buttons take the player home.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "devserver/GameLoopReplies.h"
#include "devserver/HeroReplies.h"
#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GuideTriggerMap.h"
#include "src/data/TableRows.h"
#include "src/db/DBTableEquipment.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/VXTableView.h"
#include "src/item/HeroNode.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/herolayer/HeroInfoLayer.h"
#include "src/layer/herolayer/HeroInfoRecords.h"
#include "src/layer/herolayer/HeroLayer.h"
#include "src/layer/pub/SourceLackPop.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/manager/ReplySync.h"
#include "tests/game/app/ReturningPlayerFixture.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;

// A way through the equipment steps: the hero whose details the steps are followed on, what
// stands before the details open, and what the player meets on the way.
struct Way {
  const char* name;
  int hero;
  std::function<void(LoopbackHttpServer&)> before;
  std::vector<GuidePosition> shown;  // the steps shown, in order
  int lack = 0;                      // the shortage pop-up met (its id), 0 for none
  bool strengthened = false;         // the bow ends strengthened
};

void PrintTo(const Way& way, std::ostream* os) {
  *os << way.name;
}

constexpr int kBow = 3711;  // the bronze bow the server's one-key equip puts on hero 37

// Every row of the strengthen table asks for one piece of a material the player does not hold.
void strengthenNeedsMaterial(LoopbackHttpServer&) {
  Value rows = gameData().getDataFromCSV("ItemEquipUp");
  for (auto& row : rows) {
    row["need"] = 2210;
    row["num"] = 1;
  }
  gameData().setTable("ItemEquipUp", rows);
  gameData().analyseDataByPrimaryKey();
}

ScriptedReply body(const char* text) {
  return {.body = text};
}
// A reply the developer server sends as written, whatever its own rule would answer.
ScriptedReply asWritten(const char* text) {
  return {.body = text, .asIs = true};
}

const std::vector<GuidePosition> kWholeRoad = {{2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}};
const std::vector<GuidePosition> kPastTheEquip = {{2, 4}, {2, 5}, {2, 7}, {2, 8}, {2, 9}};
const std::vector<GuidePosition> kPastBoth = {{2, 4}, {2, 7}, {2, 8}, {2, 9}};

const Way kWays[] = {
    {"put on and strengthened", 37, nullptr, kWholeRoad, 0, true},
    {"short of gold", 37, [](LoopbackHttpServer&) { gameUser().setGold(100); }, kPastTheEquip, 3},
    {"short of material", 37, strengthenNeedsMaterial, kPastTheEquip, 5},
    {"nothing to strengthen", 37,
     [](LoopbackHttpServer&) {
       gameData().setTable("ItemEquipUp", Value::array());
       gameData().analyseDataByPrimaryKey();
     },
     kPastTheEquip},
    {"strengthen refused",
     37,
     [](LoopbackHttpServer& s) {
       s.answer(hero::kOneKeyStrengthPath, body(R"({"result":1,"msg":"强化失败"})"));
     },
     {{2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}}},
    {"strengthen reply past its bounds",
     37,
     [](LoopbackHttpServer& s) {
       // More balances than there are codes.
       Value reply = json::parse(hero::kOneKeyStrengthReply).value_or(Value());
       reply["playerProperty"] = Value::array();
       for (std::size_t i = 0; i <= vx::kMaxPropertyEntries; ++i) {
         reply["playerProperty"].push_back("403,1");
       }
       s.answer(hero::kOneKeyStrengthPath, {.body = reply.dump()});
     },
     {{2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}}},
    // Read as a lost connection, and so on every try.
    {"strengthen reply no JSON",
     37,
     [](LoopbackHttpServer& s) {
       s.answer(hero::kOneKeyStrengthPath,
                {.body = "<html>busy</html>", .contentType = "text/html"});
     },
     {{2, 4}, {2, 5}, {2, 6}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}}},
    // The server strengthened before the connection went: the second request is refused.
    {"strengthen reply lost, then tried again",
     37,
     [](LoopbackHttpServer& s) {
       s.answerInTurn(hero::kOneKeyStrengthPath,
                      {{.dropConnection = true}, body(hero::kOneKeyStrengthReply)});
     },
     {{2, 4}, {2, 5}, {2, 6}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}}},
    {"equip refused", 37,
     [](LoopbackHttpServer& s) {
       s.answer(hero::kOneKeyEquipPath, asWritten(R"({"result":1,"msg":"装备失败"})"));
     },
     kPastBoth},
    // The request lost on its way, so the server put nothing on.
    {"equip request lost, then tried again",
     37,
     [](LoopbackHttpServer& s) {
       s.answerInTurn(hero::kOneKeyEquipPath,
                      {{.dropConnection = true, .asIs = true}, body(hero::kOneKeyEquipReply)});
     },
     {{2, 4}, {2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}},
     0,
     true},
    {"equip connection lost every time",
     37,
     [](LoopbackHttpServer& s) { s.answer(hero::kOneKeyEquipPath, {.dropConnection = true}); },
     {{2, 4}, {2, 4}, {2, 7}, {2, 8}, {2, 9}}},
    {"an equip that puts nothing on", 37,
     [](LoopbackHttpServer& s) {
       s.answer(hero::kOneKeyEquipPath, asWritten(R"({"result":0,"petId":37,"items":[]})"));
     },
     kPastTheEquip},
    {"nothing to put on", 21, nullptr, kPastBoth},
};

class EquipmentSteps : public ReturningPlayerCity, public testing::WithParamInterface<Way> {
 protected:
  void SetUp() override {
    ReturningPlayerCity::SetUp();
    GuideMarg::getInstance().useSteps(GuideTriggerMap::fromGameData());
  }

  // The details of `hero` with the tutorial at the one-key equip step, as the hero list's step
  // leaves it.
  HeroInfoLayer* openTheDetails(int hero) {
    GuideMarg::getInstance().skipGuideOnGI(2, 4, false);
    press(hud()->getButton("menu_hero"));
    auto* list = topLayout<HeroLayer>();
    if (!list) return nullptr;
    const int position = heroInfo::positionOfHero(list->heroes(), hero);
    list->table()->scrollToCell((position - 1) / HeroLayer::kPerRow, false);
    stepFrames(2);
    press(list->portraitAt(position));
    return topLayout<HeroInfoLayer>();
  }

  // The steps followed as the player does, until none shows: each step's target tapped, a
  // shortage pop-up read and closed. The steps shown, in order.
  std::vector<GuidePosition> followTheSteps(int& lack) {
    std::vector<GuidePosition> shown;
    for (int i = 0; i < 16; ++i) {
      if (auto* pop = dynamic_cast<SourceLackPop*>(findByName(SourceLackPop::kName))) {
        lack = pop->getLackId();
        auto [overlay, story] = GuideMarg::getInstance().getCurrentGuideLayer();
        EXPECT_FALSE(overlay && overlay->isVisibleInTree()) << "a step over the pop-up";
        press(vxtest::findByName(pop, "lackClose"));
        continue;
      }
      auto* overlay = GuideMarg::getInstance().getCurrentGuideLayer().first;
      if (!overlay || !overlay->getCurrentElement()) break;
      shown.push_back(GuideMarg::getInstance().getLastShownSteps());
      press(overlay->getCurrentElement());
    }
    return shown;
  }

  long long bowLevel() {
    for (const auto& piece : table_rows::asList(DBTableEquipment::getData(returning::kUserId))) {
      if (json::getInt(piece, "dbid") == kBow) return json::getInt(piece, "strengLevel");
    }
    return -1;
  }
};

TEST_P(EquipmentSteps, EndOnTheMapWithNoOverlayAndTheWayHomeOpen) {
  const Way& way = GetParam();
  if (way.before) way.before(server);
  ASSERT_NE(openTheDetails(way.hero), nullptr);
  int lack = 0;
  const auto shown = followTheSteps(lack);
  EXPECT_EQ(shown, way.shown);
  EXPECT_EQ(lack, way.lack);
  EXPECT_EQ(GuideMarg::getInstance().getCurrentGuideLayer().first, nullptr) << "no overlay left";
  EXPECT_FALSE(GuideMarg::getInstance().isGuiding());
  EXPECT_NE(server.lastParam(gameloop::kGuideSavePath, "guides").find(R"("index":10)"),
            std::string::npos)
      << "the group's end is saved";
  EXPECT_EQ(bowLevel() > 0, way.strengthened);

  // The group ended on the chapter map's stage point (the returning player's is a box): its
  // pop-up closes and the map's back button goes home.
  auto layouts = LayerManager::topModuleLayouts();
  ASSERT_GE(layouts.size(), 2u);
  ASSERT_NE(dynamic_cast<StageChapterLayer*>(layouts[layouts.size() - 2]), nullptr)
      << "the last step opens the stage's pop-up over the map";
  press(vxtest::findByName(layouts.back(), "popClose"));
  auto* map = topLayout<StageChapterLayer>();
  ASSERT_NE(map, nullptr);
  press(backButtonOf(map));
  EXPECT_EQ(LayerManager::moduleCount(), 1u) << "back on the city";
}

INSTANTIATE_TEST_SUITE_P(Ways, EquipmentSteps, testing::ValuesIn(kWays),
                         [](const testing::TestParamInfo<Way>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             if (*c == ' ' && c[1]) name += '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace vxtest
