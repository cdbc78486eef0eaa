/*
 * Turns a GlbScene into the bytes of a binary glTF file. `encodeDocument` walks the meshes and
 * nodes and builds the JSON, while a shared BinWriter collects the raw arrays; the JSON refers to
 * those by index, mesh to accessor to buffer view. `encodeGlb` then wraps both parts in chunks
 * behind a header, and `writeGlb` puts the result on disk. The JSON has to be built first, because
 * building it is what fills the binary part.
 */
#include "common/Glb.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace assetgen {
namespace {

using Json = nlohmann::ordered_json;

// These are the OpenGL enum values that glTF uses for component types and buffer view targets.
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// Collects the BIN chunk, one buffer view per array, each 4-byte aligned.
class BinWriter {
 public:
  // Returns the new view's index, which an accessor stores. The padding goes in before the offset
  // is taken: after three 16-bit indices (6 bytes) the next array starts at 8, since floats and
  // 32-bit indices must lie on a multiple of four. The padding belongs to no view's byteLength.
  int addView(const void* data, std::size_t size, int target) {
    while (bytes_.size() % 4) bytes_.push_back(0);
    const std::size_t offset = bytes_.size();
    bytes_.resize(offset + size);
    // An empty vector's data() may be null, and memcpy must not be given a null pointer even for
    // zero bytes.
    if (size) std::memcpy(bytes_.data() + offset, data, size);
    views_.push_back(
        {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}, {"target", target}});
    return static_cast<int>(views_.size()) - 1;
  }

  std::vector<std::uint8_t>& bytes() { return bytes_; }
  Json& views() { return views_; }

 private:
  std::vector<std::uint8_t> bytes_;
  Json views_ = Json::array();
};

// There is no byteOffset because each array has a view of its own and starts where the view does.
Json accessor(int view, int componentType, std::size_t count, const char* type) {
  return {{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}};
}

// The vertices as drawn: expanded by the indices when the mesh is written without them.
std::vector<GlbVertex> drawnVertices(const GlbMesh& mesh) {
  // An indexed mesh keeps its shared vertices. Otherwise indices {0, 1, 2, 0, 2, 3} over four
  // vertices give six, one per triangle corner. Indices are not range-checked, so each must be
  // below the vertex count.
  if (mesh.indexWidth != IndexWidth::None) return mesh.vertices;
  std::vector<GlbVertex> out;
  out.reserve(mesh.indices.size());
  for (std::uint32_t i : mesh.indices) out.push_back(mesh.vertices[i]);
  return out;
}

std::vector<std::array<float, 4>> drawnColors(const GlbMesh& mesh) {
  // Colours are expanded by the same indices as the vertices, because all attributes of a
  // primitive need the same count. This relies on `colors` being empty or as long as `vertices`.
  if (mesh.indexWidth != IndexWidth::None || mesh.colors.empty()) return mesh.colors;
  std::vector<std::array<float, 4>> out;
  for (std::uint32_t i : mesh.indices) out.push_back(mesh.colors[i]);
  return out;
}

Json positionAccessor(const std::vector<GlbVertex>& vertices, BinWriter& bin) {
  std::vector<float> data;
  // The bounds start inside out, so the first vertex sets both. glTF requires min and max on the
  // POSITION accessor, and they are taken from the same floats that are written.
  std::array<float, 3> lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::max()};
  std::array<float, 3> hi{-lo[0], -lo[1], -lo[2]};
  for (const auto& v : vertices) {
    const float p[3] = {v.position.x, v.position.y, v.position.z};
    for (int i = 0; i < 3; ++i) {
      data.push_back(p[i]);
      lo[i] = std::min(lo[i], p[i]);
      hi[i] = std::max(hi[i], p[i]);
    }
  }
  Json a = accessor(bin.addView(data.data(), data.size() * sizeof(float), kArrayBuffer), kFloat,
                    vertices.size(), "VEC3");
  a["min"] = {lo[0], lo[1], lo[2]};
  a["max"] = {hi[0], hi[1], hi[2]};
  return a;
}

// `get` must append exactly `components` floats per vertex, since the element count is worked out
// from the data: four normals make 12 floats, and 12 / 3 = 4.
template <typename Get>
Json floatAccessor(const std::vector<GlbVertex>& vertices, int components, const char* type,
                   Get get, BinWriter& bin) {
  std::vector<float> data;
  for (const auto& v : vertices) get(v, data);
  return accessor(bin.addView(data.data(), data.size() * sizeof(float), kArrayBuffer), kFloat,
                  data.size() / components, type);
}

Json indexAccessor(const GlbMesh& mesh, BinWriter& bin) {
  // The limit keeps 65535 from being used as a 16-bit index, as glTF reserves it for primitive
  // restart. 65535 vertices have 65534 as their highest index and still fit; one more vertex
  // switches to 32 bits, even under Automatic.
  const bool wide = mesh.indexWidth == IndexWidth::Bits32 || mesh.vertices.size() > 0xFFFF;
  if (wide)
    return accessor(bin.addView(mesh.indices.data(), mesh.indices.size() * 4, kElementArrayBuffer),
                    kUnsignedInt, mesh.indices.size(), "SCALAR");
  // Nothing is cut off here as long as every index is below the vertex count, which is at most
  // 65535 on this path.
  std::vector<std::uint16_t> narrow(mesh.indices.begin(), mesh.indices.end());
  return accessor(bin.addView(narrow.data(), narrow.size() * 2, kElementArrayBuffer),
                  kUnsignedShort, narrow.size(), "SCALAR");
}

// `index` is the mesh's place in the scene and also names its material, so `encodeDocument` must
// add one material per mesh in the same order.
Json encodeMesh(const GlbMesh& mesh, int index, Json& accessors, BinWriter& bin) {
  const auto vertices = drawnVertices(mesh);
  // Appends an accessor and returns its index, the form in which attributes and indices refer to
  // it.
  const auto add = [&accessors](Json a) {
    accessors.push_back(std::move(a));
    return static_cast<int>(accessors.size()) - 1;
  };
  Json attributes = Json::object();
  attributes["POSITION"] = add(positionAccessor(vertices, bin));
  attributes["NORMAL"] = add(floatAccessor(
      vertices, 3, "VEC3",
      [](const GlbVertex& v, auto& d) {
        d.insert(d.end(), {v.normal.x, v.normal.y, v.normal.z});
      },
      bin));
  attributes["TEXCOORD_0"] = add(floatAccessor(
      vertices, 2, "VEC2",
      [](const GlbVertex& v, auto& d) {
        d.insert(d.end(), {v.uv.x, v.uv.y});
      },
      bin));
  const auto colors = drawnColors(mesh);
  if (!colors.empty()) {
    std::vector<float> data;
    for (const auto& c : colors) data.insert(data.end(), c.begin(), c.end());
    attributes["COLOR_0"] =
        add(accessor(bin.addView(data.data(), data.size() * sizeof(float), kArrayBuffer), kFloat,
                     colors.size(), "VEC4"));
  }
  // Mode 4 is glTF's triangle list. Without an "indices" entry the vertices are drawn in stored
  // order, which is why they were expanded above.
  Json primitive = {{"attributes", attributes}, {"material", index}, {"mode", 4}};
  if (mesh.indexWidth != IndexWidth::None) primitive["indices"] = add(indexAccessor(mesh, bin));
  return {{"primitives", Json::array({primitive})}};
}

// Values equal to glTF's defaults are left out, so a node with no mesh, children or transform
// becomes an empty object. Mesh and child numbers are passed on unchecked as indices into the
// scene's lists.
Json encodeNode(const GlbNode& node) {
  Json out = Json::object();
  if (node.mesh >= 0) out["mesh"] = node.mesh;
  if (!node.children.empty()) out["children"] = node.children;
  if (node.translation != engine::Vec3{})
    out["translation"] = {node.translation.x, node.translation.y, node.translation.z};
  if (node.rotation != std::array<float, 4>{0, 0, 0, 1}) out["rotation"] = node.rotation;
  if (node.scale != engine::Vec3{1, 1, 1})
    out["scale"] = {node.scale.x, node.scale.y, node.scale.z};
  return out;
}

Json encodeDocument(const GlbScene& scene, BinWriter& bin) {
  Json accessors = Json::array(), meshes = Json::array(), materials = Json::array(),
       nodes = Json::array();
  for (std::size_t i = 0; i < scene.meshes.size(); ++i) {
    const auto& mesh = scene.meshes[i];
    meshes.push_back(encodeMesh(mesh, static_cast<int>(i), accessors, bin));
    materials.push_back({{"pbrMetallicRoughness",
                          {{"baseColorFactor", mesh.baseColor},
                           {"metallicFactor", 0.0},
                           {"roughnessFactor", 1.0}}}});
  }
  for (const auto& node : scene.nodes) nodes.push_back(encodeNode(node));
  while (bin.bytes().size() % 4) bin.bytes().push_back(0);
  // The buffer length is read after the padding above, so it matches the BIN chunk's size exactly.
  return {{"asset", {{"version", "2.0"}, {"generator", "tarmaquest assetgen"}}},
          {"scene", 0},
          {"scenes", Json::array({{{"nodes", scene.roots}}})},
          {"nodes", nodes},
          {"meshes", meshes},
          {"materials", materials},
          {"accessors", accessors},
          {"bufferViews", bin.views()},
          {"buffers", Json::array({{{"byteLength", bin.bytes().size()}}})}};
}

// Writes the low byte first, as GLB demands on any host: 0x46546C67 comes out as 67 6C 54 46, the
// letters "glTF".
void appendWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The stored size leaves out the chunk's own 8-byte header. The caller must already have padded
// the data to a multiple of four.
void appendChunk(std::vector<std::uint8_t>& out, std::uint32_t type, const std::uint8_t* data,
                 std::size_t size) {
  appendWord(out, static_cast<std::uint32_t>(size));
  appendWord(out, type);
  out.insert(out.end(), data, data + size);
}

}  // namespace

// The node and the root list both use index 0, the only entry in each list.
GlbScene GlbScene::of(GlbMesh mesh) {
  GlbScene scene;
  scene.meshes.push_back(std::move(mesh));
  GlbNode node;
  node.mesh = 0;
  scene.nodes.push_back(node);
  scene.roots = {0};
  return scene;
}

std::vector<std::uint8_t> encodeGlb(const GlbScene& scene) {
  BinWriter bin;
  // This call also fills `bin`, so it must come before any use of the binary bytes.
  std::string json = encodeDocument(scene, bin).dump();
  while (json.size() % 4) json.push_back(' ');  // the JSON chunk is padded with spaces
  std::vector<std::uint8_t> out;
  appendWord(out, 0x46546C67);  // "glTF"
  appendWord(out, 2);
  // The total counts the 12-byte header and 8 bytes for each chunk header: 400 bytes of JSON and
  // 96 of data give 12 + 8 + 400 + 8 + 96 = 524. It needs the JSON's padded size.
  appendWord(out, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.bytes().size()));
  appendChunk(out, 0x4E4F534A, reinterpret_cast<const std::uint8_t*>(json.data()),
              json.size());                                              // "JSON"
  appendChunk(out, 0x004E4942, bin.bytes().data(), bin.bytes().size());  // "BIN\0"
  return out;
}

bool writeGlb(const GlbScene& scene, const std::string& path) {
  const auto bytes = encodeGlb(scene);
  std::error_code error;
  // The error code only keeps this from throwing. If the folder is missing afterwards, the stream
  // fails to open, writing does nothing, and the check below reports it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    engine::log("assetgen: cannot write %s", path.c_str());
    return false;
  }
  return true;
}

}  // namespace assetgen
