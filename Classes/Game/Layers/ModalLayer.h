#pragma once
// A full-screen overlay that takes every touch while it is on screen, so that
// nothing beneath it (the touch controller, the run) reacts; the menus it
// holds sit above it and get their touches first.

#include "engine/input/TouchListener.h"
#include "engine/scene/Scene.h"

class ModalLayer : public engine::Layer {
 public:
  void onEnter() override;
  void onExit() override;
  void onDesignSizeChanged(engine::Size designSize) override;

  // Removes the overlay, stopping its actions and timers.
  virtual void menuCloseCallBack();

  engine::Size getWinSize() const { return winSize_; }
  engine::Vec2 getWinCenter() const { return winCenter_; }

 protected:
  ModalLayer() = default;
  bool init();
  // Every touch is taken; an overlay that reacts to touches overrides this.
  virtual bool onTouchBegan(const engine::Touch& touch);

  engine::Size winSize_;
  engine::Vec2 winCenter_;

 private:
  void takeWindowSize();

  engine::RefPtr<engine::TouchOneByOneListener> listener_;
};
