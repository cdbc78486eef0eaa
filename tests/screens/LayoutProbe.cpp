/*
 * Turns a node tree into a flat list of world-space boxes, keyed by path, and the view matrices of
 * its cameras, then checks such lists. layoutOf takes the snapshot, layoutDifferences compares two
 * of them, and offScreen holds the boxes of one against the window. Both checks answer with one
 * line of text per finding, so an empty string means that nothing was found.
 */
#include "LayoutProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/scene/Camera.h"

namespace {

// The upright box around the node's four transformed corners. Two corners would not do for a
// turned node: a 10 x 20 node turned by 90 degrees comes out as 20 x 10.
engine::Rect worldBox(const engine::Node& node) {
  const engine::Size size = node.getContentSize();
  const engine::Vec2 corners[] = {node.convertToWorldSpace({0, 0}),
                                  node.convertToWorldSpace({size.width, 0}),
                                  node.convertToWorldSpace({0, size.height}),
                                  node.convertToWorldSpace({size.width, size.height})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const engine::Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// Parents come before children, and neither visibility nor the skip filter counts here, so trees
// of the same shape list their cameras in the same order and can be compared by index.
void collectCameras(const engine::Node& node, std::vector<engine::Mat4>& out) {
  if (const auto* camera = dynamic_cast<const engine::Camera*>(&node))
    out.push_back(camera->getViewProjectionMatrix());
  for (const auto& child : node.getChildren()) collectCameras(*child, out);
}

void collect(const engine::Node& node, const std::string& path, const NodeFilter& skip,
             std::vector<PlacedNode>& out) {
  // Returning here drops the whole subtree, not just this node. An empty filter skips nothing.
  if (!node.isVisible() || (node.getCameraMask() & 1u) == 0 || (skip && skip(node))) return;
  out.push_back({path, worldBox(node)});
  // Siblings of one tag are told apart by their order.
  std::map<int, int> seen;
  // The count goes up for hidden and skipped siblings too, so hiding the first of two nodes tagged
  // 5 leaves the second at "/5#1".
  for (const auto& child : node.getChildren()) {
    const int tag = child->getTag();
    collect(*child, path + "/" + std::to_string(tag) + "#" + std::to_string(seen[tag]++), skip,
            out);
  }
}

std::string describe(const engine::Rect& box) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f x %.2f)", box.origin.x, box.origin.y,
                box.size.width, box.size.height);
  return text;
}

// Differences equal to the tolerance still pass. Origin and size are judged apart, so the far edge
// may be off by up to twice the tolerance.
bool near(const engine::Rect& a, const engine::Rect& b, float tolerance) {
  return std::abs(a.origin.x - b.origin.x) <= tolerance &&
         std::abs(a.origin.y - b.origin.y) <= tolerance &&
         std::abs(a.size.width - b.size.width) <= tolerance &&
         std::abs(a.size.height - b.size.height) <= tolerance;
}

}  // namespace

ScreenLayout layoutOf(const engine::Node& root, const NodeFilter& skip) {
  ScreenLayout layout;
  collect(root, "", skip, layout.nodes);
  collectCameras(root, layout.cameras);
  return layout;
}

std::string layoutDifferences(const ScreenLayout& actual, const ScreenLayout& expected,
                              float tolerance) {
  // Boxes are struck off as their paths turn up in the actual layout; what is left at the end was
  // only in the expected one.
  std::map<std::string, engine::Rect> wanted;
  for (const PlacedNode& node : expected.nodes) wanted[node.path] = node.box;
  std::string lines;
  if (actual.cameras.size() != expected.cameras.size()) lines += "the cameras differ in number\n";
  // Stops at the shorter list, so a differing count cannot read past an end. The slack is relative
  // for entries above 1 and fixed below: 500 may be off by 0.05, 0.2 by 0.0001.
  for (std::size_t i = 0; i < std::min(actual.cameras.size(), expected.cameras.size()); ++i)
    for (std::size_t k = 0; k < 16; ++k)
      if (std::abs(actual.cameras[i].m[k] - expected.cameras[i].m[k]) >
          1e-4f * std::max(1.0f, std::abs(expected.cameras[i].m[k]))) {
        lines += "camera " + std::to_string(i) + " views otherwise\n";
        // One differing entry is enough; the camera is named once.
        break;
      }
  for (const PlacedNode& node : actual.nodes) {
    const auto it = wanted.find(node.path);
    if (it == wanted.end()) {
      lines += node.path + " is shown only after the resize\n";
      continue;
    }
    if (!near(node.box, it->second, tolerance))
      lines +=
          node.path + " at " + describe(node.box) + ", built at " + describe(it->second) + "\n";
    wanted.erase(it);
  }
  for (const auto& [path, box] : wanted) lines += path + " is shown only when built\n";
  return lines;
}

std::string offScreen(const std::vector<PlacedNode>& nodes, engine::Size window,
                      const std::vector<std::string>& covers, float tolerance) {
  // Moving the origin out by the tolerance takes twice that in size: a 480 wide window with a
  // tolerance of 1 runs from -1 to 481.
  const engine::Rect inside(-tolerance, -tolerance, window.width + 2 * tolerance,
                            window.height + 2 * tolerance);
  std::string lines;
  for (const PlacedNode& node : nodes) {
    const engine::Rect& box = node.box;
    // Covers are held to the opposite rule: they must reach all four window edges, and may go
    // beyond them.
    if (std::find(covers.begin(), covers.end(), node.path) != covers.end()) {
      if (box.getMinX() > tolerance || box.getMinY() > tolerance ||
          box.getMaxX() < window.width - tolerance || box.getMaxY() < window.height - tolerance)
        lines += node.path + " covers only " + describe(box) + "\n";
      continue;
    }
    if (box.getMinX() < inside.getMinX() || box.getMinY() < inside.getMinY() ||
        box.getMaxX() > inside.getMaxX() || box.getMaxY() > inside.getMaxY())
      lines += node.path + " reaches outside, at " + describe(box) + "\n";
  }
  // A cover missing from the list never meets the loop above, so it would pass unnoticed without
  // this.
  for (const std::string& cover : covers) {
    const bool shown = std::any_of(nodes.begin(), nodes.end(),
                                   [&cover](const PlacedNode& node) { return node.path == cover; });
    if (!shown) lines += cover + " is not shown\n";
  }
  return lines;
}
