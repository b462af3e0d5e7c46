// BasePageLayer: the standard full-screen page most feature screens are built on: a touch-taking
// layer with its background, a top bar (or only a back button) and an optional shadow strip.
// Pages lay out their content in the height below topBarHeight. The back key does what the
// page's back button does.
#pragma once

#include <functional>
#include <memory>

#include "src/gui/vx/VXDialog.h"
#include "src/manager/BackKey.h"

class BasePageLayer : public VXDialog {
 public:
  static std::shared_ptr<BasePageLayer> create();

  // The top bar's height as the bar reports it; 40 on pages without a top bar.
  float topBarHeight = 0;
  // What the page's back button does (set with the button); none: the back key passes on.
  std::function<void()> backAction;

  bool onBackKey() override;

 protected:
  BasePageLayer() = default;
  // A subclass made by its own create calls this first.
  void initPage() { init(0); }
};
