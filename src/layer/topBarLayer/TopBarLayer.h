// TopBarLayer: the bar along the top of a standard page: the player's stamina and currencies, a
// back button, and a refresh whenever REFRESH_TOP_INFO is sent.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {
class Label;
}
class VXPushButton;

class TopBarLayer : public engine::Node {
 public:
  static constexpr float kHeight = 72;
  static constexpr const char* kBackButtonName = "topBarBackBtn";

  // showPlus: a "+" beside the stamina and the diamonds; showGF: gold and jade beside them.
  // Every bar has the newer back button, whatever isNewBackBtn says.
  static std::shared_ptr<TopBarLayer> create(bool isNewBackBtn = true, bool showPlus = true,
                                             bool showGF = true);
  ~TopBarLayer() override;

  // What the back button does.
  void setBackCallFunc(std::function<void()> fn) { _back = std::move(fn); }
  float getTopBarHeight() const { return kHeight; }
  // Re-reads the figures from the player record.
  void refreshData();
  // Whether pressing back also releases the tutorial overlay.
  void setNeedReleaseGuide(bool on) { _needReleaseGuide = on; }
  bool isNeedReleaseGuide() const { return _needReleaseGuide; }
  // The figures as shown, in bar order (tests and tools).
  std::vector<std::string> getFigureTexts() const;

  void cleanup() override;

  TopBarLayer() = default;

 private:
  void init(bool isNewBackBtn, bool showPlus, bool showGF);

  struct Figure {
    int code;  // reward-type code
    std::shared_ptr<engine::Label> label;
  };
  std::vector<Figure> _figures;
  std::function<void()> _back;
  bool _needReleaseGuide = true;
};
