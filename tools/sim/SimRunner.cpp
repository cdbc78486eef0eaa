/*
 * Drives one game controller through a run and gathers what happened into a result, which can then
 * be written as JSON. Each step grants a due continue, collects and applies controller events from
 * the script or an autopilot, updates the controller, and then records crashes, violations, the
 * trace line and the totals. A call recorder and a log sink collect between updates; both are
 * emptied at the start of the next step, after the trace has read them. The run ends when the
 * steps are done, when the random file is exhausted, or when a crash has come to a stop and is not
 * continued.
 */
#include "SimRunner.h"

#include <optional>
#include <string_view>

#include "DodgeAutopilot.h"
#include "Game/Driver/SolverDriver.h"
#include "Game/Manager/Model3DManager.h"
#include "JsonWriter.h"
#include "engine/base/Log.h"

namespace {

// Compared with whole log lines to count refused cars, so it must match the logged text exactly;
// if the wording changes there, the count stays 0.
constexpr std::string_view kRefusedLine = "you cannot put Car in this position.";
// A broken run may break an invariant on every step; the summary lists the first ones.
constexpr std::size_t kListedViolations = 100;

// Collects the game's log lines of the current step while the run lasts.
class StepLog {
 public:
  // The installed sink captures `this`, so the object must stay where it is, which is why copying
  // is deleted. While it lives, lines are kept here and not passed on to the previous sink.
  explicit StepLog(bool echo) {
    previous_ = engine::setLogSink([this, echo](engine::LogLevel, std::string_view line) {
      if (line == kRefusedLine) ++refused_;
      lines_.emplace_back(line);
      if (echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
  }
  ~StepLog() { engine::setLogSink(std::move(previous_)); }
  StepLog(const StepLog&) = delete;
  StepLog& operator=(const StepLog&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // Drops the lines only; the refused count goes on over the whole run.
  void clear() { lines_.clear(); }
  long long refused() const { return refused_; }

 private:
  engine::LogSink previous_;
  std::vector<std::string> lines_;
  long long refused_ = 0;
};

// Writes the events applied before the update beside the state after it, as one line of JSON.
void writeTraceLine(std::FILE* trace, long long step, float dt, const DataManager& manager,
                    const CallRecorder& recorder, const std::vector<ControllerEvent>& events,
                    const std::vector<std::string>& log) {
  const PlayerData& player = *manager.getPlayer();
  std::string line;
  JsonWriter json(line);
  json.beginObject()
      .member("step", step)
      .member("dt", dt)
      .member("scrolled", manager.getScrolled())
      .member("score", recorder.counters().lastScore)
      .member("x", player.position.x)
      .member("y", player.position.y)
      .member("z", player.z)
      .member("vx", player.velocity.x)
      .member("vy", player.velocity.y)
      .member("isInMovie", manager.getIsInMovie())
      .member("movieType", static_cast<int>(manager.getMovieType()))
      .member("movieStatus", static_cast<int>(manager.getMovieStatus()))
      .member("level", manager.getObjects()->gameData.carIntervalMode)
      .member("updateCount", manager.getUpdateCount());
  json.key("input").beginArray();
  for (const ControllerEvent event : events)
    json.value(std::string_view(controllerEventName(event)));
  json.endArray().key("calls").beginArray();
  for (const auto& call : recorder.calls()) writeCallJson(json, call);
  json.endArray().key("log").beginArray();
  for (const auto& entry : log) json.value(std::string_view(entry));
  json.endArray().endObject();
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), trace);
}

class Run {
 public:
  Run(const RunConfig& config, DataManager& manager)
      : config_(config),
        manager_(manager),
        log_(config.echoLog),
        autopilot_(Model3DManager::getInstance()->getModelSize("road_1_1").width * 0.25f),
        continues_(config.continues) {
    // Done before execute places the first objects, so that the calls of the placement appear in
    // the trace of step 0.
    recorder_.attach(manager_);
    if (config.policy == DrivingPolicy::Solver) solver_.emplace(config.dt, manager.getMaxX());
  }

  RunResult execute() {
    manager_.initObjects();
    // Running out leaves before endStep, so the totals stay at the last complete step: if the
    // numbers end during step 501, `steps` is 500 and step 501 has no trace line.
    if (ranOut()) return finish(StopReason::RandomNumbersRanOut);
    endStep(0, {});
    for (long long step = 1; step <= config_.steps; ++step) {
      const std::vector<ControllerEvent> events = beginStep(step);
      manager_.update(config_.dt);
      if (ranOut()) return finish(StopReason::RandomNumbersRanOut);
      endStep(step, events);
      // Asked after endStep, so the step in which the crash came to a stop is still recorded.
      if (continues_.isOver(manager_)) return finish(StopReason::StoppedAfterCrash);
    }
    return finish(StopReason::StepsDone);
  }

 private:
  bool ranOut() const { return config_.randomFile && config_.randomFile->exhausted(); }

  std::vector<ControllerEvent> beginStep(long long step) {
    recorder_.clearCalls();
    log_.clear();
    // Comes before the events are chosen, so that an autopilot decides on the state after a
    // restart.
    continues_.beforeStep(manager_, step);
    result_.continuesUsed = continues_.used();
    std::vector<ControllerEvent> events;
    // Takes every event of this step in file order. The input must be sorted by step, starting at
    // 1: an entry for an earlier step would never match and would hold back all those after it.
    for (; nextInput_ < config_.input.size() && config_.input[nextInput_].step == step;
         ++nextInput_)
      events.push_back(config_.input[nextInput_].event);
    if (config_.policy == DrivingPolicy::Dodge) autopilot_.decide(manager_, events);
    // The solver answers a direction; steerEvents gets it with the buttons now held and the list
    // to add events to. It is not asked while touches are disabled.
    if (solver_ && manager_.getIsTouchEnabled())
      steerEvents(manager_.getIsLeftButtonPressed(), manager_.getIsRightButtonPressed(),
                  solver_->chooseDirection(manager_), events);
    for (const ControllerEvent event : events) {
      applyControllerEvent(manager_, event);
      // Scripted and autopilot events are both kept with their step, so the list can serve as
      // input for another run.
      result_.appliedInput.push_back({step, event});
    }
    return events;
  }

  void endStep(long long step, const std::vector<ControllerEvent>& events) {
    const PlayerData& player = *manager_.getPlayer();
    // The kill counter is cumulative, so exceeding the crashes listed so far means a new one. The
    // position is the player's after the update.
    if (recorder_.counters().kills > static_cast<long long>(result_.crashes.size()))
      result_.crashes.push_back({step, player.position.x, player.position.y});
    if (config_.verify) verifier_.check(*manager_.getObjects(), step);
    if (config_.trace)
      writeTraceLine(config_.trace, step, step == 0 ? 0.0f : config_.dt, manager_, recorder_,
                     events, log_.lines());
    result_.steps = step;
    result_.scrolled = manager_.getScrolled();
    result_.score = recorder_.counters().lastScore;
    result_.level = manager_.getObjects()->gameData.carIntervalMode;
    result_.counters = recorder_.counters();
    result_.carsRefused = log_.refused();
  }

  // Moves the result out, so a Run can be executed only once.
  RunResult finish(StopReason reason) {
    result_.stopReason = reason;
    result_.violations = verifier_.violations();
    return std::move(result_);
  }

  const RunConfig& config_;
  DataManager& manager_;
  CallRecorder recorder_;
  StepLog log_;
  DodgeAutopilot autopilot_;
  std::optional<SolverDriver> solver_;
  RunVerifier verifier_;
  RunResult result_;
  std::size_t nextInput_ = 0;
  ContinueGranter continues_;
};

const char* stopReasonName(StopReason reason) {
  switch (reason) {
    case StopReason::StepsDone:
      return "stepsDone";
    case StopReason::StoppedAfterCrash:
      return "stoppedAfterCrash";
    case StopReason::RandomNumbersRanOut:
      return "randomNumbersRanOut";
  }
  return "";
}

}  // namespace

// All three conditions are needed: while the crash movie still plays, the run is neither over nor
// ready for a continue.
bool isStoppedAfterCrash(const DataManager& manager) {
  return manager.getIsInMovie() && manager.getMovieType() == DataManager::MovieType::Dead &&
         manager.getMovieStatus() == DataManager::MovieStatus::Stopped;
}

// Has to be called for every step in turn, because the restart is matched by equality. A continue
// granted at step 1000 restarts the game at step 1000 + kContinueCountdownSteps; until then
// restartAt_ is not negative, which prevents a second grant for the same crash.
void ContinueGranter::beforeStep(DataManager& manager, long long step) {
  if (step == restartAt_) {
    manager.restartGame();
    restartAt_ = -1;
  } else if (restartAt_ < 0 && isStoppedAfterCrash(manager) && used_ < continues_) {
    manager.prepareRestart();
    ++used_;
    restartAt_ = step + kContinueCountdownSteps;
  }
}

RunResult runSimulation(const RunConfig& config) {
  auto manager =
      engine::RefPtr<DataManager>::adopt(DataManager::create(config.character, config.winSize));
  // Run keeps references to both arguments; declared after the manager, it is destroyed first.
  Run run(config, *manager);
  return run.execute();
}

std::string runResultToJson(const RunResult& result, const RunConfig& config) {
  std::string out;
  JsonWriter json(out);
  const RunCounters& counters = result.counters;
  json.beginObject()
      .member("steps", result.steps)
      .member("dt", config.dt)
      .member("character", config.character)
      .member("scrolled", result.scrolled)
      .member("score", result.score)
      .member("level", result.level);
  json.key("crashes").beginArray();
  for (const Crash& crash : result.crashes)
    json.beginObject()
        .member("step", crash.step)
        .member("x", crash.x)
        .member("y", crash.y)
        .endObject();
  json.endArray()
      .member("carsSpawned", counters.carsSpawned)
      .member("carsRefused", result.carsRefused)
      .member("carsDestroyed", counters.carsDestroyed)
      .member("carsPassed", counters.carsPassed)
      .member("carsRemoved", counters.carsRemoved)
      .member("horns", counters.horns)
      .member("levelChanges", counters.levelChanges)
      .member("continuesUsed", result.continuesUsed)
      .member("stopReason", std::string_view(stopReasonName(result.stopReason)));
  if (config.verify) {
    // Counts all violations while the list below is cut: 250 violations give a count of 250 and
    // the first 100 entries.
    json.member("violationCount", static_cast<long long>(result.violations.size()));
    json.key("violations").beginArray();
    for (std::size_t i = 0; i < result.violations.size() && i < kListedViolations; ++i) {
      const Violation& v = result.violations[i];
      json.beginObject()
          .member("step", v.step)
          .member("kind", std::string_view(v.kind))
          .member("detail", std::string_view(v.detail))
          .endObject();
    }
    json.endArray();
  }
  json.endObject();
  return out;
}
