#pragma once
// The game's entry points, called by the platform on the main thread:
//   initGLContextAttrs            before the graphics context is made;
//   applicationDidFinishLaunching once, when the platform is up;
//   applicationDidEnterBackground / applicationWillEnterForeground
//                                 each time the game is hidden (focus lost,
//                                 minimised) and shown again, always in turn.
// One application exists at a time; the game derives from this class.

#include "engine/app/View.h"

namespace engine {

struct GLContextAttrs {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
  bool operator==(const GLContextAttrs&) const = default;
};

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one that lives; null when none does.
  static Application* getInstance();

  virtual void initGLContextAttrs() {}
  // False stops the platform before the first frame.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  // The view the game was given; null until launch makes one (the platform
  // makes one of its own when launch did not).
  View* getView() const { return view_.get(); }
  void setView(RefPtr<View> view) { view_ = std::move(view); }

 private:
  RefPtr<View> view_;
};

}  // namespace engine
