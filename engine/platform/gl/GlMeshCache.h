#pragma once
// Vertex buffers of the models that have been drawn, keyed by the model's
// address. The scene tells the renderer before a model goes (releaseModel), so
// an address is never reused while its buffers are kept.

#include <epoxy/gl.h>

#include <array>
#include <unordered_map>
#include <vector>

#include "engine/model/ModelData.h"

namespace engine::gl {

struct GpuPrimitive {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;  // 0: the vertices are the triangle list
  GLsizei count = 0;       // indices, or vertices when not indexed
  std::array<float, 4> baseColor{1, 1, 1, 1};
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // Uploads on first use. Every primitive's vertex array has the per-instance
  // attributes enabled with divisor 1; point them before drawing.
  const std::vector<GpuPrimitive>& primitives(const ModelData& model);
  void release(const ModelData& model);
  void clear();

 private:
  std::unordered_map<const ModelData*, std::vector<GpuPrimitive>> models_;
};

// Uploads one primitive: interleaved position, normal (zero when the file has
// none), texture coordinate and colour.
GpuPrimitive uploadPrimitive(const ModelPrimitive& primitive);
void destroyPrimitive(GpuPrimitive& primitive);

}  // namespace engine::gl
