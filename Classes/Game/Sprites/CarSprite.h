#pragma once
// A traffic car or barricade node; it can be sent tumbling out of sight. The
// objects layer keeps the nodes of cars gone and dresses them as new cars, so
// a node and its tumble are made once and serve car after car.

#include <functional>
#include <string>

#include "engine/nodes/ModelShelf.h"
#include "engine/nodes/Sprite3D.h"
#include "engine/scene/Action.h"

class CarSprite : public engine::Sprite3D {
 public:
  // The model and texture of `baseName` (a car record's model id); empty when
  // the model cannot be loaded.
  static engine::RefPtr<CarSprite> create(const std::string& baseName);
  // A node showing a shelved model; empty when it has none.
  static engine::RefPtr<CarSprite> create(const engine::ModelShelf::Item& look);

  // Shows `look` as a car just come: upright, unmoved by any action.
  void dress(const engine::ModelShelf::Item& look);

  // Tumbles, flies up out of sight and then leaves: through `gone` when one
  // is set (the owner takes the node back), else out of its parent.
  void dead();
  void setGone(std::function<void(CarSprite&)> gone) { gone_ = std::move(gone); }

 private:
  using Sprite3D::Sprite3D;
  void makeTumble();

  engine::RefPtr<engine::Action> spin_;
  engine::RefPtr<engine::Action> flight_;
  std::function<void(CarSprite&)> gone_;
};
