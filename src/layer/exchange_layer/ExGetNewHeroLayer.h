// ExGetNewHeroLayer: the new-hero show. Full screen on top of its parent it presents a hero
// just obtained: the turning light, the hero's figure, its name and its stars, and an OK button.
// It adds itself to the parent; when the player closes it, it goes and calls its callBack once.
// The draw result show, the limited-time hero offer and the starter hero pick open it.
#pragma once

#include <functional>
#include <memory>

#include "src/gui/vx/VXDialog.h"

struct NewHeroParams {
  engine::Node* par = nullptr;  // it adds itself here; nothing is shown without one
  int id = 0;                   // the hero id
  int star = 0;                 // the hero's star level
  std::function<void()> callBack;
};

class ExGetNewHeroLayer : public VXDialog {
 public:
  static constexpr const char* kModulePath = "src/layer/exchange_layer/ExGetNewHeroLayer";
  static constexpr const char* kName = "ExGetNewHeroLayer";
  static constexpr int kZOrder = 200;

  // Null without a parent.
  static std::shared_ptr<ExGetNewHeroLayer> create(const NewHeroParams& params);

  // What the OK button does: the show goes, then the callBack.
  void close();
  int getHeroId() const { return _id; }

  ExGetNewHeroLayer() = default;

 private:
  void init(const NewHeroParams& params);

  int _id = 0;
  std::function<void()> _callBack;
  bool _closed = false;
};
