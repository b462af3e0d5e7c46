// HeroStarupResultPopLayer: the pop-up after a star-up or an evolution: the hero's new stars
// (diamonds above five) and its five growth values before and after, until it is closed.
#pragma once

#include <memory>

#include "engine/platform/JsonValue.h"
#include "src/gui/VXPopLayer.h"

class HeroInfoLayer;

class HeroStarupResultPopLayer : public VXPopLayer {
 public:
  static constexpr const char* kModulePath = "src/layer/herolayer/HeroStarupResultPopLayer";
  static constexpr const char* kName = "HeroStarupResultPopLayer";

  // From the result record {heroid, star, rank, oldProperty, newProperty}; the caller adds it.
  static std::shared_ptr<HeroStarupResultPopLayer> create(const engine::json::Value& result,
                                                          HeroInfoLayer* screen);

  const engine::json::Value& result() const { return _result; }

 private:
  HeroStarupResultPopLayer() = default;
  void build();

  engine::json::Value _result;
};
