/*
 * Builds a plain scene, a coloured layer with the title label centred above it; the label is made
 * first, so a font that fails ends the work before a scene exists.
 */
#include "App/PlaceholderScene.h"

#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"

namespace PlaceholderScene {

engine::RefPtr<engine::Scene> create() {
  auto label =
      engine::Label::createWithBMFont("main_font.fnt", "TARMAQUEST", engine::TextAlignment::Center);
  if (!label) return nullptr;
  const engine::Size window = engine::Director::getInstance().getWinSize();
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(window.width / 2, window.height / 2);

  auto scene = engine::Scene::create();
  scene->addChild(engine::LayerColor::create({85, 211, 255, 255}));
  scene->addChild(label, 1);
  return scene;
}

}  // namespace PlaceholderScene
