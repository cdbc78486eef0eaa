/*
 * Lays one side's ground as a strip of untextured pieces that the code tints. The spacing is the
 * piece's own length, so the pieces join without a gap. Recycling only moves pieces, so the tint
 * and width given at creation last.
 */
#include "Game/Scenery/GroundLayer.h"

#include <array>

#include "Game/Manager/Model3DManager.h"
#include "Game/Scenery/SceneryPieces.h"

namespace {

constexpr std::array<engine::Color3B, 3> kGroundColours = {
    engine::Color3B{215, 249, 159}, engine::Color3B{150, 255, 210}, engine::Color3B{230, 255, 109}};

}  // namespace

engine::RefPtr<GroundLayer> GroundLayer::create(int backgroundType) {
  auto layer = engine::RefPtr<GroundLayer>::adopt(new GroundLayer());
  layer->init(backgroundType);
  return layer;
}

engine::Color3B GroundLayer::getGroundColour(int backgroundType) {
  // Types count from 1: type 3 reads index 2, while 0 or 4 would fall outside the table.
  if (backgroundType < 1 || backgroundType > static_cast<int>(kGroundColours.size())) return {};
  return kGroundColours[static_cast<std::size_t>(backgroundType - 1)];
}

void GroundLayer::init(int backgroundType) {
  const engine::Size size = Model3DManager::getInstance()->getModelSize("ground");
  setLayout(size, size.height);
  const engine::Color3B colour = getGroundColour(backgroundType);
  fill(-150, 3000, [colour] {
    auto piece = scenery::createUntexturedPiece(Model3DManager::getModelName("ground"));
    if (piece) {
      piece->setColor(colour);
      // Multiplies the scale the piece already has; getGroundWidth must use the same factor.
      piece->setScaleX(piece->getScaleX() * kWidthScale);
    }
    return piece;
  });
}
