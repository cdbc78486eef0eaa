/*
 * Draws render passes into an offscreen window and turns the result into pictures that tests can
 * check. open builds video, window and renderer in that order and close drops them in reverse. A
 * frame runs from beginFrame through the renderer's drawPass and endFrame to readBack, whose
 * top-row-first picture is what pixel and expectMatchesReference take. The free functions supply
 * cameras, textures and quads that agree on one layout: y grows upward in the scene, while row 0
 * of an image is its top.
 */
#include "GlTestSupport.h"

#include <cstdlib>
#include <filesystem>

namespace rendertest {

using namespace engine;

void GlTest::open(int width, int height) {
  // The fixture's SetUp has already opened 960 x 640, so a test that asks for another size must
  // first let go of that set. On the first call the pointers are null and this does nothing.
  close();
  // Parallel test processes share the machine's cores.
  setenv("LP_NUM_THREADS", "2", 0);
  video_ = std::make_unique<sdl::SdlVideo>(true);
  // A failed ASSERT leaves open alone, not its caller. From SetUp it also keeps the test body from
  // running; a test that calls open itself carries on.
  ASSERT_TRUE(video_->ok());
  // The suite runs once on each kind of context (TARMAQUEST_GLES).
  window_ = sdl::SdlWindow::open(
      {"render test", width, height, true, {}, false, sdl::glApiFromEnvironment()});
  ASSERT_TRUE(window_);
  renderer_ = std::make_unique<gl::GlRenderer>();
  ASSERT_TRUE(renderer_->init(blockChoiceFromEnvironment()));
  // Set last, so after a failed open these still hold the earlier size.
  width_ = width;
  height_ = height;
}

void GlTest::close() {
  // The renderer goes while the window and its context still exist, and the window before the
  // video system it was opened on.
  renderer_.reset();
  window_.reset();
  video_.reset();
}

void GlTest::TearDown() {
  close();
}

Size GlTest::designSize() const {
  // 960 x 640 gives 480 x 320 and 1136 x 640 gives 568 x 320. It needs a height other than zero,
  // so open must have succeeded.
  return {320.0f * static_cast<float>(width_) / static_cast<float>(height_), 320.0f};
}

void GlTest::beginFrame(Color4B clear) {
  FrameInfo frame;
  frame.designSize = designSize();
  frame.framebufferWidth = width_;
  frame.framebufferHeight = height_;
  frame.clearColor = clear;
  renderer_->beginFrame(frame);
}

imgdiff::Picture GlTest::readBack() const {
  imgdiff::Picture picture{
      width_, height_, std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * height_ * 4)};
  std::vector<std::uint8_t> rows(picture.rgba.size());
  // Rows are packed without padding, matching the size of the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  const auto rowBytes = static_cast<std::size_t>(width_) * 4;
  // OpenGL hands over the bottom row first. At height 640, picture row 0 is copied from row 639
  // and row 639 from row 0.
  for (int y = 0; y < height_; ++y) {
    std::copy_n(rows.data() + static_cast<std::size_t>(height_ - 1 - y) * rowBytes, rowBytes,
                picture.rgba.data() + static_cast<std::size_t>(y) * rowBytes);
  }
  return picture;
}

Color4B GlTest::pixel(const imgdiff::Picture& picture, int x, int yFromTop) const {
  // Four bytes per pixel: (480, 320) in a picture 960 wide starts at byte (320 * 960 + 480) * 4 =
  // 1230720. The coordinates are not checked and must lie inside the picture.
  const std::uint8_t* p =
      &picture.rgba[(static_cast<std::size_t>(yFromTop) * picture.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Color4B GlTest::drawAndReadCentre(const RenderPass& pass) {
  beginFrame();
  renderer().drawPass(pass);
  renderer().endFrame();
  return pixel(readBack(), width_ / 2, height_ / 2);
}

void GlTest::expectMatchesReference(const imgdiff::Picture& picture,
                                    const std::string& name) const {
  const std::string reference = std::string(TARMAQUEST_RENDER_REFERENCES) + "/" + name + ".png";
  // Being set is enough, whatever the value. Nothing is compared in this mode.
  if (std::getenv("TARMAQUEST_UPDATE_RENDER_REFERENCES")) {
    ASSERT_TRUE(imgdiff::savePng(reference, picture));
    return;
  }
  const auto expected = imgdiff::loadPicture(reference);
  ASSERT_TRUE(expected) << "no reference picture " << reference;
  const imgdiff::Comparison result = imgdiff::compare(picture, *expected, {});
  if (result.matches) return;
  std::filesystem::create_directories("render-failures");
  const std::string base = std::filesystem::absolute("render-failures/" + name).string();
  imgdiff::savePng(base + ".png", picture);
  // A diff exists just for pictures of equal size; otherwise the picture alone is saved.
  if (result.sameSize) imgdiff::savePng(base + "-diff.png", result.diff);
  ADD_FAILURE() << name << ": " << result.differingPixels
                << " pixels differ from the reference (largest channel difference "
                << result.largestChannelDifference << "); see " << base << "*.png";
}

CameraView designView(Size design) {
  CameraView view;
  view.projection = Mat4::orthographic(0, design.width, 0, design.height, -1024, 1024);
  // No view matrix is set here, so the product is the projection itself.
  view.viewProjection = view.projection;
  view.cameraFlag = 1;
  view.depthTest = false;
  return view;
}

CameraView perspectiveView(Vec3 eye, Vec3 target, float aspect, std::uint32_t flag) {
  CameraView view;
  // With z as up, the line from eye to target must not be vertical, or lookAt has no sideways
  // direction to work from.
  view.view = Mat4::lookAt(eye, target, {0, 0, 1});
  view.projection = Mat4::perspective(60, aspect, 0.1f, 100);
  // The view applies first, then the projection. Both factors and the product are stored, so a
  // change to one must be carried over to the product.
  view.viewProjection = view.projection * view.view;
  view.eye = eye;
  view.cameraFlag = flag;
  view.depthTest = true;
  return view;
}

RefPtr<Texture2D> solidTexture(int size, Color4B color) {
  return quadrantTexture(size, color, color, color, color);
}

RefPtr<Texture2D> quadrantTexture(int size, Color4B topLeft, Color4B topRight, Color4B bottomLeft,
                                  Color4B bottomRight) {
  Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // With an odd size the middle row and column go to the bottom and right: at size 3 the top
      // left quadrant is one texel.
      const bool top = y < size / 2;
      const bool left = x < size / 2;
      const Color4B c = top ? (left ? topLeft : topRight) : (left ? bottomLeft : bottomRight);
      std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  }
  return makeRef<Texture2D>("", std::move(image));
}

Quad rectQuad(float x, float y, float w, float h, Color4B color) {
  // Corners run bottom left, bottom right, top left, top right. The lower edge gets v = 1 and the
  // upper v = 0, so an image whose first row is its top stands upright.
  return {QuadVertex{{x, y, 0}, {0, 1}, color}, QuadVertex{{x + w, y, 0}, {1, 1}, color},
          QuadVertex{{x, y + h, 0}, {0, 0}, color}, QuadVertex{{x + w, y + h, 0}, {1, 0}, color}};
}

std::vector<std::uint8_t> readTexture(GLuint name, int width, int height) {
  // Vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), a triangle that covers the whole
  // clip square without a vertex buffer.
  constexpr const char* kVertex = R"(
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 4.0 - 1.0;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";
  // texelFetch skips filtering and wrapping. Fragment centres lie at halves, so (5.5, 2.5)
  // truncates to texel (5, 2).
  constexpr const char* kFragment = R"(
uniform highp sampler2D uTexture;
out highp vec4 fragColor;
void main() { fragColor = texelFetch(uTexture, ivec2(gl_FragCoord.xy), 0); }
)";
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * height * 4);
  gl::GlProgram program;
  // An empty result tells the caller that the build failed; no texture or framebuffer has been
  // made yet.
  if (!program.build("read texture", kVertex, kFragment)) return {};
  GLuint target = 0, framebuffer = 0, vertexArray = 0;
  glGenTextures(1, &target);
  glBindTexture(GL_TEXTURE_2D, target);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
  // A core profile draws nothing without a bound vertex array, even when no attribute is read.
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glViewport(0, 0, width, height);
  // Any of these could change or drop texels on their way through. They stay off after the call.
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glUseProgram(program.id());
  glActiveTexture(GL_TEXTURE0);
  // Takes the place of target on this unit, since sampling the texture being drawn into is
  // undefined.
  glBindTexture(GL_TEXTURE_2D, name);
  // Complete without mipmaps, whatever the texture was given.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glUniform1i(program.uniform("uTexture"), 0);
  // One triangle over the whole framebuffer; row y of it is the texture's row y.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // Back to the window's framebuffer, which readBack reads from.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteVertexArrays(1, &vertexArray);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &target);
  return texels;
}

// Alpha is not compared. The tolerance is inclusive: with 3, a channel of 252 passes for 255 and
// 251 does not.
bool near(Color4B actual, Color4B expected, int tolerance) {
  auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  return close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b);
}

}  // namespace rendertest
