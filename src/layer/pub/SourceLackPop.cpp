#include "src/layer/pub/SourceLackPop.h"

#include "engine/ui/Label.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/layer/guide/GuideHold.h"
#include "src/macro/Macro.h"
#include "src/macro/ReplaceLayer.h"
#include "src/manager/PageFrame.h"

namespace {

// A way to more of the resource: its text and the screen it jumps to.
struct Way {
  const char* text;
  int jumpId;
};

struct Lack {
  int id;
  const char* resource;
  std::vector<Way> ways;
};

// JumpIds: 1 main-line chapters, 8 store, 13 stamina purchase, 14 diamonds to gold, 15 diamonds
// to jade, 20 activities, 23 daily tasks, 29 trial hall, 42 recharge.
const Lack kLacks[] = {
    {1, "钻石", {{"前往充值获得钻石", 42}, {"参与活动领取钻石", 20}}},
    {2, "体力", {{"使用钻石购买体力", 13}, {"参与活动领取体力", 20}}},
    {3, "金币", {{"使用点金手兑换金币", 14}, {"挑战金币副本", 29}}},
    {4, "勾玉", {{"使用钻石兑换勾玉", 15}, {"挑战勾玉副本", 29}, {"完成每日任务", 23}}},
    {5, "道具", {{"挑战关卡获得道具", 1}, {"在商店中购买", 8}}},
    {6, "幸运币", {{"参与活动获得幸运币", 20}}},
};

constexpr const char* kLackTail = "不足,你可以通过以下途径获得";
constexpr const char* kMoreHead = "你可以通过以下途径获得";
constexpr engine::Size kPanelSize{520, 320};

}  // namespace

std::shared_ptr<SourceLackPop> SourceLackPop::create(const SourceLackParams& params) {
  auto pop = std::shared_ptr<SourceLackPop>(new SourceLackPop());
  pop->init({});
  pop->setName(kName);
  pop->_id = params.id;
  pop->_lacking = params.lacking;
  // A tutorial step waits until the player has read and closed it.
  GuideHold::holdWhileShown(*pop, GuideHold::Kind::PopUp);
  pop->build();
  pop->show();
  return pop;
}

void SourceLackPop::build() {
  // Any other id is told as a lack of diamonds, the way hero details treat unknown kinds.
  const Lack* lack = &kLacks[0];
  for (const auto& l : kLacks) {
    if (l.id == _id) lack = &l;
  }
  _title = _lacking ? std::string(lack->resource) + kLackTail
                    : std::string(kMoreHead) + lack->resource;
  _ways.clear();
  for (const auto& way : lack->ways) _ways.emplace_back(way.text);

  auto screen = getContentSize();
  auto panel = vx::getScaleNode("res/common/dialog_bg.png", kPanelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);
  auto title = VXLabel::create(_title, 22);
  title->setName("lackTitle");
  title->setAnchorPoint({0.5f, 0.5f});
  title->setPosition(kPanelSize.width / 2, kPanelSize.height - 40);
  panel->addChild(title);
  std::weak_ptr<engine::Node> self = shared_from_this();
  float y = kPanelSize.height - 100;
  for (std::size_t i = 0; i < lack->ways.size(); ++i) {
    const int jumpId = lack->ways[i].jumpId;
    auto button = vx::createCommonButton(
        {.text = lack->ways[i].text,
         .fontSize = 20,
         .endCallback =
             [self, jumpId](engine::Touch&) {
               auto pop = self.lock();
               if (!pop) return;
               engine::Node* over = pop->getParent();
               static_cast<SourceLackPop&>(*pop).hide();
               replaceLayer({.id = jumpId, .fNode = over});
             },
         .pos = engine::Vec2{kPanelSize.width / 2, y},
         .btnSize = engine::Size{300, 40}});
    button->setName(wayName(i));
    panel->addChild(button);
    y -= 54;
  }
  auto close = vx::createBtnClose([self] {
    if (auto pop = self.lock()) static_cast<SourceLackPop&>(*pop).hide();
  });
  close->setName("lackClose");
  close->setPosition(kPanelSize.width - 20, kPanelSize.height - 20);
  panel->addChild(close);
  addContent(panel);
}
