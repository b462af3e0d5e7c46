/*
 * Lays out a fixed panel with one row per entry and keeps, for each, its node and its button if it
 * has one. The row's index ties everything together: it sets the height on the panel, is bound
 * into the button's callback and, plus one, is the position the parent page receives. When the
 * parent reports success, the same index finds the row whose button gives way to the stamp.
 */
#include "src/layer/activity_layer/LoginDailyRewardPopLayer.h"

#include <string>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageFormat.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/macro/Macro.h"
#include "src/manager/PageFrame.h"

namespace json = engine::json;

namespace {

constexpr engine::Size kPanelSize{640, 440};
constexpr float kRowHeight = 105;
// The centre of the first row; later ones sit kRowHeight lower, so the first three are at 318, 213
// and 108.
constexpr float kRowTop = 318;

// A member, or its other name when the first is absent.
const json::Value& either(const json::Value& row, std::string_view key, std::string_view other) {
  // A member that is present but null counts as absent too. The result refers into `row`, so it
  // must not outlive it.
  const json::Value& v = json::member(row, key);
  return v.is_null() ? json::member(row, other) : v;
}

}  // namespace

// Any `kind` other than kOnlineReward, the empty default included, gives the login-days wording.
// The content is built before show() is called.
std::shared_ptr<LoginDailyRewardPopLayer> LoginDailyRewardPopLayer::create(
    const Value& rows, const std::shared_ptr<engine::Node>& parent, std::string_view kind) {
  std::shared_ptr<LoginDailyRewardPopLayer> pop(new LoginDailyRewardPopLayer());
  pop->init({});
  pop->setName(kName);
  pop->_parent = parent;
  pop->build(rows, kind == kOnlineReward);
  pop->show();
  return pop;
}

engine::Node* LoginDailyRewardPopLayer::rowNode(std::size_t index) const {
  return index < _rows.size() ? _rows[index].node.get() : nullptr;
}

VXPushButton* LoginDailyRewardPopLayer::rowButton(std::size_t index) const {
  return index < _rows.size() ? _rows[index].button : nullptr;
}

void LoginDailyRewardPopLayer::build(const Value& rows, bool onlineWording) {
  const engine::Size screen = getContentSize();
  auto panel = vx::getScaleNode(kPanelImage, kPanelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);
  auto title = vx::createSprite(kTitleImage, {0.5f, 1});
  title->setPosition(kPanelSize.width / 2, kPanelSize.height - 8);
  panel->addChild(title, 1);
  auto close = vx::createBtnClose([this] { hide(); });
  close->setPosition(kPanelSize.width - 10, kPanelSize.height - 10);
  close->setName("closeButton");
  panel->addChild(close, 3);

  // Anything but an array gives a panel with its title and close button and no rows.
  if (rows.is_array()) {
    for (const auto& r : rows) {
      // Taken before the row is appended, so it equals the place the row will have in _rows. That
      // holds because every pass of the loop ends with exactly one push_back.
      const std::size_t index = _rows.size();
      auto node = engine::Node::create();
      node->setContentSize({kPanelSize.width - 40, kRowHeight});
      node->setAnchorPoint({0.5f, 0.5f});
      node->setPosition(kPanelSize.width / 2, kRowTop - static_cast<float>(index) * kRowHeight);
      node->setName("rewardRow_" + std::to_string(index + 1));
      panel->addChild(node, 2);

      const std::string text =
          onlineWording ? LANGUAGE_TIPS_onlineTotalTurnRewardDescTextJq(json::getInteger<int>(r, "needTimes"))
                        : LANGUAGE_TIPS_loginTotalRewardDescTextJq(json::getInteger<int>(r, "rewardday"));
      auto desc = vx::createLabel({.text = text, .fontSize = 22, .anchor = {0, 0.5f}});
      desc->setPosition(20, kRowHeight / 2);
      desc->setName("rowText");
      node->addChild(desc);

      auto icon = ItemNode::createWithParams(
          {._type_ = json::toInteger<int>(either(r, "reward1type", "reward1")).value_or(0),
           .itemId = json::member(r, "reward1id").is_null() ? Value(0) : json::member(r, "reward1id"),
           .count = either(r, "reward1count", "reward1num"),
           .touchShowTip = true});
      icon->setAnchorPoint({0.5f, 0.5f});
      icon->setPosition(330, kRowHeight / 2);
      node->addChild(icon);

      const std::string state = json::getString(r, "rewardState");
      Row row{.node = node};
      // A missing state is treated like "cannotReward" and gets a red button; "canReward" gets a
      // green one. Any other text counts as claimed and gets the stamp.
      if (state.empty() || state == "canReward" || state == "cannotReward") {
        // Binds the index and not a pointer to the Row, since _rows still grows and may move its
        // elements.
        auto button = activityWidgets::claimButton(state == "canReward", [this, index] { press(index); }, false);
        button->setPosition(node->getContentSize().width - 80, kRowHeight / 2);
        button->setName("claimButton");
        node->addChild(button, 1);
        row.button = button.get();
      } else {
        auto mark = activityWidgets::claimedStamp();
        mark->setPosition(node->getContentSize().width - 80, kRowHeight / 2);
        mark->setName("claimedStamp");
        node->addChild(mark, 1);
      }
      _rows.push_back(std::move(row));
    }
  }
  addContent(panel);
}

void LoginDailyRewardPopLayer::press(std::size_t index) {
  auto parent = _parent.lock();
  // The interface is no base of Node, so the cast has to be checked at run time. It yields null
  // both for a parent that is gone and for one that is not a CumulativeRewardParent, and the press
  // then does nothing. The local `parent` keeps the page alive during the call.
  auto* page = dynamic_cast<CumulativeRewardParent*>(parent.get());
  if (!page) return;
  // Held weakly, so a claim under way does not keep a closed pop-up alive; the callback finds null
  // if it is gone.
  std::weak_ptr<engine::Node> self = shared_from_this();
  page->httpToGetTotalReward(static_cast<int>(index) + 1, [self, index] {
    auto pop = std::static_pointer_cast<LoginDailyRewardPopLayer>(self.lock());
    // A pop-up that was closed meanwhile has left its parent: nothing to stamp.
    if (pop && pop->getParent()) pop->stamp(index);
  });
}

void LoginDailyRewardPopLayer::stamp(std::size_t index) {
  Row& row = _rows[index];
  // A row that already has its stamp is left alone, so a repeated completion does not add a second
  // one.
  if (!row.button) return;
  // The position is read first because the row's node owns the button: once removed, it may be
  // destroyed, and the plain pointer is cleared for the same reason.
  const engine::Vec2 at = row.button->getPosition();
  row.button->removeFromParent();
  row.button = nullptr;
  auto mark = activityWidgets::claimedStamp();
  mark->setPosition(at);
  mark->setName("claimedStamp");
  row.node->addChild(mark, 1);
}
