#pragma once
// The 3D half of the game screen. It owns the chase camera, the lights, the
// sky, the player's vehicle, a node per traffic car, the crash effects and the
// scenery root, and mirrors every report of the run controller as a change of
// those nodes. The scenery reaches it to turn world points into screen points.

#include <map>
#include <vector>

#include "Game/Manager/DMDelegates.h"
#include "Game/Model/GameData.h"
#include "Game/Scenery/SceneryDelegates.h"
#include "engine/nodes/ModelShelf.h"
#include "engine/nodes/Skybox.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Scene.h"

class BackGroundsLayer;
class CarSprite;
class DamageEffectSprite;
class SmokeEffectSprite;
class PlayerSprite;
class SimpleCamera;

class ObjectsLayer : public engine::Layer, public DMObjectsDelegate, public BackGroundsDelegate {
 public:
  // Child tags (each is also the child's z-order, but for the camera's).
  static constexpr int kBackGroundsTag = 0;
  static constexpr int kCarTag = 1;
  static constexpr int kPlayerTag = 10;
  static constexpr int kEffectTag = 50;
  static constexpr int kCollisionTag = 100;
  static constexpr int kCameraZOrder = 1000;

  // Sound limits, seconds between two plays of a kind.
  static constexpr float kHornInterval = 10;
  static constexpr float kPassInterval = 0.2f;
  static constexpr float kSmokeInterval = 22;

  static constexpr float kCameraDistance = 220;
  static constexpr float kTargetAhead = 60;
  static constexpr float kTargetBelow = 5;
  static constexpr float kSweepStartAzimuth = -1.0471976f;  // 30 degrees right of behind
  static constexpr float kSweepStartElevation = 1.134464f;  // 65 degrees
  static constexpr float kSweepEndAzimuth = -1.5707963f;    // straight behind
  static constexpr float kSweepEndElevation = 0.61086524f;  // 35 degrees
  static constexpr float kCameraStepInterval = 1.0f / 90.0f;

  using CarNodes = RunTable<int, RunTable<int, CarSprite*>>;
  // Car nodes made with the layer: more than the road ever holds at once,
  // cars flying off after a crash included.
  static constexpr std::size_t kCarNodes = 40;

  // Empty when the layer or its camera cannot be set up.
  static engine::RefPtr<ObjectsLayer> create(int playerType);

  // Creates the scenery root for the character, serves it as its delegate and
  // returns it for the run controller; null when it cannot be made.
  BackGroundsLayer* initBackGrounds(int playerType);

  void onEnterTransitionDidFinish() override;

  // The sound timers, advanced at every run step.
  void updateSubParameters(float dt);
  void resetSubParameters();
  // True once after nodes were added; the caller then masks the subtree.
  bool getIsObjectsSet();

  void startCameraAnimation();
  void updateCameraPosition(float dt);
  void endCameraAnimation();
  void ringSmokeSound();
  // Hidden, the crash's puffs go at once and new ones are made (their random
  // draws are the run's) but not shown: nothing of them shows through the
  // result screen.
  void setEffectsShown(bool shown);

  // DMObjectsDelegate
  void scrollObjects(float scrolled) override;
  void setObject(const CarData& car) override;
  void removeObject(const CarData& car) override;
  void moveCar(const CarData& car) override;
  void killCar(const CarData& car) override;
  void ringCarHorn() override;
  void ringCarPass() override;
  void showDamageEffect(engine::Vec3 position) override;
  void showSmokeEffect(engine::Vec3 position) override;
  void animatePlayer(PlayerAnimation::Code code) override;
  void setPlayerPosition(engine::Vec2 position) override;
  void setPlayerPositionX(float x) override;
  void setPlayerPositionY(float y) override;
  void setPlayerPosition3D(engine::Vec3 position) override;
  void onReportObjectsCollision(engine::Rect rect) override;

  // BackGroundsDelegate
  void setIsObjectsSet() override { isObjectsSet_ = true; }
  void replaceSkyboxColor(int index) override;
  engine::Vec2 projectPosition(engine::Vec3 point) override;

  const CarNodes& getObjects() const { return objects_; }
  PlayerSprite* getPlayer() const { return player_.get(); }
  SimpleCamera* getCamera() const { return camera_.get(); }
  engine::Skybox* getSkybox() const { return skybox_.get(); }
  float getPlayerPositionZ() const { return playerPositionZ_; }
  engine::Vec2 getCameraSpeed() const { return cameraSpeed_; }
  float getHornElapsed() const { return hornElapsed_; }
  float getPassElapsed() const { return passElapsed_; }
  float getSmokeElapsed() const { return smokeElapsed_; }
  int getSmokeSoundId() const { return smokeSoundId_; }

 protected:
  ObjectsLayer() = default;
  ~ObjectsLayer() override;

 private:
  bool init(int playerType);
  bool initCamera();
  void initPlayer(int playerType);
  void initSky();
  void initLights();
  CarSprite* findCar(const CarData& car) const;
  void initCars();
  void initPuffs();
  void startPuff(DamageEffectSprite* puff, engine::Vec3 position);
  const engine::ModelShelf::Item* carLook(const std::string& modelId);
  // A node for a new car: a kept one, or a new one once all are in use.
  engine::RefPtr<CarSprite> takeCarNode(const engine::ModelShelf::Item& look);
  // Takes a node of a car gone off the layer and keeps it for the next.
  void keepCarNode(CarSprite& node);
  void addEffect(engine::Node* effect, engine::Vec3 position);

  CarNodes objects_;
  engine::ModelShelf carLooks_;
  std::vector<engine::RefPtr<CarSprite>> spareCars_;
  // The crash's puffs, made with the layer and started again and again.
  static constexpr std::size_t kPuffs = 12;
  std::vector<engine::RefPtr<DamageEffectSprite>> damagePuffs_;
  std::vector<engine::RefPtr<SmokeEffectSprite>> smokePuffs_;
  engine::RefPtr<PlayerSprite> player_;
  engine::RefPtr<SimpleCamera> camera_;
  engine::RefPtr<engine::Skybox> skybox_;
  BackGroundsLayer* backgrounds_ = nullptr;  // a child, once made
  // Shown for a moment, then it removes itself.
  engine::ChildRef<engine::LayerColor> collisionMarker_;
  bool isObjectsSet_ = false;
  float playerPositionZ_ = 0;
  engine::Vec2 cameraSpeed_;
  float hornElapsed_ = kHornInterval;
  float passElapsed_ = kPassInterval;
  float smokeElapsed_ = kSmokeInterval;
  int smokeSoundId_ = -1;
  bool effectsShown_ = true;
};
