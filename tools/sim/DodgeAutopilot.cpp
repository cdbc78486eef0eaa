/*
 * Turns the direction the driver chooses into press and release events through steerEvents, and
 * adds none while touch is disabled.
 */
#include "DodgeAutopilot.h"

#include "Game/Manager/DataManager.h"

void DodgeAutopilot::decide(const DataManager& manager, std::vector<ControllerEvent>& events) {
  if (!manager.getIsTouchEnabled()) return;
  steerEvents(manager.getIsLeftButtonPressed(), manager.getIsRightButtonPressed(),
              driver_.chooseDirection(manager), events);
}
