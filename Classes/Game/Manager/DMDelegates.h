#pragma once
// The three listeners of the run controller. None is owned; each report is
// skipped while its listener is not set, and every result is ignored.

#include "Game/Model/CarData.h"
#include "engine/math/Geometry.h"

// The game layer.
class DMDelegate {
 public:
  virtual ~DMDelegate() = default;
  virtual void killPlayer() = 0;
  virtual void updateScore(int score) = 0;
  virtual void displayLevelChange() = 0;
};

// The vehicle's looks that `animatePlayer` asks for: the three steering
// directions, numbered as PlayerLogic numbers them, and the crash.
namespace PlayerAnimation {
enum Code : int { kStraight = 0, kTurningLeft = 1, kTurningRight = 2, kDying = 3 };
}

// The 3D objects layer.
class DMObjectsDelegate {
 public:
  virtual ~DMObjectsDelegate() = default;
  virtual void scrollObjects(float scrolled) = 0;
  virtual void setObject(const CarData& car) = 0;
  virtual void removeObject(const CarData& car) = 0;
  virtual void moveCar(const CarData& car) = 0;
  virtual void killCar(const CarData& car) = 0;
  virtual void ringCarHorn() = 0;
  virtual void ringCarPass() = 0;
  virtual void showDamageEffect(engine::Vec3 position) = 0;
  virtual void showSmokeEffect(engine::Vec3 position) = 0;
  // A code outside the four looks changes nothing.
  virtual void animatePlayer(PlayerAnimation::Code code) = 0;
  virtual void setPlayerPosition(engine::Vec2 position) = 0;
  virtual void setPlayerPositionX(float x) = 0;
  virtual void setPlayerPositionY(float y) = 0;
  virtual void setPlayerPosition3D(engine::Vec3 position) = 0;
  virtual void onReportObjectsCollision(engine::Rect rect) = 0;
};

// The scenery root.
class DMBackDelegate {
 public:
  virtual ~DMBackDelegate() = default;
  virtual void update(float dt, float scrolled) = 0;
};
