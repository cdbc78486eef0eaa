#pragma once
// A strip whose pieces never change: once the nearest piece has passed below
// the screen it is moved one spacing beyond the farthest. The world stands
// still and the camera drives forward, so pieces only ever move forward in y.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Game/Scenery/SceneryLayer.h"
#include "Game/Scenery/SceneryPieces.h"
#include "engine/base/Log.h"

template <typename Delegate>
class RecyclingStrip : public DelegatedLayer<Delegate> {
 public:
  using engine::Node::update;
  // At most one piece moves per step; nothing is ever added.
  bool update(float /*dt*/, float /*scrolled*/) override {
    recycleNearest();
    return false;
  }

  engine::Size getPieceSize() const { return pieceSize_; }
  float getSpacing() const { return spacing_; }
  float getNextY() const { return nextY_; }
  std::size_t getPieceCount() const { return ring_.size(); }
  // Nearest first.
  engine::Node* getPiece(std::size_t index) const {
    return ring_[(head_ + index) % ring_.size()].get();
  }
  // The world-space box the pieces fill, from the nearest one's start to the
  // farthest one's end; nothing while a piece is missing or they do not touch.
  std::optional<engine::Aabb> getFilledBounds() const {
    if (ring_.empty() || !(spacing_ > 0) || spacing_ > pieceSize_.height * 1.0001f) return {};
    const auto* nearest = dynamic_cast<const engine::Sprite3D*>(getPiece(0));
    const auto* farthest = dynamic_cast<const engine::Sprite3D*>(getPiece(ring_.size() - 1));
    const float pieces = (nextY_ - getPiece(0)->getPositionY()) / spacing_;
    if (!nearest || !farthest || pieces > static_cast<float>(ring_.size()) + 0.01f) return {};
    engine::Aabb box = nearest->getAABB();
    const engine::Aabb far = farthest->getAABB();
    box.min = {std::min(box.min.x, far.min.x), std::min(box.min.y, far.min.y),
               std::min(box.min.z, far.min.z)};
    box.max = {std::max(box.max.x, far.max.x), std::max(box.max.y, far.max.y),
               std::max(box.max.z, far.max.z)};
    return box;
  }

 protected:
  void setLayout(engine::Size pieceSize, float spacing) {
    pieceSize_ = pieceSize;
    spacing_ = spacing;
  }

  // Puts `piece` at (0, y) as the farthest piece. A piece whose model did not
  // load leaves its place empty, so the others keep their spacing.
  void appendPiece(engine::RefPtr<engine::Node> piece, float y) {
    nextY_ = y + spacing_;
    if (!piece) return;
    piece->setPosition(0, y);
    this->addChild(piece);
    ring_.push_back(std::move(piece));
  }

  // Appends pieces from `startY` on while their y is below `bound`; the first
  // one is made whatever the bound. A spacing that is not positive (a size
  // missing from the catalogue) would never reach the bound: one piece then.
  template <typename MakePiece>
  void fill(float startY, float bound, MakePiece makePiece) {
    if (!(spacing_ > 0))
      engine::logWarning("scenery: strip spacing %g, one piece only", double{spacing_});
    float y = startY;
    do {
      appendPiece(makePiece(), y);
      y = nextY_;
    } while (spacing_ > 0 && y < bound);
  }

  // The same with pieces of one model and its texture, turned to face +x on
  // the left side of the road.
  void fillWithModel(const std::string& baseName, float startY, float bound, bool turned) {
    fill(startY, bound, [&baseName, turned] {
      auto piece = scenery::createPiece(baseName);
      if (piece && turned) scenery::turnAround(*piece);
      return piece;
    });
  }

 private:
  void recycleNearest() {
    if (ring_.empty()) return;
    engine::Node* nearest = ring_[head_].get();
    const engine::Vec3 farEnd = nearest->getPosition3D() + engine::Vec3{0, pieceSize_.height, 0};
    if (this->projectPosition(farEnd).y >= 0) return;
    nearest->setPositionY(nextY_);
    nextY_ += spacing_;
    head_ = (head_ + 1) % ring_.size();
  }

  engine::Size pieceSize_;
  float spacing_ = 0;
  float nextY_ = 0;
  // Nearest first from `head_`: moving a piece to the back only turns the ring.
  std::vector<engine::RefPtr<engine::Node>> ring_;
  std::size_t head_ = 0;
};
