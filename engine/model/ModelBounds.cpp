#include "engine/model/ModelBounds.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

// Column-major 4x4, as glTF stores it.
using Matrix = std::array<double, 16>;

constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix r{};
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
      r[column * 4 + row] = sum;
    }
  return r;
}

Matrix localTransform(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    Matrix m;
    std::copy(node.matrix.begin(), node.matrix.end(), m.begin());
    return m;
  }
  const auto& t = node.translation;
  const auto& r = node.rotation;
  const auto& s = node.scale;
  const double tx = t.size() == 3 ? t[0] : 0, ty = t.size() == 3 ? t[1] : 0, tz = t.size() == 3 ? t[2] : 0;
  const double qx = r.size() == 4 ? r[0] : 0, qy = r.size() == 4 ? r[1] : 0;
  const double qz = r.size() == 4 ? r[2] : 0, qw = r.size() == 4 ? r[3] : 1;
  const double sx = s.size() == 3 ? s[0] : 1, sy = s.size() == 3 ? s[1] : 1, sz = s.size() == 3 ? s[2] : 1;
  // Rotation matrix of the unit quaternion, columns scaled, then translated.
  return {(1 - 2 * (qy * qy + qz * qz)) * sx, 2 * (qx * qy + qz * qw) * sx, 2 * (qx * qz - qy * qw) * sx, 0,
          2 * (qx * qy - qz * qw) * sy, (1 - 2 * (qx * qx + qz * qz)) * sy, 2 * (qy * qz + qx * qw) * sy, 0,
          2 * (qx * qz + qy * qw) * sz, 2 * (qy * qz - qx * qw) * sz, (1 - 2 * (qx * qx + qy * qy)) * sz, 0,
          tx, ty, tz, 1};
}

struct BoundsBuilder {
  Aabb box{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
           {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
            std::numeric_limits<float>::lowest()}};
  bool any = false;

  void add(const Matrix& m, const float* p) {
    const auto x = static_cast<float>(m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12]);
    const auto y = static_cast<float>(m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13]);
    const auto z = static_cast<float>(m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]);
    box.min = {std::min(box.min.x, x), std::min(box.min.y, y), std::min(box.min.z, z)};
    box.max = {std::max(box.max.x, x), std::max(box.max.y, y), std::max(box.max.z, z)};
    any = true;
  }
};

// Adds the positions of one primitive; false when the accessor is malformed.
bool addPositions(const tinygltf::Model& model, int accessorIndex, const Matrix& m, BoundsBuilder& bounds) {
  if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return false;
  const auto& accessor = model.accessors[accessorIndex];
  if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || accessor.type != TINYGLTF_TYPE_VEC3) return false;
  if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(model.bufferViews.size())) return false;
  const auto& view = model.bufferViews[accessor.bufferView];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return false;
  const auto& data = model.buffers[view.buffer].data;
  const std::size_t stride = view.byteStride ? view.byteStride : 3 * sizeof(float);
  const std::size_t start = view.byteOffset + accessor.byteOffset;
  if (accessor.count > 0 && (start + (accessor.count - 1) * stride + 3 * sizeof(float) > data.size() ||
                             start + (accessor.count - 1) * stride + 3 * sizeof(float) > view.byteOffset + view.byteLength))
    return false;
  for (std::size_t i = 0; i < accessor.count; ++i) {
    float p[3];
    std::memcpy(p, data.data() + start + i * stride, sizeof p);
    bounds.add(m, p);
  }
  return true;
}

bool addNode(const tinygltf::Model& model, int nodeIndex, const Matrix& parent, BoundsBuilder& bounds, int depth) {
  if (nodeIndex < 0 || nodeIndex >= static_cast<int>(model.nodes.size()) || depth > 64) return false;
  const auto& node = model.nodes[nodeIndex];
  const Matrix world = multiply(parent, localTransform(node));
  if (node.mesh >= 0) {
    if (node.mesh >= static_cast<int>(model.meshes.size())) return false;
    for (const auto& primitive : model.meshes[node.mesh].primitives) {
      const auto position = primitive.attributes.find("POSITION");
      if (position != primitive.attributes.end() && !addPositions(model, position->second, world, bounds)) return false;
    }
  }
  for (int child : node.children)
    if (!addNode(model, child, world, bounds, depth + 1)) return false;
  return true;
}

// Images are not needed to measure a model: skip decoding them.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;
}

}  // namespace

std::optional<Aabb> readModelBounds(const std::vector<unsigned char>& bytes, const std::string& name) {
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(skipImage, nullptr);
  tinygltf::Model model;
  std::string error, warning;
  if (!loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), static_cast<unsigned>(bytes.size()))) {
    log("ModelBounds: cannot read %s: %s", name.c_str(), error.c_str());
    return std::nullopt;
  }
  BoundsBuilder bounds;
  bool wellFormed = true;
  if (model.scenes.empty()) {
    for (int i = 0; i < static_cast<int>(model.nodes.size()) && wellFormed; ++i)
      wellFormed = addNode(model, i, kIdentity, bounds, 0);
  } else {
    const int sceneIndex = model.defaultScene >= 0 && model.defaultScene < static_cast<int>(model.scenes.size())
                               ? model.defaultScene
                               : 0;
    for (int root : model.scenes[sceneIndex].nodes)
      if (!(wellFormed = addNode(model, root, kIdentity, bounds, 0))) break;
  }
  if (!wellFormed) {
    log("ModelBounds: %s has malformed vertex data", name.c_str());
    return std::nullopt;
  }
  if (!bounds.any) {
    log("ModelBounds: %s has no vertex positions", name.c_str());
    return std::nullopt;
  }
  return bounds.box;
}

std::optional<Aabb> readModelBoundsFromFile(const std::string& fileName) {
  const auto bytes = FileUtils::getInstance().getDataFromFile(fileName);
  if (!bytes) return std::nullopt;
  return readModelBounds(*bytes, fileName);
}

}  // namespace engine
