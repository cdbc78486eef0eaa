/*
 * Runs an application on SDL from launch to exit code, either in a window paced by real time or
 * headless on a virtual clock, where a script may play the input. SDL events and script steps both
 * end up in the input mapper, the touch input and the lifecycle, and each frame then goes through
 * startFrame, the director's main loop and a buffer swap. The window and renderer are made lazily,
 * when the application first creates a view. The director, the view factory and the run clock are
 * shared by the whole process, so Desktop sets them up for the run and its destructor takes them
 * back. Captures are answered late, so their results count only after endLoop.
 */
#include "engine/platform/sdl/DesktopRunner.h"
#include "engine/nodes/MenuFocus.h"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>
#include <vector>

#include "engine/base/Device.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/sdl/AppLifecycle.h"
#include "engine/platform/sdl/FramePace.h"
#include "engine/platform/sdl/FramePacer.h"
#include "engine/platform/sdl/FrameTimeLog.h"
#include "engine/platform/sdl/GamePads.h"
#include "engine/platform/sdl/InputMapper.h"
#include "engine/platform/sdl/KeyBindings.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdl/VirtualPad.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::sdl {
namespace {

constexpr const char* kDefaultTitle = "Game";

// The clock of the run in progress and its reading at the first frame.
const Clock* runClock = nullptr;
// Subtracted from the clock by runSeconds, so a clock that already stands at 12.5 when the run
// starts still gives 0.
double runOrigin = 0;

// Atomic, so that another thread may ask for the stop. The loops only look at it between frames.
std::atomic<bool> stopRequested{false};

class TouchInputSink final : public TouchSink {
 public:
  void touch(TouchPhase phase, int id, Vec2 location) override {
    const TouchPoint point{id, location};
    TouchInput::instance().handle(phase, {&point, 1});
  }
  // Only the running scene's menu focus hears of a hover, and not during a transition, when the
  // scene on screen is changing.
  void hover(Vec2 location) override {
    Director& director = Director::getInstance();
    Scene* scene = director.getRunningScene();
    if (MenuFocus* focus = scene && !director.isInTransition() ? MenuFocus::find(*scene) : nullptr)
      focus->hover(location);
  }
};

// Passes title and icon changes on to the real window, which it refers to but does not own.
class SdlView final : public View {
 public:
  SdlView(const std::string& title, Size frameSize, SdlWindow& window)
      : View(title, frameSize), window_(window) {}
  void setTitle(const std::string& title) override {
    View::setTitle(title);
    window_.setTitle(title);
  }
  void setIcon(const Image& icon) override { window_.setIcon(icon); }

 private:
  SdlWindow& window_;
};

// Everything that lives from the first view to the end of the run.
class Desktop {
 public:
  Desktop(Application& application, const RunOptions& options, const RendererMaker& makeRenderer)
      : application_(application),
        options_(options),
        makeRenderer_(makeRenderer),
        mapper_(sink_),
        lifecycle_(application) {}
  ~Desktop();

  int run();

 private:
  int launchAndRun();
  RefPtr<View> makeView(const std::string& title);
  void resized();
  Vec2 toDesign(Vec2 windowPoint) const;
  Vec2 fingerToDesign(float x, float y) const;
  bool handle(const SDL_Event& event);
  void handleWindowEvent(const SDL_WindowEvent& event);
  // The keys the window keeps for itself (fullscreen, the frame display);
  // whether `key` was one.
  bool windowKey(SDL_Keycode key, Uint16 modifiers, bool repeat);
  void handleKey(const SDL_KeyboardEvent& event);
  void handlePad(const SDL_Event& event);
  int runWindowed();
  // The frame as it stands, for a stopped window the window system needs drawn.
  void drawStill();
  int runHeadless();
  // When headless frame `frame` starts on the virtual clock.
  double frameStart(long long frame);
  int runScript(const std::vector<ScriptStep>& script);
  // Applies the steps due by `seconds`; false once a quit step is reached.
  bool applyDueSteps(const std::vector<ScriptStep>& script, std::size_t& next, double seconds);
  void applyStep(const ScriptStep& step);
  // A script's key step: a pad input goes through the virtual controller.
  void scriptInput(const std::string& name, bool down, bool up);
  // Hands SDL's controller events that came meanwhile to the game.
  void pumpPad();
  void startFrame(double seconds);
  // After the last frame: the game's own close, then the captures' writing.
  void endLoop();

  Application& application_;
  RunOptions options_;
  // A reference, unlike the copied options: the caller's maker must outlive this object, as it
  // does in runApplication.
  const RendererMaker& makeRenderer_;
  TouchInputSink sink_;
  InputMapper mapper_;
  AppLifecycle lifecycle_;
  FramePacer pacer_;
  FrameTimeLog frameTimes_;
  GamePads pads_;
  PadStick stick_;
  // A script's game controller; unplugged before the controller subsystem stops.
  VirtualPad pad_;
  // Declared before the renderer, which draws in this window's context and has to be destroyed
  // first.
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<Renderer> renderer_;
  VirtualClock virtualClock_;
  // Empty unless the options name a frame pace; frameStart then spaces the frames by the animation
  // interval.
  std::optional<FramePace> pace_;
  // Raised as a script asks for a screenshot, while capturesWritten_ follows in the callback. The
  // two are compared only after endLoop.
  int capturesAsked_ = 0;
  int capturesWritten_ = 0;
  // Set when the window is resized or uncovered, and cleared by whichever frame is drawn next,
  // still or moving.
  bool stillNeedsDrawing_ = false;
};

// The order matters. The clock pointers go first because they may point at virtualClock_, a
// member. The director is reset while the renderer and its context still exist, so that what the
// scenes held can free its GPU objects. The window goes after the renderer, and the factory is
// emptied because it captured `this`.
Desktop::~Desktop() {
  runClock = nullptr;
  Director& director = Director::getInstance();
  director.setClock(nullptr);
  director.reset();
  director.setRenderer(nullptr);
  renderer_.reset();
  window_.reset();
  View::setFactory({});
}

RefPtr<View> Desktop::makeView(const std::string& title) {
  // The window is opened once; a later view only wraps the one that is there.
  if (window_) return makeRef<SdlView>(title, window_->drawableSize(), *window_);
  // A script may enlarge the window midway, so its largest size is worked out now, for the window
  // and renderer to be made with.
  const Size largest =
      options_.script
          ? largestWindow(*options_.script, options_.width, options_.height)
          : Size(static_cast<float>(options_.width), static_cast<float>(options_.height));
  window_ = SdlWindow::open(
      {title, options_.width, options_.height, options_.headless, Application::getGLContextAttrs(),
       options_.fullscreen, options_.context, static_cast<int>(largest.width),
       static_cast<int>(largest.height), options_.minWidth, options_.minHeight});
  // A plain view of no size lets the launch run to its end; launchAndRun then sees the missing
  // window and gives up.
  if (!window_) return makeRef<View>(title, Size{});
  const Size drawable = window_->drawableSize();
  // Each side takes the larger value: a 1600x1200 drawable and a script that reaches 1000x1400
  // give 1600x1400.
  const Size biggest(std::max(drawable.width, largest.width),
                     std::max(drawable.height, largest.height));
  // Made after the window is open, since the renderer needs the window's context.
  if (makeRenderer_) renderer_ = makeRenderer_(biggest);
  if (!renderer_) {
    // Without a renderer the window is of no use, and launchAndRun treats the lack of either one
    // the same way.
    window_.reset();
    return makeRef<View>(title, Size{});
  }
  // With nullRenderer the director draws nothing, yet renderer_ stays in place because the loops
  // still call finish and waitForCaptures on it.
  Director::getInstance().setRenderer(options_.nullRenderer ? nullptr : renderer_.get());
  resized();
  return makeRef<SdlView>(title, window_->drawableSize(), *window_);
}

void Desktop::resized() {
  const Size pixels = window_->drawableSize();
  Director::getInstance().setFrameSize(static_cast<int>(pixels.width),
                                       static_cast<int>(pixels.height));
  // No view is set yet when makeView calls this for the first one.
  if (View* view = application_.getView()) view->setFrameSize(pixels);
}

// Mouse positions come in window units but the director wants pixels. In an 800x600 window with a
// 1600x1200 drawable, (100, 50) becomes (200, 100) before the design conversion.
Vec2 Desktop::toDesign(Vec2 windowPoint) const {
  const Size window = window_->windowSize();
  const Size pixels = window_->drawableSize();
  // A window with no width would divide by zero, so the scale falls back to 1.
  const float sx = window.width > 0 ? pixels.width / window.width : 1;
  const float sy = window.height > 0 ? pixels.height / window.height : 1;
  return Director::getInstance().convertFrameToDesign({windowPoint.x * sx, windowPoint.y * sy});
}

// SDL gives finger positions as fractions of the window, so 0.5 across a drawable 1600 pixels wide
// is pixel 800.
Vec2 Desktop::fingerToDesign(float x, float y) const {
  const Size pixels = window_->drawableSize();
  return Director::getInstance().convertFrameToDesign({x * pixels.width, y * pixels.height});
}

void Desktop::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      resized();
      stillNeedsDrawing_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      stillNeedsDrawing_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      // Held input is cancelled before the application goes to the background, because the
      // releases may never reach a window without focus.
      mapper_.cancelAll();
      lifecycle_.hidden();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      lifecycle_.shown();
      // The time spent away must not count towards the wait for the next frame.
      pacer_.restart();
      break;
    default:
      break;
  }
}

bool Desktop::windowKey(SDL_Keycode key, Uint16 modifiers, bool repeat) {
  if (togglesFullscreen(key, modifiers)) {
    // A held key repeats. The repeats are still taken, so the game never sees them, but only the
    // first press toggles.
    if (!repeat) {
      window_->toggleFullscreen();
      // Laid out for the size the window has now, not the one asked for.
      resized();
    }
    return true;
  }
  if (togglesFrameStats(key)) {
    Director& director = Director::getInstance();
    if (!repeat) director.setDisplayStats(!director.isDisplayStats());
    return true;
  }
  return false;
}

void Desktop::handleKey(const SDL_KeyboardEvent& event) {
  // Only presses are offered to the window. Its own keys end here and do not reach the mapper as
  // presses.
  if (event.type == SDL_KEYDOWN && windowKey(event.keysym.sym, event.keysym.mod, event.repeat != 0))
    return;
  const std::string_view name = keyInputName(event.keysym.sym, event.keysym.mod);
  if (name.empty()) return;
  if (event.type == SDL_KEYUP) {
    // Shift may have been let go before Tab: both are released.
    if (event.keysym.sym == SDLK_TAB) mapper_.inputUp(kShiftTab);
    // The release uses the key's name without modifiers, since these may have changed while the
    // key was down.
    mapper_.inputUp(keyName(event.keysym.sym));
  } else {
    mapper_.inputDown(name, keyTouchesNow());
  }
}

void Desktop::handlePad(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // On arrival SDL gives a device index here, but on removal an instance id; the two are not
      // interchangeable.
      pads_.added(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      pads_.removed(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const std::string_view name = padButtonName(event.cbutton.button);
      if (name.empty()) break;
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        mapper_.inputDown(name, keyTouchesNow());
      } else {
        mapper_.inputUp(name);
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      // One axis movement can yield several changes, each a press or a release; entries without an
      // input name are skipped.
      for (const PadStick::Change& change : stick_.axisMoved(event.caxis.axis, event.caxis.value)) {
        if (change.input.empty()) continue;
        if (change.down) {
          mapper_.inputDown(change.input, keyTouchesNow());
        } else {
          mapper_.inputUp(change.input);
        }
      }
      break;
    default:
      break;
  }
}

// False means that the run should end, which only SDL_QUIT asks for; events of no interest count
// as handled.
bool Desktop::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(event.key);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      handlePad(event);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches. Those carry SDL_TOUCH_MOUSEID and are left
      // out, or one finger would press twice.
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        mapper_.mouseDown(
            toDesign({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        mapper_.mouseUp(
            toDesign({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        mapper_.mouseMoved(
            toDesign({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
      }
      break;
    case SDL_FINGERDOWN:
      // A touch screen plugged in after the start is one all the same.
      setHasTouchScreen(true);
      mapper_.fingerDown(event.tfinger.fingerId, fingerToDesign(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      mapper_.fingerMoved(event.tfinger.fingerId, fingerToDesign(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      mapper_.fingerUp(event.tfinger.fingerId, fingerToDesign(event.tfinger.x, event.tfinger.y));
      break;
    default:
      break;
  }
  return true;
}

// Each turn empties the event queue, checks for a stop, then either idles or waits for and draws
// one frame. It returns without calling endLoop, which launchAndRun does afterwards.
int Desktop::runWindowed() {
  Director& director = Director::getInstance();
  pads_.start();
  using SecondsClock = std::chrono::steady_clock;
  const auto start = SecondsClock::now();
  auto seconds = [start] {
    return std::chrono::duration<double>(SecondsClock::now() - start).count();
  };
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (!handle(event)) return 0;
    }
    if (stopRequested || (options_.finished && options_.finished())) return 0;
    if (lifecycle_.inBackground() || !director.isAnimating()) {
      // Nothing moves: draw only what the window system uncovered or
      // resized, and sleep until it has news.
      frameTimes_.stopped();
      if (stillNeedsDrawing_) drawStill();
      // The event that ends the wait has been taken off the queue, so it is handled right here.
      // The 250 ms limit lets a stop request or `finished` be noticed even when no event comes.
      if (SDL_WaitEventTimeout(&event, 250) && !handle(event)) return 0;
      pacer_.restart();
      continue;
    }
    const double wait = pacer_.nextWait(seconds(), director.getAnimationInterval());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    if (frameTimes_.enabled()) frameTimes_.frameStarted(FrameClock::now());
    // The time is read again because the sleep above has moved it on.
    startFrame(seconds());
    director.mainLoop();
    window_->swap();
    stillNeedsDrawing_ = false;
    if (frameTimes_.enabled()) frameTimes_.frameDrawn(FrameClock::now());
  }
}

// Goes through redraw instead of startFrame and mainLoop, so the beforeFrame hook does not run for
// a still picture.
void Desktop::drawStill() {
  stillNeedsDrawing_ = false;
  Director::getInstance().redraw();
  window_->swap();
}

// Held inputs are brought in line with the current key touches before the hook and the frame.
// `seconds` is real time in a window and virtual time when headless.
void Desktop::startFrame(double seconds) {
  mapper_.refresh(keyTouchesNow());
  if (options_.beforeFrame) options_.beforeFrame(seconds);
}

// The order matters: loopEnded may still ask for captures, waitForCaptures lets them finish, and
// the drain then runs what was queued for the main thread. Callers read their capture results
// after this. It needs a renderer, which launchAndRun has checked.
void Desktop::endLoop() {
  frameTimes_.stopped();
  if (options_.loopEnded) options_.loopEnded();
  renderer_->waitForCaptures();
  MainThreadQueue::instance().drain();
}

// Frame k is drawn at k x interval on the virtual clock, set rather than
// summed, so that a script's times and the game's timers meet exactly; a
// frame pace gives the frames its own lengths instead.
double Desktop::frameStart(long long frame) {
  if (pace_) return pace_->frameStart(frame);
  // At an interval of 1/60 s, frame 90 starts at 1.5 s.
  return static_cast<double>(frame) * Director::getInstance().getAnimationInterval();
}

int Desktop::runHeadless() {
  Director& director = Director::getInstance();
  if (options_.script) return runScript(*options_.script);
  // With no screenshot asked for there is nothing to lose, so the result starts out as a success.
  bool captured = options_.screenshot.empty();
  for (int frame = 0; frame < options_.frames; ++frame) {
    if (frameTimes_.enabled()) frameTimes_.frameStarted(FrameClock::now());
    SDL_PumpEvents();
    // The clock moves by a difference, so the target time less the present reading lands it on the
    // frame's start.
    virtualClock_.advance(frameStart(frame) - virtualClock_.now());
    // Decided before drawing, because a capture has to be asked for ahead of its frame. `frames`
    // is an upper limit that a stop request or `finished` can cut short.
    const bool last =
        frame + 1 == options_.frames || stopRequested || (options_.finished && options_.finished());
    if (last && !options_.screenshot.empty()) {
      // The callback writes to a local variable, so it has to run before this function returns;
      // endLoop sees to that.
      renderer_->captureNextFrame(
          options_.screenshot,
          [&captured](bool success, const std::string&) { captured = success; });
    }
    startFrame(virtualClock_.now());
    director.mainLoop();
    window_->swap();
    renderer_->finish();
    if (frameTimes_.enabled()) frameTimes_.frameDrawn(FrameClock::now());
    if (last) break;
  }
  endLoop();
  if (!captured)
    logWarning("DesktopRunner: the screenshot %s was not written", options_.screenshot.c_str());
  return captured ? kExitOk : kExitOutputLost;
}

// A script naming a pad input plays it on SDL's virtual controller, so the
// controller's whole path is what it tests.
bool usesPad(const std::vector<ScriptStep>& script) {
  // Only key steps count: a screenshot whose file name happened to match a pad input must not plug
  // in a controller.
  return std::any_of(script.begin(), script.end(), [](const ScriptStep& step) {
    const bool keyStep = step.verb == ScriptStep::Verb::Key ||
                         step.verb == ScriptStep::Verb::KeyDown ||
                         step.verb == ScriptStep::Verb::KeyUp;
    return keyStep && isPadInput(step.name);
  });
}

// Draws frames until a quit step, a stop request or the end of the steps; the `frames` option
// plays no part. Answers 1 when the virtual controller cannot be attached and kExitOutputLost when
// a screenshot is missing.
int Desktop::runScript(const std::vector<ScriptStep>& script) {
  Director& director = Director::getInstance();
  if (usesPad(script)) {
    pads_.start();
    if (!pad_.attach()) return 1;
    // Handles the controller's arrival before the first step, so that pads_ knows of it when the
    // script presses a button.
    pumpPad();
  }
  std::size_t next = 0;
  for (long long frame = 0;; ++frame) {
    SDL_PumpEvents();
    const double seconds = frameStart(frame);
    virtualClock_.advance(seconds - virtualClock_.now());
    // A quit step leaves before this frame is drawn.
    if (stopRequested || !applyDueSteps(script, next, seconds)) break;
    if (frameTimes_.enabled()) frameTimes_.frameStarted(FrameClock::now());
    startFrame(seconds);
    director.mainLoop();
    window_->swap();
    renderer_->finish();
    if (frameTimes_.enabled()) frameTimes_.frameDrawn(FrameClock::now());
    // Checked after drawing, so the last step still gets its frame: a closing screenshot step has
    // something to capture. An empty script draws one frame.
    if (next == script.size()) break;
  }
  endLoop();
  if (capturesWritten_ < capturesAsked_) {
    logWarning("DesktopRunner: %d of the script's %d screenshots were not written",
               capturesAsked_ - capturesWritten_, capturesAsked_);
    return kExitOutputLost;
  }
  return kExitOk;
}

bool Desktop::applyDueSteps(const std::vector<ScriptStep>& script, std::size_t& next,
                            double seconds) {
  // A thousandth of a frame of slack: a step written at a frame's time in
  // decimals (1.4 for frame 126) may read a hair after it.
  const double due = seconds + Director::getInstance().getAnimationInterval() * 1e-3;
  // Steps are taken strictly in list order, and several may fall due in one frame. A step listed
  // after a later one waits for it, so the list should be in time order. `next` carries the
  // position from frame to frame.
  while (next < script.size() && script[next].at <= due) {
    const ScriptStep& step = script[next++];
    if (step.verb == ScriptStep::Verb::Quit) return false;
    applyStep(step);
  }
  return true;
}

void Desktop::applyStep(const ScriptStep& step) {
  using Verb = ScriptStep::Verb;
  TouchInput& touches = TouchInput::instance();
  switch (step.verb) {
    case Verb::Tap:
      // Press and release arrive within the same frame, under an id kept for taps.
      touches.began(InputMapper::kTapId, step.point);
      touches.ended(InputMapper::kTapId, step.point);
      break;
    case Verb::Down:
      touches.began(step.id, step.point);
      break;
    case Verb::Move:
      touches.moved(step.id, step.point);
      break;
    case Verb::Up:
      touches.ended(step.id, step.point);
      break;
    case Verb::Key:
      scriptInput(step.name, true, true);
      break;
    case Verb::KeyDown:
      scriptInput(step.name, true, false);
      break;
    case Verb::KeyUp:
      scriptInput(step.name, false, true);
      break;
    case Verb::Screenshot:
      ++capturesAsked_;
      // The file name is copied into the callback, which may run some frames after this step.
      renderer_->captureNextFrame(
          step.name, [this, file = step.name](bool success, const std::string&) {
            if (success) {
              ++capturesWritten_;
            } else {
              logWarning("DesktopRunner: the screenshot %s was not written", file.c_str());
            }
          });
      break;
    case Verb::Size:
      // The script loop does not pass window events to handle, so the new size is laid out
      // directly.
      window_->resize(step.width, step.height);
      resized();
      break;
    case Verb::Background:
      // The same order as when a real window loses focus: input is let go first, then the
      // application is told.
      mapper_.cancelAll();
      lifecycle_.hidden();
      break;
    case Verb::Foreground:
      lifecycle_.shown();
      break;
    case Verb::Switch:
      if (options_.onSwitch) options_.onSwitch(step.name, step.on);
      break;
    // Not reached from applyDueSteps, which ends the script at a quit step before calling this.
    case Verb::Quit:
      break;
  }
}

void Desktop::scriptInput(const std::string& name, bool down, bool up) {
  if (isPadInput(name)) {
    // Each change is pumped on its own: a press and release set together
    // would never be seen.
    if (down && pad_.set(name, true)) pumpPad();
    if (up && pad_.set(name, false)) pumpPad();
    return;
  }
  // Tried as one of the window's own keys first, with no modifiers. If it is one, the press stops
  // here and the game does not get it.
  if (down && windowKey(SDL_GetKeyFromName(name.c_str()), 0, false)) return;
  if (down) mapper_.inputDown(name, keyTouchesNow());
  if (up) mapper_.inputUp(name);
}

// SDL turns the virtual controller's state into events only when pumped. Just the controller range
// is then taken from the queue, so window and other events stay where they are.
void Desktop::pumpPad() {
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                        SDL_CONTROLLERSENSORUPDATE) > 0)
    handlePad(event);
  // The raw joystick's own events have no reader.
  SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

// Settles the frame pace and the frame time file before launch, so a bad argument ends the run
// before a window opens.
int Desktop::run() {
  if (!options_.framePace.empty()) {
    std::string problem;
    pace_ = FramePace::read(options_.framePace, problem);
    if (!pace_) {
      logWarning("DesktopRunner: %s", problem.c_str());
      return kExitBadArguments;
    }
  }
  if (!options_.frameTimes.empty() && !frameTimes_.open(options_.frameTimes))
    return kExitBadArguments;
  const int exitCode = launchAndRun();
  // A run that went well but lost its frame times has not done what it was asked.
  if (!frameTimes_.close() && exitCode == kExitOk) return kExitOutputLost;
  return exitCode;
}

int Desktop::launchAndRun() {
  // Headless, launch already reads the virtual clock, so everything the run
  // logs or times counts from 0.
  if (options_.headless) Director::getInstance().setClock(&virtualClock_);
  runClock = &Director::getInstance().getClock();
  runOrigin = runClock->now();
  // Comes before any view is made, because makeView reads these attributes when it opens the
  // window.
  application_.initGLContextAttrs();
  // Installed before launch, since the application may create its view there and that is what
  // opens the window.
  View::setFactory([this](const std::string& title) { return makeView(title); });
  if (!application_.applicationDidFinishLaunching()) return 1;
  // An application that made no view of its own gets a default one, which opens the window by the
  // same path.
  if (!application_.getView()) application_.setView(View::create(kDefaultTitle));
  if (!window_ || !renderer_) {
    logWarning("DesktopRunner: no window to draw in");
    return 1;
  }
  // After launch, which turns the display off as the game starts.
  if (options_.stats) Director::getInstance().setDisplayStats(true);
  // runHeadless calls endLoop itself, as its exit code depends on the captures; the windowed run
  // has it called below.
  if (options_.headless) return runHeadless();
  const int exitCode = runWindowed();
  // The game's last captures are written and answered before the run ends.
  endLoop();
  return exitCode;
}

// Past a file-size limit a write fails with EFBIG and is reported, rather than
// the signal ending the process with the picture cut short. A handler already
// in place (a host's virtual machine has one) is left alone.
void ignoreFileSizeSignal() {
  struct sigaction current {};
  // A null new action only reads the present one. Anything but the default, an ignored signal
  // included, is kept.
  if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  std::signal(SIGXFSZ, SIG_IGN);
}

// Every screenshot the run is asked for, checked before anything starts.
bool screenshotsCanBeTried(const RunOptions& options) {
  // Points at strings inside `options`, which outlives this call, so no path is copied.
  std::vector<const std::string*> paths;
  if (!options.screenshot.empty()) paths.push_back(&options.screenshot);
  if (options.script) {
    for (const ScriptStep& step : *options.script)
      if (step.verb == ScriptStep::Verb::Screenshot) paths.push_back(&step.name);
  }
  for (const std::string* path : paths) {
    // An empty answer means that the path can be tried. The first bad one is logged and refuses
    // the whole run.
    const std::string problem = screenshotPathProblem(*path);
    if (problem.empty()) continue;
    logWarning("DesktopRunner: cannot write the screenshot %s: %s", path->c_str(), problem.c_str());
    return false;
  }
  return true;
}

}  // namespace

// Only raises the flag; the loop in progress ends when it next checks it.
void requestStop() {
  stopRequested = true;
}

// Gives 0 before a run has set its clock and again once Desktop is destroyed.
double runSeconds() {
  return runClock ? runClock->now() - runOrigin : 0;
}

int runApplication(Application& application, const RunOptions& options,
                   const RendererMaker& makeRenderer) {
  if (!screenshotsCanBeTried(options)) return kExitBadArguments;
  ignoreFileSizeSignal();
  // Declared before the Desktop, so it is destroyed after it: the window and renderer are gone
  // before SDL's video stops.
  SdlVideo video(options.headless, options.windowClass);
  if (!video.ok()) return 1;
  if (!options.headless && !options.fullscreen) {
    // When the screen's usable size is unknown, the check is skipped. Otherwise one side too large
    // is enough to refuse: 1280x900 does not fit 1366x768.
    const std::optional<SDL_Rect> screen = usableScreen();
    if (screen && (options.width > screen->w || options.height > screen->h)) {
      logWarning(
          "DesktopRunner: a %dx%d window does not fit the screen (%dx%d); ask for less with "
          "--size, or --fullscreen",
          options.width, options.height, screen->w, screen->h);
      return kExitWindowDoesNotFit;
    }
  }
  Desktop desktop(application, options, makeRenderer);
  return desktop.run();
}

}  // namespace engine::sdl
