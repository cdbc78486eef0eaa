#include "engine/render/RenderPass.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Color4B;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Quad;
using engine::RenderPass;
using engine::Texture2D;
using engine::Vec3;

// Stand-ins: the pass only compares texture addresses.
Texture2D* const kTextureA = reinterpret_cast<Texture2D*>(0x1000);
Texture2D* const kTextureB = reinterpret_cast<Texture2D*>(0x2000);

Quad quadAt(float z, Color4B color = {}) {
  Quad q;
  for (auto& v : q) {
    v.position = {0, 0, z};
    v.color = color;
  }
  return q;
}

engine::MeshDraw meshAt(float z, std::uint8_t opacity) {
  engine::MeshDraw mesh;
  mesh.world = engine::Mat4::translation({0, 0, z});
  mesh.tint = {255, 255, 255, opacity};
  return mesh;
}

RenderPass makePass(bool depthTest) {
  RenderPass pass;
  engine::CameraView view;  // identity view: depth is -z
  view.depthTest = depthTest;
  pass.begin(view, {});
  return pass;
}

TEST(RenderPass, TwoDPassKeepsVisitOrderAndBatchesRunsOfOneTexture) {
  RenderPass pass = makePass(false);
  pass.addQuad(kTextureA, quadAt(0));
  pass.addQuad(kTextureA, quadAt(0));
  pass.addQuad(nullptr, quadAt(0, {10, 20, 30, 255}));
  pass.addQuad(kTextureA, quadAt(0));
  pass.addSkybox({});
  pass.finish();

  // The skybox goes first wherever it was submitted; the quads keep their
  // order, so texture A is split around the coloured quad.
  ASSERT_EQ(pass.commands().size(), 4u);
  EXPECT_EQ(pass.commands()[0], (DrawCommand{DrawKind::Skybox, 0}));
  ASSERT_EQ(pass.batches().size(), 3u);
  EXPECT_EQ(pass.batches()[0].texture, kTextureA);
  EXPECT_EQ(pass.batches()[0].quadCount, 2u);
  EXPECT_EQ(pass.batches()[1].texture, nullptr);
  EXPECT_FALSE(pass.batches()[1].blended);
  EXPECT_EQ(pass.batches()[2].firstQuad, 3u);
  EXPECT_EQ(pass.quads().size(), 4u);
}

TEST(RenderPass, DepthPassDrawsOpaqueNearestFirstThenBlendedFarthestFirst) {
  RenderPass pass = makePass(true);
  pass.addMesh(meshAt(-10, 200));         // blended, near
  pass.addMesh(meshAt(-50, 255));         // opaque
  pass.addQuad(kTextureB, quadAt(-100));  // textured quads blend, far
  pass.addMesh(meshAt(-30, 255));         // opaque
  pass.addMesh(meshAt(-40, 100));         // blended, middle
  pass.finish();

  std::vector<float> depths;
  for (const DrawCommand& c : pass.commands()) {
    if (c.kind == DrawKind::Mesh) {
      depths.push_back(-pass.meshes()[c.index].world.getTranslation().z);
    } else {
      depths.push_back(-pass.quads()[pass.batches()[c.index].firstQuad][0].position.z);
    }
  }
  EXPECT_EQ(depths, (std::vector<float>{30, 50, 100, 40, 10}));
}

TEST(RenderPass, BeginEmptiesThePassForTheNextFrame) {
  RenderPass pass = makePass(false);
  pass.addQuad(kTextureA, quadAt(0));
  pass.addMesh(meshAt(0, 255));
  pass.finish();
  pass.begin({}, {});
  pass.finish();
  EXPECT_TRUE(pass.commands().empty());
  EXPECT_TRUE(pass.quads().empty());
  EXPECT_TRUE(pass.meshes().empty());
}

}  // namespace
