#pragma once
// Runs the frame loop: the running scene, scene changes (plain or through a
// fade), the design resolution, the clock, the scheduler and actions, and
// drawing through the renderer. What modules above the scene graph keep for
// nodes (the touch dispatcher's listeners) hears through SceneObserver.
//
// A frame (mainLoop): read the clock (elapsed time clamped), drain the
// main-thread queue, apply a pending scene change, then unless paused advance
// the fade, the timers and updates, and the actions; finally draw.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Clock.h"
#include "engine/scene/SceneDrawer.h"
#include "engine/scene/SceneFade.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/StatsOverlay.h"

namespace engine {

class Camera;
class Scene;
class SceneObserver;

class Director {
 public:
  static Director& getInstance();

  // --- view ------------------------------------------------------------------
  // The window in pixels (the platform reports it, and again on resize). A
  // change of the design size it brings is told at once to every node of the
  // running scene, of the one fading in and of the one waiting to run
  // (Node::onDesignSizeChanged).
  void setFrameSize(int width, int height);
  Size getFrameSize() const { return frameSize_; }
  // Fixed height: the design height is kept and the width follows the
  // window's aspect.
  void setDesignResolutionSize(float width, float height);
  Size getDesignResolutionSize() const { return designSize_; }
  // The visible area in design units.
  Size getWinSize() const { return winSize_; }
  Size getVisibleSize() const { return winSize_; }
  // A window pixel (origin top left, y down) in design units (origin bottom left).
  Vec2 convertFrameToDesign(Vec2 pixel) const;
  float getContentScaleFactor() const { return contentScale_; }
  void setContentScaleFactor(float scale);
  Color4B getClearColor() const { return clearColor_; }
  void setClearColor(Color4B color) { clearColor_ = color; }

  // --- time ------------------------------------------------------------------
  double getAnimationInterval() const { return animationInterval_; }
  void setAnimationInterval(double seconds);
  float getMaxFrameDelta() const { return maxFrameDelta_; }
  void setMaxFrameDelta(float seconds) { maxFrameDelta_ = seconds; }
  // Not owned; null restores the real clock.
  void setClock(Clock* clock);
  Clock& getClock() const { return *clock_; }
  std::uint64_t getTotalFrames() const { return totalFrames_; }
  float getDeltaTime() const { return deltaTime_; }

  // --- statistics ------------------------------------------------------------
  // The frame-rate and frame-time line over the bottom left of every frame,
  // made by `setStatsOverlayMaker`'s maker the first time it is shown (the
  // game's: FrameStatsDisplay in its own font); off until asked for, and
  // never shown without a maker, or when the maker makes nothing.
  using StatsOverlayMaker = std::function<RefPtr<StatsOverlay>()>;
  void setDisplayStats(bool display);
  bool isDisplayStats() const { return displayStats_; }
  // Lets the line made before go.
  void setStatsOverlayMaker(StatsOverlayMaker maker);
  // The line while it is shown, else null.
  StatsOverlay* getStatsDisplay() const { return displayStats_ ? statsDisplay_.get() : nullptr; }

  // --- scenes ----------------------------------------------------------------
  // Scene changes happen at the start of the next frame; a change asked for
  // during a fade waits for the fade to end.
  void runWithScene(const RefPtr<Scene>& scene);
  void replaceScene(const RefPtr<Scene>& scene);
  // The old scene fades to `color` in duration/2 and leaves; the new one
  // enters and fades in over the rest; its entering-transition-finished
  // callback runs at the end. Touches are ignored meanwhile.
  void replaceSceneWithFade(const RefPtr<Scene>& scene, float duration, Color3B color);
  Scene* getRunningScene() const { return runningScene_.get(); }
  bool isInTransition() const { return fade_.has_value(); }

  // --- loop ------------------------------------------------------------------
  // Paused: timers, updates, actions and fades stand still; drawing goes on.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  // Stopped: mainLoop does nothing; the next frame after a restart is given
  // one frame interval, not the time spent stopped.
  void stopAnimation() { animating_ = false; }
  void startAnimation();
  bool isAnimating() const { return animating_; }
  // One frame, timed by the clock.
  void mainLoop();
  // One frame of `dt` seconds (clamped), whatever the clock says.
  void runFrame(float dt);
  // Draws the running scene as it stands, nothing moving on: a stopped or
  // paused window that the window system uncovered or resized.
  void redraw();

  // --- services --------------------------------------------------------------
  // Not owned; null restores the null renderer. The next frame draws the
  // world anew (the renderer given holds no picture of it).
  void setRenderer(Renderer* renderer);
  Renderer& getRenderer() const { return *renderer_; }
  Scheduler& getScheduler() { return scheduler_; }
  ActionManager& getActionManager() { return actionManager_; }
  const Camera& getDefaultCamera() const { return *defaultCamera_; }

  // Not owned; each is told of nodes going and of reset until it is removed.
  void addObserver(SceneObserver* observer);
  void removeObserver(SceneObserver* observer);
  // A node is cleaned up or destroyed: every observer hears it.
  void nodeGone(Node& node);
  // The next frame drawn goes to `fileName` in the writable directory,
  // without the frame-rate line (it is a picture the game shares);
  // `done` runs on the main thread with the outcome and the full path.
  void captureScreen(const std::string& fileName, CaptureCallback done);

  // Ends the running scene and forgets everything (timers, actions, listeners,
  // pending work) and restores the default settings; for tests and shut-down.
  void reset();

 private:
  Director();
  ~Director();

  void updateWinSize();
  void notifyDesignSizeChanged();
  void draw();
  void applyPendingScene();
  void advanceFade(float dt);
  void enterScene(const RefPtr<Scene>& scene, bool finishTransition);
  void exitRunningScene();

  Size frameSize_;
  Size designSize_;
  Size winSize_;
  float contentScale_ = 1;
  Color4B clearColor_{0, 0, 0, 255};
  double animationInterval_ = 1.0 / 60;
  float maxFrameDelta_ = 0.1f;
  float deltaTime_ = 0;

  RealClock realClock_;
  Clock* clock_ = &realClock_;
  std::optional<double> lastFrameTime_;
  std::uint64_t totalFrames_ = 0;
  bool paused_ = false;
  bool animating_ = true;

  bool displayStats_ = false;
  bool captureToShare_ = false;  // the next frame drawn leaves the stats out
  StatsOverlayMaker statsMaker_;
  RefPtr<StatsOverlay> statsDisplay_;

  RefPtr<Scene> runningScene_;
  RefPtr<Scene> pendingScene_;
  std::optional<SceneFade> pendingFade_;
  RefPtr<Scene> fadeIncoming_;
  std::optional<SceneFade> fade_;

  Scheduler scheduler_;
  ActionManager actionManager_;
  std::vector<SceneObserver*> observers_;
  NullRenderer nullRenderer_;
  Renderer* renderer_ = &nullRenderer_;
  SceneDrawer drawer_;
  RefPtr<Camera> defaultCamera_;
};

}  // namespace engine
