#pragma once
// Writes 3D models as glTF 2.0 binary files (a JSON chunk and a BIN chunk), the
// format the engine's model loader reads whatever the file's extension.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"

namespace assetgen {

struct GlbVertex {
  engine::Vec3 position;
  engine::Vec3 normal;
  engine::Vec2 uv;
};

enum class IndexWidth {
  Automatic,  // 16-bit while the vertices allow it, else 32-bit
  Bits32,
  None,  // the triangles are written out vertex by vertex
};

struct GlbMesh {
  std::vector<GlbVertex> vertices;
  std::vector<std::uint32_t> indices;          // a triangle list
  std::vector<std::array<float, 4>> colors;    // COLOR_0 per vertex, or none
  std::array<float, 4> baseColor{1, 1, 1, 1};  // the material's base colour factor
  IndexWidth indexWidth = IndexWidth::Automatic;
};

struct GlbNode {
  int mesh = -1;
  engine::Vec3 translation;
  std::array<float, 4> rotation{0, 0, 0, 1};  // unit quaternion x, y, z, w
  engine::Vec3 scale{1, 1, 1};
  std::vector<int> children;
};

struct GlbScene {
  std::vector<GlbMesh> meshes;
  std::vector<GlbNode> nodes;
  std::vector<int> roots;  // the nodes of the one scene

  // A scene of one mesh under one node without a transform.
  static GlbScene of(GlbMesh mesh);
};

// The file's bytes; the same scene always gives the same bytes.
std::vector<std::uint8_t> encodeGlb(const GlbScene& scene);

// Writes the file, creating its folder; false (with a log line) on failure.
bool writeGlb(const GlbScene& scene, const std::string& path);

}  // namespace assetgen
