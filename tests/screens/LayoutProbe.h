#pragma once
// Where a screen's 2D parts stand: every shown node the interface camera
// draws, by its path of tags from the root, with its box in window design
// units. Two screens are laid out alike when their lists are; a part is on
// screen when its box lies inside the window.

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Mat4.h"
#include "engine/scene/Node.h"

struct PlacedNode {
  std::string path;
  engine::Rect box;
};

struct ScreenLayout {
  std::vector<PlacedNode> nodes;
  // Every camera of the screen's own (the 3D views), in tree order.
  std::vector<engine::Mat4> cameras;
};

// Nodes for which `skip` answers true are left out with what they hold.
using NodeFilter = std::function<bool(const engine::Node&)>;

ScreenLayout layoutOf(const engine::Node& root, const NodeFilter& skip = {});

// What differs between two layouts (a node only in one, or placed apart by
// more than `tolerance`; a camera's view), one line each; empty when they
// agree.
std::string layoutDifferences(const ScreenLayout& actual, const ScreenLayout& expected,
                              float tolerance = 0.01f);

// The parts (those that hold no other part: pictures, labels, buttons) that
// reach outside `window` by more than `tolerance`, and the full-screen pieces
// among `covers` (paths) that do not cover it, one line each.
std::string offScreen(const std::vector<PlacedNode>& nodes, engine::Size window,
                      const std::vector<std::string>& covers, float tolerance = 0.5f);
