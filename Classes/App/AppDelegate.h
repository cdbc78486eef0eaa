#pragma once
// The game's application: the graphics context it asks for, what launching
// sets up (view, design resolution, asset search paths, preloaded sounds and
// atlas, interstitial launch time, model catalogue, first scene), and what
// going to the background and coming back do.

#include <functional>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"

class AppDelegate : public engine::Application {
 public:
  using SceneFactory = std::function<engine::RefPtr<engine::Scene>()>;
  using AudioFactory = std::function<std::unique_ptr<engine::AudioEngine>()>;

  struct Setup {
    // The asset folder the search paths live in; "" leaves them relative to
    // the working directory.
    std::string assetRoot;
    // The scene launch runs: the game scene's title for the game, another
    // for a demonstration that shares the start-up.
    SceneFactory firstScene;
    // The sound output launch installs; empty keeps the installed backend. A
    // factory that answers nothing (no audio device) leaves the silent backend.
    AudioFactory audio;
  };

  // The game's name for its data folder (saved progress, screenshots, log).
  static constexpr const char* kApplicationName = "tarmaquest";
  // Gives the engine that name; entry points that reach the data folder before
  // an AppDelegate exists call it first.
  static void nameTheDataFolder();

  explicit AppDelegate(Setup setup);

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  void setUpView();
  void setUpSearchPaths();
  void installAudio();
  void setIconAtFirstFrame();
  static void preloadSounds();

  Setup setup_;
};
