/*
 * Lays a rectangle on the node's z = 0 plane, carries its corners to world space and adds the quad
 * to the pass.
 */
#include "engine/scene/DrawContext.h"

#include "engine/scene/Node.h"

namespace engine {

void DrawContext::addRect(const Node& node, Texture2D* texture, const Rect& rect, Color4B color,
                          const UvRect& uv) {
  const Mat4& world = node.getWorldTransform();
  auto corner = [&](float x, float y, Vec2 texCoord) {
    return QuadVertex{world.transformPoint({x, y, 0}), texCoord, color};
  };
  // Bottom corners come before top ones, left before right; each position must stay paired with
  // its texture corner.
  pass_.addQuad(texture, Quad{corner(rect.getMinX(), rect.getMinY(), uv.bottomLeft),
                              corner(rect.getMaxX(), rect.getMinY(), uv.bottomRight),
                              corner(rect.getMinX(), rect.getMaxY(), uv.topLeft),
                              corner(rect.getMaxX(), rect.getMaxY(), uv.topRight)});
}

}  // namespace engine
