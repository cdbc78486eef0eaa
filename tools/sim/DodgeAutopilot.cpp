#include "DodgeAutopilot.h"

#include "Game/Logic/PlayerLogic.h"
#include "Game/Manager/DataManager.h"

void DodgeAutopilot::decide(const DataManager& manager, std::vector<ControllerEvent>& events) {
  if (!manager.getIsTouchEnabled()) return;
  const int direction = driver_.chooseDirection(manager);
  const bool wantLeft = direction == PlayerLogic::kLeft;
  const bool wantRight = direction == PlayerLogic::kRight;
  const bool left = manager.getIsLeftButtonPressed();
  const bool right = manager.getIsRightButtonPressed();
  if (left && !wantLeft) events.push_back(ControllerEvent::LeftEnded);
  if (right && !wantRight) events.push_back(ControllerEvent::RightEnded);
  if (wantLeft && !left) events.push_back(ControllerEvent::LeftBegan);
  if (wantRight && !right) events.push_back(ControllerEvent::RightBegan);
}
