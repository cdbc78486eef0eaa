#include "engine/platform/sdl/SdlWindow.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/Device.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/RunOptions.h"
#include "engine/platform/sdl/X11Window.h"

namespace engine::sdl {
namespace {

const char* chooseDriver(bool offscreen) {
  if (offscreen) return "offscreen";
  if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen && *chosen) return chosen;
  if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland) return "wayland";
  if (const char* x11 = std::getenv("DISPLAY"); x11 && *x11) return "x11";
  return nullptr;
}

void setContextAttributes(const GLContextAttrs& attrs, GlApi api) {
  const bool es = api == GlApi::Es30;
  // Through EGL on X11 too (read when the window is made), the way a phone
  // makes its context, rather than GLX's ES profile.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, es ? "1" : "0");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

bool hasDisplay() {
  return chooseDriver(false) != nullptr;
}

std::optional<SDL_Rect> usableScreen() {
  SDL_Rect screen{};
  if (SDL_GetDisplayUsableBounds(0, &screen) != 0 || screen.w <= 0 || screen.h <= 0)
    return std::nullopt;
  return screen;
}

SdlVideo::SdlVideo(bool offscreen, const std::string& windowClass) {
  const char* driver = chooseDriver(offscreen);
  // Read when the video driver starts.
  if (!windowClass.empty()) {
    setenv("SDL_VIDEO_X11_WMCLASS", windowClass.c_str(), 1);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass.c_str(), 1);
  }
  if (!driver) {
    logWarning("SdlVideo: no display (neither WAYLAND_DISPLAY nor DISPLAY is set); run --headless");
    return;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  // Touch screens report fingers; mouse events made up from them would be a
  // second touch of the same finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!ok_) logWarning("SdlVideo: cannot start the '%s' video driver: %s", driver, SDL_GetError());
  if (ok_) setHasTouchScreen(SDL_GetNumTouchDevices() > 0);
}

SdlVideo::~SdlVideo() {
  if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowSettings& settings) {
  setContextAttributes(settings.attrs, settings.api);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= settings.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  const bool grows = settings.offscreen && (settings.largestWidth > settings.width ||
                                            settings.largestHeight > settings.height);
  SDL_Window* window = SDL_CreateWindow(
      settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
      grows ? std::max(settings.width, settings.largestWidth) : settings.width,
      grows ? std::max(settings.height, settings.largestHeight) : settings.height, flags);
  if (!window) {
    logWarning("SdlWindow: cannot open a %d x %d window: %s", settings.width, settings.height,
               SDL_GetError());
    return nullptr;
  }
  // The application's layout holds down to its smallest size; below it nothing is usable.
  if (!settings.offscreen) SDL_SetWindowMinimumSize(window, settings.minWidth, settings.minHeight);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    logWarning("SdlWindow: no %s context: %s", describe(settings.api), SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  if (epoxy_is_desktop_gl() == (settings.api == GlApi::Es30)) {
    logWarning("SdlWindow: asked for %s, SDL made %s", describe(settings.api),
               reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // Frames are paced by the platform at the game's interval, not by the
  // display's refresh.
  SDL_GL_SetSwapInterval(0);
  // The picture drawn into keeps the size it was made at; the window itself
  // starts at the size asked for.
  if (grows) SDL_SetWindowSize(window, settings.width, settings.height);
  auto opened = std::unique_ptr<SdlWindow>(new SdlWindow(window, context));
  // Through the same path as F11, which also works with no window manager.
  if (settings.fullscreen && !settings.offscreen) opened->toggleFullscreen();
  return opened;
}

SdlWindow::~SdlWindow() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

Size SdlWindow::drawableSize() const {
  // X11 windows have no pixel scale in SDL: the server's size is the drawable's.
  if (const auto real = x11::geometry(window_))
    return {static_cast<float>(real->w), static_cast<float>(real->h)};
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

Size SdlWindow::windowSize() const {
  if (const auto real = x11::geometry(window_))
    return {static_cast<float>(real->w), static_cast<float>(real->h)};
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlWindow::setIcon(const Image& icon) {
  if (icon.pixels.empty()) return;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.pixels.data()), icon.width,
                                         icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    logWarning("SdlWindow: no icon: %s", SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void SdlWindow::resize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
}

void SdlWindow::toggleFullscreen() {
  const bool leaving = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  const std::optional<SDL_Rect> before = x11::geometry(window_);
  if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    logWarning("SdlWindow: cannot change fullscreen: %s", SDL_GetError());
    return;
  }
  if (!before || x11::hasWindowManager(window_)) return;
  // No window manager takes the request, so the window is sized here: over
  // its whole screen, and back where it was.
  if (!leaving) {
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0) return;
    windowed_ = before;
    x11::moveResize(window_, screen);
  } else if (windowed_) {
    x11::moveResize(window_, *windowed_);
  }
}

}  // namespace engine::sdl
