#pragma once
// A traffic car or barricade node; it can be sent tumbling out of sight.

#include <string>

#include "engine/nodes/Sprite3D.h"

class CarSprite : public engine::Sprite3D {
 public:
  // The model and texture of `baseName` (a car record's model id); empty when
  // the model cannot be loaded.
  static engine::RefPtr<CarSprite> create(const std::string& baseName);

  // Tumbles, flies up out of sight and then leaves its parent.
  void dead();

 private:
  using Sprite3D::Sprite3D;
};
