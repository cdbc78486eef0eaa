#pragma once
// The game launched in this process as the desktop build launches it: its
// first scene running on a virtual clock, seeded, with its saved progress and
// captures in a scratch folder of its own that goes again at the end. The
// allocation visit, the overlay shading test and the frame benchmark drive
// the whole game through it.

#include <filesystem>
#include <functional>
#include <optional>

#include "App/AppDelegate.h"
#include "engine/base/Random.h"
#include "engine/scene/Clock.h"
#include "engine/storage/SettingsStore.h"

namespace engine {
class Renderer;
}
class GameScene;

class LaunchedGame {
 public:
  struct Setup {
    int width = 960;
    int height = 640;
    // The renderer the director draws with; none leaves the director's own
    // null renderer.
    engine::Renderer* renderer = nullptr;
    // The first scene; none starts on the game scene's title.
    AppDelegate::SceneFactory firstScene;
    // Called as the game closes, before its store goes: a renderer waits here
    // for captures still being written into the folder.
    std::function<void()> beforeClosing;
  };

  explicit LaunchedGame(Setup setup);
  ~LaunchedGame();
  LaunchedGame(const LaunchedGame&) = delete;
  LaunchedGame& operator=(const LaunchedGame&) = delete;

  bool launched() const { return launched_; }
  const std::filesystem::path& folder() const { return folder_; }
  // Frames the clock has been moved on by.
  int frame() const { return frame_; }

  // A frame's work: the main-thread queue, then the director's loop.
  void step();
  // The clock on by one frame; apart from `step` so a caller can present or
  // measure between them.
  void advance();
  void nextFrame() {
    step();
    advance();
  }

 private:
  Setup setup_;
  engine::SeededRandom random_{1};
  engine::ScopedRandomSource randomScope_{random_};
  std::filesystem::path folder_;
  std::optional<engine::SettingsStore> store_;
  engine::VirtualClock clock_;
  std::optional<AppDelegate> app_;
  bool launched_ = false;
  int frame_ = 0;
};

// The game scene the director runs now, if it runs one.
GameScene* runningGame();
