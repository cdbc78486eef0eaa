/*
 * Checks a snapshot of the traffic and collects what it breaks as violations with a readable
 * detail. check looks at the lane buckets first and then walks each lane, comparing every car with
 * the one before it. The list grows over the life of the verifier, so check judges a step by
 * whether the list grew.
 */
#include "RunVerifier.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

constexpr int kMostTakenLanes = 3;

// Putting a car right behind another rounds to the nearest float; allow that.
float contactTolerance(float y) {
  // The relative part takes over beyond a y of 25000, as float spacing grows with distance: at
  // 100000 the allowance is 0.04 instead of 0.01.
  return std::max(0.01f, std::fabs(y) * 4e-7f);
}

}  // namespace

bool RunVerifier::check(const ObjectsData& objectsData, long long step) {
  const std::size_t before = violations_.size();
  checkBuckets(objectsData, step);
  for (const auto& [lane, cars] : objectsData.cars) checkLane(lane, cars, step);
  return violations_.size() == before;
}

void RunVerifier::checkBuckets(const ObjectsData& objectsData, long long step) {
  for (const auto& [key, uses] : objectsData.gameData.laneUses) {
    const auto taken =
        std::count_if(uses.begin(), uses.end(), [](const auto& use) { return use.second; });
    if (taken > kMostTakenLanes)
      add(step, "bucket", "bucket %d has %d lanes taken", key, static_cast<int>(taken));
  }
}

void RunVerifier::checkLane(int lane, const LaneCars& cars, long long step) {
  const CarData* previous = nullptr;
  for (const auto& [slot, car] : cars) {
    if (previous) {
      const float front = previous->position.y + previous->size.height / 2;
      const float back = car.position.y - car.size.height / 2;
      // Positions are compared by centre first, so a pair in the wrong order is reported once and
      // not also as an overlap. A front at 120 against a back at 119 exceeds the tolerance and is
      // an overlap.
      if (previous->position.y > car.position.y)
        add(step, "order", "lane %d: slot %d at y %.9g is ahead of slot %d at y %.9g", lane,
            previous->slot, static_cast<double>(previous->position.y), slot,
            static_cast<double>(car.position.y));
      else if (front - back > contactTolerance(back))
        add(step, "overlap", "lane %d: slot %d reaches %.9g, past the back %.9g of slot %d", lane,
            previous->slot, static_cast<double>(front), static_cast<double>(back), slot);
    }
    previous = &car;
  }
}

void RunVerifier::add(long long step, const char* kind, const char* format, ...) {
  char detail[256];
  va_list args;
  // A detail longer than 255 characters is cut off, not overrun.
  va_start(args, format);
  std::vsnprintf(detail, sizeof detail, format, args);
  va_end(args);
  violations_.push_back({step, kind, detail});
}
