// Director: the process-wide frame loop. Holds the scene stack and the notification node drawn
// above every scene, and advances the virtual clock by step(dt): actions, per-frame updates and
// timers all run on it, scaled by the global time scale. Nothing here reads the wall clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ActionManager.h"
#include "engine/core/Scheduler.h"

namespace engine {

class EventDispatcher;
class Node;
class Scene;

class Director {
 public:
  // The one Director, made on first use.
  static Director* getInstance();
  // The Director if one exists, without making one.
  static Director* instanceIfAny();
  // Ends the Director: its scenes exit and are cleaned up, its timers, actions and listeners
  // go. The next getInstance() makes a fresh one.
  static void reset();

  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;
  ~Director();

  ActionManager& getActionManager() { return _actions; }
  Scheduler& getScheduler() { return _scheduler; }
  EventDispatcher& getEventDispatcher() { return *_dispatcher; }

  // Scene stack. Changes take effect at once: the scene left exits (and, when it is dropped,
  // is cleaned up) before the new one enters. A scene already on the stack is ignored.
  void runWithScene(std::shared_ptr<Scene> scene);
  void replaceScene(std::shared_ptr<Scene> scene);
  void pushScene(std::shared_ptr<Scene> scene);
  // Drops the running scene and re-enters the one below; the last scene is never popped
  // (returns false).
  bool popScene();
  Scene* getRunningScene() const;
  std::size_t getSceneCount() const { return _scenes.size(); }

  // An overlay above every scene that survives scene changes; null when there is none.
  void setNotificationNode(std::shared_ptr<Node> node);
  Node* getNotificationNode() const { return _notification.get(); }

  // One frame of dt seconds of virtual time (before the time scale). With a fixed step set, the
  // frame's scaled time is added to a carry and actions, updates and timers run once per whole
  // fixed step the carry holds (none in a short frame, several in a long one); the rest is kept
  // for the next frame, so any run of frames gives the same updates as its total time would.
  void step(double dt);
  // Virtual seconds per update (after the time scale); 0, the default, runs one update of the
  // frame's time per frame. Setting it drops the carry.
  void setFixedStep(double seconds);
  double getFixedStep() const { return _fixedStep; }
  // Called at the start of every update, before its actions, per-frame updates and timers: the
  // point between two updates where a tap lands. It runs whatever node is paused, from the next
  // update on, for as long as the handle lives.
  [[nodiscard]] ScheduleHandle onUpdateStart(std::function<void()> fn);
  // Multiplies every dt; negative values count as 0.
  void setTimeScale(double scale) { _timeScale = scale > 0 ? scale : 0; }
  double getTimeScale() const { return _timeScale; }
  // While paused, frames still count but no time passes: no action, update or timer runs.
  void pause() { _paused = true; }
  void resume() { _paused = false; }
  bool isPaused() const { return _paused; }
  std::uint64_t getTotalFrames() const { return _frames; }
  // Virtual seconds passed (after the time scale).
  double getTotalTime() const { return _totalTime; }

  // A counter raised whenever the drawing order of the scene graph may have changed.
  std::uint64_t graphVersion() const { return _graphVersion; }
  void markGraphChanged() { ++_graphVersion; }

 private:
  Director();
  void shutdown();
  void enterTop();
  void exitTop(bool cleanup);
  void advance(double seconds);

  ActionManager _actions;
  Scheduler _scheduler;
  std::vector<std::shared_ptr<TimerEntry>> _updateStarts;
  std::unique_ptr<EventDispatcher> _dispatcher;
  std::vector<std::shared_ptr<Scene>> _scenes;
  std::shared_ptr<Node> _notification;
  double _timeScale = 1;
  bool _paused = false;
  std::uint64_t _frames = 0;
  double _totalTime = 0;
  double _fixedStep = 0;
  double _fixedCarry = 0;
  std::uint64_t _graphVersion = 0;
};

}  // namespace engine
