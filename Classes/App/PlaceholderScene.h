#pragma once
// A stand-in first scene for the start-up path until the game's screens exist:
// the sky colour of the title and the game's name in its main font. It shows
// that launch found the assets and that frames reach the window.

#include "engine/scene/Scene.h"

namespace PlaceholderScene {

// Empty when the main font cannot be read.
engine::RefPtr<engine::Scene> create();

}  // namespace PlaceholderScene
