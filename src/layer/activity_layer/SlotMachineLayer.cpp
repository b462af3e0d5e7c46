/*
 * Runs a slot page on which a play spins one reel, in the window of today's position, to the digit
 * the server drew. build parses the reply into _page and lays out windows, button and digit strip;
 * callHttp sends the play, beginSlot runs the reel and writes the digit into the strip, and
 * endHandle swaps in the final strip when the reply has drewLast set. getReward claims the prize
 * and puts a stamp in the button's place. _requesting spans a request and _spinning the animation;
 * _twin supplies the endpoints, images and position count.
 */
#include "src/layer/activity_layer/SlotMachineLayer.h"

#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/ClippingRectangleNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/NodeHelper.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/macro/Macro.h"

namespace {

using slots::kPitch;

constexpr engine::Size kWindowSize{108, 230};
constexpr engine::Size kStripSize{620, 56};
constexpr float kStripLabelSize = 30;
constexpr float kRuleGap = 14;
constexpr float kButtonY = 44;
constexpr float kButtonHalfHeight = 30;  // the spin button is 60 high
constexpr float kMachineGap = 4;

std::string image(const std::string& file) { return std::string(slots::kDir) + file; }

}  // namespace

void SlotMachineLayer::build(const ActivityTabParams& params, bool pictureLeft) {
  initTabPage(params);
  _page = slots::SlotPage::parse(params.httpData, _twin.positions);
  // Empty when the page has no position for today; no reel is built then, and beginSlot takes its
  // path without a spin.
  _today = _page.todayPosition();
  const engine::Size size = getContentSize();

  // The rules, at the bottom: under the reels, above the button. On the diamond page the
  // machine picture frames the reels, so the rule line sits between the button and the
  // machine's lower edge, and the machine and its reels stand above it.
  auto rule = vx::createLabel({.text = std::string(LANGUAGE_KEY_TIP_SLOT), .fontSize = 16});
  rule->setName(kRuleName);
  const float ruleHeight = rule->getContentSize().height;

  float left = 0;
  float width = size.width;
  float windowsY = size.height / 2 + 6;
  // On a page 428 high the windows centre at 220 and the rule at 220 - 115 - 14 = 91; both values
  // are replaced below when the picture is shown.
  float ruleY = windowsY - kWindowSize.height / 2 - kRuleGap;
  if (pictureLeft) {
    auto backdrop = vx::createSprite(image("bgImg.png"), {0, 0});
    addChild(backdrop, 0);
    auto picture = vx::createSprite(image("gold.png"), {0, 0.5f});
    picture->setPosition(6, size.height / 2);
    addChild(picture, 1);
    left = 290;
    width = size.width - left - 6;
    // Stacks upwards from the button: 44 + 30 + 4 = 78 is the rule's lower edge, so a rule 20 high
    // centres at 88 and the machine starts at 102. The windows then take the machine's middle.
    const float ruleBottom = kButtonY + kButtonHalfHeight + kMachineGap;
    ruleY = ruleBottom + ruleHeight / 2;
    auto machine = vx::createSprite(image("bg2.jpg"), {0.5f, 0});
    machine->setPosition(left + width / 2, ruleBottom + ruleHeight + kMachineGap);
    machine->setName(kMachineName);
    addChild(machine, 1);
    windowsY = machine->getPositionY() + machine->getContentSize().height / 2;
  } else {
    addChild(vx::createSprite(image("bg.png"), {0, 0}), 0);
  }
  const float centreX = left + width / 2;
  buildWindows(left, width, windowsY);
  buildButton({centreX, kButtonY});

  _stripAt = {centreX, size.height - kStripSize.height / 2 - 6};
  auto host = engine::Node::create();
  _stripHost = host.get();
  addChild(host, 3);
  _strip = buildStrip(_page.digits, _page.drawingOpen);

  auto clock = vx::createSprite(image("time.png"), {0, 0.5f});
  clock->setPosition(left + 12, kButtonY);
  addChild(clock, 3);
  const std::string period = LANGUAGE_KEY_GETMONTH(_page.beginMonth, _page.beginDay) + "-" +
                             LANGUAGE_KEY_GETMONTH(_page.endMonth, _page.endDay);
  auto label = vx::createLabel({.text = period, .fontSize = 20, .anchor = {0, 0.5f}});
  label->setPosition(left + 16 + clock->getContentSize().width, kButtonY);
  label->setName(kPeriodName);
  addChild(label, 3);

  rule->setPosition(centreX, ruleY);
  addChild(rule, 3);
}

void SlotMachineLayer::buildWindows(float left, float width, float centreY) {
  const auto n = static_cast<float>(_twin.positions);
  // Windows share the width but stand at most 122 apart, and the row is centred: five across 640
  // get a pitch of 122, leave 30 over and centre at 76, 198, 320, 442 and 564.
  const float pitch = std::min(width / n, kWindowSize.width + 14);
  const float first = left + (width - pitch * n) / 2 + pitch / 2;
  for (std::size_t i = 0; i < _twin.positions; ++i) {
    auto window = vx::createSprite(image(_twin.windowImage), {0.5f, 0.5f});
    window->setPosition(first + pitch * static_cast<float>(i), centreY);
    window->setName("slotWindow_" + std::to_string(i + 1));
    addChild(window, 2);
    const engine::Size ws = window->getContentSize();
    auto face = vx::createSprite(slots::digitImage(_page.digits[i]), {0.5f, 0.5f});
    face->setPosition(ws.width / 2, ws.height / 2);
    face->setName("slotFace");
    window->addChild(face, 1);
    _windowImages.push_back(face.get());
    if (_page.canSpin && _today == i) buildReel(*window);
  }
}

// Symbol 0 is "?", symbol k (1 to 30) digit (k - 1) mod 10, stacked upwards; the strip moves
// down by the scroll distance, seen through a window one symbol high.
void SlotMachineLayer::buildReel(engine::Node& window) {
  const engine::Size ws = window.getContentSize();
  const auto pitch = static_cast<float>(kPitch);
  auto clip = engine::ClippingRectangleNode::create({{0, (ws.height - pitch) / 2}, {ws.width, pitch}});
  clip->setName("slotReelWindow");
  window.addChild(clip, 2);
  auto strip = engine::Node::create();
  strip->setName(kReelTag);
  strip->setVisible(false);
  // Digit d sits on symbols d + 1, d + 11 and d + 21; a scroll distance of 8 pitches brings symbol
  // 8, the digit 7, into the clip.
  for (int k = 0; k < slots::kSymbols; ++k) {
    auto symbol = vx::createSprite(k == 0 ? slots::questionImage() : slots::digitImage((k - 1) % 10),
                                   {0.5f, 0.5f});
    symbol->setPosition(ws.width / 2, ws.height / 2 + kPitch * static_cast<float>(k));
    strip->addChild(symbol);
  }
  _reel = strip.get();
  clip->addChild(strip);
}

void SlotMachineLayer::buildButton(engine::Vec2 at) {
  // A rewardState other than 0, 1 or 2 leaves the place empty. _spin and _claim are set just in
  // their own state, which is why later code tests them for null.
  if (_page.rewardState == 0) {
    auto spin = vx::createPushButtonWithSound(
        {.normalFile = image("begin_btn_up.png"),
         .selectedFile = image("begin_btn_down.png"),
         .endCallback = [this](engine::Touch&) { callHttp(); }},
        vx::kSound_common);
    spin->setPosition(at);
    spin->setName(kSpinName);
    _spin = spin.get();
    addChild(spin, 3);
  } else if (_page.rewardState == 1) {
    auto claim = vx::createCommonButton({.text = std::string(LANGUAGE_KEY_FETCHREWARD),
                                         .endCallback = [this](engine::Touch&) { getReward(); },
                                         .btnColor = std::string("green"),
                                         .btnSize = engine::Size{150, 52}});
    claim->setPosition(at);
    claim->setName(kClaimName);
    _claim = claim.get();
    addChild(claim, 3);
  } else if (_page.rewardState == 2) {
    auto stamp = activityWidgets::claimedStamp();
    stamp->setPosition(at);
    stamp->setName(kClaimedName);
    addChild(stamp, 3);
  }
}

engine::Node* SlotMachineLayer::buildStrip(const std::vector<int>& digits, bool open) {
  auto strip = vx::createSprite(image(open ? _twin.openStrip : _twin.finalStrip), {0.5f, 0.5f});
  strip->setPosition(_stripAt);
  strip->setName(open ? kOpenStripName : kFinalStripName);
  const engine::Size ss = strip->getContentSize();
  // The max avoids a division by zero when there are no digits; five digits on a strip 600 wide
  // centre at 60, 180 and so on, 120 apart.
  const float pitch = ss.width / static_cast<float>(std::max<std::size_t>(digits.size(), 1));
  for (std::size_t i = 0; i < digits.size(); ++i) {
    auto label = vx::createLabel({.text = slots::digitText(digits[i]), .fontSize = kStripLabelSize,
                                  .color = {255, 230, 120}});
    label->setPosition(pitch * (static_cast<float>(i) + 0.5f), ss.height / 2);
    label->setName("slotDigit_" + std::to_string(i + 1));
    strip->addChild(label);
  }
  engine::Node* raw = strip.get();
  _stripHost->addChild(strip);
  return raw;
}

engine::Sprite* SlotMachineLayer::windowImage(std::size_t position) const {
  return position < _windowImages.size() ? _windowImages[position] : nullptr;
}

// Finds the labels by type among the strip's children, so index i is position i only as long as
// buildStrip adds them in order and nothing else there is a Label. Gives an empty list while the
// strips are being swapped.
std::vector<engine::Label*> SlotMachineLayer::stripLabels() const {
  std::vector<engine::Label*> out;
  if (!_strip) return out;
  for (const auto& c : _strip->getChildren()) {
    if (auto* l = dynamic_cast<engine::Label*>(c.get())) out.push_back(l);
  }
  return out;
}

void SlotMachineLayer::callHttp() {
  // One play request at a time; the button stays as it is until the reply.
  if (_requesting || _spinning) return;
  // Set before sending and cleared in settled, while _spinning covers the time from beginSlot to
  // the end of the reel, so a press during either is ignored.
  _requesting = true;
  activity::sendClaim({.endpoint = _twin.playEndpoint,
                       .page = shared_from_this(),
                       .rowState = [this](const HttpResponse& reply) {
                         beginSlot(slots::SpinReply::parse(reply));
                       },
                       .settled = [this] { _requesting = false; }});
}

void SlotMachineLayer::setDistance(double p) {
  _distance = p;
  if (_reel) _reel->setPositionY(static_cast<float>(-p));
}

void SlotMachineLayer::beginSlot(const slots::SpinReply& reply) {
  const auto target = reply.target(_today);
  if (!_reel || !target) {
    // No reel to run, or no digit 0 to 9 at today's position: the labels still follow.
    std::printf("slots: the play reply names no digit for a reel to stop on; shown without a spin\n");
    // Without a reel the drawn digit goes straight into face and label, provided both target and
    // today are known; endHandle runs in either case so the final strip can follow.
    if (target && _today) {
      if (auto* face = windowImage(*_today)) face->setTexture(slots::digitImage(*target));
      auto labels = stripLabels();
      if (*_today < labels.size()) labels[*_today]->setString(slots::digitText(*target));
    }
    endHandle(reply);
    return;
  }
  _spinning = true;
  if (_spin) _spin->setEnable(false);
  // The face is hidden and the distance reset before the reel shows, so the old digit does not
  // appear behind it and the spin starts on the question mark.
  if (auto* face = windowImage(*_today)) face->setVisible(false);
  setDistance(0);
  _reel->setVisible(true);
  const int digit = *target;
  const auto position = *_today;
  // The second lambda runs once the reel has stopped. It captures reply by value, since the
  // reference handed to beginSlot need not outlive the call.
  slots::reelFor(digit).run(
      *this, kReelTag, [this](const chance::ReelStep& s) { setDistance(s.position); },
      [this, digit, position, reply] {
        _spinning = false;
        if (_spin) _spin->setEnable(true);
        auto labels = stripLabels();
        if (position < labels.size()) labels[position]->setString(slots::digitText(digit));
        endHandle(reply);
      });
}

void SlotMachineLayer::endHandle(const slots::SpinReply& reply) {
  if (!reply.drewLast) return;
  if (_strip) {
    _strip->runAction(engine::Sequence::create(
        {engine::FadeOut::create(0.1), engine::DelayTime::create(0.1), engine::RemoveSelf::create()}));
    // Cleared at once although the node takes another 0.2 seconds to fade and go, so no later step
    // works on a strip that is about to remove itself; the new one follows at 0.3, after the old
    // has gone.
    _strip = nullptr;
  }
  const std::vector<int> digits = reply.digits;
  scheduleOnce(
      [this, digits](float) {
        _strip = buildStrip(digits, false);
        // The digits are children of the strip, so opacity has to cascade for them to fade in with
        // it.
        setAllChildrenCascadeOpacityEnabled(_strip);
        _strip->setOpacity(0);
        _strip->runAction(engine::FadeIn::create(0.2));
      },
      0.3, "slotFinalStrip");
}

void SlotMachineLayer::getReward() {
  if (_requesting || !_claim) return;
  _requesting = true;
  const int activityId = _twin.activityId;
  activity::sendClaim(
      {.endpoint = _twin.claimEndpoint,
       .page = shared_from_this(),
       .options = {.totals = _twin.totals, .rowStateFirst = true},
       .rowState =
           [this](const HttpResponse&) {
             if (!_claim) return;
             auto stamp = activityWidgets::claimedStamp();
             // The stamp takes the button's position before the button is removed; _claim is a
             // plain pointer and is cleared so that a second call finds nothing to claim.
             stamp->setPosition(_claim->getPosition());
             stamp->setName(kClaimedName);
             _claim->removeFromParent();
             _claim = nullptr;
             addChild(stamp, 3);
           },
       .stateStep =
           [activityId](const HttpResponse&) {
             gameUser().setActivityOpenStatusById(activityId, 0);
           },
       .settled = [this] { _requesting = false; }});
}

void SlotMachineLayer::cleanup() {
  auto& cache = engine::TextureCache::getInstance();
  // Drops the images listed for this page's _twin before the base class cleans up.
  for (const auto& path : slots::pageImages(_twin)) cache.removeTextureForKey(path);
  ActivityTabPage::cleanup();
}
