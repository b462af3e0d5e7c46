// EventCustom: a named application event. Its payload is a JSON value that listeners may read
// and fill (a query event's answer is written into it before dispatch returns), plus an
// optional user value for what JSON cannot carry (a node, a battle unit).
#pragma once

#include <any>
#include <string>

#include "engine/platform/JsonValue.h"

namespace engine {

class EventCustom {
 public:
  // An event carrying its own payload, null at first.
  explicit EventCustom(std::string name) : _name(std::move(name)), _data(&_own) {}
  // An event whose payload is the caller's value itself (not a copy).
  EventCustom(std::string name, json::Value& data) : _name(std::move(name)), _data(&data) {}
  EventCustom(const EventCustom&) = delete;
  EventCustom& operator=(const EventCustom&) = delete;

  const std::string& getName() const { return _name; }
  json::Value& data() { return *_data; }
  const json::Value& data() const { return *_data; }
  std::any& userData() { return _user; }

 private:
  std::string _name;
  json::Value _own;
  json::Value* _data;
  std::any _user;
};

}  // namespace engine
