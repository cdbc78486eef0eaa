// The world demonstration as a program of its own (./run --world-demo): the
// game's start-up with the autopilot-driven world as its first scene.

#include <SDL.h>

#include <cstdio>

#include "App/AppDelegate.h"
#include "App/AssetRoot.h"
#include "DemoOptions.h"
#include "WorldDemoLayer.h"
#include "engine/base/Random.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/DesktopRunner.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdlmixer/SdlMixerAudioEngine.h"

namespace {

constexpr int kExitUsage = 2;

// The character is captured by value, so the factory stays usable after this function returns. It
// gives null when the layer cannot be made.
AppDelegate::SceneFactory demoScene(int character) {
  return [character]() -> engine::RefPtr<engine::Scene> {
    auto layer = WorldDemoLayer::create(character);
    if (!layer) return nullptr;
    auto scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
  };
}

}  // namespace

int main(int argc, char** argv) {
  // Skips the program name, then drops the launcher's own flag, which would otherwise reach the
  // platform's parser.
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::erase(arguments, "--world-demo");
  // Help is looked for before parsing, so it works even beside wrong options.
  for (const std::string& argument : arguments) {
    if (argument == "-h" || argument == "--help") {
      std::fputs(demoUsage(), stdout);
      return 0;
    }
  }
  std::string error;
  const std::optional<DemoOptions> options = parseDemoOptions(arguments, error);
  if (!options) {
    std::fprintf(stderr, "tarmaquest-worlddemo: %s\n%s", error.c_str(), demoUsage());
    return kExitUsage;
  }
  if (!options->run.headless && !engine::sdl::hasDisplay()) {
    std::fputs("tarmaquest-worlddemo: there is no display; add --headless\n", stderr);
    return kExitUsage;
  }
  const std::string assetRoot = AssetRoot::find("");
  if (assetRoot.empty()) {
    std::fprintf(stderr, "tarmaquest-worlddemo: the game's assets are not found; set %s\n",
                 AssetRoot::kEnvironmentVariable);
    return 1;
  }
  // Set ahead of runApplication, so that a headless run needs no sound device.
  if (options->run.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  // Declared before the app so that they outlive it: destruction runs backwards, and the seeded
  // source stays installed until the app is gone. The same seed therefore starts the same number
  // sequence.
  engine::SeededRandom random(options->seed);
  engine::ScopedRandomSource randomScope(random);
  AppDelegate app({assetRoot, demoScene(options->character),
                   [] { return engine::SdlMixerAudioEngine::create(); }});
  const int exitCode = engine::sdl::runApplication(
      app, options->run, engine::gl::GlRenderer::maker(options->run.blocks));
  // Clears the global audio engine while the app still exists, rather than leaving it to the end
  // of the program.
  engine::setAudioEngine(nullptr);
  return exitCode;
}
