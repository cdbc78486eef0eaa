#pragma once
// The title overlay: the character's title picture, waiting for the first
// touch of a visit, with the GO! button, the character-select and sound
// buttons (and, for a desktop player's first runs, a line of the keys). It
// takes no touch until the game scene activates it (the curtain has gone);
// then GO! or a touch beside the buttons fades it out and starts the run. The
// keyboard's highlight starts on GO!.

#include <array>
#include <functional>
#include <utility>

#include "Game/Layers/ModalLayer.h"
#include "Game/Layers/StartingDelegate.h"
#include "engine/nodes/MenuItem.h"

namespace engine {
class Menu;
}

class StartingLayer : public ModalLayer {
 public:
  // Child tags, each also the child's z-order.
  static constexpr int kStartMarkTag = 1;
  static constexpr int kKartMenuTag = 2;
  static constexpr int kSoundMenuTag = 3;
  static constexpr int kTitleTag = 4;
  static constexpr int kKeyHintTag = 5;
  static constexpr float kCloseFade = 0.1f;
  static constexpr float kTitleMaxWidth = 0.85f;  // of the screen's width

  static engine::RefPtr<StartingLayer> create(int playerType);

  virtual StartingDelegate* getDelegate() const { return delegate_; }
  virtual void setDelegate(StartingDelegate* delegate) { delegate_ = delegate; }
  bool getIsActive() const { return isActive_; }
  // The screen the select button opens, given by the screen that shows the
  // title, so the title knows nothing of the screens beside it.
  using SceneFactory = std::function<engine::RefPtr<engine::Scene>()>;
  void setSelectSceneFactory(SceneFactory factory) { selectSceneFactory_ = std::move(factory); }

  void activate();
  // Fades the title out and starts the run, as the player's touch does.
  void close();
  // GO! or a touch beside the buttons: the run starts, once, after activation.
  void startTouched();
  void kartTouched(engine::MenuItem* sender);
  void soundTouched(engine::MenuItem* sender);

  void onExit() override;
  void onDesignSizeChanged(engine::Size designSize) override;

 protected:
  StartingLayer() = default;
  bool onTouchBegan(const engine::Touch& touch) override;

 private:
  bool init(int playerType);
  bool setStartingSprite(int playerType);
  bool setSystemButtons();
  void setKeyHint();
  // The title, the start mark, the key hint and the buttons by the window.
  void layout();

  StartingDelegate* delegate_ = nullptr;
  SceneFactory selectSceneFactory_;
  // Children, for the layer's life; the menus are GO!'s, then the select
  // and sound buttons'.
  engine::Node* title_ = nullptr;
  engine::Node* keyHint_ = nullptr;
  std::array<engine::Menu*, 3> menus_{};
  bool isActive_ = false;
  bool isClosing_ = false;
};
