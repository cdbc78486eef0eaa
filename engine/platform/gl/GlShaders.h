#pragma once
// The renderer's programs and their vertex layouts. The benchmark's
// hand-written reference loop draws with these same programs, so the two are
// compared on equal terms.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/platform/gl/GlProgram.h"
#include "engine/render/Veil.h"

namespace engine::gl {

// Vertex attribute locations shared by the sources and the buffer set-up.
namespace attrib {
inline constexpr GLuint kPosition = 0;
inline constexpr GLuint kNormal = 1;
inline constexpr GLuint kTexCoord = 2;
inline constexpr GLuint kColor = 3;
// Per instance: the world matrix in four columns, the normal matrix in three,
// the tint.
inline constexpr GLuint kWorld0 = 4;
inline constexpr GLuint kNormal0 = 8;
inline constexpr GLuint kTint = 11;
}  // namespace attrib

// Feeds attribute `location` from the bound vertex buffer: `components` values
// of `type` at `offset` bytes into each vertex of `stride` bytes. Bytes are read
// as 0..1 (colours), floats as they are.
inline void pointAttribute(GLuint location, GLint components, GLenum type, GLsizei stride,
                           std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, type, type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE,
                        stride, reinterpret_cast<const void*>(offset));
}

inline constexpr int kMaxDirectionalLights = 4;

// One per model instance; the world matrix and normal matrix column-major.
struct MeshInstance {
  float world[16];
  float normal[9];
  std::uint8_t tint[4];
};
static_assert(sizeof(MeshInstance) == 104);

// Every program's veil (see engine/render/Veil.h): the fragment's colour goes
// to mix(colour, uVeilColour, uVeilWeight), the alpha left alone for blended
// work (the blend then carries the veil) and veiled for opaque work.
struct VeilUniforms {
  GLint colour = -1;
  GLint weight = -1;
  void find(const GlProgram& program);
  // On the program in use; nothing on a program built without the veil.
  void set(const Veil& veil, bool blended) const;
};

// Lit meshes: texture x vertex colour x base colour x tint x light, or
// (untextured) the same without the texture.
struct MeshProgram {
  GlProgram program;
  GLint viewProjection = -1;
  GLint baseColor = -1;
  GLint lit = -1;
  GLint ambient = -1;
  GLint lightDirection = -1;
  GLint lightColor = -1;
  VeilUniforms veil;
  bool build(bool textured, bool veiled = false);
};

// Quads in world space: texture x vertex colour, or (untextured) the vertex
// colour alone.
struct QuadProgram {
  GlProgram program;
  GLint viewProjection = -1;
  VeilUniforms veil;
  bool build(bool textured, bool veiled = false);
};

// A cube map seen through every pixel nothing else covers, times a tint.
struct SkyboxProgram {
  GlProgram program;
  GLint skyRays = -1;
  GLint tint = -1;
  VeilUniforms veil;
  bool build(bool veiled = false);
};

// The sources of the programs, without the version line (for checks that
// compile them for another profile).
struct ProgramSources {
  const char* name;
  const char* vertex;
  const char* fragment;
};
std::span<const ProgramSources> programSources();

// Points the per-instance attributes of the bound vertex array at `offset` in
// the bound GL_ARRAY_BUFFER of MeshInstance records.
void pointInstanceAttributes(GLintptr offset);

// Sets the per-instance attributes as constants for a non-instanced draw.
void setInstanceConstants(const MeshInstance& instance);

}  // namespace engine::gl
