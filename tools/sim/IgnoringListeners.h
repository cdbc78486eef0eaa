#pragma once
// The run controller's listener interfaces, every report ignored: a headless
// listener derives from these and overrides only the reports it reads (the
// interfaces themselves stay abstract, as the game's layers implement them whole).

#include "Game/Manager/DMDelegates.h"

class IgnoringObjectsDelegate : public DMObjectsDelegate {
 public:
  void scrollObjects(float) override {}
  void setObject(const CarData&) override {}
  void removeObject(const CarData&) override {}
  void moveCar(const CarData&) override {}
  void killCar(const CarData&) override {}
  void ringCarHorn() override {}
  void ringCarPass() override {}
  void showDamageEffect(engine::Vec3) override {}
  void showSmokeEffect(engine::Vec3) override {}
  void animatePlayer(PlayerAnimation::Code) override {}
  void setPlayerPosition(engine::Vec2) override {}
  void setPlayerPositionX(float) override {}
  void setPlayerPositionY(float) override {}
  void setPlayerPosition3D(engine::Vec3) override {}
  void onReportObjectsCollision(engine::Rect) override {}
};

class IgnoringBackDelegate : public DMBackDelegate {
 public:
  void update(float, float) override {}
};
