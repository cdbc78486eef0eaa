#pragma once
// The unit cube [-0.5, 0.5]^3 with outward normals and each face mapped 0..1:
// the model of the render tests and the render benchmark.

#include <cmath>

#include "engine/model/ModelData.h"

namespace rendertest {

inline engine::ModelData cubeModel() {
  engine::ModelPrimitive primitive;
  const engine::Vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                   {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  for (const engine::Vec3& n : normals) {
    // Two axes across the face, so that u x v points along the normal.
    const engine::Vec3 u =
        std::abs(n.z) > 0.5f ? engine::Vec3{1, 0, 0} : engine::Vec3{0, 0, 1}.cross(n);
    const engine::Vec3 v = n.cross(u);
    const auto base = static_cast<std::uint32_t>(primitive.positions.size());
    const engine::Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    for (const engine::Vec2& c : corners) {
      primitive.positions.push_back(n * 0.5f + u * c.x + v * c.y);
      primitive.normals.push_back(n);
      primitive.texCoords.push_back({c.x + 0.5f, 0.5f - c.y});
    }
    for (std::uint32_t i : {0u, 1u, 2u, 2u, 1u, 3u}) primitive.indices.push_back(base + i);
  }
  engine::ModelData model;
  model.meshes.push_back({{primitive}});
  model.bounds = {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
  return model;
}

}  // namespace rendertest
