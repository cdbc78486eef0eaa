// The rectangle lookup by identifier, written over the list of record kinds.

#include <cstddef>

#include "Game/Model/ObjectsHandler.h"
#include "Game/Model/RecordKinds.h"
#include "engine/base/Log.h"

namespace {

// Walks RecordKinds at compile time, one instantiation per index, and stops at the first kind
// whose number equals the identifier's objectType. Index equal to the tuple size ends the
// recursion and is reached when no kind matched.
template <std::size_t Index = 0>
engine::Rect getRectWithIdentifierRec(const ObjectsData& objectsData,
                                      const ObjectIdentifier& identifier) {
  if constexpr (Index == std::tuple_size_v<RecordKinds>) {
    ENGINE_ASSERT_FAILED("getRectWithIdentifier something is wrong...");
    return {};
  } else {
    using Kind = std::tuple_element_t<Index, RecordKinds>;
    if (ObjectsHandler::getObjectType(Kind{}) != identifier.objectType)
      return getRectWithIdentifierRec<Index + 1>(objectsData, identifier);
    // The empty Kind only picks the getDataSet overload. Both keys are looked up with find, so an
    // absent lane or slot ends the search without being created.
    const auto& dataSet = ObjectsHandler::getDataSet(objectsData, Kind{});
    const auto lane = dataSet.find(identifier.lane);
    if (lane == dataSet.end()) return {};
    const auto record = lane->second.find(identifier.slot);
    if (record == lane->second.end()) return {};
    return ObjectsHandler::getObjectRect(record->second);
  }
}

}  // namespace

engine::Rect ObjectsHandler::getRectWithIdentifier(const ObjectsData& objectsData,
                                                   const ObjectIdentifier& identifier) {
  return getRectWithIdentifierRec(objectsData, identifier);
}
