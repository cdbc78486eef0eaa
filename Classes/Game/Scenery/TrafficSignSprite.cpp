/*
 * Builds a sign from two models, a pole and a board hung on it as a child node, and swaps the
 * board's picture whenever the sign gets a new place. create() needs setBoard() to fill the
 * picture table before updatePlace(), which picks from that table and loads nothing. Without the
 * pole model there is no sign; without the board model the pole stands bare.
 */
#include "Game/Scenery/TrafficSignSprite.h"

#include <string>

#include "Game/Manager/Model3DManager.h"
#include "engine/base/Log.h"
#include "engine/resources/TextureCache.h"

namespace {

std::string boardTexture(int place) {
  return Model3DManager::getTextureName("signboard_" + std::to_string(place));
}

}  // namespace

engine::RefPtr<TrafficSignSprite> TrafficSignSprite::create(int place) {
  auto model = loadModel(Model3DManager::getModelName("signpole"));
  if (!model) {
    engine::logWarning("scenery: no model for the sign pole");
    return nullptr;
  }
  auto sign = engine::RefPtr<TrafficSignSprite>::adopt(new TrafficSignSprite(std::move(model)));
  sign->setTexture(Model3DManager::getTextureName("signpole"));
  sign->setBoard();
  sign->updatePlace(place);
  return sign;
}

void TrafficSignSprite::setBoard() {
  board_ = engine::Sprite3D::create("signboard.c3b", boardTexture(1));
  if (!board_) {
    engine::logWarning("scenery: no model for the sign board");
    return;
  }
  for (int place = 1; place <= kPlaceCount; ++place) {
    boards_[static_cast<std::size_t>(place - 1)] =
        engine::TextureCache::getInstance().addImage(boardTexture(place));
  }
  board_->setScale(1);
  board_->setPosition3D({20.67f, -1.22f, 49.11f});
  addChild(board_);
}

void TrafficSignSprite::updatePlace(int place) {
  // The range test guards the index below: place 8 reads slot 7, while place 0 would wrap round to
  // a huge number.
  if (place < 1 || place > kPlaceCount || !board_) return;
  // A picture that failed to load keeps the board shown.
  if (const auto& picture = boards_[static_cast<std::size_t>(place - 1)])
    board_->setTexture(picture);
}
