#include "Host/HostEntry.h"

#include <SDL.h>
#include <jni.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "App/AppDelegate.h"
#include "App/AppOptions.h"
#include "App/AssetRoot.h"
#include "App/DesktopLog.h"
#include "App/LeaderboardSetup.h"
#include "App/RunReplays.h"
#include "App/ScratchDataFolder.h"
#include "App/ScriptedRun.h"
#include "Scenes/CollectionParts.h"
#include "Scenes/GameScene.h"
#include "engine/base/Device.h"
#include "engine/base/Random.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/sdl/DesktopRunner.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdlmixer/SdlMixerAudioEngine.h"
#include "engine/resources/FileUtils.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/SettingsStore.h"

namespace {

constexpr int kExitCannotStart = 1;
constexpr int kExitUsage = 2;
// Held by the running game in its data folder.
constexpr const char* kLockFile = "tarmaquest.lock";

int usageError(const std::string& message) {
  std::fprintf(stderr, "tarmaquest: %s\n%s", message.c_str(), appUsage());
  return kExitUsage;
}

// A launch opens on the game scene's title, as a fresh visit.
engine::RefPtr<engine::Scene> firstScene() {
  return GameScene::createScene(kGameModeNormal, false);
}

// One frame a step, and a minute more for the curtain and the title.
int replayFrameBound(std::size_t steps) {
  constexpr std::size_t kSlack = 90 * 60;
  constexpr std::size_t kMost = 0x7fffffff;
  return static_cast<int>(std::min(steps + kSlack, kMost));
}

}  // namespace

int runGameFromHost(const std::vector<std::string>& arguments) {
  AppDelegate::nameTheDataFolder();
  ParsedAppOptions parsed = parseAppOptions(arguments);
  if (!parsed.options) return usageError(parsed.error);
  AppOptions& options = *parsed.options;
  if (options.help) {
    std::fputs(appUsage(), stdout);
    std::fflush(stdout);
    return 0;
  }
  if (!options.run.headless && !engine::sdl::hasDisplay()) {
    std::fputs(
        "tarmaquest: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
        "run with --headless --frames N --screenshot FILE to draw offscreen\n",
        stderr);
    return kExitUsage;
  }
  DesktopLog logging(options.verbose);
  ScriptedRun scripted;
  std::string error;
  if (!scripted.begin(options.scripted, options.run, logging.router(), error))
    return usageError(error);
  // After --data-dir has chosen the folder, and before anything is written there.
  const std::string dataFolder = engine::FileUtils::getInstance().getWritablePath();
  if (const std::string problem = engine::FileUtils::getInstance().getWritablePathProblem();
      !problem.empty()) {
    std::fprintf(stderr, "tarmaquest: the data folder cannot be used: %s; pass --data-dir DIR\n",
                 problem.c_str());
    return kExitCannotStart;
  }
  // Two games on one folder would each book over the other's plays.
  const engine::FolderLock oneGame(dataFolder, kLockFile);
  if (oneGame.isHeldByAnother()) {
    std::fprintf(stderr,
                 "tarmaquest: another game is running on the data folder %s; one game at a time "
                 "(quit it first, or pass --data-dir DIR)\n",
                 dataFolder.c_str());
    return kExitCannotStart;
  }
  logging.openFile(dataFolder);
  const std::string assetRoot = AssetRoot::find(options.assets);
  if (assetRoot.empty()) {
    // A folder named by the flag or the environment is a bad argument either way.
    if (!options.assets.empty()) return usageError("no game assets in " + options.assets);
    if (const char* named = std::getenv(AssetRoot::kEnvironmentVariable); named && *named)
      return usageError(std::string("no game assets in ") + named + " (named by " +
                        AssetRoot::kEnvironmentVariable + ")");
    std::fprintf(stderr,
                 "tarmaquest: the game's assets are not found; pass --assets DIR or set %s\n",
                 AssetRoot::kEnvironmentVariable);
    return 1;
  }
  // Headless runs sound nowhere, but through the same mixer code.
  if (options.run.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");

  if (!options.language.empty()) engine::setDeviceLanguageOverride(options.language);
  // A launch meets a new road each time; --seed fixes it, and so does a
  // replay for what its recording does not hand out. Each run's draws are
  // kept for its replay either way.
  engine::SystemRandom unpredictable;
  engine::SeededRandom seeded(options.seed.value_or(1));
  const bool fixed = options.seed || !options.replay.empty();
  RunReplays replays(fixed ? static_cast<engine::RandomSource&>(seeded) : unpredictable);
  std::optional<ScratchDataFolder> watchedOnly;
  if (!options.replay.empty()) {
    // "best" and "last" are the data folder's own files; a path is the player's.
    const bool kept = options.replay == "best" || options.replay == "last";
    auto recording = readRunRecording(RunReplays::replayPath(options.replay), error,
                                      kept ? engine::Links::Refuse : engine::Links::Follow);
    if (!recording) {
      std::fprintf(stderr, "tarmaquest: %s\n", error.c_str());
      return kExitUsage;
    }
    // Headless without --frames, the replay ends by itself; the bound only
    // keeps a replay that never reaches its end from running for ever.
    if (options.run.headless && !options.framesGiven)
      options.run.frames = replayFrameBound(recording->stepSeconds.size());
    replays.play(std::move(*recording));
    watchedOnly.emplace(engine::SettingsStore::getInstance().getPath());
    // Headless the replay ends with its recording; in a window the watcher
    // sees the last crash and the result screen, and a retry or closing the
    // window ends it.
    if (options.run.headless)
      options.run.finished = [&replays] { return replays.finished(); };
    else
      options.run.finished = [&replays] { return replays.watcherMovedOn(); };
  }
  std::unique_ptr<LeaderboardClient> leaderboard;
  if (!LeaderboardSetup::start(options, leaderboard, error)) return usageError(error);
  replays.rankWith(leaderboard.get());
  engine::ScopedRandomSource randomScope(replays);
  setRunObserver(&replays);
  // The collection screens come back to a fresh game scene.
  CollectionParts::setGameSceneFactory([](int mode, bool isReturning) {
    return GameScene::createScene(static_cast<GameMode>(mode), isReturning);
  });
  AppDelegate::AudioFactory audio;
  // Headless frames come as fast as they are made, on the run's own clock:
  // sounds end by that clock too, not by the mixer's real time.
  const engine::SdlMixerAudioEngine::Clock clock =
      options.run.headless ? &engine::sdl::runSeconds : nullptr;
  if (options.sound) audio = [clock] { return engine::SdlMixerAudioEngine::create(clock); };
  // The sound is over with the last frame: the mixer closes, waiting out its
  // device's last turns, while the last screenshot is written.
  options.run.loopEnded = [] { engine::setAudioEngine(nullptr); };
  AppDelegate app({assetRoot, firstScene, audio});
  // Desktops group the windows and find the launcher by this name.
  options.run.windowClass = AppDelegate::kApplicationName;
  // The desktop draws through OpenGL (3.3 core, or ES 3.0 with --gles).
  const int exitCode = engine::sdl::runApplication(
      app, options.run, engine::gl::GlRenderer::maker(options.run.blocks));
  watchedOnly.reset();
  setRunObserver(nullptr);
  replays.rankWith(nullptr);
  LeaderboardSetup::stopped();
  leaderboard.reset();  // what the last run queued goes now, if it can
  // A run that never reached its loop closes the mixer here, not after the
  // host has begun to unload.
  engine::setAudioEngine(nullptr);
  if (!scripted.end(error)) {
    std::fprintf(stderr, "tarmaquest: %s\n", error.c_str());
    if (exitCode == engine::sdl::kExitOk) return engine::sdl::kExitOutputLost;
  }
  // Only a limit of the caller's own may stop a replay short of its end.
  const bool stopIsFine = !options.run.headless || options.framesGiven;
  return exitCode != 0 ? exitCode : replays.checkReplay(stopIsFine);
}

// The desktop host's own running commentary (its stand-in services) joins the
// game's log.
extern "C" JNIEXPORT void JNICALL Java_jp_fenwic_Tarmaquest_Tarmaquest_hostLog(JNIEnv* env, jclass,
                                                                               jstring line) {
  engine::log("host: %s", engine::jni::toUtf8(env, line).c_str());
}

// The desktop host keeps its files where the game does: one rule for both.
extern "C" JNIEXPORT jstring JNICALL
Java_jp_fenwic_Tarmaquest_LocalServices_writablePath(JNIEnv* env, jclass) {
  AppDelegate::nameTheDataFolder();
  return engine::jni::newString(env, engine::FileUtils::getInstance().getWritablePath());
}

// The boards' page of the leaderboard server, or an empty text for none.
extern "C" JNIEXPORT jstring JNICALL
Java_jp_fenwic_Tarmaquest_LocalServices_leaderboardPage(JNIEnv* env, jclass) {
  return engine::jni::newString(env, LeaderboardSetup::pageUrl());
}

extern "C" JNIEXPORT jint JNICALL Java_jp_fenwic_Tarmaquest_Tarmaquest_runGame(JNIEnv* env, jclass,
                                                                               jobjectArray args) {
  std::vector<std::string> arguments;
  const jsize count = args ? env->GetArrayLength(args) : 0;
  arguments.reserve(static_cast<std::size_t>(count));
  for (jsize i = 0; i < count; ++i) {
    auto text = static_cast<jstring>(env->GetObjectArrayElement(args, i));
    arguments.push_back(engine::jni::toUtf8(env, text));
    env->DeleteLocalRef(text);
  }
  return runGameFromHost(arguments);
}

extern "C" JNIEXPORT void JNICALL Java_jp_fenwic_Tarmaquest_Tarmaquest_stopGame(JNIEnv*, jclass) {
  engine::sdl::requestStop();
}
