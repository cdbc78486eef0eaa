// The renderer at the game's weight on Mesa's software renderer: 300 textured,
// lit model nodes, the skybox and a 2D overlay of sprites and labels at
// 960 x 640, against an empty frame (clear and swap) and against a minimal
// hand-written OpenGL loop that draws the same meshes with the same programs.
// Every frame ends with glFinish so that the GPU's work is what is timed.
// LP_NUM_THREADS defaults to 2 (set it to override).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BoxModel.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/gl/GlMeshCache.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/gl/GlShaders.h"
#include "engine/platform/gl/GlSkybox.h"
#include "engine/platform/gl/ImageFile.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderPass.h"

namespace {

using namespace engine;

constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr int kModelNodes = 300;
constexpr int kTextures = 5;

RefPtr<Texture2D> checkerTexture(int size, Color4B a, Color4B b) {
  Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Color4B c = ((x / 8 + y / 8) % 2) ? a : b;
      std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  }
  return makeRef<Texture2D>("", std::move(image));
}

// A road's worth of boxes ahead of a chase camera, the sky around them.
struct World {
  ModelData box = rendertest::cubeModel();
  std::vector<RefPtr<Texture2D>> textures;
  std::array<RefPtr<Texture2D>, 6> skyFaces;
  RefPtr<Texture2D> atlas = checkerTexture(256, {255, 200, 0, 255}, {0, 0, 0, 0});
  RefPtr<Texture2D> font = checkerTexture(128, {255, 255, 255, 255}, {0, 0, 0, 0});
  std::vector<Mat4> transforms;
  CameraView camera;
  CameraView overlay;
  LightSet lights;

  World() {
    for (int i = 0; i < kTextures; ++i) {
      const auto shade = static_cast<std::uint8_t>(60 + 40 * i);
      textures.push_back(checkerTexture(64, {shade, 80, 200, 255}, {200, shade, 60, 255}));
    }
    for (auto& face : skyFaces)
      face = checkerTexture(256, {85, 211, 255, 255}, {170, 230, 255, 255});
    for (int i = 0; i < kModelNodes; ++i) {
      const float x = static_cast<float>(i % 10) * 3 - 13.5f;
      const float y = static_cast<float>(i / 10) * 3 + 4;
      transforms.push_back(Mat4::translation({x, y, 0.5f}) *
                           Mat4::rotationZ(static_cast<float>(i * 17 % 90)) *
                           Mat4::scaling({1.6f, 1.6f, 1.6f}));
    }
    camera.view = Mat4::lookAt({0, -8, 6}, {0, 30, 0}, {0, 0, 1});
    camera.projection = Mat4::perspective(60, 1.5f, 0.5f, 200);
    camera.viewProjection = camera.projection * camera.view;
    camera.eye = {0, -8, 6};
    camera.cameraFlag = 2;
    camera.depthTest = true;
    overlay.projection = Mat4::orthographic(0, 480, 0, 320, -1024, 1024);
    overlay.viewProjection = overlay.projection;
    lights.ambient = {110, 110, 110};
    lights.directional[0] = {normalized({0.3f, 0.5f, -1}), {207, 228, 255}};
    lights.directionalCount = 1;
  }
};

Quad rect(float x, float y, float w, float h) {
  const Color4B white{255, 255, 255, 255};
  return {QuadVertex{{x, y, 0}, {0, 1}, white}, QuadVertex{{x + w, y, 0}, {1, 1}, white},
          QuadVertex{{x, y + h, 0}, {0, 0}, white}, QuadVertex{{x + w, y + h, 0}, {1, 0}, white}};
}

class Context {
 public:
  Context() {
    setenv("LP_NUM_THREADS", "2", 0);
    video_ = std::make_unique<sdl::SdlVideo>(true);
    if (video_->ok())
      window_ = sdl::SdlWindow::open(
          {"bench", kWidth, kHeight, true, {}, false, sdl::glApiFromEnvironment()});
  }
  bool ok() const { return window_ != nullptr; }
  void swap() {
    window_->swap();
    glFinish();
  }

 private:
  std::unique_ptr<sdl::SdlVideo> video_;
  std::unique_ptr<sdl::SdlWindow> window_;
};

Context& context() {
  static Context instance;
  return instance;
}

FrameInfo frameInfo() {
  FrameInfo frame;
  frame.designSize = {480, 320};
  frame.framebufferWidth = kWidth;
  frame.framebufferHeight = kHeight;
  frame.clearColor = {85, 211, 255, 255};
  return frame;
}

void BM_EmptyFrame(benchmark::State& state) {
  if (!context().ok()) return state.SkipWithError("no offscreen GL context");
  gl::GlRenderer renderer;
  if (!renderer.init()) return state.SkipWithError("programs do not build");
  for (auto _ : state) {
    renderer.beginFrame(frameInfo());
    renderer.endFrame();
    context().swap();
  }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// Both passes of a frame at the game's weight, submitted and settled.
void submitFrame(const World& world, RenderPass& scene, RenderPass& interface) {
  const Color4B white{255, 255, 255, 255};
  scene.begin(world.camera, world.lights);
  SkyboxDraw sky;
  for (std::size_t i = 0; i < 6; ++i) sky.faces[i] = world.skyFaces[i].get();
  sky.tint = white;
  scene.addSkybox(sky);
  for (int i = 0; i < kModelNodes; ++i) {
    scene.addMesh({&world.box, world.textures[static_cast<std::size_t>(i % kTextures)].get(),
                   world.transforms[static_cast<std::size_t>(i)], white});
  }
  scene.finish();
  interface.begin(world.overlay, {});
  for (int i = 0; i < 6; ++i)
    interface.addQuad(world.atlas.get(), rect(20.0f + 60 * static_cast<float>(i), 20, 50, 50));
  for (int i = 0; i < 24; ++i)
    interface.addQuad(world.font.get(), rect(20.0f + 12 * static_cast<float>(i), 280, 10, 16));
  interface.finish();
}

void drawFrame(gl::GlRenderer& renderer, const RenderPass& scene, const RenderPass& interface) {
  renderer.beginFrame(frameInfo());
  renderer.drawPass(scene);
  renderer.drawPass(interface);
  renderer.endFrame();
  context().swap();
}

// The whole engine side of a frame: both passes submitted and settled, then
// drawn.
void BM_EngineFrame(benchmark::State& state) {
  if (!context().ok()) return state.SkipWithError("no offscreen GL context");
  gl::GlRenderer renderer;
  if (!renderer.init()) return state.SkipWithError("programs do not build");
  World world;
  RenderPass scene;
  RenderPass interface;
  for (auto _ : state) {
    submitFrame(world, scene, interface);
    drawFrame(renderer, scene, interface);
  }
  state.counters["draw_calls"] = renderer.lastFrameStats().drawCalls;
  state.counters["pairs_plus_batches"] =
      static_cast<double>(kTextures + 1 + interface.batches().size());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

// The same boxes and sky with nothing but OpenGL: one draw per box, the
// instance attributes set as constants.
void BM_ReferenceLoop(benchmark::State& state) {
  if (!context().ok()) return state.SkipWithError("no offscreen GL context");
  gl::MeshProgram mesh;
  gl::SkyboxProgram skyProgram;
  if (!mesh.build(true) || !skyProgram.build()) return state.SkipWithError("programs do not build");
  World world;
  gl::GpuPrimitive box = gl::uploadPrimitive(world.box.meshes[0].primitives[0]);
  glBindVertexArray(box.vertexArray);
  for (GLuint a = gl::attrib::kWorld0; a <= gl::attrib::kTint; ++a) glDisableVertexAttribArray(a);
  std::vector<GLuint> textures;
  for (const auto& t : world.textures) {
    textures.push_back(
        gl::uploadTexture2D(t->getPixelsWide(), t->getPixelsHigh(), t->getImage().pixels.data()));
  }
  std::vector<gl::MeshInstance> instances;
  for (const Mat4& m : world.transforms) {
    gl::MeshInstance instance{};
    std::copy(m.m.begin(), m.m.end(), instance.world);
    const Mat4 normal = m.inverse().transposed();
    for (int c = 0; c < 3; ++c) {
      for (int r = 0; r < 3; ++r) instance.normal[c * 3 + r] = normal.at(r, c);
    }
    for (auto& channel : instance.tint) channel = 255;
    instances.push_back(instance);
  }
  gl::GlSkybox sky;
  sky.create();
  SkyboxDraw skyDraw;
  for (std::size_t i = 0; i < 6; ++i) skyDraw.faces[i] = world.skyFaces[i].get();
  skyDraw.tint = {255, 255, 255, 255};
  const float direction[3] = {world.lights.directional[0].direction.x,
                              world.lights.directional[0].direction.y,
                              world.lights.directional[0].direction.z};
  glViewport(0, 0, kWidth, kHeight);
  glDepthFunc(GL_LEQUAL);
  for (auto _ : state) {
    glClearColor(85 / 255.0f, 211 / 255.0f, 1, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glUseProgram(mesh.program.id());
    glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, world.camera.viewProjection.m.data());
    glUniform1i(mesh.lit, 1);
    glUniform3f(mesh.ambient, 110 / 255.0f, 110 / 255.0f, 110 / 255.0f);
    glUniform3fv(mesh.lightDirection, 1, direction);
    glUniform3f(mesh.lightColor, 207 / 255.0f, 228 / 255.0f, 1);  // the other three stay black
    glUniform4f(mesh.baseColor, 1, 1, 1, 1);
    glBindVertexArray(box.vertexArray);
    for (std::size_t i = 0; i < instances.size(); ++i) {
      glBindTexture(GL_TEXTURE_2D, textures[i % textures.size()]);
      gl::setInstanceConstants(instances[i]);
      glDrawElements(GL_TRIANGLES, box.count, GL_UNSIGNED_INT, nullptr);
    }
    glDepthMask(GL_FALSE);  // the sky last, over what the boxes left uncovered
    sky.draw(skyProgram, skyDraw, world.camera);
    context().swap();
  }
  glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
  gl::destroyPrimitive(box);
}
BENCHMARK(BM_ReferenceLoop)->Unit(benchmark::kMillisecond);

// Screen capture at 960 x 640. Each cycle times, one after the other so that
// the machine's load falls on all alike: for comparison, a frame that reads
// back and encodes the picture itself, as capture did before it had a thread
// of its own; (one untimed frame;) an ordinary frame; a frame that captures
// (read back at its end, written on the capture thread); the frame after it,
// drawn while the capture thread encodes. Between cycles the capture thread is
// waited for, untimed. Counters: the mean of each kind of frame in milliseconds and the
// capturing frame over the ordinary one. Argument: 0 PNG, 1 JPEG.
void BM_CaptureFrame(benchmark::State& state) {
  if (!context().ok()) return state.SkipWithError("no offscreen GL context");
  gl::GlRenderer renderer;
  if (!renderer.init()) return state.SkipWithError("programs do not build");
  const auto folder =
      std::filesystem::temp_directory_path() / ("capture-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / (state.range(0) == 0 ? "shot.png" : "shot.jpg")).string();
  World world;
  RenderPass scene;
  RenderPass interface;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  using Clock = std::chrono::steady_clock;
  double ordinary = 0, capturing = 0, after = 0, inFrame = 0;
  auto timed = [&](double& total, auto&& work) {
    const auto start = Clock::now();
    work();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    total += seconds;
    return seconds;
  };
  auto frame = [&] {
    submitFrame(world, scene, interface);
    drawFrame(renderer, scene, interface);
  };
  for (auto _ : state) {
    double cycle = timed(inFrame, [&] {
      frame();
      glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
      gl::writeImageFile(path, kWidth, kHeight, pixels, gl::RowOrder::BottomFirst);
    });
    frame();  // untimed: what the comparison left in the caches settles
    cycle += timed(ordinary, frame);
    cycle += timed(capturing, [&] {
      renderer.captureNextFrame(path, {});
      frame();
    });
    cycle += timed(after, frame);
    renderer.waitForCaptures();
    MainThreadQueue::instance().drain();
    state.SetIterationTime(cycle);
  }
  const double cycles = static_cast<double>(state.iterations());
  state.counters["ordinary_ms"] = 1e3 * ordinary / cycles;
  state.counters["capturing_ms"] = 1e3 * capturing / cycles;
  state.counters["after_capture_ms"] = 1e3 * after / cycles;
  state.counters["encoded_in_frame_ms"] = 1e3 * inFrame / cycles;
  state.counters["capturing_over_ordinary"] = capturing / ordinary;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CaptureFrame)
    ->ArgName("jpeg")
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->MinTime(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
