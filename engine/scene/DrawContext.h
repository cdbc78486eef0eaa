#pragma once
// What a node draws into: the pass of the camera being drawn, with helpers
// that turn a rectangle of the node's own space into a world-space quad.

#include <cstdint>

#include "engine/render/RenderPass.h"

namespace engine {

class Node;

// Texture coordinates of a quad's corners, v down from the image's top row.
struct UvRect {
  Vec2 bottomLeft{0, 1};
  Vec2 bottomRight{1, 1};
  Vec2 topLeft{0, 0};
  Vec2 topRight{1, 0};
};

class DrawContext {
 public:
  explicit DrawContext(RenderPass& pass) : pass_(pass) {}

  RenderPass& pass() { return pass_; }
  std::uint32_t cameraFlag() const { return pass_.view().cameraFlag; }

  // `rect` in `node`'s space, drawn with its world transform.
  void addRect(const Node& node, Texture2D* texture, const Rect& rect, Color4B color,
               const UvRect& uv = {});

 private:
  RenderPass& pass_;
};

}  // namespace engine
