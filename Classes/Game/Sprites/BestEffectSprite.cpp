/*
 * Makes a confetti piece and moves it frame by frame. A piece is either made idle and launched
 * later or made and launched in one call; launch() draws the looks first and the motion second,
 * and update() then advances position and velocity. Gravity and launch speed both come from the
 * visible height and the fall duration, so they follow the screen size.
 */
#include "Game/Sprites/BestEffectSprite.h"

#include <array>
#include <cmath>
#include <numbers>

#include "Assets/AssetNames.h"
#include "Common/CommonFunction.h"
#include "Game/Logic/GravityLogic.h"
#include "Game/Replay/SceneryDraws.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace {

constexpr std::array<engine::Color3B, 1> kColors{{{255, 247, 107}}};
constexpr std::array<std::uint8_t, 3> kOpacities{204, 153, 102};
constexpr int kMaxTilt = 90;  // degrees, exclusive
constexpr int kLaunchAngle = 270;
constexpr int kLaunchSpread = 30;

// The upper bound of the draw is exclusive, so passing N keeps the index inside the list: three
// opacities give 0, 1 or 2.
template <typename T, std::size_t N>
const T& pick(const std::array<T, N>& list) {
  return list[static_cast<std::size_t>(CommonFunction::getRandomInt(0, static_cast<int>(N)))];
}

}  // namespace

engine::RefPtr<BestEffectSprite> BestEffectSprite::createIdle() {
  auto frame =
      engine::SpriteFrameCache::getInstance().getSpriteFrameByName(AssetNames::Frame::kBestEffect);
  if (!frame) return nullptr;
  return engine::RefPtr<BestEffectSprite>::adopt(new BestEffectSprite(std::move(frame)));
}

engine::RefPtr<BestEffectSprite> BestEffectSprite::create() {
  auto piece = createIdle();
  if (piece) piece->launch();
  return piece;
}

void BestEffectSprite::launch() {
  // The scope object lives until launch() returns, so it spans the random draws of both calls
  // below.
  const SceneryDrawScope looks;
  initLooks();
  initMotion();
}

void BestEffectSprite::initLooks() {
  setColor(pick(kColors));
  setOpacity(pick(kOpacities));
  const auto tilt = [] { return static_cast<float>(CommonFunction::getRandomInt(0, kMaxTilt)); };
  const float x = tilt();
  const float y = tilt();
  const float z = tilt();
  setRotation3D({x, y, z});
}

void BestEffectSprite::initMotion() {
  const double angle =
      CommonFunction::getAngleRandomly(kLaunchAngle, kLaunchSpread) * std::numbers::pi / 180.0;
  const float height = engine::Director::getInstance().getVisibleSize().height;
  gravity_ = GravityLogic::calcGravityAccelFromHeightAndDuration(height, kFallDuration);
  const float speed = GravityLogic::calcInitVelocityFromHeightAndDuration(height, kFallDuration);
  // Only the cosine is used, so the piece starts with no vertical speed. At 270 degrees the
  // sideways speed is about 0; at 285 it is about 0.26 of `speed`.
  velocity_ = {static_cast<float>(std::cos(angle)) * speed, 0};
}

void BestEffectSprite::update(float dt) {
  // The move uses the velocity from before this frame's gravity, so the first update after a
  // launch goes sideways only.
  setPosition(getPosition() + velocity_ * dt);
  velocity_.y += gravity_ * dt;
}
