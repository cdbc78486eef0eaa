/*
 * Assembles solids face by face into one growing mesh. Most shapes reduce to a 2D profile handed
 * to `extrude`, while cones and spheres make their own rings; both routes end in `polygon`. That
 * method drops degenerate faces, turns the rest outwards, spreads the swatch over them and appends
 * vertices and indices. Faces share no vertices, which keeps the shading flat, and callers need
 * not care about winding as long as each solid is convex.
 */
#include "common/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

using engine::Vec2;
using engine::Vec3;

// The mean of the corners, which lies inside any convex shape. The list must not be empty.
Vec3 centroid(const std::vector<Vec3>& points) {
  Vec3 sum;
  for (const Vec3 p : points) sum = sum + p;
  return sum * (1.0f / static_cast<float>(points.size()));
}

// Newell's normal, robust for any planar polygon; its length is twice the area.
Vec3 areaNormal(const std::vector<Vec3>& ring) {
  // The normal points to the side from which the ring runs counterclockwise: the unit square
  // (0,0), (1,0), (1,1), (0,1) at z = 0 gives (0, 0, 2).
  Vec3 n;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Vec3 a = ring[i], b = ring[(i + 1) % ring.size()];
    n = n + Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
  }
  return n;
}

// Facets smaller than this (in square units) are rounding slivers, not faces.
constexpr float kMinArea = 1e-4f;

// Ties go to z first, then x, so a 45-degree slope between x and z, such as (0.7, 0, 0.7), is
// painted as PosZ.
Face faceOf(Vec3 n) {
  const float ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
  if (az >= ax && az >= ay) return n.z >= 0 ? Face::PosZ : Face::NegZ;
  if (ax >= ay) return n.x >= 0 ? Face::PosX : Face::NegX;
  return n.y >= 0 ? Face::PosY : Face::NegY;
}

// The directions that are right and up on a face seen from outside, so that a
// painted patch (a sign's text) reads the right way round.
std::pair<Vec3, Vec3> faceAxes(Face face) {
  // In each case right cross up is the outward direction, for example (-1, 0, 0) x (0, 0, 1) = (0,
  // 1, 0) for PosY. A pair that broke this would mirror the picture.
  switch (face) {
    case Face::PosX:
      return {{0, 1, 0}, {0, 0, 1}};
    case Face::NegX:
      return {{0, -1, 0}, {0, 0, 1}};
    case Face::PosY:
      return {{-1, 0, 0}, {0, 0, 1}};
    case Face::NegY:
      return {{1, 0, 0}, {0, 0, 1}};
    case Face::PosZ:
      return {{1, 0, 0}, {0, 1, 0}};
    case Face::NegZ:
      return {{-1, 0, 0}, {0, 1, 0}};
  }
  return {{1, 0, 0}, {0, 1, 0}};
}

// The Y case mirrors the profile's winding, as x cross z is -y. That does no harm because
// `polygon` orients each face itself.
Vec3 fromProfile(Vec2 p, Axis axis, float along) {
  switch (axis) {
    case Axis::X:
      return {along, p.x, p.y};
    case Axis::Y:
      return {p.x, along, p.y};
    case Axis::Z:
      return {p.x, p.y, along};
  }
  return {};
}

// `radius` is the distance to the middle of each side, and a side lies flat at the
// bottom: a wheel of radius r stands on the ground with its centre r above it, and
// with a multiple of four sides the polygon spans exactly -r..r on both axes.
std::vector<Vec2> regularPolygon(int sides, float radius) {
  std::vector<Vec2> out;
  // Corners lie further out than the sides' middles. Four sides at radius 1 give a corner distance
  // of 1.414 and a first angle of -45 degrees, so the points start (1, -1), (1, 1).
  const double corner = radius / std::cos(std::numbers::pi / sides);
  for (int i = 0; i < sides; ++i) {
    const double a = 2 * std::numbers::pi * (i + 0.5) / sides - std::numbers::pi / 2;
    out.push_back(
        {static_cast<float>(corner * std::cos(a)), static_cast<float>(corner * std::sin(a))});
  }
  return out;
}

}  // namespace

void MeshBuilder::polygon(std::vector<Vec3> ring, Vec3 inside, const Paint& paint) {
  // Only neighbouring repeats are removed here, and the loop below treats last and first as
  // neighbours too. A cone's side whose upper corners coincide thus becomes a triangle, and a face
  // left with two points is dropped.
  ring.erase(std::unique(ring.begin(), ring.end()), ring.end());
  while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  if (ring.size() < 3) return;
  Vec3 n = areaNormal(ring);
  // The normal's length is twice the area, hence the factor 2. This catches slivers whose corners
  // differ only by rounding, as at a sphere's lower pole, and keeps the next line from dividing by
  // zero.
  if (n.length() < 2 * kMinArea) return;
  n = n * (1.0f / n.length());
  // A normal pointing towards `inside` means the ring is wound backwards. Ring and normal flip
  // together, so triangles run counterclockwise seen from outside. `inside` must lie off the
  // face's plane, or the sign says nothing.
  if (n.dot(centroid(ring) - inside) < 0) {
    std::reverse(ring.begin(), ring.end());
    n = n * -1.0f;
  }
  const Face face = faceOf(n);
  const auto [right, up] = faceAxes(face);
  // The face's extent along its right and up directions; the swatch is stretched over this
  // rectangle, whatever the face's outline.
  float minU = 1e30f, maxU = -1e30f, minV = 1e30f, maxV = -1e30f;
  for (const Vec3 p : ring) {
    minU = std::min(minU, p.dot(right));
    maxU = std::max(maxU, p.dot(right));
    minV = std::min(minV, p.dot(up));
    maxV = std::max(maxV, p.dot(up));
  }
  const Swatch s = paint.swatchFor(face);
  // Taken before the vertices are appended, so the indices below point at this face's own corners.
  const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
  for (const Vec3 p : ring) {
    const float u = maxU > minU ? (p.dot(right) - minU) / (maxU - minU) : 0.5f;
    const float v = maxV > minV ? (p.dot(up) - minV) / (maxV - minV) : 0.5f;
    // Image rows run downwards, so up on the face is towards v0.
    mesh_.vertices.push_back({p, n, {s.u0 + u * (s.u1 - s.u0), s.v1 - v * (s.v1 - s.v0)}});
  }
  // A fan from the first corner, which is valid only for convex rings: a quad gives (0, 1, 2) and
  // (0, 2, 3), offset by `first`.
  for (std::uint32_t i = 1; i + 1 < ring.size(); ++i)
    mesh_.indices.insert(mesh_.indices.end(), {first, first + i, first + i + 1});
}

void MeshBuilder::extrude(const std::vector<Vec2>& profile, Axis axis, float from, float to,
                          const Paint& paint) {
  std::vector<Vec3> near, far;
  for (const Vec2 p : profile) {
    near.push_back(fromProfile(p, axis, from));
    far.push_back(fromProfile(p, axis, to));
  }
  // Halfway between the two ends, so it is inside the solid for a convex profile. `from` and `to`
  // may come in either order.
  const Vec3 inside = (centroid(near) + centroid(far)) * 0.5f;
  polygon(near, inside, paint);
  polygon(far, inside, paint);
  // One quad per profile edge, the last joining back to the first point: a four-point profile
  // makes two caps and four sides.
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const std::size_t j = (i + 1) % profile.size();
    polygon({near[i], near[j], far[j], far[i]}, inside, paint);
  }
}

void MeshBuilder::box(Vec3 min, Vec3 max, const Paint& paint) {
  extrude({{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}}, Axis::Z, min.z, max.z,
          paint);
}

void MeshBuilder::bevelledBox(Vec3 min, Vec3 max, float bevel, const Paint& paint) {
  // The cut is limited to half the smaller side. With x from 0 to 2, z from 0 to 4 and a bevel of
  // 3, b is 1: the flats at min.z and max.z shrink to nothing and `polygon` drops them.
  const float b = std::min({bevel, (max.x - min.x) / 2, (max.z - min.z) / 2});
  extrude({{min.x + b, min.z},
           {max.x - b, min.z},
           {max.x, min.z + b},
           {max.x, max.z - b},
           {max.x - b, max.z},
           {min.x + b, max.z},
           {min.x, max.z - b},
           {min.x, min.z + b}},
          Axis::Y, min.y, max.y, paint);
}

// Both tops are absolute z values and replace max.z, which is not read. A top equal to min.z makes
// that end a sharp edge, as on a ramp.
void MeshBuilder::wedge(Vec3 min, Vec3 max, float topAtMinY, float topAtMaxY, const Paint& paint) {
  extrude({{min.y, min.z}, {max.y, min.z}, {max.y, topAtMaxY}, {min.y, topAtMinY}}, Axis::X, min.x,
          max.x, paint);
}

void MeshBuilder::gable(Vec3 min, Vec3 max, float eaves, const Paint& paint) {
  // `eaves` is an absolute z and must lie between min.z and max.z, or the profile is no longer
  // convex.
  const float middle = (min.x + max.x) / 2;
  extrude({{min.x, min.z}, {max.x, min.z}, {max.x, eaves}, {middle, max.z}, {min.x, eaves}},
          Axis::Y, min.y, max.y, paint);
}

void MeshBuilder::cylinder(Axis axis, Vec3 centre, float radius, float length, int sides,
                           const Paint& paint) {
  std::vector<Vec2> profile = regularPolygon(sides, radius);
  // The two coordinates follow the order in `fromProfile`. For the X and Y axes the second one is
  // z, so the polygon's flat side faces the ground.
  const Vec2 offset = axis == Axis::X   ? Vec2{centre.y, centre.z}
                      : axis == Axis::Y ? Vec2{centre.x, centre.z}
                                        : Vec2{centre.x, centre.y};
  for (Vec2& p : profile) p += offset;
  const float along = axis == Axis::X ? centre.x : axis == Axis::Y ? centre.y : centre.z;
  extrude(profile, axis, along - length / 2, along + length / 2, paint);
}

void MeshBuilder::cone(Vec3 base, float bottom, float top, float height, int sides,
                       const Paint& paint) {
  const auto lower = regularPolygon(sides, bottom), upper = regularPolygon(sides, top);
  std::vector<Vec3> ringLow, ringHigh;
  for (int i = 0; i < sides; ++i) {
    ringLow.push_back(base + Vec3{lower[i].x, lower[i].y, 0});
    ringHigh.push_back(base + Vec3{upper[i].x, upper[i].y, height});
  }
  // A third of the way up is inside both a pointed cone and a truncated one.
  const Vec3 inside = base + Vec3{0, 0, height / 3};
  polygon(ringLow, inside, paint);
  polygon(ringHigh, inside, paint);  // a cone's top ring is one point and is skipped
  // The lower and upper edges are parallel, so each quad is planar and needs no splitting.
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    polygon({ringLow[i], ringLow[j], ringHigh[j], ringHigh[i]}, inside, paint);
  }
}

void MeshBuilder::sphere(Vec3 centre, Vec3 radii, int rings, int segments, const Paint& paint) {
  const auto point = [&](int ring, int segment) {
    const double polar = std::numbers::pi * ring / rings;
    const double azimuth = 2 * std::numbers::pi * segment / segments;
    return centre + Vec3{static_cast<float>(radii.x * std::sin(polar) * std::cos(azimuth)),
                         static_cast<float>(radii.y * std::sin(polar) * std::sin(azimuth)),
                         static_cast<float>(radii.z * std::cos(polar))};
  };
  // Ring 0 is the top pole and ring `rings` the bottom one. At the poles one triangle of each pair
  // collapses and is dropped: 4 rings of 8 segments make 64 triangles less 16, so 48.
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // Quads between rings are split in two so every facet is planar.
      polygon({point(r, s), point(r + 1, s), point(r + 1, s + 1)}, centre, paint);
      polygon({point(r, s), point(r + 1, s + 1), point(r, s + 1)}, centre, paint);
    }
}

}  // namespace assetgen
