// The renderer culls back faces, so every triangle of every generated model must
// face out of the solid it bounds: seen from the side its winding calls front,
// there is no more of that solid. The models are unions of closed solids, which
// may overlap; the generalised winding number counts how many of them hold a
// point (an integer, whatever the overlaps) when every face is wound outwards,
// and drifts off the integers or goes negative when one is turned round.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ModelAssets.h"

namespace {

using engine::Vec3;
using model_assets::everyModel;

struct Triangle {
  Vec3 a, b, c;
  Vec3 normal() const { return (b - a).cross(c - a); }
  Vec3 centre() const { return (a + b + c) * (1.0f / 3); }
};

std::vector<Triangle> trianglesOf(const engine::ModelData& model) {
  std::vector<Triangle> out;
  for (const auto& mesh : model.meshes)
    for (const auto& p : mesh.primitives) {
      const auto at = [&p](std::size_t i) {
        return p.positions[p.indices.empty() ? i : p.indices[i]];
      };
      for (std::size_t t = 0; t < p.triangleCount(); ++t)
        out.push_back({at(t * 3), at(t * 3 + 1), at(t * 3 + 2)});
    }
  return out;
}

// The signed solid angle of each triangle seen from `point` (the formula of
// Van Oosterom and Strackee), summed over 4 pi.
double windingNumber(const std::vector<Triangle>& triangles, Vec3 point) {
  double sum = 0;
  for (const Triangle& t : triangles) {
    const Vec3 a = t.a - point, b = t.b - point, c = t.c - point;
    const double la = a.length(), lb = b.length(), lc = c.length();
    const double numerator = a.dot(b.cross(c));
    const double denominator = la * lb * lc + a.dot(b) * lc + b.dot(c) * la + c.dot(a) * lb;
    sum += 2 * std::atan2(numerator, denominator);
  }
  return sum / (4 * std::numbers::pi);
}

// Triangles whose front side is inside a solid or whose back side is outside
// every solid; each named by its index, capped so a broken model stays readable.
std::vector<std::size_t> facesTurnedIn(const std::vector<Triangle>& triangles, float step) {
  std::vector<std::size_t> wrong;
  for (std::size_t i = 0; i < triangles.size() && wrong.size() < 8; ++i) {
    const Triangle& t = triangles[i];
    const float area = t.normal().length();
    if (area < 1e-8f) continue;
    const Vec3 n = t.normal() * (1.0f / area);
    const double front = windingNumber(triangles, t.centre() + n * step);
    const double back = windingNumber(triangles, t.centre() - n * step);
    const bool frontWhole = std::abs(front - std::round(front)) < 0.05 && front > -0.05;
    if (!frontWhole || back < 0.95) wrong.push_back(i);
  }
  return wrong;
}

TEST(ModelWindingTest, EveryTriangleOfEveryModelFacesOutOfItsSolid) {
  for (const auto& name : everyModel()) {
    const auto model = model_assets::load(name);
    ASSERT_TRUE(model) << name;
    const std::vector<Triangle> triangles = trianglesOf(*model);
    const Vec3 size = model->bounds.max - model->bounds.min;
    const std::vector<std::size_t> wrong = facesTurnedIn(triangles, 1e-4f * size.length());
    EXPECT_TRUE(wrong.empty()) << name << ": " << wrong.size() << "+ triangles face inwards, first "
                               << (wrong.empty() ? 0 : wrong[0]) << " of " << triangles.size();
  }
}

// The check itself: a box passes, and the same box with one face turned round
// or a lone open face does not.
TEST(ModelWindingTest, TheCheckTellsAClosedBoxFromATurnedFaceAndAnOpenSheet) {
  const Vec3 p[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                     {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  // Counter-clockwise seen from outside.
  const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {1, 2, 6, 5}, {3, 0, 4, 7}};
  std::vector<Triangle> box;
  for (const auto& q : quads) {
    box.push_back({p[q[0]], p[q[1]], p[q[2]]});
    box.push_back({p[q[0]], p[q[2]], p[q[3]]});
  }
  EXPECT_TRUE(facesTurnedIn(box, 1e-4f).empty());

  std::vector<Triangle> turned = box;
  for (int i : {2, 3})
    std::swap(turned[static_cast<std::size_t>(i)].b, turned[static_cast<std::size_t>(i)].c);
  EXPECT_FALSE(facesTurnedIn(turned, 1e-4f).empty());

  const std::vector<Triangle> sheet(box.begin() + 2, box.begin() + 4);
  EXPECT_FALSE(facesTurnedIn(sheet, 1e-4f).empty());
}

}  // namespace
