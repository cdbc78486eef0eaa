/*
 * Shows the title picture at once, but keeps the buttons and the key hint hidden until activate().
 * init() makes the parts and layout() places them from the window's size. GO! and a touch beside
 * the buttons meet in startTouched(), which leads through close() and its fade to the delegate's
 * startGame(); the select button replaces the scene instead. Both ways out share isClosing_, so
 * the first one taken shuts out the other.
 */
#include "Game/Layers/StartingLayer.h"

#include <cstdio>

#include "Assets/AssetNames.h"
#include "Assets/TextKeys.h"
#include "Common/CommonFunction.h"
#include "Common/ImageButton.h"
#include "Common/KeyHint.h"
#include "Common/PrivateUserDefault.h"
#include "Native/NativeInterface.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kButtonsX = 5;
constexpr float kButtonsY = 60;
constexpr float kButtonGap = 5;
constexpr float kStartMarkInset = 87;
constexpr float kStartMarkY = 40;
constexpr float kSelectFade = 0.3f;
constexpr float kKeyHintMargin = 2;        // above the bottom edge
constexpr float kKeyHintMaxWidth = 0.96f;  // of the screen's width

// The menu sits at the origin, so its item is placed in the layer's own coordinates. It starts
// disabled and hidden, which keeps its button out of use until activate().
engine::Menu* addMenu(engine::Node& parent, const engine::RefPtr<engine::MenuItem>& item, int tag) {
  auto menu = engine::Menu::create({item});
  menu->setPosition(0, 0);
  menu->setEnabled(false);
  menu->setVisible(false);
  parent.addChild(menu, tag, tag);
  return menu.get();
}

// The menu's one item, or none.
engine::Node* menuItem(const engine::Menu* menu) {
  return menu && !menu->getChildren().empty() ? menu->getChildren().front().get() : nullptr;
}

}  // namespace

engine::RefPtr<StartingLayer> StartingLayer::create(int playerType) {
  auto layer = engine::RefPtr<StartingLayer>::adopt(new StartingLayer());
  if (!layer->init(playerType)) return nullptr;
  return layer;
}

// Fails as a whole when the title, GO! or another button cannot be made. layout() comes last
// because it measures and places what the steps before it created.
bool StartingLayer::init(int playerType) {
  if (!ModalLayer::init()) return false;
  isActive_ = false;
  if (!setStartingSprite(playerType) || !setSystemButtons()) return false;
  setKeyHint();
  layout();
  return true;
}

// Shown with the buttons; a missing font leaves the title without it.
void StartingLayer::setKeyHint() {
  if (!KeyHint::isShownHere()) return;
  const std::string_view text = CommonFunction::getLocalizedString(TextKeys::kKeyHint);
  auto hint = engine::Label::createWithBMFont(AssetNames::Font::kText, std::string(text));
  if (!hint) return;
  hint->setAnchorPoint({0.5f, 0});
  hint->setVisible(false);
  addChild(hint, kKeyHintTag, kKeyHintTag);
  keyHint_ = hint.get();
}

bool StartingLayer::setStartingSprite(int playerType) {
  auto title = engine::Sprite::createWithSpriteFrameName(CommonFunction::getLocalizedFrameName(
      AssetNames::Frame::kTitlePrefix + std::to_string(playerType)));
  // GO! is a button too, so the highlight can stand on it; pressed, it does
  // what a touch anywhere beside the other buttons does.
  auto mark = ImageButton::create(AssetNames::Frame::kBtnStart,
                                  [this](engine::MenuItem*) { startTouched(); });
  if (!title || !mark) return false;
  addChild(title, kTitleTag, kTitleTag);
  title_ = title.get();
  mark->setFocusFirst(true);
  menus_[0] = addMenu(*this, mark, kStartMarkTag);
  return true;
}

bool StartingLayer::setSystemButtons() {
  auto kart = ImageButton::create(AssetNames::Frame::kBtnKart,
                                  [this](engine::MenuItem* sender) { kartTouched(sender); });
  auto soundOn = ImageButton::create(AssetNames::Frame::kBtnSound, nullptr);
  auto soundOff = ImageButton::create(AssetNames::Frame::kBtnSound, nullptr);
  if (!kart || !soundOn || !soundOff) return false;
  // The "off" state is the same picture greyed.
  if (auto* look = soundOff->getNormalImage()) look->setColor(ImageButton::kButtonTint);
  auto sound = engine::MenuItemToggle::create(
      {soundOn, soundOff}, [this](engine::MenuItem* sender) { soundTouched(sender); });
  // Index 0 is the plain picture, sound on, and 1 the greyed one, sound off; soundTouched() relies
  // on the same order.
  sound->setSelectedIndex(PrivateUserDefault::getSound() ? 0 : 1);
  menus_[1] = addMenu(*this, kart, kKartMenuTag);
  menus_[2] = addMenu(*this, sound, kSoundMenuTag);
  return true;
}

void StartingLayer::layout() {
  if (engine::Node* title = title_) {
    title->setPosition(winSize_.width * 0.5f, winSize_.height * 0.7f);
    const float maxWidth = winSize_.width * kTitleMaxWidth;
    const float width = title->getContentSize().width;
    // Shrinks but never enlarges: in a window 320 wide the limit is 272, so a picture 340 wide is
    // scaled by 0.8 and one 200 wide keeps 1.
    title->setScale(width > maxWidth ? maxWidth / width : 1.0f);
  }
  if (engine::Node* mark = menuItem(menus_[0]))
    mark->setPosition(winSize_.width - kStartMarkInset, kStartMarkY);
  if (engine::Node* hint = keyHint_) {
    const float maxWidth = winSize_.width * kKeyHintMaxWidth;
    const float width = hint->getContentSize().width;
    hint->setScale(width > maxWidth ? maxWidth / width : 1.0f);
    hint->setPosition(winSize_.width * 0.5f, kKeyHintMargin);
  }
  // The character-select button, and the sound switch above it.
  float y = kButtonsY;
  // The order of this list is the order from the bottom up. With a select button 40 high, its
  // lower edge is at 60 and the sound switch's at 60 + 40 + 5 = 105.
  for (const engine::Menu* menu : {menus_[1], menus_[2]}) {
    engine::Node* button = menuItem(menu);
    if (!button) continue;
    const engine::Size size = button->getContentSize();
    button->setPosition(kButtonsX + size.width * 0.5f, y + size.height * 0.5f);
    y += size.height + kButtonGap;
  }
}

void StartingLayer::onDesignSizeChanged(engine::Size designSize) {
  ModalLayer::onDesignSizeChanged(designSize);
  // Runs after the base class has handled the change, since layout() reads winSize_.
  layout();
}

void StartingLayer::activate() {
  isActive_ = true;
  if (keyHint_) keyHint_->setVisible(true);
  for (engine::Menu* menu : menus_) {
    if (menu) {
      menu->setVisible(true);
      menu->setEnabled(true);
    }
  }
}

// Answers true in every state, also when startTouched() ignores the touch before activation or
// during the fade.
bool StartingLayer::onTouchBegan(const engine::Touch&) {
  startTouched();
  return true;
}

// One start per title: a second touch during the fade would report it again.
void StartingLayer::close() {
  // Set before the fade begins, so that startTouched() and kartTouched() do nothing while it runs.
  // The test of this flag is in those two, not here: a direct caller must call close() only once.
  isClosing_ = true;
  for (engine::Menu* menu : menus_)
    if (menu) menu->setEnabled(false);
  runAction(engine::Sequence::create({
      engine::FadeOut::create(kCloseFade),
      engine::CallFunc::create([this] {
        // The start is reported when the fade has ended, not at the touch, and before the layer
        // goes through its own closing. Without a delegate the layer still closes.
        if (delegate_) delegate_->startGame();
        menuCloseCallBack();
      }),
  }));
}

// kartTouched() sets isClosing_ as well, so a touch during the change to the select screen cannot
// start a run behind it.
void StartingLayer::startTouched() {
  if (isActive_ && !isClosing_) close();
}

// Has no test of isActive_, because its menu is disabled until activate(); a caller that does not
// come through the menu has to mind that itself.
void StartingLayer::kartTouched(engine::MenuItem* sender) {
  if (isClosing_) return;
  isClosing_ = true;
  if (sender) sender->setEnabled(false);
  CommonFunction::myEffectPlayWithFile(AssetNames::Effect::kEnter);
  auto select = selectSceneFactory_ ? selectSceneFactory_() : nullptr;
  if (!select) return;
  engine::Director::getInstance().replaceSceneWithFade(select, kSelectFade, {0, 0, 0});
}

void StartingLayer::soundTouched(engine::MenuItem* sender) {
  auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
  // A sender that is not a toggle, null included, is reported as sound off.
  const bool on = toggle && toggle->getSelectedIndex() == 0;
  if (delegate_) delegate_->soundTouched(on);
}

// Not tied to the start of a run: leaving for the select screen asks for the icon ad too.
void StartingLayer::onExit() {
  HostExt::NativeInterface::showIconAd(HostExt::IconAdPlacement::kPlaying);
  ModalLayer::onExit();
}
