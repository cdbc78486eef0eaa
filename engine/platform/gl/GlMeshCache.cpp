/*
 * Builds the vertex arrays and buffers of a model the first time its primitives are asked for,
 * then hands back the stored list on later calls. Each primitive has its indices checked, is
 * interleaved into one vertex layout and is uploaded; one that fails the check is left out, so the
 * list can be shorter than the model's own. The stored GL names are plain numbers, so release and
 * clear delete them before dropping an entry. The destructor does the same, so it too needs the
 * context current.
 */
#include "engine/platform/gl/GlMeshCache.h"

#include <cstddef>

#include "engine/platform/gl/GlShaders.h"

namespace engine::gl {
namespace {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 texCoord;
  std::array<float, 4> color;
};

// The positions set the vertex count, and shorter attribute lists are padded: with 4 positions and
// 2 colours, vertices 2 and 3 become white.
std::vector<MeshVertex> interleave(const ModelPrimitive& primitive) {
  std::vector<MeshVertex> vertices(primitive.positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    MeshVertex& v = vertices[i];
    v.position = primitive.positions[i];
    v.normal = i < primitive.normals.size() ? primitive.normals[i] : Vec3{};
    v.texCoord = i < primitive.texCoords.size() ? primitive.texCoords[i] : Vec2{};
    v.color = i < primitive.colors.size() ? primitive.colors[i] : std::array<float, 4>{1, 1, 1, 1};
  }
  return vertices;
}

void pointVertexAttributes() {
  constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  pointAttribute(attrib::kPosition, 3, GL_FLOAT, stride, offsetof(MeshVertex, position));
  pointAttribute(attrib::kNormal, 3, GL_FLOAT, stride, offsetof(MeshVertex, normal));
  pointAttribute(attrib::kTexCoord, 2, GL_FLOAT, stride, offsetof(MeshVertex, texCoord));
  pointAttribute(attrib::kColor, 4, GL_FLOAT, stride, offsetof(MeshVertex, color));
}

void enableInstanceAttributes() {
  // Relies on the locations from kWorld0 to kTint being consecutive. Their pointers are not set
  // here because the place in the instance buffer changes with each draw.
  for (GLuint location = attrib::kWorld0; location <= attrib::kTint; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
}

// A broken index would make the GPU read past the vertex buffer.
bool drawable(const ModelPrimitive& primitive) {
  if (primitive.triangleCount() == 0) return false;
  for (std::uint32_t index : primitive.indices) {
    // With 4 positions the highest valid index is 3; a single index of 4 drops the whole
    // primitive.
    if (index >= primitive.positions.size()) return false;
  }
  return true;
}

}  // namespace

GpuPrimitive uploadPrimitive(const ModelPrimitive& primitive) {
  GpuPrimitive gpu;
  gpu.baseColor = primitive.baseColor;
  const std::vector<MeshVertex> vertices = interleave(primitive);
  glGenVertexArrays(1, &gpu.vertexArray);
  // Bound before the attributes and the index buffer are set, because the vertex array records
  // both.
  glBindVertexArray(gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_STATIC_DRAW);
  pointVertexAttributes();
  enableInstanceAttributes();
  if (primitive.indices.empty()) {
    gpu.count = static_cast<GLsizei>(vertices.size());
  } else {
    glGenBuffers(1, &gpu.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(primitive.indices.size() * sizeof(std::uint32_t)),
                 primitive.indices.data(), GL_STATIC_DRAW);
    gpu.count = static_cast<GLsizei>(primitive.indices.size());
  }
  glBindVertexArray(0);
  return gpu;
}

void destroyPrimitive(GpuPrimitive& primitive) {
  glDeleteVertexArrays(1, &primitive.vertexArray);
  glDeleteBuffers(1, &primitive.vertexBuffer);
  if (primitive.indexBuffer != 0) glDeleteBuffers(1, &primitive.indexBuffer);
  // Zeroed names make a second call harmless, since OpenGL ignores deletes of 0.
  primitive = {};
}

GlMeshCache::~GlMeshCache() {
  clear();
}

const std::vector<GpuPrimitive>& GlMeshCache::primitives(const ModelData& model) {
  auto found = models_.find(&model);
  if (found != models_.end()) return found->second;
  std::vector<GpuPrimitive> uploaded;
  for (const ModelMesh& mesh : model.meshes) {
    for (const ModelPrimitive& primitive : mesh.primitives) {
      if (drawable(primitive)) uploaded.push_back(uploadPrimitive(primitive));
    }
  }
  // An empty list is stored too, so a model with nothing drawable is not examined again.
  // References into the map survive later insertions and last until release or clear.
  return models_.emplace(&model, std::move(uploaded)).first->second;
}

void GlMeshCache::release(const ModelData& model) {
  auto found = models_.find(&model);
  if (found == models_.end()) return;
  for (GpuPrimitive& primitive : found->second) destroyPrimitive(primitive);
  models_.erase(found);
}

void GlMeshCache::clear() {
  for (auto& [model, primitives] : models_) {
    for (GpuPrimitive& primitive : primitives) destroyPrimitive(primitive);
  }
  models_.clear();
}

}  // namespace engine::gl
