#include "engine/render/RenderPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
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

TEST(RenderPass, DepthPassDrawsTheSkyAfterOpaqueWorkAndBeforeBlendedWork) {
  RenderPass pass = makePass(true);
  pass.addSkybox({});
  pass.addMesh(meshAt(-10, 200));                         // blended
  pass.addMesh(meshAt(-50, 255));                         // opaque
  pass.addQuad(nullptr, quadAt(-20, {10, 20, 30, 255}));  // opaque coloured quad
  pass.finish();
  std::vector<DrawKind> kinds;
  for (const DrawCommand& c : pass.commands()) kinds.push_back(c.kind);
  // The opaque quad is nearer than the opaque mesh, so it goes first.
  EXPECT_EQ(kinds, (std::vector<DrawKind>{DrawKind::Quads, DrawKind::Mesh, DrawKind::Skybox,
                                          DrawKind::Mesh}));
  EXPECT_EQ(pass.meshes()[pass.commands()[3].index].tint.a, 200);
}

// The sky's ray under a screen point, as a unit vector.
Vec3 skyRay(const engine::CameraView& view, float x, float y) {
  const engine::Vec4 ray = engine::skyRayMatrix(view) * engine::Vec4{x, y, 1, 0};
  return engine::normalized({ray.x, ray.y, ray.z});
}

void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(SkyRays, APerspectiveCameraSeesTheSkyAlongTheRaysThroughItsPixels) {
  engine::CameraView view;
  const Vec3 eye{3, -200, 120};
  view.view = engine::Mat4::lookAt(eye, {10, 60, -5}, {0, 0, 1});
  view.projection = engine::Mat4::perspective(100, 1.5f, 1, 3000);
  const engine::Mat4 screenToWorld = (view.projection * view.view).inverse();
  for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 1.0f}, {-1.0f, 0.5f}, {0.3f, -1.0f}}) {
    SCOPED_TRACE(testing::Message() << x << ", " << y);
    const engine::Vec4 far = screenToWorld * engine::Vec4{x, y, 1, 1};
    const Vec3 through{far.x / far.w - eye.x, far.y / far.w - eye.y, far.z / far.w - eye.z};
    expectNear(skyRay(view, x, y), engine::normalized(through));
  }
}

TEST(SkyRays, AnOrthographicCameraSeesTheSkyAsASixtyDegreeViewWould) {
  // The select screen's camera: 480 x 320, looking 30 degrees down towards +y.
  engine::CameraView view;
  view.view = engine::Mat4::lookAt({-240, -450.5f, 90}, {-240, -260, -20}, {0, 1, 0});
  view.projection = engine::Mat4::orthographic(0, 480, 0, 320, 1, 1000);
  const float down = std::numbers::pi_v<float> / 6;
  expectNear(skyRay(view, 0, 0), {0, std::cos(down), -std::sin(down)});
  // The top edge is 30 degrees above the middle: the horizon.
  expectNear(skyRay(view, 0, 1), {0, 1, 0});
  // The right edge, measured from the middle along the camera's right (+x):
  // the half-width's tangent is the aspect times tan 30.
  const Vec3 right = skyRay(view, 1, 0);
  const Vec3 middle = skyRay(view, 0, 0);
  const float alongMiddle = right.x * middle.x + right.y * middle.y + right.z * middle.z;
  EXPECT_NEAR(right.x / alongMiddle, 1.5f * std::tan(down), 1e-4f);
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
