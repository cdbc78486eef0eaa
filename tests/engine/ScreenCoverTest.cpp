#include "engine/scene/ScreenCover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Texture2D.h"

namespace {

using engine::Color4B;
using engine::Image;
using engine::Mat4;
using engine::Quad;
using engine::RenderPass;
using engine::Texture2D;
using engine::Vec2;

// The screen pass as the director sets it up: 480 x 320 design units over the
// whole framebuffer.
const Mat4 kScreen = Mat4::orthographic(0, 480, 0, 320, -1024, 1024);

// 100 x 50 pixels, opaque but for a clear column at x = 60 and one
// translucent pixel at (10, 45).
Image patchyPicture() {
  Image image{100, 50, std::vector<std::uint8_t>(100 * 50 * 4, 255)};
  for (int y = 0; y < 50; ++y) image.pixels[(y * 100 + 60) * 4 + 3] = 0;
  image.pixels[(45 * 100 + 10) * 4 + 3] = 200;
  return image;
}

// A quad over the design rectangle (x0, y0)-(x1, y1) showing the picture's
// pixels (u0, v0)-(u1, v1) of a 100 x 50 picture (v down from the top row).
Quad quad(float x0, float y0, float x1, float y1, Vec2 uv0 = {0, 0}, Vec2 uv1 = {100, 50},
          std::uint8_t alpha = 255) {
  const auto corner = [&](float x, float y, float u, float v) {
    return engine::QuadVertex{{x, y, 0}, {u / 100, v / 50}, Color4B{255, 255, 255, alpha}};
  };
  return Quad{corner(x0, y0, uv0.x, uv1.y), corner(x1, y0, uv1.x, uv1.y),
              corner(x0, y1, uv0.x, uv0.y), corner(x1, y1, uv1.x, uv0.y)};
}

TEST(ScreenCover, AQuadCoversTheFrameOnlyWhereverItAndItsPictureAreOpaque) {
  Texture2D picture("", patchyPicture());
  const Vec2 frame0{0, 0};
  const Vec2 frame1{60, 40};  // beside the clear column, above the translucent pixel
  Quad tilted = quad(0, 0, 480, 320);
  tilted[1].position.y = 4;
  Quad oneCornerTranslucent = quad(0, 0, 480, 320);
  oneCornerTranslucent[2].color.a = 254;
  // A frame stored on its side in its atlas: across the screen runs down the picture.
  Quad onItsSide = quad(0, 0, 480, 320);
  onItsSide[0].texCoord = {0, 0};
  onItsSide[1].texCoord = {0, 0.8f};
  onItsSide[2].texCoord = {0.6f, 0};
  onItsSide[3].texCoord = {0.6f, 0.8f};
  struct Case {
    std::string name;
    Quad quad;
    bool textured;
    int width;
    int height;
    bool covers;
  };
  const Case cases[] = {
      {"plain colour over the screen", quad(0, 0, 480, 320), false, 960, 640, true},
      {"plain colour reaching past every edge", quad(-30, -20, 500, 400), false, 960, 640, true},
      {"a corner below full alpha", oneCornerTranslucent, false, 960, 640, false},
      {"the last column's centres left bare", quad(0, 0, 479.7f, 320), false, 960, 640, false},
      {"short of the bottom", quad(0, 1, 480, 320), false, 960, 640, false},
      {"tilted", tilted, false, 960, 640, false},
      // A texel a pixel: the filter reads texel centres alone, so the clear
      // column just past the frame's edge does not show ...
      {"a frame, texel for pixel", quad(0, 0, 480, 320, frame0, frame1), true, 60, 40, true},
      // ... but magnified, the pixels along that edge mix it in.
      {"a frame, magnified", quad(0, 0, 480, 320, frame0, frame1), true, 960, 640, false},
      {"a frame, mirrored", quad(480, 0, 0, 320, frame0, frame1), true, 60, 40, true},
      {"the clear column inside", quad(0, 0, 480, 320, frame0, {61, 40}), true, 61, 40, false},
      {"the translucent pixel inside", quad(0, 0, 480, 320, frame0, {60, 50}), true, 60, 50, false},
      {"a frame on its side", onItsSide, true, 40, 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::coversFramebuffer(c.quad, c.textured ? &picture : nullptr, kScreen, c.width,
                                        c.height),
              c.covers);
  }
}

TEST(ScreenCover, TheLastCoveringDrawOfTheScreenPassHidesEverythingBeforeIt) {
  Texture2D picture("", patchyPicture());
  RenderPass pass;
  engine::CameraView view;
  view.viewProjection = kScreen;
  pass.begin(view, {});
  pass.addSkybox({});
  pass.addQuad(nullptr, quad(10, 10, 20, 20));
  pass.addQuad(nullptr, quad(0, 0, 480, 320));   // covers
  pass.addQuad(&picture, quad(30, 30, 40, 40));  // a batch of its own
  pass.addQuad(nullptr, quad(0, 0, 480, 320));   // covers, the last that does
  pass.addQuad(nullptr, quad(0, 0, 480, 320, {0, 0}, {100, 50}, 128));  // translucent
  pass.finish();
  ASSERT_EQ(pass.commands().size(), 5u);
  EXPECT_EQ(engine::lastCoveringCommand(pass, 960, 640), std::optional<std::size_t>(3));
  pass.dropCommandsBefore(3);
  ASSERT_EQ(pass.commands().size(), 2u);
  EXPECT_EQ(pass.batches()[pass.commands()[0].index].firstQuad, 3u);

  // A game camera's pass tests depth: an earlier mesh may lie in front.
  engine::CameraView world = view;
  world.depthTest = true;
  pass.begin(world, {});
  pass.addQuad(nullptr, quad(0, 0, 480, 320));
  pass.finish();
  EXPECT_FALSE(engine::lastCoveringCommand(pass, 960, 640).has_value());
}

// A renderer has a picture ready (a streamed one learns its opacity by its
// upload) before the picture is asked about, and only for quads that span the
// whole screen: the small ones' pictures are left to their own draws.
TEST(ScreenCover, OnlyPicturesOfQuadsOverTheWholeScreenArePreparedBeforeTheyAreAsked) {
  Texture2D small("", patchyPicture());
  Texture2D patchy("", patchyPicture());
  Texture2D solid("", Image{100, 50, std::vector<std::uint8_t>(100 * 50 * 4, 255)});
  RenderPass pass;
  engine::CameraView view;
  view.viewProjection = kScreen;
  pass.begin(view, {});
  pass.addQuad(&solid, quad(0, 0, 480, 320));
  pass.addQuad(&small, quad(10, 10, 20, 20));
  pass.addQuad(&patchy, quad(0, 0, 480, 320));
  pass.finish();
  std::vector<const Texture2D*> prepared;
  const auto prepare = [&prepared](Texture2D& texture) { prepared.push_back(&texture); };
  EXPECT_EQ(engine::lastCoveringCommand(pass, 960, 640, prepare), std::optional<std::size_t>(0));
  EXPECT_EQ(prepared, (std::vector<const Texture2D*>{&patchy, &solid}));
}

}  // namespace
