#include "engine/platform/gl/GlShaders.h"

namespace engine::gl {
namespace {

// Meshes and quads alike: the texture times the colour the vertex stage
// worked out. The coordinate is highp on OpenGL ES: mediump's ten bits are a
// texel of the 2048-texel atlas, and sprites' edges would take in their
// neighbours' texels.
constexpr const char* kTexturedFragment = R"(
uniform sampler2D uTexture;
uniform vec4 uVeilColour;
uniform vec4 uVeilWeight;
in highp vec2 vTexCoord;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vTexCoord) * vColor;
  if (uVeilWeight.r > 0.0) fragColor = mix(fragColor, uVeilColour, uVeilWeight);
}
)";

// Meshes and quads without a picture (the ground, colour layers, curtains,
// fades): nothing to sample. The software renderer's texture fetch is most of
// a textured fragment's cost, and white times the colour is the colour.
constexpr const char* kColourFragment = R"(
uniform vec4 uVeilColour;
uniform vec4 uVeilWeight;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
  if (uVeilWeight.r > 0.0) fragColor = mix(fragColor, uVeilColour, uVeilWeight);
}
)";

// Every generated model's faces are flat, so the light is the same at each
// corner of a triangle: reckoned per vertex, it costs the fragments nothing and
// the picture is the one a per-fragment light gives. A mesh without normals
// (zero vectors) is drawn unlit, and so is everything when the camera sees no
// light at all.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aWorld0;
layout(location = 5) in vec4 aWorld1;
layout(location = 6) in vec4 aWorld2;
layout(location = 7) in vec4 aWorld3;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
layout(location = 11) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec4 uBaseColor;
uniform bool uLit;
uniform vec3 uAmbient;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
out vec2 vTexCoord;
out vec4 vColor;
void main() {
  mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
  gl_Position = uViewProjection * (world * vec4(aPosition, 1.0));
  vec3 normal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
  // Straight-line code: the software renderer shades vertices eight at a
  // time, and every branch costs them all. Lights past the count are black.
  float normalLength = length(normal);
  vec3 n = normal / max(normalLength, 1e-20);
  vec3 lit = uAmbient;
  for (int i = 0; i < 4; ++i) lit += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
  vec3 light = (uLit && normalLength > 0.0001) ? min(lit, vec3(1.0)) : vec3(1.0);
  vTexCoord = aTexCoord;
  vColor = aColor * aTint * uBaseColor * vec4(light, 1.0);
}
)";

constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vTexCoord;
out vec4 vColor;
void main() {
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  vTexCoord = aTexCoord;
  vColor = aColor;
}
)";

// One triangle over the whole screen at the far plane (z = w): with depth
// testing it shades only what nothing opaque covered. The direction under each
// pixel is linear in the screen position, so interpolating it is exact. The
// world is z up; the cube map's faces are laid out y up. Swapping y and z maps
// one onto the other so that each world face is seen upright from inside.
constexpr const char* kSkyboxVertex = R"(
layout(location = 0) in vec2 aPosition;
uniform mat4 uSkyRays;
out vec3 vDirection;
void main() {
  gl_Position = vec4(aPosition, 1.0, 1.0);
  vec3 direction = (uSkyRays * vec4(aPosition, 1.0, 0.0)).xyz;
  vDirection = vec3(direction.x, direction.z, direction.y);
}
)";

constexpr const char* kSkyboxFragment = R"(
uniform samplerCube uCube;
uniform vec4 uTint;
uniform vec4 uVeilColour;
uniform vec4 uVeilWeight;
in highp vec3 vDirection;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uCube, vDirection).rgb * uTint.rgb, 1.0);
  if (uVeilWeight.r > 0.0) fragColor = mix(fragColor, uVeilColour, uVeilWeight);
}
)";

constexpr ProgramSources kPrograms[] = {
    {"mesh", kMeshVertex, kTexturedFragment},   {"plain-mesh", kMeshVertex, kColourFragment},
    {"quad", kQuadVertex, kTexturedFragment},   {"colour", kQuadVertex, kColourFragment},
    {"skybox", kSkyboxVertex, kSkyboxFragment},
};

}  // namespace

std::span<const ProgramSources> programSources() {
  return kPrograms;
}

bool MeshProgram::build(bool textured) {
  if (!program.build(textured ? "mesh" : "plain-mesh", kMeshVertex,
                     textured ? kTexturedFragment : kColourFragment))
    return false;
  viewProjection = program.uniform("uViewProjection");
  baseColor = program.uniform("uBaseColor");
  lit = program.uniform("uLit");
  ambient = program.uniform("uAmbient");
  lightDirection = program.uniform("uLightDirection");
  lightColor = program.uniform("uLightColor");
  veil.find(program);
  return true;
}

bool QuadProgram::build(bool textured) {
  if (!program.build(textured ? "quad" : "colour", kQuadVertex,
                     textured ? kTexturedFragment : kColourFragment))
    return false;
  viewProjection = program.uniform("uViewProjection");
  veil.find(program);
  return true;
}

bool SkyboxProgram::build() {
  if (!program.build("skybox", kSkyboxVertex, kSkyboxFragment)) return false;
  skyRays = program.uniform("uSkyRays");
  tint = program.uniform("uTint");
  veil.find(program);
  return true;
}

void VeilUniforms::find(const GlProgram& program) {
  colour = program.uniform("uVeilColour");
  weight = program.uniform("uVeilWeight");
}

void VeilUniforms::set(const Veil& veil, bool blended) const {
  glUniform4f(colour, veil.r, veil.g, veil.b, 1);
  glUniform4f(weight, veil.weight, veil.weight, veil.weight, blended ? 0 : veil.weight);
}

void pointInstanceAttributes(GLintptr offset) {
  constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  auto at = [offset](std::size_t field) {
    return reinterpret_cast<const void*>(offset + static_cast<GLintptr>(field));
  };
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(attrib::kWorld0 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, world) + column * 4 * sizeof(float)));
  }
  for (GLuint column = 0; column < 3; ++column) {
    glVertexAttribPointer(attrib::kNormal0 + column, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, normal) + column * 3 * sizeof(float)));
  }
  glVertexAttribPointer(attrib::kTint, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        at(offsetof(MeshInstance, tint)));
}

void setInstanceConstants(const MeshInstance& instance) {
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttrib4fv(attrib::kWorld0 + column, instance.world + column * 4);
  }
  for (GLuint column = 0; column < 3; ++column) {
    glVertexAttrib3fv(attrib::kNormal0 + column, instance.normal + column * 3);
  }
  glVertexAttrib4f(attrib::kTint, instance.tint[0] / 255.0f, instance.tint[1] / 255.0f,
                   instance.tint[2] / 255.0f, instance.tint[3] / 255.0f);
}

}  // namespace engine::gl
