/*
 * Shows the chosen item of a wish day and sends the wish for it to the server. create stores the
 * parameters before build, because build reads the item from sData and its amount from the parent
 * page's day rows. The wish button leads to wish, whose accepted reply updates the parent page, if
 * that still exists, and then closes the pop-up. The request callbacks hold the pop-up weakly, so
 * a reply that comes after it has gone does not touch it.
 */
#include "src/layer/weaponshop_layer/WeaponShopDescPop.h"

#include "engine/platform/Json.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/PrayerLayer.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PageFrame.h"
#include "src/network/http/ClientHttp.h"

namespace json = engine::json;
using Value = json::Value;

namespace {
constexpr engine::Size kPanelSize{420, 280};
constexpr const char* kWishCaption = "许 愿";
}  // namespace

std::shared_ptr<WeaponShopDescPop> WeaponShopDescPop::create(const WeaponShopDescParams& params) {
  std::shared_ptr<WeaponShopDescPop> pop(new WeaponShopDescPop());
  pop->_params = params;
  pop->init({.isRemoveLayout = params.removeLayout});
  pop->setName(kName);
  pop->build();
  return pop;
}

void WeaponShopDescPop::build() {
  auto panel = vx::getScaleNode(kPanel, kPanelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  const engine::Size win = getContentSize();
  panel->setPosition(win.width / 2, win.height / 2);
  const Value& data = _params.sData;
  auto page = _params.parentLayer.lock();
  Value row;
  // Slots count from 1 and rows from 0, so slot 3 reads row 2. If the page is gone or the slot is
  // out of range, row stays null and the amount is getNumber's default.
  if (page && _params.sPrayId >= 1 && _params.sPrayId <= static_cast<int>(page->dayRows().size())) {
    row = page->dayRows()[static_cast<std::size_t>(_params.sPrayId - 1)];
  }
  auto icon = ItemNode::createWithParams({._type_ = json::getInteger<int>(data, "_type_", 4),
                                          .itemId = json::getInteger<int>(data, "itemId"),
                                          .count = json::getNumber(row, "itemnum"),
                                          .touchShowTip = true});
  icon->setAnchorPoint({0.5f, 0.5f});
  icon->setPosition(kPanelSize.width / 2, kPanelSize.height - 90);
  panel->addChild(icon, 1, "wishItem");
  // The name is read from the icon, so the icon has to be created first.
  auto name = vx::createLabel({.text = icon->_Name, .fontSize = 20});
  name->setPosition(kPanelSize.width / 2, kPanelSize.height - 160);
  panel->addChild(name, 1, "wishItemName");
  auto cost = vx::createLabel({.text = LANGUAGE_KEY_PRAYER[3], .fontSize = 16});
  cost->setPosition(kPanelSize.width / 2, kPanelSize.height - 192);
  panel->addChild(cost, 1);
  auto button = vx::createCommonButton({.text = kWishCaption,
                                        .endCallback = [this](auto&) { wish(); },
                                        .btnColor = "green", .btnSize = engine::Size{140, 46}});
  button->setPosition(kPanelSize.width / 2, 40);
  panel->addChild(button, 1, "wishButton");
  _wish = button.get();
  auto closeButton = vx::createBtnClose([this] { close(); });
  closeButton->setPosition(kPanelSize.width - 10, kPanelSize.height - 10);
  panel->addChild(closeButton, 2, "wishClose");
  addContent(panel);
}

void WeaponShopDescPop::wish() {
  // One wish at a time: taps are ignored until the running request has answered, so a double tap
  // cannot send two wishes.
  if (_pending) return;
  _pending = true;
  std::weak_ptr<engine::Node> weak = weak_from_this();
  ClientHttp::requestAsyncInGameWithParams(
      {.modules = "makeWish?",
       .params = Value{{"day", _params.sPrayDay}, {"index", _params.sPrayId}},
       .successCallback =
           [weak](const HttpResponse& reply) {
             auto pop = std::static_pointer_cast<WeaponShopDescPop>(weak.lock());
             if (!pop) return;
             // Cleared before the result is checked, so that a refused wish can be tried again
             // from the open pop-up.
             pop->_pending = false;
             if (!isResultOk(reply)) {
               const std::string msg = json::getString(reply, "msg");
               VXTOAST(msg.empty() ? std::string(LANGUAGE_TIPS_WEBERROR) : msg);
               return;
             }
             if (auto page = pop->_params.parentLayer.lock()) {
               // The reply is handed to the page before refreshUI, so that the redraw works from
               // the new figures.
               page->takeWish(reply);
               page->createAnimationIcon(pop->_params.sPrayId);
               // The wish-point countdown starts again only from a countdown the reply sends.
               page->refreshUI(true, json::has(reply, "diffTime"));
             }
             pop->close();
           },
       .failedCallback =
           [weak] {
             // The toast appears even when the pop-up is gone; the pending flag is reset if it is
             // still there, which makes the button usable again.
             VXTOAST(LANGUAGE_TIPS_WEBERROR);
             if (auto pop = std::static_pointer_cast<WeaponShopDescPop>(weak.lock())) pop->_pending = false;
           },
       .loadingType = HTTP_LOADING_TYPE::CIRCLE,
       .loadingParent = weak});
}

void WeaponShopDescPop::close() {
  // The way out has to match the way in: a pop-up opened through the screen stack leaves through
  // LayerManager, one added as a plain child is detached from its parent.
  if (_params.removeLayout) {
    LayerManager::removeLayout(this);
  } else {
    removeFromParent();
  }
}
