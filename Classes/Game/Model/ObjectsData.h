#pragma once
// Everything of a run apart from the player.

#include "Game/Model/CarData.h"
#include "Game/Model/GameData.h"

struct ObjectsData {
  GameData gameData;
  CarsMap cars;
};
