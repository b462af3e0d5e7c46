// The hero details screen's tab column, its function panels, the four function buttons, the
// red points, the shortage pop-up, the reset preview and the tutorial steps.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "engine/core/ActionInstant.h"
#include "engine/platform/Json.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableArtifact.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/NodeHelper.h"
#include "src/language/LanguageZh.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/herolayer/HeroInfoLayer.h"
#include "src/layer/herolayer/HeroStarUpNode.h"
#include "src/layer/herolayer/HeroSummaryPanel.h"
#include "src/layer/pub/SourceLackPop.h"
#include "src/macro/Macro.h"
#include "src/macro/Openers.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/Toast.h"
#include "src/macro/UnlockCheck.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/ClientHttp.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// The touch size is also the layout grid: fitScale() shrinks the looks to it, fittedLook() centres
// them in it, and buildTabs() steps down the column by its height. Changing it moves the tabs as
// well as their touch areas.
constexpr engine::Size kTabTouchSize{73, 85};
constexpr const char* kRedPoint = "res/common/heroList_redPoint.png";
constexpr const char* kRedPointName = "redPoint";
// The tutorial group whose step ends early on a panel switch for a hero of five stars or more.
constexpr int kStarGuideGroup = 15;
constexpr int kStarGuideStars = 5;
// A hero at level 4 gets the limit toast from resetBtnCallback(); level 5 is the first that goes
// on to the request.
constexpr int kResetLevel = 5;

// Binds the kind now and leaves the arguments for later, so one panel class serves several map
// entries; makePanel() supplies hero, screen and size when a tab is opened.
HeroFunctionPanel::Factory summaryOf(HeroSummaryPanel::Kind kind) {
  return [kind](const HeroPanelArgs& args) { return HeroSummaryPanel::create(kind, args); };
}

// The panel makers by panel state.
const std::map<std::string, HeroFunctionPanel::Factory, std::less<>>& panelFactories() {
  // Built once, on the first call. The transparent comparator lets makePanel() look up a
  // string_view without making a std::string of it first.
  static const std::map<std::string, HeroFunctionPanel::Factory, std::less<>> factories = {
      {"property_layer", summaryOf(HeroSummaryPanel::Kind::Property)},
      {"levelup_layer", summaryOf(HeroSummaryPanel::Kind::LevelUp)},
      {"skill_layer", summaryOf(HeroSummaryPanel::Kind::Skill)},
      {"advance_layer", summaryOf(HeroSummaryPanel::Kind::Advance)},
      {"starup_layer",
       [](const HeroPanelArgs& args) -> std::shared_ptr<HeroFunctionPanel> {
         return HeroStarUpNode::create(args.hero, args.screen);
       }},
  };
  return factories;
}

long long heroIdOf(const Value& record) {
  return json::toInteger<long long>(json::member(record, "heroid")).value_or(0);
}

// The flag of a tab in the prompt record; none for the property tab.
const bool* tabFlag(const HeroOperateState& state, std::string_view key) {
  // The result points into the caller's record and is valid no longer than that record. Null means
  // the tab has no flag, which addTabButtonRedpoint() treats like false.
  if (key == "levelup") return &state.isCanLevelUp;
  if (key == "skill") return &state.isCanSkillUp;
  if (key == "advance") return &state.isCanAdvance;
  if (key == "starup") return &state.isCanStarUp;
  return nullptr;
}

void setRedPoint(engine::Node& target, bool on, bool outsideTopLeft) {
  // The old dot goes first, so repeated calls never stack dots and a call with on false just
  // clears it.
  target.removeChildByName(kRedPointName);
  if (!on) return;
  auto dot = vx::createSprite(kRedPoint, {0.5f, 0.5f});
  const engine::Size s = target.getContentSize();
  const engine::Size d = dot->getContentSize();
  if (outsideTopLeft) {
    // The dot sits wholly outside the corner: for a 100 x 40 target and a 20 x 20 dot its centre
    // is at (-10, 50). The other branch keeps it inside the top right corner, at (90, 30).
    dot->setPosition(-d.width / 2, s.height + d.height / 2);
  } else {
    dot->setPosition(s.width - d.width / 2, s.height - d.height / 2);
  }
  target.addChild(dot, 10, kRedPointName);
}

// A tab's looks stand within its touch area, the column's width at the screen's edge: a frame
// wider or taller than the area is drawn smaller, both looks of a tab at one scale.
float fitScale(const engine::Node& normal, const engine::Node& selected) {
  // The stricter of the two ratios wins: looks of at most 146 x 100 give min(73 / 146, 85 / 100) =
  // 0.5. Looks of 60 x 80 stay at 1, since small ones are not enlarged.
  const float w = std::max(normal.getContentSize().width, selected.getContentSize().width);
  const float h = std::max(normal.getContentSize().height, selected.getContentSize().height);
  float scale = 1;
  if (w > kTabTouchSize.width) scale = std::min(scale, kTabTouchSize.width / w);
  if (h > kTabTouchSize.height) scale = std::min(scale, kTabTouchSize.height / h);
  return scale;
}

// Scaling leaves a node's content size as it was, so the look goes into a holder of exactly the
// touch size. Both states of the button then have equal bounds with the look at their centre.
std::shared_ptr<engine::Node> fittedLook(const std::shared_ptr<engine::Node>& look, float scale) {
  auto holder = engine::Node::create();
  holder->setContentSize(kTabTouchSize);
  look->setAnchorPoint({0.5f, 0.5f});
  look->setScale(scale);
  look->setPosition(kTabTouchSize.width / 2, kTabTouchSize.height / 2);
  holder->addChild(look);
  return holder;
}

}  // namespace

// --- Tabs ---

void HeroInfoLayer::buildTabs() {
  const engine::Size size = getContentSize();
  // Takes the background's position as its vertical centre, which makes top its upper edge in this
  // layer's coordinates.
  const float top = _heroInfoBg->getPositionY() + _heroInfoBg->getContentSize().height / 2;
  int place = 0;
  for (const auto& tab : heroInfo::kTabs) {
    const std::string key(tab.key);
    auto normal = getCompositeNodeWithImg("res/common/btn/btn_tabClassify_normal.png",
                                          "res/plugin/hero/tabLabel_normal_" + key + ".png");
    auto selected = getCompositeNodeWithImg("res/common/btn/btn_tabClassify_selected.png",
                                            "res/plugin/hero/tabLabel_selected_" + key + ".png");
    const float scale = fitScale(*normal, *selected);
    auto button =
        vx::createButton({.normalNode = fittedLook(normal, scale),
                          .selectedNode = fittedLook(selected, scale),
                          .endCallback = [this, key](engine::Touch&) { setSelectedCallBack(key); },
                          .touchSize = kTabTouchSize});
    // The first centre lies 42.5 below top, the second 127.5. The place advances for tabs that get
    // hidden too, so a hidden tab leaves its slot empty and the others stay where they are.
    button->setPosition(size.width - kTabTouchSize.width / 2,
                        top - kTabTouchSize.height * (static_cast<float>(place) + 0.5f));
    addChild(button, 2, key + "_btn");
    _rightTabBtn[key + "_btn"] = button;
    ++place;
  }
  // Comes last because it finds the buttons through _rightTabBtn, which the loop has just filled.
  reFreshRightTabState();
}

VXPushButton* HeroInfoLayer::tabButton(std::string_view key) const {
  auto it = _rightTabBtn.find(std::string(key) + "_btn");
  return it == _rightTabBtn.end() ? nullptr : it->second.get();
}

void HeroInfoLayer::reFreshRightTabState() {
  // A tab is hidden while its unlockparam exceeds the stage: 12 against stage 10 hides it, 12
  // against 12 shows it. Tabs with functionId 0 are skipped, and an unlockparam that cannot be
  // read counts as 0.
  const double stage = gameUser().getInstancingId();
  for (const auto& tab : heroInfo::kTabs) {
    if (tab.functionId == 0) continue;
    const Value& row = json::member(staticFunctionInfoListData, std::to_string(tab.functionId));
    const double threshold = json::toNumber(json::member(row, "unlockparam")).value_or(0);
    const bool hidden = threshold > stage;
    if (auto* button = tabButton(tab.key)) button->setVisible(!hidden);
    // Only the remembered key falls back here; the panel and the highlighted button change when
    // setSelectedCallBack() next runs.
    if (hidden && _selectedTab == tab.key) _selectedTab = std::string(heroInfo::kDefaultTab);
  }
}

void HeroInfoLayer::setSelectedCallBack(std::string_view key, std::string_view type) {
  // Clearing all buttons first leaves at most one highlighted. A key without a button highlights
  // none and keeps the previous _selectedTab.
  for (auto& [name, button] : _rightTabBtn) {
    button->setSelected(false);
    button->setLocalZOrder(0);
  }
  if (auto* button = tabButton(key)) {
    button->setSelected(true);
    button->setLocalZOrder(1);
    _selectedTab = std::string(key);
  }
  // Has to follow the change of _selectedTab, because the selected tab carries no dot and the one
  // just left may need its dot back.
  addTabButtonRedpoint();
  const std::string state = heroInfo::stateOf(key);
  // "noAnimation" swaps the panel within this call; any other type hands the swap to an action on
  // the background node.
  if (type == "noAnimation") {
    setLayerState(state);
  } else {
    setLeftLayerChange(state);
  }
}

void HeroInfoLayer::setLeftLayerChange(std::string_view state, std::function<void()> callback) {
  // The action runs apart from this call, so it checks the weak reference before it touches the
  // screen and owns a copy of the state, whose view may be gone by then. A given callback replaces
  // the panel switch; it does not run in addition to it.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  std::string next(state);
  auto step = [this, weak, next, callback = std::move(callback)] {
    if (weak.expired()) return;
    if (callback) {
      callback();
    } else {
      setLayerState(next);
    }
  };
  _heroInfoBg->runAction(engine::CallFunc::create(std::move(step)));
}

// An unknown state is logged and gives null. The hero passed on is the current data, so a new
// panel starts with the hero now shown. The log prints by length because a string_view need not
// end in a null character.
std::shared_ptr<HeroFunctionPanel> HeroInfoLayer::makePanel(std::string_view state) {
  const auto& factories = panelFactories();
  auto it = factories.find(state);
  if (it == factories.end()) {
    std::printf("HeroInfoLayer: no panel for %.*s\n", static_cast<int>(state.size()),
                state.data());
    return nullptr;
  }
  return it->second({.hero = data, .screen = this, .size = panelSize()});
}

void HeroInfoLayer::setLayerState(std::string_view state) {
  // The tutorial's touch and layer are closed before the old panel goes, since a step's target can
  // be a button inside that panel, as with the star-up button.
  if (state != "property_layer") {
    auto& guide = GuideMarg::getInstance();
    guide.guideTouchEnd();
    guide.releaseGuideLayer();
    if (guide.getGuideSteps().group == kStarGuideGroup &&
        json::getInteger<int>(data, "star") >= kStarGuideStars) {
      guide.overCurrentGuide(true, kStarGuideGroup);
    }
  }
  // Stored before the panel is made, so _state names the requested state even when makePanel()
  // gives null and the area stays empty. The old panel is detached first so that two never
  // overlap.
  _state = std::string(state);
  if (_currentFunctionLayer) _currentFunctionLayer->removeFromParent();
  _currentFunctionLayer = makePanel(state);
  if (!_currentFunctionLayer) return;
  const float width = panelSize().width;
  _currentFunctionLayer->setAnchorPoint({0.5f, 0});
  // With the anchor at the bottom centre, the panel's right edge falls on kDividerX: a width of
  // 300 puts the centre at kDividerX - 150.
  _currentFunctionLayer->setPosition(kDividerX - width / 2, 0);
  _heroInfoBg->addChild(_currentFunctionLayer, 2, "current_function_layer");
}

void HeroInfoLayer::reFreshLeftLayer() {
  if (_currentFunctionLayer) _currentFunctionLayer->reFreshHeroFunctionInfo(data);
}

void HeroInfoLayer::reFreshCostFeicui() {
  if (_currentFunctionLayer && _currentFunctionLayer->offersCostFeicui()) {
    _currentFunctionLayer->reFreshCostFeicui();
  }
}

// --- Red points ---

void HeroInfoLayer::isCanDoPrompt() {
  // Renews the record only. The dots follow at the next addTabButtonRedpoint(), so this has to be
  // called before it.
  _isCanDoPrompt = RedPointManage::getInstance().getTheHeroAllOperateRedPointState(heroIdOf(data));
}

void HeroInfoLayer::addTabButtonRedpoint() {
  for (const auto& tab : heroInfo::kTabs) {
    auto* button = tabButton(tab.key);
    if (!button) continue;
    const bool* flag = tabFlag(_isCanDoPrompt, tab.key);
    // A dot needs a true flag on a visible tab that is not selected. Since visibility is read
    // here, reFreshRightTabState() must have run before for the current stage.
    setRedPoint(*button, flag && *flag && _selectedTab != tab.key && button->isVisible(), false);
  }
  if (!_rightPart) return;
  if (auto* streng = _rightPart->getChildByName("strengBtn")) {
    setRedPoint(*streng, _isCanDoPrompt.isCanStreng, true);
  }
  if (auto* equip = _rightPart->getChildByName("equipBtn")) {
    setRedPoint(*equip, _isCanDoPrompt.isCanEquip, true);
  }
}

// --- Function buttons ---

std::pair<bool, std::string> HeroInfoLayer::getHeroFunctionState(int index) const {
  // Button 1 depends on the hero's own stars, so its state can differ from hero to hero; buttons 2
  // to 4 ask the function table. The second value is the toast that a closed button shows.
  if (index == 1) {
    return {json::getInteger<int>(data, "star") > heroInfo::kNeigongStarAbove,
            std::string(LANGUAGE_TIPS_WORDS104)};
  }
  if (index < 2 || index > 4) return {false, std::string(LANGUAGE_TIPS_WORDS11)};
  const int id = heroInfo::kFunctionButtons[static_cast<std::size_t>(index - 1)].functionId;
  const FunctionAvailability availability = isTheFunctionAvailable(id);
  if (!availability.row) return {false, std::string(LANGUAGE_TIPS_WORDS11)};
  return {availability.isOpen, json::getString(*availability.row, "tip")};
}

std::function<void()> HeroInfoLayer::getHeroFunctionOpenCallBack(int index) {
  // The returned action keeps the hero id read now. After a change of hero, createHeroFunction()
  // has to run again or the button would open its page for the previous one.
  std::weak_ptr<HeroInfoLayer> weak = std::static_pointer_cast<HeroInfoLayer>(shared_from_this());
  const int heroId = static_cast<int>(heroIdOf(data));
  auto openPage = [heroId](const char* path) {
    if (!vx::hasScreen("HeroInfoLayer", path)) return;
    if (auto page = vx::createScreen(path, {.heroId = heroId})) {
      LayerManager::addLayout(page, {.noHide = true});
    }
  };
  switch (index) {
    case 1:
      return [openPage] { openPage(heroInfo::kInternalStrengthPath); };
    case 3:
      return [openPage] { openPage(heroInfo::kMeridianPath); };
    case 4:
      return [weak, heroId] {
        GuideMarg::getInstance().guideTouchEnd();
        // Both callbacks hold the screen weakly, so neither keeps it alive. When the artifact page
        // calls back, the screen's record is refreshed before the panel, which is handed that
        // record.
        auto self = weak.lock();
        if (!self) return;
        vx::createArtifact(heroId, self.get(), 0, [weak] {
          if (auto screen = weak.lock()) {
            screen->refreshInfoLayer();
            screen->reFreshLeftLayer();
          }
        });
      };
    default:
      return [] {};
  }
}

std::string HeroInfoLayer::getShenqiName(const Value& heroid) const {
  // An id that cannot be read or is below 1 skips the lookup and gives the fixed name. The result
  // picks the fourth button's image files in createHeroFunction().
  const auto id = json::toInteger<long long>(heroid);
  if (!id || *id < 1) return "Shenqi";
  return heroInfo::shenqiName(DBTableArtifact::getDataByHeroid(*id), staticGodbeastData);
}

VXPushButton* HeroInfoLayer::createHeroFunction(int index, bool needBack) {
  if (index < 1 || index > 4) return nullptr;
  const auto slot = static_cast<std::size_t>(index - 1);
  const std::string_view key = heroInfo::kFunctionButtons[slot].art;
  const auto state = getHeroFunctionState(index);
  const bool open = state.first;
  const std::string toast = state.second;
  // This tag records what a slot shows: "close" while locked, the art key when open, and for the
  // fourth button the name from getShenqiName().
  std::string unlock = "close";
  std::string normal = heroInfo::functionButtonImage(key, "disable");
  std::string selected = normal;
  std::function<void()> action = [toast] { VXTOAST(toast); };
  if (open) {
    unlock = index == 4 ? getShenqiName(json::member(data, "heroid")) : std::string(key);
    normal = heroInfo::functionButtonImage(unlock, "normal");
    selected = heroInfo::functionButtonImage(unlock, "selected");
    action = getHeroFunctionOpenCallBack(index);
  }
  auto& button = _heroFunctionBtn[slot];
  if (!button) {
    button = vx::createButton({.normalFile = normal, .selectedFile = selected});
  } else {
    button->removeChildByName("neigongLevel");
    // Images are set again only when the tag has changed. The fourth button's tag can change with
    // the hero, while an open button 1 to 3 keeps its art.
    if (_functionUnlock[slot] != unlock) {
      button->setStateNormal(normal);
      button->setStateSelected(selected);
    }
  }
  _functionUnlock[slot] = unlock;
  // Replaced on each call even when the art stays, because the action holds the hero id or the
  // toast text of this moment.
  button->setTouchEndedCallback([action](engine::Touch&) { action(); });
  return needBack ? button.get() : nullptr;
}

void HeroInfoLayer::reFreshHeroFunction() {
  for (int i = 1; i <= 4; ++i) createHeroFunction(i);
}

VXPushButton* HeroInfoLayer::functionButton(int index) const {
  if (index < 1 || index > 4) return nullptr;
  return _heroFunctionBtn[static_cast<std::size_t>(index - 1)].get();
}

const std::string& HeroInfoLayer::functionButtonUnlock(int index) const {
  // The function returns a reference, so an index outside 1 to 4 needs an empty string that
  // outlives the call.
  static const std::string kNone;
  if (index < 1 || index > 4) return kNone;
  return _functionUnlock[static_cast<std::size_t>(index - 1)];
}

// --- Pop-ups ---

void HeroInfoLayer::showMoneyNoEnoughtPop(std::string_view type) {
  // A type other than the three below keeps id 1.
  int id = 1;
  if (type == "noCoin") id = 3;
  if (type == "noFeicui") id = 4;
  if (type == "noItem") id = 5;
  addChild(SourceLackPop::create({.id = id}), kShortagePopZ);
}

void HeroInfoLayer::resetBtnCallback() {
  if (json::getInteger<int>(data, "level") < kResetLevel) {
    VXTOAST(LANGUAGE_KEY_HERO_TEXT.openResetBtnLimitToastJq);
    return;
  }
  // Like every opener: no request for a pop-up that is not built.
  if (!vx::hasScreen("HeroInfoLayer", heroInfo::kResetPopPath)) return;
  std::weak_ptr<HeroInfoLayer> weak = std::static_pointer_cast<HeroInfoLayer>(shared_from_this());
  ClientHttp::httpHeroResetBackInfo(
      shared_from_this(),
      [weak](const HttpResponse& reply) {
        auto self = weak.lock();
        if (!self) return;
        // The reply is read-only, so it is copied before the hero's id, advance and level are
        // added for the pop-up.
        Value record = reply;
        record["heroid"] = json::member(self->data, "heroid");
        record["advance"] = json::member(self->data, "advance");
        record["level"] = json::member(self->data, "level");
        auto pop = vx::createScreen(heroInfo::kResetPopPath, {.data = record, .node = self});
        // A pop-up that already has a parent is left where it is, since a node can have only one.
        if (pop && !pop->getParent()) self->addChild(pop, kShortagePopZ);
      },
      Value{{"petId", json::member(data, "heroid")}});
}

// --- Tutorial steps ---

void HeroInfoLayer::addGuide() {
  auto& guide = GuideMarg::getInstance();
  auto self = weak_from_this();
  // Parent and target are held weakly, so the tutorial does not own the screen or its buttons. A
  // null target still gives a record, with its target left empty.
  auto step = [&](engine::Node* target, int index, bool needNext) {
    GuideStep record{.parent = self, .index = index, .needNext = needNext};
    if (target) record.target = target->weak_from_this();
    return record;
  };
  guide.addGuide(step(_oneKeyEquip.get(), 4, false), 2);
  guide.addGuide(step(_oneKeyStrength.get(), 5, false), 2);
  // One button serves two groups at different places: step 7 of group 2 and step 6 of group 5.
  guide.addGuide(step(_topBarBtn, 7, false), std::vector<GuidePosition>{{2, 7}, {5, 6}});
  guide.addGuide(step(tabButton("skill"), 4, false), 5);
  guide.addGuide(step(tabButton("advance"), 4, false), 7);
  guide.addGuide(step(nullptr, 4, true), 13);
  guide.addGuide(step(tabButton("starup"), 5, false), 13);
  // Called after all the registrations, so that the step now due can be found among them.
  guide.doNextGuide();
}
