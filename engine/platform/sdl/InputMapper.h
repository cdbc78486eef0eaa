#pragma once
// Desktop input as touches. The mouse is touch 0; each touch-screen finger is
// a touch of its own for as long as it is down (ids from 1, so a finger never
// collides with the mouse); keys and game-controller buttons touch what the
// running scene's KeyTouchTable says, with ids of their own above every
// finger's. Points arrive and leave in design units, origin bottom left.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyTouchTable.h"
#include "engine/input/Touch.h"
#include "engine/math/Geometry.h"

namespace engine::sdl {

// Where the touches go: the engine's touch entry point, or a test's recorder.
class TouchSink {
 public:
  virtual ~TouchSink() = default;
  virtual void touch(TouchPhase phase, int id, Vec2 location) = 0;
  // The mouse moved with no button down.
  virtual void hover(Vec2 location) { (void)location; }
};

// What keys and pad buttons touch now: the running scene's table, and
// nothing during a scene change, when touches reach nobody (a press then does
// nothing, and a hold waits for the next screen).
const KeyTouchTable& keyTouchesNow();

class InputMapper {
 public:
  static constexpr int kMouseId = 0;
  static constexpr int kMaxFingers = 10;
  // Holds take kFirstKeyId + their slot; taps and swipes, which end at once,
  // share the id after the last hold's.
  static constexpr int kFirstKeyId = 101;
  static constexpr int kMaxHolds = 8;
  static constexpr int kTapId = kFirstKeyId + kMaxHolds;

  explicit InputMapper(TouchSink& sink);

  void mouseDown(Vec2 location);
  void mouseMoved(Vec2 location);
  void mouseUp(Vec2 location);

  void fingerDown(std::int64_t finger, Vec2 location);
  void fingerMoved(std::int64_t finger, Vec2 location);
  void fingerUp(std::int64_t finger, Vec2 location);

  // A key or pad input by name, looked up in `table` when it goes down: a
  // hold, a tap or a swipe, or else the entry's command. A press of an input
  // that is already down (auto-repeat) does nothing. A hold lifts where it
  // went down when its last input is released, even if the table (the
  // scene) changed since.
  void inputDown(std::string_view input, const KeyTouchTable& table);
  void inputUp(std::string_view input);
  // Before each frame: the inputs held are asked again, so a hold begins
  // when its entry starts answering one, lifts when it stops, and moves
  // (lifted, then down again) when its point or its table changes.
  void refresh(const KeyTouchTable& table);

  // Cancels every touch that is down: after a focus loss the key and button
  // releases go to another window, and a controller must not stay held.
  void cancelAll();

 private:
  struct Finger {
    std::int64_t finger = 0;
    bool down = false;
    Vec2 location;
  };
  struct Hold {
    int presses = 0;
    std::uint64_t table = 0;  // the table's serial; with `entry`, what the hold is of
    std::size_t entry = 0;
    Vec2 at;
  };
  struct Pressed {
    std::string input;
    int hold = -1;  // its hold's slot; -1 for a tap, a swipe or nothing
  };

  std::optional<int> fingerSlot(std::int64_t finger) const;
  // A hold of the entry at `at`, shared by its inputs; -1 when all are taken.
  int holdSlot(const KeyTouchTable& table, std::size_t entry, Vec2 at);
  void releaseHold(Pressed& pressed);
  // Whether `pressed`'s hold is the one `table` answers for it now.
  bool holdsAsAsked(const Pressed& pressed, const KeyTouchTable& table) const;
  void touchOnce(const KeyTouch& touch);

  TouchSink& sink_;
  bool mouseDown_ = false;
  Vec2 mouseLocation_;
  std::array<Finger, kMaxFingers> fingers_{};
  std::array<Hold, kMaxHolds> holds_{};
  std::vector<Pressed> pressed_;
};

}  // namespace engine::sdl
