// The generated model files as the renderer will see them: they load, every
// vertex has a normal and a UV into its texture, and the textures exist.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Game/Manager/Model3DManager.h"
#include "ModelAssets.h"

namespace {

using model_assets::everyModel;
using model_assets::loadPng;
using model_assets::modelFolder;

// Coloured by the code, so they take no texture.
const std::set<std::string> kUntextured = {"ground"};

// The cross product of two edges, left unnormalised because the caller needs just its sign against
// the vertex normal. Without indices, the positions themselves are read three to a triangle.
engine::Vec3 faceNormal(const engine::ModelPrimitive& p, std::size_t t) {
  const auto at = [&p](std::size_t i) { return p.positions[p.indices.empty() ? i : p.indices[i]]; };
  return (at(t * 3 + 1) - at(t * 3)).cross(at(t * 3 + 2) - at(t * 3));
}

TEST(ModelFilesTest, EveryModelLoadsWithUnitNormalsFacingOutAndUvsInRange) {
  for (const auto& name : everyModel()) {
    const auto model = model_assets::load(name);
    ASSERT_TRUE(model) << name;
    for (const auto& mesh : model->meshes)
      for (const auto& p : mesh.primitives) {
        // These two stop the test on a mismatch, because the triangle loop below indexes normals
        // with numbers meant for positions.
        ASSERT_EQ(p.normals.size(), p.positions.size()) << name;
        ASSERT_EQ(p.texCoords.size(), p.positions.size()) << name;
        for (const auto& n : p.normals) EXPECT_NEAR(n.length(), 1, 1e-4f) << name;
        for (const auto& uv : p.texCoords)
          EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << name;
        // Flat shading: each triangle's winding agrees with the normals of its corners.
        for (std::size_t t = 0; t < p.triangleCount(); ++t) {
          // The first corner's normal speaks for the triangle. A triangle without area has a zero
          // face normal, so its dot product is 0 and it fails as well.
          const std::size_t corner = p.indices.empty() ? t * 3 : p.indices[t * 3];
          EXPECT_GT(faceNormal(p, t).dot(p.normals[corner]), 0) << name << " triangle " << t;
        }
      }
  }
}

TEST(ModelFilesTest, EveryTexturedModelHasItsTexture) {
  for (const auto& name : everyModel()) {
    if (kUntextured.count(name) || name == "signboard")
      continue;  // the board takes one texture per place
    const auto texture = loadPng(modelFolder() + Model3DManager::getTextureName(name));
    EXPECT_TRUE(texture.valid()) << name;
  }
}

TEST(ModelFilesTest, LockedLooksColourEveryPlayerModelWhole) {
  // These two names are used for their textures alone; the models they are laid over are player_1
  // to player_10.
  const auto locked = loadPng(modelFolder() + Model3DManager::getTextureName("player_0"));
  const auto hardLocked = loadPng(modelFolder() + Model3DManager::getTextureName("player_100"));
  ASSERT_TRUE(locked.valid() && hardLocked.valid());
  for (int i = 1; i <= 10; ++i) {
    const std::string name = "player_" + std::to_string(i);
    const auto model = model_assets::load(name);
    ASSERT_TRUE(model) << name;
    for (const auto& p : model->meshes.at(0).primitives)
      for (const auto& uv : p.texCoords) {
        const unsigned char* dark = locked.at(uv.x, uv.y);
        const unsigned char* grey = hardLocked.at(uv.x, uv.y);
        // The sum of three channels below 180 means an average under 60. The hard-locked look must
        // be a pure grey, all channels equal, and brighter than 100.
        EXPECT_LT(dark[0] + dark[1] + dark[2], 3 * 60) << name;
        EXPECT_TRUE(grey[0] == grey[1] && grey[1] == grey[2] && grey[0] > 100) << name;
      }
  }
}

// The pixels of `picture` inside the UV rectangle that the board's front face covers.
std::vector<unsigned char> boardFace(const model_assets::Picture& picture,
                                     const engine::ModelPrimitive& board) {
  // The rectangle starts inside out, so the first matching vertex sets all four sides. If no
  // normal points towards negative y, it stays that way, the loops below do not run and the result
  // is empty, which fails the caller's light and dark counts.
  float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
  for (std::size_t i = 0; i < board.positions.size(); ++i)
    if (board.normals[i].y < -0.9f) {
      u0 = std::min(u0, board.texCoords[i].x);
      u1 = std::max(u1, board.texCoords[i].x);
      v0 = std::min(v0, board.texCoords[i].y);
      v1 = std::max(v1, board.texCoords[i].y);
    }
  std::vector<unsigned char> out;
  // Steps by one texel in each direction and keeps three bytes a pixel, leaving alpha out of the
  // comparison.
  for (float v = v0; v < v1; v += 1.0f / static_cast<float>(picture.height))
    for (float u = u0; u < u1; u += 1.0f / static_cast<float>(picture.width)) {
      const unsigned char* pixel = picture.at(u, v);
      out.insert(out.end(), pixel, pixel + 3);
    }
  return out;
}

TEST(ModelFilesTest, EachSignBoardShowsItsOwnTextOnTheFaceThePlayerSees) {
  const auto board = model_assets::load("signboard");
  ASSERT_TRUE(board);
  const auto& primitive = board->meshes.at(0).primitives.at(0);
  std::set<std::vector<unsigned char>> faces;
  for (int place = 1; place <= 8; ++place) {
    const auto texture = loadPng(modelFolder() + "signboard_" + std::to_string(place) + "_uv.png");
    ASSERT_TRUE(texture.valid()) << place;
    const auto face = boardFace(texture, primitive);
    std::size_t light = 0, dark = 0;
    // A pixel is light when its channels add up to more than 600, an average above 200; everything
    // else counts as dark.
    for (std::size_t i = 0; i < face.size(); i += 3)
      (face[i] + face[i + 1] + face[i + 2] > 600 ? light : dark)++;
    // Lettering and border take a real share of the face, without washing it out.
    EXPECT_GT(light, face.size() / 3 / 8) << place;
    // With 8000 pixels on the face, more than 1000 must be light and more than 4000 dark.
    EXPECT_GT(dark, face.size() / 3 / 2) << place;
    faces.insert(face);
  }
  // The set merges faces whose bytes are identical, so fewer than eight entries means that at
  // least two places match.
  EXPECT_EQ(faces.size(), 8u) << "two places show the same board";
}

}  // namespace
