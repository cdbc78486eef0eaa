#pragma once
// The distance sign: a pole with a board hanging over the road edge whose
// picture names the distance the sign stands at.

#include <array>

#include "engine/nodes/Sprite3D.h"

class TrafficSignSprite : public engine::Sprite3D {
 public:
  // Places 1 to 8 have a board picture each.
  static constexpr int kPlaceCount = 8;

  // Empty when the pole's model does not load.
  static engine::RefPtr<TrafficSignSprite> create(int place);

  // Shows the board of `place`; other places keep the board shown.
  void updatePlace(int place);
  engine::Sprite3D* getBoard() const { return board_.get(); }

 protected:
  explicit TrafficSignSprite(std::shared_ptr<const engine::ModelData> model)
      : Sprite3D(std::move(model)) {}

 private:
  void setBoard();

  engine::RefPtr<engine::Sprite3D> board_;
  // Every place's board picture, loaded with the sign: a sign moved on
  // changes its board without reading a file.
  std::array<engine::RefPtr<engine::Texture2D>, kPlaceCount> boards_;
};
