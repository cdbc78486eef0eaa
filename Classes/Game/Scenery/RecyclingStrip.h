#pragma once
// A strip whose pieces never change: once the nearest piece has passed below
// the screen it is moved one spacing beyond the farthest. The world stands
// still and the camera drives forward, so pieces only ever move forward in y.

#include <cstddef>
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
