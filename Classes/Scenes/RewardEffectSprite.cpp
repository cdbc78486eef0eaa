/*
 * Makes one coloured piece that is thrown up in a random direction and falls under gravity.
 * create() picks its look, tilt and jump once; the jump is kept as a velocity and an acceleration,
 * which update() turns into movement on each call. There is no floor and no end to the flight, so
 * the piece moves until its owner stops or removes it.
 */
#include "Scenes/RewardEffectSprite.h"

#include <array>
#include <cmath>
#include <numbers>

#include "Common/CommonFunction.h"
#include "Game/Logic/GravityLogic.h"
#include "engine/base/Random.h"

namespace {

constexpr std::array<engine::Color3B, 4> kColors{
    {{255, 97, 94}, {213, 122, 42}, {255, 247, 107}, {115, 217, 86}}};
// Fully opaque or 80 percent, since 204 / 255 = 0.8.
constexpr std::array<std::uint8_t, 2> kOpacities{255, 204};
constexpr std::uint32_t kRotationRange = 90;

float radians(float degrees) {
  return degrees * std::numbers::pi_v<float> / 180;
}

}  // namespace

engine::RefPtr<RewardEffectSprite> RewardEffectSprite::create() {
  auto model = loadModel("damage_effect.c3b");
  if (!model) return nullptr;
  auto piece = engine::RefPtr<RewardEffectSprite>::adopt(new RewardEffectSprite(std::move(model)));
  piece->setPosition3D({0, 0, 0});
  piece->setScale(kScale);
  piece->setColorRandomly();
  piece->setOpacityRandomly();
  piece->setRotationRandomly();
  piece->setJumpActionRandomly();
  return piece;
}

void RewardEffectSprite::setColorRandomly() {
  setColor(kColors[engine::randomModulo(static_cast<std::uint32_t>(kColors.size()))]);
}

void RewardEffectSprite::setOpacityRandomly() {
  setOpacity(kOpacities[engine::randomModulo(static_cast<std::uint32_t>(kOpacities.size()))]);
}

void RewardEffectSprite::setRotationRandomly() {
  const auto x = static_cast<float>(engine::randomModulo(kRotationRange));
  const auto y = static_cast<float>(engine::randomModulo(kRotationRange));
  const auto z = static_cast<float>(engine::randomModulo(kRotationRange));
  setRotation3D({x, y, z});
}

void RewardEffectSprite::setJumpActionRandomly() {
  const float azimuth = radians(static_cast<float>(engine::randomModulo(360)));
  const float elevation = radians(kElevationDegrees);
  const auto height = static_cast<float>(getJumpHeightRandomely());
  gravity_ = GravityLogic::calcGravityAccelFromHeightAndDuration(height, kJumpDuration);
  // Uses the same height and duration as gravity_, so that the two belong to one jump; changing
  // either input for just one would break the arc.
  const float speed = GravityLogic::calcInitVelocityFromHeightAndDuration(height, kJumpDuration);
  // Splits the speed into a flat part and a rise along z. At an azimuth of 90 degrees x is about 0
  // and y takes the whole flat part.
  velocity_ = {std::cos(azimuth) * std::cos(elevation) * speed,
               std::sin(azimuth) * std::cos(elevation) * speed, std::sin(elevation) * speed};
}

int RewardEffectSprite::getJumpHeightRandomely() {
  return CommonFunction::getRandomInt(kLowestJump, kHighestJump);
}

void RewardEffectSprite::update(float dt) {
  // Moves with the old velocity, then changes it. With a z velocity of 10, gravity of -20 and dt
  // of 0.1 the piece rises by 1 and goes on at 8.
  setPosition3D(getPosition3D() + velocity_ * dt);
  velocity_.z += gravity_ * dt;
}
