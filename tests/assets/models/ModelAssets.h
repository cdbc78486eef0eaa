#pragma once
// What the model asset tests share: the generated files, measured once.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/model/ModelData.h"

namespace model_assets {

// The generated models folder (build/assets/models).
std::string modelFolder();

// The catalogue's models and the three the game names directly.
const std::vector<std::string>& everyModel();

// The vertex box of a generated model (empty box when it does not load).
engine::Aabb boundsOf(const std::string& name);

std::optional<engine::ModelData> load(const std::string& name);

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  bool valid() const { return width > 0; }
  const unsigned char* at(float u, float v) const;  // the pixel a UV falls on
};
Picture loadPng(const std::string& path);

}  // namespace model_assets
