#pragma once
// Draws for the world's looks (the buildings, the effects) inside a run's
// work, for as long as a scope lives; scopes nest. They change nothing of the
// run, so a run whose traffic draws from a leaderboard's stream takes them
// from elsewhere, and a server that replays the traffic alone meets that
// stream as the game drew it.

class SceneryDrawScope {
 public:
  SceneryDrawScope();
  ~SceneryDrawScope();
  SceneryDrawScope(const SceneryDrawScope&) = delete;
  SceneryDrawScope& operator=(const SceneryDrawScope&) = delete;

  // Whether a scope lives on this thread.
  static bool active();
};
