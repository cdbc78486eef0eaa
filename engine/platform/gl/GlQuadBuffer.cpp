/*
 * Copies a pass's quads into a staging list of packed vertices, streams that into a vertex buffer
 * and draws ranges of it through an index buffer filled in advance. The index pattern is the same
 * for every quad, so it is rewritten only when the capacity grows. Creation comes first, then an
 * upload, then draws with the vertex array bound.
 */
#include "engine/platform/gl/GlQuadBuffer.h"

#include <cstddef>

#include "engine/platform/gl/GlShaders.h"

namespace engine::gl {

GlQuadBuffer::~GlQuadBuffer() {
  if (vertexArray_ == 0) return;
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void GlQuadBuffer::create() {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The vertex array records this binding, so binding the array alone is enough before a draw.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  pointAttribute(attrib::kPosition, 3, GL_FLOAT, stride, offsetof(Vertex, position));
  pointAttribute(attrib::kTexCoord, 2, GL_FLOAT, stride, offsetof(Vertex, texCoord));
  pointAttribute(attrib::kColor, 4, GL_UNSIGNED_BYTE, stride, offsetof(Vertex, color));
  reserve(256);
  glBindVertexArray(0);
}

// Expects the vertex array and the vertex buffer to be bound, since both allocations go to
// whatever is bound. Capacity doubles until it fits: from 256, a request for 600 quads gives 1024.
void GlQuadBuffer::reserve(std::size_t quads) {
  if (quads <= capacity_) return;
  std::size_t capacity = capacity_ == 0 ? quads : capacity_;
  while (capacity < quads) capacity *= 2;
  std::vector<std::uint32_t> indices(capacity * 6);
  for (std::uint32_t quad = 0; quad < capacity; ++quad) {
    const std::uint32_t v = quad * 4;  // bottom-left, bottom-right, top-left, top-right
    // Both triangles wind the same way and share the diagonal. Quad 2 starts at vertex 8 and gives
    // 8, 9, 10 and 10, 9, 11.
    const std::uint32_t corners[6] = {v, v + 1, v + 2, v + 2, v + 1, v + 3};
    for (int i = 0; i < 6; ++i) indices[quad * 6 + i] = corners[i];
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * 4 * sizeof(Vertex)), nullptr,
               GL_STREAM_DRAW);
  staging_.reserve(capacity * 4);
  capacity_ = capacity;
}

void GlQuadBuffer::upload(std::span<const Quad> quads) {
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  reserve(quads.size());
  staging_.clear();
  for (const Quad& quad : quads) {
    for (const QuadVertex& v : quad) {
      staging_.push_back({{v.position.x, v.position.y, v.position.z},
                          {v.texCoord.x, v.texCoord.y},
                          {v.color.r, v.color.g, v.color.b, v.color.a}});
    }
  }
  // Orphaning the old storage lets the driver keep drawing from it meanwhile.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * 4 * sizeof(Vertex)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(staging_.size() * sizeof(Vertex)),
                  staging_.data());
}

void GlQuadBuffer::draw(std::uint32_t first, std::uint32_t count) const {
  // The offset is in bytes: starting at quad 3 skips 3 * 6 * 4 = 72 bytes of indices.
  const auto offset = static_cast<std::uintptr_t>(first) * 6 * sizeof(std::uint32_t);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(offset));
}

}  // namespace engine::gl
