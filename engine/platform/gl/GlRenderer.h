#pragma once
// The engine's renderer on OpenGL 3.3 core (or OpenGL ES 3.0). Draws each pass in
// the order the pass settled:
//  - the skybox from a cube map, writing no depth, only over the part of the
//    frame where it can show past the pass's sky cover;
//  - meshes instanced, back faces culled, those wholly outside the view left
//    out: in a depth-tested pass every opaque mesh of one model and texture is
//    one draw call, the draws nearest first (untextured ones by a program that
//    samples nothing); blended meshes merge with neighbours of the same pair
//    only (their far-to-near order stays);
//  - quads streamed into one buffer, one draw call per batch.
// The design area fills the framebuffer: the director's fixed-height design
// size already follows the window's aspect.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/gl/CaptureWriter.h"
#include "engine/platform/gl/GlContextChoice.h"
#include "engine/platform/gl/GlKeptPicture.h"
#include "engine/platform/gl/GlMeshCache.h"
#include "engine/platform/gl/GlQuadBuffer.h"
#include "engine/platform/gl/GlReadBack.h"
#include "engine/platform/gl/GlShaders.h"
#include "engine/platform/gl/GlSkybox.h"
#include "engine/platform/gl/GlTexture.h"
#include "engine/render/Renderer.h"

namespace engine::gl {

struct RenderStats {
  int drawCalls = 0;
  long long triangles = 0;  // instances included
  int passes = 0;
};

class GlRenderer final : public Renderer {
 public:
  GlRenderer() = default;
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Needs the context current; false (and a log line) when a program does not
  // build. The context must stay current for the renderer's life. Chooses
  // which block files pictures are drawn from (`blocks` among what the context
  // samples; BlockTexture's family in use) and logs the context and the choice.
  bool init(BlockChoice blocks = BlockChoice::Auto);
  // What a platform makes its renderer with: one initialised with `blocks` in
  // the context current when it is called, if it can draw frames of the size
  // asked for.
  static RendererMaker maker(BlockChoice blocks);
  // The largest side of a frame the GL context can draw (viewport and
  // renderbuffer limits); 0 before init.
  int largestFrame() const { return largestFrame_; }
  bool holds(Size frame) const {
    return frame.width <= static_cast<float>(largestFrame_) &&
           frame.height <= static_cast<float>(largestFrame_);
  }

  void beginFrame(const FrameInfo& frame) override;
  void drawPassPart(const RenderPass& pass, std::size_t first, std::size_t end) override;
  void endFrame() override;
  // Waits until the GPU has finished every frame submitted so far. Offscreen
  // surfaces have no real buffer swap, and without a wait the software renderer
  // queues the work of every frame and memory grows by megabytes a frame.
  void finish() override;
  // The frame that ends is read into a pixel buffer at endFrame and taken
  // from it at the next beginFrame (or waitForCaptures); encoding and writing
  // happen on the capture thread, straight from the mapped buffer.
  void captureNextFrame(const std::string& path, CaptureCallback done) override;
  void waitForCaptures() override;
  void releaseModel(const ModelData& model) override;
  void keepWorldPicture(bool withDepth) override;
  bool showWorldPicture() override;
  bool keepsWorldPictures() const override { return true; }
  void forgetWorldPicture() override { worldPicture_.release(); }
  void prepareTexture(Texture2D& texture) override;
  void prepareModel(const ModelData& model) override;
  bool sparesCoveredWork() const override { return true; }
  void setVeil(const Veil& veil) override { veil_ = veil; }
  void setHiddenAreas(std::span<const FrameRect> areas) override;
  void setScreenWorkHidden(bool hidden) override { screenWorkHidden_ = hidden; }

  // Of the last frame that ended.
  const RenderStats& lastFrameStats() const { return lastStats_; }

 private:
  int largestFrame_ = 0;
  enum class StepKind : std::uint8_t { Skybox, Quads, Meshes };
  struct Step {
    StepKind kind;
    std::uint32_t index;      // skybox or batch; for meshes, first instance
    std::uint32_t count = 0;  // instances
    const ModelData* model = nullptr;
    Texture2D* texture = nullptr;
    bool blended = false;
    bool mirrored = false;  // drawn with the front face clockwise
  };
  struct OpaqueKey {
    const ModelData* model;
    Texture2D* texture;
    bool mirrored;
    std::uint32_t rank;       // nearest first
    std::uint32_t groupRank;  // the rank of the group's nearest member
    std::uint32_t mesh;       // into the pass's meshes
    bool inView;
  };
  struct PendingCapture {
    std::string path;
    CaptureCallback done;
  };

  void planSteps(const RenderPass& pass, std::size_t first, std::size_t end);
  void planOpaqueMeshes(const RenderPass& pass, std::size_t first, std::size_t end);
  void addMeshStep(const MeshDraw& mesh, bool mergeWithLast);
  void hideAreas();
  void meetPictureCopies();
  void uploadInstances();
  void setBlending(bool blended, bool depthTest);
  void setPassUniforms(const RenderPass& pass);
  void drawSkybox(const RenderPass& pass, const SkyboxDraw& sky);
  void drawMeshes(const Step& step);
  void drawQuads(const RenderPass& pass, const Step& step);
  GLuint bindable(Texture2D* texture);
  void finishCaptures();
  void deliverCaptures();
  void giveBackFinishedReads();

  ContextToken context_;
  struct Programs {
    MeshProgram mesh;
    MeshProgram plainMesh;  // meshes without a texture
    QuadProgram quad;
    QuadProgram colour;
    SkyboxProgram sky;
    bool build(bool veiled);
  };
  // Those that draw under a veil apart: the mix costs every fragment.
  const Programs& programs() const { return veil_.any() ? veiled_ : plain_; }

  Programs plain_;
  Programs veiled_;
  GlMeshCache meshes_;
  GlQuadBuffer quads_;
  GlSkybox skybox_;
  GlKeptPicture worldPicture_;
  GLuint framebuffer_ = 0;  // the one this frame draws into
  GLuint whiteTexture_ = 0;
  GLuint instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;

  FrameInfo frame_;
  Veil veil_;
  static constexpr std::size_t kMaxHiddenAreas = 4;
  std::array<FrameRect, kMaxHiddenAreas> hidden_{};
  std::size_t hiddenCount_ = 0;
  bool screenWorkHidden_ = false;
  std::vector<Step> steps_;
  std::vector<MeshInstance> instances_;
  std::vector<OpaqueKey> opaqueKeys_;
  std::vector<PendingCapture> captures_;
  std::vector<PendingCapture> reading_;  // the read back under way
  GlReadBack readBack_;
  // Read-back buffers lent to the capture writer, given back to the driver
  // once no job holds their pixels.
  struct LentRead {
    GlReadBack::Lent lent;
    CaptureWriter::Pixels pixels;
  };
  std::vector<LentRead> lentReads_;
  CaptureWriter captureWriter_;
  RenderStats stats_;
  RenderStats lastStats_;
  bool errorLogged_ = false;
  int framesEnded_ = 0;
};

}  // namespace engine::gl
