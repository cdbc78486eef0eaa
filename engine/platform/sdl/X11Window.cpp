/*
 * Asks the X server directly about an SDL window, through the Xlib handles SDL holds for it. Each
 * function fetches those handles anew and has a harmless answer for a window of another system.
 * Nothing is cached, so a size read after a resize is the server's own.
 */
#include "engine/platform/sdl/X11Window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace engine::sdl::x11 {
namespace {

struct Handles {
  Display* display = nullptr;
  Window window = 0;
};

std::optional<Handles> handlesOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the layout of the struct, so it must be set before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return Handles{info.info.x11.display, info.info.x11.window};
}

}  // namespace

std::optional<SDL_Rect> geometry(SDL_Window* window) {
  const auto handles = handlesOf(window);
  if (!handles) return std::nullopt;
  Window root = 0;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  if (!XGetGeometry(handles->display, handles->window, &root, &x, &y, &width, &height, &border,
                    &depth))
    return std::nullopt;
  return SDL_Rect{x, y, static_cast<int>(width), static_cast<int>(height)};
}

bool hasWindowManager(SDL_Window* window) {
  const auto handles = handlesOf(window);
  // Other systems count as managed, so a caller does not size their windows by hand.
  if (!handles) return true;
  // True looks the atom up without creating it; None means no client has ever named it.
  const Atom check = XInternAtom(handles->display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const int status =
      XGetWindowProperty(handles->display, DefaultRootWindow(handles->display), check, 0, 1, False,
                         XA_WINDOW, &type, &format, &items, &remaining, &data);
  if (data) XFree(data);
  // A missing property also returns Success, with type None, so the type and count decide.
  return status == Success && type == XA_WINDOW && items == 1;
}

void moveResize(SDL_Window* window, const SDL_Rect& rect) {
  const auto handles = handlesOf(window);
  if (!handles) return;
  XMoveResizeWindow(handles->display, handles->window, rect.x, rect.y,
                    static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h));
  // Waits for the server to handle the request; False keeps queued events for SDL.
  XSync(handles->display, False);
}

}  // namespace engine::sdl::x11
