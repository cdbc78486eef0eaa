/*
 * Gives the walks over record kinds the car's number, rectangle and map; the CarData argument of
 * getObjectType and getDataSet only selects the overload.
 */
#include "Game/Model/ObjectsHandler.h"

int ObjectsHandler::getObjectType(const CarData&) {
  return 1;
}

engine::Rect ObjectsHandler::getObjectRect(const CarData& car) {
  return {car.position, car.size};
}

CarsMap& ObjectsHandler::getDataSet(ObjectsData& objectsData, const CarData&) {
  return objectsData.cars;
}

const CarsMap& ObjectsHandler::getDataSet(const ObjectsData& objectsData, const CarData&) {
  return objectsData.cars;
}
