/*
 * Turns incoming touch points into tracked touches and passes them on to the TouchDispatcher.
 * Single touches and batches both end in handle(), which matches ids against down_, gathers the
 * accepted touches in event_ and dispatches them together. Observing the director lets a reset
 * empty down_.
 */
#include "engine/input/TouchInput.h"

#include <algorithm>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

TouchInput& TouchInput::instance() {
  static TouchInput input;
  return input;
}

// The director is made first, so it outlives the input.
TouchInput::TouchInput() {
  Director::getInstance().addObserver(this);
}

TouchInput::~TouchInput() {
  Director::getInstance().removeObserver(this);
}

Touch* TouchInput::find(int id) {
  auto it = std::find_if(down_.begin(), down_.end(), [id](const Touch& t) { return t.id == id; });
  return it == down_.end() ? nullptr : &*it;
}

bool TouchInput::isDown(int id) const {
  return std::any_of(down_.begin(), down_.end(), [id](const Touch& t) { return t.id == id; });
}

void TouchInput::single(TouchPhase phase, int id, Vec2 location) {
  const TouchPoint point{id, location};
  handle(phase, std::span<const TouchPoint>(&point, 1));
}

void TouchInput::handle(TouchPhase phase, std::span<const TouchPoint> points) {
  event_.clear();
  for (const TouchPoint& point : points) {
    Touch* known = find(point.id);
    if (phase == TouchPhase::Began) {
      if (known) continue;
      down_.push_back({point.id, point.location, point.location, point.location});
      event_.push_back(down_.back());
      continue;
    }
    if (!known) continue;
    // The old location has to be saved before it is overwritten, or listeners would see no
    // movement.
    known->previousLocation = known->location;
    known->location = point.location;
    event_.push_back(*known);
  }
  // Finished touches leave down_ before the dispatch, so isDown() is already false for them when
  // listeners run; event_ holds copies and is not affected.
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    for (const Touch& touch : event_) {
      std::erase_if(down_, [&](const Touch& t) { return t.id == touch.id; });
    }
  }
  if (event_.empty()) return;
  TouchDispatcher::instance().dispatch(phase, event_);
}

}  // namespace engine
