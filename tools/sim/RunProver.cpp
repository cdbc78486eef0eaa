#include "RunProver.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Game/Driver/LateralPositions.h"
#include "Game/Logic/PlayerLogic.h"
#include "Game/Manager/DataManager.h"
#include "Game/Model/DataHandler.h"
#include "Game/Model/GameTypes.h"
#include "engine/base/Log.h"

namespace {

// Far beyond the road: no car's contact test can reach the player there.
constexpr float kOutOfReachX = 1.0e6f;
constexpr float kBucketLength = 100;

// Listens to the traffic run at the moment of each step's contact test (the
// objects are scrolled right after it, before the cars move) and carries the
// player's possible positions forward.
class ReachTracker final : public DMObjectsDelegate {
 public:
  ReachTracker(const DataManager& manager, const LateralPositions& positions, long long steps,
               float dt)
      : manager_(manager), positions_(positions), dt_(dt) {
    history_.reserve(static_cast<std::size_t>(steps) + 1);
    ReachSet start;
    start.resize(positions.size());
    if (const auto centre = positions.find(0.0f)) start.insert(*centre);
    history_.push_back(std::move(start));
    for (const auto& [lane, cars] : manager.getObjects()->cars)
      for (const auto& [slot, car] : cars) setObject(car);
  }

  void scrollObjects(float) override {
    ++step_;
    ReachSet next;
    next.resize(positions_.size());
    next.advance(history_.back(), positions_);
    const PlayerData& player = *manager_.getPlayer();
    for (const auto& [lane, cars] : manager_.getObjects()->cars)
      for (const auto& [slot, car] : cars) cut(next, car, player);
    if (next.empty() && forcedStep_ == 0) {
      forcedStep_ = step_;
      forcedScrolled_ = manager_.getScrolled();
      forcedLevel_ = manager_.getObjects()->gameData.carIntervalMode;
      collectForcingCars();
    }
    reachable_.push_back(static_cast<int>(next.count()));
    history_.push_back(std::move(next));
  }

  long long forcedStep() const { return forcedStep_; }
  float forcedScrolled() const { return forcedScrolled_; }
  int forcedLevel() const { return forcedLevel_; }
  const std::vector<ForcingCar>& forcingCars() const { return forcingCars_; }
  std::vector<ReachSet> takeHistory() { return std::move(history_); }
  std::vector<int> reachable() const { return reachable_; }

  void setObject(const CarData& car) override {
    const int bucket =
        DataHandler::calcLaneUsesKeyY(car.position.y, car.speed, manager_.getScrolled());
    spawns_[{car.lane, car.slot}] = {car.speed, static_cast<float>(bucket) * kBucketLength};
  }
  void removeObject(const CarData&) override {}
  void moveCar(const CarData&) override {}
  void killCar(const CarData&) override {}
  void ringCarHorn() override {}
  void ringCarPass() override {}
  void showDamageEffect(engine::Vec3) override {}
  void showSmokeEffect(engine::Vec3) override {}
  void animatePlayer(int) override {}
  void setPlayerPosition(engine::Vec2) override {}
  void setPlayerPositionX(float) override {}
  void setPlayerPositionY(float) override {}
  void setPlayerPosition3D(engine::Vec3) override {}
  void onReportObjectsCollision(engine::Rect) override {}

 private:
  void cut(ReachSet& reach, const CarData& car, const PlayerData& player) {
    const auto range = positions_.touched(car.position, car.size, player);
    if (range.first == range.last) return;
    bool any = false;
    for (std::size_t i = range.first; i < range.last && !any; ++i) any = reach.contains(i);
    if (!any) return;
    reach.erase(range.first, range.last);
    const auto spawn = spawns_.find({car.lane, car.slot});
    const Spawn facts = spawn != spawns_.end() ? spawn->second : Spawn{car.speed, 0};
    cutters_[{car.lane, car.slot}] = {car.lane,       car.slot,       car.type,
                                      car.position.x, car.position.y, car.speed,
                                      facts.speed,    facts.meetingY, step_};
  }

  void collectForcingCars() {
    const auto window = static_cast<long long>(std::lround(kForcingWindowSeconds / dt_));
    for (const auto& [key, car] : cutters_)
      if (car.lastCutStep > forcedStep_ - window) forcingCars_.push_back(car);
  }

  const DataManager& manager_;
  const LateralPositions& positions_;
  float dt_;
  long long step_ = 0;
  std::vector<ReachSet> history_;
  std::vector<int> reachable_;
  struct Spawn {
    float speed = 0;
    float meetingY = 0;
  };
  std::map<std::pair<int, int>, Spawn> spawns_;
  std::map<std::pair<int, int>, ForcingCar> cutters_;
  long long forcedStep_ = 0;
  float forcedScrolled_ = 0;
  int forcedLevel_ = 0;
  std::vector<ForcingCar> forcingCars_;
};

// A steering through `history` to a member of its last set, found backwards;
// each step keeps the direction of the step after it when it can, so the
// controllers change as rarely as the way back allows.
std::vector<int> traceBack(const std::vector<ReachSet>& history,
                           const LateralPositions& positions) {
  std::vector<int> directions(history.size() - 1, PlayerLogic::kStraight);
  std::size_t at = 0;
  float nearest = INFINITY;
  history.back().forEach([&](std::size_t index) {
    if (std::fabs(positions.at(index)) < nearest) {
      nearest = std::fabs(positions.at(index));
      at = index;
    }
  });
  int following = PlayerLogic::kStraight;
  for (std::size_t k = history.size() - 1; k > 0; --k) {
    const int order[] = {following, PlayerLogic::kStraight, PlayerLogic::kLeft,
                         PlayerLogic::kRight};
    bool found = false;
    for (const int direction : order) {
      const auto [first, last] = positions.previous(at, direction);
      for (const std::uint32_t* p = first; p != last && !found; ++p)
        if (history[k - 1].contains(*p)) {
          at = *p;
          following = direction;
          found = true;
        }
      if (found) break;
    }
    ENGINE_ASSERT(found, "a reachable position without a way in");
    directions[k - 1] = following;
  }
  return directions;
}

}  // namespace

ProofResult proveRun(const ProofConfig& config) {
  auto manager = engine::RefPtr<DataManager>::adopt(DataManager::create(config.character));
  manager->initObjects();
  return proveTraffic(*manager, config);
}

ProofResult proveTraffic(DataManager& traffic, const ProofConfig& config) {
  DataManager* manager = &traffic;
  const LateralPositions positions(config.dt, manager->getMaxX());
  ReachTracker tracker(*manager, positions, config.steps, config.dt);
  // Refused cars log a line each; nobody reads them here.
  const engine::LogSink previousSink =
      engine::setLogSink([](engine::LogLevel, std::string_view) {});
  manager->getPlayer()->position.x = kOutOfReachX;
  manager->setObjectsDelegate(&tracker);

  ProofResult result;
  for (long long step = 1; step <= config.steps && tracker.forcedStep() == 0; ++step) {
    manager->update(config.dt);
    if (config.randomFile && config.randomFile->exhausted()) {
      result.randomRanOut = true;
      break;
    }
    result.steps = step;
    result.scrolled = manager->getScrolled();
    result.level = manager->getObjects()->gameData.carIntervalMode;
  }
  engine::setLogSink(previousSink);
  result.survives = tracker.forcedStep() == 0 && !result.randomRanOut;
  result.forcedStep = tracker.forcedStep();
  result.forcedScrolled = tracker.forcedScrolled();
  result.forcedLevel = tracker.forcedLevel();
  result.forcingCars = tracker.forcingCars();
  result.reachable = tracker.reachable();
  std::vector<ReachSet> history = tracker.takeHistory();
  if (!result.survives && result.forcedStep > 0) {
    // The steering of the last step that still had a way out; the forced step
    // itself crashes whichever way it steers.
    history.pop_back();
    result.steps = result.forcedStep;
  }
  history.resize(static_cast<std::size_t>(
      std::min<long long>(static_cast<long long>(history.size()), result.steps + 1)));
  result.directions = traceBack(history, positions);
  result.directions.resize(static_cast<std::size_t>(result.steps), PlayerLogic::kStraight);
  return result;
}

std::vector<InputEvent> directionsToInput(const std::vector<int>& directions) {
  std::vector<InputEvent> input;
  bool left = false;
  bool right = false;
  std::vector<ControllerEvent> events;
  for (std::size_t i = 0; i < directions.size(); ++i) {
    events.clear();
    steerEvents(left, right, directions[i], events);
    for (const ControllerEvent event : events) {
      input.push_back({static_cast<long long>(i) + 1, event});
      if (event == ControllerEvent::LeftBegan || event == ControllerEvent::LeftEnded)
        left = event == ControllerEvent::LeftBegan;
      else
        right = event == ControllerEvent::RightBegan;
    }
  }
  return input;
}
