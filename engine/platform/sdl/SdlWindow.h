#pragma once
// SDL's video subsystem and one window with its OpenGL context.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine//app/Application.h"
#include "engine/math/DefaultFrame.h"
#include "engine/math/Geometry.h"
#include "engine/platform/sdl/ContextChoice.h"
#include "engine/resources/Image.h"

namespace engine::sdl {

// Whether a window can be opened: SDL_VIDEODRIVER names a driver, or a Wayland
// or X11 session is there.
bool hasDisplay();

// The part of the first screen windows may use; empty when SDL cannot tell.
std::optional<SDL_Rect> usableScreen();

// Starts SDL's video with a driver chosen on purpose: "offscreen" (Mesa's
// software renderer, no display needed) when asked; else the SDL_VIDEODRIVER
// the user set; else Wayland or X11, whichever the session offers. Left alone,
// SDL tries Wayland first and complains on an X11-only machine.
class SdlVideo {
 public:
  // `windowClass` names the windows to the desktop ("" leaves SDL's).
  explicit SdlVideo(bool offscreen, const std::string& windowClass = {});
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

struct WindowSettings {
  std::string title;
  int width = kDefaultFrameWidth;
  int height = kDefaultFrameHeight;
  bool offscreen = false;
  GLContextAttrs attrs;
  bool fullscreen = false;  // at the desktop's size; not offscreen
  GlApi api = GlApi::Core33;
  // Offscreen: the largest the window will be made (resize), when larger than
  // its first size. What is drawn offscreen goes to a picture of the size the
  // window has when it opens, so that picture is made this large at once.
  int largestWidth = 0;
  int largestHeight = 0;
  // A window (not offscreen) is not made smaller than this.
  int minWidth = 1;
  int minHeight = 1;
};

class SdlWindow {
 public:
  // An OpenGL 3.3 core or OpenGL ES 3.0 context (ES through EGL, as on a
  // phone) with the colour, depth and stencil bits asked for. Empty (and a log
  // line) when the window or the context cannot be made.
  static std::unique_ptr<SdlWindow> open(const WindowSettings& settings);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // In pixels, what GL draws into, as the window system has it (not as SDL
  // assumes it after a request).
  Size drawableSize() const;
  // In the window system's units, what mouse events are given in.
  Size windowSize() const;
  void swap() { SDL_GL_SwapWindow(window_); }
  void setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }
  void setIcon(const Image& icon);
  // At the desktop's size and back; with no window manager to do it, the
  // window is moved and sized by hand.
  void toggleFullscreen();
  // Sized as a window manager sizes it (the scripted runs' offscreen window;
  // no larger than its settings' largest size); the caller lays out for the
  // new drawable size.
  void resize(int width, int height);
  SDL_Window* handle() const { return window_; }

 private:
  SdlWindow(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}

  SDL_Window* window_;
  SDL_GLContext context_;
  std::optional<SDL_Rect> windowed_;  // where the window was before fullscreen, by hand
};

}  // namespace engine::sdl
