#pragma once
// The touch controller: a transparent full-screen layer that takes every
// touch of the game screen nobody above it swallowed, decides for each finger
// which controller area it is in, follows fingers sliding between the areas
// or out of both, and reports presses and releases by controller index.

#include <array>
#include <vector>

#include "Game/Layers/InputLayerDelegate.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Scene.h"

class InputLayer : public engine::Layer {
 public:
  static constexpr int kControllerCount = 2;

  static engine::RefPtr<InputLayer> create();

  void onEnter() override;
  void onExit() override;

  InputLayerDelegate* getDelegate() const { return delegate_; }
  void setDelegate(InputLayerDelegate* delegate) { delegate_ = delegate; }
  // Copies the delegate's areas; they are fixed from then on.
  void setControllerRect();
  engine::Rect getControllerRect(int index) const;

  virtual bool checkTouchPositionInController(int index, engine::Vec2 point) const;
  virtual bool checkTouchIdSaved(int index, int id) const;

  void touchBegan(int index, int id);
  void touchMoved(int index, int id);
  void touchEnded(int index, int id);

  const std::vector<int>& getTouchIds(int index) const { return touchIds_[index]; }

 protected:
  InputLayer() = default;

 private:
  bool init();
  void onTouchesBegan(const std::vector<const engine::Touch*>& touches);
  void onTouchesMoved(const std::vector<const engine::Touch*>& touches);
  void onTouchesEnded(const std::vector<const engine::Touch*>& touches);

  engine::RefPtr<engine::TouchAllAtOnceListener> listener_;
  InputLayerDelegate* delegate_ = nullptr;
  std::array<std::vector<int>, kControllerCount> touchIds_;
  std::array<engine::Rect, kControllerCount> controllerRects_;
};
