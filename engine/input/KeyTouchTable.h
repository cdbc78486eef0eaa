#pragma once
// What keys and game-controller buttons do: each entry turns a press into a
// touch the screen already understands, so a screen needs no key handling of
// its own. A scene carries its table (setKeyTouchTable); the desktop
// platform reads the running scene's (keyTouchTableOf).
//
// Inputs are named: keys by SDL's key names ("Left", "A", "Space", "Return",
// "Escape"), game-controller buttons by the names of `kPadInputs`. Points are
// in design units, origin bottom left.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Geometry.h"

namespace engine {

class Scene;

struct KeyTouch {
  enum class Kind : std::uint8_t {
    Hold,   // a touch down at `from` while the input is down
    Tap,    // a touch that begins and ends at `from` when the input goes down
    Swipe,  // a touch that begins at `from`, moves to `to` and ends there
  };
  Kind kind = Kind::Tap;
  Vec2 from;
  Vec2 to;

  static KeyTouch hold(Vec2 at) { return {Kind::Hold, at, at}; }
  static KeyTouch tap(Vec2 at) { return {Kind::Tap, at, at}; }
  static KeyTouch swipe(Vec2 from, Vec2 to) { return {Kind::Swipe, from, to}; }
  bool operator==(const KeyTouch&) const = default;
};

// The game-controller inputs: the buttons, the D-pad and the left stick pushed
// past half way in each direction.
inline constexpr std::string_view kPadInputs[] = {
    "Pad A",          "Pad B",           "Pad X",        "Pad Y",         "Pad Back", "Pad Start",
    "Pad Left",       "Pad Right",       "Pad Up",       "Pad Down",      "Pad LB",   "Pad RB",
    "Pad Stick Left", "Pad Stick Right", "Pad Stick Up", "Pad Stick Down"};

// Tab with Shift held is an input of its own (it moves back where Tab moves
// on); every other key is named alone, whatever modifiers are held.
inline constexpr std::string_view kShiftTab = "Shift+Tab";

class KeyTouchTable {
 public:
  // Where the touch goes now, or nothing when the input has nothing to touch
  // at the moment (a button that is not shown). Asked when an input of the
  // entry goes down, and again before every frame while it is held, so that a
  // hold follows the screen: it begins once there is something to hold (a
  // steering key held as a run starts), lifts when there no longer is (the
  // run paused), and moves with its point. A resolver only answers.
  using Resolver = std::function<std::optional<KeyTouch>()>;
  // What a press does that is no touch (moving the highlight between
  // buttons): run once when an input of the entry goes down and its resolver
  // answers nothing.
  using Command = std::function<void()>;

  // Every input of `inputs` triggers the entry. A hold lasts while any of
  // them is down, so Left and A on one controller are one finger. A later
  // entry naming an input takes it over.
  void add(std::initializer_list<std::string_view> inputs, KeyTouch touch);
  void add(std::initializer_list<std::string_view> inputs, Resolver resolver,
           Command otherwise = {});
  void addCommand(std::initializer_list<std::string_view> inputs, Command command);

  // The entry of an input, or none.
  std::optional<std::size_t> find(std::string_view input) const;
  // The touch an entry makes now.
  std::optional<KeyTouch> resolve(std::size_t entry) const;
  // Runs the entry's command; false when it has none.
  bool command(std::size_t entry) const;
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Tells tables apart (a copy is the same table): a hold belongs to the
  // table it was made from, and a scene's new table makes it afresh.
  std::uint64_t serial() const { return serial_; }

 private:
  struct Entry {
    Resolver resolver;
    Command otherwise;
  };
  struct Binding {
    std::string input;
    std::size_t entry;
  };
  static std::uint64_t nextSerial();

  std::vector<Entry> entries_;
  std::vector<Binding> bindings_;
  std::uint64_t serial_ = nextSerial();
};

// What keys and game-controller buttons touch while `scene` runs; empty at
// first. A screen that changes what its buttons are (an overlay shown)
// answers that in the entries' resolvers rather than by swapping tables.
void setKeyTouchTable(Scene& scene, KeyTouchTable table);
const KeyTouchTable& keyTouchTableOf(const Scene& scene);

}  // namespace engine
