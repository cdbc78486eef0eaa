#pragma once
// What every model recipe works with: a mesh builder, the model's palette
// texture, and the list the generator walks.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Glb.h"
#include "common/Image.h"
#include "common/MeshBuilder.h"
#include "common/Palette.h"

namespace models {

using assetgen::Axis;
using assetgen::Face;
using assetgen::Paint;
using assetgen::Swatch;
using engine::Vec3;

struct Built {
  assetgen::GlbMesh mesh;
  std::optional<assetgen::Image> texture;  // "<name>_uv.png"; none for models the code colours
};

class Kit {
 public:
  assetgen::MeshBuilder shape;
  assetgen::Palette palette;

  Swatch colour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return palette.flat({r, g, b, 255});
  }

  // The swatches' v coordinates follow the texture down to the rows it keeps.
  Built textured() const {
    assetgen::GlbMesh mesh = shape.mesh();
    const float vScale = palette.vScale();
    for (assetgen::GlbVertex& vertex : mesh.vertices) vertex.uv.y *= vScale;
    return {std::move(mesh), palette.image()};
  }
  Built untextured() const { return {shape.mesh(), std::nullopt}; }
};

struct Recipe {
  std::string name;
  Built (*make)();
};

// Each group appends its recipes; together they are every model the game loads.
void addVehicleModels(std::vector<Recipe>& out);
void addStreetModels(std::vector<Recipe>& out);
void addBuildingModels(std::vector<Recipe>& out);

// Textures that belong to no model of their own.
struct ExtraTexture {
  std::string fileName;
  assetgen::Image image;
};
std::vector<ExtraTexture> extraTextures();

}  // namespace models
