#include "engine/platform/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <tuple>
#include <utility>

#include "engine/base/Log.h"

namespace engine::gl {
namespace {

// The inverse transpose of the world matrix's 3x3 part, up to a positive
// factor (the shader normalises): the cofactor matrix, turned round when the
// transform mirrors so normals keep pointing out.
void normalMatrix(const Mat4& world, float out[9]) {
  auto a = [&world](int row, int column) { return world.at(row, column); };
  float cofactor[3][3];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      // Taking the next two rows and columns cyclically builds the cofactor's sign into the
      // product order, so no alternating sign is needed. For r = 0, c = 1 this gives a(1,2) *
      // a(2,0) - a(1,0) * a(2,2).
      const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      cofactor[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  }
  const float determinant =
      a(0, 0) * cofactor[0][0] + a(0, 1) * cofactor[0][1] + a(0, 2) * cofactor[0][2];
  // Scaling x by -1 gives cofactors (1, -1, -1) on the diagonal and determinant -1; the sign turns
  // them into (-1, 1, 1), which mirrors only the x of a normal.
  const float sign = determinant < 0 ? -1.0f : 1.0f;
  for (int c = 0; c < 3; ++c) {
    // Written column by column, the order OpenGL expects of a matrix.
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = sign * cofactor[r][c];
  }
}

MeshInstance instanceOf(const MeshDraw& mesh) {
  MeshInstance instance;
  std::copy(mesh.world.m.begin(), mesh.world.m.end(), instance.world);
  normalMatrix(mesh.world, instance.normal);
  instance.tint[0] = mesh.tint.r;
  instance.tint[1] = mesh.tint.g;
  instance.tint[2] = mesh.tint.b;
  instance.tint[3] = mesh.tint.a;
  return instance;
}

// Only the tint's alpha decides: a mesh with tint alpha 255 counts as opaque whatever its texture
// holds.
bool isBlended(const MeshDraw& mesh) {
  return mesh.tint.a < 255;
}

// A mirroring transform turns every triangle's winding round, so its instances
// are drawn apart with the front face flipped.
bool isMirrored(const Mat4& world) {
  auto a = [&world](int row, int column) { return world.at(row, column); };
  const float determinant = a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) -
                            a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
                            a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
  return determinant < 0;
}

// Whether every corner of the mesh's bounds lies beyond one plane of the view
// volume: then none of it can be seen, and its vertices are not worth shading.
bool outsideView(const Mat4& viewProjection, const MeshDraw& mesh) {
  const Mat4 toClip = viewProjection * mesh.world;
  const Aabb& box = mesh.model->bounds;
  unsigned beyondAll = 0x3f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec4 p =
        toClip * Vec4{(corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                      (corner & 4) ? box.max.z : box.min.z, 1};
    beyondAll &= (p.x < -p.w ? 1u : 0u) | (p.x > p.w ? 2u : 0u) | (p.y < -p.w ? 4u : 0u) |
                 (p.y > p.w ? 8u : 0u) | (p.z < -p.w ? 16u : 0u) | (p.z > p.w ? 32u : 0u);
  }
  return beyondAll != 0;
}

}  // namespace

GlRenderer::~GlRenderer() {
  if (!context_) return;
  deliverCaptures();
  captureWriter_.waitUntilIdle();
  giveBackFinishedReads();
  readBack_.release();
  glDeleteTextures(1, &whiteTexture_);
  glDeleteBuffers(1, &instanceBuffer_);
  worldPicture_.release();
  meshes_.clear();
}

namespace {

const char* blockSource(std::optional<BlockFamily> family) {
  if (!family) return "their pixels";
  return *family == BlockFamily::S3tc ? "S3TC blocks" : "ETC2 blocks";
}

}  // namespace

RendererMaker GlRenderer::maker(BlockChoice blocks) {
  return [blocks](Size largest) -> std::unique_ptr<Renderer> {
    auto renderer = std::make_unique<GlRenderer>();
    if (!renderer->init(blocks)) return nullptr;
    if (!renderer->holds(largest)) {
      logWarning("GlRenderer: the context draws at most %d pixels a side, not %.0fx%.0f",
                 renderer->largestFrame(), static_cast<double>(largest.width),
                 static_cast<double>(largest.height));
      return nullptr;
    }
    return renderer;
  };
}

bool GlRenderer::init(BlockChoice blocks) {
  const BlockOffer offer = currentBlockOffer();
  const std::optional<BlockFamily> family = chooseBlocks(blocks, offer);
  setBlockFamilyInUse(family);
  log("GlRenderer: %s on %s; pictures drawn from %s (the context samples S3TC: %s, ETC2: %s)",
      reinterpret_cast<const char*>(glGetString(GL_VERSION)),
      reinterpret_cast<const char*>(glGetString(GL_RENDERER)), blockSource(family),
      offer.s3tc ? "yes" : "no", offer.etc2 ? "yes" : "no");
  if (blocks != BlockChoice::Auto && blocks != BlockChoice::Pixels && !family)
    logWarning("GlRenderer: the context cannot sample the blocks asked for; drawing pixels");
  if (!plain_.build(false) || !veiled_.build(true)) return false;
  // Every program is built: the compiler can let go of what it keeps for
  // compiling (the software driver's library of built-in functions, some
  // 6 MB); a later build brings it back. Core from OpenGL 4.1 and ES 2.0 on.
  if (!epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 ||
      epoxy_has_gl_extension("GL_ARB_ES2_compatibility"))
    glReleaseShaderCompiler();
  GLint viewport[2] = {0, 0};
  GLint renderbuffer = 0;
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  largestFrame_ = std::min({viewport[0], viewport[1], renderbuffer});
  context_ = std::make_shared<const int>(0);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  whiteTexture_ = uploadTexture2D(1, 1, white);
  glGenBuffers(1, &instanceBuffer_);
  quads_.create();
  skybox_.create();
  if (epoxy_is_desktop_gl()) glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Every model is closed and wound counter-clockwise seen from outside, so the
  // faces turned away are hidden behind the near ones and need no shading.
  glCullFace(GL_BACK);
  glDepthFunc(GL_LEQUAL);
  steps_.reserve(256);
  instances_.reserve(512);
  opaqueKeys_.reserve(512);
  return true;
}

void GlRenderer::beginFrame(const FrameInfo& frame) {
  frame_ = frame;
  veil_ = {};
  hiddenCount_ = 0;
  screenWorkHidden_ = false;
  stats_ = {};
  deliverCaptures();
  GLint framebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  framebuffer_ = static_cast<GLuint>(framebuffer);
  glViewport(0, 0, frame.framebufferWidth, frame.framebufferHeight);
  const Color4B c = frame.clearColor;
  glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::drawPassPart(const RenderPass& pass, std::size_t first, std::size_t end) {
  if (first == 0) {
    ++stats_.passes;
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    hideAreas();
  }
  const bool depthTest = pass.view().depthTest;
  // 2D work under the hidden areas is depth tested there (writing no depth),
  // so it is not shaded where opaque work will cover it.
  if (depthTest || (screenWorkHidden_ && hiddenCount_ > 0)) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  planSteps(pass, first, std::min(end, pass.commands().size()));
  if (steps_.empty()) return;
  uploadInstances();
  if (!pass.quads().empty()) quads_.upload(pass.quads());
  setPassUniforms(pass);
  for (const Step& step : steps_) {
    switch (step.kind) {
      case StepKind::Skybox:
        drawSkybox(pass, pass.skyboxes()[step.index]);
        break;
      case StepKind::Quads:
        // A sprite mirrored by its scale is still seen.
        glDisable(GL_CULL_FACE);
        setBlending(step.blended, depthTest);
        drawQuads(pass, step);
        break;
      case StepKind::Meshes:
        setBlending(step.blended, depthTest);
        drawMeshes(step);
        break;
    }
  }
  glBindVertexArray(0);
}

bool GlRenderer::Programs::build(bool veiled) {
  return mesh.build(true, veiled) && plainMesh.build(false, veiled) && quad.build(true, veiled) &&
         colour.build(false, veiled) && sky.build(veiled);
}

void GlRenderer::setHiddenAreas(std::span<const FrameRect> areas) {
  hiddenCount_ = std::min(areas.size(), hidden_.size());
  std::copy_n(areas.begin(), hiddenCount_, hidden_.begin());
}

// The nearest depth there: every fragment of the pass fails the depth test
// before it is shaded. A cleared rectangle costs no fragments.
namespace {

void setClearDepth(float depth) {
  if (epoxy_is_desktop_gl()) {
    glClearDepth(depth);
  } else {
    glClearDepthf(depth);
  }
}

}  // namespace

void GlRenderer::hideAreas() {
  if (hiddenCount_ == 0) return;
  glEnable(GL_SCISSOR_TEST);
  setClearDepth(0);
  for (std::size_t i = 0; i < hiddenCount_; ++i) {
    const FrameRect& area = hidden_[i];
    glScissor(area.x, area.y, area.width, area.height);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  setClearDepth(1);
  glDisable(GL_SCISSOR_TEST);
}

// The software driver builds the shaders of a copy between framebuffers at its
// first use of each kind (a burst of tens of thousands of allocations and some
// 30 ms), and a copy of part of a frame is of another kind than a whole one:
// met on the second frame, copied out and back whole so the picture stays, not
// on the first frame of a pause. A launch whose first frames are covered meets
// them there as well; this one holds whatever the window's size.
void GlRenderer::meetPictureCopies() {
  if (worldPicture_.holds()) return;
  keepWorldPicture(true);
  showWorldPicture();
  worldPicture_.release();
}

void GlRenderer::keepWorldPicture(bool withDepth) {
  worldPicture_.keep(framebuffer_, frame_.framebufferWidth, frame_.framebufferHeight, withDepth);
}

bool GlRenderer::showWorldPicture() {
  return worldPicture_.show(framebuffer_, frame_.framebufferWidth, frame_.framebufferHeight);
}

// A model made later at the same address could draw differently from the
// same draw commands.
void GlRenderer::releaseModel(const ModelData& model) {
  meshes_.release(model);
  worldPicture_.release();
}

void GlRenderer::planSteps(const RenderPass& pass, std::size_t first, std::size_t end) {
  steps_.clear();
  instances_.clear();
  bool opaquePlanned = false;
  bool lastWasMesh = false;
  for (std::size_t i = first; i < end; ++i) {
    const DrawCommand& command = pass.commands()[i];
    switch (command.kind) {
      case DrawKind::Skybox:
        steps_.push_back({StepKind::Skybox, command.index});
        lastWasMesh = false;
        break;
      case DrawKind::Quads:
        steps_.push_back({StepKind::Quads, command.index, 0, nullptr, nullptr,
                          pass.batches()[command.index].blended});
        lastWasMesh = false;
        break;
      case DrawKind::Mesh: {
        const MeshDraw& mesh = pass.meshes()[command.index];
        // Depth testing makes the order of opaque meshes free: all of them are
        // gathered by model and texture where the first one stands.
        if (pass.view().depthTest && !isBlended(mesh)) {
          if (!opaquePlanned) planOpaqueMeshes(pass, first, end);
          opaquePlanned = true;
          lastWasMesh = false;
        } else if (mesh.model && !outsideView(pass.view().viewProjection, mesh)) {
          addMeshStep(mesh, lastWasMesh);
          lastWasMesh = true;
        }
        break;
      }
    }
  }
}

// The pass lists opaque meshes nearest first. Each model, texture and winding
// becomes one instanced draw, the draws ordered by their nearest instance so
// that near models fill the depth buffer before far ones are shaded. Two
// in-place sorts, so a frame allocates nothing.
void GlRenderer::planOpaqueMeshes(const RenderPass& pass, std::size_t first, std::size_t end) {
  const auto& meshes = pass.meshes();
  opaqueKeys_.clear();
  for (std::size_t i = first; i < end; ++i) {
    const DrawCommand& command = pass.commands()[i];
    if (command.kind != DrawKind::Mesh) continue;
    const MeshDraw& mesh = meshes[command.index];
    if (!mesh.model || isBlended(mesh)) continue;
    const auto rank = static_cast<std::uint32_t>(opaqueKeys_.size());
    opaqueKeys_.push_back({mesh.model, mesh.texture, isMirrored(mesh.world), rank, rank,
                           command.index, !outsideView(pass.view().viewProjection, mesh)});
  }
  const auto group = [](const OpaqueKey& k) { return std::tuple(k.model, k.texture, k.mirrored); };
  std::sort(opaqueKeys_.begin(), opaqueKeys_.end(), [&](const OpaqueKey& a, const OpaqueKey& b) {
    return std::tuple(group(a), a.rank) < std::tuple(group(b), b.rank);
  });
  for (std::size_t i = 1; i < opaqueKeys_.size(); ++i) {
    if (group(opaqueKeys_[i]) == group(opaqueKeys_[i - 1]))
      opaqueKeys_[i].groupRank = opaqueKeys_[i - 1].groupRank;
  }
  std::sort(opaqueKeys_.begin(), opaqueKeys_.end(), [](const OpaqueKey& a, const OpaqueKey& b) {
    return std::pair(a.groupRank, a.rank) < std::pair(b.groupRank, b.rank);
  });
  // Those out of view are left out only now, so that the order of the rest is
  // the one they would have had: where two surfaces lie at one depth (a
  // building's foot on the ground), the later one shows.
  bool firstStep = true;
  for (const OpaqueKey& key : opaqueKeys_) {
    if (!key.inView) continue;
    addMeshStep(meshes[key.mesh], !firstStep);
    firstStep = false;
  }
}

void GlRenderer::addMeshStep(const MeshDraw& mesh, bool mergeWithLast) {
  const bool blended = isBlended(mesh);
  const bool mirrored = isMirrored(mesh.world);
  const auto instance = static_cast<std::uint32_t>(instances_.size());
  instances_.push_back(instanceOf(mesh));
  if (mergeWithLast && !steps_.empty()) {
    Step& last = steps_.back();
    if (last.kind == StepKind::Meshes && last.model == mesh.model && last.texture == mesh.texture &&
        last.blended == blended && last.mirrored == mirrored) {
      ++last.count;
      return;
    }
  }
  steps_.push_back({StepKind::Meshes, instance, 1, mesh.model, mesh.texture, blended, mirrored});
}

void GlRenderer::uploadInstances() {
  if (instances_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (instances_.size() > instanceCapacity_) {
    // Growth at least doubles, so slowly rising counts do not resize every time: a capacity of 10
    // that must hold 11 becomes 20.
    instanceCapacity_ = std::max(instances_.size(), instanceCapacity_ * 2);
  }
  const auto bytes = static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance));
  // Fresh storage is requested on every upload, so draws still queued from the last pass keep the
  // old contents.
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0,
                  static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                  instances_.data());
}

void GlRenderer::setBlending(bool blended, bool depthTest) {
  if (blended) {
    glEnable(GL_BLEND);
  } else {
    glDisable(GL_BLEND);
  }
  // Translucent work is tested against depth but leaves it alone, so what lies
  // behind it (drawn later when it is nearer) still shows through.
  glDepthMask(depthTest && !blended ? GL_TRUE : GL_FALSE);
}

void GlRenderer::setPassUniforms(const RenderPass& pass) {
  const CameraView& view = pass.view();
  for (const QuadProgram* quads : {&programs().quad, &programs().colour}) {
    glUseProgram(quads->program.id());
    glUniformMatrix4fv(quads->viewProjection, 1, GL_FALSE, view.viewProjection.m.data());
  }
  if (pass.meshes().empty()) return;

  const LightSet& lights = pass.lights();
  const auto count =
      static_cast<int>(std::min<std::size_t>(lights.directionalCount, kMaxDirectionalLights));
  float directions[kMaxDirectionalLights * 3] = {};
  float colors[kMaxDirectionalLights * 3] = {};
  for (int i = 0; i < count; ++i) {
    const DirectionalLightInfo& light = lights.directional[static_cast<std::size_t>(i)];
    const Vec3 d = normalized(light.direction);
    directions[i * 3 + 0] = d.x;
    directions[i * 3 + 1] = d.y;
    directions[i * 3 + 2] = d.z;
    colors[i * 3 + 0] = light.color.r / 255.0f;
    colors[i * 3 + 1] = light.color.g / 255.0f;
    colors[i * 3 + 2] = light.color.b / 255.0f;
  }
  const Color3B ambient = lights.ambient;
  const bool lit = count > 0 || ambient.r > 0 || ambient.g > 0 || ambient.b > 0;
  for (const MeshProgram* meshes : {&programs().mesh, &programs().plainMesh}) {
    glUseProgram(meshes->program.id());
    glUniformMatrix4fv(meshes->viewProjection, 1, GL_FALSE, view.viewProjection.m.data());
    glUniform1i(meshes->lit, lit ? 1 : 0);
    glUniform3f(meshes->ambient, ambient.r / 255.0f, ambient.g / 255.0f, ambient.b / 255.0f);
    glUniform3fv(meshes->lightDirection, kMaxDirectionalLights, directions);
    glUniform3fv(meshes->lightColor, kMaxDirectionalLights, colors);
  }
}

void GlRenderer::prepareTexture(Texture2D& texture) {
  textureName(texture, context_);
}

void GlRenderer::prepareModel(const ModelData& model) {
  meshes_.primitives(model);
}

GLuint GlRenderer::bindable(Texture2D* texture) {
  // A null texture and one whose name comes back as 0 both end up as the white texture.
  const GLuint name = texture ? textureName(*texture, context_) : 0;
  return name != 0 ? name : whiteTexture_;
}

void GlRenderer::drawMeshes(const Step& step) {
  glEnable(GL_CULL_FACE);
  glFrontFace(step.mirrored ? GL_CW : GL_CCW);
  const GLuint texture = bindable(step.texture);
  const MeshProgram& program = texture == whiteTexture_ ? programs().plainMesh : programs().mesh;
  glUseProgram(program.program.id());
  program.veil.set(veil_, step.blended);
  if (&program == &programs().mesh) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
  }
  const auto offset = static_cast<GLintptr>(step.index * sizeof(MeshInstance));
  for (const GpuPrimitive& primitive : meshes_.primitives(*step.model)) {
    glBindVertexArray(primitive.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    pointInstanceAttributes(offset);
    glUniform4fv(program.baseColor, 1, primitive.baseColor.data());
    const auto instances = static_cast<GLsizei>(step.count);
    if (primitive.indexBuffer != 0) {
      glDrawElementsInstanced(GL_TRIANGLES, primitive.count, GL_UNSIGNED_INT, nullptr, instances);
    } else {
      glDrawArraysInstanced(GL_TRIANGLES, 0, primitive.count, instances);
    }
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long long>(primitive.count / 3) * instances;
  }
}

// Only over the part of the frame where the sky can show: the rest would be
// depth tested away pixel by pixel.
void GlRenderer::drawSkybox(const RenderPass& pass, const SkyboxDraw& sky) {
  const int width = frame_.framebufferWidth, height = frame_.framebufferHeight;
  const FrameRect bounds = skyBounds(pass.view(), sky.cover, width, height);
  if (bounds.width <= 0 || bounds.height <= 0) return;
  const bool clipped = bounds != FrameRect{0, 0, width, height};
  if (clipped) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(bounds.x, bounds.y, bounds.width, bounds.height);
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glUseProgram(programs().sky.program.id());
  programs().sky.veil.set(veil_, false);
  if (skybox_.draw(programs().sky, sky, pass.view())) ++stats_.drawCalls;
  if (clipped) glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::drawQuads(const RenderPass& pass, const Step& step) {
  const QuadBatch& batch = pass.batches()[step.index];
  const QuadProgram& program = batch.texture ? programs().quad : programs().colour;
  glUseProgram(program.program.id());
  program.veil.set(veil_, batch.blended);
  if (batch.texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, bindable(batch.texture));
  }
  quads_.bind();
  quads_.draw(batch.firstQuad, batch.quadCount);
  ++stats_.drawCalls;
}

void GlRenderer::endFrame() {
  if (++framesEnded_ == 2) meetPictureCopies();
  if (!captures_.empty()) finishCaptures();
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR && !errorLogged_) {
    logWarning("GlRenderer: OpenGL error 0x%04x in frame %llu", error,
               static_cast<unsigned long long>(frame_.frameNumber));
    errorLogged_ = true;
  }
  lastStats_ = stats_;
}

void GlRenderer::finish() {
  glFinish();
}

void GlRenderer::captureNextFrame(const std::string& path, CaptureCallback done) {
  // Requests add up until the frame ends, and all of them then receive that same frame.
  captures_.push_back({path, std::move(done)});
}

// The frame's pixels go into a pixel buffer now and are taken at the start of
// the next frame (deliverCaptures), when they are there without a wait.
void GlRenderer::finishCaptures() {
  if (readBack_.pending()) deliverCaptures();
  readBack_.start(frame_.framebufferWidth, frame_.framebufferHeight);
  std::swap(reading_, captures_);
}

void GlRenderer::deliverCaptures() {
  giveBackFinishedReads();
  if (!readBack_.pending()) return;
  const int width = readBack_.width(), height = readBack_.height();
  const GlReadBack::Lent lent = readBack_.take();
  // Every capture of the frame encodes from the one mapped buffer.
  auto pixels = std::make_shared<const std::span<const std::uint8_t>>(lent.rgba);
  lentReads_.push_back({lent, pixels});
  for (PendingCapture& capture : reading_)
    captureWriter_.submit(
        {std::move(capture.path), width, height, pixels, std::move(capture.done)});
  reading_.clear();
}

// A buffer whose pixels no job holds any more is written out, or failed.
void GlRenderer::giveBackFinishedReads() {
  std::erase_if(lentReads_, [](const LentRead& read) {
    if (read.pixels.use_count() > 1) return false;
    GlReadBack::giveBack(read.lent);
    return true;
  });
}

void GlRenderer::waitForCaptures() {
  deliverCaptures();
  captureWriter_.waitUntilIdle();
  giveBackFinishedReads();
}

}  // namespace engine::gl
