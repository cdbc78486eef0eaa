/*
 * Runs the screen that presents a newly won character and lets the player go back, select the
 * character or share it. The parts are all built up front, with the buttons and the name hidden
 * behind the reveal. Once the transition ends, the reward layer plays its box animation and
 * reports back through the delegate call; a short flash then covers the swap, and activate shows
 * the buttons, starts the vehicle's spin and schedules the screenshot. Sharing stays disabled
 * until that capture has answered. effectId_ follows the one sound the screen may have to stop.
 */
#include "Scenes/RewardScene.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Assets/AssetNames.h"
#include "Assets/TextKeys.h"
#include "Common/CommonFunction.h"
#include "Common/ImageButton.h"
#include "Common/PrivateUserDefault.h"
#include "Game/Model/GameTypes.h"
#include "Game/Sound/SoundManager.h"
#include "Native/NativeInterface.h"
#include "Scenes/CollectionParts.h"
#include "Scenes/GameControls.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Director.h"

namespace {

constexpr engine::Color3B kFlashColor{240, 240, 240};
constexpr float kSelectButtonInset = 87;
constexpr float kSelectButtonHeight = 40;
constexpr float kShareGap = 5;
constexpr float kNameHeight = 0.25f;
constexpr float kPulseScale = 0.8f;
constexpr float kPulseDuration = 0.4f;
constexpr float kPulseEaseRate = 2;

// One beat shrinks to 0.8 and grows back to full size, 0.4 seconds each way, so it repeats every
// 0.8 seconds without a jump.
engine::RefPtr<engine::RepeatForever> pulse() {
  return engine::RepeatForever::create(engine::Sequence::create(
      {engine::EaseInOut::create(engine::ScaleTo::create(kPulseDuration, kPulseScale),
                                 kPulseEaseRate),
       engine::EaseInOut::create(engine::ScaleTo::create(kPulseDuration, 1.0f), kPulseEaseRate)}));
}

// The first button of `menu`, or none.
engine::Node* firstButton(const engine::Menu* menu) {
  return menu && !menu->getChildren().empty() ? menu->getChildren().front().get() : nullptr;
}

}  // namespace

engine::RefPtr<engine::Scene> RewardScene::createScene(int playerType) {
  auto scene = engine::Scene::create();
  auto screen = create(playerType);
  // The key table hangs on the plain outer scene, while its entries look up the menus of the
  // screen inside it at each press.
  engine::setKeyTouchTable(*scene, screen->keyTable(*scene));
  scene->addChild(screen, 0, static_cast<int>(SceneTags::Clear));
  return scene;
}

engine::KeyTouchTable RewardScene::keyTable(engine::Scene& root) const {
  engine::KeyTouchTable keys;
  GameControls::addHighlightKeys(keys, root);
  GameControls::addSideHighlightKeys(keys, root);
  keys.add({"Escape", "Pad B"}, [this] { return CollectionParts::buttonTap(backMenu_); });
  keys.add({"S", "Pad X"}, [this] { return CollectionParts::buttonTap(shareMenu_); });
  return keys;
}

engine::RefPtr<RewardScene> RewardScene::create(int playerType) {
  auto scene = engine::RefPtr<RewardScene>::adopt(new RewardScene());
  scene->init(playerType);
  return scene;
}

std::string RewardScene::getShareText(int playerType) {
  const std::string_view rider = CommonFunction::getLocalizedString(
      TextKeys::playerName(playerType), getPlayerDisplayName(playerType));
  return CommonFunction::getShareText(TextKeys::kShareReward, rider);
}

RewardScene::~RewardScene() {
  // The layer keeps a bare pointer to this screen as its delegate, so it is cleared in case the
  // layer outlives the screen.
  if (layer_) layer_->setDelegate(nullptr);
  stopEffect();
}

void RewardScene::init(int playerType) {
  playerType_ = playerType;
  effectId_ = -1;
  // Lives exactly as long as the screen and is handed out only as a weak pointer, so a screenshot
  // answer that comes too late finds it expired.
  self_ = std::make_shared<RewardScene*>(this);
  setParts();
}

void RewardScene::setParts() {
  addBackMenu();
  addSelectMenu();
  addShareMenu();
  if (auto name =
          engine::Sprite::createWithSpriteFrameName(CollectionParts::nameFrame(playerType_))) {
    name->setVisible(false);
    addChild(name, kNameTag, kNameTag);
    name_ = name.get();
  }
  auto layer = RewardLayer::create(playerType_);
  if (layer) {
    layer->setDelegate(this);
    addChild(layer, kLayerTag, kLayerTag);
  }
  layer_ = layer.get();
  // The curtain goes on after the other parts, and layout runs last because it positions and fits
  // what was added above.
  curtain_.keep(*this, CollectionParts::addCover(*this, CollectionParts::kCurtainColor, kCoverTag));
  layout();
}

// Run once from setParts and again at each change of the design size, so positions are worked out
// from the window anew and never adjusted from their old values.
void RewardScene::layout() {
  winSize_ = engine::Director::getInstance().getWinSize();
  center_ = {winSize_.width * 0.5f, winSize_.height * 0.5f};
  CollectionParts::placeBackButton(backMenu_);
  engine::Node* select = firstButton(selectMenu_);
  if (select) select->setPosition(winSize_.width - kSelectButtonInset, kSelectButtonHeight);
  // The share button sits left of select.
  if (engine::Node* share = firstButton(shareMenu_); share && select) {
    // Select must already be in place, since share is measured from its box. With select's left
    // edge at 430 and a share button 40 wide, share's x is 430 - 20 - 5 = 405, and its y is the
    // middle of select's box.
    const engine::Rect box = select->getBoundingBox();
    share->setPosition(box.origin.x - share->getContentSize().width * 0.5f - kShareGap,
                       box.origin.y + box.size.height * 0.5f);
  }
  if (name_) name_->setPosition(center_.x, winSize_.height * kNameHeight);
  CollectionParts::fitCover(curtain_.get());
  // There is no flash yet at the first layout, nor after activate has removed it, so an empty one
  // is passed then.
  CollectionParts::fitCover(flash_.get());
}

void RewardScene::onDesignSizeChanged(engine::Size designSize) {
  Scene::onDesignSizeChanged(designSize);
  layout();
}

void RewardScene::addBackMenu() {
  backMenu_ = CollectionParts::addBackMenu(
      *this, kBackMenuTag, [this](engine::MenuItem* sender) { backTouched(sender); });
  // Hidden and disabled until activate, so that the reveal cannot be cut short by a tap on it.
  backMenu_->setEnabled(false);
  backMenu_->setVisible(false);
}

void RewardScene::addSelectMenu() {
  auto button = ImageButton::create(AssetNames::Frame::kBtnSelect,
                                    [this](engine::MenuItem* sender) { selectTouched(sender); });
  if (button) button->setFocusFirst(true);
  selectMenu_ = CollectionParts::addMenu(*this, button, kSelectMenuTag);
  selectMenu_->setEnabled(false);
  selectMenu_->setVisible(false);
}

void RewardScene::addShareMenu() {
  auto button = ImageButton::create(AssetNames::Frame::kBtnTwitter2,
                                    [this](engine::MenuItem* sender) { tweetTouched(sender); });
  if (button) button->runAction(pulse());
  shareMenu_ = CollectionParts::addMenu(*this, button, kShareMenuTag);
  shareMenu_->setEnabled(false);
  shareMenu_->setVisible(false);
}

void RewardScene::onEnterTransitionDidFinish() {
  Scene::onEnterTransitionDidFinish();
  removeCurtain();
  // The id is kept so that the box's sound can be stopped when the box gives way, or when the
  // screen is destroyed before that.
  effectId_ = static_cast<int>(CommonFunction::myEffectPlayWithFile(AssetNames::Effect::kPresent));
}

void RewardScene::onExit() {
  HostExt::NativeInterface::showIconAd(HostExt::IconAdPlacement::kPlaying);
  // The box may still be bursting while the fade runs; its end must not reach
  // a screen that has gone.
  if (layer_) layer_->setDelegate(nullptr);
  Scene::onExit();
}

void RewardScene::removeCurtain() {
  CollectionParts::removeCurtain(curtain_.get());
}

// Called by the layer just before it hides the box and shows the vehicle. The flash added here
// covers that swap, and activate follows after kFlashDuration.
void RewardScene::onRewardAnimationDidFinished() {
  flash_.keep(*this, CollectionParts::addCover(*this, kFlashColor, kCoverTag));
  runAction(engine::Sequence::create({engine::DelayTime::create(kFlashDuration),
                                      engine::CallFunc::create([this] { activate(); })}));
  stopEffect();
}

void RewardScene::showMenu(engine::Menu* menu, bool enabled) {
  if (!menu) return;
  menu->setEnabled(enabled);
  menu->setVisible(true);
}

void RewardScene::activate() {
  showMenu(backMenu_, true);
  showMenu(selectMenu_, true);
  // Shown, but usable only once the screenshot it shares exists.
  if (shareMenu_) shareMenu_->setVisible(true);
  if (name_) name_->setVisible(true);
  if (layer_) layer_->startPlayerAnimation();
  if (engine::Sprite* flash = flash_.get()) flash->setVisible(false);
  flash_.remove();
  // Must precede the next assignment: overwriting effectId_ would lose the only handle on a sound
  // still playing. After the normal reveal it has nothing left to stop.
  stopEffect();
  effectId_ = static_cast<int>(CommonFunction::myEffectPlayWithFile(AssetNames::Effect::kFanfare));
  // Requested after the flash is gone and the name is shown, so the picture has the name in it and
  // no cover over it.
  saveScreenshotWithDelay(kScreenshotDelay);
  reportAchivement(playerType_);
}

void RewardScene::stopEffect() {
  // Ids of zero and below count as no sound, which makes a repeated call harmless.
  if (effectId_ > 0) CommonFunction::stopEffect(static_cast<engine::EffectId>(effectId_));
  // Forgotten once stopped, so that a later stop cannot reach a play that is not ours.
  effectId_ = -1;
}

void RewardScene::saveScreenshotWithDelay(float seconds) {
  runAction(engine::Sequence::create({engine::DelayTime::create(seconds),
                                      engine::CallFunc::create([this] { saveScreenshot(); })}));
}

// Removes the old picture, asks for a new one and enables sharing when the capture answers. The
// answer arrives through a callback that may run after the screen has gone, hence the weak pointer
// in place of a captured this.
void RewardScene::saveScreenshot() {
  // A picture left by an earlier reward screen shows another character: it
  // goes first, so that a failed capture shares the text alone.
  std::error_code ignored;
  // The overload with an error code does not throw, so a missing file, as on the first visit, is
  // no problem.
  std::filesystem::remove(engine::FileUtils::getInstance().getWritablePath() + kScreenshotFile,
                          ignored);
  std::weak_ptr<RewardScene*> alive = self_;
  engine::Director::getInstance().captureScreen(
      kScreenshotFile, [alive](bool /*success*/, const std::string& /*path*/) {
        const auto scene = alive.lock();
        if (!scene) return;
        // A failed capture still lets the player share; the text goes without a picture.
        if (engine::Menu* share = (*scene)->shareMenu_) share->setEnabled(true);
      });
}

void RewardScene::reportAchivement(int achievement) {
  engine::log("achievement : %d", achievement);
  HostExt::NativeInterface::reportAchievementAndroid(achievement);
}

void RewardScene::backTouched(engine::MenuItem* sender) {
  // Disabled first, so that a second tap during the fade cannot ask to leave again.
  sender->setEnabled(false);
  CollectionParts::playEnterSound();
  CollectionParts::leaveForGameScene(true);
}

void RewardScene::selectTouched(engine::MenuItem* sender) {
  sender->setEnabled(false);
  CollectionParts::playEnterSound();
  // Stored before leaving, so that whatever reads the saved character from here on finds the new
  // one. Going back skips this step and keeps the earlier choice.
  PrivateUserDefault::setPlayerType(playerType_);
  CollectionParts::leaveForGameScene(false);
}

// The button stays enabled, so the player may share more than once.
void RewardScene::tweetTouched(engine::MenuItem* sender) {
  CollectionParts::playEnterSound();
  // Stopping the pulse may catch the button at any size between 0.8 and 1, so its full scale is
  // restored by hand.
  sender->stopAllActions();
  sender->setScale(1.0f);
  const std::string text = getShareText(playerType_);
  const std::string path = engine::FileUtils::getInstance().getWritablePath() + kScreenshotFile;
  // saveScreenshot deleted any older picture, so a file found here comes from this visit's
  // capture; without one the text goes alone.
  if (engine::FileUtils::getInstance().isFileExist(path))
    HostExt::NativeInterface::launchTwitterWithImage(text, path);
  else
    HostExt::NativeInterface::launchTwitter(text);
}
