// MyFullScrollLayer: the main city's horizontal scroll over stacked layers. Layer 1, the top
// layer, follows the player's drag (past its edges by the bounce distance, settling back on
// release); every back layer moves with it in proportion, so all reach their ends together.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/event/EventListenerTouchOneByOne.h"

// The image files of one back layer (kept for the layer's own use).
struct BackLayData {
  int id = 0;  // the layer number
  std::vector<std::string> data;
};

class MyFullScrollLayer : public engine::Node {
 public:
  // A touch that moves farther than this is a drag, not a click.
  static constexpr float kClickDistance = 10;
  static constexpr double kSettleSeconds = 0.2;

  static std::shared_ptr<MyFullScrollLayer> createOne();

  // How far the top layer may be dragged past either edge.
  void setBounce(float distance) { _bounce = distance; }
  // Adds a layer; layer 1 is the top one, higher numbers lie further back. A layer's width is
  // its content width.
  void addBackLay(const std::shared_ptr<engine::Node>& layer, int number);
  void setBackLayData(std::vector<BackLayData> data) { _layData = std::move(data); }
  const std::vector<BackLayData>& getBackLayData() const { return _layData; }
  // Puts every layer at the left edge.
  void resetBackLay();
  engine::Node* getTopLay() const;
  engine::Node* getBackLay(int number) const;

  // Moves the top layer (and the others with it) by `distance`, kept within the edges: at once
  // for 0 seconds, else over that time (eased when asked); then calls `callback`.
  void setAutoMove(double seconds, float distance, std::function<void()> callback,
                   bool isEase = false);
  // Called with the touch's position and true when the view is clicked (a touch that did not
  // drag).
  void setClickCallFunc(std::function<void(engine::Vec2, bool)> fn) { _onClick = std::move(fn); }

  // The lowest x of the top layer (its right edge at the view's right edge).
  float minTopX() const;
  void update(float dt) override;

 private:
  MyFullScrollLayer() = default;
  void init();
  void moveTopTo(float x);
  void followTop();

  std::map<int, std::shared_ptr<engine::Node>> _layers;
  std::vector<BackLayData> _layData;
  std::function<void(engine::Vec2, bool)> _onClick;
  std::shared_ptr<engine::EventListenerTouchOneByOne> _listener;
  float _bounce = 0;
  engine::Vec2 _touchStart;
  float _topStart = 0;
  bool _dragging = false;
};
