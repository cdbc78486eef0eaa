/*
 * Collects one camera's draws, sorts them and turns them into a command list. The add methods
 * store each draw's data in a list for its kind and push an Item with its index, blend flag and
 * view depth. `finish` sorts only the Items, then `emit` writes the commands and copies the quads
 * into a second list, where each batch is one contiguous run. `begin` comes before the submissions
 * and `finish` after them; the methods that cut, split or compare work on the finished commands.
 */
#include "engine/render/RenderPass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Mat4 skyRayMatrix(const CameraView& view) {
  const Mat4& projection = view.projection;
  // Row 3 of a perspective projection carries -z into w; an orthographic one
  // leaves w alone.
  const bool perspective = projection.at(3, 2) != 0;
  float tanHalfX = 1;
  float tanHalfY = 1;
  if (perspective) {
    // The projection's diagonal holds the reciprocal of each half angle's tangent: a scale of 2
    // gives 0.5.
    tanHalfX = 1 / projection.at(0, 0);
    tanHalfY = 1 / projection.at(1, 1);
  } else {
    constexpr float kOrthographicHalfFov = std::numbers::pi_v<float> / 6;
    tanHalfY = std::tan(kOrthographicHalfFov);
    // For a volume 16 wide and 9 high the scales are 2/16 and 2/9, so tanHalfX is about 0.577 *
    // 16/9 = 1.026.
    tanHalfX = tanHalfY * projection.at(1, 1) / projection.at(0, 0);
  }
  Mat4 screenToEye;
  screenToEye.at(0, 0) = tanHalfX;
  screenToEye.at(1, 1) = tanHalfY;
  // Turns the 1 given as third component into -1, since the eye looks down its negative z axis.
  screenToEye.at(2, 2) = -1;
  Mat4 rotation = view.view;
  // Only the rotation counts, so the matrix is the same wherever the camera stands.
  rotation.m[12] = rotation.m[13] = rotation.m[14] = 0;
  return rotation.inverse() * screenToEye;
}

RenderPass::RenderPass() {
  items_.reserve(kQuadRoom);
  pendingQuads_.reserve(kQuadRoom);
  pendingTextures_.reserve(kQuadRoom);
  orderedQuads_.reserve(kQuadRoom);
  batches_.reserve(kQuadRoom);
  commands_.reserve(kQuadRoom);
}

void RenderPass::begin(const CameraView& view, const LightSet& lights) {
  view_ = view;
  lights_ = lights;
  items_.clear();
  pendingQuads_.clear();
  pendingTextures_.clear();
  orderedQuads_.clear();
  batches_.clear();
  meshes_.clear();
  skyboxes_.clear();
  commands_.clear();
}

float RenderPass::viewDepth(Vec3 worldPoint) const {
  // Negated because points in front of the eye have negative z: z = -5 gives depth 5.
  return -view_.view.transformPoint(worldPoint).z;
}

void RenderPass::addQuad(Texture2D* texture, const Quad& quad) {
  bool blended = texture != nullptr;
  Vec3 centre;
  for (const QuadVertex& v : quad) {
    blended = blended || v.color.a < 255;
    // Four corners at a quarter each give the average, whose depth sorts the whole quad.
    centre = centre + v.position * 0.25f;
  }
  const auto index = static_cast<std::uint32_t>(pendingQuads_.size());
  pendingQuads_.push_back(quad);
  pendingTextures_.push_back(texture);
  items_.push_back({DrawKind::Quads, index, static_cast<std::uint32_t>(items_.size()), blended,
                    viewDepth(centre)});
}

void RenderPass::addMesh(const MeshDraw& mesh) {
  const auto index = static_cast<std::uint32_t>(meshes_.size());
  meshes_.push_back(mesh);
  items_.push_back({DrawKind::Mesh, index, static_cast<std::uint32_t>(items_.size()),
                    mesh.tint.a < 255, viewDepth(mesh.world.getTranslation())});
}

void RenderPass::addSkybox(const SkyboxDraw& skybox) {
  const auto index = static_cast<std::uint32_t>(skyboxes_.size());
  skyboxes_.push_back(skybox);
  // The depth of 0 is never compared: skyboxes sort among themselves by sequence in both kinds of
  // pass.
  items_.push_back({DrawKind::Skybox, index, static_cast<std::uint32_t>(items_.size()), false, 0});
}

void RenderPass::finish() {
  const bool depthTest = view_.depthTest;
  // Depth-tested: 0 opaque, 1 skybox, 2 blended. The 2D pass puts skyboxes in 0
  // and everything else in 1, so that visit order alone decides.
  auto group = [depthTest](const Item& item) {
    if (item.kind == DrawKind::Skybox) return depthTest ? 1 : 0;
    if (!depthTest) return 1;
    return item.blended ? 2 : 0;
  };
  std::sort(items_.begin(), items_.end(), [&](const Item& a, const Item& b) {
    const int ga = group(a);
    const int gb = group(b);
    if (ga != gb) return ga < gb;
    // Opaque work nearest first, so the depth test rejects what it hides before
    // shading it; blended work farthest first, so each blends over what it covers.
    if (ga == 0 && depthTest && a.depth != b.depth) return a.depth < b.depth;
    if (ga == 2 && a.depth != b.depth) return a.depth > b.depth;
    // std::sort is not stable, so the unique sequence number is what keeps ties in visit order.
    return a.sequence < b.sequence;
  });
  for (const Item& item : items_) emit(item);
}

void RenderPass::dropCommandsBefore(std::size_t first) {
  // The clamp keeps the range valid when `first` is past the end; then every command goes.
  commands_.erase(commands_.begin(), commands_.begin() + static_cast<std::ptrdiff_t>(
                                                             std::min(first, commands_.size())));
}

std::size_t RenderPass::firstBlendedCommand() const {
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const DrawCommand& command = commands_[i];
    const bool blended = command.kind == DrawKind::Mesh    ? meshes_[command.index].tint.a < 255
                         : command.kind == DrawKind::Quads ? batches_[command.index].blended
                                                           : false;
    if (blended) return i;
  }
  return commands_.size();
}

// `command` must draw quads and `quad` must lie in its batch, or the unsigned counts below wrap.
// With a batch of quads 10 to 14 and `quad` 12, `before` and `after` are both 2, and the result is
// the batches 10-11, 12 and 13-14.
std::size_t RenderPass::isolateQuad(std::size_t command, std::uint32_t quad) {
  const std::uint32_t index = commands_[command].index;
  // A copy, because insertAfter grows batches_ and could leave a reference dangling.
  const QuadBatch whole = batches_[index];
  const std::uint32_t before = quad - whole.firstQuad;
  const std::uint32_t after = whole.firstQuad + whole.quadCount - quad - 1;
  const auto insertAfter = [this](std::size_t at, const QuadBatch& batch) {
    batches_.push_back(batch);
    commands_.insert(commands_.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                     {DrawKind::Quads, static_cast<std::uint32_t>(batches_.size() - 1)});
  };
  // The trailing part goes in first; the quad's own command, inserted at the same place later,
  // then pushes it one further back.
  if (after > 0) insertAfter(command, {whole.texture, quad + 1, after, whole.blended});
  if (before == 0) {
    batches_[index] = {whole.texture, quad, 1, whole.blended};
    return command;
  }
  batches_[index].quadCount = before;
  insertAfter(command, {whole.texture, quad, 1, whole.blended});
  return command + 1;
}

void RenderPass::dropCommandsFrom(std::size_t end) {
  // Without the test, resize would lengthen a shorter list with zeroed commands.
  if (end < commands_.size()) commands_.resize(end);
}

bool RenderPass::drawsSameAs(const RenderPass& other, std::size_t count) const {
  if (!(view_ == other.view_ && lights_ == other.lights_)) return false;
  if (count > commands_.size() || count > other.commands_.size()) return false;
  for (std::size_t i = 0; i < count; ++i) {
    // Stops at the first difference; order matters, as the same draws in another order can blend
    // differently.
    if (!sameCommand(other, commands_[i], other.commands_[i])) return false;
  }
  return true;
}

bool RenderPass::sameCommand(const RenderPass& other, DrawCommand mine, DrawCommand theirs) const {
  if (mine.kind != theirs.kind) return false;
  switch (mine.kind) {
    case DrawKind::Skybox:
      return skyboxes_[mine.index] == other.skyboxes_[theirs.index];
    case DrawKind::Mesh:
      return meshes_[mine.index] == other.meshes_[theirs.index];
    case DrawKind::Quads: {
      const QuadBatch& a = batches_[mine.index];
      const QuadBatch& b = other.batches_[theirs.index];
      // Compares the quads themselves, not firstQuad, since equal batches may start at different
      // places in the two passes. Equal quads split into different batches count as different.
      return a.texture == b.texture && a.blended == b.blended && a.quadCount == b.quadCount &&
             std::equal(orderedQuads_.begin() + a.firstQuad,
                        orderedQuads_.begin() + a.firstQuad + a.quadCount,
                        other.orderedQuads_.begin() + b.firstQuad);
    }
  }
  return false;
}

void RenderPass::emit(const Item& item) {
  if (item.kind != DrawKind::Quads) {
    commands_.push_back({item.kind, item.index});
    return;
  }
  Texture2D* texture = pendingTextures_[item.index];
  const auto quadIndex = static_cast<std::uint32_t>(orderedQuads_.size());
  orderedQuads_.push_back(pendingQuads_[item.index]);
  // Only the latest command's batch can grow: its run ends where the new quad was just appended. A
  // mesh or skybox in between starts a new batch, which keeps the sorted order.
  if (!commands_.empty() && commands_.back().kind == DrawKind::Quads) {
    QuadBatch& last = batches_[commands_.back().index];
    if (last.texture == texture && last.blended == item.blended) {
      ++last.quadCount;
      return;
    }
  }
  // The size before the push is the index the new batch gets on the next line.
  commands_.push_back({DrawKind::Quads, static_cast<std::uint32_t>(batches_.size())});
  batches_.push_back({texture, quadIndex, 1, item.blended});
}

}  // namespace engine
