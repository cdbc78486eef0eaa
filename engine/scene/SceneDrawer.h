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

#include <optional>

#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FrameGatherer.h"

namespace engine {

class Camera;
class Node;
class DrawContext;

class SceneDrawer {
 public:
  void drawFrame(Renderer& renderer, const FrameInfo& frame, Node* scene,
                 const Camera& defaultCamera, std::optional<Color4B> overlay,
                 Node* topmost = nullptr);

 private:
  void gather(Node& node);
  void visit(Node& node, DrawContext& context, std::uint32_t flag);
  void makePass(RenderPass& pass, Node* scene, const Camera& camera, bool depthTest,
                std::optional<Color4B> overlay, Size designSize, Node* topmost = nullptr);

  FrameGatherer gatherer_;
  RenderPass pass_;
  RenderPass screenPass_;
  int coveredFrames_ = 0;
};

}  // namespace engine
