/*
 * Wraps one run of the game with the shell options' side effects and reports the saved progress as
 * JSON. begin prepares the folder and output files and hangs two hooks on the run options; from
 * then on beforeFrame drives the host's video clock, the soak sampler and the autopilot each
 * frame. end undoes the log routing, closes the outputs and gathers every failure into one
 * message. The hooks and the log destination hold a pointer to this object, so it must outlive the
 * run.
 */
#include "App/ScriptedRun.h"

#include <jni.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Common/PrivateUserDefault.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/sdl/DesktopRunner.h"
#include "engine/resources/FileUtils.h"

namespace {

constexpr const char* kVideoClass = "jp/fenwic/Tarmaquest/VideoAdActivity";
constexpr int kCharacters = PrivateUserDefault::kCharacterCount;

// The host's simulated video keeps its time by the run's clock when headless,
// so a script meets it at the same frame every time.
void advanceHostVideoClock(double seconds) {
  JNIEnv* env = engine::jni::getEnv();
  if (!env) return;  // no host machine (a test of the native side alone)
  static jclass videoClass = nullptr;
  static jmethodID advance = nullptr;
  if (!videoClass) {
    jclass local = engine::jni::findClass(env, kVideoClass);
    if (!local) return;
    // The class is held by a global reference because a local one is not valid beyond its native
    // call, while these statics last for the process. A class that was not found is looked up
    // again next frame; a missing method is not.
    videoClass = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    advance = engine::jni::getStaticMethodID(env, videoClass, "advanceGameClock", "(D)V");
  }
  if (!advance) return;
  env->CallStaticVoidMethod(videoClass, advance, static_cast<jdouble>(seconds));
  // A Java exception left pending would make most later JNI calls illegal, so it is checked for
  // right after the call.
  engine::jni::checkException(env, "advanceGameClock");
}

}  // namespace

// Runs end even when the caller did not, so the router does not keep a destination pointing at a
// destroyed object. After an explicit end, the log is not detached twice and the progress is not
// printed twice.
ScriptedRun::~ScriptedRun() {
  std::string ignored;
  end(ignored);
}

bool ScriptedRun::begin(const ScriptedRunOptions& options, engine::sdl::RunOptions& run,
                        engine::LogRouter& router, std::string& error) {
  options_ = options;
  headless_ = run.headless;
  autopilot_ = options.autopilot;
  if (!options.dataDir.empty()) {
    std::error_code failure;
    std::filesystem::create_directories(options.dataDir, failure);
    if (failure || !std::filesystem::is_directory(options.dataDir)) {
      error = "cannot use the data directory " + options.dataDir;
      return false;
    }
    engine::FileUtils::getInstance().setWritablePath(options.dataDir);
  }
  if (!options.logFile.empty()) {
    if (!log_.open(options.logFile)) {
      error = "cannot write the log " + options.logFile + ": " + log_.problem();
      return false;
    }
    // Set only once the log is open: a non-null router_ tells end that there is a destination to
    // remove.
    router_ = &router;
    logDestination_ = router.addDestination(
        engine::LogLevel::Debug, [this](engine::LogLevel, std::string_view line) {
          // The line is a string_view, which need not end in a null, so its length is passed along
          // with its data.
          log_.print("%.3f %.*s\n", engine::sdl::runSeconds(), static_cast<int>(line.size()),
                     line.data());
          log_.flush();
        });
  }
  if (!options.soakSamples.empty() && !sampler_.open(options.soakSamples)) {
    error = "cannot write the soak samples " + options.soakSamples + ": " + sampler_.problem();
    return false;
  }
  run.onSwitch = [this](std::string_view name, bool on) {
    if (name == "autopilot") autopilot_ = on;
  };
  run.beforeFrame = [this](double seconds) { beforeFrame(seconds); };
  return true;
}

void ScriptedRun::beforeFrame(double seconds) {
  if (headless_) advanceHostVideoClock(seconds);
  sampler_.beforeFrame(seconds);
  // release is called on every frame with the autopilot off, so a switch in mid-run needs no
  // handling of its own.
  if (autopilot_)
    autopilotTouches_.beforeFrame();
  else
    autopilotTouches_.release();
}

namespace {

// Prints the saved progress on its line; false, with the system's reason,
// when standard output did not take all of it (a full disk, a closed pipe).
bool printProgress(std::string& problem) {
  // Earlier output is flushed and errno cleared first, so that the reason reported belongs to this
  // print. printf may only fill a buffer, so a full disk can show up as late as the second fflush;
  // EIO stands in when no reason was set.
  std::fflush(stdout);
  errno = 0;
  if (std::printf("%s\n", savedProgressJson().c_str()) >= 0 && std::fflush(stdout) == 0 &&
      !std::ferror(stdout))
    return true;
  problem = std::strerror(errno != 0 ? errno : EIO);
  return false;
}

void addProblem(std::string& error, const std::string& problem) {
  error += (error.empty() ? "" : "; ") + problem;
}

}  // namespace

bool ScriptedRun::end(std::string& error) {
  error.clear();
  if (!sampler_.close())
    addProblem(error, "the soak samples " + options_.soakSamples +
                          " were not written in full: " + sampler_.problem());
  autopilotTouches_.release();
  // The destination goes before the log is closed, since its callback writes to log_.
  if (router_) {
    router_->removeDestination(logDestination_);
    router_ = nullptr;
  }
  if (log_.isOpen() && !log_.close())
    addProblem(error,
               "the log " + options_.logFile + " was not written in full: " + log_.problem());
  std::string problem;
  if (options_.progress && !printProgress(problem))
    addProblem(error, "the saved progress was not printed in full: " + problem);
  // Cleared whether or not printing worked, so that a second end, such as the destructor's, prints
  // nothing.
  options_.progress = false;
  return error.empty();
}

std::string savedProgressJson() {
  using P = PrivateUserDefault;
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> json(text);
  std::vector<std::string> heldInMemory;
  // Writes a key and notes whether its value is held in memory only; one value must follow each
  // call. The names are gathered because their array can only be written after the last of these
  // keys.
  auto key = [&json, &heldInMemory](const std::string& name) {
    json.Key(name.c_str());
    if (P::isHeldInMemory(name)) heldInMemory.push_back(name);
  };
  json.StartObject();
  key(P::getKeyName("personaIdentifier"));
  json.String(P::getUUID().c_str());
  key(P::getKeyName("InitialLaunch"));
  json.Bool(P::getInitialLaunch());
  key(P::getKeyName("Sound"));
  json.Bool(P::getSound());
  key(P::getKeyName("GameTrials"));
  json.Int(P::getGameTrials());
  key(P::getKeyName("InitialPlay"));
  json.Bool(P::getInitialPlay());
  key(P::getKeyName("BestScore"));
  json.Int(P::getBestScore());
  key(P::getKeyName("PlayerType"));
  json.Int(P::getPlayerType());
  key(P::getKeyName("MissionDone"));
  json.Int(P::getMissionDone());
  for (int n = 1; n <= kCharacters; ++n) {
    key(P::getKeyName("PlayerUnlocked_%d", n));
    json.Bool(P::getPlayerUnlocked(n));
  }
  // What the game answers but could not save: it is gone at the next start.
  json.Key("heldInMemory");
  json.StartArray();
  for (const std::string& name : heldInMemory) json.String(name.c_str());
  json.EndArray();
  json.EndObject();
  return text.GetString();
}
