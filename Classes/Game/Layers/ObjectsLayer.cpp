/*
 * Builds the 3D scene of the run and changes its nodes as reports come in. Camera, player, sky,
 * lights, spare cars and puffs are made in init; the scenery comes later through initBackGrounds.
 * A shown car is found by lane and slot in objects_, and its node travels from spareCars_ to the
 * layer's children and back. Adding run nodes raises isObjectsSet_, which the caller reads and
 * clears through getIsObjectsSet. When the screen transition ends, a timer sweeps the camera to
 * its place behind the player, while scrollObjects moves the camera's target.
 */
#include "Game/Layers/ObjectsLayer.h"

#include <array>
#include <numbers>

#include "Assets/AssetNames.h"
#include "Common/CommonFunction.h"
#include "Game/Manager/Model3DManager.h"
#include "Game/Model/DataHandler.h"
#include "Game/Scenery/BackGroundsLayer.h"
#include "Game/Sprites/CarSprite.h"
#include "Game/Sprites/DamageEffectSprite.h"
#include "Game/Sprites/PlayerSprite.h"
#include "Game/Sprites/SimpleCamera.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Light.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Tints chosen by index in replaceSkyboxColor; initSky starts with entry 0.
constexpr std::array<engine::Color3B, 5> kSkyColors{
    {{85, 211, 255}, {29, 43, 105}, {248, 182, 43}, {0, 0, 0}, {0, 0, 0}}};

constexpr engine::Color3B kAmbientColor{127, 127, 127};
constexpr engine::Color3B kSunColor{207, 228, 255};
constexpr Vec3 kSunDirection{-0.5f, 0, -1};

constexpr engine::Color4B kCollisionColor{204, 0, 0, 255};
constexpr std::uint8_t kCollisionOpacity = 127;
constexpr float kCollisionShown = 1.0f;
constexpr float kCollisionFade = 0.25f;

constexpr const char* kCameraTimerKey = "updateCameraPosition";

// The sweep brakes over its last tenth of a radian.
constexpr float kBrakingZone = 0.1f;
constexpr float kBrakingRate = 0.2f;
// Braking stops at this speed, so the sweep can't come to rest or turn back before its end.
constexpr float kMinimumSpeed = 0.01f;

}  // namespace

engine::RefPtr<ObjectsLayer> ObjectsLayer::create(int playerType) {
  auto layer = engine::RefPtr<ObjectsLayer>::adopt(new ObjectsLayer());
  if (!layer->init(playerType)) return nullptr;
  return layer;
}

ObjectsLayer::~ObjectsLayer() {
  player_.reset();
  camera_.reset();
  skybox_.reset();
  // The last smoke sound could play on after the layer has gone, so it is stopped here; -1 means
  // none was started.
  if (smokeSoundId_ > 0) CommonFunction::stopEffect(static_cast<engine::EffectId>(smokeSoundId_));
}

bool ObjectsLayer::init(int playerType) {
  isObjectsSet_ = false;
  playerPositionZ_ = 0;
  resetSubParameters();
  // Only a missing camera makes the layer fail. A player or sky that can't be made is logged and
  // left null, and the methods using them test for that.
  if (!initCamera()) return false;
  initPlayer(playerType);
  initSky();
  initLights();
  initCars();
  initPuffs();
  return true;
}

// Every car's model and texture is read now, and the nodes made, so that no
// frame of the run reads a file or makes a node for a car.
void ObjectsLayer::initCars() {
  for (const char* id : DataHandler::getCarModelIDs()) carLook(id);
  // Removed cars, puffs and the crash marker come and go: their places are kept.
  reserveChildren(getChildrenCount() + kCarNodes + 16);
  spareCars_.reserve(kCarNodes);
  engine::warmNodePool<CarNodes::mapped_type>(static_cast<int>(kCarNodes));
  // The id list must not be empty, as its first entry is taken. That look only serves to create
  // the spare nodes; takeCarNode dresses each one anew.
  const engine::ModelShelf::Item* first = carLooks_.find(DataHandler::getCarModelIDs().front());
  // Without it no spares are made, and takeCarNode creates nodes on demand.
  if (!first) return;
  for (std::size_t i = 0; i < kCarNodes; ++i) {
    if (auto node = CarSprite::create(*first)) keepCarNode(*node);
  }
}

const engine::ModelShelf::Item* ObjectsLayer::carLook(const std::string& modelId) {
  if (const auto* look = carLooks_.find(modelId)) return look;
  // An id outside the catalogue's list is read when first asked for.
  carLooks_.add(modelId, Model3DManager::getModelName(modelId),
                Model3DManager::getTextureName(modelId));
  // Looked up again because add may have stored nothing; a null result makes setObject leave the
  // car out.
  return carLooks_.find(modelId);
}

engine::RefPtr<CarSprite> ObjectsLayer::takeCarNode(const engine::ModelShelf::Item& look) {
  if (spareCars_.empty()) {
    auto node = CarSprite::create(look);
    // The extra node also returns to the spares when its car has gone, so the pool grows to the
    // largest number in use: if a 41st car is needed while 40 are out, 41 nodes are kept from then
    // on.
    if (node) node->setGone([this](CarSprite& gone) { keepCarNode(gone); });
    return node;
  }
  engine::RefPtr<CarSprite> node = std::move(spareCars_.back());
  spareCars_.pop_back();
  // A spare still wears the look of its last car, so it has to be dressed before it is shown.
  node->dress(look);
  return node;
}

void ObjectsLayer::keepCarNode(CarSprite& node) {
  // This reference must be taken first: removeChild drops the layer's own, which may be the last
  // one.
  engine::RefPtr<CarSprite> kept(&node);
  // Fresh nodes from initCars have no parent yet. The cleanup flag stops whatever actions still
  // run, so the next car doesn't inherit them.
  if (node.getParent()) removeChild(&node, true);
  node.setGone([this](CarSprite& gone) { keepCarNode(gone); });
  spareCars_.push_back(std::move(kept));
}

bool ObjectsLayer::initCamera() {
  const Vec3 target{0, kTargetAhead, -kTargetBelow};
  // The target is at y 60, so a distance of 220 puts the eye at y -160. The lines below replace
  // only the two angles with the start of the sweep and keep the distance.
  const Vec3 eye = target - Vec3{0, kCameraDistance, 0};
  camera_ = SimpleCamera::create(target, eye);
  if (!camera_) return false;
  Vec3 polar = camera_->getPolarPosition();
  polar.x = kSweepStartAzimuth;
  polar.y = kSweepStartElevation;
  camera_->updatePositionWithPolarCoord(polar);
  addChild(camera_, kCameraZOrder);
  return true;
}

void ObjectsLayer::initPlayer(int playerType) {
  player_ = PlayerSprite::create(playerType);
  if (!player_) {
    engine::logWarning("ObjectsLayer: no vehicle model for character %d", playerType);
    return;
  }
  player_->setPosition(0, 0);
  addChild(player_, kPlayerTag, kPlayerTag);
}

void ObjectsLayer::initSky() {
  std::array<std::string, 6> faces;
  for (std::size_t i = 0; i < faces.size(); ++i) faces[i] = AssetNames::kSkyFaces[i];
  skybox_ = engine::Skybox::create(faces);
  if (!skybox_) {
    engine::logWarning("ObjectsLayer: the sky images cannot be loaded");
    return;
  }
  // The sky pictures are light greys that take their colour from the tint.
  skybox_->setColor(kSkyColors[0]);
  // The town's floor reaches beyond what the camera sees but for a band below
  // the horizon; the sky is drawn only where it can show.
  skybox_->setCoverSource(
      [this] { return backgrounds_ ? backgrounds_->getGroundCover() : engine::SkyCover{}; });
  addChild(skybox_, 0);
}

void ObjectsLayer::initLights() {
  addChild(engine::AmbientLight::create(kAmbientColor), 0);
  addChild(engine::DirectionalLight::create(kSunDirection, kSunColor), 0);
}

BackGroundsLayer* ObjectsLayer::initBackGrounds(int playerType) {
  auto root = BackGroundsLayer::create(playerType);
  if (!root) {
    engine::logWarning("ObjectsLayer: no scenery for character %d", playerType);
    return nullptr;
  }
  // Set before the scenery joins the layer, so that it can call back from its first moment there.
  root->setDelegate(this);
  addChild(root, kBackGroundsTag, kBackGroundsTag);
  // A plain pointer, as the child list keeps the scenery alive. From here on the sky's cover
  // callback asks the scenery; until now it gave a default cover.
  backgrounds_ = root.get();
  return backgrounds_;
}

void ObjectsLayer::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  startCameraAnimation();
}

void ObjectsLayer::updateSubParameters(float dt) {
  hornElapsed_ += dt;
  passElapsed_ += dt;
  smokeElapsed_ += dt;
}

void ObjectsLayer::resetSubParameters() {
  // The timers start full, so the first sound of each kind plays at once.
  hornElapsed_ = kHornInterval;
  passElapsed_ = kPassInterval;
  smokeElapsed_ = kSmokeInterval;
  smokeSoundId_ = -1;
}

bool ObjectsLayer::getIsObjectsSet() {
  const bool set = isObjectsSet_;
  // Reading clears the flag, so a second reader in the same step would miss the new nodes.
  isObjectsSet_ = false;
  return set;
}

// --- the start sweep -------------------------------------------------------

void ObjectsLayer::startCameraAnimation() {
  constexpr float kTurn = static_cast<float>(-std::numbers::pi / 6);
  constexpr float kDuration = 2.5f;
  // Both angles have the same distance to go, -pi/6 (azimuth -1.047 to -1.571, elevation 1.134 to
  // 0.611), so one speed of about -0.209 radians per second brings them in together. Braking makes
  // the sweep a little longer than the 2.5 seconds.
  cameraSpeed_ = Vec2{kTurn, kTurn} * (1 / kDuration);
  schedule([this](float dt) { updateCameraPosition(dt); }, kCameraStepInterval, kCameraTimerKey);
}

void ObjectsLayer::updateCameraPosition(float dt) {
  if (!camera_) return;
  const Vec3 polar = camera_->getPolarPosition();
  float azimuth = polar.x + cameraSpeed_.x * dt;
  float elevation = polar.y + cameraSpeed_.y * dt;
  // Negative while the sweep is under way, because the azimuth falls towards its end: -0.524 at
  // the start, zero or more once it is reached or passed. A step that overshoots is set to the
  // exact end angles.
  const float left = kSweepEndAzimuth - azimuth;
  const bool finished = left >= 0;
  if (finished) {
    azimuth = kSweepEndAzimuth;
    elevation = kSweepEndElevation;
  } else if (left >= -kBrakingZone && cameraSpeed_.x < -kMinimumSpeed) {
    // The speed is negative, so adding slows it. Stopping from 0.209 at a rate of 0.2 would take
    // about 0.11 radians, more than the 0.1 of the zone, so the camera arrives still moving at
    // about 0.06.
    cameraSpeed_ += Vec2{kBrakingRate * dt, kBrakingRate * dt};
  }
  camera_->updatePositionWithPolarCoord({azimuth, elevation, polar.z});
  if (finished) endCameraAnimation();
}

void ObjectsLayer::endCameraAnimation() {
  unschedule(kCameraTimerKey);
  cameraSpeed_ = {};
}

// --- the run's reports -----------------------------------------------------

void ObjectsLayer::scrollObjects(float scrolled) {
  if (!camera_) return;
  const Vec3 target = camera_->getTarget();
  // The target stays 60 ahead of the scrolled distance: at 500 it lies at y 560. Its height
  // follows the player's, while x is kept, so steering doesn't shift the view.
  camera_->updateTarget({target.x, scrolled + kTargetAhead, playerPositionZ_ - kTargetBelow});
}

void ObjectsLayer::setObject(const CarData& car) {
  // A second node under taken keys would be stored nowhere and never removed:
  // it would stand on the road for the rest of the run.
  ENGINE_CHECK_OR_RETURN_VOID(!findCar(car), "lane %d, slot %d must be free to show a car there",
                              car.lane, car.slot);
  const engine::ModelShelf::Item* look = carLook(car.modelId);
  auto node = look ? takeCarNode(*look) : nullptr;
  if (!node) {
    // The loader has warned about the file, once; each car it leaves out is commentary.
    engine::log("ObjectsLayer: no model for car '%s'", car.modelId.c_str());
    return;
  }
  node->setPosition(car.position);
  addChild(node, kCarTag, kCarTag);
  // The table only borrows the node, which the child list keeps alive, so the entry must go no
  // later than the node does.
  objects_[car.lane][car.slot] = node.get();
  isObjectsSet_ = true;
}

CarSprite* ObjectsLayer::findCar(const CarData& car) const {
  // Searched with find, as indexing would add an empty lane for every miss.
  const auto lane = objects_.find(car.lane);
  if (lane == objects_.end()) return nullptr;
  const auto slot = lane->second.find(car.slot);
  return slot == lane->second.end() ? nullptr : slot->second;
}

void ObjectsLayer::removeObject(const CarData& car) {
  CarSprite* node = findCar(car);
  if (!node) return;
  auto& lane = objects_[car.lane];
  // The entry goes before the node becomes a spare; otherwise the old lane and slot would still
  // reach a node that now shows another car.
  lane.erase(car.slot);
  if (lane.empty()) objects_.erase(car.lane);
  keepCarNode(*node);
}

void ObjectsLayer::moveCar(const CarData& car) {
  // Only y changes; x and height stay as setObject placed them.
  if (CarSprite* node = findCar(car)) node->setPositionY(car.position.y);
}

void ObjectsLayer::killCar(const CarData& car) {
  CarSprite* node = findCar(car);
  if (!node) return;
  // The entry is dropped at once below, so later moves and removals for this slot no longer touch
  // the wreck, and a new car may take the slot while it is still flying.
  node->dead();
  // The dying node stays a child until its animation removes it; an emptied
  // lane keeps its entry.
  objects_[car.lane].erase(car.slot);
}

void ObjectsLayer::ringCarHorn() {
  // A request that comes too early is dropped, not queued, and doesn't restart the wait: requests
  // at 0, 4 and 12 seconds sound at 0 and 12.
  if (hornElapsed_ < kHornInterval) return;
  CommonFunction::myEffectPlayWithFile(AssetNames::Effect::kHorn);
  hornElapsed_ = 0;
}

void ObjectsLayer::ringCarPass() {
  if (static_cast<double>(passElapsed_) < static_cast<double>(kPassInterval)) return;
  CommonFunction::myEffectPlayWithFile(AssetNames::Effect::kCar);
  passElapsed_ = 0;
}

void ObjectsLayer::ringSmokeSound() {
  if (smokeElapsed_ < kSmokeInterval) return;
  // The id is kept so that the destructor can stop the sound.
  smokeSoundId_ = static_cast<int>(CommonFunction::myEffectPlayWithFile(AssetNames::Effect::kFire));
  smokeElapsed_ = 0;
}

void ObjectsLayer::setEffectsShown(bool shown) {
  effectsShown_ = shown;
  // Puffs removed below stay in their lists, where having no parent marks them as idle and ready
  // to start again.
  if (shown) return;
  while (engine::Node* effect = getChildByTag(kEffectTag)) removeChild(effect);
}

void ObjectsLayer::addEffect(engine::Node* effect, Vec3 position) {
  if (!effectsShown_) return;
  effect->setPosition3D(position);
  addChild(effect, kEffectTag, kEffectTag);
  isObjectsSet_ = true;
}

namespace {

// A puff that is on no layer (it has gone, or never started); one made now
// when every kept one is under way.
template <typename Puff>
Puff* idlePuff(std::vector<engine::RefPtr<Puff>>& puffs) {
  for (const auto& puff : puffs) {
    if (!puff->getParent()) return puff.get();
  }
  auto made = Puff::createIdle();
  if (!made) return nullptr;
  // The extra puff joins the list, so a burst of more than twelve pays for it once and later
  // bursts reuse it.
  puffs.push_back(made);
  return made.get();
}

}  // namespace

void ObjectsLayer::initPuffs() {
  damagePuffs_.reserve(kPuffs);
  smokePuffs_.reserve(kPuffs);
  for (std::size_t i = 0; i < kPuffs; ++i) {
    // A puff that can't be made is skipped; idlePuff tries again when the list runs short.
    if (auto puff = DamageEffectSprite::createIdle()) damagePuffs_.push_back(puff);
    if (auto puff = SmokeEffectSprite::createIdle()) smokePuffs_.push_back(puff);
  }
}

void ObjectsLayer::startPuff(DamageEffectSprite* puff, Vec3 position) {
  if (!puff) return;
  // Its random draw is the run's, shown or not.
  puff->puff();
  if (!effectsShown_) {
    // Never added to the layer, the puff has no parent and counts as idle again at once.
    puff->stopAllActions();
    return;
  }
  addEffect(puff, position);
}

void ObjectsLayer::showDamageEffect(Vec3 position) {
  startPuff(idlePuff(damagePuffs_), position);
}

void ObjectsLayer::showSmokeEffect(Vec3 position) {
  startPuff(idlePuff(smokePuffs_), position);
  // The sound is asked for even when puffs are hidden or none could be made; only its interval
  // holds it back.
  ringSmokeSound();
}

void ObjectsLayer::animatePlayer(PlayerAnimation::Code code) {
  if (!player_) return;
  switch (code) {
    case PlayerAnimation::kStraight:
      player_->straight();
      break;
    case PlayerAnimation::kTurningLeft:
      player_->turn(false);
      break;
    case PlayerAnimation::kTurningRight:
      player_->turn(true);
      break;
    case PlayerAnimation::kDying:
      player_->die();
      break;
    default:
      break;
  }
}

void ObjectsLayer::setPlayerPosition(Vec2 position) {
  if (player_) player_->setPosition(position);
}

void ObjectsLayer::setPlayerPositionX(float x) {
  if (player_) player_->setPositionX(x);
}

void ObjectsLayer::setPlayerPositionY(float y) {
  if (player_) player_->setPositionY(y);
}

void ObjectsLayer::setPlayerPosition3D(Vec3 position) {
  if (player_) player_->setPosition3D(position);
  // Stored even without a vehicle, because scrollObjects takes the camera target's height from it.
  playerPositionZ_ = position.z;
}

void ObjectsLayer::onReportObjectsCollision(engine::Rect rect) {
  // One marker at a time: a collision reported while one is up is ignored. Each stays for 1 second
  // and fades for 0.25.
  if (collisionMarker_) return;
  auto marker = engine::LayerColor::create(kCollisionColor, rect.size.width, rect.size.height);
  marker->setOpacity(kCollisionOpacity);
  marker->setPosition(rect.origin);
  collisionMarker_.attach(*this, marker, kCollisionTag, kCollisionTag);
  marker->runAction(engine::Sequence::create({engine::DelayTime::create(kCollisionShown),
                                              engine::FadeOut::create(kCollisionFade),
                                              engine::RemoveSelf::create()}));
  isObjectsSet_ = true;
}

// --- what the scenery asks -------------------------------------------------

void ObjectsLayer::replaceSkyboxColor(int index) {
  ENGINE_CHECK_OR_RETURN_VOID(index >= 0 && index < static_cast<int>(kSkyColors.size()),
                              "a sky colour index must be below %zu, not %d", kSkyColors.size(),
                              index);
  if (skybox_) skybox_->setColor(kSkyColors[static_cast<std::size_t>(index)]);
}

Vec2 ObjectsLayer::projectPosition(Vec3 point) {
  if (!camera_) return {};
  // The point is relative to this layer, so the layer's own position is added first: with the
  // layer at (0, 0, 10), the point (1, 2, 3) is projected as (1, 2, 13).
  return camera_->project(point + getPosition3D());
}
