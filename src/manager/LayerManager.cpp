#include "src/manager/LayerManager.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "src/manager/BackKey.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/ui/Layer.h"
#include "src/gui/VXPopLayer.h"
#include "src/layer/login_layer/LoginLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/macro/Macro.h"
#include "src/macro/SceneChange.h"
#include "src/manager/ChatToggle.h"
#include "src/network/http/HttpSession.h"
#include "src/network/socket/MsgCenter.h"

namespace {

// Above every layout and module on the running scene.
constexpr int kShieldZOrder = INT_MAX - 1;

// A close that a tap asked for keeps the taps that follow from the screen beneath.
// A shield already up stays as long as it was asked to.
void shieldWhenClosedByTap() {
  auto* director = engine::Director::getInstance();
  if (!director->getEventDispatcher().isDispatchingTouch()) return;
  auto* scene = director->getRunningScene();
  if (scene && scene->getChildByName(LayerManager::kShieldName)) return;
  LayerManager::addShieldLayout(nullptr, LayerManager::kClosedByTapShieldSeconds);
}
// The chat entries of functions lie above the layouts, below toasts and the shield.
constexpr int kChatEntryZOrder = 20000;
constexpr const char* kChatEntryImage = "res/chatroom/chatroom_icon2.png";
constexpr std::string_view kChatFunctions[] = {"multiplyCopy", "camp"};

struct Entry {
  std::shared_ptr<engine::Node> layer;
  bool noHide = false;
  LayoutOptions options;
};

// One module: a root node on the scene while the module is on top, its base and the layouts
// above it, bottom first.
struct Module {
  std::shared_ptr<engine::Node> root;
  std::shared_ptr<engine::Node> base;
  std::vector<Entry> layouts;
  int nextZ = 1;
};

struct State {
  std::vector<Module> modules;
  // Layers removed in this frame, destroyed in the next: a layer may close itself from one of its
  // own callbacks, which must not run on a destroyed node.
  std::vector<std::shared_ptr<engine::Node>> released;
  engine::ScheduleHandle releaseTimer;
};

State& state() {
  static State s;
  return s;
}

void release(std::shared_ptr<engine::Node> node) {
  if (!node) return;
  auto& s = state();
  s.released.push_back(std::move(node));
  if (s.releaseTimer.active()) return;
  s.releaseTimer = engine::Director::getInstance()->getScheduler().scheduleGlobal(
      [](float) { state().released.clear(); }, {.interval = 0, .times = 1, .delay = 0});
}

engine::Node* runningScene() {
  return engine::Director::getInstance()->getRunningScene();
}

Module makeModule(std::shared_ptr<engine::Node> base) {
  backKey::install();
  Module m;
  m.root = engine::Layer::create();
  m.root->setName("layerManagerModule");
  if (auto* scene = runningScene()) scene->addChild(m.root);
  m.base = std::move(base);
  if (m.base) m.root->addChild(m.base, 0);
  return m;
}

Module& topModule() {
  auto& modules = state().modules;
  if (modules.empty()) modules.push_back(makeModule(nullptr));
  return modules.back();
}

// A layout is shown exactly when every layout above it in its module was added with noHide.
void applyVisibility(Module& m) {
  bool covered = false;
  for (auto it = m.layouts.rbegin(); it != m.layouts.rend(); ++it) {
    it->layer->setVisible(!covered);
    if (!it->noHide) covered = true;
  }
  if (m.base) m.base->setVisible(!covered);
}

void destroyModule(Module& m) {
  if (m.root->getParent()) {
    m.root->removeFromParent(true);
  } else {
    m.root->cleanup();
  }
  release(m.root);
}

void clearStack() {
  auto modules = std::move(state().modules);
  state().modules.clear();
  for (auto it = modules.rbegin(); it != modules.rend(); ++it) destroyModule(*it);
}

// Pop-ups opened through the stack close through it.
const bool kPopLayersCloseThroughTheStack = [] {
  VXPopLayer::setRemoveLayoutHandler(
      [](engine::Node& layer) { LayerManager::removeLayout(&layer); });
  return true;
}();

// A screen below a pushed module is off the scene for a while, not closed: its replies still
// reach it.
const bool kCoveredModulesStayOpen = [] {
  HttpSession::getInstance().setOpenQuery([](const engine::Node* root) {
    for (const auto& m : state().modules) {
      if (m.root.get() == root) return true;
    }
    return false;
  });
  return true;
}();

}  // namespace

void LayerManager::addLayout(const std::shared_ptr<engine::Node>& layer, LayoutOptions options) {
  if (!layer) return;
  // A layout opened again moves to the top, alive and with its listeners.
  for (auto& m : state().modules) {
    std::erase_if(m.layouts, [&](const Entry& e) { return e.layer == layer; });
  }
  Module& m = topModule();
  if (layer->getParent()) layer->removeFromParent(false);
  m.root->addChild(layer, m.nextZ++);
  m.layouts.push_back({layer, options.noHide, options});
  for (auto& other : state().modules) applyVisibility(other);
}

void LayerManager::removeLayout(engine::Node* layer) {
  if (!layer) return;
  auto& modules = state().modules;
  for (auto& m : modules) {
    auto it = std::find_if(m.layouts.begin(), m.layouts.end(),
                           [&](const Entry& e) { return e.layer.get() == layer; });
    if (it == m.layouts.end()) continue;
    auto node = std::move(it->layer);
    m.layouts.erase(it);
    node->removeFromParent(true);
    release(std::move(node));
    applyVisibility(m);
    shieldWhenClosedByTap();
    return;
  }
  for (std::size_t i = 0; i < modules.size(); ++i) {
    if (modules[i].base.get() != layer) continue;
    // The base of the top pushed module closes with its module; other bases stay.
    if (i > 0 && i + 1 == modules.size()) return popModule();
    std::printf("removeLayout: the base of a module below stays\n");
    return;
  }
  // A layer shown outside the stack: closing it still takes it away.
  if (layer->getParent()) {
    auto keep = layer->shared_from_this();
    layer->removeFromParent(true);
    release(std::move(keep));
  }
}

void LayerManager::removeLayout() {
  auto& modules = state().modules;
  if (modules.empty() || modules.back().layouts.empty()) return;
  removeLayout(modules.back().layouts.back().layer.get());
}

void LayerManager::pushModule(const std::shared_ptr<engine::Node>& layer) {
  if (!layer) return;
  auto& modules = state().modules;
  if (!modules.empty() && modules.back().root->getParent()) {
    modules.back().root->removeFromParent(false);
  }
  if (layer->getParent()) layer->removeFromParent(false);
  modules.push_back(makeModule(layer));
}

void LayerManager::pushModule(std::nullptr_t, bool fresh, const engine::json::Value& mark) {
  if (!fresh) return;
  clearStack();
  engine::Director::getInstance()->replaceScene(engine::Scene::create());
  state().modules.push_back(makeModule(MainCitylayer::create(mark)));
}

void LayerManager::popModule() {
  auto& modules = state().modules;
  if (modules.size() < 2) return;
  Module top = std::move(modules.back());
  modules.pop_back();
  destroyModule(top);
  if (auto* scene = runningScene()) scene->addChild(modules.back().root);
  shieldWhenClosedByTap();
}

engine::Node* LayerManager::getBaseLayer() {
  auto& modules = state().modules;
  return modules.empty() ? nullptr : modules.front().base.get();
}

void LayerManager::addShieldLayout(engine::Node*, std::optional<double> seconds) {
  auto* scene = runningScene();
  if (!scene) return;
  double lifetime = seconds && *seconds > 0 ? *seconds : kDefaultShieldSeconds;
  auto* shield = scene->getChildByName(kShieldName);
  if (!shield) {
    auto layer = engine::Layer::create();
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch&) { return true; };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, layer.get());
    scene->addChild(layer, kShieldZOrder, kShieldName);
    shield = layer.get();
  }
  // A later shield before this one expired extends it.
  shield->scheduleOnce(
      [shield](float) {
        auto keep = shield->shared_from_this();
        shield->removeFromParent(true);
        release(std::move(keep));
      },
      lifetime, "expire");
}

void LayerManager::removeShieldLayout() {
  auto* scene = runningScene();
  if (!scene) return;
  if (auto* shield = scene->getChildByName(kShieldName)) {
    auto keep = shield->shared_from_this();
    shield->removeFromParent(true);
    release(std::move(keep));
  }
}

std::string LayerManager::chatRoomEntryName(std::string_view sType) {
  return "chatRoomEntry_" + std::string(sType);
}

void LayerManager::addChatRoom(const ChatRoomParams& params) {
  auto* scene = runningScene();
  if (!scene) return;
  if (std::find(std::begin(kChatFunctions), std::end(kChatFunctions), params.sType) ==
      std::end(kChatFunctions)) {
    std::printf("addChatRoom: no chat entry for %s\n", params.sType.c_str());
    return;
  }
  std::string name = chatRoomEntryName(params.sType);
  if (scene->getChildByName(name)) return;
  auto button = vx::createButton({.normalFile = kChatEntryImage});
  engine::Node* host = scene;
  engine::Node* self = button.get();
  std::string origin = params.sType;
  button->setTouchEndedCallback(
      [host, self, origin](engine::Touch&) { vx::showChatroom(host, self, origin); });
  button->setPosition(60, 120);
  scene->addChild(button, kChatEntryZOrder, name);
}

void LayerManager::removeChatRoom(std::string_view sType) {
  auto* scene = runningScene();
  if (!scene) return;
  if (auto* entry = scene->getChildByName(chatRoomEntryName(sType))) {
    auto keep = entry->shared_from_this();
    entry->removeFromParent(true);
    release(std::move(keep));
  }
}

void LayerManager::backToLoginLayer(bool cheat) {
  vx::replaceToLoginScene({.cheat = cheat});
}

void LayerManager::reset() {
  clearStack();
  removeShieldLayout();
  HttpSession::getInstance().endSession();
}

std::vector<engine::Node*> LayerManager::topModuleLayouts() {
  std::vector<engine::Node*> out;
  auto& modules = state().modules;
  if (modules.empty()) return out;
  if (modules.back().base) out.push_back(modules.back().base.get());
  for (auto& e : modules.back().layouts) out.push_back(e.layer.get());
  return out;
}

std::optional<LayoutOptions> LayerManager::optionsOf(const engine::Node* layer) {
  for (const auto& m : state().modules) {
    for (const auto& e : m.layouts) {
      if (e.layer.get() == layer) return e.options;
    }
  }
  return std::nullopt;
}

std::size_t LayerManager::moduleCount() {
  return state().modules.size();
}
