#pragma once
// Builds low-poly models out of convex solids: every face gets flat normals and
// UVs spread over the swatch it is painted with, so each model has one mesh
// into one per-model texture.

#include <array>
#include <optional>
#include <vector>

#include "common/Glb.h"
#include "common/Palette.h"
#include "engine/math/Geometry.h"

namespace assetgen {

enum class Axis { X, Y, Z };

// Which way a face looks, by the axis its normal is closest to.
enum class Face { PosX, NegX, PosY, NegY, PosZ, NegZ };

// The swatch of each face of a solid: one for all, with optional overrides.
class Paint {
 public:
  Paint(Swatch all) : all_(all) {}  // NOLINT: a swatch is the usual paint
  Paint& on(Face face, Swatch swatch) {
    faces_[static_cast<int>(face)] = swatch;
    return *this;
  }
  Swatch swatchFor(Face face) const { return faces_[static_cast<int>(face)].value_or(all_); }

 private:
  Swatch all_;
  std::array<std::optional<Swatch>, 6> faces_;
};

class MeshBuilder {
 public:
  void box(engine::Vec3 min, engine::Vec3 max, const Paint& paint);

  // A box with the four edges that run along y cut off by `bevel` (a car body).
  void bevelledBox(engine::Vec3 min, engine::Vec3 max, float bevel, const Paint& paint);

  // A box whose top slopes along y, from `topAtMinY` to `topAtMaxY` (a windscreen, a ramp).
  void wedge(engine::Vec3 min, engine::Vec3 max, float topAtMinY, float topAtMaxY,
             const Paint& paint);

  // A box with a gable roof: walls up to `eaves`, the ridge along y at max.z.
  void gable(engine::Vec3 min, engine::Vec3 max, float eaves, const Paint& paint);

  // A prism of `sides` sides around `axis` through `centre`, `length` long.
  void cylinder(Axis axis, engine::Vec3 centre, float radius, float length, int sides,
                const Paint& paint);

  // Upright: radius `bottom` at `base`, `top` at `height` above it (0 makes a cone).
  void cone(engine::Vec3 base, float bottom, float top, float height, int sides,
            const Paint& paint);

  // A faceted ellipsoid.
  void sphere(engine::Vec3 centre, engine::Vec3 radii, int rings, int segments, const Paint& paint);

  // The solid `profile` (a convex polygon in the two other axes, in the order
  // (y, z) for x, (x, z) for y, (x, y) for z) swept along `axis` from `from` to `to`.
  void extrude(const std::vector<engine::Vec2>& profile, Axis axis, float from, float to,
               const Paint& paint);

  GlbMesh mesh() const { return mesh_; }

 private:
  // A convex planar polygon, turned to face away from `inside`.
  void polygon(std::vector<engine::Vec3> ring, engine::Vec3 inside, const Paint& paint);

  GlbMesh mesh_;
};

}  // namespace assetgen
