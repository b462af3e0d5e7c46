/*
 * Turns the tutorial position, a group and a step index, into a shown layer and moves it on when
 * that layer completes. doNextGuide joins the screen's registration with the table row at the
 * position, advances the position at once and hands the layer a callback from completionFor, which
 * saves and asks for the next step. The guiding flag keeps a second step from showing meanwhile,
 * and a serial number ties each callback to its own showing. Layers are held weakly, so the public
 * calls first drop those that left the tree. GuideHold's listener hides and restores what is
 * shown, while login and triggers only set the position.
 */
#include "src/layer/guide/GuideMarg.h"

#include <cstdio>
#include <exception>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Json.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "src/battle/StoryLayer.h"
#include "src/data/GameUser.h"
#include "src/data/GuideIconRef.h"
#include "src/framework/NodeTimers.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideHold.h"
#include "src/macro/Toast.h"
#include "src/network/http/ClientHttp.h"
#include "src/network/http/HttpRequest.h"
#include "src/utils/JsonWriter.h"

namespace json = engine::json;

namespace {

engine::Node* runningScene() {
  return engine::Director::getInstance()->getRunningScene();
}

// A node still hangs in the tree it was put in.
template <typename T>
T* attached(const std::weak_ptr<T>& weak) {
  // Null both for a destroyed node and for one that is alive but removed from its parent. The raw
  // pointer holds no ownership, so use it at once and do not store it.
  auto node = weak.lock();
  return node && node->getParent() ? node.get() : nullptr;
}

}  // namespace

GuideMarg& GuideMarg::getInstance() {
  static GuideMarg instance;
  return instance;
}

GuideMarg::GuideMarg() {
  // Capturing this is fine because the one instance is a static. GuideHold::reset keeps the
  // listener, so clearState does not have to set it again.
  GuideHold::setListener([this](bool held) { held ? hideForHold() : showAfterHold(); });
}

void GuideMarg::reset() {
  getInstance().clearState();
}

void GuideMarg::clearState() {
  _group = 0;
  _index = 1;
  _preGroup = _preIndex = 0;
  _guideList.clear();
  _isGuiding = false;
  // Layers are only forgotten here, not taken out of their parents. The new serial makes a
  // completion they still carry do nothing.
  ++_shownSerial;
  _guideLayer.reset();
  _storyLayer.reset();
  _chapter1Guides.clear();
  _battlePVEFailTimes = 0;
  _waitingForHold = false;
  _heldHidden.clear();
  // Drops the holders and stops a pending end without calling the listener, so showAfterHold does
  // not run for the emptied state. The step table and the links are left as they are.
  GuideHold::reset();
}

void GuideMarg::readSteps() {
  getInstance().useSteps(GuideTriggerMap::fromGameData());
}

void GuideMarg::linkPlayerRecord() {
  auto& links = gameUser().links();
  // The link passes the id as a double; the cast drops any fraction before the id is compared with
  // the table's conditions.
  links.triggerGuide = [](int kind, double id) {
    getInstance().triggerGuide(kind, static_cast<std::int64_t>(id));
  };
  links.handleSpecial = [](const Value& guide) { getInstance().handleSpecial(guide); };
}

// --- Covers ---

std::shared_ptr<Guide> GuideMarg::getACover(engine::Node* parent) {
  if (!parent) parent = runningScene();
  if (!parent) return nullptr;
  auto cover = Guide::create();
  parent->addChild(cover, kGuideZ, static_cast<int>(ktag_Cover));
  return cover;
}

void GuideMarg::removeCover(engine::Node* node) {
  if (!node) node = runningScene();
  if (node) node->removeChildByTag(ktag_Cover);
}

// --- Registrations ---

void GuideMarg::addGuide(GuideStep step, int group) {
  int index = step.index;
  _guideList[group][index] = std::make_shared<GuideStep>(std::move(step));
}

// All pairs point to one shared record, so what changes in it at one showing, such as the parent
// under addToRunning, is seen under the other pairs too. The pairs (3,1) and (3,2) give one record
// with index 2; an empty list registers nothing.
void GuideMarg::addGuide(GuideStep step, const std::vector<GuidePosition>& pairs) {
  if (pairs.empty()) return;
  step.index = pairs.back().index;
  auto shared = std::make_shared<GuideStep>(std::move(step));
  for (const auto& p : pairs) _guideList[p.group][p.index] = shared;
}

// Uses find rather than the index operator, so asking does not create an empty group. The pointer
// is good until the registration is replaced or erased.
const GuideStep* GuideMarg::registration(int group, int index) const {
  auto g = _guideList.find(group);
  if (g == _guideList.end()) return nullptr;
  auto s = g->second.find(index);
  return s == g->second.end() ? nullptr : s->second.get();
}

void GuideMarg::releaseGroupGuideFrom(int group, int index) {
  auto g = _guideList.find(group);
  if (g == _guideList.end()) return;
  auto& steps = g->second;
  // Stops at the first missing number. With steps 1, 2, 3 and 5 and index 2 it erases 2 and 3,
  // ends at 4 and leaves 5 registered.
  for (int i = 1; steps.count(i); ++i) {
    if (i >= index) steps.erase(i);
  }
}

bool GuideMarg::isShowable(const GuideStep& step, const Value& row) const {
  if (step.parent.expired() && !step.addToRunning) return false;
  bool story = json::getInt(row, "stroyid") > 0;
  // A story dialog points at nothing, so a live parent, or addToRunning, is enough for it.
  if (story) return true;
  // A hidden target (a button whose function is still locked) cannot be tapped: the step waits.
  auto target = step.target.lock();
  return target && target->isVisible();
}

// --- Showing a step ---

void GuideMarg::forgetLostLayers() {
  // A layer counts as lost here when it is alive but out of the tree. One already destroyed has an
  // expired pointer and is caught by the flag check below.
  bool overlayGone = !_guideLayer.expired() && !attached(_guideLayer);
  bool storyGone = !_storyLayer.expired() && !attached(_storyLayer);
  if (_guideLayer.expired() && _storyLayer.expired() && _isGuiding) {
    // The shown layer was destroyed before its completion ran.
    overlayGone = true;
  }
  if (overlayGone) _guideLayer.reset();
  if (storyGone) _storyLayer.reset();
  if ((overlayGone || storyGone) && _isGuiding) {
    _isGuiding = false;
    // A lost layer may still be owned elsewhere and call back later; the new serial turns that
    // call into nothing.
    ++_shownSerial;
  }
}

// Lost layers are forgotten first, since a flag left by one would otherwise block each later step.
// A refused step leaves the position where it is, so a later call tries it again.
void GuideMarg::doNextGuide() {
  forgetLostLayers();
  if (_group == 0 || _index == 0 || _isGuiding) return;
  if (GuideHold::isHeld()) {
    // Nothing shows over a story, a reward pop-up or a result: the step waits for its close.
    _waitingForHold = true;
    return;
  }
  // The position can be set back to the step last shown while that step's completed layer is still
  // up; the layer is then kept rather than built anew.
  if (_preGroup == _group && _preIndex == _index &&
      (attached(_guideLayer) || attached(_storyLayer))) {
    return;
  }
  // Written before the checks, so the pair names the step last tried. guideTouchEnd and
  // isCurtGuideNeed2MainCity look the step up through it, because _index has moved on by the time
  // they run.
  _preGroup = _group;
  _preIndex = _index;

  auto g = _guideList.find(_group);
  std::shared_ptr<GuideStep> step;
  if (g != _guideList.end()) {
    auto s = g->second.find(_index);
    if (s != g->second.end()) step = s->second;
  }
  const auto& row = _localData.row(_group, _index);
  if (!step || !_localData.hasRow(_group, _index) || !isShowable(*step, row)) {
    releaseGuideLayer();
    return;
  }

  if (step->needHideNode) {
    if (auto* node = step->needHideNode()) node->setVisible(false);
  }
  _isGuiding = true;
  const int shownGroup = _group, shownIndex = _index;
  // The position moves when the step shows, not when it completes. Showing (5,2) sets (5,3), and
  // completion then saves (5,3); with nextSkip2 at (6,1) it is (6,1) instead.
  if (step->nextSkip2) {
    _group = step->nextSkip2->group;
    _index = step->nextSkip2->index;
  } else {
    ++_index;
  }
  // The number is taken before the layer exists, so the callback built next carries the serial of
  // this showing.
  const auto serial = ++_shownSerial;
  auto done = completionFor(step, shownGroup, shownIndex, serial);
  // The previous step's overlay can outlive its completion, for example when needNext was false,
  // and must go before the new layer comes.
  removeShownOverlay();

  if (step->addToRunning) {
    // Written into the kept record and renewed at each showing, so the step follows whichever
    // scene runs at that time.
    if (auto* scene = runningScene()) step->parent = scene->shared_from_this();
  }
  auto parent = step->parent.lock();
  // isShowable lets an addToRunning step through without a live parent, so the parent is checked
  // again once the running scene has been tried.
  if (!parent) {
    _isGuiding = false;
    return;
  }

  std::shared_ptr<engine::Node> layer;
  const auto storyId = json::getInt(row, "stroyid");
  if (storyId > 0) {
    // The dialog calls back once when it closes and removes itself.
    layer = StoryLayer::create({.storyId = std::to_string(storyId), .callback = done});
    _storyLayer = layer;
  } else {
    // A chapter-one pointer is a strong overlay that swallows every touch, so it would compete
    // with the step's own overlay for the tap.
    removeChapter1Guides();
    GuideParams params{.target = step->target.lock(),
                       .isMode = step->isMode,
                       .clickedCallBack = done,
                       .originCallback = step->targCallback,
                       .offset = step->offset,
                       .delayHand = step->delayHand,
                       .direction = json::getInteger<int>(row, "touch", 2),
                       .delayRemoveTouch = step->delayRemoveTouch,
                       .isButton = step->isButton};
    if (auto words = GuideTriggerMap::bubbleWords(row)) params.wordTips = *words;
    if (auto sound = json::getInt(row, "sound"); sound > 0) params.sound = static_cast<int>(sound);
    auto overlay = Guide::create(std::move(params));
    _guideLayer = overlay;
    layer = overlay;
  }
  layer->setName(kGuideLayerName);
  parent->addChild(layer, kGuideZ);
  layer->setVisible(step->visible);
  if (auto icon = getAnItemIcon(json::member(row, "icon"))) {
    auto size = layer->getContentSize();
    icon->setPosition(size.width / 2, size.height / 2);
    layer->addChild(icon);
  }
  // Overrides the step's visible setting: the layer is hidden now and shown when the delay ends.
  // The callback holds it weakly, so the timer does not keep a removed layer alive.
  if (step->displayDelay) {
    layer->setVisible(false);
    std::weak_ptr<engine::Node> weak = layer;
    framework::performWithDelay(
        layer.get(),
        [this, weak] {
          auto l = weak.lock();
          if (!l) return;
          l->setVisible(true);
          // A hold that began during the delay passed this layer over because it was already
          // invisible. Hiding it now also lists it for showAfterHold.
          if (GuideHold::isHeld()) hideForHold(*l);
        },
        *step->displayDelay);
  }
}

// The row is read now and only the two resulting flags are captured, so the callback needs no
// reference into the table. It owns the step record, which therefore survives when
// overCurrentGuide or releaseGroupGuideFrom drops the registration while the step is shown.
std::function<void()> GuideMarg::completionFor(std::shared_ptr<GuideStep> step, int group,
                                               int index, std::uint64_t serial) {
  const auto& row = _localData.row(group, index);
  const bool saves = json::getInt(row, "final") == 0 || step->updateServer;
  const bool backToCity = step->autoBackMainCity && json::getInt(row, "func") == 1;
  return [this, step, saves, backToCity, serial] {
    // Only the step shown last completes; a stale layer's callback changes nothing.
    if (serial != _shownSerial) return;
    // Cleared before extraCallback, so that callback may itself call doNextGuide without being
    // turned away.
    _isGuiding = false;
    if (step->extraCallback) step->extraCallback();
    // Reads the position as it stands now, so a move made by extraCallback is what gets saved.
    if (saves) updateServer({_group, _index});
    _storyLayer.reset();
    // After a group's last step no screen shows another: its overlay goes at once.
    if (step->needNext || !_localData.hasRow(_group, _index)) doNextGuide();
    if (backToCity && _links.gotoMaincity) _links.gotoMaincity();
  };
}

void GuideMarg::removeShownOverlay() {
  if (auto overlay = _guideLayer.lock()) overlay->removeFromParent();
  _guideLayer.reset();
}

void GuideMarg::releaseGuideLayer() {
  // Worked out before the removal, which empties the pointer it tests. While a story is up the
  // story is the shown step, so the flag stays set.
  bool wasShownStep = !_guideLayer.expired() && _storyLayer.expired() && _isGuiding;
  removeShownOverlay();
  if (wasShownStep) {
    _isGuiding = false;
    ++_shownSerial;
  }
}

void GuideMarg::releaseCompletedGuideLayer() {
  forgetLostLayers();
  // While the step is still open its overlay stays; only one left over after completion is
  // removed.
  if (!_isGuiding) removeShownOverlay();
}

std::pair<Guide*, engine::Node*> GuideMarg::getCurrentGuideLayer() {
  // Asking can change state: a lost layer is dropped here and the guiding flag cleared with it.
  forgetLostLayers();
  return {attached(_guideLayer), attached(_storyLayer)};
}

void GuideMarg::setCurrentGuideVisibleStatu(bool visible) {
  auto [overlay, story] = getCurrentGuideLayer();
  if (story) story->setVisible(visible);
  if (overlay) overlay->setVisible(visible);
}

// --- Chapter-one pointers ---

void GuideMarg::removeChapter1Guides() {
  // The pointers go without running their extraCall, which belongs to a tap on the target.
  for (auto& entry : _chapter1Guides) {
    if (auto pointer = entry.pointer.lock()) pointer->removeFromParent();
  }
  _chapter1Guides.clear();
}

void GuideMarg::onlyCapter1Guide(const Chapter1GuideParams& params) {
  auto parent = params.parent.lock();
  auto target = params.target.lock();
  if (!parent || !target) return;
  auto [overlay, story] = getCurrentGuideLayer();
  // The limit is exclusive: with 8 as the last cleared stage a pointer shows, with 9 it does not.
  // A shown step or story takes precedence over a pointer.
  if (gameUser().getInstancingId() >= kChapter1LastStage || overlay || story) {
    std::printf("guide: no chapter-one pointer now\n");
    return;
  }
  if (params.needHideNode) params.needHideNode->setVisible(false);
  // Dead entries go first, so a parent whose pointer was removed can get a new one. After that
  // each parent has at most one pointer.
  std::erase_if(_chapter1Guides, [](const Chapter1Guide& e) { return !attached(e.pointer); });
  for (const auto& entry : _chapter1Guides) {
    if (entry.parent.lock() == parent) return;
  }
  std::weak_ptr<engine::Node> weakParent = parent;
  auto extra = params.extraCall;
  auto pointer =
      Guide::create({.target = target, .isMode = 1, .direction = 1, .isButton = params.isButton});
  // The pointer stores the handler that refers to it; a strong capture would make the two keep
  // each other alive.
  std::weak_ptr<Guide> weakPointer = pointer;
  auto removeSelf = [this, weakParent, weakPointer, extra] {
    if (auto p = weakPointer.lock()) p->removeFromParent();
    std::erase_if(_chapter1Guides,
                  [&](const Chapter1Guide& e) { return e.pointer.lock() == weakPointer.lock(); });
    if (extra) extra();
  };
  // The pointer's own tap handler is set after creation, so it can refer to the pointer.
  pointer->setExtraCall(removeSelf);
  _chapter1Guides.push_back({weakParent, pointer});
  parent->addChild(pointer, kChapter1Z);
  // The listener hears only the start of a hold, so a pointer added during one has to be hidden
  // here.
  if (GuideHold::isHeld()) hideForHold(*pointer);
}

// --- Giving way to stories and pop-ups ---

void GuideMarg::hideForHold(engine::Node& layer) {
  // A layer hidden for another reason is not listed, so the end of the hold does not reveal it.
  // The same test keeps a layer from being listed twice.
  if (!layer.isVisible()) return;
  layer.setVisible(false);
  layer.pause();  // its bubble and voice wait too
  _heldHidden.push_back(layer.weak_from_this());
}

// Covers the overlay and the chapter-one pointers; the manager's own story dialog is not touched
// here.
void GuideMarg::hideForHold() {
  if (auto* overlay = attached(_guideLayer)) hideForHold(*overlay);
  for (const auto& entry : _chapter1Guides) {
    if (auto* pointer = attached(entry.pointer)) hideForHold(*pointer);
  }
}

void GuideMarg::showAfterHold() {
  // The list is moved out first, so a hide that happens while the layers come back goes into a
  // fresh list and is not lost.
  auto hidden = std::move(_heldHidden);
  _heldHidden.clear();
  for (const auto& weak : hidden) {
    if (auto layer = weak.lock()) {
      layer->setVisible(true);
      layer->resume();
    }
  }
  // The flag is cleared before the call, because doNextGuide sets it again if another hold has
  // begun.
  if (std::exchange(_waitingForHold, false)) doNextGuide();
}

// --- Saving ---

void GuideMarg::updateServer(GuidePosition position) {
  if (GAME_API.empty()) return;
  // Version 1 is what handleSpecial asks of a saved object at login; with another value it would
  // set the position to (0,0), which is no step.
  Value record{{"group", position.group}, {"index", position.index}, {"version", 1}};
  ClientHttp::requestAsyncInGameWithParams(
      {.modules = "updateGuide?",
       .params = {{"guides", JsonWriter::encode(record)}},
       .successCallback =
           [position](const HttpResponse& reply) {
             // A reply can arrive and still be a refusal. Either way the local position is kept
             // and the save is not repeated here.
             if (!isResultOk(reply)) {
               std::printf("guide save refused at group %d index %d\n", position.group,
                           position.index);
             }
           },
       .failedCallback = [] { VXTOAST(LANGUAGE_TIPS_WEBERROR); },
       .loadingType = HTTP_LOADING_TYPE::NONE});
}

void GuideMarg::skipGuideTo(int group, int index) {
  gameUser().setGuideID(Value{{"group", group}, {"index", index}});
}

void GuideMarg::skipGuideOnGI(int group, int index, bool needSave, bool noSetGameUser) {
  if (group <= 0 || index <= 0) return;
  // noSetGameUser keeps the manager's own position; the player record is not written in either
  // case. A save still sends the given pair, even if the position did not move.
  if (!noSetGameUser) {
    _group = group;
    _index = index;
  }
  if (needSave) updateServer({group, index});
}

std::optional<std::int64_t> GuideMarg::getCurrentStepBlockID() const {
  if (!_localData.hasRow(_group, _index)) return -1;
  const auto& row = _localData.row(_group, _index);
  if (!json::has(row, "stageid")) return std::nullopt;
  return json::getInt(row, "stageid");
}

// --- Login and triggers ---

void GuideMarg::handleSpecial(const Value& guide) {
  // Null, or an object of another version, turns the tutorial off. A version 1 object resumes its
  // saved position unless a trigger names another group, and any other value starts from the
  // triggers alone.
  if (guide.is_null() || (guide.is_object() && json::getInt(guide, "version") != 1)) {
    _group = _index = 0;
    return;
  }
  const int levelGroup = _localData.groupFor(GuideTriggerMap::kTriggerLevel,
                                             static_cast<std::int64_t>(gameUser().getLevel()));
  const int stageGroup = _localData.groupFor(
      GuideTriggerMap::kTriggerStage, static_cast<std::int64_t>(gameUser().getInstancingId()));
  // A group that a trigger names starts at its first shown step.
  auto startOf = [this](int group) {
    int step = _localData.startStep(group);
    return step > 0 ? step : 1;
  };
  if (guide.is_object()) {
    _group = json::getInteger<int>(guide, "group");
    _index = json::getInteger<int>(guide, "index");
    // The level group is tried before the stage group, and one equal to the saved group is passed
    // over. Saved (5,3) with level group 5 and stage group 7 therefore starts group 7.
    if (levelGroup && levelGroup != _group) {
      _group = levelGroup;
      _index = startOf(levelGroup);
    } else if (stageGroup && stageGroup != _group) {
      _group = stageGroup;
      _index = startOf(stageGroup);
    }
  } else {
    // With neither trigger the position becomes (0,1), which doNextGuide treats as no step.
    _group = levelGroup ? levelGroup : stageGroup;
    _index = _group ? startOf(_group) : 1;
  }
  if (_localData.hasRow(_group, _index)) _index = _localData.resumeStep(_group, _index);
}

void GuideMarg::triggerGuide(int kind, std::int64_t condition) {
  const int group = _localData.groupFor(kind, condition);
  // Row 1 must exist, since it is read next to choose between an announcement and a plain start.
  if (!group || !_localData.hasRow(group, 1)) return;
  if (json::getNumber(_localData.row(group, 1), "pic") != 0) {
    _group = group;
    // A non-zero pic makes row 1 the announcement, which goes to showNewFunction, so the guided
    // steps begin at 2.
    _index = 2;
    if (_links.showNewFunction) _links.showNewFunction(kind);
  } else {
    _group = group;
    _index = 1;
  }
  // Saved before anything is shown; the step itself waits until a screen calls doNextGuide.
  updateServer({_group, _index});
}

void GuideMarg::overCurrentGuide(bool noMode, std::optional<int> group) {
  std::optional<int> chosen;
  if (!group) {
    // With no argument the current group ends. A group before the current one is ignored: at group
    // 5, a request for 4 forgets nothing, though noMode still removes the overlay.
    chosen = _group;
  } else if (*group >= _group) {
    chosen = *group;
  }
  if (chosen) {
    _guideList.erase(*chosen);
    const auto& last = _localData.row(*chosen, _localData.lastStep(*chosen));
    const int jump = json::getInteger<int>(last, "jumpgroup");
    // Only a jump forward counts. From group 5 a jumpgroup of 8 puts (8,1) in the player record
    // and on the server, while the manager's own position stays.
    if (jump > _group && _localData.hasRow(jump, 1)) {
      skipGuideTo(jump, 1);
      updateServer({jump, 1});
    }
  }
  if (noMode) releaseGuideLayer();
}

// --- Completing ---

void GuideMarg::tryReguide() {
  if (auto* overlay = getCurrentGuideLayer().first) overlay->resetClickCounter();
}

void GuideMarg::guideTouchEnd() {
  try {
    auto* overlay = getCurrentGuideLayer().first;
    const auto* step = registration(_preGroup, _preIndex);
    if (!overlay || !step) return;
    auto target = step->target.lock();
    // The registered target must be the very node the overlay guides; a registration replaced
    // since the showing does not complete it.
    if (target && target.get() == overlay->getCurrentElement()) overlay->doTouchedTarget();
  } catch (const std::exception& e) {
    std::printf("guide %d:%d: %s\n", _group, _index, e.what());
  }
}

bool GuideMarg::isCurtGuideNeed2MainCity() {
  if (!getCurrentGuideLayer().first) return false;
  // Reads the row of the step on screen, not the one at the current position, which is already the
  // next.
  return json::getInt(_localData.row(_preGroup, _preIndex), "func") == 1;
}

// --- Item icon ---

std::shared_ptr<engine::Node> GuideMarg::getAnItemIcon(const Value& iconCell) const {
  auto icon = GuideIconRef::resolve(iconCell);
  // A cell that names no icon gives null, and doNextGuide then adds nothing to the layer.
  if (!icon) return nullptr;
  auto node = ItemNode::createWithParams({._type_ = icon->rewardType,
                                          .itemId = json::numberText(icon->itemId),
                                          .count = icon->count,
                                          .isShowCount = false,
                                          .needSwallow = true});
  node->setScale(1.5f);
  auto effect = engine::SkeletonAnimation::create("res/effect/exchange_effect/teshu.json",
                                                  "res/effect/exchange_effect/teshu.atlas", 1);
  effect->setAnimation(0, "animation", true);
  auto size = node->getContentSize();
  // The centre is taken from the unscaled content size because the effect is a child of the node
  // and grows with its 1.5 scale.
  effect->setPosition(size.width / 2, size.height / 2);
  node->addChild(effect);
  return node;
}
