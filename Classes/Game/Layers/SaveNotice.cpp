/*
 * Puts a small label on a screen when saved progress is not kept, using the label's tag to find
 * out whether that screen already has one.
 */
#include "Game/Layers/SaveNotice.h"

#include "Assets/AssetNames.h"
#include "Common/PrivateUserDefault.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"

namespace SaveNotice {
namespace {

constexpr float kScale = 0.5f;
constexpr float kMargin = 6;
const engine::Color3B kColour{255, 220, 120};

}  // namespace

bool addIfUnsaved(engine::Node& screen) {
  if (PrivateUserDefault::isProgressSaved() || screen.getChildByTag(kTag)) return false;
  auto label = engine::Label::createWithBMFont(AssetNames::Font::kResult, kText);
  if (!label) return false;
  label->setScale(kScale);
  label->setColor(kColour);
  label->setAnchorPoint({0.5f, 0});
  label->setPosition(engine::Director::getInstance().getVisibleSize().width * 0.5f, kMargin);
  // This tag is what the check at the top looks for, so a second call on the same screen returns
  // false.
  screen.addChild(label, kTag, kTag);
  engine::log("SaveNotice: shown: %s", kText);
  return true;
}

}  // namespace SaveNotice
