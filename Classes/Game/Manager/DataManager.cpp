/*
 * Moves the run on by one step per update call, which goes either to normal driving or to the
 * scripted movie in progress. In a driving step the player moves first, its y becomes scrolled_,
 * and spawning, removal, traffic, score and background then work from that value. Static logic
 * classes change the records held here, while three delegate pointers, each possibly null, pass
 * the results on to the view. A collision while driving leads into the dead movie; prepareRestart
 * followed by restartGame leads back to driving.
 */
#include "Game/Manager/DataManager.h"

#include "Game/Logic/EnemyLogic.h"
#include "Game/Logic/ObjectsLogic.h"
#include "Game/Logic/PlayerLogic.h"
#include "Game/Manager/Model3DManager.h"
#include "Game/Model/DataHandler.h"
#include "Game/Model/ObjectsHandler.h"
#include "engine/base/Log.h"

namespace {

// The costlier walks run on every fifth step only.
constexpr int kSlowWalkPeriod = 5;
// A continue clears half a second of driving ahead of the player.
constexpr float kRestartClearance = 437.5f;
constexpr float kSmokeHeight = 30;
constexpr float kBrakingSmokeBack = 0.2f;
constexpr float kStoppedSmokeBack = 0.5f;
constexpr float kMurdererRectHeight = 30;

}  // namespace

DataManager* DataManager::create(int playerType, engine::Size winSize) {
  auto* manager = new DataManager();
  if (manager->init(playerType, winSize)) return manager;
  manager->release();
  return nullptr;
}

DataManager::~DataManager() {
  // The delegates are borrowed pointers, so they are only cleared here; the records go with their
  // unique_ptr members.
  delegate_ = nullptr;
  objectsDelegate_ = nullptr;
  backDelegate_ = nullptr;
}

bool DataManager::init(int playerType, engine::Size winSize) {
  scrolled_ = 0;
  const Model3DManager* catalogue = Model3DManager::getInstance();
  // Always the first road and the first character: the lateral range is one for all.
  maxX_ =
      catalogue->getModelSize("road_1_1").width / 2 - catalogue->getModelSize("player_1").width / 2;
  // With isInMovie_ false the first update drives straight away. The starting movie runs only once
  // a caller sets isInMovie_ while movieType_ is still Starting.
  isInMovie_ = false;
  movieType_ = MovieType::Starting;
  isTouchEnabled_ = true;
  movieStatus_ = MovieStatus::ThrownUp;
  isLeftButtonPressed_ = false;
  isRightButtonPressed_ = false;
  winSize_ = winSize;
  updateCount_ = 0;
  initUserData(playerType);
  return true;
}

bool DataManager::initUserData(int playerType) {
  objectsData_ = std::make_unique<ObjectsData>();
  DataHandler::initObjectsData(*objectsData_);
  initPlayer(playerType);
  return true;
}

bool DataManager::initPlayer(int playerType) {
  // A second initUserData therefore replaces the traffic records but keeps the player along with
  // its type.
  if (player_) return false;
  player_ = std::make_unique<PlayerData>(playerType);
  PlayerLogic::initPlayer(*player_);
  return true;
}

void DataManager::initObjects() {
  EnemyLogic::checkAddEnemies(*this, EnemyLogic::kSpawnLead);
  PlayerLogic::initPlayerPositionX(*player_);
  // The objects delegate has to be attached before this call, because without one the position is
  // dropped and not sent again from here.
  setPlayerPositionX(player_->position.x);
}

void DataManager::update(float dt) {
  if (isInMovie_)
    updateInMovie(dt);
  else
    updateInGame(dt);
}

void DataManager::updateInGame(float dt) {
  // The player has to move before anything else in the step, since the new y is the scrolled
  // distance that the rest of the step uses.
  PlayerLogic::updatePlayerWithoutCollision(*player_, dt, maxX_);
  scrolled_ = player_->position.y;

  // The counter runs 1, 2, 3, 4, 0, so after init the slow walks first happen on the fifth step.
  // The dead movie shares the counter and carries on from wherever driving left it.
  updateCount_ = (updateCount_ + 1) % kSlowWalkPeriod;
  if (updateCount_ == 0) {
    removeObjectsLeftBehind();
    // The level check comes before spawnAhead so that a change of interval is already in place
    // when new cars are added.
    checkLevelChange();
    EnemyLogic::checkRemoveLaneUses(*this, scrolled_);
    spawnAhead();
  }

  // The test sets the player's new position against cars that have not yet moved in this step. The
  // result is held back until the end, so the view, background and score still receive this step's
  // values before the dead movie begins.
  const bool hit = checkCollision(*player_);
  scrollObjects(scrolled_);
  checkObjectsAction(dt);
  setPlayerPosition(player_->position.x, player_->position.y);
  updateBackground(dt, scrolled_);
  // One point per 100 units of road, with the fraction cut off: 12345 units give 123.
  updateScore(static_cast<int>(scrolled_ * 0.01f));
  if (hit) {
    isTouchEnabled_ = false;
    endGame(false);
  }
}

void DataManager::updateInMovie(float dt) {
  if (!player_) return;
  switch (movieType_) {
    case MovieType::Dead:
      updateInDeadMovie(dt);
      break;
    case MovieType::Restarting:
      updateInRestartingMovie(dt);
      break;
    case MovieType::Starting:
      updateInStartingMovie(dt);
      break;
    // The named movie types are all handled above, so only a number cast from elsewhere lands
    // here, and it drives normally.
    default:
      updateInGame(dt);
      break;
  }
}

void DataManager::updateInStartingMovie(float dt) {
  PlayerLogic::updatePlayerWithoutCollision(*player_, dt, maxX_);
  // The end check comes before the position is sent, so the view gets the x already snapped to 0.
  // scrolled_ is not updated in this movie, and the background keeps receiving the old value.
  checkStartingMovieEnd(*player_);
  // The result is dropped: a hit during the starting movie does not end the run.
  checkCollision(*player_);
  setPlayerPosition(player_->position.x, player_->position.y);
  updateBackground(dt, scrolled_);
}

void DataManager::checkStartingMovieEnd(PlayerData& player) {
  // The player comes in from negative x, and reaching 0 ends the movie. Any overshoot is taken
  // back: from -3, a move of 5 gives 2, which becomes 0.
  if (player.position.x < 0) return;
  player.position.x = 0;
  isInMovie_ = false;
  isTouchEnabled_ = true;
}

void DataManager::updateInDeadMovie(float dt) {
  PlayerData& player = *player_;
  switch (movieStatus_) {
    case MovieStatus::ThrownUp: {
      // While the player is in the air the road goes on living: traffic moves and new cars are
      // spawned, though level changes and lane uses are no longer checked.
      const bool landed = PlayerLogic::updatePlayerInDeadMovieBlow(player, dt);
      scrolled_ = player.position.y;
      updateCount_ = (updateCount_ + 1) % kSlowWalkPeriod;
      if (updateCount_ == 0) {
        removeObjectsLeftBehind();
        spawnAhead();
      }
      scrollObjects(scrolled_);
      checkObjectsAction(dt);
      // The 3D position is sent here because the height matters during the throw; the braking
      // phase sends only x and y.
      setPlayerPosition3D(getPlayerPosition3D());
      if (updateCount_ == 0) showDamageEffect(getPlayerPosition3D());
      updateBackground(dt, scrolled_);
      // The status changes last, so braking begins with the next step.
      if (landed) movieStatus_ = MovieStatus::Braking;
      break;
    }
    case MovieStatus::Braking: {
      const bool stopped = PlayerLogic::updatePlayerInDeadMovieBrake(player, dt);
      scrolled_ = player.position.y;
      updateCount_ = (updateCount_ + 1) % kSlowWalkPeriod;
      // From here on cars are neither spawned nor moved; those left behind are still removed as
      // the player slides on.
      if (updateCount_ == 0) removeObjectsLeftBehind();
      scrollObjects(scrolled_);
      setPlayerPosition(player.position.x, player.position.y);
      if (updateCount_ == 0) showSmokeEffect(getSmokePosition(kBrakingSmokeBack));
      updateBackground(dt, scrolled_);
      if (stopped) movieStatus_ = MovieStatus::Stopped;
      break;
    }
    // Nothing moves any more and only the smoke continues. No step leaves this status;
    // prepareRestart ends it from outside by changing the movie type.
    case MovieStatus::Stopped:
      updateCount_ = (updateCount_ + 1) % kSlowWalkPeriod;
      if (updateCount_ == 0) {
        removeObjectsLeftBehind();
        showSmokeEffect(getSmokePosition(kStoppedSmokeBack));
      }
      break;
    default:
      break;
  }
}

// The run stands still during this movie, with neither player nor traffic moving, until
// restartGame clears isInMovie_.
void DataManager::updateInRestartingMovie(float) {}

engine::Vec3 DataManager::getPlayerPosition3D() const {
  return {player_->position.x, player_->position.y, player_->z};
}

engine::Vec3 DataManager::getSmokePosition(float backShare) const {
  // For a player 100 long at y 1000, a share of 0.2 puts the smoke at y 980 and a share of 0.5 at
  // y 950.
  return {player_->position.x, player_->position.y - backShare * player_->size.height,
          player_->z + kSmokeHeight};
}

void DataManager::removeObjectsLeftBehind() {
  // The distance goes in negated here, unlike in the lane and interval checks, which take
  // scrolled_ as it is.
  ObjectsLogic::checkRemoveObjects(*this, -scrolled_);
}

void DataManager::checkLevelChange() {
  if (!EnemyLogic::checkUpdateEnemyInterval(*this, scrolled_)) return;
  engine::log("car interval mode : %d", objectsData_->gameData.carIntervalMode);
  if (delegate_) delegate_->displayLevelChange();
}

void DataManager::spawnAhead() {
  EnemyLogic::checkAddEnemies(*this, scrolled_ + EnemyLogic::kSpawnLead);
}

// A steering direction is shown as the animation of the same number.
static_assert(PlayerLogic::kStraight == PlayerAnimation::kStraight &&
              PlayerLogic::kLeft == PlayerAnimation::kTurningLeft &&
              PlayerLogic::kRight == PlayerAnimation::kTurningRight);

void DataManager::setDirection(int direction) {
  PlayerLogic::updatePlayerDirection(*player_, direction);
  animatePlayer(static_cast<PlayerAnimation::Code>(direction));
}

void DataManager::leftTouchBegan() {
  if (!isTouchEnabled_ || isLeftButtonPressed_) return;
  isLeftButtonPressed_ = true;
  setDirection(PlayerLogic::kLeft);
}

void DataManager::leftTouchEnded() {
  if (!isTouchEnabled_ || !isLeftButtonPressed_) return;
  isLeftButtonPressed_ = false;
  // Releasing one button hands the steering back to the other if it is still held. With left held
  // and then right pressed, releasing right steers left again, and releasing left after that goes
  // straight.
  setDirection(isRightButtonPressed_ ? PlayerLogic::kRight : PlayerLogic::kStraight);
}

void DataManager::rightTouchBegan() {
  if (!isTouchEnabled_ || isRightButtonPressed_) return;
  isRightButtonPressed_ = true;
  setDirection(PlayerLogic::kRight);
}

void DataManager::rightTouchEnded() {
  if (!isTouchEnabled_ || !isRightButtonPressed_) return;
  isRightButtonPressed_ = false;
  setDirection(isLeftButtonPressed_ ? PlayerLogic::kLeft : PlayerLogic::kStraight);
}

void DataManager::endGame(bool flag) {
  // A true flag changes nothing, and neither does a false one while no delegate is attached.
  if (delegate_ && !flag) startDeadMovie();
}

void DataManager::startDeadMovie() {
  isInMovie_ = true;
  movieType_ = MovieType::Dead;
  // After an earlier crash the status still reads Stopped, so it has to be set back or the next
  // dead movie would start at its end.
  movieStatus_ = MovieStatus::ThrownUp;
  isTouchEnabled_ = false;
  // Releases are ignored while touch is off. A flag left set would make the button's next press
  // look like a repeat and be ignored, so both are cleared here.
  isLeftButtonPressed_ = false;
  isRightButtonPressed_ = false;
  if (delegate_) delegate_->killPlayer();
  // The direction is set directly because setDirection would also send the straight animation just
  // before the dying one.
  PlayerLogic::updatePlayerDirection(*player_, PlayerLogic::kStraight);
  animatePlayer(PlayerAnimation::kDying);
}

void DataManager::prepareRestart() {
  PlayerLogic::restartPlayer(*player_);
  setPlayerPositionX(player_->position.x);
  // Cars and barricades whose centre lies below the limit go. At scrolled_ 10000 that means every
  // y under 10437.5.
  checkRemoveCarsForRestart(scrolled_ + kRestartClearance);
  // This leaves the run in a movie with touch off, so restartGame has to follow before the player
  // can drive.
  startRestartingMovie();
}

void DataManager::startRestartingMovie() {
  isInMovie_ = true;
  movieType_ = MovieType::Restarting;
  isTouchEnabled_ = false;
  isLeftButtonPressed_ = false;
  isRightButtonPressed_ = false;
}

void DataManager::restartGame() {
  isInMovie_ = false;
  movieType_ = MovieType::Starting;
  isTouchEnabled_ = true;
  animatePlayer(PlayerAnimation::kStraight);
}

void DataManager::setScrolledValue(float value) {
  scrolled_ = value;
}

void DataManager::updateScore(int score) {
  // This and the forwarders below drop the call when their listener is missing, so a run can be
  // stepped without a view.
  if (delegate_) delegate_->updateScore(score);
}

void DataManager::scrollObjects(float scrolled) {
  if (objectsDelegate_) objectsDelegate_->scrollObjects(scrolled);
}

void DataManager::animatePlayer(PlayerAnimation::Code code) {
  if (objectsDelegate_) objectsDelegate_->animatePlayer(code);
}

void DataManager::setPlayerPositionX(float x) {
  if (objectsDelegate_) objectsDelegate_->setPlayerPositionX(x);
}

void DataManager::setPlayerPositionY(float y) {
  if (objectsDelegate_) objectsDelegate_->setPlayerPositionY(y);
}

void DataManager::setPlayerPosition3D(engine::Vec3 position) {
  if (objectsDelegate_) objectsDelegate_->setPlayerPosition3D(position);
}

void DataManager::showDamageEffect(engine::Vec3 position) {
  if (objectsDelegate_) objectsDelegate_->showDamageEffect(position);
}

void DataManager::showSmokeEffect(engine::Vec3 position) {
  if (objectsDelegate_) objectsDelegate_->showSmokeEffect(position);
}

void DataManager::setPlayerPosition(engine::Vec2 position) {
  if (objectsDelegate_) objectsDelegate_->setPlayerPosition(position);
}

void DataManager::setPlayerPosition(float x, float y) {
  setPlayerPosition(engine::Vec2(x, y));
}

void DataManager::updateBackground(float dt, float scrolled) {
  if (backDelegate_) backDelegate_->update(dt, scrolled);
}

void DataManager::updatePlayer(const PlayerData& player) {
  setPlayerPosition(player.position.x, player.position.y);
}

void DataManager::checkObjectsAction(float dt) {
  checkCarAction(dt);
}

void DataManager::checkCarAction(float dt) {
  for (auto& [lane, cars] : objectsData_->cars) {
    auto car = cars.begin();
    while (car != cars.end()) {
      const auto next = std::next(car);
      // The front car of a lane has nothing ahead to run into, so it moves freely.
      if (next == cars.end()) {
        moveCar(car->second, dt);
        break;
      }
      // A car destroyed at a barricade is already reported through killCar.
      car = moveCar(car->second, next->second, dt) ? next : cars.erase(car);
    }
  }
}

void DataManager::moveCar(CarData& car, float dt) {
  if (car.speed == 0) return;
  DataHandler::moveCar(car, dt);
  if (objectsDelegate_) objectsDelegate_->moveCar(car);
}

bool DataManager::moveCar(CarData& car, CarData& next, float dt) {
  const float startSpeed = car.speed;
  if (startSpeed == 0) return true;
  if (!DataHandler::moveCar(car, next, dt)) {
    // The listener is told while the record still exists; checkCarAction erases it after the false
    // return.
    if (objectsDelegate_) objectsDelegate_->killCar(car);
    return false;
  }
  if (objectsDelegate_) objectsDelegate_->moveCar(car);
  // DataHandler::moveCar swaps the speeds on contact, so a changed speed means the car ran up
  // against the next one, and it sounds the horn. Two cars of equal speed swap without a
  // difference and count as undisturbed.
  if (car.speed == startSpeed) {
    if (!car.isPassed) passCar(car);
  } else if (objectsDelegate_) {
    objectsDelegate_->ringCarHorn();
  }
  return true;
}

void DataManager::passCar(CarData& car) {
  if (car.speed == 0 || car.isPassed) return;
  // The lateral limit doubles as the passing distance along the road.
  if (!(car.position.y < player_->position.y - maxX_ * 0.5f)) return;
  car.isPassed = true;
  if (objectsDelegate_) objectsDelegate_->ringCarPass();
}

void DataManager::removeCar(const CarData& car) {
  if (objectsDelegate_) objectsDelegate_->removeObject(car);
}

void DataManager::checkRemoveCarsForRestart(float limitY) {
  for (auto& [lane, cars] : objectsData_->cars) {
    for (auto car = cars.begin(); car != cars.end();) {
      if (car->second.position.y < limitY) {
        removeCar(car->second);
        // Erasing already yields the following car, so the iterator is advanced only in the other
        // branch.
        car = cars.erase(car);
      } else {
        ++car;
      }
    }
  }
}

bool DataManager::checkCollision(const PlayerData& player) {
  engine::Vec2 damagePosition;
  return ObjectsLogic::checkCollision(*this, *objectsData_, player, damagePosition);
}

void DataManager::onObjectCollisionCallback(const CarData&) {}

void DataManager::setObject(const CarData& car, int lane, int slot) {
  // A car dropped for a taken slot must not reach the view, which would keep it for good.
  if (DataHandler::insert(*objectsData_, car, lane, slot) && objectsDelegate_)
    objectsDelegate_->setObject(car);
}

void DataManager::removeObject(const CarData& car, int lane, int slot) {
  // The listener comes first, because car may refer to the very record that the erase destroys.
  if (objectsDelegate_) objectsDelegate_->removeObject(car);
  DataHandler::erase(*objectsData_, lane, slot);
}

void DataManager::setMurdererObject(int objectType, int lane, int slot) {
  // Only the identifier is kept, not a pointer to the car, so the rectangle is looked up at the
  // time it is asked for. A new murderer replaces the previous one.
  murderer_ = std::make_unique<ObjectIdentifier>(objectType, lane, slot);
}

engine::Rect DataManager::getMurdererRect() const {
  if (!murderer_) return {};
  if (murderer_->objectType > 0 || murderer_->slot != 0)
    return ObjectsHandler::getRectWithIdentifier(*objectsData_, *murderer_);
  return {engine::Vec2(scrolled_, 0), engine::Size(winSize_.width, kMurdererRectHeight)};
}

void DataManager::reportObjectsCollision() {
  const engine::Rect rect = getMurdererRect();
  // A width of 0 means there is no rectangle to show, as when no murderer has been set, and
  // nothing is reported.
  if (rect.size.width != 0 && objectsDelegate_) objectsDelegate_->onReportObjectsCollision(rect);
}
