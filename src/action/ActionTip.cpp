#include "src/action/ActionTip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "src/battle/AssetName.h"
#include "src/macro/Macro.h"

namespace vx::action {

namespace {

// Moves its node about the place it had at the start, on a fixed zigzag, and puts it back there
// when it ends or is stopped.
class Shake : public engine::ActionInterval {
 public:
  Shake(double duration, float delta) : engine::ActionInterval(duration), delta_(delta) {}

  void startWithTarget(engine::Node* target) override {
    engine::ActionInterval::startWithTarget(target);
    origin_ = target->getPosition();
  }
  void update(double t) override {
    if (!_target) return;
    if (t >= 1) {
      _target->setPosition(origin_);
      return;
    }
    // Four swings per 0.1 s, alternating in x and y.
    int step = static_cast<int>(t * getDuration() / 0.025);
    float sign = (step % 2 == 0) ? 1.f : -1.f;
    engine::Vec2 offset =
        (step / 2) % 2 == 0 ? engine::Vec2{sign * delta_, 0} : engine::Vec2{0, sign * delta_};
    _target->setPosition(origin_ + offset);
  }
  void stop() override {
    if (_target) _target->setPosition(origin_);
    engine::ActionInterval::stop();
  }

 private:
  float delta_;
  engine::Vec2 origin_;
};

// One or more tips run at one start with one motion in one action frame: they are stepped
// together from the next frame on, so the first one still shown stands for the height of all.
struct TipTrack {
  engine::Vec2 start;
  bool crit = false;
  std::uint64_t frame = 0;
  std::vector<std::weak_ptr<engine::Node>> tips;  // in the order they were run
  std::size_t first = 0;                          // the ones before it have ended

  // The first tip still on its parent, or null once all have ended.
  std::shared_ptr<engine::Node> shown() {
    for (; first < tips.size(); ++first) {
      auto tip = tips[first].lock();
      if (tip && tip->getParent()) return tip;
    }
    return nullptr;
  }
};

// The tips still near where they started, by parent and by band of x: a new tip reads the bands
// within reach of its spot only. Tracks leave when their tips have ended.
class LiveTips {
 public:
  // Where a tip asked for at `spot` starts: on the lowest line above the spot that no earlier
  // tip within reach in x is passing through, each line a little to the other side.
  engine::Vec2 spreadStart(engine::Node* parent, engine::Vec2 spot) {
    unsigned taken = 0;  // bit l: a tip is passing line l
    const long long band = bandOf(spot.x);
    for (long long b = band - 1; b <= band + 1; ++b) {
      auto it = bands_.find({parent, b});
      if (it == bands_.end()) continue;
      forShown(it->second, [&](const TipTrack& track, const engine::Node& tip) {
        if (std::fabs(track.start.x - spot.x) > kTipSpread.x) return;
        const float h = tip.getPositionY() - spot.y;
        for (int l = 0; l < kTipLines; ++l) {
          if (std::fabs(h - l * kTipSpread.y) < kTipSpread.y * 0.75f) taken |= 1u << l;
        }
      });
      if (it->second.empty()) bands_.erase(it);
    }
    int line = 0;
    while (line < kTipLines && (taken >> line & 1u)) ++line;
    if (line == kTipLines) line = 0;
    const float side = line % 2 == 0 ? 1.f : -1.f;
    return {spot.x + (line == 0 ? 0.f : side * kTipSpread.x / 2), spot.y + line * kTipSpread.y};
  }

  // Keeps `tip`, just run on `parent` at its start.
  void add(engine::Node* parent, const std::shared_ptr<engine::Node>& tip, bool crit) {
    const engine::Vec2 start = tip->getPosition();
    const std::uint64_t frame = engine::Director::getInstance()->getActionManager().frame();
    if (bands_.size() >= sweepAt_) sweep();
    auto& tracks = bands_[{parent, bandOf(start.x)}];
    // The tracks of this frame are the last ones of their band.
    for (auto t = tracks.rbegin(); t != tracks.rend() && t->frame == frame; ++t) {
      if (t->start == start && t->crit == crit) {
        t->tips.push_back(tip);
        return;
      }
    }
    tracks.push_back({.start = start, .crit = crit, .frame = frame, .tips = {tip}});
  }

 private:
  struct BandKey {
    engine::Node* parent;
    long long band;
    bool operator==(const BandKey&) const = default;
  };
  struct BandHash {
    std::size_t operator()(const BandKey& k) const {
      return std::hash<const void*>{}(k.parent) ^
             std::hash<long long>{}(k.band) * 0x9e3779b97f4a7c15ull;
    }
  };

  // Bands a quarter wider than the reach, so that a tip within reach after rounding is never
  // two bands from the spot.
  static long long bandOf(float x) {
    const double band = std::floor(x / (kTipSpread.x * 1.25));
    return band > -1e15 && band < 1e15 ? static_cast<long long>(band) : 0;
  }

  // Calls f(track, its tip shown) for each track with a tip shown, in order; the others leave.
  template <typename F>
  static void forShown(std::vector<TipTrack>& tracks, F&& f) {
    std::size_t kept = 0;
    for (auto& track : tracks) {
      const auto tip = track.shown();
      if (!tip) continue;
      f(track, *tip);
      if (&tracks[kept] != &track) tracks[kept] = std::move(track);
      ++kept;
    }
    tracks.resize(kept);
  }

  // Drops the bands whose tips have all ended, also those of spots no tip came back to and of
  // parents that are gone.
  void sweep() {
    for (auto it = bands_.begin(); it != bands_.end();) {
      forShown(it->second, [](const TipTrack&, const engine::Node&) {});
      it = it->second.empty() ? bands_.erase(it) : std::next(it);
    }
    sweepAt_ = std::max<std::size_t>(kFirstSweep, 2 * bands_.size());
  }

  static constexpr std::size_t kFirstSweep = 64;
  std::unordered_map<BandKey, std::vector<TipTrack>, BandHash> bands_;
  std::size_t sweepAt_ = kFirstSweep;
};

LiveTips& liveTips() {
  static LiveTips tips;
  return tips;
}

}  // namespace

bool changesHp(type kind) {
  return kind != type::buff;
}

std::string fontOf(type kind) {
  switch (kind) {
    case type::wuligongji:
      return "res/fonts/wuligongji.fnt";
    case type::wulibaoji:
      return "res/fonts/wulibaoji.fnt";
    case type::fashugongji:
      return "res/fonts/fashugongji.fnt";
    case type::fashubaoji:
      return "res/fonts/fashubaoji.fnt";
    case type::jiaxue:
      return "res/fonts/jiaxue.fnt";
    case type::buff:
      return "";
  }
  return "";
}

std::string pictureOfKey(const std::string& key) {
  return AssetName::isStem(key) ? "res/fonts/buffWord/" + key + ".png" : "";
}

std::shared_ptr<engine::Node> runActionTipCharacter(const TipParams& params) {
  engine::Node* parent = params.parent;
  if (!parent) parent = engine::Director::getInstance()->getRunningScene();
  if (!parent) return nullptr;

  std::shared_ptr<engine::Node> tip;
  if (params._type == type::buff) {
    tip = vx::createSprite(pictureOfKey(params.text));
  } else {
    tip = vx::createBMFontLabel({.fnt = fontOf(params._type), .text = params.text});
  }
  tip->setName(params.text);
  tip->setAnchorPoint({0.5f, 0.5f});
  tip->setPosition(liveTips().spreadStart(parent, params.position));
  parent->addChild(tip, 100);

  std::vector<engine::FiniteActionPtr> steps;
  if (params.crit) {
    tip->setScale(1.6f);
    steps.push_back(engine::ScaleTo::create(0.15, 1.f));
  }
  steps.push_back(engine::Spawn::create(
      {engine::MoveBy::create(kTipSeconds, {0, 60}), engine::FadeOut::create(kTipSeconds)}));
  steps.push_back(engine::RemoveSelf::create());
  tip->runAction(engine::Sequence::create(std::move(steps)));
  liveTips().add(parent, tip, params.crit);
  return tip;
}

void runActionShake(const ShakeParams& params) {
  if (!params.shakeNode) return;
  params.shakeNode->stopActionByTag(kShakeTag);
  double time = params.time.value_or(kShakeTime);
  float delta = static_cast<float>(params.delta.value_or(kShakeDelta));
  auto shake = std::make_shared<Shake>(time, delta);
  shake->setTag(kShakeTag);
  params.shakeNode->runAction(shake);
}

}  // namespace vx::action
