#pragma once
// Listens to a run controller on all three interfaces and records every call of
// the current step with its arguments, in order, and counts what happened over
// the whole run.

#include <string>
#include <vector>

#include "Game/Manager/DataManager.h"

struct RecordedCall {
  // Which arguments the call carries.
  enum class Args { None, Score, Code, Scrolled, Step, Point, PointX, PointY, Point3D, Rect, Car };

  const char* name = "";
  Args args = Args::None;
  int integer = 0;        // Score, Code
  float numbers[4] = {};  // Scrolled; Step (dt, scrolled); points; Rect (x, y, w, h)
  CarData car;            // Car
};

struct RunCounters {
  long long carsSpawned = 0;    // setObject
  long long carsRemoved = 0;    // removeObject
  long long carsDestroyed = 0;  // killCar
  long long carsPassed = 0;     // ringCarPass
  long long horns = 0;          // ringCarHorn
  long long kills = 0;          // killPlayer
  long long levelChanges = 0;   // displayLevelChange
  int lastScore = 0;
};

class CallRecorder final : public DMDelegate, public DMObjectsDelegate, public DMBackDelegate {
 public:
  // Room for the calls of a busy step, so that recording does not allocate.
  static constexpr std::size_t kReservedCalls = 256;

  CallRecorder() { calls_.reserve(kReservedCalls); }

  // Becomes all three listeners of `manager`.
  void attach(DataManager& manager);

  const std::vector<RecordedCall>& calls() const { return calls_; }
  std::vector<std::string> names() const;
  void clearCalls() { calls_.clear(); }
  const RunCounters& counters() const { return counters_; }

  void killPlayer() override;
  void updateScore(int score) override;
  void displayLevelChange() override;

  void scrollObjects(float scrolled) override;
  void setObject(const CarData& car) override;
  void removeObject(const CarData& car) override;
  void moveCar(const CarData& car) override;
  void killCar(const CarData& car) override;
  void ringCarHorn() override;
  void ringCarPass() override;
  void showDamageEffect(engine::Vec3 position) override;
  void showSmokeEffect(engine::Vec3 position) override;
  void animatePlayer(PlayerAnimation::Code code) override;
  void setPlayerPosition(engine::Vec2 position) override;
  void setPlayerPositionX(float x) override;
  void setPlayerPositionY(float y) override;
  void setPlayerPosition3D(engine::Vec3 position) override;
  void onReportObjectsCollision(engine::Rect rect) override;

  void update(float dt, float scrolled) override;

 private:
  RecordedCall& record(const char* name, RecordedCall::Args args);
  void recordCar(const char* name, const CarData& car);
  void recordPoint3D(const char* name, engine::Vec3 position);

  std::vector<RecordedCall> calls_;
  RunCounters counters_;
};

class JsonWriter;

// The call as a JSON object: its name and its arguments by name.
void writeCallJson(JsonWriter& json, const RecordedCall& call);
