/*
 * Applies one action to the run objects of each kind through a shared generic visitor. Removal
 * looks at a single object per lane and call, while the collision walk stops at the first hit and
 * reports it to the manager.
 */
#include "Game/Logic/ObjectsLogic.h"

#include "Game/Logic/CollisionLogic.h"
#include "Game/Manager/DataManager.h"
#include "Game/Model/ObjectsHandler.h"
#include "Game/Model/RecordKinds.h"

namespace {

// How far behind the player (rear edge plus length, against -scrolled) an object goes.
constexpr int kRemovalLimit = -150;

}  // namespace

void ObjectsLogic::checkRemoveObjects(DataManager& manager, float offset) {
  anyRecordKind([&](const auto& kind) {
    for (auto& [lane, records] : ObjectsHandler::getDataSet(*manager.getObjects(), kind)) {
      if (records.empty()) continue;
      auto& [slot, record] = *records.begin();
      const engine::Rect rect = ObjectsHandler::getObjectRect(record);
      // The cast drops the fraction, so -150.9 still stays. A top edge at 1040 with offset -1200
      // gives -160 and goes.
      if (static_cast<int>(rect.origin.y + rect.size.height + offset) < kRemovalLimit)
        manager.removeObject(record, lane, slot);
    }
    return false;
  });
}

bool ObjectsLogic::checkCollision(DataManager& manager, const ObjectsData& objectsData,
                                  const PlayerData& player, engine::Vec2& damagePosition) {
  // A walk without a hit leaves the position at zero.
  damagePosition = {0, 0};
  return anyRecordKind([&](const auto& kind) {
    for (const auto& [lane, records] : ObjectsHandler::getDataSet(objectsData, kind)) {
      for (const auto& [slot, record] : records) {
        if (CollisionLogic::checkPlayerCollision(record, player, damagePosition)) {
          manager.onObjectCollisionCallback(record);
          return true;
        }
      }
    }
    return false;
  });
}
