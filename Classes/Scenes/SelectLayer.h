#pragma once
// The 3D strip of the character select screen: the ten vehicles side by side,
// each turning slowly, under an orthographic camera that slides from one to
// the next. The vehicle in front is shown twice as large as the others.

#include <map>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

class PlayerSprite;

class SelectLayerDelegate {
 public:
  virtual ~SelectLayerDelegate() = default;
  virtual void onPagingDidFinished(bool forward) = 0;
};

class SelectLayer : public engine::Layer {
 public:
  static constexpr float kPagingDuration = 0.45f;
  static constexpr float kPagingEaseRate = 2;
  static constexpr float kScalingDuration = 0.35f;
  static constexpr float kTurnDuration = 6;

  using Vehicles = std::map<int, PlayerSprite*>;

  // Empty when the layer cannot be set up.
  static engine::RefPtr<SelectLayer> create(int playerType);

  void setPlayers();
  // Slides the camera one vehicle on; the delegate hears when it has arrived.
  void page(bool forward);
  // Puts the camera on `page` at once.
  void setPage(int page);
  // The camera's view follows the window; a page move under way goes on.
  void onDesignSizeChanged(engine::Size designSize) override;

  SelectLayerDelegate* getDelegate() const { return delegate_; }
  void setDelegate(SelectLayerDelegate* delegate) { delegate_ = delegate; }
  engine::Size getWinSize() const { return winSize_; }
  int getPage() const { return page_; }
  float getSpacing() const { return spacing_; }
  float getBaseScale() const { return baseScale_; }
  float getNormalScale() const { return normalScale_; }
  float getSelectedScale() const { return selectedScale_; }
  engine::Camera* getCamera() const { return camera_.get(); }
  const Vehicles& getVehicles() const { return vehicles_; }

 protected:
  SelectLayer() = default;

 private:
  bool init(int playerType);
  float pageOffset(int page) const;
  float targetScale(int number) const;

  SelectLayerDelegate* delegate_ = nullptr;
  engine::Size winSize_;
  int page_ = 1;
  float spacing_ = 75;
  float baseScale_ = 0;
  float normalScale_ = 1.5f;
  float selectedScale_ = 3;
  engine::RefPtr<engine::Camera> camera_;
  engine::Vec3 cameraHome_;
  Vehicles vehicles_;
};
