/*
 * Builds the pop-up that sells part of a warehouse stack by configuring a shared
 * WarehouseCountPop. The count pop-up reports the chosen quantity through onCount, which rewrites
 * the total line, and through onConfirm, which sends the sale. An accepted reply goes to the
 * caller's callback first, then the currency bars are told to refresh, and last the pop-up hides.
 */
#include "src/layer/warehouse_layer/WareouseSellPop.h"

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/gui/vx/VXLabel.h"
#include "src/init/CustomEvent.h"
#include "src/language/LangArg.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Toast.h"
#include "src/network/http/ClientHttp.h"
#include "src/network/http/HttpRequest.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = engine::json::Value;

std::shared_ptr<WarehouseCountPop> WareouseSellPop::create(const WarehouseItem& item,
                                                           SellCallback callback) {
  // The unit price comes from the item's row in ItemInfoList, found by item id, and not from the
  // stack being sold.
  const double price = json::getNumber(
      gameData().getRowByPrimaryKey("ItemInfoList", std::to_string(item.itemid)), "price");
  auto total = VXLabel::create("", 18);
  total->setName("sellTotal");
  // onConfirm needs the pop-up, which does not exist until create returns, so the handler shares
  // this slot, which is filled afterwards. The slot is weak so that the pop-up's own handler does
  // not keep it alive.
  auto weakPop = std::make_shared<std::weak_ptr<WarehouseCountPop>>();
  auto pop = WarehouseCountPop::create(
      {.title = item.name,
       .greatest = item.count,
       .onConfirm =
           [weakPop, dbid = item.dbid, callback](std::int64_t count) {
             auto self = weakPop->lock();
             if (!self) return;
             std::weak_ptr<WarehouseCountPop> weak = self;
             // The pop-up closes on every outcome, a failed sale's too (its toast tells why):
             // left open, it would cover the page for the rest of the visit.
             auto close = [weak] {
               if (auto pop = weak.lock()) pop->hide();
             };
             ClientHttp::requestAsyncInGameWithParams(
                 {.modules = kEndpoint,
                  .params = Value{{"dbId", dbid}, {"count", count}},
                  .successCallback =
                      [close, dbid, callback](const Value& reply) {
                        if (!isResultOk(reply)) {
                          VXTOAST(refusalText(reply));
                          return close();
                        }
                        // The gold total and the stack's new count are the server's figures; dbId
                        // is that of the sold stack. The untouched reply goes along as the second
                        // argument.
                        Value result{{"silver", json::member(reply, "silver")},
                                     {"dbId", dbid},
                                     {"itemCount", json::member(reply, "itemCount")}};
                        if (callback) callback(result, reply);
                        // After the page has stored the new gold total, so the bars show it.
                        vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
                        close();
                      },
                  .failedCallback =
                      [close] {
                        VXTOAST(LANGUAGE_TIPS_WEBERROR);
                        close();
                      },
                  .loadingType = HTTP_LOADING_TYPE::CIRCLE,
                  .loadingParent = weak,
                  .targetNeedsToRetain = self});
           },
       .keepOpen = true,
       .onCount =
           [total, price](std::int64_t count) {
             // A price of 50 and a count of 3 multiply to 150. Unit price and total both pass
             // through shortNumberText, while the count is written in full.
             total->setString(std::string(LANGUAGE_SHOP_TIPS1) + ": " + shortNumberText(price) +
                              "  x" + std::to_string(count) + " = " +
                              shortNumberText(price * static_cast<double>(count)));
           }});
  *weakPop = pop;
  total->setAnchorPoint({0.5f, 0.5f});
  total->setPosition(WarehouseCountPop::kPanelSize.width / 2, 90);
  pop->panel()->addChild(total, 1);
  return pop;
}
