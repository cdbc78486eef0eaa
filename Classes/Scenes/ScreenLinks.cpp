#include "Scenes/ScreenLinks.h"

#include "engine/base/Log.h"

namespace ScreenLinks {

// The collection screens join the build separately; until they do, the
// buttons that lead there say so in the log and leave the screen as it is.
void showCharacterSelect() {
  engine::log("ScreenLinks: the character select screen is not in this build");
}

void showReward(int playerType) {
  engine::log("ScreenLinks: the reward screen for character %d is not in this build", playerType);
}

}  // namespace ScreenLinks
