#pragma once
// Shared set-up of the run tests: the test model sizes (tests/data/sizes.json,
// the proposed world table) in the catalogue, and a seeded random source.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <fstream>
#include <sstream>

#include "CallRecorder.h"
#include "Game/Manager/DataManager.h"
#include "Game/Manager/Model3DManager.h"
#include "Game/Model/CarData.h"
#include "SizeTableFile.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

inline Model3DManager::SizeTable loadTestSizes() {
  std::string error;
  auto table = readSizeTableFile(TARMAQUEST_TEST_DATA_DIR "/sizes.json", error);
  EXPECT_TRUE(table) << error;
  return table ? *table : Model3DManager::SizeTable{};
}

// Hands out the given numbers in order, then zeros; for tests that need exact draws.
class QueuedRandom final : public engine::RandomSource {
 public:
  void push(std::initializer_list<std::uint32_t> values) { values_.insert(values_.end(), values); }
  std::uint32_t next() override {
    ++drawn_;
    if (values_.empty()) return 0;
    const std::uint32_t value = values_.front();
    values_.pop_front();
    return value;
  }
  std::size_t left() const { return values_.size(); }
  std::size_t drawn() const { return drawn_; }

 private:
  std::deque<std::uint32_t> values_;
  std::size_t drawn_ = 0;
};

// Drops every log line while it lives, for runs whose hits would flood the output.
class QuietLog {
 public:
  QuietLog() : previous_(engine::setLogSink([](engine::LogLevel, std::string_view) {})) {}
  ~QuietLog() { engine::setLogSink(std::move(previous_)); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  engine::LogSink previous_;
};

class RunFixture : public ::testing::Test {
 protected:
  void SetUp() override { Model3DManager::installSizeTable(loadTestSizes()); }
  void TearDown() override { Model3DManager::destroyInstance(); }

  static CarData makeCar(int lane, int slot, int type, engine::Vec2 position, engine::Size size,
                         float speed) {
    CarData car;
    car.lane = lane;
    car.slot = slot;
    car.type = type;
    car.position = position;
    car.size = size;
    car.speed = speed;
    return car;
  }

  engine::SeededRandom seeded_{1234};
  engine::ScopedRandomSource randomScope_{seeded_};
};

// A run controller for character 1 with a recorder on all three listeners.
class ManagerFixture : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    manager_ = engine::RefPtr<DataManager>::adopt(DataManager::create(1));
    recorder_.attach(*manager_);
  }

  void put(const CarData& car) { manager_->getObjects()->cars[car.lane][car.slot] = car; }
  LaneCars& lane(int key) { return manager_->getObjects()->cars[key]; }

  engine::RefPtr<DataManager> manager_;
  CallRecorder recorder_;
};
