#pragma once
// The ways out of the game scene to the collection screens, each a scene
// change with its fade.

namespace ScreenLinks {

// From the title: the character select screen, fading through black.
void showCharacterSelect();
// From the result screen: the reward screen presenting `playerType`.
void showReward(int playerType);

}  // namespace ScreenLinks
