#include "RunProver.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Game/Driver/LateralPositions.h"
#include "Game/Logic/PlayerLogic.h"
#include "Game/Manager/DataManager.h"
#include "Game/Model/DataHandler.h"
#include "Game/Model/GameTypes.h"
#include "IgnoringListeners.h"
#include "JsonWriter.h"
#include "SimRunner.h"
#include "engine/base/Log.h"

namespace {

// Far beyond the road: no car's contact test can reach the player there.
constexpr float kOutOfReachX = 1.0e6f;
constexpr float kBucketLength = 100;

// Listens to the traffic run at the moment of each step's contact test (the
// objects are scrolled right after it, before the cars move) and carries the
// player's possible positions forward through the steps it drives.
class ReachTracker final : public IgnoringObjectsDelegate {
 public:
  ReachTracker(const DataManager& manager, const LateralPositions& positions, long long steps,
               float dt, std::vector<long long> mistakes)
      : manager_(manager), positions_(positions), dt_(dt), mistakes_(std::move(mistakes)) {
    start_.resize(positions.size());
    if (const auto centre = positions.find(0.0f)) start_.insert(*centre);
    // One entry for step 0 and one for each step, so that an index into history_ is a step number.
    history_.reserve(static_cast<std::size_t>(steps) + 1);
    history_.push_back(start_);
    // These cars were placed before the tracker began to listen, so their spawn facts are recorded
    // here.
    for (const auto& [lane, cars] : manager.getObjects()->cars)
      for (const auto& [slot, car] : cars) setObject(car);
  }

  // Before the update of `step`; steps without a contact test (stopped, or
  // waiting for a continue) hold no position.
  void beginStep(long long step) {
    step_ = step;
    crashedNow_ = false;
    ReachSet none;
    none.resize(positions_.size());
    // Fills up with empty sets to index step - 1, so that the set pushed by this step's contact
    // test lands at index `step` even after steps that pushed none.
    history_.resize(static_cast<std::size_t>(step), none);
  }

  void scrollObjects(float) override {
    ReachSet next;
    next.resize(positions_.size());
    if (manager_.getIsInMovie()) {  // thrown up or braking: nobody steers
      history_.push_back(std::move(next));
      return;
    }
    // A gap in the driving steps opens a new segment: driving in steps 1 to 500 and again from 701
    // to 900 gives {1, 500} and {701, 900}.
    if (segments_.empty() || lastDrivingStep_ != step_ - 1) segments_.emplace_back(step_, step_);
    segments_.back().second = step_;
    lastDrivingStep_ = step_;
    const bool resumed = segments_.size() > 1;
    // The first step of a segment spreads out from the road centre, any other from the set the
    // step before left. The cars cut the result only afterwards, since the contact test sees the
    // player where this step's steering has put it.
    next.advance(
        step_ == segments_.back().first ? start_ : history_[static_cast<std::size_t>(step_ - 1)],
        positions_);
    const PlayerData& player = *manager_.getPlayer();
    for (const auto& [lane, cars] : manager_.getObjects()->cars)
      for (const auto& [slot, car] : cars) cut(next, car, player);
    // A mistake ends the driving here but is not a forced crash: the set is kept as it is, and
    // forced_ gets an entry only if the set is empty as well.
    const bool mistake = std::find(mistakes_.begin(), mistakes_.end(), step_) != mistakes_.end();
    crashedNow_ = mistake;
    if (next.empty()) {
      crashedNow_ = true;
      // The driving steps count both ends of the segment: a crash at step 900 of a segment that
      // began at 701 comes after 200 steps.
      forced_.push_back({step_, manager_.getScrolled(),
                         manager_.getObjects()->gameData.carIntervalMode,
                         step_ - segments_.back().first + 1, resumed, forcingCars()});
    }
    history_.push_back(std::move(next));
  }

  bool crashedNow() const { return crashedNow_; }
  std::vector<ForcedCrash> takeForced() { return std::move(forced_); }
  std::vector<std::pair<long long, long long>> segments() const { return segments_; }
  std::vector<ReachSet> takeHistory() { return std::move(history_); }
  const ReachSet& start() const { return start_; }

  void setObject(const CarData& car) override {
    const int bucket =
        DataHandler::calcLaneUsesKeyY(car.position.y, car.speed, manager_.getScrolled());
    spawns_[{car.lane, car.slot}] = {car.speed, static_cast<float>(bucket) * kBucketLength};
  }

 private:
  struct Spawn {
    float speed = 0;
    float meetingY = 0;
  };

  void cut(ReachSet& reach, const CarData& car, const PlayerData& player) {
    // The range is half open, and equal ends mean that the car touches no position at all.
    const auto range = positions_.touched(car.position, car.size, player);
    if (range.first == range.last) return;
    bool any = false;
    for (std::size_t i = range.first; i < range.last && !any; ++i) any = reach.contains(i);
    // A car that touches only positions already lost took nothing away, so it must not count among
    // those that closed the road.
    if (!any) return;
    reach.erase(range.first, range.last);
    const auto spawn = spawns_.find({car.lane, car.slot});
    const Spawn facts = spawn != spawns_.end() ? spawn->second : Spawn{car.speed, 0};
    // Overwrites the car's earlier entry, so lastCutStep and the position are those of its latest
    // cut.
    cutters_[{car.lane, car.slot}] = {car.lane,       car.slot,       car.type,
                                      car.position.x, car.position.y, car.speed,
                                      facts.speed,    facts.meetingY, step_};
  }

  std::vector<ForcingCar> forcingCars() const {
    // With 1/90 s a step the window is 135 steps: for a crash at step 1000 the cars whose last cut
    // came in steps 866 to 1000 are reported.
    const auto window = static_cast<long long>(std::lround(kForcingWindowSeconds / dt_));
    std::vector<ForcingCar> cars;
    for (const auto& [key, car] : cutters_)
      if (car.lastCutStep > step_ - window) cars.push_back(car);
    return cars;
  }

  const DataManager& manager_;
  const LateralPositions& positions_;
  float dt_;
  long long step_ = 0;
  long long lastDrivingStep_ = 0;
  bool crashedNow_ = false;
  ReachSet start_;
  std::vector<ReachSet> history_;  // the set after each step; step 0: the start
  std::vector<std::pair<long long, long long>> segments_;
  std::map<std::pair<int, int>, Spawn> spawns_;
  std::map<std::pair<int, int>, ForcingCar> cutters_;
  std::vector<ForcedCrash> forced_;
  std::vector<long long> mistakes_;
};

// A steering through the sets of steps `first` to `last` (the set before `first`
// being `start`) to a member of the last one, found backwards; each step keeps
// the direction of the step after it when it can, so the controllers change as
// rarely as the way back allows.
void traceBack(const std::vector<ReachSet>& history, const ReachSet& start, long long first,
               long long last, const LateralPositions& positions, std::vector<int>& directions) {
  // Ends at the reachable position nearest the road centre. The set of step `last` must not be
  // empty: index 0 would then stand in for a position that was not reached, and the walk back
  // could fail its assertion.
  std::size_t at = 0;
  float nearest = INFINITY;
  history[static_cast<std::size_t>(last)].forEach([&](std::size_t index) {
    if (std::fabs(positions.at(index)) < nearest) {
      nearest = std::fabs(positions.at(index));
      at = index;
    }
  });
  int following = PlayerLogic::kStraight;
  for (long long k = last; k >= first; --k) {
    const ReachSet& before = k == first ? start : history[static_cast<std::size_t>(k - 1)];
    // The direction of the step after comes first, so a change is made only when no reachable
    // position leads here that way.
    const int order[] = {following, PlayerLogic::kStraight, PlayerLogic::kLeft,
                         PlayerLogic::kRight};
    bool found = false;
    for (const int direction : order) {
      // The indices from which steering in this direction for one step arrives at `at`; one that
      // is also in the set before continues the walk.
      const auto [from, to] = positions.previous(at, direction);
      for (const std::uint32_t* p = from; p != to && !found; ++p)
        if (before.contains(*p)) {
          at = *p;
          following = direction;
          found = true;
        }
      if (found) break;
    }
    ENGINE_ASSERT(found, "a reachable position without a way in");
    // Step k is stored at index k - 1, since directions begins with step 1.
    directions[static_cast<std::size_t>(k - 1)] = following;
  }
}

}  // namespace

ProofResult proveRun(const ProofConfig& config) {
  auto manager = engine::RefPtr<DataManager>::adopt(DataManager::create(config.character));
  manager->initObjects();
  return proveTraffic(*manager, config);
}

ProofResult proveTraffic(DataManager& manager, const ProofConfig& config) {
  const LateralPositions positions(config.dt, manager.getMaxX());
  ReachTracker tracker(manager, positions, config.steps, config.dt, config.mistakes);
  // Refused cars log a line each; nobody reads them here.
  const engine::LogSink previousSink =
      engine::setLogSink([](engine::LogLevel, std::string_view) {});
  manager.setObjectsDelegate(&tracker);

  ProofResult result;
  ContinueGranter continues(config.continues);
  bool over = false;
  for (long long step = 1; step <= config.steps && !over; ++step) {
    continues.beforeStep(manager, step);
    tracker.beginStep(step);
    manager.getPlayer()->position.x = kOutOfReachX;  // a continue puts it back on the road
    manager.update(config.dt);
    // The step in which the numbers ran out is not counted, so result.steps stays at the step
    // before. The tracker may already have put it into a segment, which is why later code limits
    // segments to result.steps.
    if (config.randomFile && config.randomFile->exhausted()) {
      result.randomRanOut = true;
      break;
    }
    result.steps = step;
    result.scrolled = manager.getScrolled();
    result.level = manager.getObjects()->gameData.carIntervalMode;
    if (tracker.crashedNow()) {
      // The crash every steering meets: the run goes on as after any crash.
      manager.setIsTouchEnabled(false);
      manager.startDeadMovie();
      // Without a continue left the crash ends the run: with none configured that is the first
      // crash. Otherwise the loop goes on through the crash until beforeStep grants the next one.
      over = continues.used() >= config.continues;
    }
  }
  engine::setLogSink(previousSink);
  manager.setObjectsDelegate(nullptr);

  result.forced = tracker.takeForced();
  result.segments = tracker.segments();
  // Crashes from config.mistakes do not count against survival, as they are not in the forced
  // list.
  result.survives = result.forced.empty() && !result.randomRanOut;
  if (!result.forced.empty()) {
    const ForcedCrash& first = result.forced.front();
    result.forcedStep = first.step;
    result.forcedScrolled = first.scrolled;
    result.forcedLevel = first.level;
    result.forcingCars = first.forcingCars;
  }
  const std::vector<ReachSet> history = tracker.takeHistory();
  // Steps outside the traced segments, such as those spent crashing, keep the straight direction.
  result.directions.assign(static_cast<std::size_t>(result.steps), PlayerLogic::kStraight);
  std::size_t crash = 0;
  for (const auto& [first, last] : result.segments) {
    // A segment ends at a forced crash (its last step crashes whichever way it
    // steers) or at the end of the run.
    const bool forced = crash < result.forced.size() && result.forced[crash].step == last;
    crash += forced ? 1 : 0;
    // The set of a forced step is empty and cannot be traced, so the walk begins one step earlier:
    // segment {1, 500} with a forced crash at 500 is traced from 499. If the crash comes on the
    // segment's first step, nothing is left to trace.
    const long long traced = std::min(forced ? last - 1 : last, result.steps);
    if (traced >= first)
      traceBack(history, tracker.start(), first, traced, positions, result.directions);
  }
  return result;
}

std::vector<InputEvent> proofInput(const ProofResult& proof) {
  std::vector<InputEvent> input;
  std::vector<ControllerEvent> events;
  for (const auto& [first, last] : proof.segments) {
    // A crash and a continue let go of both controllers.
    bool left = false;
    bool right = false;
    for (long long step = first; step <= last && step <= proof.steps; ++step) {
      events.clear();
      // left and right follow the events as they are recorded, so each call starts from the
      // pressed state that the previous step left behind.
      steerEvents(left, right, proof.directions[static_cast<std::size_t>(step - 1)], events);
      for (const ControllerEvent event : events) {
        input.push_back({step, event});
        if (event == ControllerEvent::LeftBegan || event == ControllerEvent::LeftEnded)
          left = event == ControllerEvent::LeftBegan;
        else
          right = event == ControllerEvent::RightBegan;
      }
    }
  }
  return input;
}

void writeForcingCarJson(JsonWriter& json, const ForcingCar& car) {
  json.beginObject()
      .member("lane", car.lane)
      .member("row", car.slot)
      .member("type", car.type)
      .member("x", car.x)
      .member("y", car.y)
      .member("speed", car.speed)
      .member("spawnSpeed", car.spawnSpeed)
      .member("reservedMeetingY", car.reservedMeetingY)
      .member("lastCutStep", car.lastCutStep)
      .endObject();
}
