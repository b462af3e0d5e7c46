// The warehouse fixture: the main city of a level-40 player (user 4242) whose local store holds
// the fixture bag, the page opened from the HUD's backpack button, the loopback game server's
// received parameters, the events the page raises and the toasts shown.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/db/DBTableItem.h"
#include "src/db/LocalStore.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/init/ModuleList.h"
#include "src/layer/warehouse_layer/EquipItem.h"
#include "src/layer/warehouse_layer/WarehouseLayer.h"
#include "src/macro/Toast.h"
#include "src/vx/EventBus.h"
#include "devserver/WarehouseReplies.h"
#include "tests/game/layer/mainCityLayer/MainCityFixture.h"
#include "tests/support/NodeQuery.h"

namespace vxtest {

class WarehouseTest : public MainCityTest {
 protected:
  using Value = engine::json::Value;
  static constexpr int kUser = 4242;

  void SetUp() override {
    MainCityTest::SetUp();
    givePlayer();
    LocalStore::getInstance().use(kUser);
    for (std::string_view name : {CUSTOM_EVENT::REFRESH_TOP_INFO, CUSTOM_EVENT::REFRESH_MAINCITY_INFO,
                                  CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT}) {
      std::string tag(name);
      vx::addEventListener({name, [this, tag](engine::EventCustom& e) {
                              events.push_back(e.data().is_null() ? tag : tag + ":" + e.data().dump());
                            }});
    }
  }

  // Stores the stacks (reply form) in the local store.
  static void storeBag(const Value& stacks) {
    for (const auto& s : stacks) ASSERT_TRUE(DBTableItem::insertData(kUser, s));
  }
  static void storeFixtureBag() { storeBag(Value::parse(warehouseReplies::kWarehouseBag)); }
  static Value stack(long long dbid, long long itemid, long long count) {
    return Value{{"dbId", dbid}, {"itemId", itemid}, {"count", count}};
  }

  // The city, then the page through the backpack button, once the tap's shield has gone.
  WarehouseLayer& openPage() {
    ModuleList::registerAll(ModuleLoader::getInstance());
    auto* city = openCity();
    tap(button(city, "menu_backpack"));
    page = nullptr;
    for (auto* layer : LayerManager::topModuleLayouts()) {
      if (auto* p = dynamic_cast<WarehouseLayer*>(layer)) page = p;
    }
    EXPECT_NE(page, nullptr);
    stepSeconds(1.05);
    return *page;
  }
  VXPushButton& button(MainCitylayer* city, std::string_view name) {
    auto* b = dynamic_cast<VXPushButton*>(vxtest::findByName(city, name));
    EXPECT_NE(b, nullptr) << name;
    return *b;
  }

  // The dbids of the tab in shown order.
  std::vector<std::string> shownDbids() const {
    std::vector<std::string> out;
    for (long at = 1; at <= static_cast<long>(page->shownCount()); ++at) {
      auto stack = page->shownAt(at);
      out.push_back(stack ? stack->dbid : "?");
    }
    return out;
  }
  // The dbids whose icons carry the selection mark among the rows built.
  std::vector<std::string> markedDbids() const {
    std::vector<std::string> out;
    for (const auto& dbid : shownDbids()) {
      if (auto* icon = page->iconOf(dbid); icon && WarehouseLayer::isMarked(*icon)) {
        out.push_back(dbid);
      }
    }
    return out;
  }
  void tapTab(int tag) {
    tap(*page->tabButton(tag));
    stepSeconds(0.5);
  }
  void tapIcon(const std::string& dbid) {
    auto* icon = page->iconOf(dbid);
    ASSERT_NE(icon, nullptr) << dbid;
    tap(*icon);
    stepSeconds(0.5);
  }
  // The panel's visible and enabled action button.
  VXPushButton* actionButton() const {
    for (auto* b : {page->useButton(), page->sellButton()}) {
      if (b && b->isVisible() && b->isEnable()) return b;
    }
    return nullptr;
  }
  bool showsUse() const { return actionButton() == page->useButton(); }
  bool showsSale() const { return actionButton() == page->sellButton(); }

  // The count a stack has in the local store; -1 when the store has no such stack.
  static long long storedCount(long long dbid) {
    Value found = DBTableItem::getData(kUser, Value{{"dbid", dbid}});
    if (!found.is_object() || found.empty()) return -1;
    return engine::json::getInt(found, "count", -1);
  }

  // Every toast shown since the last call, oldest first.
  std::vector<std::string> takeToasts() {
    std::vector<std::string> out;
    for (auto* toast : findAllByName(&scene(), vx::kToastName)) {
      for (const auto& child : toast->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) out.push_back(label->getString());
      }
      toast->setName("seenToast");
    }
    return out;
  }
  std::vector<std::string> takeEvents() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
  long count(const std::vector<std::string>& list, std::string_view what) const {
    return std::count(list.begin(), list.end(), std::string(what));
  }
  // The parameters of the requests to a path, in order.
  std::vector<std::multimap<std::string, std::string>> sent(const std::string& path) const {
    std::vector<std::multimap<std::string, std::string>> out;
    for (const auto& r : server.requests()) {
      if (r.path == path) out.push_back(r.params);
    }
    return out;
  }
  static std::string param(const std::multimap<std::string, std::string>& p, const std::string& k) {
    auto it = p.find(k);
    return it == p.end() ? "<none>" : it->second;
  }

  WarehouseLayer* page = nullptr;
  std::vector<std::string> events;
};

}  // namespace vxtest
