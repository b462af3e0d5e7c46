// What the tutorial does along a player's road through the stand-in's chapters, as the story
// tests follow it: the steps it showed, the groups it stood at, and whether a guided tap opened
// a screen that is not built (the opener's developer line on the standard output).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "src/data/GuideTriggerMap.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/pub/ShowReward.h"
#include "tests/support/NodeQuery.h"

namespace vxtest {

class TutorialRoad {
 public:
  // The developer line of an opener whose screen is not registered.
  static constexpr const char* kNotBuilt = "is not built yet";

  // Starts listening to the standard output (once per test), the tables loaded.
  void begin() {
    steps_ = GuideTriggerMap::fromGameData();
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    capturing_ = true;
  }
  // The output since begin, printed again so the run's log keeps it; empty when not begun.
  std::string end() {
    if (!capturing_) return "";
    capturing_ = false;
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    std::fputs(out.c_str(), stdout);
    return out;
  }

  // Notes where the tutorial stands and what it shows now.
  void note() {
    auto& guide = GuideMarg::getInstance();
    const GuidePosition at = guide.getGuideSteps();
    if (at.group > 0 && steps_.hasRow(at.group, 1)) groups_.insert(at.group);
    auto [overlay, story] = guide.getCurrentGuideLayer();
    expectNothingUnderTheMask(overlay);
    if (overlay || story) {
      const GuidePosition shown = guide.getLastShownSteps();
      shown_.insert({shown.group, shown.index});
      groups_.insert(shown.group);
    }
  }

  // Every group the tutorial stood at was followed to its last step.
  void expectEachGroupEnded() const {
    for (int group : groups_) {
      const int last = steps_.lastStep(group);
      EXPECT_TRUE(shown_.count({group, last}))
          << "group " << group << " never showed its last step " << last;
    }
  }
  const std::set<int>& groups() const { return groups_; }
  bool showed(GuidePosition step) const { return shown_.count({step.group, step.index}) > 0; }

  // A step shown over a story the map tells, a reward pop-up or a battle result would hide it
  // under the tutorial's mask: while one of them is up, no step overlay shows.
  static void expectNothingUnderTheMask(engine::Node* overlay) {
    auto* scene = engine::Director::getInstance()->getRunningScene();
    if (!overlay || !scene || !overlay->isVisibleInTree()) return;
    for (const char* name : {"winStory", "bonusStory", ShowReward::kName, GameResultLayer::kName}) {
      auto* shown = findByName(scene, name);
      EXPECT_FALSE(shown && shown->isVisibleInTree()) << "a step shows over " << name;
    }
  }

 private:
  GuideTriggerMap steps_;
  std::set<int> groups_;
  std::set<std::pair<int, int>> shown_;
  bool capturing_ = false;
};

}  // namespace vxtest
