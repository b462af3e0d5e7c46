#include "src/layer/pub/SourceLackPop.h"

#include "engine/ui/Label.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/macro/Macro.h"
#include "src/manager/PageFrame.h"

namespace {

struct Lack {
  int id;
  const char* title;
  std::vector<std::string> ways;
};

const Lack kLacks[] = {
    {1, "钻石不足", {"前往充值获得钻石", "参与活动领取钻石"}},
    {2, "体力不足", {"使用钻石购买体力", "等待体力自然恢复"}},
    {3, "金币不足", {"使用点金手兑换金币", "挑战金币副本"}},
    {4, "勾玉不足", {"挑战勾玉副本", "完成每日任务"}},
    {5, "道具不足", {"挑战关卡获得道具", "在商店中购买"}},
    {6, "幸运币不足", {"参与活动获得幸运币"}},
};

constexpr const char* kTitleTail = ",你可以通过以下途径获得";
constexpr engine::Size kPanelSize{520, 320};

}  // namespace

std::shared_ptr<SourceLackPop> SourceLackPop::create(const SourceLackParams& params) {
  auto pop = std::shared_ptr<SourceLackPop>(new SourceLackPop());
  pop->init({});
  pop->setName(kName);
  pop->_id = params.id;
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
  _title = std::string(lack->title) + kTitleTail;
  _ways = lack->ways;

  auto screen = getContentSize();
  auto panel = vx::getScaleNode("res/common/dialog_bg.png", kPanelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);
  auto title = VXLabel::create(_title, 22);
  title->setName("lackTitle");
  title->setAnchorPoint({0.5f, 0.5f});
  title->setPosition(kPanelSize.width / 2, kPanelSize.height - 40);
  panel->addChild(title);
  float y = kPanelSize.height - 100;
  for (const auto& way : _ways) {
    auto line = VXLabel::create(way, 20);
    line->setAnchorPoint({0.5f, 0.5f});
    line->setPosition(kPanelSize.width / 2, y);
    panel->addChild(line);
    y -= 44;
  }
  std::weak_ptr<engine::Node> weak = shared_from_this();
  auto close = vx::createBtnClose([weak] {
    if (auto self = weak.lock()) static_cast<SourceLackPop&>(*self).hide();
  });
  close->setName("lackClose");
  close->setPosition(kPanelSize.width - 20, kPanelSize.height - 20);
  panel->addChild(close);
  addContent(panel);
}
