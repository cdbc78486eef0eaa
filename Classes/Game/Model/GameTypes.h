#pragma once
// The small enumerations of a run: characters, car kinds, the scene's mode, and
// the four lane keys in the order every lane loop takes them.

#include <array>
#include <string>

// The characters; each drives the model "player_%d".
enum PlayerType : int {
  kPlayerTypeFirst = 1,
  kPlayerTypeLast = 10,
};

// Car kinds; 0 is "no car" and 10 the barricade, which never moves.
enum CarType : int {
  kCarTypeNone = 0,
  kCarTypeFirst = 1,
  kCarTypeBarricade = 10,
};

// The game scene's mode, handed on to the next scene on a retry; only the one value is used.
enum GameMode : int {
  kGameModeNormal = 0,
};

// Lane keys from the leftmost to the rightmost; there is no lane 0.
inline constexpr std::array<int, 4> kLanes = {-2, -1, 1, 2};

// "player_%d" for character `type`.
std::string getPlayerModelBaseName(int type);

// The character's display name; "" outside 1 to 10.
const char* getPlayerDisplayName(int type);
