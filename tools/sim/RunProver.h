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
//
// With continues, a forced crash is made to happen at its step (the traffic after
// it depends only on when it happened), the continue is granted as the game
// grants it, and the proof goes on from the road centre where the player resumes.

#include <utility>
#include <vector>

#include "InputScript.h"
#include "ReplayRandom.h"

class DataManager;

struct ProofConfig {
  int character = 1;
  long long steps = 0;
  float dt = 1.0f / 90.0f;
  int continues = 0;
  // Steps at which the player crashes whatever the proof could do (a driver's
  // mistake), so that what follows the continue is proven; the steering found
  // then does not crash there and is not for replaying.
  std::vector<long long> mistakes;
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

class JsonWriter;
// One object of the "cars" that closed the road, as the reports write them.
void writeForcingCarJson(JsonWriter& json, const ForcingCar& car);

// A step at whose contact test every steering has crashed, and the run then.
struct ForcedCrash {
  long long step = 0;
  float scrolled = 0;
  int level = 0;
  // Driving steps since the run began or last resumed after a continue.
  long long drivingSteps = 0;
  bool afterContinue = false;
  std::vector<ForcingCar> forcingCars;
};

struct ProofResult {
  // No steering crashes at all before the end.
  bool survives = false;
  bool randomRanOut = false;
  long long steps = 0;  // steps covered: to the end, or to the forced crash that ended the run
  float scrolled = 0;   // after the last step covered
  int level = 0;
  // The first forced crash (the whole list is `forced`).
  long long forcedStep = 0;
  float forcedScrolled = 0;
  int forcedLevel = 0;
  std::vector<ForcingCar> forcingCars;
  std::vector<ForcedCrash> forced;
  // The steps the player drives, from the start or a continue to its crash or the end.
  std::vector<std::pair<long long, long long>> segments;
  // The steering direction (PlayerLogic's numbering) of steps 1 to `steps`: one
  // that crashes only where forced.
  std::vector<int> directions;
};

// The seconds before a forced crash whose cutting cars are reported.
inline constexpr float kForcingWindowSeconds = 1.5f;

// The run of `config.character` from its first placement.
ProofResult proveRun(const ProofConfig& config);
// The same for a controller already placed (its player at x = 0, before its first
// step, without listeners); it is driven through the proof.
ProofResult proveTraffic(DataManager& traffic, const ProofConfig& config);

// Controller presses and releases that steer as the proof found, in the steps the
// player drives.
std::vector<InputEvent> proofInput(const ProofResult& proof);
