#pragma once
// The ordered list of record kinds that the walks over all run objects visit.
// Adding a kind here (with its ObjectsHandler overloads) extends every walk.

#include <tuple>

#include "Game/Model/CarData.h"

using RecordKinds = std::tuple<CarData>;

// Calls `visit(Kind{})` for each kind in list order until one answers true;
// answers false when the end of the list is reached.
template <typename Visit>
bool anyRecordKind(Visit&& visit) {
  return [&]<typename... Kinds>(std::tuple<Kinds...>*) {
    return (visit(Kinds{}) || ...);
  }(static_cast<RecordKinds*>(nullptr));
}
