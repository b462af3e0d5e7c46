// Node: the element of the scene graph. Holds its children in draw order, its place in the
// parent (position, anchor, scale, rotation), colour and opacity, and owns its actions, timers
// and node-bound event listeners, which pause with it and end with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/TimerSpec.h"
#include "engine/platform/ProgramState.h"

namespace engine {

class Action;

class Node : public std::enable_shared_from_this<Node> {
 public:
  static constexpr int kInvalidTag = -1;

  static std::shared_ptr<Node> create();
  Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  // --- Identity ---
  const std::string& getName() const { return _name; }
  void setName(std::string name) { _name = std::move(name); }
  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }

  // --- Hierarchy ---
  // Adds a child drawn after every sibling of lower or equal z. Adding a child that already has
  // a parent moves it here (it leaves the old parent without cleanup).
  void addChild(const std::shared_ptr<Node>& child);
  void addChild(const std::shared_ptr<Node>& child, int localZOrder);
  void addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag);
  void addChild(const std::shared_ptr<Node>& child, int localZOrder, std::string name);
  // Removes a child; with cleanup its actions and timers (and those of its descendants) end.
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(std::string_view name, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);

  Node* getParent() const { return _parent; }
  // Children in draw order: ascending z, equal z in the order they were (re-)inserted.
  const std::vector<std::shared_ptr<Node>>& getChildren() const { return _children; }
  std::size_t getChildrenCount() const { return _children.size(); }
  // Direct children only; the first in draw order that matches, or null.
  Node* getChildByName(std::string_view name) const;
  Node* getChildByTag(int tag) const;

  int getLocalZOrder() const { return _localZOrder; }
  // Changing z re-inserts the node among its siblings (last among equal z).
  void setLocalZOrder(int z);

  // Calls `fn` on this node and then on every descendant, parents before children, in draw
  // order. Children added or removed by `fn` are tolerated (each level is walked over a copy).
  void forSelfAndDescendants(const std::function<void(Node&)>& fn);
  // The same walk over the live child lists, without a copy: for a `fn` that changes no child
  // list of the tree (it may set flags and colours, pause, resume; it adds, removes and
  // reorders no node).
  template <class Fn>
  void forSelfAndDescendantsInPlace(Fn&& fn) {
    fn(*this);
    for (std::size_t i = 0; i < _children.size(); ++i) {
      Node& child = *_children[i];
      if (child._children.empty())
        fn(child);  // most nodes are leaves: no call of the walk for them
      else
        child.forSelfAndDescendantsInPlace(fn);
    }
  }

  // A number a subclass gives its nodes, so that a walk meeting every node can tell them from
  // the others without a dynamic_cast; the game names its kinds. 0 unless a subclass set one.
  int getKind() const { return _kind; }

  // --- Placement ---
  Vec2 getPosition() const { return _position; }
  void setPosition(Vec2 p) { _position = p; }
  void setPosition(float x, float y) { _position = {x, y}; }
  float getPositionX() const { return _position.x; }
  float getPositionY() const { return _position.y; }
  void setPositionX(float x) { _position.x = x; }
  void setPositionY(float y) { _position.y = y; }
  Vec2 getAnchorPoint() const { return _anchor; }
  void setAnchorPoint(Vec2 a) { _anchor = a; }
  Size getContentSize() const { return _contentSize; }
  virtual void setContentSize(Size s) { _contentSize = s; }
  // One value sets both axes; getScale() is the x scale.
  void setScale(float s) { _scaleX = _scaleY = s; }
  void setScale(float sx, float sy) { _scaleX = sx, _scaleY = sy; }
  float getScale() const { return _scaleX; }
  float getScaleX() const { return _scaleX; }
  float getScaleY() const { return _scaleY; }
  void setScaleX(float s) { _scaleX = s; }
  void setScaleY(float s) { _scaleY = s; }
  // Degrees, clockwise.
  float getRotation() const { return _rotation; }
  void setRotation(float degrees) { _rotation = degrees; }

  // Space conversions. The node's space has its origin at the bottom-left of its content.
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  Vec2 convertToWorldSpace(Vec2 nodePoint) const;
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  // The content rectangle in the parent's space, scale and rotation included.
  virtual Rect getBoundingBox() const;

  // --- Look ---
  bool isVisible() const { return _visible; }
  virtual void setVisible(bool v) { _visible = v; }
  // True when this node and every ancestor are visible.
  bool isVisibleInTree() const;

  std::uint8_t getOpacity() const { return _opacity; }
  virtual void setOpacity(std::uint8_t o) { _opacity = o; }
  // The opacity drawn: the node's own, times the displayed opacity of each cascading parent.
  std::uint8_t getDisplayedOpacity() const;
  bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
  void setCascadeOpacityEnabled(bool on) { _cascadeOpacity = on; }

  Color3B getColor() const { return _color; }
  virtual void setColor(Color3B c) { _color = c; }
  Color3B getDisplayedColor() const;
  bool isCascadeColorEnabled() const { return _cascadeColor; }
  void setCascadeColorEnabled(bool on) { _cascadeColor = on; }

  // The program this node alone draws with (its children keep theirs); null = the default one.
  void setGLProgramState(ProgramStatePtr state) { _programState = std::move(state); }
  const ProgramStatePtr& getGLProgramState() const { return _programState; }

  // --- Life cycle ---
  // True while the node is part of the running scene (or of the notification node).
  bool isRunning() const { return _running; }
  // Entering the running scene; subclasses call the base. Then the enter callback runs.
  virtual void onEnter();
  // Leaving the running scene; the exit callback runs first.
  virtual void onExit();
  // Ends the actions and timers of this node and its descendants; the cleanup callback runs first.
  virtual void cleanup();
  void setOnEnterCallback(std::function<void()> fn) { _onEnterCb = std::move(fn); }
  void setOnExitCallback(std::function<void()> fn) { _onExitCb = std::move(fn); }
  void setOnCleanupCallback(std::function<void()> fn) { _onCleanupCb = std::move(fn); }

  // Pausing stops this node's own actions, timers, per-frame update and node-bound listeners;
  // its children keep running. The pause survives leaving and re-entering the scene.
  void pause();
  void resume();
  bool isPaused() const { return _paused; }
  // Counts, over all nodes so far, the pauses of a node that was not paused and the children
  // added: a walk that resumes a subtree can tell from it that nothing in it was paused since.
  static std::uint64_t pausesAndAdoptions() { return s_pausesAndAdoptions; }
  // True when the node's actions, timers and listeners run: on the running scene, not paused.
  bool isActive() const { return _running && !_paused; }

  // --- Stepping ---
  // Marks a node whose actions or per-frame update run while the scope lasts. A running node is
  // owned through its parents, so nothing holds it during that step unless it or an ancestor
  // leaves the scene graph (or its scene the Director) meanwhile: then the node is held to the
  // end of the scope, and a step that removes its own node still finishes on a live one.
  class StepScope {
   public:
    explicit StepScope(Node& node) : _outer(s_stepping) {
      if (_outer) nest();  // a step inside another node's step
      s_stepping = &node;
    }
    ~StepScope() {
      s_stepping = _outer;
      if (_outer || s_steppingKeep) unnest();
    }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

   private:
    // Holds the outer node from here on: the inner step may take it out of the graph.
    void nest();
    // Releases what held this step's node and gives the outer step its hold back.
    void unnest();
    Node* _outer;
  };
  // Called before `root` leaves the scene graph or the Director: holds the node being stepped if
  // it is `root` or under it.
  static void holdSteppingNodeWithin(const Node& root);

  // --- Actions ---
  // Runs an action on this node; it is first stepped in the next frame. Returns the action.
  Action* runAction(std::shared_ptr<Action> action);
  void stopAction(Action* action);
  void stopActionByTag(int tag);  // the first with that tag
  void stopAllActionsByTag(int tag);
  void stopAllActions();
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // --- Timers ---
  // Calls `fn` as `spec` says; a timer of the same tag on this node is replaced.
  void schedule(std::function<void(float)> fn, TimerSpec spec);
  // One call after `delay` seconds.
  void scheduleOnce(std::function<void(float)> fn, double delay, std::string tag);
  void unschedule(std::string_view tag);
  void unscheduleAllCallbacks();
  bool isScheduled(std::string_view tag) const;
  // Calls update(dt) every frame after the frame's actions, while the node is active.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt);

 protected:
  void setKind(int kind) { _kind = kind; }

 private:
  friend class ActionManager;
  friend class EventDispatcher;
  friend class Scheduler;

  void insertChild(const std::shared_ptr<Node>& child, int z);
  void detachChild(std::size_t index, bool cleanup);
  std::size_t indexOfChild(const Node* child) const;
  // Steps this node's actions of the given frame of the action manager.
  void stepActions(double dt, std::uint64_t frame);
  // Erases the slots of stopped actions (not while stepping); tells the action manager when
  // none is left.
  void compactActions();
  // Takes an action out of its slot and stops it; while this node steps its actions, the action
  // is released only when the stepping ends.
  void dropAction(std::shared_ptr<Action>& slot);
  // Actions stopped while their node steps, released when the stepping ends.
  static inline std::vector<std::shared_ptr<Action>> s_steppingRetired;
  static inline Node* s_stepping = nullptr;
  static inline std::shared_ptr<Node> s_steppingKeep;
  static inline std::vector<std::shared_ptr<Node>> s_outerSteppingKeeps;  // of steps around it

  std::string _name;
  int _tag = kInvalidTag;
  int _kind = 0;
  int _localZOrder = 0;
  std::uint64_t _orderOfArrival = 0;
  Node* _parent = nullptr;
  std::vector<std::shared_ptr<Node>> _children;

  Vec2 _position;
  Vec2 _anchor;
  Size _contentSize;
  float _scaleX = 1, _scaleY = 1;
  float _rotation = 0;

  bool _visible = true;
  std::uint8_t _opacity = 255;
  bool _cascadeOpacity = false;
  Color3B _color;
  bool _cascadeColor = false;
  ProgramStatePtr _programState;

  bool _running = false;
  bool _paused = false;
  static inline std::uint64_t s_pausesAndAdoptions = 0;
  std::function<void()> _onEnterCb, _onExitCb, _onCleanupCb;

  std::vector<std::shared_ptr<Action>> _actions;
  std::size_t _actionSlot = SIZE_MAX;  // place in the action manager's target list
  bool _steppingActions = false;
  bool _actionHoles = false;  // a stopped action left an empty slot in _actions
  bool _mayHaveTimers = false;
  bool _mayHaveListeners = false;
  int _eventOrder = 0;  // draw position, refreshed by the event dispatcher
};

}  // namespace engine
