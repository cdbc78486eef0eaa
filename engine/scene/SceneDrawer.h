#pragma once
// Draws a scene through a Renderer: world transforms and displayed colours
// first, then one pass per camera of the scene (in scene order, depth tested),
// then the default 2D camera's pass with an optional full-screen overlay on
// top (the colour of a scene fade) and above all an optional node of the
// director's own (the statistics line). A pass holds the visible nodes whose camera
// mask shares a bit with the camera's flag; a hidden node hides its subtree.
// The 2D pass is made first: when one of its draws covers the whole frame
// opaquely (ScreenCover), what lies under it is not drawn, the game cameras'
// passes included; only its second frame draws them all the same, so that
// what the cover hides is met by the driver while hidden.
// A world that stands still is not drawn again: when the game cameras' passes
// of a frame draw exactly what those of the frame before drew (at the same
// size, clear colour and textures; the blended work of the last camera, drawn
// over the picture each frame, aside), a renderer that can keeps their
// picture, and the frames after show it until something under a camera
// changes.
// Veils (translucent colour quads over the whole frame, as a pause's wash) are
// folded into what lies under them when the renderer can: the world, the clear
// colour and the 2D work before each veil are drawn veiled, and the veil's own
// quad is not drawn, so a paused world costs no full-screen blend on top of it.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FrameGatherer.h"
#include "engine/scene/OpaqueAreas.h"

namespace engine {

class Camera;
class Node;
class DrawContext;

class SceneDrawer {
 public:
  void drawFrame(Renderer& renderer, const FrameInfo& frame, Node* scene,
                 const Camera& defaultCamera, std::optional<Color4B> overlay,
                 Node* topmost = nullptr);
  // The next frame draws the world from its passes (another renderer's, or
  // none, may have drawn the last one). Asks no renderer anything: the one
  // that drew may be gone.
  void drawWorldAnew();

 private:
  // What besides the passes decides the world's picture.
  struct WorldKey {
    int width = 0;
    int height = 0;
    Color4B clear;
    std::uint64_t textureReplacements = 0;
    Veil veil;           // folded into the picture
    OpaqueAreas hidden;  // and the holes left in it
    std::size_t cameras = 0;
    std::size_t stillCommands = 0;  // of the last camera's pass: those before its blended work
    bool blendedWork = false;       // and whether any follows
    bool operator==(const WorldKey&) const = default;
  };

  // The veils after the last cover, at most kMaxVeils (the last ones; any
  // before them are drawn as quads, under the folded ones).
  static constexpr std::size_t kMaxVeils = 4;
  struct Veils {
    std::array<std::size_t, kMaxVeils> commands{};
    // under[i]: what the veils from i on make of the work before veil i.
    std::array<Veil, kMaxVeils> under{};
    std::size_t count = 0;
    Veil world() const { return count ? under[0] : Veil{}; }
  };

  void findVeils(const FrameInfo& frame);
  void drawScreenPass(Renderer& renderer);
  void drawWorld(Renderer& renderer, const FrameInfo& frame, Node* scene);
  bool worldStoodStill(const WorldKey& key) const;
  void forgetWorld(Renderer& renderer);
  void gather(Node& node);
  void visit(Node& node, DrawContext& context, std::uint32_t flag);
  void makePass(RenderPass& pass, Node* scene, const Camera& camera, bool depthTest,
                std::optional<Color4B> overlay, Size designSize, Node* topmost = nullptr);

  FrameGatherer gatherer_;
  // This frame's game camera passes and the last frame's, swapped each frame
  // so both keep their storage.
  std::vector<RenderPass> passes_;
  std::vector<RenderPass> lastPasses_;
  std::optional<WorldKey> lastWorld_;
  bool worldKept_ = false;
  RenderPass screenPass_;
  Veils veils_;
  OpaqueAreas hidden_;
  int coveredFrames_ = 0;
};

}  // namespace engine
