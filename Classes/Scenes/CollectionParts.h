#pragma once
// The 2D pieces both collection screens are made of: menus of one button,
// the back button in the top left corner, the curtain that hides the screen until its fade-in ends,
// and the way back to the game scene.

#include <functional>
#include <optional>
#include <string>

#include "engine/input/KeyTouchTable.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Scene.h"

namespace CollectionParts {

constexpr engine::Color3B kCurtainColor{85, 211, 255};
constexpr float kCurtainFade = 0.25f;
constexpr float kSceneFade = 0.3f;

// A menu at (0, 0) holding `button` (when there is one), added to `parent`
// with z-order and tag `tag`.
engine::Menu* addMenu(engine::Node& parent, const engine::RefPtr<engine::MenuItemImage>& button,
                      int tag);

// The back button, its picture's own size in from the top left corner, in a
// menu added as addMenu does.
engine::Menu* addBackMenu(engine::Node& parent, int tag, engine::MenuItem::Callback callback);
// Puts the back button of `menu`, when there is one, in that corner of the
// window as it is now.
void placeBackButton(const engine::Menu* menu);

// The atlas frame of `playerType`'s name.
std::string nameFrame(int playerType);

// A picture tinted `color` over the whole window, anchored at the bottom
// left, added with z-order and tag `tag`.
engine::Sprite* addCover(engine::Node& parent, engine::Color3B color, int tag);
// Makes `cover`, when there is one, cover the window as it is now.
void fitCover(engine::Node* cover);

// `curtain`, when there is one, fades out and then leaves its parent.
void removeCurtain(engine::Sprite* curtain);

// A tap on the centre of the first button of `menu` while that menu is shown
// and usable; nothing otherwise. For key table entries.
std::optional<engine::KeyTouch> buttonTap(const engine::Menu* menu);

// Plays the button sound.
void playEnterSound();

// Replaces the running scene, fading through the curtain colour, by a fresh
// game scene; `isReturning` tells it the player comes back without a new
// character.
void leaveForGameScene(bool isReturning);

// The way to the game scene. Start-up installs it; until then (in tests that
// do not) leaving does nothing.
using GameSceneFactory = std::function<engine::RefPtr<engine::Scene>(int mode, bool isReturning)>;
void setGameSceneFactory(GameSceneFactory factory);

}  // namespace CollectionParts
