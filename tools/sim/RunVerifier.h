#pragma once
// The invariants of the traffic, checked after a step: no meeting bucket has more
// than three lanes taken, and the cars of a lane stay in slot order along the road
// without overlapping (touching is allowed).

#include <string>
#include <vector>

#include "Game/Model/ObjectsData.h"

struct Violation {
  long long step = 0;
  std::string kind;  // "bucket", "order" or "overlap"
  std::string detail;
};

class RunVerifier {
 public:
  // Appends what `objectsData` breaks after `step`; answers whether it broke nothing.
  bool check(const ObjectsData& objectsData, long long step);

  const std::vector<Violation>& violations() const { return violations_; }

 private:
  void checkBuckets(const ObjectsData& objectsData, long long step);
  void checkLane(int lane, const LaneCars& cars, long long step);
  void add(long long step, const char* kind, const char* format, ...)
      __attribute__((format(printf, 4, 5)));

  std::vector<Violation> violations_;
};
