#pragma once
// The one entry point for touches: the desktop platform feeds mouse and finger
// events here, tests inject them the same way. Points are in design units,
// origin bottom left (Director::convertFrameToDesign maps window pixels).
// Moves, ends and cancels of ids that are not down are dropped, and so is a
// second begin of an id that is already down.

#include <span>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/SceneObserver.h"

namespace engine {

struct TouchPoint {
  int id = 0;
  Vec2 location;
};

// Forgets the touches that are down when the director resets.
class TouchInput final : public SceneObserver {
 public:
  static TouchInput& instance();

  void handle(TouchPhase phase, std::span<const TouchPoint> points);
  void began(int id, Vec2 location) { single(TouchPhase::Began, id, location); }
  void moved(int id, Vec2 location) { single(TouchPhase::Moved, id, location); }
  void ended(int id, Vec2 location) { single(TouchPhase::Ended, id, location); }
  void cancelled(int id, Vec2 location) { single(TouchPhase::Cancelled, id, location); }

  bool isDown(int id) const;
  // Forgets every touch that is down (scene resets, focus loss).
  void reset() { down_.clear(); }

  void directorReset() override { reset(); }

 private:
  TouchInput();
  ~TouchInput();

  void single(TouchPhase phase, int id, Vec2 location);
  Touch* find(int id);

  std::vector<Touch> down_;
  std::vector<Touch> event_;
};

}  // namespace engine
