#pragma once
// Names one run object: its record kind number (1 for a car), lane and slot.

struct ObjectIdentifier {
  int objectType = 0;
  int lane = 0;
  int slot = 0;

  ObjectIdentifier() = default;
  ObjectIdentifier(int type, int laneKey, int slotKey)
      : objectType(type), lane(laneKey), slot(slotKey) {}
};
