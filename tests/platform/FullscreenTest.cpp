// The desktop window on an X server with no window manager (Xvfb): its class
// and icon as the server has them; fullscreen, which nobody answers there, so
// the platform must size the window itself, read the drawable size back and
// lay the view out for it; a window resized while the game is stopped in the
// background, which must still be drawn; and a window larger than the screen.

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ImageCompare.h"
#include "RunOnGl.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/DesktopRunner.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// Last: Xlib's macros (None, Status) clash with names above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// An X server of its own for the test, without a window manager.
class VirtualScreen {
 public:
  // The server picks a free display itself and writes its number to a pipe
  // once it takes connections: several test processes may run at once. It
  // must not reset when a run's last connection closes, or the next run of the
  // same test finds no server.
  VirtualScreen() {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      const std::string screen =
          std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
      const std::string fd = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    char number[16] = {};
    std::size_t got = 0;
    for (ssize_t n; got + 1 < sizeof number &&
                    (n = read(ready[0], number + got, sizeof number - 1 - got)) > 0;) {
      got += static_cast<std::size_t>(n);
      if (number[got - 1] == '\n') break;
    }
    close(ready[0]);
    if (got > 1 && number[got - 1] == '\n') {
      number[got - 1] = '\0';
      display_ = std::string(":") + number;
    }
  }
  ~VirtualScreen() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool ready() const { return !display_.empty(); }
  const std::string& display() const { return display_; }

 private:
  std::string display_;
  pid_t pid_ = -1;
};

void pushKey(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
  event.type = SDL_KEYUP;
  SDL_PushEvent(&event);
}

struct WindowFacts {
  std::string windowClass;
  int iconWidth = 0;
  int iconHeight = 0;
};

// What the X server holds for the window the run draws into.
WindowFacts windowFacts() {
  WindowFacts facts;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info) || info.subsystem != SDL_SYSWM_X11)
    return facts;
  Display* display = info.info.x11.display;
  XClassHint hint{};
  if (XGetClassHint(display, info.info.x11.window, &hint)) {
    facts.windowClass = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  if (XGetWindowProperty(display, info.info.x11.window, icon, 0, 2, False, XA_CARDINAL, &type,
                         &format, &items, &remaining, &data) == Success &&
      items == 2) {
    const auto* sizes = reinterpret_cast<const unsigned long*>(data);
    facts.iconWidth = static_cast<int>(sizes[0]);
    facts.iconHeight = static_cast<int>(sizes[1]);
  }
  if (data) XFree(data);
  return facts;
}

void pushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

// A green screen that presses F11 twice (and F3 once), and after each change
// notes the frame size the director lays out for and captures a frame.
class FullscreenGame final : public Application {
 public:
  void initGLContextAttrs() override { setGLContextAttrs({8, 8, 8, 8, 24, 8}); }
  bool applicationDidFinishLaunching() override {
    if (!getView()) setView(View::create("Fullscreen Test"));
    Image icon;
    icon.width = 24;
    icon.height = 16;
    icon.pixels.assign(24 * 16 * 4, 200);
    getView()->setIcon(icon);
    Director& director = Director::getInstance();
    director.setDesignResolutionSize(480, 320);
    director.setAnimationInterval(1.0 / 90);
    auto scene = Scene::create();
    auto layer = LayerColor::create({0, 255, 0, 255});
    scene->addChild(layer);
    layer->schedule([this](float) { step(); }, 0, "script");
    director.runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}

  WindowFacts window;
  std::vector<Size> frameSizes;
  std::vector<bool> statsShown;
  std::vector<bool> captured;

 private:
  void step() {
    ++frame_;
    if (frame_ == 2) window = windowFacts();
    if (frame_ == 5 || frame_ == 45) pushKey(SDLK_F11);
    if (frame_ == 50) pushKey(SDLK_F3);
    if (frame_ == 35 || frame_ == 75) {
      frameSizes.push_back(Director::getInstance().getFrameSize());
      statsShown.push_back(Director::getInstance().isDisplayStats());
      const std::size_t index = captured.size();
      captured.push_back(false);
      Director::getInstance().captureScreen(
          "shot" + std::to_string(index) + ".png",
          [this, index](bool success, const std::string&) { captured[index] = success; });
    }
    if (frame_ == 85) pushQuit();
  }
  int frame_ = 0;
};

// Whether the picture is green in its corners and its centre: the view covers
// the whole drawable, neither cut off nor off-centre.
void expectGreenAllOver(const fs::path& file, int width, int height) {
  const auto picture = imgdiff::loadPicture(file.string());
  ASSERT_TRUE(picture) << file;
  EXPECT_EQ(picture->width, width);
  EXPECT_EQ(picture->height, height);
  const int points[][2] = {
      {1, 1}, {width - 2, 1}, {1, height - 2}, {width - 2, height - 2}, {width / 2, height / 2}};
  for (const auto& point : points) {
    const std::uint8_t* pixel =
        &picture->rgba[(static_cast<std::size_t>(point[1]) * picture->width + point[0]) * 4];
    EXPECT_EQ(pixel[0], 0) << file << " at " << point[0] << "," << point[1];
    EXPECT_EQ(pixel[1], 255) << file << " at " << point[0] << "," << point[1];
  }
}

// Windows of the run go to `screen` through SDL's X11 driver; its captures
// to a scratch folder named after `name`, which is answered.
fs::path drawOn(const VirtualScreen& screen, const std::string& name) {
  setenv("DISPLAY", screen.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("LP_NUM_THREADS", "2", 0);
  const fs::path scratch = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  FileUtils::getInstance().setWritablePath(scratch.string());
  return scratch;
}

TEST(FullscreenTest, WithoutAWindowManagerTheWindowCoversTheScreenAndComesBack) {
  VirtualScreen screen;
  ASSERT_TRUE(screen.ready()) << "Xvfb (tools/deps/debian-packages.txt) did not start";
  const fs::path scratch = drawOn(screen, "fullscreen");

  // Should the window never get its frames, the run still ends.
  std::atomic<bool> finished = false;
  std::thread watchdog([&finished] {
    for (int i = 0; i < 300 && !finished; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!finished) pushQuit();
  });
  FullscreenGame game;
  sdl::RunOptions options;
  options.width = 960;
  options.height = 640;
  options.windowClass = "tarmaquest-test";
  EXPECT_EQ(engine::testing::runOnGl(game, options), 0);
  finished = true;
  watchdog.join();

  EXPECT_EQ(game.window.windowClass, "tarmaquest-test");
  EXPECT_EQ(game.window.iconWidth, 24);
  EXPECT_EQ(game.window.iconHeight, 16);
  ASSERT_EQ(game.frameSizes.size(), 2u) << "the run stopped early";
  EXPECT_EQ(game.frameSizes[0], (Size{kScreenWidth, kScreenHeight}));
  EXPECT_EQ(game.frameSizes[1], (Size{960, 640}));
  EXPECT_EQ(game.statsShown, (std::vector<bool>{false, true})) << "F3 switches the frame display";
  ASSERT_EQ(game.captured, (std::vector<bool>{true, true}));
  expectGreenAllOver(scratch / "shot0.png", kScreenWidth, kScreenHeight);
  expectGreenAllOver(scratch / "shot1.png", 960, 640);
  fs::remove_all(scratch);
  unsetenv("SDL_VIDEODRIVER");
}

// Green until it goes to the background (a focus loss it fakes at its fifth
// frame); there it stops its frames, as the game does, turns red, asks for a
// capture and has the window resized: only a window that is drawn while
// stopped writes the capture.
class StoppedGame final : public Application {
 public:
  void initGLContextAttrs() override { setGLContextAttrs({8, 8, 8, 8, 24, 8}); }
  bool applicationDidFinishLaunching() override {
    if (!getView()) setView(View::create("Stopped Test"));
    Director& director = Director::getInstance();
    director.setDesignResolutionSize(480, 320);
    director.setAnimationInterval(1.0 / 90);
    auto scene = Scene::create();
    layer_ = LayerColor::create({0, 255, 0, 255});
    scene->addChild(layer_);
    layer_->schedule([this](float) { step(); }, 0, "script");
    director.runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {
    Director::getInstance().stopAnimation();
    layer_->setColor({255, 0, 0});
    Director::getInstance().captureScreen(
        "still.png", [this](bool success, const std::string&) { captured = success; });
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 800, 600);
  }
  void applicationWillEnterForeground() override {}

  std::atomic<bool> captured = false;

 private:
  void step() {
    if (++frame_ != 5) return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&event);
  }
  RefPtr<LayerColor> layer_;
  int frame_ = 0;
};

TEST(FullscreenTest, AWindowResizedWhileTheGameIsStoppedIsStillDrawn) {
  VirtualScreen screen;
  ASSERT_TRUE(screen.ready()) << "Xvfb (tools/deps/debian-packages.txt) did not start";
  const fs::path scratch = drawOn(screen, "stopped");

  // The capture is written on its own thread; the run ends once it is there,
  // or after ten seconds without it.
  std::atomic<bool> finished = false;
  std::thread watchdog([&finished, file = scratch / "still.png"] {
    for (int i = 0; i < 100 && !finished && !fs::exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    pushQuit();
  });
  StoppedGame game;
  sdl::RunOptions options;
  options.width = 480;
  options.height = 320;
  EXPECT_EQ(engine::testing::runOnGl(game, options), 0);
  finished = true;
  watchdog.join();

  EXPECT_TRUE(game.captured) << "nothing was drawn while the game stood stopped";
  const auto picture = imgdiff::loadPicture((scratch / "still.png").string());
  if (picture) {
    EXPECT_EQ(picture->width, 800);
    EXPECT_EQ(picture->height, 600);
    const std::uint8_t* corner = &picture->rgba[(static_cast<std::size_t>(599) * 800 + 799) * 4];
    EXPECT_EQ(corner[0], 255) << "the drawing covers the resized window";
    EXPECT_EQ(corner[1], 0);
  }
  fs::remove_all(scratch);
  unsetenv("SDL_VIDEODRIVER");
}

// Said in one line before the game has launched (nothing else can have been
// printed), and not run.
TEST(FullscreenTest, AWindowLargerThanTheScreenIsRefusedBeforeLaunch) {
  setenv("SDL_VIDEODRIVER", "x11", 1);
  struct Case {
    int width;
    int height;
    bool fullscreen;
    bool refused;
  };
  const Case cases[] = {
      {1100, 700, false, true},
      {1000, 800, false, true},
      {1100, 800, true, false},  // fullscreen takes the screen's size anyway
  };
  for (const Case& c : cases) {
    VirtualScreen screen;
    ASSERT_TRUE(screen.ready()) << "Xvfb (tools/deps/debian-packages.txt) did not start";
    setenv("DISPLAY", screen.display().c_str(), 1);
    engine::LogCapture log;
    FullscreenGame game;
    sdl::RunOptions options;
    options.width = c.width;
    options.height = c.height;
    options.fullscreen = c.fullscreen;
    const int exitCode = engine::testing::runOnGl(game, options);
    if (c.refused) {
      EXPECT_EQ(exitCode, sdl::kExitWindowDoesNotFit) << c.width << "x" << c.height;
      ASSERT_EQ(log.lines().size(), 1u) << c.width << "x" << c.height;
      EXPECT_NE(
          log.lines()[0].find("a " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                              " window does not fit the screen (1024x768)"),
          std::string::npos)
          << log.lines()[0];
      EXPECT_TRUE(game.frameSizes.empty());
    } else {
      EXPECT_EQ(exitCode, 0);
    }
  }
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
