#pragma once
// The run controller: owns the run records, advances the run one step at a time
// through driving, the dead movie after a crash and the restarting movie, turns
// the two controllers into steering and mirrors every change to its listeners.

#include <memory>

#include "Assets/DesignSize.h"
#include "Game/Manager/DMDelegates.h"
#include "Game/Model/ObjectIdentifier.h"
#include "Game/Model/ObjectsData.h"
#include "Game/Model/PlayerData.h"
#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

class DataManager : public engine::Ref {
 public:
  static constexpr engine::Size kDesignSize{DesignSize::kWidth, DesignSize::kHeight};

  // The scripted stretch the run is in while `isInMovie`; the numbers are the
  // ones the simulator's snapshots write.
  enum class MovieType : int { Starting = 0, Dead = 1, Restarting = 2 };
  // Where the dead movie stands.
  enum class MovieStatus : int { ThrownUp = 0, Braking = 1, Stopped = 2 };

  // A controller for the character, holding one reference; none if it cannot be
  // initialised. `winSize` is the screen in design units.
  static DataManager* create(int playerType, engine::Size winSize = kDesignSize);

  virtual DMDelegate* getDelegate() const { return delegate_; }
  virtual void setDelegate(DMDelegate* delegate) { delegate_ = delegate; }
  virtual DMObjectsDelegate* getObjectsDelegate() const { return objectsDelegate_; }
  virtual void setObjectsDelegate(DMObjectsDelegate* delegate) { objectsDelegate_ = delegate; }
  virtual DMBackDelegate* getBackDelegate() const { return backDelegate_; }
  virtual void setBackDelegate(DMBackDelegate* delegate) { backDelegate_ = delegate; }
  virtual float getScrolled() const { return scrolled_; }
  virtual void setScrolled(float scrolled) { scrolled_ = scrolled; }
  virtual float getMaxX() const { return maxX_; }
  virtual void setMaxX(float maxX) { maxX_ = maxX; }
  // The owned records; a setter frees what it replaces.
  virtual PlayerData* getPlayer() const { return player_.get(); }
  virtual void setPlayer(std::unique_ptr<PlayerData> player) { player_ = std::move(player); }
  virtual ObjectsData* getObjectsData() const { return objectsData_.get(); }
  virtual void setObjectsData(std::unique_ptr<ObjectsData> data) { objectsData_ = std::move(data); }
  virtual bool getIsInMovie() const { return isInMovie_; }
  virtual void setIsInMovie(bool value) { isInMovie_ = value; }
  virtual MovieType getMovieType() const { return movieType_; }
  virtual void setMovieType(MovieType value) { movieType_ = value; }
  virtual bool getIsTouchEnabled() const { return isTouchEnabled_; }
  virtual void setIsTouchEnabled(bool value) { isTouchEnabled_ = value; }
  virtual MovieStatus getMovieStatus() const { return movieStatus_; }
  virtual void setMovieStatus(MovieStatus value) { movieStatus_ = value; }
  virtual bool getIsLeftButtonPressed() const { return isLeftButtonPressed_; }
  virtual void setIsLeftButtonPressed(bool value) { isLeftButtonPressed_ = value; }
  virtual bool getIsRightButtonPressed() const { return isRightButtonPressed_; }
  virtual void setIsRightButtonPressed(bool value) { isRightButtonPressed_ = value; }
  virtual engine::Size getWinSize() const { return winSize_; }
  virtual void setWinSize(engine::Size size) { winSize_ = size; }
  virtual int getUpdateCount() const { return updateCount_; }
  virtual void setUpdateCount(int value) { updateCount_ = value; }
  virtual ObjectIdentifier* getMurderer() const { return murderer_.get(); }
  virtual void setMurderer(std::unique_ptr<ObjectIdentifier> murderer) {
    murderer_ = std::move(murderer);
  }

  ObjectsData* getObjects() const { return objectsData_.get(); }

  // One step of `dt` seconds.
  virtual void update(float dt);
  virtual void updateInGame(float dt);
  virtual void updateInMovie(float dt);
  virtual void updateInStartingMovie(float dt);
  virtual void updateInDeadMovie(float dt);
  virtual void updateInRestartingMovie(float dt);

  bool initUserData(int playerType);
  // False, changing nothing, when a player exists already.
  bool initPlayer(int playerType);
  // Places the first row of traffic and the player; once, when the screen is in.
  void initObjects();

  // The two controllers; the last one pressed steers.
  void leftTouchBegan();
  void leftTouchEnded();
  void rightTouchBegan();
  void rightTouchEnded();

  void endGame(bool flag);
  void startDeadMovie();
  // Continue: the player back on the road and the road just ahead cleared.
  void prepareRestart();
  void startRestartingMovie();
  void restartGame();
  void setScrolledValue(float value);

  // Forwarders to the listeners.
  void updateScore(int score);
  void scrollObjects(float scrolled);
  void animatePlayer(PlayerAnimation::Code code);
  void setPlayerPositionX(float x);
  void setPlayerPositionY(float y);
  void setPlayerPosition3D(engine::Vec3 position);
  void showDamageEffect(engine::Vec3 position);
  void showSmokeEffect(engine::Vec3 position);
  void setPlayerPosition(engine::Vec2 position);
  void setPlayerPosition(float x, float y);
  void updateBackground(float dt, float scrolled);
  void updatePlayer(const PlayerData& player);

  // Traffic.
  void checkObjectsAction(float dt);
  void checkCarAction(float dt);
  void moveCar(CarData& car, float dt);
  // False when the car ran into a barricade.
  bool moveCar(CarData& car, CarData& next, float dt);
  void passCar(CarData& car);
  // Tells the objects listener; the caller erases the record.
  void removeCar(const CarData& car);
  void checkRemoveCarsForRestart(float limitY);
  bool checkCollision(const PlayerData& player);
  void onObjectCollisionCallback(const CarData& car);
  // Stores the car and tells the objects listener; a taken slot keeps its car.
  void setObject(const CarData& car, int lane, int slot);
  void removeObject(const CarData& car, int lane, int slot);

  void setMurdererObject(int objectType, int lane, int slot);
  engine::Rect getMurdererRect() const;
  void reportObjectsCollision();

 protected:
  DataManager() = default;
  ~DataManager() override;

 private:
  bool init(int playerType, engine::Size winSize);
  void setDirection(int direction);
  void checkStartingMovieEnd(PlayerData& player);
  void removeObjectsLeftBehind();
  void checkLevelChange();
  void spawnAhead();
  engine::Vec3 getPlayerPosition3D() const;
  // Smoke rises behind the player by a share of its length.
  engine::Vec3 getSmokePosition(float backShare) const;

  DMDelegate* delegate_ = nullptr;
  DMObjectsDelegate* objectsDelegate_ = nullptr;
  DMBackDelegate* backDelegate_ = nullptr;
  float scrolled_ = 0;
  float maxX_ = 0;
  std::unique_ptr<PlayerData> player_;
  std::unique_ptr<ObjectsData> objectsData_;
  bool isInMovie_ = false;
  MovieType movieType_ = MovieType::Starting;
  bool isTouchEnabled_ = false;
  MovieStatus movieStatus_ = MovieStatus::ThrownUp;
  bool isLeftButtonPressed_ = false;
  bool isRightButtonPressed_ = false;
  engine::Size winSize_;
  int updateCount_ = 0;
  std::unique_ptr<ObjectIdentifier> murderer_;
};
