/*
 * Builds the tip for a currency box. create takes the text from tipText, measures the label and
 * only then makes the background to fit it. For stamina below its cap tipText adds the time from
 * secondsToNextPoint. The text is set once, so a tip that stays open does not count down.
 */
#include "src/common_layer/BoxTipsNode.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/gui/vx/VXLabel.h"
#include "src/language/LanguageFormat.h"
#include "src/macro/Macro.h"

namespace {

constexpr float kPadding = 12;
constexpr float kFontSize = 18;

std::string amount(double v) { return engine::json::numberText(v); }

// At least two digits, and every digit of a larger count: 7 is "07", 123456789 stays whole.
std::string twoDigits(long long v) {
  std::string text = std::to_string(v);
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return text;
}

// The seconds to the next stamina point: the server's countdown less the time since it came.
long long secondsToNextPoint() {
  auto& user = gameUser();
  auto since = engine::json::toNumber(user.getTiliSystemTime());
  double left = engine::json::toNumber(user.getTiliRestCD()).value_or(0);
  // With 300 s sent and 40.5 s passed, 259.5 are left, which rounds up to 260. Without a usable
  // arrival time the countdown is taken as sent, and an overdue one gives 0.
  if (since) left -= user.deviceNow() - *since;
  return std::max(0LL, static_cast<long long>(std::ceil(left)));
}

}  // namespace

std::string BoxTipsNode::tipText(int index) {
  auto& user = gameUser();
  switch (index) {
    case 1: {
      const double now = user.getTiliNow(), cap = user.getTiliMax();
      std::string extra;
      // At or above the cap no point is awaited, so extra stays empty.
      if (now < cap) {
        const long long s = secondsToNextPoint();
        // 3725 s gives "01", "02" and "05"; the hours do not wrap at 24.
        extra = LANGUAGE_KEY_BOXTIPSEXTRA1(twoDigits(s / 3600), twoDigits(s / 60 % 60),
                                           twoDigits(s % 60));
      }
      return LANGUAGE_KEY_BOXTIPS1(amount(now), amount(cap), extra);
    }
    case 2:
      return "金币\n当前拥有金币：" + amount(user.getGold());
    case 3:
      return "勾玉\n当前拥有勾玉：" + amount(user.getFeicui());
    // Takes 4 and every index outside 1 to 3, so an unknown box also shows the diamonds.
    default:
      return "钻石\n当前拥有钻石：" + amount(user.getIngot());
  }
}

std::shared_ptr<BoxTipsNode> BoxTipsNode::create(int index) {
  auto tips = std::shared_ptr<BoxTipsNode>(new BoxTipsNode());
  tips->_index = index;
  auto label = VXLabel::create(tipText(index), kFontSize);
  label->setName("boxTipsText");
  label->setAnchorPoint({0, 0});
  label->setPosition(kPadding, kPadding);
  const engine::Size text = label->getContentSize();
  // Padding counts on both sides: a text of 100 x 20 gives a tip of 124 x 44.
  const engine::Size size{text.width + 2 * kPadding, text.height + 2 * kPadding};
  auto back = vx::getScaleNode("res/common/common_scalebg_1.png", size);
  back->setAnchorPoint({0, 0});
  tips->addChild(back);
  tips->addChild(label, 1);
  tips->setContentSize(size);
  return tips;
}
