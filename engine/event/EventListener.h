// EventListener: the common part of every listener kind: what it listens to, whether it is
// enabled, and how it is ordered (bound to a node, or a fixed priority with an optional owner).
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Node;

class EventListener {
 public:
  enum class Type { TouchOneByOne, Keyboard, Custom };

  EventListener(const EventListener&) = delete;
  EventListener& operator=(const EventListener&) = delete;
  virtual ~EventListener() = default;

  Type getType() const { return _type; }
  // The custom event name, or the kind's own key for touch and keyboard listeners.
  const std::string& getListenerId() const { return _id; }
  bool isEnabled() const { return _enabled; }
  void setEnabled(bool on) { _enabled = on; }
  // True from registration until removal.
  bool isRegistered() const { return _registered; }
  // The node a scene-graph listener is bound to, or null for a fixed-priority one.
  Node* getSceneGraphNode() const { return _node; }
  int getFixedPriority() const { return _fixedPriority; }
  const void* getOwner() const { return _owner; }

 protected:
  // Taken by the public constructors of the kinds, so that their create() can build them with
  // std::make_shared (one allocation with the count) while no one else can call them.
  struct CreateKey {
    explicit CreateKey() = default;
  };

  EventListener(Type type, std::string id) : _type(type), _id(std::move(id)) {}

 private:
  friend class EventDispatcher;
  Type _type;
  std::string _id;
  bool _enabled = true;
  bool _registered = false;
  bool _listed = false;  // held in its dispatcher's list (until the sweep after removal)
  Node* _node = nullptr;
  int _fixedPriority = 0;
  const void* _owner = nullptr;
};

}  // namespace engine
