/*
 * Turns the bytes of a binary glTF model into ModelData: plain vertex arrays in model space, or
 * nothing and a logged reason. load() has tinygltf parse the container with images skipped and
 * other files refused, then Reader walks the nodes from the roots down, multiplying transforms as
 * it goes. Each primitive of a placed mesh is counted against the caps, copied out of its buffer
 * with range checks, and baked with the node's world matrix. The first fault ends the walk and
 * refuses the whole model. Reader keeps its progress in members, so each load makes a new one.
 */
#include "engine/model/ModelData.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

// Column-major 4x4, as glTF stores it.
using Matrix = std::array<double, 16>;

constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// Bounds the recursion of readNode. Roots are at depth 0, so a chain of 65 nodes passes and a 66th
// is refused.
constexpr int kMaxNodeDepth = 64;
// Vertices and indices over every placement of every mesh. The game's largest model
// has a few thousand; the cap keeps a file that places one big mesh many times from
// taking the memory of the machine.
constexpr std::size_t kMaxVertices = std::size_t{1} << 22;
// 12,582,912 indices, enough for 4,194,304 triangles.
constexpr std::size_t kMaxIndices = std::size_t{3} << 22;

// Points are columns, so b applies first. With a moving x by 10 and b scaling by 2, a point at x =
// 1 lands at 12, not 22.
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

// tinygltf leaves the vector empty when the file omits a property, so a size mismatch means the
// property's neutral value is used.
double component(const std::vector<double>& values, std::size_t size, std::size_t i,
                 double fallback) {
  return values.size() == size ? values[i] : fallback;
}

Matrix localTransform(const tinygltf::Node& node) {
  // A node gives either a full matrix or separate translation, rotation and scale; a matrix takes
  // precedence and the other three are then ignored.
  if (node.matrix.size() == 16) {
    Matrix m;
    std::copy(node.matrix.begin(), node.matrix.end(), m.begin());
    return m;
  }
  const auto& t = node.translation;
  const auto& r = node.rotation;
  const auto& s = node.scale;
  // With no rotation given the quaternion is (0, 0, 0, 1), which makes the rotation the identity.
  // A quarter turn about z, (0, 0, 0.7071, 0.7071), gives a first column of (0, 1, 0): x turns
  // into y.
  const double qx = component(r, 4, 0, 0), qy = component(r, 4, 1, 0);
  const double qz = component(r, 4, 2, 0), qw = component(r, 4, 3, 1);
  const double sx = component(s, 3, 0, 1), sy = component(s, 3, 1, 1), sz = component(s, 3, 2, 1);
  // Rotation matrix of the unit quaternion, columns scaled, then translated.
  return {(1 - 2 * (qy * qy + qz * qz)) * sx,
          2 * (qx * qy + qz * qw) * sx,
          2 * (qx * qz - qy * qw) * sx,
          0,
          2 * (qx * qy - qz * qw) * sy,
          (1 - 2 * (qx * qx + qz * qz)) * sy,
          2 * (qy * qz + qx * qw) * sy,
          0,
          2 * (qx * qz + qy * qw) * sz,
          2 * (qy * qz - qx * qw) * sz,
          (1 - 2 * (qx * qx + qy * qy)) * sz,
          0,
          component(t, 3, 0, 0),
          component(t, 3, 1, 0),
          component(t, 3, 2, 0),
          1};
}

// The sums run in double and are narrowed only at the end, so deep node chains lose less
// precision.
Vec3 transformPoint(const Matrix& m, Vec3 p) {
  return {static_cast<float>(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]),
          static_cast<float>(m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]),
          static_cast<float>(m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14])};
}

// Determinant of the upper left 3x3 part, without the translation. Its sign tells whether the
// transform mirrors: scaling by (-1, 1, 1) gives -1. Zero means that space is flattened.
double determinant3(const Matrix& m) {
  return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
         m[8] * (m[1] * m[6] - m[5] * m[2]);
}

// Normals go through the inverse transpose of the linear part; the cofactor
// matrix is that times the determinant, so only its sign needs correcting.
Vec3 transformNormal(const Matrix& m, double sign, Vec3 n) {
  // Cofactors stored column by column, so the x row is c[0], c[3], c[6]. Scaling by (2, 1, 1)
  // gives the diagonal 1, 2, 2: a normal (0.6, 0.8, 0) becomes (0.6, 1.6, 0) before it is
  // normalised, leaning away from the stretched axis as it must.
  const double c[9] = {
      m[5] * m[10] - m[6] * m[9], m[6] * m[8] - m[4] * m[10], m[4] * m[9] - m[5] * m[8],
      m[9] * m[2] - m[10] * m[1], m[10] * m[0] - m[8] * m[2], m[8] * m[1] - m[9] * m[0],
      m[1] * m[6] - m[2] * m[5],  m[2] * m[4] - m[0] * m[6],  m[0] * m[5] - m[1] * m[4]};
  const Vec3 r{static_cast<float>(sign * (c[0] * n.x + c[3] * n.y + c[6] * n.z)),
               static_cast<float>(sign * (c[1] * n.x + c[4] * n.y + c[7] * n.z)),
               static_cast<float>(sign * (c[2] * n.x + c[5] * n.y + c[8] * n.z))};
  const float length = r.length();
  // A flattening transform can reduce the normal to zero; the incoming one is then kept rather
  // than dividing by zero.
  return length > 0 ? r * (1.0f / length) : n;
}

// Reads the glTF document; the first fault found is kept for problem().
class Reader {
 public:
  // Only a reference is kept, so the model must outlive the reader.
  explicit Reader(const tinygltf::Model& model) : model_(model) {}

  std::optional<ModelData> read() {
    ModelData data;
    if (!readScene(data)) return std::nullopt;
    if (data.meshes.empty()) {
      fail("it has no vertex positions");
      return std::nullopt;
    }
    data.bounds = bounds(data);
    return data;
  }
  const std::string& problem() const { return problem_; }

 private:
  // Keeps the first fault found; answers false so that callers can return it.
  bool fail(const char* why, const char* what = nullptr) {
    // The subject goes in front: fail("uses a sparse accessor", "NORMAL") reads "NORMAL uses a
    // sparse accessor". Later faults do not replace the first.
    if (problem_.empty()) problem_ = what ? std::string(what) + " " + why : std::string(why);
    return false;
  }

  template <typename T>
  bool validIndex(int index, const std::vector<T>& list) const {
    // tinygltf marks an absent reference with -1, so this rejects absent references as well as
    // those past the end.
    return index >= 0 && index < static_cast<int>(list.size());
  }

  bool readScene(ModelData& data) {
    visited_.assign(model_.nodes.size(), false);
    if (model_.scenes.empty()) {
      // Without any scene, each node that is nobody's child is taken as a root.
      const std::vector<bool> roots = rootNodes();
      for (int i = 0; i < static_cast<int>(model_.nodes.size()); ++i)
        if (roots[i] && !readNode(i, kIdentity, 0, data)) return false;
      return true;
    }
    // defaultScene is -1 when the file names none; the first scene is used then, and also when the
    // index is out of range.
    const int scene = validIndex(model_.defaultScene, model_.scenes) ? model_.defaultScene : 0;
    for (int root : model_.scenes[scene].nodes)
      if (!readNode(root, kIdentity, 0, data)) return false;
    return true;
  }

  std::vector<bool> rootNodes() const {
    std::vector<bool> roots(model_.nodes.size(), true);
    // A bad child index is only passed over here, to keep the write inside the list; readNode
    // refuses it when it reaches the parent.
    for (const auto& node : model_.nodes)
      for (int child : node.children)
        if (validIndex(child, model_.nodes)) roots[child] = false;
    return roots;
  }

  // A node graph is a forest: each node is placed once. A node listed as a child
  // twice (or as its own ancestor) would have the reader visit it once per path,
  // which grows as two to the power of the depth.
  bool readNode(int nodeIndex, const Matrix& parent, int depth, ModelData& data) {
    if (!validIndex(nodeIndex, model_.nodes)) return fail("a node index is out of range");
    if (visited_[nodeIndex]) return fail("a node is reached twice (a cycle or a shared child)");
    // Marked before the children are visited and never cleared, so a node that leads back to
    // itself is caught on its second visit, long before the depth limit.
    visited_[nodeIndex] = true;
    if (depth > kMaxNodeDepth) return fail("the node hierarchy is too deep");
    const auto& node = model_.nodes[nodeIndex];
    // The local transform applies first and the parent's after it, so world takes the node's own
    // space straight to model space.
    const Matrix world = multiply(parent, localTransform(node));
    // A node without a mesh still matters: its transform carries on to its children.
    if (node.mesh >= 0) {
      if (!validIndex(node.mesh, model_.meshes)) return fail("a mesh index is out of range");
      ModelMesh mesh;
      // Primitives are read again for every placement, because bake() overwrites the positions. A
      // mesh placed by two nodes yields two ModelMesh entries with their own vertices, and counts
      // twice against the caps.
      for (const auto& primitive : model_.meshes[node.mesh].primitives) {
        auto read = readPrimitive(primitive);
        if (!read) return false;
        bake(world, *read);
        mesh.primitives.push_back(std::move(*read));
      }
      data.meshes.push_back(std::move(mesh));
    }
    for (int child : node.children)
      if (!readNode(child, world, depth + 1, data)) return false;
    return true;
  }

  std::optional<ModelPrimitive> readPrimitive(const tinygltf::Primitive& source) {
    // A mode of -1 means the file left it out, and glTF's default is triangles. Strips, fans,
    // lines and points are refused.
    if (source.mode != -1 && source.mode != TINYGLTF_MODE_TRIANGLES) {
      fail("only triangle lists are supported");
      return std::nullopt;
    }
    ModelPrimitive out;
    // Answers the accessor index of a vertex attribute, or -1 when the primitive lacks it.
    const auto attribute = [&source](const char* key) {
      const auto found = source.attributes.find(key);
      return found == source.attributes.end() ? -1 : found->second;
    };
    const int position = attribute("POSITION");
    if (position < 0) {
      fail("a primitive has no POSITION");
      return std::nullopt;
    }
    if (!withinBudget(position, source.indices)) return std::nullopt;
    if (!readVec3s(position, out.positions, "POSITION")) return std::nullopt;
    const std::size_t count = out.positions.size();
    // The optional attributes may be absent, which leaves their arrays empty, but one that is
    // present and unreadable refuses the model.
    if (attribute("NORMAL") >= 0 && !readVec3s(attribute("NORMAL"), out.normals, "NORMAL"))
      return std::nullopt;
    if (attribute("TEXCOORD_0") >= 0 && !readTexCoords(attribute("TEXCOORD_0"), out.texCoords))
      return std::nullopt;
    if (attribute("COLOR_0") >= 0 && !readColors(attribute("COLOR_0"), out.colors))
      return std::nullopt;
    // Vertices are looked up with one index in all arrays, so each filled array must be as long as
    // the positions.
    if ((!out.normals.empty() && out.normals.size() != count) ||
        (!out.texCoords.empty() && out.texCoords.size() != count) ||
        (!out.colors.empty() && out.colors.size() != count)) {
      fail("the vertex attributes have different counts");
      return std::nullopt;
    }
    if (source.indices >= 0 && !readIndices(source.indices, count, out.indices))
      return std::nullopt;
    // Four vertices alone are refused, while four vertices with six indices make two triangles.
    if ((out.indices.empty() ? count : out.indices.size()) % 3 != 0) {
      fail("the triangle list is not a multiple of three");
      return std::nullopt;
    }
    readMaterial(source.material, out);
    return out;
  }

  // Counts a primitive's vertices and indices against the model's caps before
  // anything is copied.
  bool withinBudget(int position, int indices) {
    const auto count = [this](int accessor) -> std::size_t {
      if (!validIndex(accessor, model_.accessors)) return 0;
      // Clamped to one past the larger cap: a huge count still fails the test below, yet cannot
      // wrap the running totals. An absent index list counts as 0.
      return std::min<std::size_t>(model_.accessors[accessor].count, kMaxIndices + 1);
    };
    // The totals run over the whole model, so many small placements can reach the caps as surely
    // as one large mesh.
    vertices_ += count(position);
    indices_ += count(indices);
    if (vertices_ <= kMaxVertices && indices_ <= kMaxIndices) return true;
    return fail("it places more vertices than a model may have");
  }

  void readMaterial(int material, ModelPrimitive& out) const {
    // A primitive without a valid material keeps the default white baseColor; this is not a fault.
    if (!validIndex(material, model_.materials)) return;
    const auto& factor = model_.materials[material].pbrMetallicRoughness.baseColorFactor;
    if (factor.size() == 4)
      for (std::size_t i = 0; i < 4; ++i) out.baseColor[i] = static_cast<float>(factor[i]);
  }

  // The element bytes of an accessor, checked against its view and buffer.
  struct Elements {
    // Points into the model's own buffer, so it is valid only while the model lives; null when
    // count is 0.
    const unsigned char* first = nullptr;
    std::size_t stride = 0;
    std::size_t count = 0;
  };

  static int componentSize(int componentType) {
    switch (componentType) {
      case TINYGLTF_COMPONENT_TYPE_BYTE:
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return 1;
      case TINYGLTF_COMPONENT_TYPE_SHORT:
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return 2;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
      case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return 4;
      default:
        // readFloats and readIndices check the component type before they call elements(), so 0
        // does not reach the stride arithmetic there.
        return 0;
    }
  }

  const tinygltf::Accessor* accessorAt(int index, const char* what) {
    if (validIndex(index, model_.accessors)) return &model_.accessors[index];
    fail("has an accessor index out of range", what);
    return nullptr;
  }

  std::optional<Elements> elements(const tinygltf::Accessor& accessor, int components,
                                   const char* what) {
    // A sparse accessor replaces some elements with values stored elsewhere, which a plain walk
    // over the buffer view would miss.
    if (accessor.sparse.isSparse) {
      fail("uses a sparse accessor", what);
      return std::nullopt;
    }
    if (!validIndex(accessor.bufferView, model_.bufferViews)) {
      fail("has no valid buffer view", what);
      return std::nullopt;
    }
    const auto& view = model_.bufferViews[accessor.bufferView];
    if (!validIndex(view.buffer, model_.buffers)) {
      fail("has a buffer index out of range", what);
      return std::nullopt;
    }
    const std::size_t bufferSize = model_.buffers[view.buffer].data.size();
    const std::size_t elementSize =
        static_cast<std::size_t>(componentSize(accessor.componentType)) * components;
    // A byteStride of 0 means tightly packed. Float positions then step by 12 bytes; interleaved
    // with float normals, the file gives 24.
    const std::size_t stride = view.byteStride ? view.byteStride : elementSize;
    // Testing the offset first keeps the subtraction from wrapping below zero, and subtracting
    // avoids a sum of offset and length that could overflow.
    if (view.byteOffset > bufferSize || view.byteLength > bufferSize - view.byteOffset) {
      fail("has a buffer view outside its buffer", what);
      return std::nullopt;
    }
    if (stride < elementSize) {
      fail("has a byte stride smaller than its elements", what);
      return std::nullopt;
    }
    // The last element needs only its own size, not a full stride: 3 positions of 12 bytes at
    // stride 24 need 2 * 24 + 12 = 60 bytes, not 72.
    Elements out{nullptr, stride, accessor.count};
    // An empty accessor has no last element, and count - 1 below would wrap. The callers' loops
    // then run zero times and do not touch the null pointer.
    if (accessor.count == 0) return out;
    // Compared by division first so that huge counts cannot overflow.
    if (accessor.byteOffset > view.byteLength ||
        (accessor.count - 1) > (view.byteLength - accessor.byteOffset) / stride ||
        accessor.byteOffset + (accessor.count - 1) * stride + elementSize > view.byteLength) {
      fail("reads past the end of its buffer view", what);
      return std::nullopt;
    }
    out.first = model_.buffers[view.buffer].data.data() + view.byteOffset + accessor.byteOffset;
    return out;
  }

  // Wider values are copied with memcpy because the file's offsets need not suit the alignment of
  // the type.
  static float readComponent(const unsigned char* at, int componentType) {
    switch (componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        // Maps the full range onto 0..1: 255 becomes 1 and 51 becomes 0.2.
        return *at / 255.0f;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, at, sizeof v);
        return v / 65535.0f;
      }
      // Only floats arrive here, since readFloats has refused the other types by then.
      default: {
        float v;
        std::memcpy(&v, at, sizeof v);
        return v;
      }
    }
  }

  // Float components, or (with `normalizedAllowed`) normalised unsigned bytes or shorts.
  bool readFloats(int accessorIndex, int type, bool normalizedAllowed, std::vector<float>& out,
                  const char* what) {
    const auto* found = accessorAt(accessorIndex, what);
    if (!found) return false;
    const auto& accessor = *found;
    const int components = type == TINYGLTF_TYPE_VEC2 ? 2 : type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
    const bool isFloat = accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
    const bool isNormalized =
        accessor.normalized && (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
    // Plain integers are refused even where normalised ones are allowed, because readComponent
    // always divides by the type's maximum.
    if (accessor.type != type || !(isFloat || (normalizedAllowed && isNormalized)))
      return fail("has the wrong element type", what);
    const auto source = elements(accessor, components, what);
    if (!source) return false;
    const int size = componentSize(accessor.componentType);
    // Sized after elements() has checked the count against the bytes present, so a false count in
    // the file cannot ask for a huge array.
    out.resize(source->count * components);
    for (std::size_t i = 0; i < source->count; ++i)
      for (int c = 0; c < components; ++c)
        out[i * components + c] =
            readComponent(source->first + i * source->stride + c * size, accessor.componentType);
    // A NaN or infinity would spread through the transforms into the bounds. Normalised integers
    // cannot hold either, so only float sources are searched.
    if (isFloat && std::any_of(out.begin(), out.end(), [](float v) { return !std::isfinite(v); }))
      return fail("holds a value that is not finite", what);
    return true;
  }

  // Positions and normals must be floats: normalised integers are not allowed here.
  bool readVec3s(int accessorIndex, std::vector<Vec3>& out, const char* what) {
    std::vector<float> f;
    if (!readFloats(accessorIndex, TINYGLTF_TYPE_VEC3, false, f, what)) return false;
    out.resize(f.size() / 3);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = {f[i * 3], f[i * 3 + 1], f[i * 3 + 2]};
    return true;
  }

  bool readTexCoords(int accessorIndex, std::vector<Vec2>& out) {
    std::vector<float> f;
    if (!readFloats(accessorIndex, TINYGLTF_TYPE_VEC2, true, f, "TEXCOORD_0")) return false;
    out.resize(f.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = {f[i * 2], f[i * 2 + 1]};
    return true;
  }

  bool readColors(int accessorIndex, std::vector<std::array<float, 4>>& out) {
    // The index is checked before the type is looked at; a bad one falls through as RGBA and is
    // reported by readFloats.
    const bool rgb = validIndex(accessorIndex, model_.accessors) &&
                     model_.accessors[accessorIndex].type == TINYGLTF_TYPE_VEC3;
    std::vector<float> floats;
    if (!readFloats(accessorIndex, rgb ? TINYGLTF_TYPE_VEC3 : TINYGLTF_TYPE_VEC4, true, floats,
                    "COLOR_0"))
      return false;
    const std::size_t n = rgb ? 3 : 4;
    out.resize(floats.size() / n);
    // RGB sources get an alpha of 1, so the result has four components either way.
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = {floats[i * n], floats[i * n + 1], floats[i * n + 2],
                rgb ? 1.0f : floats[i * n + 3]};
    return true;
  }

  bool readIndices(int accessorIndex, std::size_t vertexCount, std::vector<std::uint32_t>& out) {
    const auto* found = accessorAt(accessorIndex, "the index list");
    if (!found) return false;
    const auto& accessor = *found;
    const int type = accessor.componentType;
    if (accessor.type != TINYGLTF_TYPE_SCALAR || (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                                  type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                                  type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
      return fail("the index list has the wrong element type");
    const auto source = elements(accessor, 1, "the index list");
    if (!source) return false;
    out.resize(source->count);
    for (std::size_t i = 0; i < source->count; ++i) {
      const unsigned char* at = source->first + i * source->stride;
      // This already is the value of an 8-bit index; the wider types replace it below.
      std::uint32_t value = *at;
      if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
        std::uint16_t v;
        std::memcpy(&v, at, sizeof v);
        value = v;
      } else if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
        std::memcpy(&value, at, sizeof value);
      }
      // With 24 vertices the highest index allowed is 23. Whoever draws from these arrays can then
      // look up every index without checking it again.
      if (value >= vertexCount) return fail("an index points past the vertices");
      out[i] = value;
    }
    return true;
  }

  // Moves a primitive into model space; a mirroring transform also turns the
  // triangles round so that their front faces stay outside.
  static void bake(const Matrix& m, ModelPrimitive& p) {
    // Taken once for the whole primitive: the sign corrects the normals and decides whether the
    // winding is turned. A zero determinant counts as not mirrored.
    const double det = determinant3(m);
    for (auto& position : p.positions) position = transformPoint(m, position);
    for (auto& normal : p.normals) normal = transformNormal(m, det < 0 ? -1.0 : 1.0, normal);
    if (det >= 0) return;
    // Without indices there is nothing to swap, so the implied order is written out first: 0 1 2 3
    // 4 5, which the loop below turns into 0 2 1 3 5 4.
    if (p.indices.empty()) {
      p.indices.resize(p.positions.size());
      for (std::size_t i = 0; i < p.indices.size(); ++i)
        p.indices[i] = static_cast<std::uint32_t>(i);
    }
    for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3)
      std::swap(p.indices[i + 1], p.indices[i + 2]);
  }

  static Aabb bounds(const ModelData& data) {
    // The box starts inside out, so the first vertex sets both of its corners.
    constexpr float kMax = std::numeric_limits<float>::max();
    Aabb box{{kMax, kMax, kMax}, {-kMax, -kMax, -kMax}};
    for (const auto& mesh : data.meshes)
      for (const auto& primitive : mesh.primitives)
        for (const Vec3 p : primitive.positions) {
          box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
          box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
        }
    return box;
  }

  const tinygltf::Model& model_;
  std::string problem_;
  std::vector<bool> visited_;
  // Running totals for withinBudget; read() does not reset them, so a Reader is good for one read.
  std::size_t vertices_ = 0;
  std::size_t indices_ = 0;
};

// Images are the engine's business (textures load by file name): never decode
// them here.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
               const unsigned char*, int, void*) {
  // Answering false would make tinygltf fail the whole load; true lets the model through without
  // pixels.
  return true;
}

// A model is one self-contained file: buffers or images in other files are refused.
bool noFileExists(const std::string&, void*) {
  return false;
}
// The path is handed back unchanged, as noFileExists denies every file anyway.
std::string keepPath(const std::string& path, void*) {
  return path;
}
bool refuseRead(std::vector<unsigned char>*, std::string* error, const std::string& path, void*) {
  if (error) *error = "external file " + path + " is not allowed";
  return false;
}
bool refuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
  return false;
}

// What the glTF reader says of a file it refused, without the file's own
// bytes: its JSON errors quote what they read last, which in a damaged file
// is anything (control codes, broken UTF-8) and would reach the terminal.
std::string withoutFileBytes(std::string why) {
  // "a; last read: 'xyz'; expected b" becomes "a; last read: ...; expected b". Without a closing
  // quote and semicolon, everything from the match on is cut.
  constexpr std::string_view kQuoted = "last read: '";
  if (const std::size_t at = why.find(kQuoted); at != std::string::npos) {
    const std::size_t end = why.find("'; ", at + kQuoted.size());
    why.replace(at, (end == std::string::npos ? why.size() : end + 1) - at, "last read: ...");
  }
  while (!why.empty() && why.back() == '\n') why.pop_back();
  for (char& c : why) {
    const auto byte = static_cast<unsigned char>(c);
    // The message ends up as one line of printable ASCII: inner line breaks turn into '?', and a
    // two-byte UTF-8 letter into two of them.
    if (byte < 0x20 || byte >= 0x7f) c = '?';
  }
  return why;
}

// One warning a damaged file: the catalogue measures each model and every
// piece of a row asks for its own, so the same bytes come back again and
// again under their name. Bytes that change (a file written anew) are new.
// Past a few thousand (far more than a game's models; a fuzzer's inputs) a
// refusal is warned about each time rather than remembered.
void warnOnce(const std::string& name, std::span<const unsigned char> bytes,
              const std::string& line) {
  constexpr std::size_t kRemembered = 4096;
  static std::mutex guard;
  static std::set<std::pair<std::string, std::size_t>> warned;
  // Only a hash of the bytes is remembered, not the model itself, so the set stays small.
  const std::size_t contents =
      std::hash<std::string_view>()({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  {
    // The lock covers the lookup and the insertion together, so two threads refusing the same file
    // cannot both log it while there is room in the set. It is released before the logging.
    const std::lock_guard<std::mutex> lock(guard);
    if (warned.contains({name, contents})) return;
    // Once the set is full, entries already in it stay silent and new ones are logged every time.
    if (warned.size() < kRemembered) warned.emplace(name, contents);
  }
  logWarning("ModelData: %s", line.c_str());
}

}  // namespace

std::optional<ModelData> ModelData::load(std::span<const unsigned char> bytes,
                                         const std::string& name) {
  // tinygltf takes the length as an unsigned int, so a larger size would be cut short by the cast
  // below.
  if (bytes.size() > std::numeric_limits<unsigned>::max()) {
    logWarning("ModelData: cannot read %s: the file is too large", name.c_str());
    return std::nullopt;
  }
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(skipImage, nullptr);
  // Set before loading, so that a buffer naming an outside file meets these refusals instead of
  // the disk.
  loader.SetFsCallbacks({noFileExists, keepPath, refuseRead, refuseWrite, nullptr});
  tinygltf::Model model;
  std::string error, warning;
  if (!loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(),
                                   static_cast<unsigned>(bytes.size()))) {
    warnOnce(name, bytes, "cannot read " + name + ": " + withoutFileBytes(error));
    return std::nullopt;
  }
  Reader reader(model);
  std::optional<ModelData> data = reader.read();
  // The reader holds a problem only after a failed read, which is why it is asked for here alone.
  // On success data owns its arrays and does not depend on the tinygltf model.
  if (!data) warnOnce(name, bytes, name + " is malformed: " + reader.problem());
  return data;
}

std::optional<ModelData> ModelData::loadFile(const std::string& fileName) {
  const auto bytes = FileUtils::getInstance().getDataFromFile(fileName);
  // A file that cannot be fetched ends here, before load() and its warnings.
  if (!bytes) return std::nullopt;
  return load(*bytes, fileName);
}

}  // namespace engine
