#pragma once
// The quads of one pass, streamed into one vertex buffer each pass and drawn as
// indexed triangles, one draw call per batch. Buffers grow to the largest pass
// seen and are then reused.

#include <epoxy/gl.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/RenderPass.h"

namespace engine::gl {

class GlQuadBuffer {
 public:
  GlQuadBuffer() = default;
  ~GlQuadBuffer();
  GlQuadBuffer(const GlQuadBuffer&) = delete;
  GlQuadBuffer& operator=(const GlQuadBuffer&) = delete;

  void create();
  // Uploads the quads and leaves the vertex array bound.
  void upload(std::span<const Quad> quads);
  void bind() const { glBindVertexArray(vertexArray_); }
  // Draws quads [first, first + count) of the last upload.
  void draw(std::uint32_t first, std::uint32_t count) const;

 private:
  struct Vertex {
    float position[3];
    float texCoord[2];
    std::uint8_t color[4];
  };

  void reserve(std::size_t quads);

  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  std::size_t capacity_ = 0;  // quads
  std::vector<Vertex> staging_;
};

}  // namespace engine::gl
