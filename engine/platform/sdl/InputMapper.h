#pragma once
// Desktop input as touches. The mouse is touch 0; each touch-screen finger is
// a touch of its own for as long as it is down (ids from 1, so a finger never
// collides with the mouse); the keyboard presses the two on-screen controllers
// and taps points on the screen, with ids of its own above every finger's.
// Points arrive and leave in design units, origin bottom left.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/app/KeyTouchPoints.h"
#include "engine/input/Touch.h"
#include "engine/math/Geometry.h"

namespace engine::sdl {

// Where the touches go: the engine's touch entry point, or a test's recorder.
class TouchSink {
 public:
  virtual ~TouchSink() = default;
  virtual void touch(TouchPhase phase, int id, Vec2 location) = 0;
};

enum class KeyAction : std::uint8_t {
  None,
  SteerLeft,
  SteerRight,
  TapCentre,
  TapPause,
  ToggleFullscreen,  // the window's business, not a touch
};

class InputMapper {
 public:
  static constexpr int kMouseId = 0;
  static constexpr int kMaxFingers = 10;
  static constexpr int kLeftKeyId = 101;
  static constexpr int kRightKeyId = 102;
  static constexpr int kCentreKeyId = 103;
  static constexpr int kPauseKeyId = 104;

  explicit InputMapper(TouchSink& sink) : sink_(sink) {}

  void setPoints(const KeyTouchPoints& points) { points_ = points; }
  void setScreenCentre(Vec2 centre) { centre_ = centre; }

  void mouseDown(Vec2 location);
  void mouseMoved(Vec2 location);
  void mouseUp(Vec2 location);

  void fingerDown(std::int64_t finger, Vec2 location);
  void fingerMoved(std::int64_t finger, Vec2 location);
  void fingerUp(std::int64_t finger, Vec2 location);

  // Auto-repeated presses are ignored. A controller is held while any of its
  // keys is (Left and A both steer left).
  void keyDown(KeyAction action, bool repeat);
  void keyUp(KeyAction action);

  // Cancels every touch that is down: after a focus loss the key and button
  // releases go to another window, and a controller must not stay held.
  void cancelAll();

 private:
  struct Finger {
    std::int64_t finger = 0;
    bool down = false;
    Vec2 location;
  };
  struct HeldKey {
    int presses = 0;
    Vec2 at;  // where it went down; it lifts there even if the point moved since
  };

  std::optional<int> fingerSlot(std::int64_t finger) const;
  void tap(int id, std::optional<Vec2> point);
  void press(HeldKey& key, int id, std::optional<Vec2> point);
  void release(HeldKey& key, int id);

  TouchSink& sink_;
  KeyTouchPoints points_;
  Vec2 centre_;
  bool mouseDown_ = false;
  Vec2 mouseLocation_;
  std::array<Finger, kMaxFingers> fingers_{};
  HeldKey left_;
  HeldKey right_;
};

}  // namespace engine::sdl
