#pragma once
// What each record kind supplies to the walks over all run objects, and the
// rectangle lookup by identifier.

#include "Game/Model/CarData.h"
#include "Game/Model/ObjectIdentifier.h"
#include "Game/Model/ObjectsData.h"
#include "engine/math/Geometry.h"

class ObjectsHandler {
 public:
  static int getObjectType(const CarData& car);
  // Origin is the car's centre, not a corner.
  static engine::Rect getObjectRect(const CarData& car);
  static CarsMap& getDataSet(ObjectsData& objectsData, const CarData& car);
  static const CarsMap& getDataSet(const ObjectsData& objectsData, const CarData& car);

  // The named object's rectangle; the zero rectangle when it is not stored, and an
  // assertion message as well when no record kind has the identifier's number.
  static engine::Rect getRectWithIdentifier(const ObjectsData& objectsData,
                                            const ObjectIdentifier& identifier);
};
