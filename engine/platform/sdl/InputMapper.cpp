/*
 * Turns mouse, finger and named key events into touches on the sink, keeping what is down so that
 * each Began gets its Ended or Cancelled under the same id. Keys go through the table given with
 * the press: inputDown starts a hold, plays a whole tap or swipe, or runs a command. Inputs asking
 * for the same hold share one slot, counted by presses, and refresh compares the held inputs with
 * the current table.
 */
#include "engine/platform/sdl/InputMapper.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::sdl {

const KeyTouchTable& keyTouchesNow() {
  static const KeyTouchTable kNone;
  const Director& director = Director::getInstance();
  const Scene* scene = director.getRunningScene();
  return scene && !director.isInTransition() ? keyTouchTableOf(*scene) : kNone;
}

InputMapper::InputMapper(TouchSink& sink) : sink_(sink) {
  // Room for every key a hand can hold, so presses allocate nothing.
  pressed_.reserve(16);
}

void InputMapper::mouseDown(Vec2 location) {
  if (mouseDown_) return;
  mouseDown_ = true;
  mouseLocation_ = location;
  sink_.touch(TouchPhase::Began, kMouseId, location);
}

void InputMapper::mouseMoved(Vec2 location) {
  if (!mouseDown_) {
    sink_.hover(location);
    return;
  }
  // Kept for cancelAll, which has no event to take a position from.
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

// The lowest free slot is taken and gives the id: slot 0 is touch 1, slot 9 is touch 10. A finger
// that finds no slot is dropped, and its later moves and release find none either.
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

// The scan goes through every slot before using a free one, since the same hold may sit further
// on: with slot 0 free and the hold in slot 1, the input joins slot 1 and no second touch begins.
// With all eight slots taken nothing is touched, and refresh tries again for as long as the input
// is down.
int InputMapper::holdSlot(const KeyTouchTable& table, std::size_t entry, Vec2 at) {
  int free = -1;
  for (int slot = 0; slot < kMaxHolds; ++slot) {
    Hold& hold = holds_[static_cast<std::size_t>(slot)];
    if (hold.presses > 0 && hold.table == table.serial() && hold.entry == entry && hold.at == at) {
      ++hold.presses;
      return slot;
    }
    if (hold.presses == 0 && free < 0) free = slot;
  }
  if (free < 0) return -1;
  holds_[static_cast<std::size_t>(free)] = {1, table.serial(), entry, at};
  sink_.touch(TouchPhase::Began, kFirstKeyId + free, at);
  return free;
}

void InputMapper::releaseHold(Pressed& pressed) {
  if (pressed.hold < 0) return;
  Hold& hold = holds_[static_cast<std::size_t>(pressed.hold)];
  // Only the last input to let go ends the touch, at the point stored when it began.
  if (--hold.presses == 0) sink_.touch(TouchPhase::Ended, kFirstKeyId + pressed.hold, hold.at);
  pressed.hold = -1;
}

void InputMapper::touchOnce(const KeyTouch& touch) {
  sink_.touch(TouchPhase::Began, kTapId, touch.from);
  if (touch.kind == KeyTouch::Kind::Swipe) sink_.touch(TouchPhase::Moved, kTapId, touch.to);
  sink_.touch(TouchPhase::Ended, kTapId, touch.to);
}

void InputMapper::inputDown(std::string_view input, const KeyTouchTable& table) {
  for (const Pressed& p : pressed_)
    if (p.input == input) return;
  Pressed pressed{std::string(input), -1};
  const std::optional<std::size_t> entry = table.find(input);
  const std::optional<KeyTouch> touch = entry ? table.resolve(*entry) : std::nullopt;
  if (touch && touch->kind == KeyTouch::Kind::Hold) {
    pressed.hold = holdSlot(table, *entry, touch->from);
  } else if (touch) {
    touchOnce(*touch);
  } else if (entry) {
    // The entry exists but resolves to no touch at the moment, so its command runs instead.
    table.command(*entry);
  }
  // Remembered even when nothing was touched: repeats are then ignored, and refresh can begin a
  // hold later if the table comes to answer one.
  pressed_.push_back(std::move(pressed));
}

void InputMapper::inputUp(std::string_view input) {
  const auto it = std::find_if(pressed_.begin(), pressed_.end(),
                               [input](const Pressed& p) { return p.input == input; });
  if (it == pressed_.end()) return;
  releaseHold(*it);
  pressed_.erase(it);
}

bool InputMapper::holdsAsAsked(const Pressed& pressed, const KeyTouchTable& table) const {
  const std::optional<std::size_t> entry = table.find(pressed.input);
  const std::optional<KeyTouch> touch = entry ? table.resolve(*entry) : std::nullopt;
  const bool wanted = touch && touch->kind == KeyTouch::Kind::Hold;
  // An input without a hold is as asked unless the table now wants one, which is how a key already
  // down starts a hold after a scene change.
  if (pressed.hold < 0) return !wanted;
  const Hold& hold = holds_[static_cast<std::size_t>(pressed.hold)];
  return wanted && hold.table == table.serial() && hold.entry == *entry && hold.at == touch->from;
}

void InputMapper::refresh(const KeyTouchTable& table) {
  // Every hold that changes lifts before any begins: two inputs of one
  // controller never hold it twice at once.
  bool changed = false;
  for (Pressed& pressed : pressed_) {
    if (holdsAsAsked(pressed, table)) continue;
    releaseHold(pressed);
    changed = true;
  }
  if (!changed) return;
  // Two keys sharing a hold whose point moves give one Ended and one Began: the first release
  // leaves one press, the second ends the touch, then the first key begins the new hold and the
  // second joins it.
  for (Pressed& pressed : pressed_) {
    if (pressed.hold >= 0) continue;
    const std::optional<std::size_t> entry = table.find(pressed.input);
    const std::optional<KeyTouch> touch = entry ? table.resolve(*entry) : std::nullopt;
    if (touch && touch->kind == KeyTouch::Kind::Hold)
      pressed.hold = holdSlot(table, *entry, touch->from);
  }
}

void InputMapper::cancelAll() {
  if (mouseDown_) sink_.touch(TouchPhase::Cancelled, kMouseId, mouseLocation_);
  mouseDown_ = false;
  for (int slot = 0; slot < kMaxFingers; ++slot) {
    Finger& f = fingers_[static_cast<std::size_t>(slot)];
    if (f.down) sink_.touch(TouchPhase::Cancelled, slot + 1, f.location);
    f.down = false;
  }
  for (int slot = 0; slot < kMaxHolds; ++slot) {
    Hold& hold = holds_[static_cast<std::size_t>(slot)];
    if (hold.presses > 0) sink_.touch(TouchPhase::Cancelled, kFirstKeyId + slot, hold.at);
    hold.presses = 0;
  }
  // Forgetting the inputs keeps refresh from beginning their holds again, and a release that still
  // arrives finds nothing to lift.
  pressed_.clear();
}

}  // namespace engine::sdl
