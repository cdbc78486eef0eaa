#pragma once
// Whether a run's traffic can be survived, decided exactly. The traffic does not
// depend on the steering while the player has not crashed: cars never look at the
// player, the player's forward speed is fixed while driving, and no random number
// is drawn for steering. So the run is driven once with the player out of reach
// of every car (the traffic as any surviving steering meets it), and at each
// step's contact test the set of positions the player could hold without having
// touched a car is carried forward. If it empties, every steering crashes by that
// step; otherwise any position left at the end traces back to a steering that
// survives. The random source installed by the caller supplies the traffic.

#include <vector>

#include "InputScript.h"
#include "ReplayRandom.h"

class DataManager;

struct ProofConfig {
  int character = 1;
  long long steps = 0;
  float dt = 1.0f / 90.0f;
  // Watched so that the proof stops when the file's numbers run out.
  const FileRandom* randomFile = nullptr;
};

// A car that cut the player's last positions shortly before a forced crash.
struct ForcingCar {
  int lane = 0;
  int slot = 0;  // the spawn line of its row
  int type = 0;
  float x = 0;
  float y = 0;
  float speed = 0;
  // Its speed when spawned, and the y at which its lane was reserved then: a car
  // that caught up with another (or was caught) drives at a swapped speed and meets
  // the player elsewhere than its reservation said.
  float spawnSpeed = 0;
  float reservedMeetingY = 0;
  long long lastCutStep = 0;
};

struct ProofResult {
  bool survives = false;
  bool randomRanOut = false;
  long long steps = 0;  // steps covered
  float scrolled = 0;   // after the last step covered
  int level = 0;
  // When forced: the step at whose contact test every steering has crashed, and
  // the run's state at that test.
  long long forcedStep = 0;
  float forcedScrolled = 0;
  int forcedLevel = 0;
  std::vector<ForcingCar> forcingCars;
  // The steering direction (PlayerLogic's numbering) of steps 1 to `steps`: one
  // that survives them all, or reaches the forced step.
  std::vector<int> directions;
  // How many positions the player could hold at each step's test, from step 1.
  std::vector<int> reachable;
};

// The seconds before a forced crash whose cutting cars are reported.
inline constexpr float kForcingWindowSeconds = 1.5f;

// The run of `config.character` from its first placement.
ProofResult proveRun(const ProofConfig& config);
// The same for a controller already placed (its player at x = 0, before its first
// step, without listeners); it is driven through the proof.
ProofResult proveTraffic(DataManager& traffic, const ProofConfig& config);

// Controller presses and releases that steer in `directions` (step 1 first).
std::vector<InputEvent> directionsToInput(const std::vector<int>& directions);
