#include "engine/platform/sdl/InputMapper.h"

namespace engine::sdl {

void InputMapper::mouseDown(Vec2 location) {
  if (mouseDown_) return;
  mouseDown_ = true;
  mouseLocation_ = location;
  sink_.touch(TouchPhase::Began, kMouseId, location);
}

void InputMapper::mouseMoved(Vec2 location) {
  if (!mouseDown_) return;
  mouseLocation_ = location;
  sink_.touch(TouchPhase::Moved, kMouseId, location);
}

void InputMapper::mouseUp(Vec2 location) {
  if (!mouseDown_) return;
  mouseDown_ = false;
  sink_.touch(TouchPhase::Ended, kMouseId, location);
}

std::optional<int> InputMapper::fingerSlot(std::int64_t finger) const {
  for (int slot = 0; slot < kMaxFingers; ++slot) {
    const Finger& f = fingers_[static_cast<std::size_t>(slot)];
    if (f.down && f.finger == finger) return slot;
  }
  return std::nullopt;
}

void InputMapper::fingerDown(std::int64_t finger, Vec2 location) {
  if (fingerSlot(finger)) return;
  for (int slot = 0; slot < kMaxFingers; ++slot) {
    Finger& f = fingers_[static_cast<std::size_t>(slot)];
    if (f.down) continue;
    f = {finger, true, location};
    sink_.touch(TouchPhase::Began, slot + 1, location);
    return;
  }
}

void InputMapper::fingerMoved(std::int64_t finger, Vec2 location) {
  const auto slot = fingerSlot(finger);
  if (!slot) return;
  fingers_[static_cast<std::size_t>(*slot)].location = location;
  sink_.touch(TouchPhase::Moved, *slot + 1, location);
}

void InputMapper::fingerUp(std::int64_t finger, Vec2 location) {
  const auto slot = fingerSlot(finger);
  if (!slot) return;
  fingers_[static_cast<std::size_t>(*slot)].down = false;
  sink_.touch(TouchPhase::Ended, *slot + 1, location);
}

void InputMapper::tap(int id, std::optional<Vec2> point) {
  if (!point) return;
  sink_.touch(TouchPhase::Began, id, *point);
  sink_.touch(TouchPhase::Ended, id, *point);
}

void InputMapper::press(HeldKey& key, int id, std::optional<Vec2> point) {
  if (!point) return;
  if (key.presses++ > 0) return;
  key.at = *point;
  sink_.touch(TouchPhase::Began, id, key.at);
}

void InputMapper::release(HeldKey& key, int id) {
  if (key.presses == 0) return;
  if (--key.presses == 0) sink_.touch(TouchPhase::Ended, id, key.at);
}

void InputMapper::keyDown(KeyAction action, bool repeat) {
  if (repeat) return;
  switch (action) {
    case KeyAction::SteerLeft:
      press(left_, kLeftKeyId, points_.left);
      break;
    case KeyAction::SteerRight:
      press(right_, kRightKeyId, points_.right);
      break;
    case KeyAction::TapCentre:
      tap(kCentreKeyId, centre_);
      break;
    case KeyAction::TapPause:
      tap(kPauseKeyId, points_.pause);
      break;
    case KeyAction::None:
    case KeyAction::ToggleFullscreen:
      break;
  }
}

void InputMapper::keyUp(KeyAction action) {
  if (action == KeyAction::SteerLeft) release(left_, kLeftKeyId);
  if (action == KeyAction::SteerRight) release(right_, kRightKeyId);
}

void InputMapper::cancelAll() {
  if (mouseDown_) sink_.touch(TouchPhase::Cancelled, kMouseId, mouseLocation_);
  mouseDown_ = false;
  for (int slot = 0; slot < kMaxFingers; ++slot) {
    Finger& f = fingers_[static_cast<std::size_t>(slot)];
    if (f.down) sink_.touch(TouchPhase::Cancelled, slot + 1, f.location);
    f.down = false;
  }
  if (left_.presses > 0) sink_.touch(TouchPhase::Cancelled, kLeftKeyId, left_.at);
  if (right_.presses > 0) sink_.touch(TouchPhase::Cancelled, kRightKeyId, right_.at);
  left_.presses = 0;
  right_.presses = 0;
}

}  // namespace engine::sdl
