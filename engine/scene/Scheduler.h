#pragma once
// Per-frame updates and interval timers of nodes.
//
// A timer accumulates the frame times since it last fired and fires at most
// once a frame, when the accumulated time reaches its interval; it is handed the
// accumulated time. Timers of a paused node neither fire nor accumulate.
// Timers added during a frame first run in the next one; timers removed during
// a frame do not run again, even later in the same frame.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

class Scheduler {
 public:
  using Callback = std::function<void(float)>;

  // Node::update every frame, in the order the nodes asked for it.
  void scheduleUpdate(Node* target);
  void unscheduleUpdate(Node* target);
  // Replaces a timer of the same target and key. `repeats` < 0: forever.
  void schedule(Node* target, std::string_view key, Callback callback, float interval,
                int repeats = -1);
  void unschedule(Node* target, std::string_view key);
  void unscheduleAll(Node* target);
  void unscheduleEverything();
  bool isScheduled(const Node* target, std::string_view key) const;

  // Runs the frame's updates, then its timers.
  void update(float dt);

 private:
  struct Timer {
    Node* target = nullptr;  // null once removed
    std::string key;
    Callback callback;
    float interval = 0;
    float elapsed = 0;
    int repeatsLeft = -1;
  };

  Timer* find(const Node* target, std::string_view key);
  const Timer* find(const Node* target, std::string_view key) const;
  void runUpdates(float dt);
  void runTimers(float dt);
  void fire(std::size_t index);
  void sweep();

  std::vector<Node*> updates_;  // null once removed
  std::vector<Timer> timers_;
  bool sweepNeeded_ = false;
  int depth_ = 0;  // > 0 while update() runs
};

}  // namespace engine
