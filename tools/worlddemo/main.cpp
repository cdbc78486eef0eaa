// The world demonstration on the desktop: ./run --world-demo [options].

#include <cstdio>
#include <string>
#include <vector>

#include "DemoOptions.h"
#include "Game/Manager/Model3DManager.h"
#include "WorldDemoLayer.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/platform/sdl/DesktopRunner.h"
#include "engine/platform/sdlmixer/SdlMixerAudioEngine.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Director.h"

namespace {

constexpr int kExitUsage = 2;

class WorldDemoApp final : public engine::Application {
 public:
  explicit WorldDemoApp(int character) : character_(character) {}

  bool applicationDidFinishLaunching() override {
    if (!getView()) setView(engine::View::create("World demo"));
    engine::Director& director = engine::Director::getInstance();
    director.setDesignResolutionSize(480, 320);
    director.setAnimationInterval(1.0 / 90);
    auto& files = engine::FileUtils::getInstance();
    for (const char* folder : {"fonts", "images", "sounds", "models"})
      files.addSearchPath(std::string(TARMAQUEST_ASSET_DIR) + "/" + folder);
    if (!Model3DManager::getInstance()->initModels()) return false;
    auto layer = WorldDemoLayer::create(character_);
    if (!layer) return false;
    auto scene = engine::Scene::create();
    scene->addChild(layer);
    director.runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override { engine::Director::getInstance().stopAnimation(); }
  void applicationWillEnterForeground() override {
    engine::Director::getInstance().startAnimation();
  }

 private:
  int character_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  for (const std::string& argument : arguments) {
    if (argument == "-h" || argument == "--help") {
      std::fputs(demoUsage(), stdout);
      return 0;
    }
  }
  std::string error;
  const auto options = parseDemoOptions(arguments, error);
  if (!options) {
    std::fprintf(stderr, "world demo: %s\n%s", error.c_str(), demoUsage());
    return kExitUsage;
  }
  engine::SeededRandom random(options->seed);
  engine::ScopedRandomSource randomScope(random);
  // Headless runs stay silent on the recording backend.
  if (!options->run.headless) {
    if (auto mixer = engine::SdlMixerAudioEngine::create())
      engine::setAudioEngine(std::move(mixer));
  }
  WorldDemoApp app(options->character);
  return engine::sdl::runApplication(app, options->run);
}
