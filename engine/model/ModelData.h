#pragma once
// A 3D model as the renderer and the model node use it: glTF 2.0 binary content
// (whatever the file's extension) read into plain vertex arrays.
//
// Node transforms are baked in: every mesh the default scene places becomes one
// ModelMesh whose positions and normals are already in model space, so a model
// draws with a single transform and its bounds are those of what is drawn.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"

namespace engine {

struct ModelPrimitive {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;                 // one per position, or empty when the file has none
  std::vector<Vec2> texCoords;               // TEXCOORD_0, one per position, or empty
  std::vector<std::array<float, 4>> colors;  // COLOR_0 as RGBA 0..1, or empty
  // Triangle list into the vertex arrays (8-, 16- and 32-bit sources are all
  // widened); empty means the vertices themselves form the triangle list.
  std::vector<std::uint32_t> indices;
  std::array<float, 4> baseColor{1, 1, 1, 1};  // the material's base colour factor

  std::size_t triangleCount() const {
    return (indices.empty() ? positions.size() : indices.size()) / 3;
  }
};

struct ModelMesh {
  std::vector<ModelPrimitive> primitives;
};

struct ModelData {
  std::vector<ModelMesh> meshes;
  Aabb bounds;  // of every vertex position, node transforms applied

  // Nothing (with one log line naming `name` and the fault) when the bytes are
  // not a well-formed binary glTF model with at least one vertex.
  static std::optional<ModelData> load(std::span<const unsigned char> bytes,
                                       const std::string& name);

  // The same for a file found through FileUtils.
  static std::optional<ModelData> loadFile(const std::string& fileName);
};

}  // namespace engine
