/*
 * Runs the character choice: a horizontal drag becomes a page request to the layer, and the
 * layer's report of arrival updates the labels, arrows and select button. During the slide
 * playerType_ still holds the old character and inputEnabled_ refuses new touches; both change in
 * onPagingDidFinished. The parts are created first and placed by layout, which runs again whenever
 * the design size changes. The choice is stored when the select button is pressed, so going back
 * leaves the stored character as it was.
 */
#include "Scenes/SelectScene.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "Assets/AssetNames.h"
#include "Common/CommonFunction.h"
#include "Common/ImageButton.h"
#include "Common/MissionTable.h"
#include "Common/PrivateUserDefault.h"
#include "Game/Model/GameTypes.h"
#include "Game/Sound/SoundManager.h"
#include "Native/NativeInterface.h"
#include "Scenes/CollectionParts.h"
#include "Scenes/GameControls.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kArrowInset = 25;
constexpr float kArrowHeight = 190;
constexpr float kSelectButtonLift = 55;
constexpr engine::Vec2 kCountPosition{5, 55};
constexpr float kDistanceInset = 5;
constexpr float kDistanceDrop = 10;
constexpr float kNameHeight = 0.93f;
// Must be at least kSwipeDistance, or the swipes made by the keys would not page.
constexpr float kKeySwipe = 40;

std::string distanceText(int playerType) {
  char text[24];
  std::snprintf(text, sizeof text, "%d%s", SelectScene::getUnlockDistance(playerType), "m");
  return text;
}

// Read from the store when the count label is built; paging does not change the number.
int unlockedCount() {
  int count = 0;
  for (int n = kPlayerTypeFirst; n <= kPlayerTypeLast; ++n)
    if (PrivateUserDefault::getPlayerUnlocked(n)) ++count;
  return count;
}

}  // namespace

engine::RefPtr<engine::Scene> SelectScene::createScene() {
  auto scene = engine::Scene::create();
  auto screen = create();
  // Installed here because the screen has no parent while create() runs, so the first layout
  // cannot install it.
  engine::setKeyTouchTable(*scene, screen->keyTable(*scene));
  scene->addChild(screen, 0, static_cast<int>(SceneTags::Select));
  return scene;
}

engine::KeyTouchTable SelectScene::keyTable(engine::Scene& root) const {
  // The swipes run across the arrows' height, clear of every button.
  const engine::Vec2 middle{center_.x, kArrowHeight};
  // A drag to the right goes back, so Left swipes from the middle towards larger x and Right
  // towards smaller x.
  const engine::Vec2 reach{kKeySwipe, 0};
  engine::KeyTouchTable keys;
  GameControls::addHighlightKeys(keys, root);
  keys.add({"Left", "A", "Pad Left", "Pad Stick Left"},
           engine::KeyTouch::swipe(middle, middle + reach));
  keys.add({"Right", "D", "Pad Right", "Pad Stick Right"},
           engine::KeyTouch::swipe(middle, middle - reach));
  keys.add({"Escape", "Pad B"}, [this] { return CollectionParts::buttonTap(backMenu_); });
  return keys;
}

engine::RefPtr<SelectScene> SelectScene::create() {
  auto scene = engine::RefPtr<SelectScene>::adopt(new SelectScene());
  scene->init();
  return scene;
}

int SelectScene::getUnlockDistance(int playerType) {
  // The first character needs no mission and out-of-range numbers get 0 too, which keeps the index
  // below from going negative. Character 2 reads score 0, character 10 reads score 8.
  if (playerType <= kPlayerTypeFirst || playerType > kPlayerTypeLast) return 0;
  // Mission n (counting from 0) unlocks character n + 2.
  return MissionTable::score(playerType - 2);
}

SelectScene::~SelectScene() {
  // Covers a screen destroyed without passing through onExit; the layer must not keep a pointer to
  // it.
  if (layer_) layer_->setDelegate(nullptr);
}

void SelectScene::init() {
  // Settled before setParts, since the layer, the name, the arrows and the button are all built
  // from this number.
  playerType_ = PrivateUserDefault::getPlayerType();
  // A damaged store may hold any number; paging and the vehicle strip need 1 .. 10.
  if (playerType_ < kPlayerTypeFirst || playerType_ > kPlayerTypeLast)
    playerType_ = kPlayerTypeFirst;
  inputEnabled_ = true;
  touchId_ = -1;
  touchStart_ = {0, 0};
  setParts();
  auto listener = engine::TouchOneByOneListener::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](const engine::Touch& touch) { return touchBegan(touch); };
  listener->onTouchMoved = [this](const engine::Touch& touch) { touchMoved(touch); };
  listener->onTouchEnded = [this](const engine::Touch& touch) { touchEnded(touch); };
  // A cancelled touch is forgotten just like a lifted one; neither pages by itself.
  listener->onTouchCancelled = [this](const engine::Touch& touch) { touchEnded(touch); };
  engine::TouchDispatcher::instance().addListener(listener, this);
}

void SelectScene::setParts() {
  addBackMenu();
  addSelectMenu();
  addLabels();
  addArrows();
  auto layer = SelectLayer::create(playerType_);
  if (layer) {
    layer->setDelegate(this);
    addChild(layer, kLayerTag, kLayerTag);
  }
  // Null when the layer could not be created. The rest of the screen still works, and page() then
  // does nothing.
  layer_ = layer.get();
  curtain_.keep(*this,
                CollectionParts::addCover(*this, CollectionParts::kCurtainColor, kCurtainTag));
  // Needs the parts and the curtain to exist already; parts that failed to load are skipped.
  layout();
  // Only a damaged store saves a locked character; it then looks locked from the start.
  showCharacter(PrivateUserDefault::getPlayerUnlocked(playerType_));
}

void SelectScene::layout() {
  winSize_ = engine::Director::getInstance().getWinSize();
  center_ = {winSize_.width * 0.5f, winSize_.height * 0.5f};
  CollectionParts::placeBackButton(backMenu_);
  // Half the button's height plus the lift puts its lower edge 55 above the window's bottom: a
  // button 60 high gets y = 30 + 55 = 85.
  if (engine::Node* button = selectButton_)
    button->setPosition(center_.x, button->getContentSize().height * 0.5f + kSelectButtonLift);
  if (name_) name_->setPosition(center_.x, winSize_.height * kNameHeight);
  if (distance_)
    distance_->setPosition(winSize_.width - kDistanceInset, winSize_.height - kDistanceDrop);
  if (count_) count_->setPosition(kCountPosition);
  if (leftArrow_) leftArrow_->setPosition(kArrowInset, kArrowHeight);
  if (rightArrow_) rightArrow_->setPosition(winSize_.width - kArrowInset, kArrowHeight);
  CollectionParts::fitCover(curtain_.get());
  // The swipe positions are stored in the table as fixed points, so a new window size needs a new
  // table. During init there is no parent yet and this step is skipped.
  if (auto* scene = dynamic_cast<engine::Scene*>(getParent()))
    engine::setKeyTouchTable(*scene, keyTable(*scene));
}

void SelectScene::onDesignSizeChanged(engine::Size designSize) {
  Scene::onDesignSizeChanged(designSize);
  layout();
}

void SelectScene::addBackMenu() {
  backMenu_ = CollectionParts::addBackMenu(
      *this, kBackMenuTag, [this](engine::MenuItem* sender) { backTouched(sender); });
}

void SelectScene::addSelectMenu() {
  engine::RefPtr<engine::MenuItemImage> button;
  if (auto normal = engine::Sprite::createWithSpriteFrameName(AssetNames::Frame::kBtnSelect)) {
    // The images are for the normal, pressed and disabled states, so disabling the button for a
    // locked character shows the lock.
    button = engine::MenuItemImage::create(
        normal, ImageButton::tintedSprite(AssetNames::Frame::kBtnSelect, ImageButton::kButtonTint),
        engine::Sprite::createWithSpriteFrameName(AssetNames::Frame::kBtnLock),
        [this](engine::MenuItem* sender) { selectTouched(sender); });
  }
  if (button) {
    button->setTag(kSelectButtonTag);
    button->setEnabled(PrivateUserDefault::getPlayerUnlocked(playerType_));
    button->setFocusFirst(true);
  }
  CollectionParts::addMenu(*this, button, kSelectMenuTag);
  selectButton_ = button.get();
}

void SelectScene::addLabels() {
  if (auto name =
          engine::Sprite::createWithSpriteFrameName(CollectionParts::nameFrame(playerType_))) {
    addChild(name, kNameTag, kNameTag);
    name_ = name.get();
  }
  if (auto distance = engine::Label::createWithBMFont(
          AssetNames::Font::kMission, distanceText(playerType_), engine::TextAlignment::Left)) {
    // Anchored at its top right corner, so longer distances grow to the left and stay inside the
    // window.
    distance->setAnchorPoint({1, 1});
    distance->setVisible(false);
    addChild(distance, kDistanceTag, kDistanceTag);
    distance_ = distance.get();
  }
  char count[16];
  std::snprintf(count, sizeof count, "%d/%d", unlockedCount(), static_cast<int>(kPlayerTypeLast));
  if (auto label = engine::Label::createWithBMFont(AssetNames::Font::kSelect, count)) {
    label->setAnchorPoint({0, 0});
    addChild(label, kCountTag, kCountTag);
    count_ = label.get();
  }
}

void SelectScene::addArrows() {
  if (auto left = engine::Sprite::createWithSpriteFrameName(AssetNames::Frame::kPager)) {
    // One frame serves both arrows, mirrored for the left. They are plain sprites that show where
    // paging is possible and take no touches themselves.
    left->setFlippedX(true);
    left->setVisible(playerType_ > kPlayerTypeFirst);
    addChild(left, kLeftArrowTag, kLeftArrowTag);
    leftArrow_ = left.get();
  }
  if (auto right = engine::Sprite::createWithSpriteFrameName(AssetNames::Frame::kPager)) {
    right->setVisible(playerType_ < kPlayerTypeLast);
    addChild(right, kRightArrowTag, kRightArrowTag);
    rightArrow_ = right.get();
  }
}

void SelectScene::onEnterTransitionDidFinish() {
  Scene::onEnterTransitionDidFinish();
  removeCurtain();
  SoundManager::getInstance()->startBgm(SceneTags::Select);
}

void SelectScene::onExit() {
  HostExt::NativeInterface::showIconAd(HostExt::IconAdPlacement::kPlaying);
  // A page move may still be under way while the fade runs; its end must not
  // reach a screen that has gone.
  if (layer_) layer_->setDelegate(nullptr);
  Scene::onExit();
}

void SelectScene::removeCurtain() {
  CollectionParts::removeCurtain(curtain_.get());
}

void SelectScene::backTouched(engine::MenuItem* sender) {
  // Disabled at once so that a second press cannot ask to leave again.
  sender->setEnabled(false);
  CollectionParts::playEnterSound();
  CollectionParts::leaveForGameScene(true);
}

void SelectScene::selectTouched(engine::MenuItem* /*sender*/) {
  CollectionParts::playEnterSound();
  // Stored before leaving, so the choice is in place for whatever reads it next. During a slide
  // this is still the character being left, the one the button's enabled state was set for.
  PrivateUserDefault::setPlayerType(playerType_);
  CollectionParts::leaveForGameScene(false);
}

void SelectScene::page(bool forward) {
  // Both refusals come before input is switched off. Input comes back through onPagingDidFinished,
  // so returning after the switch without starting a slide would leave swipes dead.
  if ((!forward && playerType_ <= kPlayerTypeFirst) || (forward && playerType_ >= kPlayerTypeLast))
    return;
  if (!layer_) return;
  setInputEnable(false);
  layer_->page(forward);
}

void SelectScene::onPagingDidFinished(bool forward) {
  // Catches up with the layer, which changed its own page when the slide began. This comes first
  // because the unlock check and showCharacter read the new number.
  playerType_ += forward ? 1 : -1;
  inputEnabled_ = true;
  const bool unlocked = PrivateUserDefault::getPlayerUnlocked(playerType_);
  if (selectButton_) selectButton_->setEnabled(unlocked);
  showCharacter(unlocked);
  CommonFunction::myEffectPlayWithFile(AssetNames::Effect::kSelect);
}

// Shows either the name or the unlocking distance, never both. The select button is not touched
// here; its enabled state is set by the callers' side, in addSelectMenu and onPagingDidFinished.
void SelectScene::showCharacter(bool unlocked) {
  if (name_) {
    name_->setSpriteFrame(CollectionParts::nameFrame(playerType_));
    name_->setVisible(unlocked);
  }
  if (distance_) {
    distance_->setString(distanceText(playerType_));
    distance_->setVisible(!unlocked);
  }
  if (leftArrow_) leftArrow_->setVisible(playerType_ > kPlayerTypeFirst);
  if (rightArrow_) rightArrow_->setVisible(playerType_ < kPlayerTypeLast);
}

bool SelectScene::touchBegan(const engine::Touch& touch) {
  // Refusing the touch here means a drag begun during a slide never pages, even if it goes on
  // after the slide has ended.
  if (!inputEnabled_) return false;
  touchId_ = touch.getId();
  touchStart_ = touch.getLocation();
  return true;
}

void SelectScene::touchMoved(const engine::Touch& touch) {
  if (touch.getId() != touchId_) return;
  const float x = touch.getLocation().x;
  // Vertical movement is ignored. A touch that began at x = 200 does nothing at 196, but at 194 it
  // has moved 6, and as 200 > 194 it pages forward.
  if (std::abs(touchStart_.x - x) < kSwipeDistance) return;
  page(touchStart_.x > x);
  // Forgetting the touch makes its further moves fail the id check, so one long drag pages once.
  // It is spent even when page() refuses at either end of the row.
  touchId_ = -1;
  touchStart_ = {0, 0};
}

void SelectScene::touchEnded(const engine::Touch& touch) {
  // A touch that has already paged, or was replaced by a newer one, no longer matches and must not
  // clear the current one.
  if (touch.getId() != touchId_) return;
  touchId_ = -1;
  touchStart_ = {0, 0};
}
