#pragma once
// Turns the window's focus and minimise events into the application's
// background and foreground steps: each is called once per change, in turn,
// however many window events announce it.

namespace engine {
class Application;
}

namespace engine::sdl {

class AppLifecycle {
 public:
  explicit AppLifecycle(Application& application) : application_(application) {}

  // Focus lost, minimised or hidden.
  void hidden();
  // Focus gained, restored or shown.
  void shown();
  bool inBackground() const { return background_; }

 private:
  Application& application_;
  bool background_ = false;
};

}  // namespace engine::sdl
