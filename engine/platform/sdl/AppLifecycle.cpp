/*
 * Passes a window change on only when it flips the background flag, so losing focus and then
 * minimising reaches the application once.
 */
#include "engine/platform/sdl/AppLifecycle.h"

#include "engine/app/Application.h"

namespace engine::sdl {

void AppLifecycle::hidden() {
  if (background_) return;
  background_ = true;
  application_.applicationDidEnterBackground();
}

void AppLifecycle::shown() {
  if (!background_) return;
  background_ = false;
  application_.applicationWillEnterForeground();
}

}  // namespace engine::sdl
