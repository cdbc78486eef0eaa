/*
 * Builds the small 2D pieces of the collection screens and hands the player over to the game
 * scene. The builders add what they make to the given parent and return a plain pointer, so the
 * parent keeps the node alive. Placing is kept apart from building, so a caller can place the same
 * node again after the window changes. The game scene comes from an installed factory, which
 * leaveForGameScene asks for a new scene at each call.
 */
#include "Scenes/CollectionParts.h"

#include <cstdio>

#include "Assets/AssetNames.h"
#include "Common/CommonFunction.h"
#include "Common/ImageButton.h"
#include "Game/Model/GameTypes.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/nodes/MenuFocus.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kBackButtonInset = 5;

CollectionParts::GameSceneFactory& gameSceneFactory() {
  // Built at the first call, so the factory can be installed or asked for without depending on the
  // order in which files initialise their globals.
  static CollectionParts::GameSceneFactory factory;
  return factory;
}

}  // namespace

namespace CollectionParts {

engine::Menu* addMenu(engine::Node& parent, const engine::RefPtr<engine::MenuItemImage>& button,
                      int tag) {
  auto menu = button ? engine::Menu::create({button}) : engine::Menu::create();
  menu->setPosition(0, 0);
  parent.addChild(menu, tag, tag);
  return menu.get();
}

engine::Menu* addBackMenu(engine::Node& parent, int tag, engine::MenuItem::Callback callback) {
  auto button = ImageButton::create(AssetNames::Frame::kBtnBack, std::move(callback));
  engine::Menu* menu = addMenu(parent, button, tag);
  placeBackButton(menu);
  return menu;
}

void placeBackButton(const engine::Menu* menu) {
  if (!menu || menu->getChildren().empty()) return;
  engine::Node& button = *menu->getChildren().front();
  const engine::Size size = button.getContentSize();
  const engine::Size win = engine::Director::getInstance().getWinSize();
  // A button of 60 by 40 in a window 480 high goes to x = 30 + 5 = 35 and y = 480 - (20 + 5) =
  // 455.
  button.setPosition(size.width * 0.5f + kBackButtonInset,
                     win.height - (size.height * 0.5f + kBackButtonInset));
}

std::string nameFrame(int playerType) {
  return CommonFunction::getLocalizedFrameName(AssetNames::Frame::kPlayerNamePrefix +
                                               std::to_string(playerType));
}

engine::Sprite* addCover(engine::Node& parent, engine::Color3B color, int tag) {
  auto cover = engine::Sprite::createWithSpriteFrameName(AssetNames::Frame::kBg);
  if (!cover) return nullptr;
  cover->setColor(color);
  cover->setAnchorPoint({0, 0});
  cover->setPosition(0, 0);
  parent.addChild(cover, tag, tag);
  fitCover(cover.get());
  return cover.get();
}

void fitCover(engine::Node* cover) {
  if (cover) CommonFunction::coverWindow(*cover);
}

void removeCurtain(engine::Sprite* curtain) {
  if (!curtain) return;
  // A sequence runs its actions in turn, so the curtain leaves its parent only when the fade has
  // ended.
  curtain->runAction(engine::Sequence::create(
      {engine::FadeOut::create(kCurtainFade), engine::RemoveSelf::create(true)}));
}

std::optional<engine::KeyTouch> buttonTap(const engine::Menu* menu) {
  if (!menu || menu->getChildren().empty()) return std::nullopt;
  return engine::MenuFocus::tapOn(
      dynamic_cast<const engine::MenuItem*>(menu->getChildren().front().get()));
}

void playEnterSound() {
  CommonFunction::myEffectPlayWithFile(AssetNames::Effect::kEnter);
}

void leaveForGameScene(bool isReturning) {
  // Calling an empty std::function throws, so the factory is tested before it is used.
  if (!gameSceneFactory()) {
    engine::logWarning("CollectionParts: no game scene to go to");
    return;
  }
  auto scene = gameSceneFactory()(kGameModeNormal, isReturning);
  if (!scene) return;
  engine::Director::getInstance().replaceSceneWithFade(scene, kSceneFade, kCurtainColor);
}

void setGameSceneFactory(GameSceneFactory factory) {
  gameSceneFactory() = std::move(factory);
}

}  // namespace CollectionParts
