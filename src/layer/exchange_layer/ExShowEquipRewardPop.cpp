/*
 * Lays out the cards of a draw reply in centred rows. create() parses the reply, and init() works
 * out each card's place from its index, then adds the card with a caption below it. No result is
 * kept afterwards; the OK button just pops the module.
 */
#include "src/layer/exchange_layer/ExShowEquipRewardPop.h"

#include <algorithm>
#include <string>

#include "engine/platform/Json.h"
#include "engine/render/View.h"
#include "engine/ui/Label.h"
#include "src/gui/vx/VXLabel.h"
#include "src/item/HeroNode.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"
#include "src/manager/LayerManager.h"

namespace json = engine::json;

namespace {

constexpr float kSlotWidth = 130;
constexpr float kRowHeight = 150;
constexpr float kNameBelow = 62;

}  // namespace

std::shared_ptr<ExShowEquipRewardPop> ExShowEquipRewardPop::create(const json::Value& reply) {
  auto pop = std::make_shared<ExShowEquipRewardPop>();
  pop->init(RecruitReply::parse(reply));
  return pop;
}

void ExShowEquipRewardPop::init(const RecruitReply& reply) {
  VXDialog::init(200);
  setName("ExShowEquipRewardPop");
  const auto size = engine::View::getInstance().getDesignSize();
  const int count = static_cast<int>(reply.results.size());
  // The division rounds up, and the block of rows is centred 30 above the middle: 7 results give
  // (7 + 4) / 5 = 2 rows, at +105 and -45. With no results only the OK button appears.
  const int rows = (count + kPerRow - 1) / kPerRow;
  const float top = size.height / 2 + (rows - 1) * kRowHeight / 2 + 30;
  for (int i = 0; i < count; ++i) {
    const RecruitResult& r = reply.results[static_cast<std::size_t>(i)];
    const int row = i / kPerRow;
    // A short last row is centred by its own count: with 7 results row 1 holds 2 cards, 65 to
    // either side of the middle.
    const int inRow = std::min(kPerRow, count - row * kPerRow);
    const float x =
        size.width / 2 + (static_cast<float>(i % kPerRow) - (inRow - 1) / 2.0f) * kSlotWidth;
    const float y = top - row * kRowHeight;
    std::shared_ptr<engine::Node> card;
    std::string name;
    // Only a new hero gets a portrait; a hero the player already owned takes the item branch.
    if (r.showType == RecruitResult::kNewHero) {
      card = HeroNode::createWithParams(
          {.heroid = static_cast<int>(r.petId), .star = r.starLevel, .needSwallow = true});
      name = drawnHeroName(r.petId);
    } else {
      auto item = ItemNode::createWithParams(
          {._type_ = 4,
           .itemId = r.itemId,
           .count = r.itemCount ? json::Value(*r.itemCount) : json::Value(),
           .needSwallow = true});
      name = item->_Name;
      card = item;
    }
    card->setAnchorPoint({0.5f, 0.5f});
    card->setPosition(x, y);
    addChild(card, 1, "rewardCard");
    auto caption =
        VXLabel::createWithParams({.text = name, .fontSize = 18, .pos = {x, y - kNameBelow}});
    addChild(caption, 1, "rewardName");
  }
  auto ok =
      vx::createCommonButton({.text = std::string(LANGUAGE_BTN_KEY.sure),
                              .endCallback = [](engine::Touch&) { LayerManager::popModule(); },
                              .pos = engine::Vec2{size.width / 2, 80},
                              .btnSize = engine::Size{130, 46}});
  addChild(ok, 2, "okBtn");
}
