/*
 * Acts as all three delegates of a DataManager and appends every callback to one list in the order
 * it arrives, counting some kinds on the side. Each record carries a tag, `args`, that says which
 * of its fields were filled. writeCallJson picks the fields by that tag, so the callbacks and the
 * writer must agree on what each tag means and on the order within `numbers`.
 */
#include "CallRecorder.h"

#include "JsonWriter.h"

// Hands out the recorder's own address in each role, so the recorder must stay in place for as
// long as the manager may call it.
void CallRecorder::attach(DataManager& manager) {
  manager.setDelegate(this);
  manager.setObjectsDelegate(this);
  manager.setBackDelegate(this);
}

std::vector<std::string> CallRecorder::names() const {
  std::vector<std::string> result;
  result.reserve(calls_.size());
  for (const auto& call : calls_) result.emplace_back(call.name);
  return result;
}

// Appends the record first and returns it for the caller to fill. The callers do so before
// anything else is recorded, so the reference never has to outlast another append.
RecordedCall& CallRecorder::record(const char* name, RecordedCall::Args args) {
  RecordedCall& call = calls_.emplace_back();
  call.name = name;
  call.args = args;
  return call;
}

void CallRecorder::recordCar(const char* name, const CarData& car) {
  record(name, RecordedCall::Args::Car).car = car;
}

// Stores x, y and z in slots 0 to 2, the order in which the Point3D case of writeCallJson reads
// them.
void CallRecorder::recordPoint3D(const char* name, engine::Vec3 position) {
  RecordedCall& call = record(name, RecordedCall::Args::Point3D);
  call.numbers[0] = position.x;
  call.numbers[1] = position.y;
  call.numbers[2] = position.z;
}

void CallRecorder::killPlayer() {
  ++counters_.kills;
  record("killPlayer", RecordedCall::Args::None);
}

void CallRecorder::updateScore(int score) {
  // Holds the latest score, not a sum; the earlier ones remain in the recorded calls.
  counters_.lastScore = score;
  record("updateScore", RecordedCall::Args::Score).integer = score;
}

void CallRecorder::displayLevelChange() {
  ++counters_.levelChanges;
  record("displayLevelChange", RecordedCall::Args::None);
}

void CallRecorder::scrollObjects(float scrolled) {
  record("scrollObjects", RecordedCall::Args::Scrolled).numbers[0] = scrolled;
}

// setObject, removeObject and killCar each have a counter of their own, so a killed car adds to
// carsRemoved only if removeObject is called as well.
void CallRecorder::setObject(const CarData& car) {
  ++counters_.carsSpawned;
  recordCar("setObject", car);
}

void CallRecorder::removeObject(const CarData& car) {
  ++counters_.carsRemoved;
  recordCar("removeObject", car);
}

// Recorded without a counter, like the other callbacks that only move or show something.
void CallRecorder::moveCar(const CarData& car) {
  recordCar("moveCar", car);
}

void CallRecorder::killCar(const CarData& car) {
  ++counters_.carsDestroyed;
  recordCar("killCar", car);
}

void CallRecorder::ringCarHorn() {
  ++counters_.horns;
  record("ringCarHorn", RecordedCall::Args::None);
}

void CallRecorder::ringCarPass() {
  ++counters_.carsPassed;
  record("ringCarPass", RecordedCall::Args::None);
}

void CallRecorder::showDamageEffect(engine::Vec3 position) {
  recordPoint3D("showDamageEffect", position);
}

void CallRecorder::showSmokeEffect(engine::Vec3 position) {
  recordPoint3D("showSmokeEffect", position);
}

void CallRecorder::animatePlayer(PlayerAnimation::Code code) {
  // Shares the `integer` field with the score; the Code tag is what makes the writer name it
  // `code`.
  record("animatePlayer", RecordedCall::Args::Code).integer = code;
}

void CallRecorder::setPlayerPosition(engine::Vec2 position) {
  RecordedCall& call = record("setPlayerPosition", RecordedCall::Args::Point);
  call.numbers[0] = position.x;
  call.numbers[1] = position.y;
}

void CallRecorder::setPlayerPositionX(float x) {
  record("setPlayerPositionX", RecordedCall::Args::PointX).numbers[0] = x;
}

void CallRecorder::setPlayerPositionY(float y) {
  // A single value goes into slot 0 even when it is a y. Only the tag tells it from
  // setPlayerPositionX, so the PointY case reads n[0] too.
  record("setPlayerPositionY", RecordedCall::Args::PointY).numbers[0] = y;
}

void CallRecorder::setPlayerPosition3D(engine::Vec3 position) {
  recordPoint3D("setPlayerPosition3D", position);
}

// Flattens the rectangle to origin x, origin y, width and height, in the order the Rect case
// expects.
void CallRecorder::onReportObjectsCollision(engine::Rect rect) {
  RecordedCall& call = record("onReportObjectsCollision", RecordedCall::Args::Rect);
  call.numbers[0] = rect.origin.x;
  call.numbers[1] = rect.origin.y;
  call.numbers[2] = rect.size.width;
  call.numbers[3] = rect.size.height;
}

void CallRecorder::update(float dt, float scrolled) {
  RecordedCall& call = record("update", RecordedCall::Args::Step);
  // Here `scrolled` sits in slot 1, behind dt, while scrollObjects puts its own in slot 0; hence
  // the separate Step and Scrolled tags.
  call.numbers[0] = dt;
  call.numbers[1] = scrolled;
}

// Writes one call as an object with its name first and then only the members its tag stands for:
// updateScore(120) gives the name and a `score` of 120, killPlayer the name alone. A new tag needs
// a case here, or its values are left out of the output.
void writeCallJson(JsonWriter& json, const RecordedCall& call) {
  json.beginObject().member("name", std::string_view(call.name));
  const float* n = call.numbers;
  switch (call.args) {
    case RecordedCall::Args::None:
      break;
    case RecordedCall::Args::Score:
      json.member("score", call.integer);
      break;
    case RecordedCall::Args::Code:
      json.member("code", call.integer);
      break;
    case RecordedCall::Args::Scrolled:
      json.member("scrolled", n[0]);
      break;
    case RecordedCall::Args::Step:
      json.member("dt", n[0]).member("scrolled", n[1]);
      break;
    case RecordedCall::Args::Point:
      json.member("x", n[0]).member("y", n[1]);
      break;
    case RecordedCall::Args::PointX:
      json.member("x", n[0]);
      break;
    case RecordedCall::Args::PointY:
      json.member("y", n[0]);
      break;
    case RecordedCall::Args::Point3D:
      json.member("x", n[0]).member("y", n[1]).member("z", n[2]);
      break;
    case RecordedCall::Args::Rect:
      json.member("x", n[0]).member("y", n[1]).member("width", n[2]).member("height", n[3]);
      break;
    case RecordedCall::Args::Car:
      // The car gets an object of its own inside the call's; its endObject closes only that one,
      // and the call's is closed after the switch.
      json.key("car")
          .beginObject()
          .member("lane", call.car.lane)
          .member("slot", call.car.slot)
          .member("type", call.car.type)
          .member("modelId", std::string_view(call.car.modelId))
          .member("x", call.car.position.x)
          .member("y", call.car.position.y)
          .member("speed", call.car.speed)
          .endObject();
      break;
  }
  json.endObject();
}
