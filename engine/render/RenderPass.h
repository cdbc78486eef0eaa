#pragma once
// What one camera draws in one frame: its view, the lights it sees and the draw
// commands of the nodes its flag selects, in the order a backend executes them.
//
// Nodes submit in visit order; `finish()` settles the final order so every
// backend draws the same way and tests can check it without a GPU:
//  - depth-tested passes (the game's cameras): opaque work nearest first (by
//    each node's origin), then the skyboxes (at the far plane, depth tested, no
//    depth writes: they shade only the pixels nothing opaque covers), then
//    blended work farthest first (ties keep visit order), so translucent work
//    blends over the sky;
//  - the 2D pass (no depth test): skyboxes first, then strict visit order,
//    painter's style;
//  - consecutive quads of one texture and blend state form one batch.
//
// Resources are referenced, not owned: textures are the texture cache's
// `Texture2D` (which carries a slot for the backend's GPU handle), meshes the
// model loader's `ModelData`. Both outlive the frame that submits them.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Mat4.h"
#include "engine/render/SkyCover.h"

namespace engine {

class Texture2D;
struct ModelData;

struct QuadVertex {
  Vec3 position;  // world space
  Vec2 texCoord;  // 0..1 over the texture, v down from the image's top row
  Color4B color;  // tint with opacity in alpha, not premultiplied
  bool operator==(const QuadVertex&) const = default;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
using Quad = std::array<QuadVertex, 4>;

struct DirectionalLightInfo {
  Vec3 direction;  // world space, the way the light travels, normalised
  Color3B color;
  bool operator==(const DirectionalLightInfo&) const = default;
};

struct LightSet {
  static constexpr std::size_t kMaxDirectional = 4;
  Color3B ambient{0, 0, 0};  // sum of the ambient lights, saturated
  std::array<DirectionalLightInfo, kMaxDirectional> directional{};
  std::size_t directionalCount = 0;
  bool operator==(const LightSet&) const = default;
};

struct CameraView {
  Mat4 view;
  Mat4 projection;
  Mat4 viewProjection;
  Vec3 eye;
  std::uint32_t cameraFlag = 1;
  // Game cameras test and write depth; the default 2D camera draws in order.
  bool depthTest = false;
  bool operator==(const CameraView&) const = default;
};

// The sky's rays: the matrix that takes a point (x, y) of the screen in
// normalised device coordinates, given as (x, y, 1, 0), to the world direction
// a perspective view with this camera's rotation sees there. A perspective
// camera lends its own field of view; under an orthographic one, whose rays are
// all parallel, the sky is seen through a 60 degree vertical field of view over
// the view volume's aspect, so it still shows its picture.
Mat4 skyRayMatrix(const CameraView& view);

// A lit, textured mesh: colour = texture (white when none) x tint x lighting.
struct MeshDraw {
  const ModelData* model = nullptr;
  Texture2D* texture = nullptr;
  Mat4 world;
  Color4B tint;  // alpha is the node's opacity; below 255 the mesh is blended
  bool operator==(const MeshDraw&) const = default;
};

// Faces in the order +x, -x, +y, -y, +z, -z of the world's axes (z up); each
// face is seen from inside the cube. The box follows the camera.
struct SkyboxDraw {
  std::array<Texture2D*, 6> faces{};
  Color4B tint;
  SkyCover cover;  // the sky is drawn only where it can show past it
  bool operator==(const SkyboxDraw&) const = default;
};

// `texture` null: plain coloured quads (colour layers, fades).
struct QuadBatch {
  Texture2D* texture = nullptr;
  std::uint32_t firstQuad = 0;
  std::uint32_t quadCount = 0;
  bool blended = false;
};

enum class DrawKind : std::uint8_t { Skybox, Mesh, Quads };

struct DrawCommand {
  DrawKind kind;
  std::uint32_t index;  // into skyboxes(), meshes() or batches()
  bool operator==(const DrawCommand&) const = default;
};

class RenderPass {
 public:
  // Room for a screen's quads (the result screen's confetti at its densest
  // among them), so a frame that shows more of them than the last allocates
  // nothing.
  static constexpr std::size_t kQuadRoom = 1024;
  RenderPass();

  // Starts an empty pass; the buffers keep their capacity from frame to frame.
  void begin(const CameraView& view, const LightSet& lights);

  // Textured quads are treated as blended (their images may hold alpha);
  // coloured quads are blended when a corner's alpha is below 255.
  void addQuad(Texture2D* texture, const Quad& quad);
  void addMesh(const MeshDraw& mesh);
  void addSkybox(const SkyboxDraw& skybox);

  // Settles the order (see above). Called once after the last submission.
  void finish();
  // After finish: the commands before `first` are hidden (by an opaque draw
  // over the whole frame) and are dropped, so no backend draws them. Their
  // batches and quads stay in the lists, drawn by no command.
  void dropCommandsBefore(std::size_t first);
  // After finish: the quad `quad` (into quads()) of the batch that command
  // `command` draws becomes a command of its own, the batch's quads before and
  // after it commands on either side (none where there are none); answers the
  // index of the quad's command. The picture stays the same.
  std::size_t isolateQuad(std::size_t command, std::uint32_t quad);
  // After finish: only the commands before `end` stay (a part of the pass).
  void dropCommandsFrom(std::size_t end);
  // After finish: the first command that blends (the commands from there on
  // all do in a depth-tested pass); the number of commands when none does.
  std::size_t firstBlendedCommand() const;
  // After finish: whether the first `count` commands of `other` draw exactly
  // what this pass's first `count` draw (the same view and lights, the same
  // work on the same resources), so that the picture one of them drew can
  // stand for the other's.
  bool drawsSameAs(const RenderPass& other, std::size_t count) const;

  const CameraView& view() const { return view_; }
  const LightSet& lights() const { return lights_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  const std::vector<SkyboxDraw>& skyboxes() const { return skyboxes_; }
  const std::vector<MeshDraw>& meshes() const { return meshes_; }
  const std::vector<QuadBatch>& batches() const { return batches_; }
  // In batch order after finish().
  const std::vector<Quad>& quads() const { return orderedQuads_; }

 private:
  struct Item {
    DrawKind kind;
    std::uint32_t index;  // skybox, mesh or pending quad
    std::uint32_t sequence;
    bool blended;
    float depth;  // distance along the view direction; larger is farther
  };

  float viewDepth(Vec3 worldPoint) const;
  bool sameCommand(const RenderPass& other, DrawCommand mine, DrawCommand theirs) const;
  void emit(const Item& item);

  CameraView view_;
  LightSet lights_;
  std::vector<Item> items_;
  std::vector<Quad> pendingQuads_;
  std::vector<Texture2D*> pendingTextures_;
  std::vector<Quad> orderedQuads_;
  std::vector<QuadBatch> batches_;
  std::vector<MeshDraw> meshes_;
  std::vector<SkyboxDraw> skyboxes_;
  std::vector<DrawCommand> commands_;
};

}  // namespace engine
